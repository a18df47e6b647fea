#include "app/desktop.h"
#include "app/foldercontrols.h"
#include "app/formquorvel.h"
#include "app/listentriesmodel.h"
#include "app/messageboxes.h"
#include "app/ruleboxes.h"
#include "app/runpace.h"
#include "app/translatedtexts.h"
#include "renamer/folderrenamer.h"
#include "renamer/runmessages.h"
#include "run/statefolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QScopedValueRollback>
#include <QTimer>
#include <exception>

// The rename run behind Process, the locking that it shares with Undo, and closing the
// window, which a run holds back.

// A press during a run cancels it; it arrives between two entries, through the event
// handling the run does after each. Otherwise the list is brought up to date, with the
// values of the selected entries' files read, a selection with any conflict is refused,
// and after the user confirms the run renames with the window locked. A run that failed
// found the disk other than the list shows it (an entry gone, a name taken meanwhile), so
// the list is read again; otherwise it only takes the new names' order.
void TFormQuorvel::ActProcessExecute() {
    if (FProcessing) {
        FProcessing = false;
        Desktop().Beep(TSound::Warning);
        return;
    }
    if (!AwaitList()) {
        return;
    }
    FlushPreviews();
    if (!AwaitValues() || RefuseConflicts()) {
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
    bool failed = true;
    RunLocked(
        [this, &risk, &failed] {
            RenameSelected(risk.has_value());
            failed = false;
        },
        [this, &failed] {
            if (!failed) {
                SortFileList(FRenamer->SortKey());
            } else if (FRenamer->CurrentPlan().ConflictCount == 0) {
                // The run stopped partway, or its folder is not the one listed: the list
                // is read again. Entries found changed before the run stay as they are.
                TmrFilesTimer();
            }
            ShowRenamedSubFolders();
            ShowRenamedCount(FListModel->TakeRenamedCount());
        });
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

// A run needs the values of every selected entry's file. The window waits for them locked as
// for a run, with its event loop running, so that the list fills in and the bar counts the
// files as before, and Cancel stops the reading; a reading cancelled before starts again.
// False when the wait ended without them: cancelled, or the list refilled meanwhile.
bool TFormQuorvel::AwaitValues() {
    if (FRenamer->WaitingCount() == 0) {
        // What is still read for entries no longer selected is not for this run.
        StopReading();
        return true;
    }
    if (!FRenamer->Reading()) {
        TmrPreviewsTimer();
    }
    const std::size_t refills = FListModel->Refills();
    bool cancelled = false;
    Locked([this, &cancelled] {
        while (FProcessing && FRenamer->Reading()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        cancelled = !FProcessing;
    });
    if (cancelled) {
        StopReading();
    }
    return !cancelled && FListModel->Refills() == refills;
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

// Does the work of a run with the window locked and Process turned into Cancel, and sounds
// when it is over. Whatever the outcome, the flag is cleared and the window put in step
// with the disk before an error goes on to be shown.
void TFormQuorvel::RunLocked(const std::function<void()>& work,
                             const std::function<void()>& afterwards) {
    std::exception_ptr failure;
    try {
        Locked([&work] {
            work();
            Desktop().Beep(TSound::Information);
        });
    } catch (...) {
        failure = std::current_exception();
    }
    afterwards();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Only Process, now Cancel, Exit and Select All stay usable while the work is done; the flag
// that says so is cleared on every path. What the status line said of a run before is over.
void TFormQuorvel::Locked(const std::function<void()>& work) {
    FRunReport.clear();
    const QScopedValueRollback processing(FProcessing, true);
    UpdateControls();
    work();
}

// The run of the plan the list shows, with its journal written first. The progress bar
// counts every entry, selected or not, and is hidden on every path. Entries found changed
// since they were listed show their new state at the next preview.
void TFormQuorvel::RenameSelected(bool allowUnsafeRenames) {
    const std::size_t count = FRenamer->Entries().size();
    ShowProgress(static_cast<int>(count));
    TRunPace pace;
    TRunEnvironment environment;
    environment.Locale = FLocale;
    environment.JournalFolder = JournalFolder();
    environment.AllowUnsafeRenames = allowUnsafeRenames;
    try {
        FRenamer->Run(FRuleBoxes->SetsDateToNow(), environment,
                      [&](std::size_t position) { return AfterStep(position, count, pace); });
    } catch (...) {
        HideProgress();
        if (FRenamer->CurrentPlan().ConflictCount > 0) {
            TmrPreviews->start();
        }
        throw;
    }
    HideProgress();
}

// After a step of a run or an Undo: the progress, and the events that came in meanwhile,
// each when due. The work goes on while nobody cancelled it.
bool TFormQuorvel::AfterStep(std::size_t position, std::size_t count, TRunPace& pace) {
    if (pace.Due(pace.ProgressDrawn, TRunPace::ProgressInterval) || position == count) {
        SetProgress(static_cast<int>(position), 0);
    }
    if (pace.Due(pace.EventsHandled, TRunPace::EventsInterval)) {
        QCoreApplication::processEvents();
    }
    return FProcessing;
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
