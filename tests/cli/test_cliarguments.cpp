/*
 * Checks how a list of words becomes a TCliArguments value, with no program started. Accepted
 * lists are compared with the fields they should set, defaults included, while refused ones must
 * throw TUsageError, whose exact text is checked for run ids. ParseCliArguments is given the words
 * alone, with no program name in front.
 */
#include "cli/cliarguments.h"

#include <gtest/gtest.h>

namespace {

TEST(CliArguments, ReadsOptionsInEitherFormAndOneFolder) {
    // The first value is a word of its own, the second follows an equals sign. The "--" ends the
    // options, so "-folder" is taken as the folder in spite of its dash.
    const TCliArguments arguments = ParseCliArguments(
        {"--settings", "a.ini", "--sort=-size", "--dry-run", "--yes", "--", "-folder"});
    EXPECT_EQ(arguments.SettingsFile, "a.ini");
    EXPECT_EQ(arguments.SortKey, -3);
    EXPECT_TRUE(arguments.DryRun);
    EXPECT_TRUE(arguments.Yes);
    EXPECT_EQ(arguments.Folder, "-folder");

    const TCliArguments defaults = ParseCliArguments({});
    EXPECT_EQ(defaults.SortKey, 1);
    EXPECT_EQ(defaults.Folder, "");
    EXPECT_FALSE(defaults.DryRun || defaults.Yes || defaults.NullSeparated);
    EXPECT_TRUE(ParseCliArguments({"-z"}).NullSeparated);
    EXPECT_TRUE(ParseCliArguments({"--null"}).NullSeparated);

    // A leading dash in the name negates the key: modified is 4, so -modified is -4.
    for (const auto& [name, key] : std::vector<std::pair<std::string, int>>{
             {"name", 1}, {"-name", -1}, {"size", 3}, {"modified", 4}, {"-modified", -4}}) {
        EXPECT_EQ(ParseCliArguments({"--sort", name}).SortKey, key) << name;
    }
}

// --undo takes a run's id when an argument that is no option follows; an option after it is
// read as usual.
TEST(CliArguments, ReadsUndoWithOrWithoutARunAndTheListsAndPresets) {
    EXPECT_EQ(ParseCliArguments({"--undo", "12", "--yes"}).UndoId, 12u);
    EXPECT_EQ(ParseCliArguments({"--undo=7"}).UndoId, 7u);
    // --dry-run must not be swallowed as the run id: it takes effect itself, and UndoId stays
    // empty.
    const TCliArguments last = ParseCliArguments({"--undo", "--dry-run"});
    EXPECT_TRUE(last.Undo && last.DryRun);
    EXPECT_EQ(last.UndoId, std::nullopt);
    EXPECT_TRUE(ParseCliArguments({"--history", "-z"}).History);
    EXPECT_TRUE(ParseCliArguments({"--list-presets"}).ListPresets);
    EXPECT_EQ(ParseCliArguments({"--preset", "Camera card", "dir"}).Preset, "Camera card");
}

TEST(CliArguments, RefusesWhatItCannotCarryOut) {
    const std::vector<std::vector<std::string>> cases = {
        {"--sort", "preview"}, {"--sort"},   {"--settings"}, {"--settings="},
        {"--bogus"},           {"--yes=no"}, {"one", "two"}, {""},
        {"--undo=x"},          {"--undo="},  {"--preset"},   {"--preset="},
        {"--history=1"},
    };
    // Each case needs at least one word, as front() labels the failure.
    for (const auto& arguments : cases) {
        EXPECT_THROW(ParseCliArguments(arguments), TUsageError) << arguments.front();
    }
}

// A run id that is not a number is said to be one, in whichever form it is given.
TEST(CliArguments, SaysThatARunIdIsANumber) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--undo", "abc"}, "abc"}, {{"--undo=abc"}, "abc"}, {{"--undo", "./folder"}, "./folder"}};
    for (const auto& [arguments, shown] : cases) {
        try {
            ParseCliArguments(arguments);
            // Reached when nothing was thrown; the failure is recorded and the next case still
            // runs.
            ADD_FAILURE() << shown << " was taken";
        } catch (const TUsageError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "the run id of --undo must be a number (see --history), not '" + shown + "'");
        }
    }
}

} // namespace
