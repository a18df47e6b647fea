#include "cli/undocommand.h"

#include "cli/terminal.h"
#include "run/statefolder.h"
#include "run/undorun.h"

#include <cstdio>

namespace {

int Report(const TUndoResult& result, const char* restored) {
    for (const TRestoredEntry& entry : result.Restored) {
        PrintChange(entry.NewName, entry.OldName);
    }
    std::printf("%zu %s, %zu skipped\n", result.Restored.size(), restored, result.Skipped.size());
    std::fflush(stdout);
    for (const TSkippedStep& step : result.Skipped) {
        std::fputs("quorvel-cli: skipped ", stderr);
        PrintChange(step.NewName, step.OldName, step.Reason, stderr);
    }
    return result.Skipped.empty() ? 0 : 1;
}

std::string Question(const TLastRun& lastRun) {
    return "Undo the last run in " + lastRun.Folder + "? " +
           std::to_string(lastRun.EntriesToRestore) + " entries get their old names back.";
}

TUndoResult UndoWithProgress(const TLastRun& lastRun) {
    const TProgressLine progress("Undoing", lastRun.StepCount);
    return UndoRun(lastRun.JournalPath, [&](std::size_t position) {
        progress.Show(position);
        return true;
    });
}

} // namespace

int RunUndoCommand(const TCliArguments& arguments) {
    if (!arguments.Folder.empty() || !arguments.SettingsFile.empty()) {
        throw TUsageError("--undo takes no folder and no settings file");
    }
    const std::optional<TLastRun> lastRun = ReadLastRun(JournalFolder());
    if (!lastRun) {
        std::fputs("No run to undo.\n", stderr);
        return 0;
    }
    if (lastRun->Undone) {
        std::fprintf(stderr, "The last run in %s was undone already.\n", lastRun->Folder.c_str());
        return 0;
    }
    if (arguments.DryRun) {
        return Report(PreviewUndo(lastRun->JournalPath), "to restore");
    }
    if (!Confirmed(arguments.Yes, Question(*lastRun))) {
        std::fputs("Nothing renamed.\n", stderr);
        return 0;
    }
    return Report(UndoWithProgress(*lastRun), "restored");
}
