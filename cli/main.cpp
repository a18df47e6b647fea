#include "cli/changeoutput.h"
#include "cli/cliarguments.h"
#include "cli/listcommands.h"
#include "cli/renamecommand.h"
#include "cli/undocommand.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <exception>
#include <malloc.h>
#include <string>

// quorvel-cli: the rules of a Quorvel settings file applied to a folder from a script.
int main(int argc, char* argv[]) {
    // A run allocates and frees its working memory in phases (scan, sort, plan, journal),
    // tens of megabytes for a large folder. Freed memory stays with the process for the
    // next phase, rather than going back to the system and being faulted in afresh, which
    // costs more than the work itself on a virtual machine; only blocks of 4 MB and more,
    // the tables of a folder of hundreds of thousands of entries, go back once freed, so
    // that the scan's tables do not stay beside the list and the plan's.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    std::setlocale(LC_ALL, "");
    // A closed pipe on standard output is a write error that the run reports and stops at,
    // between two entries, rather than a signal that ends the process mid-run.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const TCliArguments arguments = ParseCliArguments({argv + 1, argv + argc});
        if (arguments.Help || arguments.Version) {
            // Written like any other output: one that cannot be written is an error (exit 1).
            TChangeOutput output(false);
            return FinishOutput(output, arguments.Help
                                            ? CliUsage()
                                            : std::string("quorvel-cli ") + QUORVEL_VERSION);
        }
        if (arguments.History) {
            return RunHistoryCommand(arguments);
        }
        if (arguments.ListFields) {
            return RunListFieldsCommand();
        }
        if (arguments.ListPresets) {
            return RunListPresetsCommand(arguments);
        }
        return arguments.Undo ? RunUndoCommand(arguments) : RunRenameCommand(arguments);
    } catch (const TUsageError& error) {
        std::fprintf(stderr, "quorvel-cli: %s\nTry 'quorvel-cli --help' for more.\n", error.what());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvel-cli: %s\n", error.what());
    }
    return 2;
}
