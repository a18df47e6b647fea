#pragma once

#include "run/clock.h"

#include <string>

// Stamps an entry, file or folder, with a run's time stamp: its last-access and last-write
// times become the stamp cut down to the even second below (local time). A symbolic link
// is stamped itself, never its target. The birth time cannot be set on Linux and is left
// as it is. Returns false, and changes nothing, when the entry does not exist, when its
// owner has no write permission (such an entry counts as read-only, also for root), when
// the stamp lies outside the years 1980 to 2107, or when the system refuses the change.
bool SetFileDates(const std::string& path, TTimeStamp stamp);
