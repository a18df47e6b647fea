#include "cli/renamecommand.h"

#include "cli/terminal.h"
#include "listing/filelist.h"
#include "listing/listorder.h"
#include "listing/previewpass.h"
#include "run/renameplan.h"
#include "run/renamerun.h"
#include "run/statefolder.h"
#include "settings/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The window's executable, whose settings file the command reads by default.
constexpr const char* windowExecutable = "quorvel";

TSettings ReadSettings(const TCliArguments& arguments) {
    const std::string path =
        arguments.SettingsFile.empty() ? SettingsPath(windowExecutable) : arguments.SettingsFile;
    return LoadSettings(TIniFile(path));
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

// The folder as an absolute path without a trailing "/" (the root stays "/").
std::string AbsoluteFolder(const std::string& folder) {
    std::string path = std::filesystem::absolute(folder).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

void CheckListable(const std::string& folder) {
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) {
        throw TFolderError("cannot list the folder '" + folder + "': " + std::strerror(errno));
    }
    closedir(directory);
}

// The list as the window shows it with every entry selected: sorted, previews computed;
// and the names of the folder that it leaves out.
TListEntries PreviewFolder(const std::string& folder, const TSettings& settings,
                           const TPreparedRules& rules, int sortKey, const TListLocale& locale,
                           TUnlistedNames& unlisted) {
    TCountingImageList images;
    TIconCache icons(images);
    TListEntries entries;
    FillFileList(entries, folder, settings.Mask, locale, icons, &unlisted);
    for (TListEntry& entry : entries) {
        entry.Selected = true;
    }
    AlphaSort(entries, {sortKey, false, icons.FolderImageIndex()});
    UpdatePreviews(entries, rules, icons);
    return entries;
}

std::size_t CountChanges(const TListEntries& entries) {
    std::size_t changes = 0;
    for (const TListEntry& entry : entries) {
        changes += entry.Preview != entry.Name ? 1 : 0;
    }
    return changes;
}

void PrintSummary(std::size_t changes, std::size_t entryCount, std::size_t conflicts = 0) {
    std::printf("%zu to rename, %zu unchanged", changes, entryCount - changes);
    if (conflicts > 0) {
        std::printf(", %zu in conflict", conflicts);
    }
    std::fputc('\n', stdout);
}

// A dry run: every change, each conflict marked with its reason. Exit code 1 when any
// change is in conflict.
int ShowChanges(const TListEntries& entries, const TRenamePlan& plan) {
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (entries[row].Preview != entries[row].Name) {
            PrintChange(entries[row].Name, entries[row].Preview,
                        ConflictReason(plan.Conflicts[row]));
        }
    }
    PrintSummary(CountChanges(entries), entries.size(), plan.ConflictCount);
    return plan.ConflictCount > 0 ? 1 : 0;
}

// Before a real run: the changes in conflict on standard error, as nothing is renamed.
int RefuseConflicts(const TListEntries& entries, const TRenamePlan& plan) {
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (plan.Conflicts[row] != rcNone) {
            std::fputs("quorvel-cli: ", stderr);
            PrintChange(entries[row].Name, entries[row].Preview,
                        ConflictReason(plan.Conflicts[row]), stderr);
        }
    }
    std::fprintf(stderr, "quorvel-cli: nothing renamed, %zu in conflict\n", plan.ConflictCount);
    return 1;
}

// Renames as the window does; then names every entry that was renamed, in list order,
// also when the run stopped at a failure.
int RenameEntries(TListEntries& entries, const std::string& folder, const TSettings& settings,
                  const TListLocale& locale) {
    std::vector<std::string> oldNames;
    oldNames.reserve(entries.size());
    for (const TListEntry& entry : entries) {
        oldNames.push_back(entry.Name);
    }
    const std::size_t changes = CountChanges(entries);
    std::string failure;
    try {
        TProgressLine progress("Renaming", entries.size());
        RenameSelected(entries, folder, settings.SetDateToNow,
                       [&](std::size_t position) {
                           progress.Show(position);
                           return true;
                       },
                       {SystemClock(), locale, JournalFolder()});
    } catch (const TRunError& error) {
        failure = error.what();
    }
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (entries[row].Name != oldNames[row]) {
            PrintChange(oldNames[row], entries[row].Name);
        }
    }
    if (!failure.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "quorvel-cli: %s\n", failure.c_str());
        return 1;
    }
    PrintSummary(changes, entries.size());
    return 0;
}

} // namespace

int RunRenameCommand(const TCliArguments& arguments) {
    const TSettings settings = ReadSettings(arguments);
    const TPreparedRules rules(settings.Rules);
    CheckPatterns(rules);
    const std::string folder =
        AbsoluteFolder(arguments.Folder.empty() ? settings.Directory : arguments.Folder);
    CheckListable(folder);
    const TListLocale locale = ReadListLocale();
    TUnlistedNames unlisted;
    TListEntries entries =
        PreviewFolder(folder, settings, rules, arguments.SortKey, locale, unlisted);
    const TRenamePlan plan = PlanRenames(entries, unlisted, NameLengthLimit(folder));
    if (arguments.DryRun || (CountChanges(entries) == 0 && !settings.SetDateToNow)) {
        return ShowChanges(entries, plan);
    }
    if (plan.ConflictCount > 0) {
        return RefuseConflicts(entries, plan);
    }
    if (!Confirmed(arguments.Yes, "Are you sure to rename selected files?")) {
        std::fputs("Nothing renamed.\n", stderr);
        return 0;
    }
    return RenameEntries(entries, folder, settings, locale);
}
