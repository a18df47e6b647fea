#pragma once

#include <string>

// Creates the folder and every missing folder above it, each readable by its owner only.
// Returns whether the folder exists now; on false, errno tells why.
bool MakePrivateFolder(const std::string& path);
