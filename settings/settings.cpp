/*
 * Turns a TSettings into ini text and back, and works out where that text and the running
 * executable lie. Loading reads every key with a fallback and then brings mode indexes and numbers
 * into range, while saving writes values as they are, so the checks happen on the way in. Saving
 * edits a text in memory, and the order of those edits matters: a section is erased before its
 * keys are set, because some keys are written only when they differ from their default.
 */
#include "settings/settings.h"

#include "rules/modetable.h"
#include "rules/numberbox.h"
#include "settings/initext.h"
#include "settings/specialfolder.h"

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace {

// A folder path that the window can enter: absolute, and an existing folder.
bool DirectoryExists(const std::string& path) {
    // With an error_code, a path that cannot be examined counts as no folder instead of throwing.
    // The empty test must come first, since front() needs at least one character.
    std::error_code error;
    return !path.empty() && path.front() == '/' && std::filesystem::is_directory(path, error);
}

// A missing Mode key reads as 0, the first item, while an index outside the list gives -1. With a
// count of 5, "4" stays 4, and "5" and "-2" both become -1.
int ReadModeIndex(const TIniValues& iniFile, std::string_view section, int count) {
    const int index = iniFile.ReadInteger(section, "Mode", 0);
    return (index >= 0 && index < count) ? index : -1;
}

int ReadBoxValue(const TIniValues& iniFile, std::string_view section, std::string_view key,
                 int defaultValue, const TBoxRange& range) {
    // The default passes through the same clamp as a value from the file, so it too ends up inside
    // the range.
    return ClampToBox(iniFile.ReadInteger(section, key, defaultValue), range.Minimum,
                      range.Maximum);
}

// References into one half of a TRuleSet, so that LoadTransform can fill either the name's or the
// extension's fields. Callers give them by position: swapping the two strings or the two ints
// would still compile and load the wrong fields.
struct TTransformSettings {
    int& Mode;
    std::string& ValueStr;
    int& ValueInt;
    std::string& FindStr;
};

void LoadTransform(const TIniValues& iniFile, std::string_view section, TTransformList list,
                   const TTransformSettings& transform) {
    // Mode must be set before ValueInt is read, because the range of ValueInt depends on it. It
    // may be -1 here, so TransformCountRangeAt has to accept that.
    transform.Mode = ReadModeIndex(iniFile, section, TransformModeCount(list));
    transform.ValueStr = iniFile.ReadString(section, "ValueStr", "");
    transform.ValueInt =
        ReadBoxValue(iniFile, section, "ValueInt", 0, TransformCountRangeAt(list, transform.Mode));
    transform.FindStr = iniFile.ReadString(section, "FindStr", "");
}

// Booleans are written as "1" or "0".
std::string_view BoolText(bool value) {
    return value ? "1" : "0";
}

TTreeLook LoadLook(const TIniValues& iniFile) {
    TTreeLook look;
    look.Recursive = iniFile.ReadBool("Look", "Recursive", false);
    // Clamped while still signed: "-5" becomes 0 and "20000" becomes 9999. Casting first would
    // turn -5 into 4294967291.
    look.Depth = static_cast<std::uint32_t>(
        ClampToBox(iniFile.ReadInteger("Look", "Depth", 0), 0, static_cast<int>(MaxLookDepth)));
    // A missing key reads as the empty text, which names no kind, so it gives Both just as an
    // unknown word does.
    look.Kinds = ListKindsNamed(iniFile.ReadString("Look", "Only", "")).value_or(TListKinds::Both);
    look.Hidden = iniFile.ReadBool("Look", "Hidden", false);
    return look;
}

// Only the keys whose values are not the defaults, so that a file of the designed keys stays
// as it was.
void SaveLook(TIniText& iniText, const TTreeLook& look) {
    // Relies on the caller having erased [Look]: if an old Depth=3 were still there, saving the
    // default depth would leave it in place. The defaults must also match what LoadLook gives for
    // missing keys, or a skipped value would load differently.
    const TTreeLook defaults;
    if (look.Recursive) {
        iniText.SetValue("Look", "Recursive", BoolText(true));
    }
    if (look.Depth != defaults.Depth) {
        iniText.SetValue("Look", "Depth", std::to_string(look.Depth));
    }
    if (look.Kinds != defaults.Kinds) {
        iniText.SetValue("Look", "Only", ListKindsName(look.Kinds));
    }
    if (look.Hidden) {
        iniText.SetValue("Look", "Hidden", BoolText(true));
    }
}

void SaveTransform(TIniText& iniText, std::string_view section, int mode, std::string_view valueStr,
                   int valueInt, std::string_view findStr) {
    // Erasing first drops keys that are not set below. A mode of -1 is written as "-1" and loads
    // as -1 again.
    iniText.EraseSection(section);
    iniText.SetValue(section, "Mode", std::to_string(mode));
    iniText.SetValue(section, "ValueStr", valueStr);
    iniText.SetValue(section, "ValueInt", std::to_string(valueInt));
    iniText.SetValue(section, "FindStr", findStr);
}

} // namespace

