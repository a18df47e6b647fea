#include "cli/renamecommand.h"

#include "cli/changeoutput.h"
#include "cli/changereport.h"
#include "cli/handnames.h"
#include "cli/interruption.h"
#include "cli/shownname.h"
#include "cli/terminal.h"
#include "pattern/patterntemplate.h"
#include "renamer/folderrenamer.h"
#include "renamer/runmessages.h"
#include "run/statefolder.h"
#include "settings/presets.h"
#include "settings/settings.h"
#include "settings/textfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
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

// The settings file named on the command line must exist and be readable, unlike the
// window's own, whose absence means defaults. It is read once, so a pipe works too.
TIniValues ReadNamedSettings(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = ReadTextFile(path);
    } catch (const std::system_error& error) {
        throw TUsageError(error.what());
    }
    if (!text) {
        throw TUsageError("the settings file '" + path + "' does not exist");
    }
    return TIniValues(*text);
}

TIniValues ReadSettingsValues(const TCliArguments& arguments) {
    if (!arguments.SettingsFile.empty()) {
        return ReadNamedSettings(arguments.SettingsFile);
    }
    return TIniFile(SettingsPath(windowExecutable)).ReadValues();
}

// Stops at a pattern of an active "Find and Replace" mode that does not compile, or a
// template of the name mode "Pattern" that does not parse, either of which would otherwise
// change no name without a word.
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
    if (const TPatternTemplate* pattern = rules.Pattern();
        pattern != nullptr && !pattern->IsValid()) {
        throw TPatternError("the pattern of the name rule does not parse: " + pattern->Error());
    }
}

[[noreturn]] void ThrowFolderError(const std::string& folder, const char* reason) {
    throw TFolderError("cannot list the folder '" + folder + "': " + reason);
}

// FOLDER, or else the folder the settings file names, exactly as it names it. The window
// shows the documents folder in place of one that is gone or not absolute; a script never
// acts on a folder it did not name, nor on one relative to wherever it was started.
std::string FolderToRename(const TCliArguments& arguments, const TIniValues& settingsValues) {
    if (!arguments.Folder.empty()) {
        return arguments.Folder;
    }
    const std::string named = NamedDirectory(settingsValues);
    if (named.empty()) {
        throw TUsageError("no FOLDER given, and the settings file names no folder");
    }
    if (named.front() != '/') {
        ThrowFolderError(named, "the settings file names it by a relative path");
    }
    return named;
}

// The folder as the file system resolves it ("lnk/.." is the parent of the link's target,
// not the current folder), as an absolute path without links, "." or "..".
std::string ResolvedFolder(const std::string& folder) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(folder.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) {
        ThrowFolderError(folder, std::strerror(errno));
    }
    return resolved.get();
}

void CheckListable(const std::string& folder) {
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) {
        ThrowFolderError(folder, std::strerror(errno));
    }
    closedir(directory);
}

// The folder as the window lists it by the masks, sorted by the key asked for. Sizes and
// dates are read only for an order by them: nothing here shows them, and a stamp sets the
// dates without reading them.
TListRequest ListRequest(const std::string& folder, std::string_view masks, int sortKey,
                         const TTreeLook& look = {}) {
    TListRequest request;
    request.Folder = folder;
    request.Masks = masks;
    request.SortKey = sortKey;
    request.Look = look;
    request.Detail = sortKey == 1 || sortKey == -1 ? TScanDetail::NamesAndKinds : TScanDetail::Full;
    return request;
}

// The name of the row's entry, or its new name, shown by its path relative to the folder, as
// an entry of a tree is told from others of its name.
std::string ShownPath(const TFolderRenamer& renamer, std::size_t row, std::string_view name) {
    return renamer.Folders().RelativePath(renamer.Entries()[row].Folder, name);
}

std::string ChangeLineOf(const TFolderRenamer& renamer, std::size_t row, std::string_view reason) {
    const TListEntry& entry = renamer.Entries()[row];
    return ChangeLine(ShownPath(renamer, row, entry.Name), ShownPath(renamer, row, entry.Preview),
                      reason);
}

