#pragma once

#include <dirent.h>
#include <memory>

struct TDirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

// An open listing of a folder (opendir), closed when it goes; empty when it could not be
// opened.
using TDirectoryStream = std::unique_ptr<DIR, TDirectoryCloser>;

// A listing of the folder held open as the descriptor, read through a descriptor of its
// own, so that the folder's descriptor stays open and its position untouched.
TDirectoryStream OpenDirectoryAt(int folder);
