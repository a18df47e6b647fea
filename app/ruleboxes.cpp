#include "app/ruleboxes.h"

#include "app/controlstate.h"
#include "app/designedcontrols.h"
#include "app/dropdownnotifier.h"
#include "app/errorhandler.h"
#include "app/fieldmenubutton.h"
#include "app/spinedit.h"
#include "app/translatedtexts.h"
#include "app/typinglimitedit.h"
#include "pattern/patterntemplate.h"
#include "rules/findreplace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <cmath>
#include <utility>

namespace {

// Where the boxes stand in the window's client area, and each group box's size.
constexpr int BoxesLeft = 8;
constexpr int BoxesTop = 276;
constexpr int GroupWidth = 161;
constexpr int GroupHeight = 95;
// The row under the group boxes, which holds "Number per folder" under the Number box.
constexpr int RowHeight = 29;
constexpr int GroupStep = 168;
// The width of a check box within a group box.
constexpr int CheckBoxWidth = 149;
// The space between two value boxes in one row.
constexpr int BoxGap = 4;
// The width of the field menu's button beside the template box.
constexpr int FieldsButtonWidth = 21;
// The most characters typed into a value or find box.
constexpr int TextTypingLimit = 255;

QString Shown(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

std::string TextOf(const QLineEdit* edit) {
    return QFile::encodeName(edit->text()).toStdString();
}

QString Caption(std::string_view text) {
    return TranslatedText("Modes", text);
}

QGroupBox* NewGroupBox(const QString& caption, QWidget* parent, int column) {
    return Placed(new QGroupBox(caption, parent), GroupStep * column, 0, GroupWidth, GroupHeight);
}

QComboBox* NewModeList(const QStringList& items, QWidget* parent) {
    auto* list = Placed(new QComboBox(parent), 8, 20, 145, 21);
    list->addItems(items);
    list->setCurrentIndex(0);
    return list;
}

QStringList TransformCaptions(TTransformList list) {
    QStringList captions;
    for (int index = 0; index < TransformModeCount(list); ++index) {
        const TTransformModeRow* row = TransformModeAt(list, index);
        captions.append(row != nullptr ? Caption(row->Caption) : QString());
    }
    return captions;
}

QStringList NumberCaptions() {
    QStringList captions;
    for (const std::string_view caption : NumberModes) {
        captions.append(Caption(caption));
    }
    return captions;
}

// The find box of Find and Replace, in the row of the value boxes; it shows only in that
// mode, where UpdateValueBoxes places it.
TTypingLimitEdit* NewFindEdit(QWidget* parent) {
    auto* edit = Placed(new TTypingLimitEdit(TextTypingLimit, parent), 8, 64, 70, 21);
    edit->setPlaceholderText(TRuleBoxes::tr("find, or /regex/"));
    edit->setToolTip(edit->placeholderText());
    edit->hide();
    return edit;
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

// Draws a text box whose text does not compile (a find pattern, a name template) in the
// error colour with the reason as its tooltip; an empty reason gives the box its own look
// back, and its hint as the tooltip, as the narrow box cuts the hint short.
void ShowTextError(QLineEdit* box, const QString& error) {
    box->setPalette(QPalette());
    if (error.isEmpty()) {
        box->setToolTip(box->placeholderText());
        return;
    }
    box->setToolTip(error);
    QPalette palette = box->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base,
                         ErrorBackground(palette.color(group, QPalette::Base)));
    }
    box->setPalette(palette);
}

// Each assignment below leaves the control untouched when the value is already in place.
void AssignVisible(QWidget* control, bool visible) {
    if (control->isHidden() == visible) {
        control->setVisible(visible);
    }
}

void AssignGeometry(QWidget* control, int left, int width) {
    if (control->x() != left || control->width() != width) {
        control->setGeometry(left, control->y(), width, control->height());
    }
}

void AssignBuddy(QLabel* label, QWidget* buddy) {
    if (label->buddy() != buddy) {
        label->setBuddy(buddy);
    }
}

// The grey hint in an empty box, also its tooltip, as a narrow box cuts the hint short; a
// tooltip that tells why the text does not compile stays.
void AssignHint(QLineEdit* edit, const QString& hint) {
    if (edit->placeholderText() != hint) {
        if (edit->toolTip() == edit->placeholderText()) {
            edit->setToolTip(hint);
        }
        edit->setPlaceholderText(hint);
    }
}

} // namespace

