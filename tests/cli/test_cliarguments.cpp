#include "cli/cliarguments.h"

#include <gtest/gtest.h>

namespace {

TEST(CliArguments, ReadsOptionsInEitherFormAndOneFolder) {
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

    for (const auto& [name, key] : std::vector<std::pair<std::string, int>>{
             {"name", 1}, {"-name", -1}, {"size", 3}, {"modified", 4}, {"-modified", -4}}) {
        EXPECT_EQ(ParseCliArguments({"--sort", name}).SortKey, key) << name;
    }
}

TEST(CliArguments, RefusesWhatItCannotCarryOut) {
    const std::vector<std::vector<std::string>> cases = {
        {"--sort", "preview"}, {"--sort"},   {"--settings"}, {"--settings="},
        {"--bogus"},           {"--yes=no"}, {"one", "two"}, {""},
    };
    for (const auto& arguments : cases) {
        EXPECT_THROW(ParseCliArguments(arguments), TUsageError) << arguments.front();
    }
}

} // namespace