// The folders of a tree that could not be read are left out, which a run must not hide.
void ReportUnreadable(const TUnreadableFolders& unreadable) {
    if (unreadable.Count > 0) {
        const std::string first = unreadable.First.empty() ? "." : ShownName(unreadable.First);
        std::fprintf(stderr,
                     "quorvel-cli: %zu %s could not be read, their entries left out; "
                     "the first: %s\n",
                     unreadable.Count, unreadable.Count == 1 ? "folder" : "folders", first.c_str());
    }
}

// Whether the row is listed as a change: it is selected (an entry left out for its
// conflict is not) and its Preview differs from its Name, or it gets no new name, whose
// Preview is its Name and whose file lacks what the template asks.
bool IsListedChange(const TFolderRenamer& renamer, std::size_t row) {
    const TListEntry& entry = renamer.Entries()[row];
    return entry.Selected && (entry.Preview != entry.Name || renamer.Conflict(row) == rcNoValue);
}

// ", N what" for a count above 0; nothing for 0.
std::string CountPart(std::size_t count, const char* what) {
    return count > 0 ? ", " + std::to_string(count) + " " + what : std::string();
}

// The last line before a run: the changes that can be made, those that cannot, and the
// entries left out for their conflicts. An entry in conflict is never counted as one to
// rename.
std::string PlanSummary(const TRenamePlan& plan, std::size_t entryCount, std::size_t skipped) {
    const std::size_t toRename = plan.ChangeCount - std::min(plan.ConflictCount, plan.ChangeCount);
    return std::to_string(toRename) + " to rename, " +
           std::to_string(entryCount - plan.ChangeCount - skipped) + " unchanged" +
           CountPart(plan.ConflictCount, "in conflict") + CountPart(skipped, "skipped");
}

// The last line after a run: what it did.
std::string RunSummary(std::size_t renamed, std::size_t entryCount, std::size_t skipped) {
    return std::to_string(renamed) + " renamed, " + std::to_string(entryCount - renamed - skipped) +
           " unchanged" + CountPart(skipped, "skipped");
}

// Every change of the plan, each conflict marked with its reason, and so each second
// listing of a name, which is not counted as a change; then the plan's summary.
void AddPlan(const TFolderRenamer& renamer, TChangeOutput& output, std::size_t skipped) {
    const TListEntries& entries = renamer.Entries();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (IsListedChange(renamer, row)) {
            output.AddChange(ShownPath(renamer, row, entries[row].Name),
                             ShownPath(renamer, row, entries[row].Preview),
                             renamer.ConflictText(row));
        }
    }
    output.AddNote(PlanSummary(renamer.CurrentPlan(), entries.size(), skipped));
}

// A dry run: the plan. Exit code 1 when any change is in conflict or the output could not
// be written.
int ShowChanges(const TFolderRenamer& renamer, TChangeOutput& output, std::size_t skipped) {
    AddPlan(renamer, output, skipped);
    const int written = FinishOutput(output);
    return renamer.CurrentPlan().ConflictCount > 0 ? 1 : written;
}

// Before a real run: the changes in conflict on standard error, as nothing is renamed.
int RefuseConflicts(const TFolderRenamer& renamer) {
    const TListEntries& entries = renamer.Entries();
    const TRenamePlan& plan = renamer.CurrentPlan();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (IsConflict(plan.Conflicts[row])) {
            const std::string line =
                "quorvel-cli: " + ChangeLineOf(renamer, row, renamer.ConflictText(row));
            std::fputs(line.c_str(), stderr);
        }
    }
    std::fprintf(stderr, "quorvel-cli: nothing renamed, %zu in conflict\n", plan.ConflictCount);
    return 1;
}

