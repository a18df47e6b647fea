#pragma once

#include "cli/ruleoptions.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What the command line of quorvel-cli asks for.
struct TCliArguments {
    // The ini file to read masks and rules from; empty for the window's own.
    std::string SettingsFile;
    // The folder to work on; empty for the folder the settings file names.
    std::string Folder;
    // The list order the numbering follows, as a sort key of the window's columns.
    int SortKey = 1;
    // The preset whose masks and rules are used instead of the settings file's; empty for none.
    std::string Preset;
    // Masks and rules given on the command line, over the settings file's or the preset's.
    TRuleOptions Rules;
    // The preset to save the resulting masks and rules as, before the folder is read; empty
    // for none.
    std::string SavePreset;
    // The list of new names used instead of the rules ("-" for standard input); empty for
    // none.
    std::string FromList;
    // New names edited in a text editor instead of the rules'.
    bool Edit = false;
    // Undo a run instead of renaming: the run of UndoId, else the last one.
    bool Undo = false;
    std::optional<std::uint64_t> UndoId;
    // List the presets, or the runs the journal remembers, instead of renaming.
    bool ListPresets = false;
    // List the fields of a name template and the date formats instead of renaming.
    bool ListFields = false;
    bool History = false;
    bool DryRun = false;
    // Each change as "old NUL new NUL", names as raw bytes; the summary on standard error.
    bool NullSeparated = false;
    bool Yes = false;
    // Rename the entries that are not in conflict, leaving those that are as they are.
    bool SkipConflicts = false;
    // Consent to renames that check the new name and rename afterwards, where the folder's
    // file system has no rename that refuses to replace.
    bool AllowUnsafeRenames = false;
    bool Help = false;
    bool Version = false;
};

// A command line that cannot be carried out as written; what() says why.
class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. Throws TUsageError for an unknown option, a
// missing or unknown option value, rule options that ApplyRuleOptions refuses, or more
// than one folder.
TCliArguments ParseCliArguments(const std::vector<std::string>& arguments);

// The usage text that --help prints, without the line end of its last line.
std::string CliUsage();
