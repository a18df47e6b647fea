#include "settings/settings.h"
#include "userfolders.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every field, one per line, so that a failed comparison shows which one differs.
std::string Describe(const TSettings& s) {
    const TRuleSet& r = s.Rules;
    std::ostringstream text;
    text << "Directory " << s.Directory << "\nMask " << s.Mask << "\nName " << r.NameMode << " '"
         << r.NameValueStr << "' " << r.NameValueInt << "\nExtension " << r.ExtensionMode << " '"
         << r.ExtensionValueStr << "' " << r.ExtensionValueInt << "\nNumber " << r.NumberMode << " "
         << r.NumberStart << " " << r.NumberInc << " " << r.NumberPad << "\nSpecial "
         << r.NonLettersNumbersToSpaces << r.RemoveDuplicatedSpaces << s.SetDateToNow << "\nFind '"
         << r.NameFindStr << "' '" << r.ExtensionFindStr << "'\n";
    return text.str();
}

// A program started from a file and ended when the object goes.
class TRunningProgram {
public:
    explicit TRunningProgram(const std::string& executable) {
        char* const arguments[] = {const_cast<char*>(executable.c_str()), const_cast<char*>("30"),
                                   nullptr};
        // posix_spawn returns once the child runs the program.
        if (posix_spawn(&FPid, executable.c_str(), nullptr, nullptr, arguments, environ) != 0) {
            throw std::runtime_error("could not start " + executable);
        }
    }
    TRunningProgram(const TRunningProgram&) = delete;
    TRunningProgram& operator=(const TRunningProgram&) = delete;
    ~TRunningProgram() {
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
    }

    pid_t Pid() const { return FPid; }

private:
    pid_t FPid = 0;
};

class Settings : public UserFolders {
protected:
    TSettings LoadFrom(const std::string& content) {
        std::filesystem::create_directories(FConfig);
        WriteFile(FPath, content);
        return LoadSettings(TIniFile(FPath));
    }

    void Save(const TSettings& settings) {
        TIniFile iniFile(FPath);
        SaveSettings(iniFile, settings);
    }

    const std::string FPath = FConfig + "/quorvel.ini";
};

} // namespace

TEST_F(Settings, ThePathIsTheExecutablesNameWithIniInTheConfigurationFolder) {
    EXPECT_EQ(SettingsPath("/usr/bin/quorvel"), FPath);
    EXPECT_EQ(SettingsPath("/opt/q.d/Quorvel.exe"), FConfig + "/Quorvel.ini");
    EXPECT_EQ(SettingsPath("/opt/quorvel.1.2"), FConfig + "/quorvel.1.ini");
    EXPECT_EQ(SettingsPath("quorvel"), FPath);
}