TRuleBoxes::TRuleBoxes(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RuleBoxes"));
    setGeometry(BoxesLeft, BoxesTop, GroupStep * 3 + GroupWidth, GroupHeight + RowHeight);
    CreateNameBox();
    CreateExtensionBox();
    CreateNumberBox();
    CreateSpecialBox();
    NameControls();
    ConnectControls();
}

// The value boxes take the width of the mode list above them; UpdateValueBoxes shares it
// out by mode.
TRuleBoxes::TTransformBoxes TRuleBoxes::CreateTransformBox(TTransformList list,
                                                           const QString& caption,
                                                           const QString& labelCaption,
                                                           int column) {
    TTransformBoxes boxes{.List = list};
    boxes.Box = NewGroupBox(caption, this, column);
    boxes.Mode = NewModeList(TransformCaptions(list), boxes.Box);
    boxes.FindStr = NewFindEdit(boxes.Box);
    boxes.ValueStr = Placed(new TTypingLimitEdit(TextTypingLimit, boxes.Box), 8, 64, 145, 21);
    boxes.ValueInt =
        Placed(new TSpinEdit(TransformCountRangeAt(list, 0), boxes.Box), 8, 64, 145, 22);
    boxes.ValueInt->SetValue(1);
    boxes.Label = NewLabel(labelCaption, boxes.ValueStr, boxes.Box, 8, 48);
    return boxes;
}

void TRuleBoxes::CreateNameBox() {
    FName = CreateTransformBox(TTransformList::Name, tr("Na&me"), tr("&Value:"), 0);
    gbName = FName.Box;
    cbbNameMode = FName.Mode;
    edNameFindStr = FName.FindStr;
    edNameValueStr = FName.ValueStr;
    edNameValueInt = FName.ValueInt;
    LblNameValue = FName.Label;
    FName.Fields =
        Placed(new TFieldMenuButton(edNameValueStr, gbName), 8, 64, FieldsButtonWidth, 21);
    FName.Fields->hide();
    btnNameFields = FName.Fields;
}

void TRuleBoxes::CreateExtensionBox() {
    FExtension = CreateTransformBox(TTransformList::Extension, tr("&Extension"), tr("V&alue:"), 1);
    gbExtension = FExtension.Box;
    cbbExtensionMode = FExtension.Mode;
    edExtensionFindStr = FExtension.FindStr;
    edExtensionValueStr = FExtension.ValueStr;
    edExtensionValueInt = FExtension.ValueInt;
    LblExtensionValue = FExtension.Label;
}

void TRuleBoxes::CreateNumberBox() {
    gbNumber = NewGroupBox(tr("N&umber"), this, 2);
    cbbNumberMode = NewModeList(NumberCaptions(), gbNumber);
    edNumberStart = Placed(new TSpinEdit(NumberStartRange, gbNumber), 8, 64, 53, 22);
    edNumberInc = Placed(new TSpinEdit(NumberIncRange, gbNumber), 64, 64, 53, 22);
    edNumberPad = Placed(new TSpinEdit(NumberPadRange, gbNumber), 120, 64, 33, 22);
    Label9 = NewLabel(tr("&Start:"), edNumberStart, gbNumber, 8, 48);
    Label12 = NewLabel(tr("In&c:"), edNumberInc, gbNumber, 64, 48);
    Label13 = NewLabel(tr("&Pad:"), edNumberPad, gbNumber, 120, 48);
    for (TSpinEdit* box : {edNumberStart, edNumberInc, edNumberPad}) {
        box->SetValue(1);
    }
    cbNumberPerFolder = NewCheckBox(tr("Number per f&older"), this, GroupStep * 2 + 8,
                                    GroupHeight + 9, CheckBoxWidth);
}

