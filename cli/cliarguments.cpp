/*
 * Turns the words of the command line into a TCliArguments, and composes the usage text. One loop
 * takes a word at a time from a reader and sorts it into folder or option; an option that needs a
 * value takes the next word through the same reader, so the loop goes on after it. The result is
 * filled in place, so a value option given twice keeps the later value, while a second folder is
 * refused. A word that cannot be used throws TUsageError, and the caller then gets no result at
 * all. Whether options such as --edit and --undo go together is not decided here.
 */
#include "cli/cliarguments.h"

#include "rules/modetable.h"

#include <algorithm>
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

// The match is exact and case-sensitive. A leading '-' in the name corresponds to the negated key,
// so "size" gives 3 and "-size" gives -3. An empty name matches no entry and throws like any other
// unknown one. The message spells the names out by hand, so it must change together with the
// table.
int SortKeyNamed(std::string_view name) {
    for (const auto& [keyName, key] : sortKeys) {
        if (keyName == name) {
            return key;
        }
    }
    throw TUsageError("unknown sort key '" + std::string(name) +
                      "' (name, -name, size, -size, modified or -modified)");
}

// An empty text needs its own test, since all_of is true for an empty range. Only the digits '0'
// to '9' pass: "12" does, while "+12", " 12" and "-1" do not.
bool IsNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Splits "--option=value"; the value is empty and absent without "=".
struct TOption {
    // A view into the argument that was split, so the option may not outlive that string.
    std::string_view Name;
    // Absent and empty differ: "--undo" has no value, "--undo=" has an empty one, and the two are
    // treated differently.
    std::optional<std::string_view> Value;
};

// Cuts at the first '=', so further ones stay in the value: "--name-text=a=b" becomes
// "--name-text" and "a=b". An '=' at the very end gives an empty value, as substr accepts a start
// equal to the length.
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
    // Keeps a reference and copies nothing, so the vector must outlive the reader; a temporary
    // must not be passed.
    explicit TArgumentReader(const std::vector<std::string>& arguments) : FArguments(arguments) {}

    // Has to be asked before Take, which indexes the vector without a check of its own.
    bool AtEnd() const { return FNext >= FArguments.size(); }
    // The reference points into the vector and not into the reader, so it stays valid when further
    // arguments are taken.
    const std::string& Take() { return FArguments[FNext++]; }
    // The next argument when it is no option, taken as a run's id; nothing otherwise.
    std::optional<std::string> TakeRunId() {
        // AtEnd comes first so that the index is in range. With "--undo --yes" the second word is
        // left for the main loop. Any other word is taken, even one that is no number: "--undo
        // photos" does not name a folder but fails in RunIdOf.
        if (AtEnd() || FArguments[FNext].starts_with('-')) {
            return std::nullopt;
        }
        return Take();
    }

    // A value after "=" wins and leaves the next argument unread. Otherwise the next argument is
    // taken whatever it looks like, a leading '-' included, because "--sort -size" and
    // "--from-list -" depend on that. An empty value is passed on; the caller decides whether it
    // is acceptable.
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
    // Index of the first argument not yet taken. It only grows, so no argument is read twice.
    std::size_t FNext = 0;
};

// A run's id: the number of its journal, at most 19 digits.
std::uint64_t RunIdOf(std::string_view text) {
    // This test must come before the conversion: stoull skips leading blanks and accepts a sign,
    // and would turn "-1" into a huge id instead of refusing it.
    if (!IsNumber(text)) {
        throw TUsageError("the run id of --undo must be a number (see --history), not '" +
                          std::string(text) + "'");
    }
    // The largest number of 19 digits, 9999999999999999999, is below the 64-bit limit of
    // 18446744073709551615, while 20 digits may exceed it. Stopping here keeps stoull from
    // throwing std::out_of_range, which is no TUsageError. Leading zeros count as digits.
    if (text.size() > 19) {
        throw TUsageError("'" + std::string(text) + "' is no run id (see --history)");
    }
    return std::stoull(std::string(text));
}