std::string RunningExecutablePath() {
    return ExecutablePathFromLink("/proc/self/exe");
}

// The link leads to the executable's file even after it was removed; only then does the
// file have no name left, which tells the mark from a file that is really named so.
std::string ExecutablePathFromLink(const std::string& link) {
    constexpr std::string_view kDeletedMark = " (deleted)";
    std::error_code error;
    // If the link cannot be read, the path is empty, fails the test for the mark and is returned
    // empty.
    std::string path = std::filesystem::read_symlink(link, error).string();
    struct stat status {};
    // stat follows the link to the file itself, so a link count of 0 shows that its last name is
    // gone. "/usr/bin/tool (deleted)" then becomes "/usr/bin/tool".
    if (path.ends_with(kDeletedMark) && stat(link.c_str(), &status) == 0 && status.st_nlink == 0) {
        path.resize(path.size() - kDeletedMark.size());
    }
    return path;
}

std::string SettingsPath(std::string_view executablePath) {
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole text is the file
    // name. Without a dot, the next line likewise keeps the whole name: "/usr/bin/tool" gives
    // "tool", and "tool-1.2" gives "tool-1".
    const std::string_view fileName = executablePath.substr(executablePath.rfind('/') + 1);
    const std::string_view baseName = fileName.substr(0, fileName.rfind('.'));
    std::string path = GetSpecialFolder(sfApplicationData);
    // GetSpecialFolder drops a closing slash, so it is put back here. The empty test keeps back()
    // off an empty string.
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path.append(baseName).append(".ini");
}

std::string NamedDirectory(const TIniValues& iniFile) {
    return iniFile.ReadString("Look", "Directory", "");
}

TSettings LoadSettings(const TIniFile& iniFile) {
    return LoadSettings(iniFile.ReadValues());
}

TSettings LoadSettings(const TIniValues& iniFile) {
    TSettings settings;
    settings.Directory = NamedDirectory(iniFile);
    // The result does not show that the folder was replaced; a caller that needs the name as
    // written uses NamedDirectory.
    if (!DirectoryExists(settings.Directory)) {
        settings.Directory = GetSpecialFolder(sfDocuments);
    }
    settings.Mask = iniFile.ReadString("Look", "Mask", "");
    TRuleSet& rules = settings.Rules;
    LoadTransform(iniFile, "Name", TTransformList::Name,
                  {rules.NameMode, rules.NameValueStr, rules.NameValueInt, rules.NameFindStr});
    LoadTransform(iniFile, "Extension", TTransformList::Extension,
                  {rules.ExtensionMode, rules.ExtensionValueStr, rules.ExtensionValueInt,
                   rules.ExtensionFindStr});
    // The bound is the size of the mode table, so a mode added there is accepted here without a
    // change.
    rules.NumberMode = ReadModeIndex(iniFile, "Number", static_cast<int>(NumberModes.size()));
    rules.NumberStart = ReadBoxValue(iniFile, "Number", "Start", 1, NumberStartRange);
    rules.NumberInc = ReadBoxValue(iniFile, "Number", "Inc", 1, NumberIncRange);
    rules.NumberPad = ReadBoxValue(iniFile, "Number", "Pad", 1, NumberPadRange);
    rules.NumberPerFolder = iniFile.ReadBool("Number", "PerFolder", false);
    rules.NonLettersNumbersToSpaces =
        iniFile.ReadBool("Special", "NonLettersNumbersToSpaces", false);
    rules.RemoveDuplicatedSpaces = iniFile.ReadBool("Special", "RemoveDuplicatedSpaces", false);
    settings.SetDateToNow = iniFile.ReadBool("Special", "SetDateToNow", false);
    settings.Look = LoadLook(iniFile);
    return settings;
}

