#pragma once

#include <string>

// The folder that keeps the journals of the program's runs: "quorvel" in the user's state
// folder, $XDG_STATE_HOME when that is an absolute path, else ~/.local/state.
std::string JournalFolder();

// Creates the folder and every missing folder above it, each readable by its owner only.
// Returns whether the folder exists now; on false, errno tells why.
bool MakePrivateFolder(const std::string& path);