// A running program whose executable file is then replaced the way a package upgrade
// replaces it (a new file renamed over the old name), or removed, keeps the settings of
// its name; a program whose file is really named "... (deleted)" keeps its own.
TEST_F(Settings, AProgramWhoseExecutableWasReplacedKeepsItsSettingsName) {
    struct Case {
        const char* FileName;
        const char* Change;
        const char* SettingsName;
    };
    const Case cases[] = {
        {"quorvel", "replace", "quorvel.ini"},
        {"quorvel", "remove", "quorvel.ini"},
        {"quorvel (deleted)", "none", "quorvel (deleted).ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.FileName) + ", " + c.Change);
        const std::string executable = FRoot / c.FileName;
        std::filesystem::copy_file("/bin/sleep", executable,
                                   std::filesystem::copy_options::overwrite_existing);
        TRunningProgram program(executable);
        if (std::string(c.Change) == "replace") {
            std::filesystem::copy_file("/bin/sleep", FRoot / "new");
            std::filesystem::rename(FRoot / "new", executable);
        } else if (std::string(c.Change) == "remove") {
            std::filesystem::remove(executable);
        }
        const std::string link = "/proc/" + std::to_string(program.Pid()) + "/exe";
        EXPECT_EQ(ExecutablePathFromLink(link), executable);
        EXPECT_EQ(SettingsPath(ExecutablePathFromLink(link)), FConfig + "/" + c.SettingsName);
    }
}

TEST_F(Settings, FirstStartGivesTheDefaultsAndTheFirstSaveCreatesTheFolder) {
    const TSettings loaded = LoadSettings(TIniFile(FPath));
    TSettings expected;
    expected.Directory = FHome + "/Documents";
    EXPECT_EQ(Describe(loaded), Describe(expected));

    Save(loaded);
    EXPECT_EQ(ReadFile(FPath), "[Look]\r\nDirectory=" + FHome +
                                   "/Documents\r\nMask=\r\n"
                                   "[Name]\r\nMode=0\r\nValueStr=\r\nValueInt=1\r\nFindStr=\r\n"
                                   "[Extension]\r\nMode=0\r\nValueStr=\r\nValueInt=1\r\n"
                                   "FindStr=\r\n"
                                   "[Number]\r\nMode=0\r\nStart=1\r\nInc=1\r\nPad=1\r\n"
                                   "[Special]\r\nNonLettersNumbersToSpaces=0\r\n"
                                   "RemoveDuplicatedSpaces=0\r\nSetDateToNow=0\r\n");
    struct stat status {};
    ASSERT_EQ(stat(FConfig.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(Settings, NumbersAreBroughtIntoTheirBoxesAndModesIntoTheirLists) {
    struct Case {
        const char* Content;
        int TRuleSet::*Field;
        int Expected;
    };
    const Case cases[] = {
        {"[Name]\r\nValueInt=0\r\n", &TRuleSet::NameValueInt, 1},
        {"[Name]\r\nValueInt=300\r\n", &TRuleSet::NameValueInt, 255},
        {"[Extension]\r\nValueInt=-1\r\n", &TRuleSet::ExtensionValueInt, 1},
        {"[Number]\r\nStart=-5\r\n", &TRuleSet::NumberStart, 0},
        {"[Number]\r\nStart=1000\r\n", &TRuleSet::NumberStart, 999},
        {"[Number]\r\nInc=0\r\n", &TRuleSet::NumberInc, 1},
        {"[Number]\r\nPad=12\r\n", &TRuleSet::NumberPad, 9},
        {"[Number]\r\nPad=x\r\n", &TRuleSet::NumberPad, 1},
        {"[Name]\r\nMode=13\r\n", &TRuleSet::NameMode, 13},
        {"[Name]\r\nMode=14\r\n", &TRuleSet::NameMode, 14},
        {"[Name]\r\nMode=15\r\n", &TRuleSet::NameMode, 15},
        {"[Name]\r\nMode=16\r\n", &TRuleSet::NameMode, -1},
        {"[Extension]\r\nMode=14\r\n", &TRuleSet::ExtensionMode, 14},
        {"[Extension]\r\nMode=15\r\n", &TRuleSet::ExtensionMode, 15},
        {"[Extension]\r\nMode=16\r\n", &TRuleSet::ExtensionMode, -1},
        {"[Number]\r\nMode=6\r\n", &TRuleSet::NumberMode, 6},
        {"[Number]\r\nMode=9\r\n", &TRuleSet::NumberMode, -1},
        {"[Number]\r\nMode=-2\r\n", &TRuleSet::NumberMode, -1},
        {"[Number]\r\nMode=two\r\n", &TRuleSet::NumberMode, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadFrom(c.Content).Rules.*c.Field, c.Expected) << c.Content;
    }
}

// A hand-edited file: a section of its own (with LF line ends), a key added by hand, a
// folder that is gone, a mode beyond its list and Booleans written as 2 and "yes". The
// save keeps the other section byte for byte, drops the added key and writes the five
// sections anew, in order, at the end.
TEST_F(Settings, ASaveRewritesItsOwnSectionsAndKeepsTheOthers) {
    const TSettings loaded = LoadFrom("; notes\n"
                                      "[Look]\r\n"
                                      "Directory=" +
                                      FRoot / "gone" +
                                      "\r\n"
                                      "Comment=by hand\r\n"
                                      "[Mine]\n"
                                      "a = b\n"
                                      "[Number]\r\n"
                                      "Mode=9\r\n"
                                      "[Special]\r\n"
                                      "SetDateToNow=2\r\n"
                                      "RemoveDuplicatedSpaces=yes\r\n");
    EXPECT_EQ(loaded.Directory, FHome + "/Documents");
    EXPECT_EQ(loaded.Rules.NumberMode, -1);
    EXPECT_TRUE(loaded.SetDateToNow);
    EXPECT_FALSE(loaded.Rules.RemoveDuplicatedSpaces);

    Save(loaded);
    EXPECT_EQ(ReadFile(FPath), "; notes\n[Mine]\na = b\n"
                               "[Look]\r\nDirectory=" +
                                   FHome +
                                   "/Documents\r\nMask=\r\n"
                                   "[Name]\r\nMode=0\r\nValueStr=\r\nValueInt=1\r\nFindStr=\r\n"
                                   "[Extension]\r\nMode=0\r\nValueStr=\r\nValueInt=1\r\n"
                                   "FindStr=\r\n"
                                   "[Number]\r\nMode=-1\r\nStart=1\r\nInc=1\r\nPad=1\r\n"
                                   "[Special]\r\nNonLettersNumbersToSpaces=0\r\n"
                                   "RemoveDuplicatedSpaces=0\r\nSetDateToNow=1\r\n");
}

// Counts the files put in place under one name in a folder, as the safe write of a file
// puts each new version there by a rename. Both ends of each rename are watched, as the
// system merges a report with the one before it when they are the same.
class TReplacementCounter {
public:
    TReplacementCounter(const std::string& folder, std::string fileName)
        : FFileName(std::move(fileName)), FHandle(inotify_init1(IN_NONBLOCK)) {
        if (FHandle < 0 ||
            inotify_add_watch(FHandle, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO) < 0) {
            throw std::runtime_error("cannot watch " + folder);
        }
    }
    TReplacementCounter(const TReplacementCounter&) = delete;
    TReplacementCounter& operator=(const TReplacementCounter&) = delete;
    ~TReplacementCounter() { close(FHandle); }

    int Count() {
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t length = 0;
        while ((length = read(FHandle, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                FCount +=
                    (event->mask & IN_MOVED_TO) != 0 && event->len > 0 && FFileName == event->name
                        ? 1
                        : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return FCount;
    }

private:
    std::string FFileName;
    int FHandle;
    int FCount = 0;
};

// A save edits the file's text in memory and puts the new file in place once, with the
// same bytes as key by key: the other sections kept (the last one without a line end),
// the five own sections written anew at the end with every value.
TEST_F(Settings, ASaveWritesTheFileOnceWithTheSameBytes) {
    std::filesystem::create_directories(FConfig);
    WriteFile(FPath, "\xEF\xBB\xBF[Special]\r\nOld=1\r\n[Mine]\r\nkept = yes\r\nlast=1");
    TSettings saved;
    saved.Directory = "/photos";
    saved.Mask = "*.jpg *.png";
    saved.Rules = {2, " lead", 3, "", 15, "jpeg", 255, "/^(x)$/i", 6, 0, 999, 9, true, false};
    saved.SetDateToNow = true;
    TReplacementCounter replacements(FConfig, "quorvel.ini");
    Save(saved);
    EXPECT_EQ(replacements.Count(), 1);
    EXPECT_EQ(ReadFile(FPath), "\xEF\xBB\xBF[Mine]\r\nkept = yes\r\nlast=1\r\n"
                               "[Look]\r\nDirectory=/photos\r\nMask=*.jpg *.png\r\n"
                               "[Name]\r\nMode=2\r\nValueStr=\" lead\"\r\nValueInt=3\r\n"
                               "FindStr=\r\n"
                               "[Extension]\r\nMode=15\r\nValueStr=jpeg\r\nValueInt=255\r\n"
                               "FindStr=/^(x)$/i\r\n"
                               "[Number]\r\nMode=6\r\nStart=0\r\nInc=999\r\nPad=9\r\n"
                               "[Special]\r\nNonLettersNumbersToSpaces=1\r\n"
                               "RemoveDuplicatedSpaces=0\r\nSetDateToNow=1\r\n");
}

TEST_F(Settings, ValuesComeBackAsSaved) {
    std::filesystem::create_directories(FRoot / "photos");
    TSettings saved;
    saved.Directory = FRoot / "photos";
    saved.Mask = "*.jpg,*.png";
    saved.Rules = {1, "trip_", 7, "find", 14, "jpeg", 255, "", 2, 0, 999, 9, true, true};
    saved.SetDateToNow = true;
    Save(saved);
    EXPECT_EQ(Describe(LoadSettings(TIniFile(FPath))), Describe(saved));
}

// The look below the folder and the count per folder are written only when set, so that a
// file of the designed keys stays as it was, and come back as saved; values out of range
// or of no kind known read as the defaults' or the nearest.
TEST_F(Settings, TheLookAndTheCountPerFolderComeBackAndAreWrittenOnlyWhenSet) {
    TSettings saved;
    saved.Rules.NumberPerFolder = true;
    saved.Look = {.Recursive = true, .Depth = 3, .Kinds = TListKinds::Folders, .Hidden = true};
    Save(saved);
    const std::string text = ReadFile(FPath);
    for (const char* line : {"Recursive=1", "Depth=3", "Only=folders", "Hidden=1", "PerFolder=1"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    const TSettings loaded = LoadSettings(TIniFile(FPath));
    EXPECT_EQ(loaded.Look, saved.Look);
    EXPECT_TRUE(loaded.Rules.NumberPerFolder);

    Save(TSettings{});
    for (const char* key : {"Recursive", "Depth", "Only", "Hidden", "PerFolder"}) {
        EXPECT_EQ(ReadFile(FPath).find(key), std::string::npos) << key;
    }
    const TSettings odd = LoadFrom("[Look]\nRecursive=1\nDepth=-5\nOnly=links\n");
    EXPECT_EQ(odd.Look, (TTreeLook{.Recursive = true}));
}

// Texts that reading alone would change (quotes are how a mask holds a blank; blanks at
// either end) are stored in one more pair of quotes and come back exactly as typed, in
// every text key, the folder included.
TEST_F(Settings, AwkwardTextsComeBackExactlyAsTyped) {
    const std::string texts[] = {
        "\"my file.txt\"",
        "'jpeg'",
        "trip_ ",
        " lead",
        "\t",
        "\" half",
        "a=b",
        "x;y",
        "; comment",
        "[Look]",
        "\xC3\xA9t\xC3\xA9 \xE2\x98\x83",
        "\xFF\xFE",
    };
    for (const std::string& text : texts) {
        std::filesystem::create_directories(FRoot / ("in " + text + " "));
        TSettings saved;
        saved.Directory = FRoot / ("in " + text + " ");
        saved.Mask = text;
        saved.Rules.NameValueStr = text;
        saved.Rules.NameFindStr = text;
        saved.Rules.ExtensionValueStr = text;
        saved.Rules.ExtensionFindStr = text;
        Save(saved);
        EXPECT_EQ(Describe(LoadSettings(TIniFile(FPath))), Describe(saved)) << text;
    }
    EXPECT_NE(ReadFile(FPath).find("\r\nValueStr=\xFF\xFE\r\n"), std::string::npos);
}

// The find texts follow ValueInt in their sections and come back as they were written; a
// file from before them reads as empty find texts.
TEST_F(Settings, FindTextsComeBackAsSaved) {
    TSettings saved = LoadSettings(TIniFile(FPath));
    saved.Rules.NameMode = tmNameFindReplace;
    saved.Rules.NameFindStr = "/^IMG_(\\d+)$/i";
    saved.Rules.NameValueStr = "photo-$1";
    saved.Rules.ExtensionMode = tmExtensionFindReplace;
    saved.Rules.ExtensionFindStr = "=;[x]";
    Save(saved);
    const std::string file = ReadFile(FPath);
    EXPECT_NE(file.find("[Name]\r\nMode=14\r\nValueStr=photo-$1\r\nValueInt=1\r\n"
                        "FindStr=/^IMG_(\\d+)$/i\r\n"),
              std::string::npos)
        << file;
    EXPECT_NE(file.find("[Extension]\r\nMode=15\r\nValueStr=\r\nValueInt=1\r\nFindStr==;[x]\r\n"),
              std::string::npos)
        << file;
    EXPECT_EQ(Describe(LoadSettings(TIniFile(FPath))), Describe(saved));

    const TSettings before = LoadFrom("[Name]\r\nMode=14\r\nValueStr=x\r\n");
    EXPECT_EQ(before.Rules.NameMode, tmNameFindReplace);
    EXPECT_EQ(before.Rules.NameFindStr, "");
}