// An empty Folder in the result means that none was given, and both tests rest on this.
void SetFolder(TCliArguments& result, const std::string& folder) {
    if (!result.Folder.empty()) {
        throw TUsageError("only one folder can be given");
    }
    // Stored as it is, an empty argument, such as an unset shell variable in quotes, would look
    // like no folder and select the default one.
    if (folder.empty()) {
        throw TUsageError("the folder is empty");
    }
    result.Folder = folder;
}

// Sets the member that belongs to the name and returns true. For an unknown name it returns false
// and leaves the result untouched, which lets ReadOption report the error with the whole argument.
bool SetFlag(TCliArguments& result, std::string_view name) {
    // Each name is paired with a pointer to the member it sets, so two spellings can share a
    // member, as "--null" and "-z" do. A new plain flag needs an entry here, a member in
    // TCliArguments and its lines in the usage text.
    const std::pair<std::string_view, bool TCliArguments::*> flags[] = {
        {"--list-presets", &TCliArguments::ListPresets},
        {"--list-fields", &TCliArguments::ListFields},
        {"--history", &TCliArguments::History},
        {"--edit", &TCliArguments::Edit},
        {"--dry-run", &TCliArguments::DryRun},
        {"--null", &TCliArguments::NullSeparated},
        {"-z", &TCliArguments::NullSeparated},
        {"--yes", &TCliArguments::Yes},
        {"--skip-conflicts", &TCliArguments::SkipConflicts},
        {"--allow-unsafe-renames", &TCliArguments::AllowUnsafeRenames},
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

// Tries the options with values first, then the rule options, then the plain flags; the first
// match ends the search. The views in the split option point into the argument, which therefore
// must stay alive throughout.
void ReadOption(TCliArguments& result, const std::string& argument, TArgumentReader& reader) {
    const TOption option = SplitOption(argument);
    if (option.Name == "--settings") {
        result.SettingsFile = reader.ValueOf(option);
        // Empty stands for the window's own settings file, so an empty name must not slip through
        // as that default.
        if (result.SettingsFile.empty()) {
            throw TUsageError("the settings file name is empty");
        }
    } else if (option.Name == "--sort") {
        result.SortKey = SortKeyNamed(reader.ValueOf(option));
    } else if (option.Name == "--from-list") {
        result.FromList = reader.ValueOf(option);
        // An empty FromList means that no list was given; accepting one here would silently drop
        // the option.
        if (result.FromList.empty()) {
            throw TUsageError("the list file name is empty");
        }
    } else if (option.Name == "--preset") {
        result.Preset = reader.ValueOf(option);
        if (result.Preset.empty()) {
            throw TUsageError("the preset name is empty");
        }
    } else if (option.Name == "--undo") {
        // "--undo" alone undoes the last run; a run's id may follow, after "=" or not.
        result.Undo = true;
        // With "=" the next argument is not looked at, so in "--undo=12 photos" the second word is
        // still read as the folder. "--undo=" yields an empty id, which RunIdOf refuses, and does
        // not fall back to the last run.
        const std::optional<std::string> id =
            option.Value ? std::optional<std::string>(*option.Value) : reader.TakeRunId();
        // Without an id UndoId stays empty, which stands for the last run.
        if (id) {
            result.UndoId = RunIdOf(*id);
        }
    } else if (option.Name == "--save-preset") {
        result.SavePreset = reader.ValueOf(option);
        if (result.SavePreset.empty()) {
            throw TUsageError("the preset name is empty");
        }
    } else if (const auto ruleValue = RuleValueOption(option.Name)) {
        // The lookup yields a pointer to the member of the rule options to fill. Unlike the file
        // and preset names, an empty value is not refused at this point; rule values are checked
        // together once all arguments are read.
        result.Rules.*ruleValue = reader.ValueOf(option);
    } else if (const auto ruleFlag = RuleFlagOption(option.Name); ruleFlag && !option.Value) {
        // Reached only without "=". A rule flag written with a value falls through to the last
        // branch and is refused there.
        result.Rules.*ruleFlag = true;
    } else if (option.Value || !SetFlag(result, option.Name)) {
        // The value is tested before SetFlag runs, so "--yes=no" is refused and does not set the
        // flag first. The message quotes the whole argument, value included.
        throw TUsageError("unknown option '" + argument + "'");
    }
}

// A list of words separated by ", ", in lines of at most 80 characters indented as the
// descriptions of the usage text are.
std::string IndentedList(std::string_view list) {
    constexpr std::string_view indent = "                   ";
    std::string text;
    std::size_t lineStart = 0;
    while (!list.empty()) {
        // This is the position of a space, not of a comma: the comma stays attached to its word
        // and counts towards the line's width. "left, right" gives "left," and then "right".
        const std::size_t comma = list.find(' ');
        const std::string_view word = list.substr(0, comma);
        // The 1 is the space before the word. On a line of 70 characters a word of 9 still fits,
        // as 70 + 1 + 9 is 80, and one of 10 starts a new line. The first test keeps a line from
        // being broken before its first word, so an overlong word gets a line of its own and no
        // blank line comes before it.
        if (text.size() > lineStart && text.size() - lineStart + 1 + word.size() > 80) {
            text += '\n';
            // Taken after the line end is added, so that the width of the new line does not
            // include it.
            lineStart = text.size();
        }
        // Nothing on the line yet means that the word opens it and needs the indent; later words
        // need a single space.
        text += text.size() == lineStart ? indent : " ";
        text += word;
        // The last word has no space after it. Adding 1 to npos would wrap to 0, remove nothing
        // and keep the loop running for ever, so the rest is dropped whole.
        list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
    }
    // Closes the last line, so the text that follows in the usage starts on a line of its own.
    return text + "\n";
}

} // namespace

// Without arguments the defaults come back. --help and --version are recorded like other flags and
// do not end the reading, so a mistake elsewhere on the line still throws.
TCliArguments ParseCliArguments(const std::vector<std::string>& arguments) {
    TCliArguments result;
    TArgumentReader reader(arguments);
    bool optionsEnded = false;
    while (!reader.AtEnd()) {
        const std::string& argument = reader.Take();
        // A lone "-" and an empty argument count as folders, and SetFolder refuses the empty one.
        // Options and the folder may come in any order.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            SetFolder(result, argument);
        } else if (argument == "--") {
            // Lets a folder whose name begins with '-' be given, as in "-- -old". A second "--" is
            // then itself taken as the folder.
            optionsEnded = true;
        } else {
            ReadOption(result, argument, reader);
        }
    }
    // The rule options are checked at once, so that a mistyped mode is told before any file
    // is read.
    TSettings checked;
    // Only a throw matters here; the settings filled in are discarded. It has to wait until the
    // loop is done, because a rule's text may come before its mode, as in "--name-text x --name
    // prefix".
    ApplyRuleOptions(result.Rules, checked);
    return result;
}

