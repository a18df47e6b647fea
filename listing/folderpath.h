#pragma once

#include <string>
#include <string_view>

// The path of an entry of a folder: the folder, a "/" unless it already ends with one
// (the root), and the name.
std::string PathInFolder(std::string_view folder, std::string_view name);
