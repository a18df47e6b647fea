#include "app/directorylistbox.h"
#include "app/foldercontrols.h"
#include "app/formquorvel.h"
#include "app/ruleboxes.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

// The settings kept between two starts: read when the window is first shown, written when
// it closes.

namespace {

QString Shown(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

bool FolderExists(const std::string& path) {
    return !path.empty() && QDir(Shown(path)).exists();
}

} // namespace

// The masks and the rules are put in place before the saved folder is entered, so that a
// folder that cannot be entered any more costs only the folder and the next save keeps the
// rules. Where the saved folder is gone or cannot be entered, or the settings file cannot
// be read, the window opens on the first folder it has for a start.
void TFormQuorvel::LoadSettings() {
    const auto orFirstFolder = [this](const auto& step) {
        try {
            step();
        } catch (...) {
            EnterFirstFolder();
            throw;
        }
    };
    TSettings settings;
    orFirstFolder(
        [&] { settings = ::LoadSettings(TIniFile(SettingsPath(RunningExecutablePath()))); });
    FFolderControls->edFileMasks->setText(Shown(settings.Mask));
    FRuleBoxes->ShowRuleSet(settings.Rules);
    FRuleBoxes->ShowSetDateToNow(settings.SetDateToNow);
    if (FolderExists(settings.Directory)) {
        orFirstFolder([&] { ChangeDirectory(settings.Directory); });
    } else {
        EnterFirstFolder();
    }
}

void TFormQuorvel::SaveSettings() {
    TIniFile iniFile(SettingsPath(RunningExecutablePath()));
    ::SaveSettings(iniFile, {.Directory = FFolderControls->DirectoryListBox1->Directory(),
                             .Mask = QFile::encodeName(
                                         FKeptMasks.value_or(FFolderControls->edFileMasks->text()))
                                         .toStdString(),
                             .Rules = FRuleBoxes->RuleSet(),
                             .SetDateToNow = FRuleBoxes->SetsDateToNow()});
}