// Joins fixed text with the mode names that the mode tables supply, so those lists follow the
// tables. The rest, such as the sort keys, number ranges and size limits, is written by hand and
// must be kept in step with the code that applies them.
std::string CliUsage() {
    // The literals up to each "+" form one string, so every line but the last needs its own line
    // end. Lines are wrapped by hand, with descriptions starting in the column that IndentedList
    // indents to.
    return "Usage: quorvel-cli [--settings FILE] [--preset NAME] [RULE OPTIONS] [--sort KEY]\n"
           "                   [--save-preset NAME] [--dry-run] [--yes] [--skip-conflicts]\n"
           "                   [--allow-unsafe-renames] [-z] [FOLDER]\n"
           "       quorvel-cli (--from-list LIST | --edit) [--settings FILE] [--sort KEY]\n"
           "                   [--dry-run] [--yes] [-z] [FOLDER]\n"
           "       quorvel-cli --undo [ID] [--dry-run] [--yes] [-z]\n"
           "       quorvel-cli --history [-z]\n"
           "       quorvel-cli --list-presets\n"
           "       quorvel-cli --list-fields\n"
           "\n"
           "Renames the entries of FOLDER by the masks and rules of a Quorvel settings file.\n"
           "\n"
           "  --settings FILE  the settings file to read (default: the window's own)\n"
           "  --preset NAME    the masks and rules of the preset NAME instead of the settings\n"
           "                   file's (whose folder is still the default FOLDER)\n"
           "  --from-list LIST take the new names from LIST (- for standard input) instead of\n"
           "                   the rules: one change a line, OLD, a tab and NEW, or with -z\n"
           "                   OLD NUL NEW NUL; every OLD an entry of FOLDER, once. LIST\n"
           "                   is a regular file or a pipe of at most 512 MiB\n"
           "  --edit           edit the names of the entries the masks list in $VISUAL,\n"
           "                   else $EDITOR, else (on a terminal only) sensible-editor or\n"
           "                   vi: line N is the new name of entry N; the edited file may\n"
           "                   hold at most 512 MiB\n"
           "  --sort KEY       the order the numbering follows: name, -name, size, -size,\n"
           "                   modified or -modified (default: name); folders come first\n"
           "  --undo [ID]      undo the run ID of the history, else the last run of quorvel\n"
           "                   or quorvel-cli\n"
           "  --history        list the last runs, the newest first, with their states\n"
           "  --list-presets   list the presets that --preset loads, one name a line\n"
           "  --list-fields    list the fields of a name template, each with what it gives,\n"
           "                   and the date formats of its dates\n"
           "  --dry-run        show what would be renamed and rename nothing\n"
           "  --yes            rename without asking (needed when standard input is not\n"
           "                   a terminal)\n"
           "  --skip-conflicts rename the entries that are not in conflict, and leave those\n"
           "                   that are (each named on standard error) as they are\n"
           "  --allow-unsafe-renames\n"
           "                   rename in a folder whose file system cannot refuse to replace\n"
           "                   a file as it renames (FUSE exFAT and NTFS, some network\n"
           "                   shares): each rename checks its new name first, so a file\n"
           "                   created under that name in between would be replaced\n"
           "  -z, --null       print each change as OLD NUL NEW NUL, names as they are on\n"
           "                   disk, and the summary on standard error (for scripts)\n"
           "  --help           show this text\n"
           "  --version        show the version\n"
           "\n"
           "Masks and rules given here stand in for those of the settings file or preset:\n"
           "  --mask MASKS     the masks, such as '*.jpg *.png'\n"
           "  -r, --recursive  list the entries of the sub-folders too, each by its path\n"
           "                   relative to FOLDER (the masks match each entry's own name);\n"
           "                   names beginning with '.' are left out and such folders not\n"
           "                   entered, nor are links to folders\n"
           "  --depth N        the levels of sub-folders listed, 1 for FOLDER's own (0, the\n"
           "                   default, for all); gives -r\n"
           "  --only KIND      list only files or only folders (KIND: files, folders)\n"
           "  --hidden         with -r, list names beginning with '.' and enter such folders\n"
           "  --name MODE      the name rule, MODE one of:\n" +
           IndentedList(TransformModeNames(TTransformList::Name)) +
           "  --name-text TEXT the text of prefix, infix, suffix, replace and pattern (a\n"
           "                   template of fields, see --list-fields), the replacement of\n"
           "                   find-and-replace (default: nothing)\n"
           "  --name-count N   the count of infix, left, right, left-trim, right-trim, swap\n"
           "                   and reverse (1 to 255)\n"
           "  --name-find TEXT what find-and-replace finds\n"
           "  --ext MODE, --ext-text TEXT, --ext-count N, --ext-find TEXT\n"
           "                   the same for the extension, MODE one of:\n" +
           IndentedList(TransformModeNames(TTransformList::Extension)) +
           "  --number MODE    the number rule, MODE one of:\n" + IndentedList(NumberModeNames()) +
           "  --start N, --inc N, --pad N\n"
           "                   the first number (0 to 999, default 1), the step (1 to 999,\n"
           "                   default 1) and the digits (1 to 9, default 1)\n"
           "  --number-per-folder\n"
           "                   the number rule counts from the first number again in each\n"
           "                   folder of a list made with -r\n"
           "  --underscores-to-spaces, --collapse-spaces, --set-date-now\n"
           "                   tick the Special boxes of the same names\n"
           "  --save-preset NAME\n"
           "                   save the masks and rules that result as the preset NAME\n"
           "A rule given here is given whole: its text, count and find text come from these\n"
           "options alone, and one its mode does not read is refused.\n"
           "\n"
           "FOLDER defaults to the folder the settings file names, which must exist and be\n"
           "an absolute path. Every entry that the masks list is renamed to its preview; an\n"
           "existing entry is never replaced, and the run stops at the first failure. A\n"
           "change in conflict (a new name taken by an existing file, the same new name as\n"
           "another entry, not a valid name) is marked with its reason, and with any\n"
           "conflict nothing is renamed (with --skip-conflicts, the others are). A name that\n"
           "two masks list is renamed once. Asked on a terminal, the whole plan is shown\n"
           "first and the run ends with what it did ('N renamed, M unchanged'); with --yes\n"
           "each change is printed as 'OLD -> NEW' before the next entry is touched. A name\n"
           "holding a control character or bytes that are not UTF-8 is shown shell-quoted, as\n"
           "ls shows it. Ctrl+C or SIGTERM stops the run between two entries.\n"
           "\n"
           "Every run first writes a journal of its renames to $XDG_STATE_HOME/quorvel\n"
           "(default ~/.local/state/quorvel), which keeps the last 20. --undo gives the entries\n"
           "of the last run their old names back, printing 'NEW -> OLD' for each, and skips,\n"
           "on standard error, every entry that was renamed, deleted or whose old name was\n"
           "taken since; the steps after the point where a run stopped are passed over.\n"
           "--history prints one run a line, its fields separated by tabs: its ID, when it\n"
           "started (ISO 8601), its folder (shown as names are), how many entries it renamed,\n"
           "and its state: done, undone, partly undone, unreadable journal, or how a run that\n"
           "did not complete ended ('cancelled after N of M', 'interrupted after N of M',\n"
           "'failed after N of M', or 'ended without a record' when it was killed), each\n"
           "followed by ', cannot be undone' when nothing of it can be given back. With -z\n"
           "the folder is written as it is and each run ends with a NUL. The journal folder\n"
           "and every journal must be your own and writable by nobody else, and no symbolic\n"
           "link; a journal must be a regular file of at most 1 GiB (a run of a million\n"
           "entries with names of 20 bytes writes about 80 MB). Anything else is refused.\n"
           "\n"
           "Names given by --from-list or --edit are planned, asked, journalled and undone\n"
           "as names made by rules, and stamp nothing. An edited text with another number of\n"
           "lines, an empty line or a line holding '/' renames nothing; its file is kept.\n"
           "\n"
           "Presets are kept in $XDG_CONFIG_HOME/quorvel/presets (default\n"
           "~/.config/quorvel/presets), one settings file NAME.ini each; the window saves them.\n"
           "\n"
           "Exit status: 0 done, 1 a change in conflict (without --skip-conflicts), the run\n"
           "stopped at a failure, Undo skipped an entry or the output could not be written,\n"
           "2 bad usage, a settings file, preset or folder that cannot be read, an unknown\n"
           "run ID, a journal folder or journal that cannot be read or is not to be trusted,\n"
           "a find pattern that does not compile, a name template that does not parse, or a\n"
           "folder whose file system cannot refuse to replace (without\n"
           "--allow-unsafe-renames), 130 interrupted.";
}
