#pragma once

#include <string>

// Renames an entry without ever replacing another one. The new name may only be taken by
// the entry itself (a change of letter case on a file system that ignores case). Where the
// file system refuses an atomic no-replace rename, a file is moved by link and unlink and a
// folder only after checking that nothing holds the new name. Returns whether it renamed;
// on false, errno tells why and the disk is unchanged.
bool RenameNoReplace(const std::string& oldPath, const std::string& newPath);

// The method used where the file system refuses the atomic no-replace rename.
bool RenameNoReplaceWithoutFlag(const std::string& oldPath, const std::string& newPath);
