#include "cli/undocommand.h"

#include "cli/changeoutput.h"
#include "cli/interruption.h"
#include "cli/shownname.h"
#include "cli/terminal.h"
#include "renamer/runmessages.h"
#include "run/statefolder.h"
#include "run/undorun.h"

#include <cstdio>
#include <string>

namespace {

// Each restored entry as "new -> old", the summary, and each skipped entry on standard
// error. Returns the exit code: 130 cancelled, 1 skipped or not written, 0 done.
int Report(const TUndoResult& result, const char* restored, TChangeOutput& output) {
    for (const TRestoredEntry& entry : result.Restored) {
        output.AddChange(entry.NewName, entry.OldName);
    }
    const int written =
        FinishOutput(output, std::to_string(result.Restored.size()) + " " + restored + ", " +
                                 std::to_string(result.Skipped.size()) + " skipped, " +
                                 std::to_string(result.Unread) + " unread");
    for (const TSkippedStep& step : result.Skipped) {
        const std::string line =
            "quorvel-cli: skipped " + ChangeLine(step.NewName, step.OldName, step.Reason);
        std::fputs(line.c_str(), stderr);
    }
    if (result.Cancelled) {
        std::fputs("quorvel-cli: interrupted\n", stderr);
        return 130;
    }
    if (result.Unread != 0) {
        std::fputs("quorvel-cli: the journal of the run was cut short; what became of its "
                   "unread steps is unknown\n",
                   stderr);
    }
    return result.Skipped.empty() && result.Unread == 0 ? written : 1;
}

// Ctrl+C or SIGTERM stops Undo between two steps.
TUndoResult UndoWithProgress(const TLastRun& lastRun) {
    const TInterruption interruption;
    const TProgressLine progress("Undoing", lastRun.StepCount);
    return UndoRun(lastRun.JournalPath, [&](std::size_t position) {
        progress.Show(position);
        return !interruption.Requested();
    });
}

// Undoes the last run as RunUndoCommand tells.
int UndoLastRun(const TCliArguments& arguments) {
    const std::optional<TLastRun> lastRun = ReadLastRun(JournalFolder());
    if (!lastRun) {
        std::fputs("No run to undo.\n", stderr);
        return 0;
    }
    if (lastRun->Undone) {
        std::fprintf(stderr, "%s\n", UndoneAlreadyMessage(ShownName(lastRun->Folder)).c_str());
        return 0;
    }
    TChangeOutput output(arguments.NullSeparated);
    if (arguments.DryRun) {
        return Report(PreviewUndo(lastRun->JournalPath), "to restore", output);
    }
    if (!Confirmed(arguments.Yes,
                   UndoQuestion(ShownName(lastRun->Folder), lastRun->EntriesToRestore))) {
        std::fputs("Nothing renamed.\n", stderr);
        return 0;
    }
    return Report(UndoWithProgress(*lastRun), "restored", output);
}

} // namespace

int RunUndoCommand(const TCliArguments& arguments) {
    if (!arguments.Folder.empty() || !arguments.SettingsFile.empty()) {
        throw TUsageError("--undo takes no folder and no settings file");
    }
    try {
        return UndoLastRun(arguments);
    } catch (const TDamagedJournal& error) {
        std::fprintf(stderr, "quorvel-cli: %s\n", error.what());
        return 1;
    }
}