void TRuleBoxes::CreateSpecialBox() {
    gbSpecial = NewGroupBox(tr("Spe&cial"), this, 3);
    cbNonLettersNumbersToSpaces =
        NewCheckBox(tr("Un&derscores to spaces"), gbSpecial, 8, 20, CheckBoxWidth);
    cbRemoveDuplicatedSpaces =
        NewCheckBox(tr("&Remove duplicated spaces"), gbSpecial, 8, 40, CheckBoxWidth);
    cbSetDateToNow = NewCheckBox(tr("Set date to now"), gbSpecial, 8, 60, CheckBoxWidth);
}

// Object names as designed; names for assistive technology where no label names a control,
// or where its shown value would stand in for its name (a combo box is otherwise named by
// its current item).
void TRuleBoxes::NameControls() {
    const std::pair<QWidget*, const char*> objectNames[] = {
        {gbName, "gbName"},
        {LblNameValue, "LblNameValue"},
        {cbbNameMode, "cbbNameMode"},
        {edNameFindStr, "edNameFindStr"},
        {edNameValueStr, "edNameValueStr"},
        {edNameValueInt, "edNameValueInt"},
        {btnNameFields, "btnNameFields"},
        {gbExtension, "gbExtension"},
        {LblExtensionValue, "LblExtensionValue"},
        {cbbExtensionMode, "cbbExtensionMode"},
        {edExtensionFindStr, "edExtensionFindStr"},
        {edExtensionValueStr, "edExtensionValueStr"},
        {edExtensionValueInt, "edExtensionValueInt"},
        {gbNumber, "gbNumber"},
        {Label9, "Label9"},
        {Label12, "Label12"},
        {Label13, "Label13"},
        {cbbNumberMode, "cbbNumberMode"},
        {edNumberStart, "edNumberStart"},
        {edNumberInc, "edNumberInc"},
        {edNumberPad, "edNumberPad"},
        {cbNumberPerFolder, "cbNumberPerFolder"},
        {gbSpecial, "gbSpecial"},
        {cbNonLettersNumbersToSpaces, "cbNonLettersNumbersToSpaces"},
        {cbRemoveDuplicatedSpaces, "cbRemoveDuplicatedSpaces"},
        {cbSetDateToNow, "cbSetDateToNow"},
    };
    for (const auto& [control, name] : objectNames) {
        control->setObjectName(QString::fromLatin1(name));
    }
    const std::pair<QWidget*, QString> accessibleNames[] = {
        {cbbNameMode, tr("Name mode")},
        {edNameValueInt, tr("Name number")},
        {cbbExtensionMode, tr("Extension mode")},
        {edExtensionValueInt, tr("Extension number")},
        {cbbNumberMode, tr("Number mode")},
        {edNameFindStr, tr("Name find text")},
        {edExtensionFindStr, tr("Extension find text")},
    };
    for (const auto& [control, name] : accessibleNames) {
        control->setAccessibleName(name);
    }
}

void TRuleBoxes::ConnectControls() {
    const auto changed = [this] { emit Changed(); };
    for (QComboBox* mode : {cbbNameMode, cbbExtensionMode, cbbNumberMode}) {
        ConnectModeList(mode);
    }
    for (QLineEdit* value : {edNameValueStr, edExtensionValueStr}) {
        connect(value, &QLineEdit::textChanged, this, changed);
    }
    const auto checkTemplate = [this] { Guarded([this] { CheckNameTemplate(); }); };
    connect(edNameValueStr, &QLineEdit::textChanged, this, checkTemplate);
    connect(cbbNameMode, &QComboBox::currentIndexChanged, this, checkTemplate);
    for (QLineEdit* find : {edNameFindStr, edExtensionFindStr}) {
        connect(find, &QLineEdit::textChanged, this,
                [this, find] { Guarded([this, find] { FindTextChanged(find); }); });
    }
    for (TSpinEdit* value :
         {edNameValueInt, edExtensionValueInt, edNumberStart, edNumberInc, edNumberPad}) {
        connect(value, &TSpinEdit::Change, this, changed);
    }
    for (QCheckBox* box :
         {cbNonLettersNumbersToSpaces, cbRemoveDuplicatedSpaces, cbNumberPerFolder}) {
        connect(box, &QCheckBox::clicked, this, changed);
    }
}