void SaveSettings(TIniFile& iniFile, const TSettings& settings) {
    // Starting from the file's present text is what keeps the sections that are not edited here.
    TIniText iniText = iniFile.ReadText();
    SaveSettings(iniText, settings);
    iniFile.WriteText(iniText);
}

void SaveSettings(TIniText& iniText, const TSettings& settings) {
    // Must come before the other edits: SaveMaskAndRules sets only Mask in [Look] without erasing
    // it, and erasing later would lose Directory and Mask.
    iniText.EraseSection("Look");
    iniText.SetValue("Look", "Directory", settings.Directory);
    SaveMaskAndRules(iniText, settings.Mask, settings.Rules, settings.SetDateToNow);
    SaveLook(iniText, settings.Look);
}

std::optional<TListKinds> ListKindsNamed(std::string_view name) {
    // Searches through ListKindsName, so each spelling stands in one place. The match is exact, so
    // "Files" gives none, and a new kind must be added to this list too.
    for (const TListKinds kinds : {TListKinds::Both, TListKinds::Files, TListKinds::Folders}) {
        if (ListKindsName(kinds) == name) {
            return kinds;
        }
    }
    return std::nullopt;
}

std::string_view ListKindsName(TListKinds kinds) {
    switch (kinds) {
    case TListKinds::Files:
        return "files";
    case TListKinds::Folders:
        return "folders";
    // Both leaves the switch for the last return, which also serves a value outside the
    // enumeration.
    case TListKinds::Both:
        break;
    }
    return "both";
}

void SaveMaskAndRules(TIniText& iniText, std::string_view mask, const TRuleSet& rules,
                      bool setDateToNow) {
    // [Look] is not erased here, so a Directory the caller has already set stays.
    iniText.SetValue("Look", "Mask", mask);
    SaveTransform(iniText, "Name", rules.NameMode, rules.NameValueStr, rules.NameValueInt,
                  rules.NameFindStr);
    SaveTransform(iniText, "Extension", rules.ExtensionMode, rules.ExtensionValueStr,
                  rules.ExtensionValueInt, rules.ExtensionFindStr);
    // Needed because PerFolder is skipped when false: without the erase, an old PerFolder=1 would
    // stay and load as true.
    iniText.EraseSection("Number");
    iniText.SetValue("Number", "Mode", std::to_string(rules.NumberMode));
    iniText.SetValue("Number", "Start", std::to_string(rules.NumberStart));
    iniText.SetValue("Number", "Inc", std::to_string(rules.NumberInc));
    iniText.SetValue("Number", "Pad", std::to_string(rules.NumberPad));
    // Written only when set, so that a file of the designed keys stays as it was.
    if (rules.NumberPerFolder) {
        iniText.SetValue("Number", "PerFolder", BoolText(true));
    }
    iniText.EraseSection("Special");
    // Unlike PerFolder, these three are written even when false.
    iniText.SetValue("Special", "NonLettersNumbersToSpaces",
                     BoolText(rules.NonLettersNumbersToSpaces));
    iniText.SetValue("Special", "RemoveDuplicatedSpaces", BoolText(rules.RemoveDuplicatedSpaces));
    iniText.SetValue("Special", "SetDateToNow", BoolText(setDateToNow));
}
