#include "cli/renamecommand.h"

#include "cli/changeoutput.h"
#include "cli/interruption.h"
#include "cli/shownname.h"
#include "listing/filelist.h"
#include "listing/listorder.h"
#include "listing/previewpass.h"
#include "run/renamerun.h"
#include "settings/settings.h"
#include "settings/textfile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The window's executable, whose settings file the command reads by default.
constexpr const char* windowExecutable = "quorvel";
constexpr std::size_t progressThreshold = 1000;

// The settings file named on the command line must exist and be readable, unlike the
// window's own, whose absence means defaults. It is read once, so a pipe works too.
TSettings ReadNamedSettings(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = ReadTextFile(path);
    } catch (const std::system_error& error) {
        throw TUsageError(error.what());
    }
    if (!text) {
        throw TUsageError("the settings file '" + path + "' does not exist");
    }
    return LoadSettings(TIniValues(*text));
}

TSettings ReadSettings(const TCliArguments& arguments) {
    if (!arguments.SettingsFile.empty()) {
        return ReadNamedSettings(arguments.SettingsFile);
    }
    return LoadSettings(TIniFile(SettingsPath(windowExecutable)));
}

// Stops at a pattern of an active "Find and Replace" mode that does not compile, which
// would otherwise change no name without a word.
void CheckPatterns(const TPreparedRules& rules) {
    const std::pair<const char*, const TFindReplace*> rulesWithPatterns[] = {
        {"name", &rules.NameFindReplace()},
        {"extension", &rules.ExtensionFindReplace()},
    };
    for (const auto& [rule, findReplace] : rulesWithPatterns) {
        if (!findReplace->Error().empty()) {
            throw TPatternError(std::string("the find pattern of the ") + rule +
                                " rule does not compile: " + findReplace->Error());
        }
    }
}

[[noreturn]] void ThrowFolderError(const std::string& folder) {
    throw TFolderError("cannot list the folder '" + folder + "': " + std::strerror(errno));
}

// The folder as the file system resolves it ("lnk/.." is the parent of the link's target,
// not the current folder), as an absolute path without links, "." or "..".
std::string ResolvedFolder(const std::string& folder) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(folder.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) {
        ThrowFolderError(folder);
    }
    return resolved.get();
}

void CheckListable(const std::string& folder) {
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) {
        ThrowFolderError(folder);
    }
    closedir(directory);
}

// Sizes and dates are read only for an order by them: nothing here shows them, and a
// stamp sets the dates without reading them.
TScanDetail ScanDetailFor(int sortKey) {
    return sortKey == 1 || sortKey == -1 ? TScanDetail::NamesAndKinds : TScanDetail::Full;
}

// The list as the window shows it with every entry selected: sorted, previews computed.
TListEntries PreviewFolder(const std::string& folder, const TSettings& settings,
                           const TPreparedRules& rules, int sortKey, const TListLocale& locale) {
    TCountingImageList images;
    TIconCache icons(images);
    TListEntries entries;
    FillFileList(entries, folder, settings.Mask, locale, icons, ScanDetailFor(sortKey));
    for (TListEntry& entry : entries) {
        entry.Selected = true;
    }
    AlphaSort(entries, {sortKey, false, icons.FolderImageIndex()});
    UpdatePreviews(entries, rules, icons);
    return entries;
}

// The entries a run renames, those whose Preview differs from their Name, found in one
// pass: their rows, and their names before the run side by side in one buffer.
class TChanges {
public:
    explicit TChanges(const TListEntries& entries) {
        for (std::size_t row = 0; row < entries.size(); ++row) {
            const TListEntry& entry = entries[row];
            if (entry.Preview != entry.Name) {
                FRows.push_back(row);
                FOldNames += entry.Name;
                FOldNameEnds.push_back(FOldNames.size());
            }
        }
    }

    std::size_t Count() const { return FRows.size(); }
    std::size_t Row(std::size_t change) const { return FRows[change]; }

    std::string_view OldName(std::size_t change) const {
        const std::size_t begin = change == 0 ? 0 : FOldNameEnds[change - 1];
        return std::string_view(FOldNames).substr(begin, FOldNameEnds[change] - begin);
    }

private:
    std::vector<std::size_t> FRows;
    std::string FOldNames;
    std::vector<std::size_t> FOldNameEnds;
};

// Says on standard error that the output failed, and what that means for the run.
void ReportWriteError(const TChangeOutput& output, const std::string& consequence) {
    std::fprintf(stderr, "quorvel-cli: cannot write to standard output: %s%s\n",
                 std::strerror(output.Error()), consequence.c_str());
}

// Ends the output with the summary; the exit code, 1 when the output could not be written.
int FinishOutput(TChangeOutput& output, std::size_t changes, std::size_t entryCount) {
    output.AddSummary(changes, entryCount - changes);
    if (!output.Flush()) {
        ReportWriteError(output, "");
        return 1;
    }
    return 0;
}

