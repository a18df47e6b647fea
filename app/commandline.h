#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The window's command line, "quorvel [FOLDER | FILE...]" with --help and --version, read
// without any widget so that main() can answer --help and --version before a display is
// opened.

// The arguments as options and paths, as given.
struct TCommandLine {
    bool Help = false;
    bool Version = false;
    // The first argument that looks like an option and is none; empty for none.
    std::string UnknownOption;
    std::vector<std::string> Paths;
};

// Reads the arguments after the program's name.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The usage that --help prints.
std::string CommandLineHelp();

// What paths (as given on the command line or dropped) ask the window to open.
struct TGivenPaths {
    // The folder to open on, absolute; empty when the window opens as without arguments.
    std::string Folder;
    // The entries of Folder to list and select, in the order given, each once; empty for a
    // FOLDER, which is listed by the masks.
    std::vector<std::string> Names;
    // How many entries given were left out as they lie in other folders than Folder.
    std::size_t LeftOut = 0;
    // The paths, as given, that do not exist, cannot be read or are not local; with any,
    // Folder is empty.
    std::vector<std::string> Unreadable;
};

// Resolves paths, or file:// URLs (percent-encoded), against the working folder. One
// folder alone is a FOLDER; anything else is FILEs, which open on the folder that holds
// most of them (the first one's on a tie).
TGivenPaths ResolveGivenPaths(const std::vector<std::string>& paths,
                              const std::string& workingFolder);
