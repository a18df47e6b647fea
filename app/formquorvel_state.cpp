#include "app/directorylistbox.h"
#include "app/drivecombobox.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/spinedit.h"
#include "rules/ruleset.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>
#include <algorithm>
#include <cmath>

// Each assignment below leaves the control untouched when the value is already in place,
// so that an idle window repaints nothing.
namespace {

// The space between two value boxes in one row.
constexpr int BoxGap = 4;

void AssignEnabled(QWidget* control, bool enabled) {
    if (control->testAttribute(Qt::WA_ForceDisabled) == enabled) {
        control->setEnabled(enabled);
    }
}

void AssignEnabled(QAction* action, bool enabled) {
    if (action->isEnabled() != enabled) {
        action->setEnabled(enabled);
    }
}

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

// The grey hint in an empty box, also its tooltip, as a narrow box cuts the hint short.
void AssignHint(QLineEdit* edit, const QString& hint) {
    if (edit->placeholderText() != hint) {
        edit->setPlaceholderText(hint);
        edit->setToolTip(hint);
    }
}

// The folder's last component for the title; the root "/" is used whole.
QString TitleFolder(const std::string& folder) {
    std::string_view name = folder;
    if (name.size() > 1 && name.back() == '/') {
        name.remove_suffix(1);
    }
    if (name.size() > 1) {
        name.remove_prefix(name.rfind('/') + 1);
    }
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

bool IsInfix(int mode) {
    return mode == tmInfix;
}

// Left, Right, the trims, Swap and Reverse take a count, in the number box alone.
bool TakesCountOnly(int mode) {
    return mode >= tmLeft && mode <= tmReverse;
}

} // namespace

void TFormQuorvel::UpdateControls() {
    UpdateTitle();
    UpdateStatusLine();
    UpdateValueBoxes({cbbNameMode, tmNameFindReplace, edNameFindStr, edNameValueStr, edNameValueInt,
                      LblNameValue});
    UpdateValueBoxes({cbbExtensionMode, tmExtensionFindReplace, edExtensionFindStr,
                      edExtensionValueStr, edExtensionValueInt, LblExtensionValue});
    const bool numbering = cbbNumberMode->currentIndex() > 0;
    for (TSpinEdit* box : {edNumberStart, edNumberInc, edNumberPad}) {
        AssignEnabled(box, numbering);
    }
    UpdateCommands();
    UpdateLocking();
}

void TFormQuorvel::UpdateTitle() {
    const QString title =
        QStringLiteral("%1 :: %2").arg(TitleFolder(DirectoryListBox1->Directory()), FBaseCaption);
    if (title != windowTitle()) {
        setWindowTitle(title);
    }
}

void TFormQuorvel::UpdateStatusLine() {
    const int selected = FListModel->SelectedCount();
    const int focused = selected < 1 ? 0 : lvFiles->currentIndex().row() + 1;
    const QString status =
        QStringLiteral("%1: %2: %3").arg(focused).arg(FListModel->rowCount()).arg(selected);
    if (status.compare(LblStat->text(), Qt::CaseInsensitive) != 0) {
        LblStat->setText(status);
    }
}

// Which value boxes a transform mode shows and where. Infix shares the row between the
// text (two thirds) and the number box; the count modes show the number box alone, in
// the text box's place; Find and Replace shows the find box and the text box, its
// replacement, half and half. The label focuses the first box the user sees.
void TFormQuorvel::UpdateValueBoxes(const TTransformBoxes& boxes) {
    const int index = boxes.Mode->currentIndex();
    const int left = boxes.Mode->x();
    const int width = boxes.Mode->width();
    const bool findReplace = index == boxes.FindReplaceMode;
    for (QWidget* box :
         {static_cast<QWidget*>(boxes.FindStr), static_cast<QWidget*>(boxes.ValueStr),
          static_cast<QWidget*>(boxes.ValueInt)}) {
        AssignEnabled(box, index > 0);
    }
    AssignVisible(boxes.FindStr, findReplace);
    AssignVisible(boxes.ValueStr,
                  findReplace || (index >= 0 && index <= tmUpperCase && !TakesCountOnly(index)));
    AssignVisible(boxes.ValueInt, IsInfix(index) || TakesCountOnly(index));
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
    if (IsInfix(index)) {
        const int textWidth = static_cast<int>(std::lround(2.0 * width / 3.0));
        AssignGeometry(boxes.ValueStr, left, textWidth);
        AssignGeometry(boxes.ValueInt, left + textWidth + BoxGap,
                       static_cast<int>(std::lround(width / 3.0)) - BoxGap);
    } else if (findReplace) {
        AssignGeometry(boxes.ValueStr, left + findWidth + BoxGap, width - findWidth - BoxGap);
        AssignGeometry(boxes.ValueInt, left, width);
    } else {
        AssignGeometry(boxes.ValueStr, left, width);
        AssignGeometry(boxes.ValueInt, left, width);
    }
}

void TFormQuorvel::UpdateCommands() {
    const bool anyRule = cbbNameMode->currentIndex() > 0 || cbbExtensionMode->currentIndex() > 0 ||
                         cbbNumberMode->currentIndex() > 0 ||
                         cbNonLettersNumbersToSpaces->isChecked() ||
                         cbRemoveDuplicatedSpaces->isChecked() || cbSetDateToNow->isChecked();
    // During a run the action is Cancel, which an Undo needs whatever the list and rules.
    AssignEnabled(ActProcess, FProcessing || (FListModel->SelectedCount() >= 1 && anyRule));
    const bool focusedEntry = lvFiles->currentIndex().isValid();
    AssignEnabled(ActOpen1, focusedEntry);
    AssignEnabled(ActGoTo1, focusedEntry);
}

// While a run or an Undo is in progress only Process (now Cancel), Exit and Select All stay
// usable, and Esc presses Cancel.
void TFormQuorvel::UpdateLocking() {
    const bool idle = !FProcessing;
    for (QWidget* control :
         {static_cast<QWidget*>(DriveComboBox1), static_cast<QWidget*>(BtnSpecialFolders),
          static_cast<QWidget*>(DirectoryListBox1), static_cast<QWidget*>(edFileMasks),
          static_cast<QWidget*>(lvFiles), static_cast<QWidget*>(gbName),
          static_cast<QWidget*>(gbExtension), static_cast<QWidget*>(gbNumber),
          static_cast<QWidget*>(gbSpecial)}) {
        AssignEnabled(control, idle);
    }
    AssignEnabled(ActAbout, idle);
    AssignEnabled(ActUndo1, idle);
    const QString caption = FProcessing ? tr("Cancel") : tr("Process");
    if (ActProcess->text() != caption) {
        ActProcess->setText(caption);
    }
    if (FCancelKey->isEnabled() != FProcessing) {
        FCancelKey->setEnabled(FProcessing);
    }
}

void TFormQuorvel::PopupMenu2Popup() {
    UpdateControls();
}

void TFormQuorvel::ShowProgress(int maximum) {
    // The bar's minimum stays 0 whatever maximum it is given.
    ProgressBar1->setRange(0, std::max(maximum, 0));
    ProgressBar1->show();
}

void TFormQuorvel::SetProgress(int position, int maximum) {
    if (maximum > 0 && maximum != ProgressBar1->maximum()) {
        ProgressBar1->setMaximum(maximum);
    }
    // The bar holds the position inside its range.
    ProgressBar1->setValue(std::clamp(position, ProgressBar1->minimum(), ProgressBar1->maximum()));
}

void TFormQuorvel::HideProgress() {
    ProgressBar1->hide();
    ProgressBar1->setValue(0);
}