// The changes a run would make, and the summary.
int ShowChanges(const TListEntries& entries, const TChanges& changes, TChangeOutput& output) {
    for (std::size_t change = 0; change < changes.Count(); ++change) {
        output.AddChange(changes.OldName(change), entries[changes.Row(change)].Preview);
    }
    return FinishOutput(output, changes.Count(), entries.size());
}

bool Confirmed(const TCliArguments& arguments) {
    if (arguments.Yes) {
        return true;
    }
    if (isatty(STDIN_FILENO) == 0) {
        throw TUsageError("standard input is not a terminal: give --yes to rename");
    }
    std::fputs("Are you sure to rename selected files? [y/N] ", stderr);
    std::string answer;
    std::getline(std::cin, answer);
    return answer == "y" || answer == "Y" || answer == "yes";
}

// Shows "position of count" on standard error, about once per percent.
class TProgressLine {
public:
    explicit TProgressLine(std::size_t count)
        : FCount(count), FShown(count > progressThreshold && isatty(STDERR_FILENO) != 0),
          FStep(count / 100 + 1) {}
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;
    ~TProgressLine() {
        if (FShown) {
            std::fputs("\n", stderr);
        }
    }

    void Show(std::size_t position) const {
        if (FShown && (position % FStep == 0 || position == FCount)) {
            std::fprintf(stderr, "\rRenaming %zu of %zu", position, FCount);
        }
    }

private:
    std::size_t FCount;
    bool FShown;
    std::size_t FStep;
};

// Reports each renamed entry at once, so that every rename on disk is in the output even
// when the run is cut short, and counts them.
class TRunReport {
public:
    TRunReport(const TListEntries& entries, const TChanges& changes, TChangeOutput& output)
        : FEntries(entries), FChanges(changes), FOutput(output) {}

    // Reports the entry at the row if the run was to rename it, as the run has done once it
    // is through with the entry; false when the output failed.
    bool Report(std::size_t row) {
        if (FReported == FChanges.Count() || FChanges.Row(FReported) != row) {
            return true;
        }
        const std::string_view oldName = FChanges.OldName(FReported++);
        FOutput.AddChange(oldName, FEntries[row].Name);
        if (!FOutput.Flush()) {
            ReportWriteError(FOutput, "; the run stopped after renaming " + ShownName(oldName) +
                                          " to " + ShownName(FEntries[row].Name));
            return false;
        }
        return true;
    }

    // The same for the entry the run failed at: reported when it was renamed and then
    // failed its date stamp.
    void ReportFailed(std::size_t row) {
        if (row < FEntries.size() && FEntries[row].Name == FEntries[row].Preview) {
            Report(row);
        }
    }

    std::size_t Reported() const { return FReported; }

private:
    const TListEntries& FEntries;
    const TChanges& FChanges;
    TChangeOutput& FOutput;
    std::size_t FReported = 0;
};

// Renames as the window does, each rename in the output before the next entry is touched.
// An interrupt or a failed write stops the run between two entries.
int RenameEntries(TListEntries& entries, const TChanges& changes, const std::string& folder,
                  const TSettings& settings, const TListLocale& locale, TChangeOutput& output) {
    TRunReport report(entries, changes, output);
    const TInterruption interruption;
    std::size_t handled = 0;
    bool stopped = false;
    try {
        TProgressLine progress(entries.size());
        RenameSelected(entries, folder, settings.SetDateToNow,
                       [&](std::size_t position) {
                           handled = position;
                           progress.Show(position);
                           stopped = !report.Report(position - 1) || interruption.Requested();
                           return !stopped;
                       },
                       {SystemClock(), locale});
    } catch (const TRunError& error) {
        report.ReportFailed(handled);
        std::fprintf(stderr, "quorvel-cli: %s\n", error.what());
        return 1;
    }
    if (output.Error() != 0) {
        return 1;
    }
    if (stopped) {
        std::fprintf(stderr, "quorvel-cli: interrupted; %zu of %zu renamed\n", report.Reported(),
                     changes.Count());
        return 130;
    }
    return FinishOutput(output, changes.Count(), entries.size());
}

} // namespace

int RunRenameCommand(const TCliArguments& arguments) {
    const TSettings settings = ReadSettings(arguments);
    const TPreparedRules rules(settings.Rules);
    CheckPatterns(rules);
    const std::string folder =
        ResolvedFolder(arguments.Folder.empty() ? settings.Directory : arguments.Folder);
    CheckListable(folder);
    const TListLocale locale = ReadListLocale();
    TListEntries entries = PreviewFolder(folder, settings, rules, arguments.SortKey, locale);
    const TChanges changes(entries);
    TChangeOutput output(arguments.NullSeparated);
    if (arguments.DryRun || (changes.Count() == 0 && !settings.SetDateToNow)) {
        return ShowChanges(entries, changes, output);
    }
    if (!Confirmed(arguments)) {
        std::fputs("Nothing renamed.\n", stderr);
        return 0;
    }
    return RenameEntries(entries, changes, folder, settings, locale, output);
}
