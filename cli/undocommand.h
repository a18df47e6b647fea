#pragma once

#include "cli/cliarguments.h"

// Undoes the run --undo names by its id, else the last run recorded in the journal folder,
// whichever program ran it: prints
// "new -> old" for every entry that gets (or, with --dry-run, would get) its old name
// back, shown as the rename output shows names (or NUL-separated with -z), and every
// skipped entry on standard error. Without --dry-run it asks first, or needs --yes; Ctrl+C
// or SIGTERM stops it between two steps. Returns the exit code: 0 done or nothing to
// undo, 1 an entry was skipped, the journal was cut short or is damaged (Undo then changes
// nothing), or the output could not be written, 130 interrupted. Throws TUsageError for a
// folder or settings file given with --undo, or when undoing needs --yes, and TRunError
// when the journal cannot be read or its folder is gone.
int RunUndoCommand(const TCliArguments& arguments);
