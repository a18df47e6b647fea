#include "app/controlstate.h"
#include "app/foldercontrols.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/presetsbutton.h"
#include "app/progressbar.h"
#include "app/ruleboxes.h"
#include "app/translatedtexts.h"
#include "app/treelookcontrols.h"
#include "app/undohistorydialog.h"
#include "renamer/folderrenamer.h"
#include "renamer/unreadablemessage.h"

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

namespace {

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

} // namespace

void TFormQuorvel::UpdateControls() {
    UpdateTitle();
    UpdateStatusLine();
    UpdateEmptyListText();
    FRuleBoxes->UpdateValueBoxes();
    UpdateCommands();
    UpdateLocking();
}

void TFormQuorvel::UpdateTitle() {
    const QString title =
        QStringLiteral("%1 :: %2").arg(TitleFolder(FFolderControls->Folder()), FBaseCaption);
    if (title != windowTitle()) {
        setWindowTitle(title);
    }
}

// The counts, after a listing that could not read some folders with how many and the first
// before them: shortened in the middle where the line is too narrow, whole in its tooltip.
void TFormQuorvel::UpdateStatusLine() {
    const int selected = FListModel->SelectedCount();
    const int focused = selected < 1 ? 0 : lvFiles->currentIndex().row() + 1;
    QString status =
        !FRunReport.isEmpty()
            ? FRunReport
            : QStringLiteral("%1: %2: %3").arg(focused).arg(FListModel->rowCount()).arg(selected);
    QString unreadable;
    if (FRunReport.isEmpty() && FRenamer->Unreadable().Count > 0) {
        unreadable = TranslatedMessage(UnreadableFoldersMessage(FRenamer->Unreadable()));
        const QFontMetrics metrics(LblStat->font());
        const QString gap = QStringLiteral("   ");
        const int room = LblStat->width() - metrics.horizontalAdvance(gap + status);
        status.prepend(metrics.elidedText(unreadable, Qt::ElideMiddle, room) + gap);
    }
    if (status.compare(LblStat->text(), Qt::CaseInsensitive) != 0) {
        LblStat->setText(status);
    }
    if (unreadable != LblStat->toolTip()) {
        LblStat->setToolTip(unreadable);
    }
}

// A list that the masks leave empty says so, and how many entries of the folder they hide,
// so that masks kept from another folder do not pass for an empty folder. An empty folder,
// a list still being read and a list of given entries say nothing.
void TFormQuorvel::UpdateEmptyListText() {
    const std::size_t hidden = FRenamer->Unlisted().Names.size();
    QString text;
    if (FListModel->rowCount() == 0 && hidden > 0 && !FRenamer->Listing() && !FKeptMasks) {
        text = (hidden == 1 ? tr("No entry matches \"%1\" (%2 entry hidden)")
                            : tr("No entry matches \"%1\" (%2 entries hidden)"))
                   .arg(FFolderControls->Masks())
                   .arg(hidden);
    }
    lvFiles->SetEmptyText(text);
}

void TFormQuorvel::UpdateCommands() {
    const bool handEdits = FRenamer->HandEditCount() > 0;
    // A rule, or a name given by hand, makes new names.
    const bool newNames = FRuleBoxes->AnyRuleActive() || handEdits;
    // A plan still to be made (a pass due, values or the list still read) may change names;
    // a plan made that renames nothing changes nothing unless it stamps.
    const bool planDue = TmrPreviews->isActive() || FRenamer->Reading() || FRenamer->Listing();
    // Entries still waiting for values whose reading was cancelled get them at the next
    // Process; they are counted only when nothing else offers Process, and not during a
    // run, whose every idle moment comes here.
    const auto changes = [&] {
        return planDue || FRenamer->CurrentPlan().ChangeCount > 0 || FRuleBoxes->SetsDateToNow() ||
               FRenamer->WaitingCount() > 0;
    };
    // During a run the action is Cancel, which an Undo needs whatever the list and rules.
    AssignEnabled(ActProcess,
                  FProcessing || (FListModel->SelectedCount() >= 1 && newNames && changes()));
    const bool focusedEntry = lvFiles->currentIndex().isValid();
    AssignEnabled(ActOpen1, focusedEntry);
    AssignEnabled(ActGoTo1, focusedEntry);
    AssignEnabled(ActEditNewName1, focusedEntry && !FProcessing);
    AssignEnabled(ActEditNamesAsText1, FListModel->SelectedCount() >= 1 && !FProcessing);
    AssignEnabled(ActClearHandEdits1, handEdits && !FProcessing);
    // Conflicts may also be due from a pass or values to come.
    const bool conflictsDue =
        FRenamer->CurrentPlan().ConflictCount > 0 || TmrPreviews->isActive() || FRenamer->Reading();
    AssignEnabled(ActDeselectConflicts1,
                  FListModel->SelectedCount() >= 1 && conflictsDue && !FProcessing);
}

// While a run or an Undo is in progress only Process (now Cancel), Exit and Select All stay
// usable, and Esc presses Cancel.
void TFormQuorvel::UpdateLocking() {
    const bool idle = !FProcessing;
    FFolderControls->Lock(!idle);
    for (QWidget* control : {static_cast<QWidget*>(lvFiles), static_cast<QWidget*>(FRuleBoxes),
                             static_cast<QWidget*>(FTreeLook), static_cast<QWidget*>(BtnPresets),
                             static_cast<QWidget*>(FUndoHistory)}) {
        AssignEnabled(control, idle);
    }
    AssignEnabled(ActAbout, idle);
    AssignEnabled(ActUndo1, idle);
    AssignEnabled(ActUndoHistory1, idle);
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
    ProgressBar1->Begin(maximum);
}

void TFormQuorvel::SetProgress(int position, int maximum) {
    ProgressBar1->Step(position, maximum);
}

void TFormQuorvel::HideProgress() {
    ProgressBar1->End();
}
