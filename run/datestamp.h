#pragma once

#include "run/clock.h"

#include <string>

// Stamps an entry of the folder (a descriptor, or AT_FDCWD for a name that is a path),
// file or folder, with a run's time stamp: its last-access and last-write times become
// the stamp cut down to the even second below (local time). Through the descriptor a run
// renames in, it stamps that very folder's entry even when another folder has taken the
// folder's path meanwhile. A symbolic link is stamped itself, never its target. The birth
// time cannot be set on Linux and is left as it is. Returns false, and changes nothing,
// when the entry does not exist, when its owner has no write permission (such an entry
// counts as read-only, also for root), when the stamp lies outside the years 1980 to 2107,
// or when the system refuses the change.
bool SetFileDates(int folder, const std::string& name, TTimeStamp stamp);
