/*
 * Checks the text shown for a file name. Readable names pass through unchanged, while control
 * characters or invalid UTF-8 bring shell quoting. Each quoted form also goes through a real bash,
 * which must print the original bytes.
 */
#include "cli/shownname.h"
#include "tests/cli/clirunner.h"

#include <gtest/gtest.h>

namespace {

// What bash makes of a quoted name: the name itself, whatever bytes it holds.
std::string ReadByBash(const std::string& shown) {
    TPipe output;
    std::vector<std::string> words{"/bin/bash", "-c", "printf %s " + shown};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output.Write(), 1);
    pid_t child = -1;
    posix_spawn(&child, words[0].c_str(), &actions, nullptr, WordPointers(words).data(), nullptr);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent still holds a write end, read cannot report the end of the output and the
    // loop below would hang.
    output.CloseWrite();
    std::string text;
    char buffer[256];
    for (ssize_t count; (count = read(output.Read(), buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    waitpid(child, nullptr, 0);
    return text;
}

TEST(ShownName, QuotesOnlyNamesThatWouldMisleadAndTheShellReadsThoseBack) {
    // Quoted text alternates '...' with $'...' and starts with the plain kind even when that is
    // empty, so a lone newline gives ''$'\n'.
    const std::pair<std::string, std::string> cases[] = {
        {"plain.txt", "plain.txt"},
        {"with blank & 'quote'", "with blank & 'quote'"},
        {"\xC3\xA9t\xC3\xA9 \xE2\x98\x83", "\xC3\xA9t\xC3\xA9 \xE2\x98\x83"},
        {"a\nb", "'a'$'\\n''b'"},
        {"\n", "''$'\\n'"},
        {"tab\t\r", "'tab'$'\\t\\r'"},
        {"\x1B[31mred", "''$'\\033''[31mred'"},
        {"del\x7F", "'del'$'\\177'"},
        {"\xFF.txt", "''$'\\377''.txt'"},
        {"cut \xC3", "'cut '$'\\303'"},
        {"c1 \xC2\x85", "'c1 '$'\\302\\205'"},
        {"it's\n", "'it'\\''s'$'\\n'"},
        {"\n'\\", "''$'\\n'''\\''\\'"},
    };
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(ShownName(name), shown);
        // A name shown unquoted may hold blanks or &, which bash would not take as one word.
        if (shown != name) {
            EXPECT_EQ(ReadByBash(shown), name) << shown;
        }
    }
}

} // namespace
