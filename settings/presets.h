#pragma once

#include "files/textmessage.h"
#include "rules/ruleset.h"
#include "settings/settings.h"

#include <string>
#include <string_view>
#include <vector>

// A preset: a named set of masks and rules that the user picks instead of setting every box
// again. It holds what the settings file holds but the folder: the masks, the three rule
// groups and the three Special boxes. Each preset is one file NAME.ini in the preset folder,
// with the settings file's own sections and keys, so that one can be written by hand or
// copied from a settings file.
struct TPreset {
    std::string Mask;
    TRuleSet Rules;
    bool SetDateToNow = false;
};

// What goes wrong with a preset, in words for the user.
class TPresetError : public TMessageError {
public:
    using TMessageError::TMessageError;
};

// The longest name, in characters.
inline constexpr std::size_t PresetNameLimit = 100;

// Why the text cannot name a preset, in words; empty when it can. A name is 1 to 100
// characters without "/" or NUL, and not "." or "..".
TTextMessage PresetNameError(std::string_view name);

// The user's preset folder: quorvel/presets in the configuration folder
// ($XDG_CONFIG_HOME, by default ~/.config).
std::string PresetFolder();

// The preset's part of settings, and settings with a preset's part put in.
TPreset PresetOf(const TSettings& settings);
void ApplyPreset(TSettings& settings, const TPreset& preset);

// The presets of one folder.
class TPresetStore {
public:
    explicit TPresetStore(std::string folder = PresetFolder());

    const std::string& Folder() const { return FFolder; }

    // The names of the presets, in a stable, case-insensitive order: the names of the regular
    // files (or links to one) that Load reads. Files whose names could not name a preset,
    // and folders, pipes and broken links, are left out. A missing folder holds none.
    std::vector<std::string> Names() const;
    bool Exists(std::string_view name) const;

    // Reads a preset as the settings file is read: missing keys and values out of range give
    // the defaults. Throws TPresetError for a name that names no preset or cannot name one,
    // and std::system_error when the file cannot be read.
    TPreset Load(std::string_view name) const;
    // Writes the preset in one step, replacing one of that name, and makes the folder when
    // it is missing. Throws TPresetError for a name that cannot name a preset, and
    // std::system_error when the folder cannot be written; nothing changes then.
    void Save(std::string_view name, const TPreset& preset);
    // Throws TPresetError for a name that names no preset, std::system_error when the file
    // cannot be removed.
    void Remove(std::string_view name);

private:
    std::string PathOf(std::string_view name) const;

    std::string FFolder;
};
