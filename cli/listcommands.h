#pragma once

#include "cli/cliarguments.h"

// The lists quorvel-cli prints instead of renaming. Each returns the exit code: 0, or 1
// when the output could not be written.

// --history: one run of the journal folder a line, the newest first, its fields separated
// by tabs: its id, when it started (ISO 8601 in the local zone, "-" when unknown), its
// folder as names are shown (as it is with -z, each run then ended by a NUL), how many
// entries it renamed, and its state with how it ended ("interrupted after 54929 of
// 200000"). Throws TRunError when the journal folder is not to be trusted.
int RunHistoryCommand(const TCliArguments& arguments);

// --list-presets: the names of the presets that --preset loads, one a line, in the order the
// window lists them, shown as names are (as they are with -z, each then ended by a NUL).
int RunListPresetsCommand(const TCliArguments& arguments);

// --list-fields: the fields a name template of the name mode "pattern" may hold, each with
// its one-line description, then the date formats of its date fields, each conversion with
// what it writes.
int RunListFieldsCommand();
