#include "cli/undocommand.h"

#include "cli/changeoutput.h"
#include "cli/changereport.h"
#include "cli/interruption.h"
#include "cli/shownname.h"
#include "cli/terminal.h"
#include "renamer/runmessages.h"
#include "run/runhistory.h"
#include "run/statefolder.h"
#include "run/undorun.h"

#include <cstdio>
#include <string>

namespace {

// A name of a run's entry by its path relative to the run's folder, as an entry below it is
// told from others of its name.
std::string InFolder(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// The summary after the restored entries and each skipped entry on standard error. Output
// that failed was reported where Undo stopped. Returns the exit code: 130 cancelled, 1
// skipped or not written, 0 done.
int Finish(const TUndoResult& result, const char* restored, TChangeOutput& output) {
    const bool failed = output.Error() != 0;
    const int written =
        failed ? 1
               : FinishOutput(output, std::to_string(result.Restored.size()) + " " + restored +
                                          ", " + std::to_string(result.Skipped.size()) +
                                          " skipped, " + std::to_string(result.Unread) + " unread");
    for (const TSkippedStep& step : result.Skipped) {
        const std::string line =
            "quorvel-cli: skipped " + ChangeLine(InFolder(step.Folder, step.NewName),
                                                 InFolder(step.Folder, step.OldName), step.Reason);
        std::fputs(line.c_str(), stderr);
    }
    if (result.Cancelled && !failed) {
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

// What Undo would do: every entry it would restore, then the summary.
int ShowUndo(const TLastRun& lastRun, TChangeOutput& output) {
    const TUndoResult preview = PreviewUndo(lastRun.JournalPath);
    for (const TRestoredEntry& entry : preview.Restored) {
        output.AddChange(InFolder(entry.Folder, entry.NewName),
                         InFolder(entry.Folder, entry.OldName));
    }
    return Finish(preview, "to restore", output);
}

// Undoes the run as the window does, without a folder listed, each restored entry in the
// output as "new -> old" as it lands, so that an Undo cut short, even by a kill, has shown
// what it did. Ctrl+C, SIGTERM or a failed write stops it between two steps.
int Undo(const TLastRun& lastRun, TChangeOutput& output) {
    TChangeReport report(output, "Undo");
    const TInterruption interruption;
    const TProgressLine progress("Undoing", lastRun.StepCount);
    const TUndoResult result = UndoRun(
        lastRun.JournalPath,
        [&](std::size_t position) {
            progress.Show(position);
            return !report.Failed() && !interruption.Requested();
        },
        [&](const TRestoredEntry& entry) {
            report.Renamed(InFolder(entry.Folder, entry.NewName),
                           InFolder(entry.Folder, entry.OldName));
        });
    return Finish(result, "restored", output);
}

// The run that --undo names by its id, else the last one; the entries it would restore are
// counted only for the question, which --yes and --dry-run do not ask.
std::optional<TLastRun> RunToUndo(const TCliArguments& arguments) {
    const TRestoreCount count =
        arguments.Yes || arguments.DryRun ? TRestoreCount::Uncounted : TRestoreCount::Counted;
    if (!arguments.UndoId) {
        return ReadLastRun(JournalFolder(), count);
    }
    const std::optional<std::string> journal = JournalOfRun(JournalFolder(), *arguments.UndoId);
    if (!journal) {
        throw TUsageError("no run " + std::to_string(*arguments.UndoId) +
                          " in the history (see --history)");
    }
    return ReadRun(*journal, count);
}

// Undoes the run as RunUndoCommand tells.
int UndoNamedRun(const TCliArguments& arguments) {
    const std::optional<TLastRun> lastRun = RunToUndo(arguments);
    if (!lastRun) {
        std::fputs("No run to undo.\n", stderr);
        return 0;
    }
    const bool isLast = !arguments.UndoId;
    if (lastRun->Undone) {
        std::fprintf(stderr, "%s\n",
                     UndoneAlreadyMessage(ShownName(lastRun->Folder), isLast).Text().c_str());
        return 0;
    }
    TChangeOutput output(arguments.NullSeparated);
    if (arguments.DryRun) {
        return ShowUndo(*lastRun, output);
    }
    if (!Confirmed(
            arguments.Yes,
            UndoQuestion(ShownName(lastRun->Folder), lastRun->EntriesToRestore, isLast).Text())) {
        std::fputs("Nothing renamed.\n", stderr);
        return 0;
    }
    return Undo(*lastRun, output);
}

} // namespace

int RunUndoCommand(const TCliArguments& arguments) {
    if (!arguments.Folder.empty() || !arguments.SettingsFile.empty() || !arguments.Preset.empty()) {
        throw TUsageError("--undo takes no folder, no settings file and no preset");
    }
    try {
        return UndoNamedRun(arguments);
    } catch (const TDamagedJournal& error) {
        std::fprintf(stderr, "quorvel-cli: %s\n", error.what());
        return 1;
    }
}
