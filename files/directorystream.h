#pragma once

#include <dirent.h>
#include <memory>
#include <optional>
#include <string_view>

struct TDirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

// An open listing of a folder (opendir), closed when it goes; empty when it could not be
// opened.
using TDirectoryStream = std::unique_ptr<DIR, TDirectoryCloser>;

// A listing of the folder held open as the descriptor, read through a descriptor of its
// own, so that the folder's descriptor stays open and its position untouched.
TDirectoryStream OpenDirectoryAt(int folder);

// Whether the folder's listing holds an entry spelt exactly as the name; empty when the
// listing cannot be read. A file system that ignores letter case finds a name under any
// spelling, so only its listing tells the spelling it keeps.
std::optional<bool> ListsExactName(int folder, std::string_view name);
