/*
 * Finds the user's well-known folders through QStandardPaths and gives them as plain byte strings.
 * Both public functions choose a location, ask Qt for its writable path and drop a closing slash,
 * so callers join names with their own "/". The folders are neither created nor checked for
 * existence here.
 */
#include "settings/specialfolder.h"

#include <QFile>
#include <QStandardPaths>

namespace {

QString Writable(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location);
}

// Takes a plain number rather than the enumeration, so a kind without a case, such as 1, reaches
// the default and ends as an empty text.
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
        // An empty configuration path stays empty; adding to it would give "/autostart" in the
        // root folder.
        return configuration.isEmpty() ? configuration : configuration + "/autostart";
    }
    case sfDocuments:
        return Writable(QStandardPaths::DocumentsLocation);
    case sfApplicationData:
        // The generic location has no application name in it, which lets SettingsPath put its own
        // file name directly in this folder.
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

QStandardPaths::StandardLocation LocationOf(TUserFolder folder) {
    switch (folder) {
    case TUserFolder::Home:
        return QStandardPaths::HomeLocation;
    case TUserFolder::Pictures:
        return QStandardPaths::PicturesLocation;
    case TUserFolder::Music:
        return QStandardPaths::MusicLocation;
    case TUserFolder::Videos:
        return QStandardPaths::MoviesLocation;
    case TUserFolder::Downloads:
        return QStandardPaths::DownloadLocation;
    }
    // Reached only by a value outside the enumeration, which gives the home folder.
    return QStandardPaths::HomeLocation;
}

std::string WithoutTrailingSlash(const QString& path) {
    // encodeName gives the bytes that file calls expect. "/tmp/" becomes "/tmp", and an empty path
    // passes through unchanged.
    std::string folder = QFile::encodeName(path).toStdString();
    if (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

} // namespace

std::string GetSpecialFolder(std::uint8_t kind) {
    return WithoutTrailingSlash(FolderOfKind(kind));
}

std::string GetUserFolder(TUserFolder folder) {
    return WithoutTrailingSlash(Writable(LocationOf(folder)));
}
