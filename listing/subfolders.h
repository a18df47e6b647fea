#pragma once

#include <string>
#include <vector>

// The names of the folder's sub-folders in list order (CompareNames), names equal but for
// letter case in byte order. Links to folders count as sub-folders; links to files and
// broken links do not, nor "." and "..". A folder that cannot be read throws
// std::runtime_error, saying which folder and why.
std::vector<std::string> ReadSubFolders(const std::string& folder);