// A list's choice counts only while the list is closed, so browsing an open list changes
// nothing. Qt reports the item chosen in the list after the list has closed, so that
// choice counts once.
void TRuleBoxes::ConnectModeList(QComboBox* mode) {
    const auto* dropDown = new TDropDownNotifier(mode);
    connect(dropDown, &TDropDownNotifier::DropDown, this, [this, mode] { FOpenList = mode; });
    connect(dropDown, &TDropDownNotifier::CloseUp, this, [this] { FOpenList = nullptr; });
    connect(mode, &QComboBox::activated, this, [this, mode] {
        if (FOpenList != mode) {
            emit Changed();
        }
    });
}

// The find text is checked once per change, so a pattern is compiled here and in the
// preview pass, never while the window is idle.
void TRuleBoxes::FindTextChanged(QLineEdit* findBox) {
    ShowTextError(findBox, QString::fromStdString(CheckFindText(TextOf(findBox)).Error));
    emit Changed();
}

// Under "Pattern" the name value box holds a template, checked once per change of the text
// or of the mode, as a find text is; under any other mode the box has its own look.
void TRuleBoxes::CheckNameTemplate() {
    if (cbbNameMode->currentIndex() != tmNamePattern) {
        ShowTextError(edNameValueStr, QString());
        return;
    }
    const QString error =
        TranslatedMessage(TPatternTemplate(TextOf(edNameValueStr)).ErrorMessage());
    ShowTextError(edNameValueStr, error);
    const QString fields = FieldsToolTip();
    edNameValueStr->setToolTip(error.isEmpty() ? fields : error + QStringLiteral("\n\n") + fields);
}

TRuleSet TRuleBoxes::RuleSet() const {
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
            .RemoveDuplicatedSpaces = cbRemoveDuplicatedSpaces->isChecked(),
            .NumberPerFolder = cbNumberPerFolder->isChecked()};
}

void TRuleBoxes::ShowRuleSet(const TRuleSet& rules) {
    cbbNameMode->setCurrentIndex(rules.NameMode);
    edNameValueStr->setText(Shown(rules.NameValueStr));
    edNameValueInt->SetValue(rules.NameValueInt);
    edNameFindStr->setText(Shown(rules.NameFindStr));
    cbbExtensionMode->setCurrentIndex(rules.ExtensionMode);
    edExtensionValueStr->setText(Shown(rules.ExtensionValueStr));
    edExtensionValueInt->SetValue(rules.ExtensionValueInt);
    edExtensionFindStr->setText(Shown(rules.ExtensionFindStr));
    cbbNumberMode->setCurrentIndex(rules.NumberMode);
    edNumberStart->SetValue(rules.NumberStart);
    edNumberInc->SetValue(rules.NumberInc);
    edNumberPad->SetValue(rules.NumberPad);
    cbNumberPerFolder->setChecked(rules.NumberPerFolder);
    cbNonLettersNumbersToSpaces->setChecked(rules.NonLettersNumbersToSpaces);
    cbRemoveDuplicatedSpaces->setChecked(rules.RemoveDuplicatedSpaces);
}

bool TRuleBoxes::SetsDateToNow() const {
    return cbSetDateToNow->isChecked();
}

void TRuleBoxes::ShowSetDateToNow(bool setDateToNow) {
    cbSetDateToNow->setChecked(setDateToNow);
}

bool TRuleBoxes::AnyRuleActive() const {
    return cbbNameMode->currentIndex() > 0 || cbbExtensionMode->currentIndex() > 0 ||
           cbbNumberMode->currentIndex() > 0 || cbNonLettersNumbersToSpaces->isChecked() ||
           cbRemoveDuplicatedSpaces->isChecked() || cbSetDateToNow->isChecked();
}

