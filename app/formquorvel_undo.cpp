#include "app/formquorvel.h"
#include "app/messageboxes.h"
#include "app/runpace.h"
#include "app/translatedtexts.h"
#include "renamer/folderrenamer.h"
#include "renamer/runmessages.h"
#include "run/statefolder.h"
#include "run/undorun.h"

#include <QAction>
#include <QFile>

// Undo of the last run, whichever program ran it: the run's journal tells what to rename
// back, and the user is asked first.

namespace {

// How many skipped entries the closing message names one by one.
constexpr std::size_t ShownSkippedSteps = 20;

QString Shown(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

QString Quoted(const std::string& name) {
    return Shown(QuotedStr(name));
}

void Tell(QWidget* window, QMessageBox::Icon icon, const QString& text) {
    TMessageBoxes::Show(
        window,
        {.Icon = icon, .Caption = window->windowTitle(), .Text = text, .Buttons = QMessageBox::Ok});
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

} // namespace

// Tells when there is nothing to undo; otherwise asks, and undoes the run with the window
// locked as for Process: the progress counts the journal's steps, and Process (now Cancel)
// or Esc stops Undo between two steps. The list is refilled afterwards, as the folder now
// is, and the entries that Undo left alone are named in one message.
void TFormQuorvel::ActUndo1Execute() {
    if (FProcessing) {
        return;
    }
    const std::optional<TLastRun> lastRun = ReadLastRun(JournalFolder());
    if (!lastRun) {
        Tell(this, QMessageBox::Information, tr("There is no run to undo."));
        return;
    }
    const auto tellUndoneAlready = [&] {
        Tell(this, QMessageBox::Information,
             TranslatedMessage(UndoneAlreadyMessage(lastRun->Folder)));
    };
    if (lastRun->Undone) {
        tellUndoneAlready();
        return;
    }
    if (!Confirmed(TranslatedMessage(UndoQuestion(lastRun->Folder, lastRun->EntriesToRestore)))) {
        return;
    }
    TUndoResult result;
    RunLocked([&] { result = UndoLastRun(*lastRun); },
              [this] {
                  TmrFilesTimer();
                  ShowRenamedSubFolders();
              });
    if (result.AlreadyUndone) {
        tellUndoneAlready();
    } else if (!result.Skipped.empty() || result.Unread != 0) {
        Tell(this, QMessageBox::Warning, SkippedStepsText(result.Skipped, result.Unread));
    }
}

// Undo proper, with the progress bar hidden on every path.
TUndoResult TFormQuorvel::UndoLastRun(const TLastRun& lastRun) {
    ShowProgress(static_cast<int>(lastRun.StepCount));
    TRunPace pace;
    try {
        TUndoResult result = FRenamer->Undo(lastRun, [&](std::size_t position) {
            return AfterStep(position, lastRun.StepCount, pace);
        });
        HideProgress();
        return result;
    } catch (...) {
        HideProgress();
        throw;
    }
}
