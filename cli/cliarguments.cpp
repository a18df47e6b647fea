#include "cli/cliarguments.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// The sort keys by the names the command line gives them.
constexpr std::array<std::pair<std::string_view, int>, 6> sortKeys{{
    {"name", 1},
    {"-name", -1},
    {"size", 3},
    {"-size", -3},
    {"modified", 4},
    {"-modified", -4},
}};

int SortKeyNamed(std::string_view name) {
    for (const auto& [keyName, key] : sortKeys) {
        if (keyName == name) {
            return key;
        }
    }
    throw TUsageError("unknown sort key '" + std::string(name) +
                      "' (name, -name, size, -size, modified or -modified)");
}

// Splits "--option=value"; the value is empty and absent without "=".
struct TOption {
    std::string_view Name;
    std::optional<std::string_view> Value;
};

TOption SplitOption(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        return {argument, std::nullopt};
    }
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// Walks the arguments, taking an option's value from "=value" or from the next argument.
class TArgumentReader {
public:
    explicit TArgumentReader(const std::vector<std::string>& arguments) : FArguments(arguments) {}

    bool AtEnd() const { return FNext >= FArguments.size(); }
    const std::string& Take() { return FArguments[FNext++]; }

    std::string ValueOf(const TOption& option) {
        if (option.Value) {
            return std::string(*option.Value);
        }
        if (AtEnd()) {
            throw TUsageError("option " + std::string(option.Name) + " needs a value");
        }
        return Take();
    }

private:
    const std::vector<std::string>& FArguments;
    std::size_t FNext = 0;
};

void SetFolder(TCliArguments& result, const std::string& folder) {
    if (!result.Folder.empty()) {
        throw TUsageError("only one folder can be given");
    }
    if (folder.empty()) {
        throw TUsageError("the folder is empty");
    }
    result.Folder = folder;
}

bool SetFlag(TCliArguments& result, std::string_view name) {
    const std::pair<std::string_view, bool TCliArguments::*> flags[] = {
        {"--undo", &TCliArguments::Undo},
        {"--dry-run", &TCliArguments::DryRun},
        {"--null", &TCliArguments::NullSeparated},
        {"-z", &TCliArguments::NullSeparated},
        {"--yes", &TCliArguments::Yes},
        {"--help", &TCliArguments::Help},
        {"--version", &TCliArguments::Version},
    };
    for (const auto& [flagName, field] : flags) {
        if (flagName == name) {
            result.*field = true;
            return true;
        }
    }
    return false;
}

void ReadOption(TCliArguments& result, const std::string& argument, TArgumentReader& reader) {
    const TOption option = SplitOption(argument);
    if (option.Name == "--settings") {
        result.SettingsFile = reader.ValueOf(option);
        if (result.SettingsFile.empty()) {
            throw TUsageError("the settings file name is empty");
        }
    } else if (option.Name == "--sort") {
        result.SortKey = SortKeyNamed(reader.ValueOf(option));
    } else if (option.Value || !SetFlag(result, option.Name)) {
        throw TUsageError("unknown option '" + argument + "'");
    }
}

} // namespace

TCliArguments ParseCliArguments(const std::vector<std::string>& arguments) {
    TCliArguments result;
    TArgumentReader reader(arguments);
    bool optionsEnded = false;
    while (!reader.AtEnd()) {
        const std::string& argument = reader.Take();
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            SetFolder(result, argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else {
            ReadOption(result, argument, reader);
        }
    }
    return result;
}

std::string CliUsage() {
    return "Usage: quorvel-cli [--settings FILE] [--sort KEY] [--dry-run] [--yes] [-z] [FOLDER]\n"
           "       quorvel-cli --undo [--dry-run] [--yes] [-z]\n"
           "\n"
           "Renames the entries of FOLDER by the masks and rules of a Quorvel settings file.\n"
           "\n"
           "  --settings FILE  the settings file to read (default: the window's own)\n"
           "  --sort KEY       the order the numbering follows: name, -name, size, -size,\n"
           "                   modified or -modified (default: name); folders come first\n"
           "  --undo           undo the last run of quorvel or quorvel-cli\n"
           "  --dry-run        show what would be renamed and rename nothing\n"
           "  --yes            rename without asking (needed when standard input is not\n"
           "                   a terminal)\n"
           "  -z, --null       print each change as OLD NUL NEW NUL, names as they are on\n"
           "                   disk, and the summary on standard error (for scripts)\n"
           "  --help           show this text\n"
           "  --version        show the version\n"
           "\n"
           "FOLDER defaults to the folder the settings file names, which must exist and be\n"
           "an absolute path. Every entry that the masks list is renamed to its preview; an\n"
           "existing entry is never replaced, and the run stops at the first failure. A\n"
           "change in conflict (a new name taken by an existing file, the same new name as\n"
           "another entry, not a valid name) is marked with its reason, and with any\n"
           "conflict nothing is renamed. A name that two masks list is renamed once.\n"
           "Each change is printed as 'OLD -> NEW' before the next entry is touched; a name\n"
           "holding a control character or bytes that are not UTF-8 is shown shell-quoted, as\n"
           "ls shows it. Ctrl+C or SIGTERM stops the run between two entries.\n"
           "\n"
           "Every run first writes a journal of its renames to $XDG_STATE_HOME/quorvel\n"
           "(default ~/.local/state/quorvel), which keeps the last 20. --undo gives the entries\n"
           "of the last run their old names back, printing 'NEW -> OLD' for each, and skips,\n"
           "on standard error, every entry that was renamed, deleted or whose old name was\n"
           "taken since.\n"
           "\n"
           "Exit status: 0 done, 1 a change in conflict, the run stopped at a failure, Undo\n"
           "skipped an entry or the output could not be written, 2 bad usage, a settings file\n"
           "or folder that cannot be read, or a find pattern that does not compile, 130\n"
           "interrupted.";
}
