#include "settings/inifile.h"
#include "settings/presets.h"
#include "tests/settings/userfolders.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace {

class Presets : public UserFolders {
protected:
    TPreset CameraCard() const {
        TPreset preset;
        preset.Mask = "*.jpg;*.JPG";
        preset.Rules.NameMode = tmNamePattern;
        preset.Rules.NameValueStr = "{date:%Y-%m-%d}_";
        preset.Rules.NumberMode = nmNameSuffix;
        preset.Rules.NumberPad = 3;
        preset.Rules.RemoveDuplicatedSpaces = true;
        preset.SetDateToNow = true;
        return preset;
    }

    void ExpectSame(const TPreset& loaded, const TPreset& saved) const {
        EXPECT_EQ(loaded.Mask, saved.Mask);
        EXPECT_EQ(loaded.Rules.NameMode, saved.Rules.NameMode);
        EXPECT_EQ(loaded.Rules.NameValueStr, saved.Rules.NameValueStr);
        EXPECT_EQ(loaded.Rules.NumberMode, saved.Rules.NumberMode);
        EXPECT_EQ(loaded.Rules.NumberPad, saved.Rules.NumberPad);
        EXPECT_EQ(loaded.Rules.RemoveDuplicatedSpaces, saved.Rules.RemoveDuplicatedSpaces);
        EXPECT_EQ(loaded.SetDateToNow, saved.SetDateToNow);
    }
};

// Saved, listed, loaded, replaced and deleted, in the user's configuration folder; the file
// holds the settings file's keys but never a folder.
TEST_F(Presets, SaveListLoadReplaceAndDelete) {
    TPresetStore store;
    EXPECT_EQ(store.Folder(), FConfig + "/quorvel/presets");
    EXPECT_TRUE(store.Names().empty());
    store.Save("Camera card", CameraCard());
    store.Save("album", TPreset{.Mask = "*.flac", .Rules = {}, .SetDateToNow = false});
    store.Save("Zoo", TPreset{});
    store.Save("Album", TPreset{});
    EXPECT_EQ(store.Names(), (std::vector<std::string>{"Album", "album", "Camera card", "Zoo"}));
    ExpectSame(store.Load("Camera card"), CameraCard());

    const TIniValues file = TIniFile(store.Folder() + "/Camera card.ini").ReadValues();
    EXPECT_EQ(file.ReadString("Look", "Mask", ""), "*.jpg;*.JPG");
    EXPECT_EQ(file.ReadString("Name", "Mode", ""), "15");
    EXPECT_EQ(file.ReadString("Look", "Directory", "none"), "none");

    TPreset replaced = CameraCard();
    replaced.Mask = "*.png";
    store.Save("Camera card", replaced);
    EXPECT_EQ(store.Load("Camera card").Mask, "*.png");
    store.Remove("album");
    EXPECT_FALSE(store.Exists("album"));
    EXPECT_EQ(store.Names(), (std::vector<std::string>{"Album", "Camera card", "Zoo"}));
}

TEST_F(Presets, NamesThatCannotNameAFileAreRefused) {
    TPresetStore store;
    const std::string tooLong(PresetNameLimit + 1, 'x');
    const std::string nul("a\0b", 3);
    for (const std::string& name :
         {std::string(), tooLong, std::string("a/b"), nul, std::string("."), std::string("..")}) {
        EXPECT_FALSE(PresetNameError(name).Empty()) << name;
        EXPECT_THROW(store.Save(name, TPreset{}), TPresetError) << name;
    }
    EXPECT_EQ(PresetNameError("a/b").Text(), "A preset name cannot hold \"/\".");
    EXPECT_EQ(PresetNameError("").Text(), "A preset name must be 1 to 100 characters long.");
    // A hundred characters of two bytes each are a hundred characters.
    std::string accents;
    for (std::size_t i = 0; i < PresetNameLimit; ++i) {
        accents += "\xC3\xA9";
    }
    store.Save(accents, TPreset{});
    store.Save("...", TPreset{});
    EXPECT_EQ(store.Names(), (std::vector<std::string>{"...", accents}));
}

// A preset written by hand, or a settings file copied in, loads as the settings file does:
// missing keys give the defaults, values out of range are brought into their boxes, and a
// folder it names is no part of the preset.
TEST_F(Presets, AFileWrittenByHandLoadsAsTheSettingsFileDoes) {
    TPresetStore store;
    store.Save("seed", TPreset{});
    WriteFile(store.Folder() + "/hand.ini", "[Look]\nDirectory=/tmp\nMask=*.txt\n"
                                            "[Name]\nMode=99\nValueStr=x\n[Number]\nPad=12\n");
    WriteFile(store.Folder() + "/notes.txt", "not a preset");
    EXPECT_EQ(store.Names(), (std::vector<std::string>{"hand", "seed"}));
    const TPreset preset = store.Load("hand");
    EXPECT_EQ(preset.Mask, "*.txt");
    EXPECT_EQ(preset.Rules.NameMode, -1);
    EXPECT_EQ(preset.Rules.NameValueStr, "x");
    EXPECT_EQ(preset.Rules.NumberPad, 9);
    EXPECT_EQ(preset.Rules.ExtensionMode, 0);
}

// Only what Load reads is listed: a file, or a link to one, but no folder, pipe or broken
// link named like a preset.
TEST_F(Presets, ListsOnlyThePresetsThatLoad) {
    TPresetStore store;
    store.Save("card", CameraCard());
    const std::string folder = store.Folder();
    std::filesystem::create_directory(folder + "/folder.ini");
    ASSERT_EQ(mkfifo((folder + "/pipe.ini").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder + "/missing.ini", folder + "/broken.ini");
    std::filesystem::create_symlink(folder + "/folder.ini", folder + "/to folder.ini");
    std::filesystem::create_symlink("card.ini", folder + "/linked.ini");
    EXPECT_EQ(store.Names(), (std::vector<std::string>{"card", "linked"}));
    for (const std::string& name : store.Names()) {
        ExpectSame(store.Load(name), CameraCard());
    }
}

TEST_F(Presets, UnknownPresetsAndAFolderThatCannotBeWritten) {
    TPresetStore store;
    try {
        store.Load("Camera card");
        FAIL() << "loaded a preset that does not exist";
    } catch (const TPresetError& error) {
        EXPECT_STREQ(error.what(), "There is no preset named 'Camera card'.");
    }
    EXPECT_THROW(store.Remove("Camera card"), TPresetError);

    // A file where the folder should be.
    std::filesystem::create_directories(FConfig + "/quorvel");
    WriteFile(store.Folder(), "");
    EXPECT_THROW(store.Save("Camera card", CameraCard()), std::system_error);
    EXPECT_TRUE(store.Names().empty());
}

} // namespace
