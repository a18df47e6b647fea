#pragma once

#include "cli/cliarguments.h"

#include <optional>
#include <string>

class TFolderRenamer;

// New names that quorvel-cli takes instead of the rules', given to the listed entries by
// hand, so that the plan, its conflicts, the question, the journal and Undo treat them as
// any Preview.

// --from-list: reads the list (standard input for "-"), one change a line as OLD, a tab and
// NEW, or with -z OLD NUL NEW NUL pairs, and gives each OLD entry its NEW name. Every OLD
// must name an entry of the folder, once; the unknown and the repeated ones are listed on
// standard error. Throws TUsageError, naming nothing renamed, for a list that cannot be read
// (also one that is no regular file or pipe, or holds more than kGivenTextLimit bytes) or
// is not of that form, and for any unknown or repeated name.
void GiveListedNames(TFolderRenamer& renamer, const TCliArguments& arguments);

// --edit: writes the listed entries' names, one a line in list order, to a temporary file,
// starts the user's editor on it ($VISUAL, else $EDITOR, else sensible-editor, else vi) and
// gives each entry whose line changed that line as its new name. Names holding a line break,
// and a missing $VISUAL and $EDITOR when standard input is no terminal (the fallback editors
// would wait for ever), throw TUsageError before the editor starts. Returns an exit code
// when it stops with nothing renamed: 1 when the editor failed, or when the edited text has
// another number of lines, an empty line or a line holding "/" (its file is then kept, and
// its path said); 2 when the editor left no file that can be read (removed it, put no
// regular file in its place, or one of more than kGivenTextLimit bytes), which is said.
std::optional<int> GiveEditedNames(TFolderRenamer& renamer);
