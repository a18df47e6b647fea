#include "app/desktop.h"
#include "app/foldercontrols.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/messageboxes.h"
#include "app/ruleboxes.h"
#include "app/runcontroller.h"
#include "app/translatedtexts.h"
#include "renamer/folderrenamer.h"
#include "renamer/runmessages.h"
#include "run/statefolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTimer>
#include <exception>

// The rename run behind Process, the locking that it shares with Undo, and closing the
// window, which a run holds back.

// A press during a run cancels it, and a press during the wait before it ends the wait.
// Otherwise the list is brought up to date, with the values of the selected entries' files
// read, a selection with any conflict is refused, and after the user confirms the run
// renames on the renamer's thread with the window locked.
void TFormQuorvel::ActProcessExecute() {
    if (FRunControl->Busy()) {
        FRunControl->Cancel();
        Desktop().Beep(TSound::Warning);
        return;
    }
    AwaitListAndValues([this] { ConfirmAndRun(); });
}

// Process and the numbering need the whole list and the values of every selected entry's
// file. The window waits for them locked as for a run, its event loop running, so that the
// list fills in and the bar counts the files as before, and Cancel ends the wait; a reading
// cancelled before starts again. Then is left out when the wait is cancelled, or the list
// refilled meanwhile; otherwise is called then in its place.
void TFormQuorvel::AwaitListAndValues(const std::function<void()>& then,
                                      const std::function<void()>& otherwise) {
    if (FRenamer->Listing() && !TmrListing->isActive()) {
        TmrListing->start();
    }
    FRunControl->Await([this] { return !FRenamer->Listing(); },
                       [this, then, otherwise] { AwaitValues(then, otherwise); }, otherwise);
}

void TFormQuorvel::AwaitValues(const std::function<void()>& then,
                               const std::function<void()>& otherwise) {
    FlushPreviews();
    if (FRenamer->WaitingCount() == 0) {
        // What is still read for entries no longer selected is not for this command.
        StopReading();
        then();
        return;
    }
    if (!FRenamer->Reading()) {
        Preview();
    }
    const std::size_t refills = FListModel->Refills();
    FRunControl->Await([this] { return !FRenamer->Reading(); },
                       [this, refills, then, otherwise] {
                           if (FListModel->Refills() == refills) {
                               then();
                           } else if (otherwise) {
                               otherwise();
                           }
                       },
                       [this, otherwise] {
                           StopReading();
                           if (otherwise) {
                               otherwise();
                           }
                       });
}

// Asks, and starts the run of the plan the list shows, with its journal written first. A
// run that failed found the disk other than the list shows it (an entry gone, a name taken
// meanwhile), so the list is read again; otherwise it only takes the new names' order.
void TFormQuorvel::ConfirmAndRun() {
    if (RefuseConflicts()) {
        return;
    }
    const std::optional<TTextMessage> risk = FRenamer->UnsafeRenamesRisk();
    const TRunCounts counts =
        PlannedRunCounts(FRenamer->CurrentPlan(), FRuleBoxes->SetsDateToNow());
    if ((risk && !AgreedToRisk(*risk)) ||
        !Confirmed(TranslatedMessage(RenameQuestion()) + QLatin1Char('\n') +
                   TranslatedMessage(RunCountsMessage(counts)))) {
        return;
    }
    FListModel->TakeRenamedCount();
    FRunReport.clear();
    TRunEnvironment environment;
    environment.Locale = FLocale;
    environment.JournalFolder = JournalFolder();
    environment.AllowUnsafeRenames = risk.has_value();
    try {
        FRenamer->SetWorkStepHook(FWorkStepHook);
        FRenamer->StartRun(FRuleBoxes->SetsDateToNow(), environment);
    } catch (...) {
        AfterRun(true);
        throw;
    }
    FRunControl->Watch(FRenamer->Entries().size(), [this](const std::exception_ptr& failure) {
        if (!failure) {
            Desktop().Beep(TSound::Information);
        }
        AfterRun(failure != nullptr);
        if (failure) {
            std::rethrow_exception(failure);
        }
    });
}

// The window put in step with the disk after a run, before an error goes on to be shown.
void TFormQuorvel::AfterRun(bool failed) {
    if (!failed) {
        SortFileList(FRenamer->SortKey());
    } else if (FRenamer->CurrentPlan().ConflictCount == 0) {
        // The run stopped partway, or its folder is not the one listed: the list is read
        // again.
        Refill();
    } else {
        // Entries found changed since they were listed show their new state at the next
        // preview.
        TmrPreviews->start();
    }
    ShowRenamedSubFolders();
    ShowRenamedCount(FListModel->TakeRenamedCount());
}

// When selected entries are in conflict, says how many and why, and renames nothing: the
// run would stop at the first of them, halfway through the selection.
bool TFormQuorvel::RefuseConflicts() {
    if (FRenamer->CurrentPlan().ConflictCount == 0) {
        return false;
    }
    Desktop().Beep(TSound::Error);
    const TConflictText reasonOf = [this](std::size_t row) {
        return QFile::encodeName(TranslatedText("Notes", FRenamer->ConflictText(row)))
            .toStdString();
    };
    TMessageBoxes::Show(this, {.Icon = QMessageBox::Warning,
                               .Caption = windowTitle(),
                               .Text = TranslatedMessage(ConflictsMessage(
                                   FRenamer->Entries(), FRenamer->CurrentPlan(), reasonOf)),
                               .Buttons = QMessageBox::Ok});
    return true;
}

// Ends the reading and what follows it, so that no late tick of the timer takes the
// progress bar from a run.
void TFormQuorvel::StopReading() {
    FRenamer->CancelReading();
    TmrValues->stop();
    HideProgress();
}

// Asks whether to rename although the folder's file system may replace a file as it renames,
// with the warning sound; true on Yes.
bool TFormQuorvel::AgreedToRisk(const TTextMessage& risk) {
    Desktop().Beep(TSound::Warning);
    return TMessageBoxes::Show(this, {.Icon = QMessageBox::Warning,
                                      .Caption = windowTitle(),
                                      .Text = TranslatedMessage(UnsafeRenamesQuestion(risk)),
                                      .Buttons = QMessageBox::Yes | QMessageBox::No}) ==
           QMessageBox::Yes;
}

// Asks the question with the question sound; true on Yes.
bool TFormQuorvel::Confirmed(const QString& question) {
    Desktop().Beep(TSound::Question);
    return TMessageBoxes::Show(this, {.Icon = QMessageBox::Question,
                                      .Caption = windowTitle(),
                                      .Text = question,
                                      .Buttons = QMessageBox::Yes | QMessageBox::No}) ==
           QMessageBox::Yes;
}

// The status line says how many entries a run renamed, until the next change of the rules,
// the selection or the list; a run cancelled or failed partway counts what it did.
void TFormQuorvel::ShowRenamedCount(std::size_t renamed) {
    FRunReport =
        renamed == 1 ? tr("%1 entry renamed").arg(renamed) : tr("%1 entries renamed").arg(renamed);
}

// Sub-folders the run renamed show under their new names in the folder list too. Should
// the folder no longer be readable, the list stays as it was: the run's outcome matters
// more, and entering any folder reports the problem.
void TFormQuorvel::ShowRenamedSubFolders() noexcept {
    try {
        FFolderControls->RefreshFolder();
    } catch (const std::exception&) {
    }
}

bool TFormQuorvel::FormCloseQuery() {
    if (FProcessing) {
        Desktop().Beep(TSound::Error);
    }
    return !FProcessing;
}

void TFormQuorvel::FormClose() {
    SaveSettings();
}
