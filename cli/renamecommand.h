#pragma once

#include "cli/cliarguments.h"

#include <stdexcept>

// A folder that cannot be listed; what() names it and says why.
class TFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A "Find and Replace" pattern of the settings that does not compile, or a template of the
// name mode "Pattern" that does not parse; what() says which and gives the reason.
class TPatternError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Lists the folder by the masks of the settings file, computes every entry's preview in
// the chosen order (reading, on every core, what a "Pattern" template asks of the files), prints
// each change as "old -> new" (NUL-separated with -z), a change in conflict with its reason, and,
// unless it is a dry run, renames after confirmation exactly as the window's Process does, printing
// each rename before the next entry is touched. A real run with any change in conflict renames
// nothing and lists the conflicts on standard error. Returns the exit code: 0 done, 1 a change in
// conflict, a run stopped at a failure or output that could not be written, 130 interrupted by
// SIGINT or SIGTERM. Throws TPatternError, before the folder is read, when a pattern of the rules
// does not compile or parse, TUsageError when renaming needs --yes or no folder is named, and
// TFolderError when the folder cannot be listed, a folder of the settings file that is not an
// absolute path included.
int RunRenameCommand(const TCliArguments& arguments);
