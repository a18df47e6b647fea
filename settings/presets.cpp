/*
 * Stores each preset as an ini file of its own in one folder, with the preset's name as the file
 * name. No list is kept: the names come from reading the folder each time. A name is checked
 * before it becomes part of a path, by an error in Load, Save and Remove and by a plain false in
 * Exists. Loading and saving use the same ini classes as the settings.
 */
#include "settings/presets.h"

#include "base/utf8.h"
#include "files/directorystream.h"
#include "settings/inifile.h"
#include "settings/initext.h"
#include "settings/specialfolder.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr std::string_view presetExtension = ".ini";

// Must run before PathOf, which joins the name into a path unchecked.
void CheckName(std::string_view name) {
    if (TTextMessage error = PresetNameError(name); !error.Empty()) {
        throw TPresetError(std::move(error));
    }
}

[[noreturn]] void ThrowUnknown(std::string_view name) {
    throw TPresetError(TTextMessage().Add(
        QT_TRANSLATE_NOOP("Messages", "There is no preset named '%1'."), {std::string(name)}));
}

// Case-insensitive first, so that "camera" and "Camera card" stand together; names that
// differ only in case keep the order of their bytes, so the order never changes by chance.
bool ListedBefore(const std::string& left, const std::string& right) {
    const int compared =
        QString::fromUtf8(left).compare(QString::fromUtf8(right), Qt::CaseInsensitive);
    return compared != 0 ? compared < 0 : left < right;
}

// Whether the entry of the folder is a file, or a link to one, as Load reads it.
bool IsRegularFileIn(int folder, const char* entry) {
    struct stat status {};
    // The flag 0 makes fstatat follow links; a link whose target is gone fails the call and does
    // not count as a file.
    return fstatat(folder, entry, &status, 0) == 0 && S_ISREG(status.st_mode);
}

} // namespace

TTextMessage PresetNameError(std::string_view name) {
    // The limit counts characters, not bytes, so an accented letter stored in two bytes uses up
    // one.
    const std::size_t length = Utf8CharCount(name);
    if (length == 0 || length > PresetNameLimit) {
        return TTextMessage().Add(
            QT_TRANSLATE_NOOP("Messages", "A preset name must be 1 to %1 characters long."),
            {std::to_string(PresetNameLimit)});
    }
    // A "/" would make the path lead into another folder.
    if (name.find('/') != std::string_view::npos) {
        return TTextMessage().Add(QT_TRANSLATE_NOOP("Messages", "A preset name cannot hold \"/\"."),
                                  {});
    }
    // The path is handed to the system as a C string, which would end at the NUL and name another
    // file.
    if (name.find('\0') != std::string_view::npos) {
        return TTextMessage().Add(
            QT_TRANSLATE_NOOP("Messages", "A preset name cannot hold a NUL character."), {});
    }
    if (name == "." || name == "..") {
        return TTextMessage().Add(
            QT_TRANSLATE_NOOP("Messages", "A preset name cannot be \".\" or \"..\"."), {});
    }
    return {};
}

std::string PresetFolder() {
    return GetSpecialFolder(sfApplicationData) + "/quorvel/presets";
}

// ApplyPreset copies the same three fields back; a field added to the preset must be added in
// both.
TPreset PresetOf(const TSettings& settings) {
    return {.Mask = settings.Mask, .Rules = settings.Rules, .SetDateToNow = settings.SetDateToNow};
}

// Settings that are not part of a preset keep their values.
void ApplyPreset(TSettings& settings, const TPreset& preset) {
    settings.Mask = preset.Mask;
    settings.Rules = preset.Rules;
    settings.SetDateToNow = preset.SetDateToNow;
}

TPresetStore::TPresetStore(std::string folder) : FFolder(std::move(folder)) {}

std::vector<std::string> TPresetStore::Names() const {
    std::vector<std::string> names;
    const TDirectoryStream folder(opendir(FFolder.c_str()));
    // A folder that cannot be opened, such as one not made before the first Save, gives an empty
    // list and no error.
    if (!folder) {
        return names;
    }
    while (const dirent* found = readdir(folder.get())) {
        const std::string_view file = found->d_name;
        if (!file.ends_with(presetExtension)) {
            continue;
        }
        const std::string_view name = file.substr(0, file.size() - presetExtension.size());
        // The name check keeps out names that Load would refuse, such as the empty one from a file
        // called just ".ini".
        if (PresetNameError(name).Empty() && IsRegularFileIn(dirfd(folder.get()), found->d_name)) {
            names.emplace_back(name);
        }
    }
    std::sort(names.begin(), names.end(), ListedBefore);
    return names;
}

bool TPresetStore::Exists(std::string_view name) const {
    struct stat status {};
    // The name is tested first, so a bad one never reaches the file system.
    return PresetNameError(name).Empty() && stat(PathOf(name).c_str(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

TPreset TPresetStore::Load(std::string_view name) const {
    CheckName(name);
    // Reading treats a missing file as an empty text, so without this check an unknown name would
    // load without an error.
    if (!Exists(name)) {
        ThrowUnknown(name);
    }
    return PresetOf(LoadSettings(TIniFile(PathOf(name)).ReadValues()));
}

void TPresetStore::Save(std::string_view name, const TPreset& preset) {
    CheckName(name);
    std::error_code error;
    // An existing folder is no error here. The error code form is used so that the exception below
    // can name the folder.
    std::filesystem::create_directories(FFolder, error);
    if (error) {
        throw std::system_error(error, "Could not make the preset folder '" + FFolder + "'");
    }
    // Starts from an empty text, not from the file, so nothing of an earlier preset with this name
    // remains.
    TIniText text("");
    SaveMaskAndRules(text, preset.Mask, preset.Rules, preset.SetDateToNow);
    TIniFile(PathOf(name)).WriteText(text);
}

void TPresetStore::Remove(std::string_view name) {
    CheckName(name);
    if (unlink(PathOf(name).c_str()) != 0) {
        // The deletion itself tells whether the preset was there, with no separate look
        // beforehand. For a link, unlink removes the link and leaves its target.
        if (errno == ENOENT) {
            ThrowUnknown(name);
        }
        throw std::system_error(errno, std::generic_category(),
                                "Could not delete the preset '" + std::string(name) + "'");
    }
}

std::string TPresetStore::PathOf(std::string_view name) const {
    return FFolder + "/" + std::string(name) + std::string(presetExtension);
}