QList<QWidget*> TRuleBoxes::TabOrder() const {
    return {cbbNameMode,
            edNameFindStr,
            edNameValueStr,
            btnNameFields,
            edNameValueInt,
            cbbExtensionMode,
            edExtensionFindStr,
            edExtensionValueStr,
            edExtensionValueInt,
            cbbNumberMode,
            edNumberStart,
            edNumberInc,
            edNumberPad,
            cbNumberPerFolder,
            cbNonLettersNumbersToSpaces,
            cbRemoveDuplicatedSpaces,
            cbSetDateToNow};
}

void TRuleBoxes::UpdateValueBoxes() {
    UpdateTransformBoxes(FName);
    UpdateTransformBoxes(FExtension);
    const bool numbering = cbbNumberMode->currentIndex() > 0;
    for (QWidget* box :
         {static_cast<QWidget*>(edNumberStart), static_cast<QWidget*>(edNumberInc),
          static_cast<QWidget*>(edNumberPad), static_cast<QWidget*>(cbNumberPerFolder)}) {
        AssignEnabled(box, numbering);
    }
}

// Which value boxes a transform mode shows and where. Infix shares the row between the
// text (two thirds) and the number box; the count modes show the number box alone, in
// the text box's place; Find and Replace shows the find box and the text box, its
// replacement, half and half. The label focuses the first box the user sees.
void TRuleBoxes::UpdateTransformBoxes(const TTransformBoxes& boxes) {
    const int index = boxes.Mode->currentIndex();
    const TTransformModeRow* mode = TransformModeAt(boxes.List, index);
    const TModeValue value = mode != nullptr ? mode->Value : TModeValue::Nothing;
    const int left = boxes.Mode->x();
    const int width = boxes.Mode->width();
    const bool findReplace = value == TModeValue::FindAndText;
    const bool infix = value == TModeValue::TextAndCount;
    for (QWidget* box :
         {static_cast<QWidget*>(boxes.FindStr), static_cast<QWidget*>(boxes.ValueStr),
          static_cast<QWidget*>(boxes.ValueInt)}) {
        AssignEnabled(box, index > 0);
    }
    boxes.ValueInt->SetRange(TransformCountRangeAt(boxes.List, index));
    AssignVisible(boxes.FindStr, findReplace);
    AssignVisible(boxes.ValueStr, value == TModeValue::Text || infix || findReplace);
    AssignVisible(boxes.ValueInt, value == TModeValue::Count || infix);
    const bool fields = boxes.Fields != nullptr && index == tmNamePattern;
    if (boxes.Fields != nullptr) {
        AssignVisible(boxes.Fields, fields);
        AssignGeometry(boxes.Fields, left + width - FieldsButtonWidth, FieldsButtonWidth);
    }
    QWidget* focused = boxes.ValueStr;
    if (findReplace) {
        focused = boxes.FindStr;
    } else if (boxes.ValueStr->isHidden()) {
        focused = boxes.ValueInt;
    }
    AssignBuddy(boxes.Label, focused);
    AssignHint(boxes.ValueStr, findReplace ? tr("replace with") : QString());
    const int findWidth = (width - BoxGap) / 2;
    AssignGeometry(boxes.FindStr, left, findWidth);
    if (infix) {
        const int textWidth = static_cast<int>(std::lround(2.0 * width / 3.0));
        AssignGeometry(boxes.ValueStr, left, textWidth);
        AssignGeometry(boxes.ValueInt, left + textWidth + BoxGap,
                       static_cast<int>(std::lround(width / 3.0)) - BoxGap);
    } else if (findReplace) {
        AssignGeometry(boxes.ValueStr, left + findWidth + BoxGap, width - findWidth - BoxGap);
        AssignGeometry(boxes.ValueInt, left, width);
    } else {
        AssignGeometry(boxes.ValueStr, left, fields ? width - FieldsButtonWidth - BoxGap : width);
        AssignGeometry(boxes.ValueInt, left, width);
    }
}