// Leaves every entry in conflict out of the run, each named on standard error with its
// reason, and plans the others again, keeping their Previews (a number stays the number
// shown). An entry left out keeps its name, which may take the new name of another: that
// one is left out in turn. Returns how many were left out.
std::size_t LeaveOutConflicts(TFolderRenamer& renamer) {
    std::size_t skipped = 0;
    while (renamer.CurrentPlan().ConflictCount > 0) {
        const TListEntries& entries = renamer.Entries();
        for (std::size_t row = 0; row < entries.size(); ++row) {
            if (IsConflict(renamer.Conflict(row))) {
                const std::string line =
                    "quorvel-cli: skipped " + ChangeLineOf(renamer, row, renamer.ConflictText(row));
                std::fputs(line.c_str(), stderr);
                renamer.SetSelected(row, row, false);
                ++skipped;
            }
        }
        renamer.Plan();
    }
    return skipped;
}

// Counts the entries the run renames, and reports each at once by its name before the run
// and its name now, unless the plan was shown before the question.
class TRunReport : public TRenamerObserver {
public:
    TRunReport(const TFolderRenamer& renamer, TChangeReport& report, bool eachRename)
        : FRenamer(renamer), FReport(report), FEachRename(eachRename) {}

    void EntryRenamed(std::size_t position, std::string_view oldName) override {
        ++FRenamed;
        if (FEachRename) {
            FReport.Renamed(ShownPath(FRenamer, position, oldName),
                            ShownPath(FRenamer, position, FRenamer.Entries()[position].Name));
        }
    }

    std::size_t Renamed() const { return FRenamed; }

private:
    const TFolderRenamer& FRenamer;
    TChangeReport& FReport;
    bool FEachRename;
    std::size_t FRenamed = 0;
};

// How a run goes beside the plan.
struct TRunChoices {
    bool SetDateToNow = false;
    bool AllowUnsafeRenames = false;
    // Whether each rename is printed as it lands: not when the whole plan was shown first.
    bool EachRename = true;
    // The entries left out for their conflicts.
    std::size_t Skipped = 0;
};

// Renames as the window does, each rename in the output before the next entry is touched
// (a cycle's renames once the cycle is done) unless the plan was shown, and ends with what
// was done. An interrupt or a failed write stops the run between two entries.
int RenameEntries(TFolderRenamer& renamer, const TRunChoices& choices, TChangeOutput& output) {
    const std::size_t changes = renamer.CurrentPlan().ChangeCount;
    const std::size_t entryCount = renamer.Entries().size();
    TChangeReport report(output, "the run");
    TRunReport runReport(renamer, report, choices.EachRename);
    renamer.SetObserver(&runReport);
    const TInterruption interruption;
    bool stopped = false;
    try {
        TProgressLine progress("Renaming", entryCount);
        TRunEnvironment environment;
        environment.Locale = renamer.Locale();
        environment.JournalFolder = JournalFolder();
        environment.ScannedJustNow = true;
        environment.AllowUnsafeRenames = choices.AllowUnsafeRenames;
        environment.StoppedAs = TRunOutcome::Interrupted;
        renamer.Run(choices.SetDateToNow, environment, [&](std::size_t position) {
            progress.Show(position);
            // A cycle is finished before an interrupt is heeded: when it was the last step,
            // the run is complete, and nothing was stopped.
            stopped = position < entryCount && (report.Failed() || interruption.Requested());
            return !stopped;
        });
    } catch (const TRunError& error) {
        std::fprintf(stderr, "quorvel-cli: %s\n", error.what());
        return 1;
    }
    if (report.Failed()) {
        return 1;
    }
    if (stopped) {
        std::fprintf(stderr, "quorvel-cli: interrupted; %zu of %zu renamed\n", runReport.Renamed(),
                     changes);
        return 130;
    }
    return FinishOutput(output, RunSummary(runReport.Renamed(), entryCount, choices.Skipped));
}

// Lists the folder and gives its entries names by hand, from a list (every entry listed,
// whatever the masks) or from an editor (the entries the masks list); an exit code when it
// stopped with nothing renamed.
std::optional<int> NameByHand(TFolderRenamer& renamer, const std::string& folder,
                              const TSettings& settings, const TCliArguments& arguments) {
    renamer.List(
        ListRequest(folder, arguments.FromList.empty() ? settings.Mask : "", arguments.SortKey));
    if (!arguments.FromList.empty()) {
        GiveListedNames(renamer, arguments);
        return std::nullopt;
    }
    return GiveEditedNames(renamer);
}

} // namespace

