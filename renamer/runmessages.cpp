/*
 * Builds the texts shown around a run and an Undo as TTextMessage values: sentences marked for
 * translation, with the strings for their %1, %2 and %3. The functions work from their arguments
 * alone and share no state, so they can be called in any order. PlannedRunCounts walks the steps
 * of a plan and RunCountsMessage puts its result in words, while ConflictsMessage reads the
 * conflicts of the plan row by row beside the entries.
 */
#include "renamer/runmessages.h"

#include "run/runerror.h"

namespace {

// How many entries in conflict the message names one by one.
constexpr std::size_t shownConflicts = 5;

} // namespace

TTextMessage RenameQuestion(std::string_view shownFolder) {
    if (shownFolder.empty()) {
        return TTextMessage().Add(
            QT_TRANSLATE_NOOP("Messages", "Are you sure to rename selected files?"), {});
    }
    return TTextMessage().Add(
        QT_TRANSLATE_NOOP("Messages", "Are you sure to rename selected files in %1?"),
        {std::string(shownFolder)});
}

// Each entry may add to a count at just one of its steps. In a cycle of three entries, two
// rsRename steps and one rsFromTemporary step give 3 renamed, and the step that moves the first
// entry aside counts for nothing.
TRunCounts PlannedRunCounts(const TRenamePlan& plan, bool setDateToNow) {
    TRunCounts counts;
    std::size_t kept = 0;
    for (const TRenameStep& step : plan.Steps) {
        // A cycle's first entry has two steps; it is renamed at its second.
        if (step.Kind == rsRename || step.Kind == rsFromTemporary) {
            ++counts.Renamed;
        } else if (step.Kind == rsKeep) {
            // An entry that keeps its name still gets the date of the run, so with setDateToNow 3
            // renamed and 2 kept entries give 5 stamped.
            ++kept;
        }
    }
    counts.Stamped = setDateToNow ? counts.Renamed + kept : 0;
    return counts;
}

TTextMessage RunCountsMessage(const TRunCounts& counts) {
    const bool one = counts.Renamed == 1;
    // The renamed entries are part of Stamped, so zero here means either that no dates are set or
    // that there is nothing to rename or stamp.
    if (counts.Stamped == 0) {
        return TTextMessage().Add(
            one ? QT_TRANSLATE_NOOP("Messages", "%1 entry will be renamed.")
                : QT_TRANSLATE_NOOP("Messages", "%1 entries will be renamed."),
            {std::to_string(counts.Renamed)});
    }
    return TTextMessage().Add(
        one ? QT_TRANSLATE_NOOP("Messages", "%1 entry will be renamed, %2 stamped.")
            : QT_TRANSLATE_NOOP("Messages", "%1 entries will be renamed, %2 stamped."),
        {std::to_string(counts.Renamed), std::to_string(counts.Stamped)});
}

// The plan must be made from these very entries: Conflicts is indexed by row without a bounds
// check. With 8 conflicts the message has its heading, five lines and "and 3 more."
TTextMessage ConflictsMessage(const TListEntries& entries, const TRenamePlan& plan,
                              const TConflictText& reasonOf) {
    TTextMessage message;
    message.Add(
        plan.ConflictCount == 1
            ? QT_TRANSLATE_NOOP("Messages",
                                "%1 selected entry is in conflict, so nothing was renamed:")
            : QT_TRANSLATE_NOOP("Messages",
                                "%1 selected entries are in conflict, so nothing was renamed:"),
        {std::to_string(plan.ConflictCount)});
    std::size_t shown = 0;
    // Stops at the fifth conflict, so the rest of a long list is not walked.
    for (std::size_t row = 0; row < entries.size() && shown < shownConflicts; ++row) {
        if (IsConflict(plan.Conflicts[row])) {
            message.Add(
                QT_TRANSLATE_NOOP("Messages", "%1 to %2: %3"),
                {QuotedStr(entries[row].Name), QuotedStr(entries[row].Preview),
                 reasonOf ? reasonOf(row) : std::string(ConflictReason(plan.Conflicts[row]))});
            ++shown;
        }
    }
    // Compared before subtracting, as the difference of two unsigned counts would wrap below zero.
    if (plan.ConflictCount > shown) {
        message.Add(QT_TRANSLATE_NOOP("Messages", "and %1 more."),
                    {std::to_string(plan.ConflictCount - shown)});
    }
    return message;
}

TTextMessage UnsafeRenamesQuestion(const TTextMessage& risk) {
    // Works on a copy, so the caller's risk message stays as it was.
    TTextMessage question = risk;
    question.Add(QT_TRANSLATE_NOOP("Messages", "Rename anyway?"), {});
    return question;
}

TTextMessage StillReadingMessage(std::size_t waitingEntries) {
    return TTextMessage().Add(
        waitingEntries == 1
            ? QT_TRANSLATE_NOOP(
                  "Messages",
                  "%1 selected entry waits for the values of its file, so nothing was renamed.")
            : QT_TRANSLATE_NOOP(
                  "Messages",
                  "%1 selected entries wait for the values of its file, so nothing was renamed."),
        {std::to_string(waitingEntries)});
}

TTextMessage StillListingMessage() {
    return TTextMessage().Add(
        QT_TRANSLATE_NOOP("Messages", "The folder is still being listed, so nothing was renamed."),
        {});
}

TTextMessage UndoQuestion(std::string_view shownFolder, std::size_t entriesToRestore,
                          bool lastRun) {
    // Chooses between two whole sentences instead of inserting a word, because QT_TRANSLATE_NOOP
    // marks literals and a translator needs the full sentence.
    return TTextMessage().Add(
        lastRun ? QT_TRANSLATE_NOOP("Messages",
                                    "Undo the last run in %1? %2 entries get their old names back.")
                : QT_TRANSLATE_NOOP("Messages",
                                    "Undo the run in %1? %2 entries get their old names back."),
        {std::string(shownFolder), std::to_string(entriesToRestore)});
}

TTextMessage UndoneAlreadyMessage(std::string_view shownFolder, bool lastRun) {
    return TTextMessage().Add(
        lastRun ? QT_TRANSLATE_NOOP("Messages", "The last run in %1 was undone already.")
                : QT_TRANSLATE_NOOP("Messages", "The run in %1 was undone already."),
        {std::string(shownFolder)});
}
