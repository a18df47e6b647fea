#include "app/directorylistbox.h"
#include "app/formquorvel.h"
#include "app/spinedit.h"
#include "settings/settings.h"

#include <QCheckBox>
#include <QComboBox>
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

// The saved folder is entered; where it is gone and the documents folder is missing too,
// the window opens on the first folder it has for a start, as it does when the settings
// file cannot be read.
void TFormQuorvel::LoadSettings() {
    TSettings settings;
    try {
        settings = ::LoadSettings(TIniFile(SettingsPath(RunningExecutablePath())));
    } catch (...) {
        EnterFirstFolder();
        throw;
    }
    if (FolderExists(settings.Directory)) {
        ChangeDirectory(settings.Directory);
    } else {
        EnterFirstFolder();
    }
    edFileMasks->setText(Shown(settings.Mask));
    ShowRuleSet(settings.Rules);
    cbSetDateToNow->setChecked(settings.SetDateToNow);
}

void TFormQuorvel::ShowRuleSet(const TRuleSet& rules) {
    cbbNameMode->setCurrentIndex(rules.NameMode);
    edNameValueStr->setText(Shown(rules.NameValueStr));
    edNameValueInt->SetValue(rules.NameValueInt);
    cbbExtensionMode->setCurrentIndex(rules.ExtensionMode);
    edExtensionValueStr->setText(Shown(rules.ExtensionValueStr));
    edExtensionValueInt->SetValue(rules.ExtensionValueInt);
    cbbNumberMode->setCurrentIndex(rules.NumberMode);
    edNumberStart->SetValue(rules.NumberStart);
    edNumberInc->SetValue(rules.NumberInc);
    edNumberPad->SetValue(rules.NumberPad);
    cbNonLettersNumbersToSpaces->setChecked(rules.NonLettersNumbersToSpaces);
    cbRemoveDuplicatedSpaces->setChecked(rules.RemoveDuplicatedSpaces);
}

void TFormQuorvel::SaveSettings() {
    TIniFile iniFile(SettingsPath(RunningExecutablePath()));
    ::SaveSettings(iniFile, {.Directory = DirectoryListBox1->Directory(),
                             .Mask = QFile::encodeName(edFileMasks->text()).toStdString(),
                             .Rules = RuleSet(),
                             .SetDateToNow = cbSetDateToNow->isChecked()});
}
