#include "app/designedcontrols.h"
#include "app/errorhandler.h"
#include "app/foldercontrols.h"
#include "app/formquorvel.h"
#include "app/messageboxes.h"
#include "app/presetsbutton.h"
#include "app/ruleboxes.h"
#include "app/textprompts.h"
#include "app/translatedtexts.h"
#include "settings/presets.h"

#include <QFile>

// Presets: named sets of masks and rules kept in the user's preset folder, which the
// Presets button saves, puts into the controls and deletes.

namespace {

QString Shown(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

} // namespace

// Left of the progress bar, which holds the place left of Process while a run goes on.
void TFormQuorvel::CreatePresetsButton(QWidget* client) {
    BtnPresets = Placed(new TPresetsButton(client), 263, BottomBarTop, 60, 25);
    BtnPresets->setCursor(Qt::PointingHandCursor);
    BtnPresets->setAutoDefault(false);
    connect(BtnPresets, &TPresetsButton::PresetChosen, this,
            [this](const std::string& name) { Guarded([&] { PresetChosen(name); }); });
    connect(BtnPresets, &TPresetsButton::SaveClick, this,
            [this] { Guarded([this] { ActSavePresetExecute(); }); });
    connect(BtnPresets, &TPresetsButton::DeleteClick, this,
            [this](const std::string& name) { Guarded([&] { DeletePresetClick(name); }); });
}

// The preset's masks and rules go into their boxes as if the user typed them: a changed
// mask refills the list, and the rules preview again.
void TFormQuorvel::PresetChosen(const std::string& name) {
    const TPreset preset = TPresetStore().Load(name);
    FFolderControls->ShowMasks(Shown(preset.Mask));
    FRuleBoxes->ShowRuleSet(preset.Rules);
    FRuleBoxes->ShowSetDateToNow(preset.SetDateToNow);
    SchedulePreview();
}

// Asks a name and keeps the masks and rules of the controls under it; a name that cannot
// name a preset is refused with the reason, and an existing preset is replaced only when
// the user agrees. A folder that cannot be written leaves every preset as it was.
void TFormQuorvel::ActSavePresetExecute() {
    const std::optional<QString> answer = TTextPrompts::Ask(
        this, {.Caption = tr("Save Rules as Preset"), .Label = tr("Preset name:"), .Text = {}});
    if (!answer) {
        return;
    }
    const std::string name = QFile::encodeName(*answer).toStdString();
    if (const TTextMessage error = PresetNameError(name); !error.Empty()) {
        TMessageBoxes::Tell(this, QMessageBox::Warning, TranslatedMessage(error));
        return;
    }
    TPresetStore store;
    if (store.Exists(name) &&
        !Confirmed(tr("Replace the preset '%1' with the rules shown now?").arg(*answer))) {
        return;
    }
    store.Save(name, {.Mask = QFile::encodeName(FFolderControls->Masks()).toStdString(),
                      .Rules = FRuleBoxes->RuleSet(),
                      .SetDateToNow = FRuleBoxes->SetsDateToNow()});
}

void TFormQuorvel::DeletePresetClick(const std::string& name) {
    if (Confirmed(tr("Delete the preset '%1'?").arg(Shown(name)))) {
        TPresetStore().Remove(name);
    }
}
