#include "settings/specialfolder.h"

#include <QFile>
#include <QStandardPaths>

namespace {

QString Writable(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location);
}

QString FolderOfKind(std::uint8_t kind) {
    switch (kind) {
    case sfDesktop:
        return Writable(QStandardPaths::DesktopLocation);
    case sfPrograms:
        return Writable(QStandardPaths::ApplicationsLocation);
    case sfStartup: {
        // Desktop sessions start the programs listed in the configuration's autostart
        // folder.
        const QString configuration = Writable(QStandardPaths::GenericConfigLocation);
        return configuration.isEmpty() ? configuration : configuration + "/autostart";
    }
    case sfDocuments:
        return Writable(QStandardPaths::DocumentsLocation);
    case sfApplicationData:
        return Writable(QStandardPaths::GenericConfigLocation);
    case sfFonts:
        return Writable(QStandardPaths::FontsLocation);
    case sfCache:
        return Writable(QStandardPaths::GenericCacheLocation);
    case sfTemplates:
        return Writable(QStandardPaths::TemplatesLocation);
    case sfLocalApplicationData:
        return Writable(QStandardPaths::GenericDataLocation);
    case sfTemporary:
        return Writable(QStandardPaths::TempLocation);
    default:
        return {};
    }
}

} // namespace

std::string GetSpecialFolder(std::uint8_t kind) {
    std::string folder = QFile::encodeName(FolderOfKind(kind)).toStdString();
    if (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}
