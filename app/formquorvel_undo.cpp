#include "app/desktop.h"
#include "app/foldercontrols.h"
#include "app/formquorvel.h"
#include "app/messageboxes.h"
#include "app/runcontroller.h"
#include "app/translatedtexts.h"
#include "renamer/folderrenamer.h"
#include "renamer/runmessages.h"
#include "run/statefolder.h"
#include "run/undorun.h"

#include <QAction>
#include <QFile>
#include <exception>
#include <filesystem>
#include <system_error>

// Undo of a run, the last or one chosen from the history, whichever program ran it: the
// run's journal tells what to rename back, and the user is asked first.

namespace {

// How many skipped entries the closing message names one by one.
constexpr std::size_t ShownSkippedSteps = 20;

QString Shown(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

QString Quoted(const std::string& name) {
    return Shown(QuotedStr(name));
}

// One message for every entry that Undo left alone, each with its names and why, and for
// the steps that a journal cut short no longer holds.
QString SkippedStepsText(const std::vector<TSkippedStep>& skipped, std::size_t unread) {
    QString text = unread == 0
                       ? QString()
                       : TFormQuorvel::tr("The journal of the run was cut short: %1 of its steps "
                                          "could not be read.\n")
                             .arg(unread);
    text += TFormQuorvel::tr("%1 entries did not get their old names back:").arg(skipped.size());
    for (std::size_t i = 0; i < skipped.size() && i < ShownSkippedSteps; ++i) {
        text += TFormQuorvel::tr("\n%1 to %2: %3")
                    .arg(Quoted(skipped[i].NewName), Quoted(skipped[i].OldName),
                         TranslatedText("Notes", skipped[i].Reason));
    }
    if (skipped.size() > ShownSkippedSteps) {
        text += TFormQuorvel::tr("\nand %1 more.").arg(skipped.size() - ShownSkippedSteps);
    }
    return text;
}

// Whether the folder is the one the list shows, by identity, so that another spelling of
// the path counts too.
bool SameFolder(const std::string& left, const std::string& right) {
    std::error_code error;
    return std::filesystem::equivalent(left, right, error);
}

} // namespace

// Tells when there is nothing to undo, and otherwise undoes the last run as UndoAsked does.
void TFormQuorvel::ActUndo1Execute() {
    if (FProcessing) {
        return;
    }
    const std::optional<TLastRun> lastRun = ReadLastRun(JournalFolder());
    if (!lastRun) {
        TMessageBoxes::Tell(this, QMessageBox::Information, tr("There is no run to undo."));
        return;
    }
    UndoAsked(*lastRun, true);
}

// Asks first, and undoes the run on the renamer's thread with the window locked as for
// Process: the progress counts the journal's steps, and Process (now Cancel) or Esc stops
// Undo between two steps. The list is refilled afterwards when it shows the run's folder,
// and the entries that Undo left alone are named in one message. The texts name the last
// run as such.
void TFormQuorvel::UndoAsked(const TLastRun& run, bool lastRun) {
    if (run.Undone) {
        TellUndoneAlready(run.Folder, lastRun);
        return;
    }
    if (!Confirmed(TranslatedMessage(UndoQuestion(run.Folder, run.EntriesToRestore, lastRun)))) {
        return;
    }
    FRunReport.clear();
    FRenamer->SetWorkStepHook(FWorkStepHook);
    FRenamer->StartUndo(run);
    FRunControl->Watch(run.StepCount,
                       [this, folder = run.Folder, lastRun](const std::exception_ptr& failure) {
                           const TUndoResult result = FRenamer->UndoResult();
                           if (!failure) {
                               Desktop().Beep(TSound::Information);
                           }
                           if (SameFolder(folder, FFolderControls->Folder())) {
                               Refill();
                           }
                           ShowRenamedSubFolders();
                           if (failure) {
                               std::rethrow_exception(failure);
                           }
                           if (result.AlreadyUndone) {
                               TellUndoneAlready(folder, lastRun);
                           } else if (!result.Skipped.empty() || result.Unread != 0) {
                               TMessageBoxes::Tell(this, QMessageBox::Warning,
                                                   SkippedStepsText(result.Skipped, result.Unread));
                           }
                       });
}

void TFormQuorvel::TellUndoneAlready(const std::string& folder, bool lastRun) {
    TMessageBoxes::Tell(this, QMessageBox::Information,
                        TranslatedMessage(UndoneAlreadyMessage(folder, lastRun)));
}
