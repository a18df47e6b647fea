#include "app/columnstretch.h"
#include "app/foldercontrols.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/ruleboxes.h"
#include "app/treelookcontrols.h"
#include "renamer/folderrenamer.h"
#include "settings/settings.h"
#include "settings/windowplacement.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

// The settings kept between two starts: read when the window is first shown, written when
// it closes. Beside the folder, the masks and the rules they keep the window's place and
// size and the list's column widths; without those the window stays at its designed size.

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
    std::optional<TWindowPlacement> placement;
    orFirstFolder([&] {
        const TIniValues values = TIniFile(SettingsPath(RunningExecutablePath())).ReadValues();
        settings = ::LoadSettings(values);
        placement = LoadWindowPlacement(values, TListEntriesModel::ColumnCount);
    });
    if (placement) {
        RestorePlacement(*placement);
    }
    FFolderControls->ShowMasks(Shown(settings.Mask));
    FRuleBoxes->ShowRuleSet(settings.Rules);
    FRuleBoxes->ShowSetDateToNow(settings.SetDateToNow);
    FTreeLook->ShowLook(settings.Look);
    FRenamer->SetLook(settings.Look);
    if (FolderExists(settings.Directory)) {
        orFirstFolder([&] { ChangeDirectory(settings.Directory); });
    } else {
        EnterFirstFolder();
    }
}

void TFormQuorvel::SaveSettings() {
    TIniFile iniFile(SettingsPath(RunningExecutablePath()));
    TIniText iniText = iniFile.ReadText();
    ::SaveSettings(
        iniText,
        {.Directory = FFolderControls->Folder(),
         .Mask = QFile::encodeName(FKeptMasks.value_or(FFolderControls->Masks())).toStdString(),
         .Rules = FRuleBoxes->RuleSet(),
         .SetDateToNow = FRuleBoxes->SetsDateToNow(),
         .Look = FRenamer->Look()});
    SaveWindowPlacement(iniText, Placement());
    iniFile.WriteText(iniText);
}

// A place on no screen any more (one unplugged since) gives the size alone, so that the
// window cannot open out of sight.
void TFormQuorvel::RestorePlacement(const TWindowPlacement& placement) {
    const QRect frame(placement.Left, placement.Top, placement.Width, placement.Height);
    const QList<QScreen*> screens = QGuiApplication::screens();
    const bool onScreen = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        return screen->availableGeometry().intersects(frame);
    });
    if (onScreen) {
        setGeometry(frame);
    } else {
        resize(frame.size());
    }
    FColumns->SetBaseWidths(placement.ColumnWidths);
    if (placement.Maximized) {
        showMaximized();
    }
}

TWindowPlacement TFormQuorvel::Placement() const {
    const QRect frame = isMaximized() && normalGeometry().isValid() ? normalGeometry() : geometry();
    return {.Left = frame.left(),
            .Top = frame.top(),
            .Width = frame.width(),
            .Height = frame.height(),
            .Maximized = isMaximized(),
            .ColumnWidths = FColumns->BaseWidths()};
}
