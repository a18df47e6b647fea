#pragma once

#include "support/tempfolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Points the user's folders (home, configuration, temporary folder) into a fresh
// temporary folder, so that the special folders and the settings file land there. The
// variables get their old values back when the test ends.
class UserFolders : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(FTemp); // the temporary folder must exist
        Set("HOME", FHome);
        Set("XDG_CONFIG_HOME", FConfig);
        Set("TMPDIR", FTemp + "/");
        Set("XDG_DATA_HOME", std::nullopt);
        Set("XDG_CACHE_HOME", std::nullopt);
    }

    void TearDown() override {
        for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) {
            Apply(it->first, it->second);
        }
    }

    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        Apply(name, value);
    }

    TTempFolder FRoot;
    const std::string FHome = FRoot / "home";
    const std::string FConfig = FRoot / "config";
    const std::string FTemp = FRoot / "tmp";

private:
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> FSaved;
};
