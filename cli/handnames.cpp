#include "cli/handnames.h"

#include "cli/shownname.h"
#include "files/fileio.h"
#include "renamer/editednames.h"
#include "renamer/folderrenamer.h"
#include "settings/textfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>

extern char** environ;

namespace {

std::string ReadList(const std::string& path) {
    try {
        return ReadGivenText(path, TTextSource::FileOrPipe);
    } catch (const TGivenTextError& error) {
        throw TUsageError("cannot read the list '" + path + "': " + error.what());
    }
}

// The row of each listed name, at its first listing.
std::unordered_map<std::string_view, std::size_t> RowsByName(const TListEntries& entries) {
    std::unordered_map<std::string_view, std::size_t> rows;
    rows.reserve(entries.size());
    for (std::size_t row = 0; row < entries.size(); ++row) {
        rows.emplace(entries[row].Name, row);
    }
    return rows;
}

// The edits of the list's changes; each unknown or repeated name said on standard error.
std::vector<THandEdit> ListedEdits(const TListEntries& entries, const TNameList& list) {
    const auto rows = RowsByName(entries);
    std::unordered_map<std::string_view, bool> seen;
    std::vector<THandEdit> edits;
    std::size_t problems = 0;
    for (const auto& [oldName, newName] : list.Changes) {
        const auto row = rows.find(oldName);
        if (row == rows.end()) {
            std::fprintf(stderr, "quorvel-cli: %s is no entry of the folder\n",
                         ShownName(oldName).c_str());
            ++problems;
        } else if (!seen.emplace(oldName, true).second) {
            std::fprintf(stderr, "quorvel-cli: %s is listed more than once\n",
                         ShownName(oldName).c_str());
            ++problems;
        } else {
            edits.push_back({row->second, newName});
        }
    }
    if (problems > 0) {
        throw TUsageError("nothing renamed: " + std::to_string(problems) +
                          (problems == 1 ? " line of the list names" : " lines of the list name") +
                          " no entry, or one listed before");
    }
    return edits;
}

// The editor the user named in $VISUAL or $EDITOR, as a shell command; none when neither is.
std::optional<std::string> NamedEditor() {
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return std::nullopt;
}

// The editor the user chose, as a shell command, else a terminal's editor, which works only
// on a terminal: without one on standard input it would wait for ever.
std::string EditorCommand() {
    if (std::optional<std::string> named = NamedEditor()) {
        return *named;
    }
    if (isatty(STDIN_FILENO) == 0) {
        throw TUsageError("--edit needs a terminal, or an editor named in VISUAL or EDITOR");
    }
    return "command -v sensible-editor >/dev/null 2>&1 && exec sensible-editor \"$1\"; exec vi";
}

// Runs the editor's command on the file through the shell, which splits the command as the
// user wrote it; the file's path goes in as the shell's $1, never as part of the command.
bool RunEditor(const std::string& editor, const std::string& path) {
    std::string command = editor + " \"$1\"";
    std::string shell = "sh";
    std::string flag = "-c";
    std::string name = "sh";
    std::string file = path;
    char* words[] = {shell.data(), flag.data(), command.data(), name.data(), file.data(), nullptr};
    pid_t child = -1;
    if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, words, environ) != 0) {
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file of the names, one a line, only the user can read.
std::string WriteNamesFile(const TListEntries& entries) {
    const char* temporary = std::getenv("TMPDIR");
    std::string path =
        std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
        "/quorvel-names-XXXXXX.txt";
    const int file = mkstemps(path.data(), 4);
    if (file < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot make a file to edit");
    }
    std::string text;
    for (const TListEntry& entry : entries) {
        text.append(entry.Name).push_back('\n');
    }
    const bool written = WriteAll(file, text);
    const int error = errno;
    close(file);
    if (!written) {
        std::filesystem::remove(path);
        throw std::system_error(error, std::generic_category(), "cannot write " + path);
    }
    return path;
}

void RefuseLineBreaks(const TListEntries& entries) {
    const auto count = std::count_if(entries.begin(), entries.end(), [](const TListEntry& entry) {
        return entry.Name.find('\n') != std::string::npos;
    });
    if (count > 0) {
        throw TUsageError(std::to_string(count) + (count == 1 ? " name holds" : " names hold") +
                          " a line break and cannot be edited as lines (use --from-list with -z)");
    }
}

// The text the editor left in the file, or nothing, said on standard error, when it left
// none that can be read: the file gone, or put in the place of something else than a file.
std::optional<std::string> ReadEditedText(const std::string& path) {
    try {
        return ReadGivenText(path, TTextSource::RegularFile);
    } catch (const TGivenTextError& error) {
        if (error.Error() == ENOENT) {
            std::fprintf(stderr, "quorvel-cli: the editor removed %s; nothing renamed\n",
                         ShownName(path).c_str());
        } else {
            std::fprintf(stderr,
                         "quorvel-cli: cannot read the edited names in %s: %s; nothing "
                         "renamed\n",
                         ShownName(path).c_str(), error.what());
        }
        return std::nullopt;
    }
}

} // namespace

void GiveListedNames(TFolderRenamer& renamer, const TCliArguments& arguments) {
    const TNameList list = ReadNameList(ReadList(arguments.FromList), arguments.NullSeparated);
    if (!list.Error.empty()) {
        throw TUsageError("the list '" + arguments.FromList + "' cannot be read: " + list.Error);
    }
    renamer.EditByHand(ListedEdits(renamer.Entries(), list));
}

std::optional<int> GiveEditedNames(TFolderRenamer& renamer) {
    const TListEntries& entries = renamer.Entries();
    RefuseLineBreaks(entries);
    const std::string editor = EditorCommand();
    const std::string path = WriteNamesFile(entries);
    if (!RunEditor(editor, path)) {
        std::filesystem::remove(path);
        std::fputs("quorvel-cli: the editor exited with an error; nothing renamed\n", stderr);
        return 1;
    }
    const std::optional<std::string> text = ReadEditedText(path);
    if (!text) {
        return 2;
    }
    const TEditedNames edited = ReadEditedNames(*text, entries.size());
    if (!edited.Error.Empty()) {
        std::fprintf(stderr, "quorvel-cli: %s Nothing renamed; the edited names are kept in %s\n",
                     edited.Error.Text().c_str(), ShownName(path).c_str());
        return 1;
    }
    std::filesystem::remove(path);
    std::vector<THandEdit> edits;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (edited.Names[row] != entries[row].Name) {
            edits.push_back({row, edited.Names[row]});
        }
    }
    renamer.EditByHand(edits);
    return std::nullopt;
}