int RunRenameCommand(const TCliArguments& arguments) {
    const bool byHand = !arguments.FromList.empty() || arguments.Edit;
    if (!arguments.FromList.empty() && arguments.Edit) {
        throw TUsageError("--from-list and --edit cannot be used together");
    }
    if (byHand && (arguments.Rules.Recursive || arguments.Rules.Depth)) {
        throw TUsageError("--from-list and --edit name the entries of FOLDER alone: leave out "
                          "-r and --depth");
    }
    const TIniValues settingsValues = ReadSettingsValues(arguments);
    TSettings settings = LoadSettings(settingsValues);
    if (!arguments.Preset.empty()) {
        ApplyPreset(settings, TPresetStore().Load(arguments.Preset));
    }
    ApplyRuleOptions(arguments.Rules, settings);
    if (!arguments.SavePreset.empty()) {
        TPresetStore().Save(arguments.SavePreset, PresetOf(settings));
    }
    const TPreparedRules rules(settings.Rules);
    if (!byHand) {
        CheckPatterns(rules);
    }
    const std::string folder = ResolvedFolder(FolderToRename(arguments, settingsValues));
    CheckListable(folder);
    TFolderRenamer renamer(ReadListLocale());
    if (byHand) {
        // Names given by hand are the names wanted: no rule applies, and nothing is stamped.
        settings.SetDateToNow = false;
        if (const std::optional<int> stopped = NameByHand(renamer, folder, settings, arguments)) {
            return *stopped;
        }
    } else {
        // Every entry selected, previewed and planned; the values a "Pattern" template asks
        // for are read on every core first.
        renamer.ListAndPreview(ListRequest(folder, settings.Mask, arguments.SortKey, settings.Look),
                               rules);
        ReportUnreadable(renamer.Unreadable());
    }
    const std::size_t skipped = arguments.SkipConflicts ? LeaveOutConflicts(renamer) : 0;
    const TRenamePlan& plan = renamer.CurrentPlan();
    TChangeOutput output(arguments.NullSeparated);
    if (arguments.DryRun || (plan.ChangeCount == 0 && !settings.SetDateToNow)) {
        return ShowChanges(renamer, output, skipped);
    }
    if (plan.ConflictCount > 0) {
        return RefuseConflicts(renamer);
    }
    if (!arguments.AllowUnsafeRenames) {
        if (const std::optional<TTextMessage> risk = renamer.UnsafeRenamesRisk()) {
            std::fprintf(stderr, "quorvel-cli: %s Give --allow-unsafe-renames to rename anyway.\n",
                         risk->Text().c_str());
            return 2;
        }
    }
    if (!arguments.Yes) {
        // The whole plan comes before the question, so that the answer is given knowing it.
        RequireTerminalInput();
        AddPlan(renamer, output, skipped);
        if (!output.Flush()) {
            ReportWriteError(output, "; nothing renamed");
            return 1;
        }
    }
    if (!Confirmed(arguments.Yes, RenameQuestion(ShownName(folder)).Text())) {
        std::fputs("Nothing renamed.\n", stderr);
        return 0;
    }
    if (arguments.Yes) {
        // Nobody was asked, so the output names the folder first, even for a run that fails
        // at once; output that cannot take it stops the run before anything is renamed.
        output.AddNote("Renaming in " + ShownName(folder) + ":");
        if (!output.Flush()) {
            ReportWriteError(output, "; nothing renamed");
            return 1;
        }
    }
    const TRunChoices choices{.SetDateToNow = settings.SetDateToNow,
                              .AllowUnsafeRenames = arguments.AllowUnsafeRenames,
                              .EachRename = arguments.Yes,
                              .Skipped = skipped};
    return RenameEntries(renamer, choices, output);
}
