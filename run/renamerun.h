#pragma once

#include "listing/listentry.h"
#include "listing/listlocale.h"
#include "run/clock.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The first failure of a rename run; what() is the message the user sees.
class TRunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text in single quotes, with every single quote inside it doubled.
std::string QuotedStr(std::string_view text);

// Whether the file system takes the name as a name in a folder, and nothing else: not
// empty, not "." or "..", without "/" or a NUL byte.
bool IsPlainName(std::string_view name);

// Told after every entry, selected or not, with the number of entries handled so far.
// Returns whether the run goes on; false cancels it before the next entry.
using TRunProgress = std::function<bool(std::size_t position)>;

// What a run needs besides the list: the clock it reads its time stamp from, once, the
// conventions the stamp is written in, and the folder it writes its journal to (none when
// empty; the window and quorvel-cli give JournalFolder()).
struct TRunEnvironment {
    TClock Clock = SystemClock();
    TListLocale Locale;
    std::optional<std::string> JournalFolder;
};

// Renames every entry that was selected when the run began to the Preview it had then,
// when that differs from its Name, and with setDateToNow stamps it with the run's time
// stamp. Entries are walked in list order; a renamed entry's Name becomes its Preview and
// a stamped entry's Modified text the stamp. A Preview that is empty, "." or "..", or holds
// "/" or a NUL byte is refused before the disk is touched, and an existing entry is never
// replaced. Before it renames or stamps anything it writes its journal, and a journal
// that cannot be written stops it with TRunError. The first failure throws TRunError; entries
// before it keep what was done to them, entries after it are untouched. Should the list be refilled
// while the progress callback runs, the run ends: its entries are no longer in the list.
void RenameSelected(TListEntries& entries, const std::string& folder, bool setDateToNow,
                    const TRunProgress& afterEntry, const TRunEnvironment& environment);
