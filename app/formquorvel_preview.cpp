#include "app/dropdownnotifier.h"
#include "app/errorhandler.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/spinedit.h"
#include "renamer/folderrenamer.h"
#include "rules/findreplace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>
#include <QVariant>

// The live preview: the handlers of the rule controls and of the selection, which
// schedule the preview pass, the pass itself, and the plan of the renames it shows.

namespace {

// The hold mark of a mode list: -1 while its drop-down list is open, else 0.
const char* const HoldMark = "Tag";

std::string TextOf(const QLineEdit* edit) {
    return QFile::encodeName(edit->text()).toStdString();
}

// The background of a find box whose pattern does not compile: the box's own background
// with a third of red in it, so that the theme's text stays readable on it, light or dark.
QColor ErrorBackground(const QColor& base) {
    const QColor red(220, 40, 40);
    constexpr double share = 0.35;
    const auto mixed = [share](float own, float error) {
        return static_cast<float>((1.0 - share) * own + share * error);
    };
    return QColor::fromRgbF(mixed(base.redF(), red.redF()), mixed(base.greenF(), red.greenF()),
                            mixed(base.blueF(), red.blueF()));
}

// Draws the find box in the error colour with the engine's message as its tooltip; an
// empty message gives the box its own look back, and its hint as the tooltip, as the
// narrow box cuts the hint short.
void ShowFindError(QLineEdit* findBox, const QString& error) {
    findBox->setPalette(QPalette());
    if (error.isEmpty()) {
        findBox->setToolTip(findBox->placeholderText());
        return;
    }
    findBox->setToolTip(error);
    QPalette palette = findBox->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base,
                         ErrorBackground(palette.color(group, QPalette::Base)));
    }
    findBox->setPalette(palette);
}

} // namespace

// The three mode lists share their handlers. A list's change counts only while the list
// is closed, so browsing an open list schedules nothing. Qt reports the item chosen in the
// list after the list has closed, so that choice schedules one pass.
void TFormQuorvel::ConnectModeLists() {
    for (QComboBox* mode : {cbbNameMode, cbbExtensionMode, cbbNumberMode}) {
        const auto* dropDown = new TDropDownNotifier(mode);
        connect(dropDown, &TDropDownNotifier::DropDown, this,
                [this, mode] { Guarded([this, mode] { cbbNameModeDropDown(mode); }); });
        connect(dropDown, &TDropDownNotifier::CloseUp, this,
                [this, mode] { Guarded([this, mode] { cbbNameModeCloseUp(mode); }); });
        connect(mode, &QComboBox::activated, this,
                [this, mode] { Guarded([this, mode] { cbbNameModeChange(mode); }); });
    }
}

void TFormQuorvel::edNameValueStrChange() {
    if (FListModel->SelectedCount() > 0) {
        TmrPreviews->start();
    }
}

// The find text is checked once per change, so a pattern is compiled here and in the
// preview pass, never while the window is idle.
void TFormQuorvel::edNameFindStrChange(QLineEdit* sender) {
    ShowFindError(sender, QString::fromStdString(CheckFindText(TextOf(sender)).Error));
    edNameValueStrChange();
}

void TFormQuorvel::cbbNameModeDropDown(QComboBox* sender) {
    sender->setProperty(HoldMark, -1);
}

void TFormQuorvel::cbbNameModeCloseUp(QComboBox* sender) {
    sender->setProperty(HoldMark, 0);
}

void TFormQuorvel::cbbNameModeChange(QComboBox* sender) {
    if (sender->property(HoldMark).toInt() == 0) {
        edNameValueStrChange();
    }
}

void TFormQuorvel::lvFilesSelectItem() {
    edNameValueStrChange();
}

// One pass over the whole list, with the rules read once; the list model redraws the rows
// it rewrote and the Previews whose conflicts changed. The plan checks the new names
// against every name of the folder, listed or not, so that the user learns of a conflict
// before Process.
void TFormQuorvel::TmrPreviewsTimer() {
    TmrPreviews->stop();
    const int count = FListModel->rowCount();
    ShowProgress(count);
    try {
        const TRuleSet rules = RuleSet();
        FRenamer->Preview(TPreparedRules(rules));
        SetProgress(count, count);
    } catch (...) {
        HideProgress();
        throw;
    }
    HideProgress();
}

// A preview pass that is due runs now, so that what Process does is what the list shows.
void TFormQuorvel::FlushPreviews() {
    if (TmrPreviews->isActive()) {
        TmrPreviewsTimer();
    }
}

TRuleSet TFormQuorvel::RuleSet() const {
    return {.NameMode = cbbNameMode->currentIndex(),
            .NameValueStr = TextOf(edNameValueStr),
            .NameValueInt = edNameValueInt->Value(),
            .NameFindStr = TextOf(edNameFindStr),
            .ExtensionMode = cbbExtensionMode->currentIndex(),
            .ExtensionValueStr = TextOf(edExtensionValueStr),
            .ExtensionValueInt = edExtensionValueInt->Value(),
            .ExtensionFindStr = TextOf(edExtensionFindStr),
            .NumberMode = cbbNumberMode->currentIndex(),
            .NumberStart = edNumberStart->Value(),
            .NumberInc = edNumberInc->Value(),
            .NumberPad = edNumberPad->Value(),
            .NonLettersNumbersToSpaces = cbNonLettersNumbersToSpaces->isChecked(),
            .RemoveDuplicatedSpaces = cbRemoveDuplicatedSpaces->isChecked()};
}
