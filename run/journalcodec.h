#pragma once

#include "run/entrystates.h"
#include "run/runend.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a journal file: the magic text, one state byte ('R' for a run, 'U' once it
// is undone, 'P' once an Undo gave some of its entries back but not all) and then records, each a
// 32-bit length, that many bytes of body and a 32-bit checksum of the body. A header record opens
// the journal and one step record follows per planned step. The header tells how many steps follow
// and how long the whole journal is, so that a journal cut short is told from a damaged one
// (journals written before it told neither still read). Once the run is over, an end record
// after the steps tells how it ended; a journal without one is a run that ended without a
// record (it was killed, or ran before runs recorded their end). Names are bytes; any name
// reads back exactly. The steps of a run over a folder tree are told apart by folder: a
// folder record before a step names the folder (its path relative to the run's folder and
// its identity) of that step and the steps after it, up to the next folder record; steps
// before the first folder record are in the run's folder itself, so a journal of one folder
// holds no folder record (and journals written before folder records were read the same).

// One planned step of a run: the entry it moves from its old name to its new one (the
// same name when the step only stamps), and, when the run stamps, the entry's times before
// the stamp; the folder that holds the entry, by its path relative to the run's folder as
// the run's list named it, empty for the run's folder itself, and its identity (all 0 for
// the run's folder itself, whose identity the journal's FolderId is).
struct TJournalStep {
    std::string OldName;
    std::string NewName;
    TEntryId Entry;
    std::optional<TEntryTimes> Times;
    std::string Folder = {};
    TEntryId FolderId = {};
    bool operator==(const TJournalStep&) const = default;
};

// A run as its journal tells it.
struct TRunJournal {
    std::string Folder;
    TEntryId FolderId;
    // The write time that the run gives the entries it stamps; empty when it stamps none.
    std::optional<TFileTime> Stamp;
    std::vector<TJournalStep> Steps;
    bool Undone = false;
    // An Undo gave some of the run's entries their old names back, and skipped others or was
    // cancelled; another Undo may give back more.
    bool PartlyUndone = false;
    // The planned steps that a journal cut short no longer holds.
    std::size_t Unread = 0;
    // Whether the bytes are damaged: a record that is not sound with more bytes after it,
    // a journal longer than its header says, or one of its length that does not hold
    // exactly the steps its header names. Steps then holds the steps before the damage.
    bool Damaged = false;
    // When the run wrote its journal, by the clock that gives files their times: every
    // entry of the run was born by then. Empty in journals written before it was kept.
    std::optional<TFileTime> Started = std::nullopt;
    // How the run ended; empty when the journal holds no end record.
    std::optional<TRunEnd> End = std::nullopt;
    bool operator==(const TRunJournal&) const = default;
};

// Where the state byte lies in a journal file, and the byte that marks its run undone.
constexpr std::size_t journalStateOffset = 8;
constexpr char undoneJournalState = 'U';
constexpr char partlyUndoneJournalState = 'P';

// Appends the start of a journal of a run that is not undone: the magic text, the state
// and the header with the run's folder, its identity, stamp and start (its steps are not
// read). FinishJournal completes the header once the steps are appended.
void AppendJournalHeader(std::string& bytes, const TRunJournal& run);

// Appends the record of one step; its entry's times when given.
void AppendJournalStep(std::string& bytes, std::string_view oldName, std::string_view newName,
                       const TEntryId& entry, const std::optional<TEntryTimes>& times);

// Appends the record of the folder of the steps appended after it: its path relative to the
// run's folder (names joined by "/", each a plain name; empty for the run's folder itself)
// and its identity.
void AppendJournalFolder(std::string& bytes, std::string_view folder, const TEntryId& identity);

// Writes the number of steps appended and the journal's length into its header.
void FinishJournal(std::string& bytes, std::size_t steps);

// The record of how the run ended, which its journal ends with.
std::string JournalEndRecord(const TRunEnd& end);

// The journal that the bytes hold. Bytes cut anywhere, as a crash leaves them, read as far
// as their last whole step, the steps after it counted as Unread; damaged bytes read as
// Damaged. A step whose names are no plain names is damage too: no run journals one, nor
// a folder whose path is not made of plain names.
// An end record cut short after the last step is one that a crash cut: the run ended
// without a record. An end record that
// counts more steps done than the journal holds is damage. Empty when the magic text or a
// whole and sound header is missing.
std::optional<TRunJournal> DecodeJournal(std::string_view bytes);

// How many of the journal's steps, from its first, its run may have carried out: those
// before the stop its end record tells, else all.
std::size_t StepsTaken(const TRunJournal& journal);
