#include "renamer/runmessages.h"

#include "run/runerror.h"

namespace {

// How many entries in conflict the message names one by one.
constexpr std::size_t shownConflicts = 5;

} // namespace

std::string RenameQuestion(std::string_view shownFolder) {
    std::string question = "Are you sure to rename selected files";
    if (!shownFolder.empty()) {
        question.append(" in ").append(shownFolder);
    }
    return question + "?";
}

std::string ConflictsMessage(const TListEntries& entries, const TRenamePlan& plan,
                             const TConflictText& reasonOf) {
    std::string message =
        std::to_string(plan.ConflictCount) +
        (plan.ConflictCount == 1 ? " selected entry is" : " selected entries are") +
        " in conflict, so nothing was renamed:";
    std::size_t shown = 0;
    for (std::size_t row = 0; row < entries.size() && shown < shownConflicts; ++row) {
        if (IsConflict(plan.Conflicts[row])) {
            message.append("\n")
                .append(QuotedStr(entries[row].Name))
                .append(" to ")
                .append(QuotedStr(entries[row].Preview))
                .append(": ")
                .append(reasonOf ? reasonOf(row)
                                 : std::string(ConflictReason(plan.Conflicts[row])));
            ++shown;
        }
    }
    if (plan.ConflictCount > shown) {
        message.append("\nand ")
            .append(std::to_string(plan.ConflictCount - shown))
            .append(" more.");
    }
    return message;
}

std::string StillReadingMessage(std::size_t waitingEntries) {
    return std::to_string(waitingEntries) +
           (waitingEntries == 1 ? " selected entry waits" : " selected entries wait") +
           " for the values of its file, so nothing was renamed.";
}

namespace {

std::string RunIn(std::string_view shownFolder, bool lastRun) {
    return std::string(lastRun ? "the last run in " : "the run in ") + std::string(shownFolder);
}

} // namespace

std::string UndoQuestion(std::string_view shownFolder, std::size_t entriesToRestore, bool lastRun) {
    return "Undo " + RunIn(shownFolder, lastRun) + "? " + std::to_string(entriesToRestore) +
           " entries get their old names back.";
}

std::string UndoneAlreadyMessage(std::string_view shownFolder, bool lastRun) {
    std::string message = RunIn(shownFolder, lastRun) + " was undone already.";
    message.front() = 'T';
    return message;
}
