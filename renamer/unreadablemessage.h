#pragma once

#include "files/textmessage.h"
#include "renamer/folderlisting.h"

// What a front end says after a listing that could not read some of its folders: how many,
// and the first by its path relative to the chosen folder ("." for the chosen folder
// itself), quoted with QuotedStr. Empty when every folder was read.
TTextMessage UnreadableFoldersMessage(const TUnreadableFolders& unreadable);
