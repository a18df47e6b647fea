#include "app/errorhandler.h"
#include "app/formquorvel.h"
#include "app/undohistorydialog.h"
#include "run/undorun.h"

#include <QAction>
#include <QTableView>

// The history of runs: the Undo History dialog, from which any run the journal folder
// remembers is undone as Undo Last Run undoes the last, and whose folder the window enters.

void TFormQuorvel::CreateUndoHistory() {
    ActUndoHistory1 = new QAction(tr("Undo &History..."), this);
    FUndoHistory = new TUndoHistoryDialog(FLocale, this);
    connect(FUndoHistory, &TUndoHistoryDialog::UndoClick, this,
            [this](const TRunRecord& run) { Guarded([&] { UndoHistoryRun(run); }); });
    connect(FUndoHistory, &TUndoHistoryDialog::OpenFolderClick, this,
            [this](const std::string& folder) { Guarded([&] { OpenHistoryFolder(folder); }); });
}

// The dialog stays open beside the window, so that the window's Cancel and progress serve
// an Undo started from it as they serve Undo Last Run.
void TFormQuorvel::ActUndoHistory1Execute() {
    if (FProcessing) {
        return;
    }
    FUndoHistory->Refresh();
    FUndoHistory->show();
    FUndoHistory->raise();
    FUndoHistory->activateWindow();
    FUndoHistory->tvRuns->setFocus();
}

void TFormQuorvel::UndoHistoryRun(const TRunRecord& run) {
    if (!FProcessing) {
        UndoAsked(ReadRun(run.JournalPath), false);
    }
}

void TFormQuorvel::OpenHistoryFolder(const std::string& folder) {
    ChangeDirectory(folder);
    raise();
    activateWindow();
}
