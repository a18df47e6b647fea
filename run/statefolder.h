#pragma once

#include <string>

// The folder that keeps the journals of the program's runs: "quorvel" in the user's state
// folder, $XDG_STATE_HOME when that is an absolute path, else ~/.local/state.
std::string JournalFolder();
