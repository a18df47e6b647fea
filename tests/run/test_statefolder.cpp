/*
 * Checks that JournalFolder builds on XDG_STATE_HOME when it is absolute and falls back to
 * .local/state under HOME when it is empty or relative, with both variables set only for the
 * test's scope.
 */
#include "run/statefolder.h"
#include "tests/support/tempfolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Sets an environment variable for the life of the object, then puts back what was there.
class TEnvironmentVariable {
public:
    TEnvironmentVariable(const char* name, const char* value) : FName(name) {
        if (const char* old = std::getenv(name)) {
            // Copied before setenv runs, since that call may invalidate the text getenv points to.
            FOld = old;
        }
        setenv(name, value, 1);
    }
    TEnvironmentVariable(const TEnvironmentVariable&) = delete;
    TEnvironmentVariable& operator=(const TEnvironmentVariable&) = delete;
    ~TEnvironmentVariable() {
        if (FOld) {
            setenv(FName, FOld->c_str(), 1);
        } else {
            // A variable that was unset is removed again, as an empty value would still count as
            // set.
            unsetenv(FName);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* FName;
    std::optional<std::string> FOld;
};

TEST(StateFolder, JournalFolderFollowsTheStateHomeWhenItIsAbsolute) {
    const TEnvironmentVariable home("HOME", "/home/someone");
    const std::pair<const char*, const char*> cases[] = {
        {"/var/state", "/var/state/quorvel"},
        {"", "/home/someone/.local/state/quorvel"},
        {"relative/state", "/home/someone/.local/state/quorvel"},
    };
    for (const auto& [stateHome, expected] : cases) {
        const TEnvironmentVariable state("XDG_STATE_HOME", stateHome);
        EXPECT_EQ(JournalFolder(), expected) << stateHome;
    }
}

} // namespace
