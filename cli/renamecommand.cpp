#include "cli/renamecommand.h"

#include "cli/terminal.h"
#include "listing/filelist.h"
#include "listing/listorder.h"
#include "listing/previewpass.h"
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
#include <vector>

namespace {

// The window's executable, whose settings file the command reads by default.
constexpr const char* windowExecutable = "quorvel";

TSettings ReadSettings(const TCliArguments& arguments) {
    const std::string path =
        arguments.SettingsFile.empty() ? SettingsPath(windowExecutable) : arguments.SettingsFile;
    return LoadSettings(TIniFile(path));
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

// The list as the window shows it with every entry selected: sorted, previews computed.
TListEntries PreviewFolder(const std::string& folder, const TSettings& settings, int sortKey,
                           const TListLocale& locale) {
    TCountingImageList images;
    TIconCache icons(images);
    TListEntries entries;
    FillFileList(entries, folder, settings.Mask, locale, icons);
    for (TListEntry& entry : entries) {
        entry.Selected = true;
    }
    AlphaSort(entries, {sortKey, false, icons.FolderImageIndex()});
    UpdatePreviews(entries, settings.Rules, icons);
    return entries;
}

std::size_t CountChanges(const TListEntries& entries) {
    std::size_t changes = 0;
    for (const TListEntry& entry : entries) {
        changes += entry.Preview != entry.Name ? 1 : 0;
    }
    return changes;
}

void PrintSummary(std::size_t changes, std::size_t entryCount) {
    std::printf("%zu to rename, %zu unchanged\n", changes, entryCount - changes);
}

// Renames as the window does, naming each entry in the output once it is renamed.
int RenameEntries(TListEntries& entries, const std::string& folder, const TSettings& settings,
                  const TListLocale& locale) {
    std::vector<std::string> oldNames;
    oldNames.reserve(entries.size());
    for (const TListEntry& entry : entries) {
        oldNames.push_back(entry.Name);
    }
    const std::size_t changes = CountChanges(entries);
    try {
        TProgressLine progress("Renaming", entries.size());
        RenameSelected(entries, folder, settings.SetDateToNow,
                       [&](std::size_t position) {
                           const std::size_t row = position - 1;
                           if (entries[row].Name != oldNames[row]) {
                               PrintChange(oldNames[row], entries[row].Name);
                           }
                           progress.Show(position);
                           return true;
                       },
                       {SystemClock(), locale, JournalFolder()});
    } catch (const TRunError& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "quorvel-cli: %s\n", error.what());
        return 1;
    }
    PrintSummary(changes, entries.size());
    return 0;
}

} // namespace

int RunRenameCommand(const TCliArguments& arguments) {
    const TSettings settings = ReadSettings(arguments);
    const std::string folder =
        AbsoluteFolder(arguments.Folder.empty() ? settings.Directory : arguments.Folder);
    CheckListable(folder);
    const TListLocale locale = ReadListLocale();
    TListEntries entries = PreviewFolder(folder, settings, arguments.SortKey, locale);
    const std::size_t changes = CountChanges(entries);
    if (arguments.DryRun || (changes == 0 && !settings.SetDateToNow)) {
        for (const TListEntry& entry : entries) {
            if (entry.Preview != entry.Name) {
                PrintChange(entry.Name, entry.Preview);
            }
        }
        PrintSummary(changes, entries.size());
        return 0;
    }
    if (!Confirmed(arguments.Yes, "Are you sure to rename selected files?")) {
        std::fputs("Nothing renamed.\n", stderr);
        return 0;
    }
    return RenameEntries(entries, folder, settings, locale);
}
