#pragma once

#include "files/textmessage.h"
#include "listing/listentry.h"
#include "run/renameplan.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The texts that the window and quorvel-cli both show around a run and an Undo, as messages
// that quorvel-cli prints in English and the window translates. Names are bytes, quoted
// with QuotedStr; the front end shows the folder its own way.

// The question before a run; quorvel-cli names the folder, which its caller may not see.
TTextMessage RenameQuestion(std::string_view shownFolder = {});

// What a run of the plan would do: the entries it renames and, with "Set date to now", the
// entries it stamps with the time of the run, those it renames included. An entry in
// conflict counts in neither, nor does the second listing of a name.
struct TRunCounts {
    std::size_t Renamed = 0;
    std::size_t Stamped = 0;

    bool ChangesNothing() const { return Renamed == 0 && Stamped == 0; }
};
TRunCounts PlannedRunCounts(const TRenamePlan& plan, bool setDateToNow);

// The counts that follow the question before a run: "200 entries will be renamed, 203
// stamped."
TTextMessage RunCountsMessage(const TRunCounts& counts);

// An entry's conflict in words, by its row: the folder renamer's ConflictText.
using TConflictText = std::function<std::string(std::size_t row)>;

// Why a run does not start: how many selected entries are in conflict, then the first few
// of them, each with its old and new name and its reason, one a line. The reasons are the
// plan's own unless reasonOf gives them (the window gives them translated).
TTextMessage ConflictsMessage(const TListEntries& entries, const TRenamePlan& plan,
                              const TConflictText& reasonOf = {});

// The question before a run in a folder whose renames risk replacing a file: the risk
// (UnsafeRenamesMessage), then whether to rename anyway.
TTextMessage UnsafeRenamesQuestion(const TTextMessage& risk);

// Why a run does not start while the values of a "Pattern" template are read.
TTextMessage StillReadingMessage(std::size_t waitingEntries);

// Why a run refuses while the folder is being listed.
TTextMessage StillListingMessage();

// The question before Undo of the last run, which renamed in the folder, or of a run chosen
// from the history.
TTextMessage UndoQuestion(std::string_view shownFolder, std::size_t entriesToRestore,
                          bool lastRun = true);

// What Undo says of a run that was undone already.
TTextMessage UndoneAlreadyMessage(std::string_view shownFolder, bool lastRun = true);
