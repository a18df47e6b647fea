/*
 * Puts the same rules to quorvel-cli twice, as options and as a settings file, and compares the
 * two printed plans as text. The runs here are dry, so the files stay as they are and one test can
 * run the program over them many times. The mode tables of the rules library drive the comparison,
 * so the order of their rows is checked against the indexes of the settings file. Further tests
 * cover refused options, and a preset that one run saves and the next one reads.
 */
#include "rules/modetable.h"
#include "rules/ruleset.h"
#include "tests/cli/clirunner.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Rules given on quorvel-cli's command line, beside the same rules in a settings file.
class CliRules : public ::testing::Test {
protected:
    // The names are picked so that the rules have something to change: the first has an
    // underscore, a double space and the "c" that the find modes look for, the second an
    // upper-case extension.
    void SetUp() override {
        for (const char* name : {"ab_c  de.txt", "photo.JPG"}) {
            Work.AddFile(name);
        }
    }

    // Takes the arguments by value, since it adds the dry run and the folder after them. Callers
    // pass rules only, so none can rename the files by mistake.
    TCliResult DryRun(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(), {"--dry-run", Work.Path()});
        return RunCli(Home.Path(), arguments);
    }

    // A dry run by a settings file of the text given.
    TCliResult DryRunBySettings(const std::string& ini) const {
        // The same rules.ini serves call after call, so the text has to hold the whole of the
        // rules under test.
        WriteFile(Home / "rules.ini", ini);
        return DryRun({"--settings", Home / "rules.ini"});
    }

    // Settings and presets live here, apart from Work, so they do not turn up as entries in the
    // plans.
    TTempFolder Home;
    TTempFolder Work;
};

// The options a transform mode takes, by what its row of value boxes shows; "[no change]"
// and "Upper Case" show the text box but read nothing from it.
std::vector<std::string> TransformOptions(std::string_view rule, const TTransformModeRow& row,
                                          int index) {
    // Texts here are appended to, as the operator + of strings trips a false -Wrestrict of
    // GCC 12 in this file.
    const auto valueOption = [rule](const char* value) { return std::string(rule).append(value); };
    // For the row of "prefix" in the name list the result is --name prefix --name-text X.
    std::vector<std::string> options{std::string(rule), ModeOptionName(row.Caption)};
    // An option that the mode does not read is refused, as the lower-case case below shows, so the
    // two modes that only show the box must be left out here by index.
    const bool text =
        row.Value == TModeValue::TextAndCount || row.Value == TModeValue::FindAndText ||
        (row.Value == TModeValue::Text && index != tmNoChange && index != tmUpperCase);
    if (text) {
        options.insert(options.end(), {valueOption("-text"), "X"});
    }
    // X, 2 and c must stay equal to ValueStr, ValueInt and FindStr in the test below, or the two
    // plans differ for a reason that is not the mode. A TextAndCount row such as infix gets both
    // -text and -count.
    if (row.Value == TModeValue::Count || row.Value == TModeValue::TextAndCount) {
        options.insert(options.end(), {valueOption("-count"), "2"});
    }
    if (row.Value == TModeValue::FindAndText) {
        options.insert(options.end(), {valueOption("-find"), "c"});
    }
    return options;
}

// Every item of every mode list is reached by its option name and means what the settings
// file's index means; the extension list's empty item, which has no name, transforms nothing
// as "no-change" does.
TEST_F(CliRules, EveryModeOfTheSettingsFileHasAnOptionOfTheSameMeaning) {
    // Section is the spelling in the settings file and Option the one on the command line for the
    // same list.
    const struct {
        TTransformList List;
        const char* Section;
        const char* Option;
    } lists[] = {{TTransformList::Name, "Name", "--name"},
                 {TTransformList::Extension, "Extension", "--ext"}};
    for (const auto& list : lists) {
        for (int index = 0; index < TransformModeCount(list.List); ++index) {
            const TTransformModeRow& row = *TransformModeAt(list.List, index);
            const std::string caption(row.Caption);
            // The file gets all three values whatever the mode, while TransformOptions gives only
            // those that the mode reads: unread values are an error on the command line but not in
            // a settings file.
            std::string ini = "[";
            ini.append(list.Section).append("]\r\nMode=").append(std::to_string(index));
            const TCliResult bySettings =
                DryRunBySettings(ini.append("\r\nValueStr=X\r\nValueInt=2\r\nFindStr=c\r\n"));
            const TCliResult byOptions =
                DryRun(caption.empty() ? std::vector<std::string>{list.Option, "no-change"}
                                       : TransformOptions(list.Option, row, index));
            // The codes are compared with each other and not with 0, so a mode that ended in a
            // conflict with these values would still have to do so both ways.
            EXPECT_EQ(byOptions.ExitCode, bySettings.ExitCode) << caption << byOptions.Errors;
            EXPECT_EQ(byOptions.Output, bySettings.Output) << list.Section << " " << caption;
        }
    }
    for (std::size_t index = 0; index < NumberModes.size(); ++index) {
        const TCliResult bySettings = DryRunBySettings("[Number]\r\nMode=" + std::to_string(index) +
                                                       "\r\nStart=5\r\nInc=2\r\nPad=3\r\n");
        std::vector<std::string> options{"--number", ModeOptionName(NumberModes[index])};
        // With no-change there is no numbering to read these options, so only the settings file
        // holds the values then. Start, step and padding are three different numbers, so that
        // mixing up two of them would show in the plan.
        if (index != nmNoChange) {
            options.insert(options.end(), {"--start", "5", "--inc", "2", "--pad", "3"});
        }
        const TCliResult byOptions = DryRun(options);
        EXPECT_EQ(byOptions.ExitCode, 0) << byOptions.Errors;
        EXPECT_EQ(byOptions.Output, bySettings.Output) << NumberModes[index];
    }
}

