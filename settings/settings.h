#pragma once

#include "listing/treescan.h"
#include "rules/ruleset.h"
#include "settings/inifile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the program keeps between two starts: the folder, the masks, the rules and the
// "Set date to now" tick.
struct TSettings {
    std::string Directory;
    std::string Mask;
    TRuleSet Rules;
    bool SetDateToNow = false;
    // Whether the list takes the entries of sub-folders, and which: [Look] Recursive, Depth,
    // Only and Hidden, each written only when it is not the default.
    TTreeLook Look;
};

// The deepest level a list may be asked to look into; 0 asks for every level.
inline constexpr std::uint32_t MaxLookDepth = 9999;

// The kinds of entries named as [Look] Only and quorvel-cli's --only name them ("files",
// "folders", "both"); none for another name.
std::optional<TListKinds> ListKindsNamed(std::string_view name);
std::string_view ListKindsName(TListKinds kinds);

// The full path of the running executable; empty when the system does not tell it.
std::string RunningExecutablePath();

// The path of a process's executable read from its link in /proc ("/proc/self/exe" or
// "/proc/<pid>/exe"), under the name the program was started from. When that file has
// been replaced or removed while the program runs (a package upgrade), the system appends
// " (deleted)" to the path; that mark is dropped, so the settings keep their usual name.
std::string ExecutablePathFromLink(const std::string& link);

// The settings file: the application-data folder, "/", and the executable's file name
// with its extension (from its last dot) replaced by ".ini", or ".ini" appended when it
// has none. An executable run under another name keeps its own settings.
std::string SettingsPath(std::string_view executablePath);

// The folder the settings name, as written: empty when they name none, and neither checked
// nor replaced by the documents folder as LoadSettings does for the window.
std::string NamedDirectory(const TIniValues& iniFile);

// Reads the settings, with the defaults for missing keys and values that are not of the
// key's type. Number values are brought into their boxes' ranges, a mode index that names
// no item of its list gives -1, and a folder that does not exist (or is not an absolute
// path, which the window could not enter) gives the documents folder.
TSettings LoadSettings(const TIniFile& iniFile);

// The same from keys already read, for a file read once by its caller.
TSettings LoadSettings(const TIniValues& iniFile);

// Writes the settings. Each of the five sections is erased and then written anew at the
// end of the file, so keys added to them by hand are dropped; other sections are kept.
// Values are written as they are, without range checks. The file is read once and
// written once, in one step.
void SaveSettings(TIniFile& iniFile, const TSettings& settings);

// The same edits on an ini text in memory.
void SaveSettings(TIniText& iniText, const TSettings& settings);

// The settings but the folder, as a preset keeps them: sets [Look] Mask, and erases and
// writes anew the sections of the rules and the Special boxes.
void SaveMaskAndRules(TIniText& iniText, std::string_view mask, const TRuleSet& rules,
                      bool setDateToNow);
