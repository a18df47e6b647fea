#pragma once

#include "listing/listentry.h"
#include "run/renameplan.h"

#include <cstddef>
#include <string>
#include <string_view>

// The texts that the window and quorvel-cli both show around a run and an Undo. Names are
// bytes, quoted with QuotedStr; the front end shows the folder its own way.

// The question before a run; quorvel-cli names the folder, which its caller may not see.
std::string RenameQuestion(std::string_view shownFolder = {});

// Why a run does not start: how many selected entries are in conflict, then the first few
// of them, each with its old and new name and its reason, one a line.
std::string ConflictsMessage(const TListEntries& entries, const TRenamePlan& plan);

// The question before Undo of the last run, which renamed in the folder.
std::string UndoQuestion(std::string_view shownFolder, std::size_t entriesToRestore);

// What Undo says of a run that was undone already.
std::string UndoneAlreadyMessage(std::string_view shownFolder);