// A refused command line ends with code 2 and a reason that helps to mend it: the modes there are,
// the option that is lacking, the mode that does not read an option, or the range of a number.
TEST_F(CliRules, RefusesModesAndValuesThatDoNotFit) {
    // 256 is the first count above the range of 1 to 255. The cases with --name-count or --start
    // alone name no mode, so the message speaks of the settings file's mode.
    const struct {
        std::vector<std::string> Arguments;
        std::string Reason;
    } cases[] = {
        {{"--name", "upper"},
         "unknown name mode 'upper' (no-change, prefix, infix, suffix, replace, left, right, "
         "left-trim, right-trim, swap, reverse, upper-case, lower-case, proper-case, "
         "find-and-replace, pattern)"},
        {{"--ext", "pattern"}, "unknown extension mode 'pattern' (no-change, prefix,"},
        {{"--number", "prefix"},
         "unknown number mode 'prefix' (no-change, name-prefix, name-suffix, name-replace, "
         "extension-prefix, extension-suffix, extension-replace)"},
        {{"--name", "prefix"}, "--name prefix needs --name-text"},
        {{"--ext", "infix", "--ext-text", "x"}, "--ext infix needs --ext-count"},
        {{"--name", "find-and-replace"}, "--name find-and-replace needs --name-find"},
        {{"--name", "lower-case", "--name-text", "x"},
         "--name-text is not read by --name lower-case"},
        {{"--name-count", "3"},
         "--name-count is not read by the settings file's mode: give --name MODE"},
        {{"--start", "3"}, "--start is not read by the settings file's mode: give --number MODE"},
        {{"--name", "left", "--name-count", "256"},
         "--name-count takes a whole number from 1 to 255, not '256'"},
        {{"--number", "name-suffix", "--pad", "x"},
         "--pad takes a whole number from 1 to 9, not 'x'"},
        {{"--collapse-spaces=yes"}, "unknown option '--collapse-spaces=yes'"},
    };
    for (const auto& c : cases) {
        const TCliResult result = DryRun(c.Arguments);
        EXPECT_EQ(result.ExitCode, 2) << c.Reason;
        // The reason is looked for inside the message, so a case may give only its beginning, as
        // the one for --ext pattern does.
        EXPECT_NE(result.Errors.find(c.Reason), std::string::npos) << result.Errors;
    }
}

// Options stand in for the settings file's masks and rules, and the preset saved from them
// renames as they do.
TEST_F(CliRules, OverrideTheSettingsFileAndSaveAPreset) {
    // Mask, mode and text here all differ from the options below, so whichever of them still came
    // from the file would change the plan.
    WriteFile(Home / "rules.ini", "[Look]\r\nMask=*.jpg\r\n[Name]\r\nMode=1\r\nValueStr=x_\r\n");
    const std::vector<std::string> options{"--settings",
                                           Home / "rules.ini",
                                           "--mask",
                                           "*.txt",
                                           "--name",
                                           "suffix",
                                           "--name-text",
                                           " 1_",
                                           "--ext",
                                           "upper-case",
                                           "--underscores-to-spaces",
                                           "--collapse-spaces",
                                           "--save-preset",
                                           "Long names"};

    const TCliResult byOptions = DryRun(options);
    // Relies on the run before it: --save-preset writes the preset even in a dry run. No settings
    // file is given here, so the rules can come only from the preset.
    const TCliResult byPreset = DryRun({"--preset", "Long names"});

    EXPECT_EQ(byOptions.ExitCode, 0) << byOptions.Errors;
    // The suffix makes "ab_c  de 1_", the underscores become spaces and the double space one,
    // which leaves "ab c de 1 ". The suffix's own "_" is replaced too, so the clean-up comes after
    // the name mode, and the space at the end stays. The mask leaves photo.JPG out, so it is not
    // counted as unchanged either.
    EXPECT_EQ(byOptions.Output, "ab_c  de.txt -> ab c de 1 .TXT\n1 to rename, 0 unchanged\n");
    EXPECT_EQ(byPreset.Output, byOptions.Output);
    EXPECT_TRUE(std::filesystem::is_regular_file(Home / "config/quorvel/presets/Long names.ini"));
}

} // namespace
