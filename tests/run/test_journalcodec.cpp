#include "run/journalcodec.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The journal's bytes, a folder record before each step whose folder is not the one before.
std::string Encode(const TRunJournal& journal) {
    std::string bytes;
    AppendJournalHeader(bytes, journal);
    std::string folder;
    for (const TJournalStep& step : journal.Steps) {
        if (step.Folder != folder) {
            AppendJournalFolder(bytes, step.Folder, step.FolderId);
            folder = step.Folder;
        }
        AppendJournalStep(bytes, step.OldName, step.NewName, step.Entry, step.Times);
    }
    FinishJournal(bytes, journal.Steps.size());
    return bytes;
}

// A run over a folder tree: steps in two folders below the run's folder, then in the run's
// folder itself.
TRunJournal TreeJournal() {
    TRunJournal journal{"/f", {1, 2}, std::nullopt, {}};
    journal.Steps = {{"a", "a1", {1, 5}, std::nullopt, "x/y", {1, 4}},
                     {"b", "b1", {1, 6}, std::nullopt, "x/y", {1, 4}},
                     {"y", "y1", {1, 4}, std::nullopt, "x", {1, 3}},
                     {"x", "x1", {1, 3}, std::nullopt}};
    return journal;
}

// The bytes of a small journal, laid out by hand: magic, state, the header record (length,
// kind, folder identity, no stamp, folder path, checksum), one step record with times.
// Journals written by earlier versions must keep reading, so the layout never changes;
// journals now say in their header how many steps and bytes they hold.
TEST(JournalCodec, KeepsItsLayoutOnDisk) {
    const std::string earlier =
        "\x51\x56\x4a\x4f\x55\x52\x4e\x31\x52\x18\x00\x00\x00\x48\x01\x00\x00\x00\x00\x00"
        "\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00\x2f\x66\x3f\xef\xfb"
        "\xea\x3c\x00\x00\x00\x53\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00"
        "\x00\x00\x01\x05\x00\x00\x00\x00\x00\x00\x00\x06\x00\x00\x00\x00\x00\x00\x00\x07"
        "\x00\x00\x00\x00\x00\x00\x00\x08\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x61"
        "\x01\x00\x00\x00\x62\xaa\x1f\x4d\x1b"s;
    const TRunJournal journal{"/f", {1, 2}, std::nullopt, {{"a", "b", {1, 3}, {{{5, 6}, {7, 8}}}}}};
    EXPECT_EQ(DecodeJournal(earlier), journal);
    const std::string sized = "QVJOURN1R\x29\x00\x00\x00I\x01\x00\x00\x00\x00\x00\x00\x00"s;
    EXPECT_EQ(Encode(journal).substr(0, sized.size()), sized);
    EXPECT_EQ(DecodeJournal(Encode(journal)), journal);
}

// Names are bytes of any kind and length; negative and extreme numbers come back as well.
TEST(JournalCodec, ReadsBackAnyNamesAndNumbers) {
    TRunJournal journal{
        "/folder \xff\n'"s,
        {~0ULL, 0},
        TFileTime{-1, 999'999'999},
        {{"\x01", "\n\t..."s, {7, 8}, std::nullopt},
         {std::string(70'000, 'x'), "\xc3(", {~0ULL, ~0ULL}, {{{INT64_MIN, 0}, {INT64_MAX, 1}}}}}};
    journal.Started = TFileTime{1'700'000'000, 999'999'999};
    EXPECT_EQ(DecodeJournal(Encode(journal)), journal);

    std::string undone = Encode(journal);
    undone[journalStateOffset] = undoneJournalState;
    EXPECT_TRUE(DecodeJournal(undone)->Undone);
}

// A journal of one folder written before steps had folders, by the encoder of then: its
// steps are in the run's folder, and a journal of one folder is written the same today.
TEST(JournalCodec, ReadsAJournalOfBeforeFoldersInTheRunsFolder) {
    const std::string earlier =
        "\x51\x56\x4a\x4f\x55\x52\x4e\x31\x52\x39\x00\x00\x00\x49\x02\x00\x00\x00\x00\x00"
        "\x00\x00\x92\x00\x00\x00\x00\x00\x00\x00\x01\x00\xf1\x53\x65\x00\x00\x00\x00\x05"
        "\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00\x00"
        "\x00\x00\x00\x00\x02\x00\x00\x00\x2f\x66\xc1\xd8\x8e\x43\x1c\x00\x00\x00\x53\x01"
        "\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00"
        "\x61\x01\x00\x00\x00\x62\x39\x79\x31\x11\x1c\x00\x00\x00\x53\x01\x00\x00\x00\x00"
        "\x00\x00\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x63\x01\x00\x00"
        "\x00\x64\x60\xf1\xad\x60"s;
    TRunJournal journal{"/f",
                        {1, 2},
                        std::nullopt,
                        {{"a", "b", {1, 3}, std::nullopt}, {"c", "d", {1, 4}, std::nullopt}}};
    journal.Started = TFileTime{1'700'000'000, 5};
    EXPECT_EQ(DecodeJournal(earlier), journal);
    EXPECT_EQ(Encode(journal), earlier);
}

// Each step of a tree's journal reads back with its folder, and a step after a step in
// another folder in the run's folder again.
TEST(JournalCodec, ReadsBackTheFolderOfEachStep) {
    const TRunJournal journal = TreeJournal();
    EXPECT_EQ(DecodeJournal(Encode(journal)), journal);
}

// Every cut of a journal reads as the steps whose records are whole before the cut, once
// the header is, and counts the others unread: a crash cut it while it was written.
TEST(JournalCodec, ReadsACutJournalToItsLastWholeRecord) {
    TRunJournal journal{"/f", {1, 2}, std::nullopt, {}};
    std::vector<std::size_t> recordEnds{Encode(journal).size()};
    for (const char* name : {"a", "bb", "ccc"}) {
        journal.Steps.push_back({name, std::string(name) + "1", {3, 4}, std::nullopt});
        recordEnds.push_back(Encode(journal).size());
    }
    const std::string whole = Encode(journal);
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        const std::optional<TRunJournal> cut = DecodeJournal(whole.substr(0, length));
        if (length < recordEnds[0]) {
            EXPECT_FALSE(cut.has_value()) << length;
            continue;
        }
        ASSERT_TRUE(cut.has_value()) << length;
        const auto wholeSteps = static_cast<std::size_t>(
            std::upper_bound(recordEnds.begin(), recordEnds.end(), length) - recordEnds.begin() -
            1);
        EXPECT_FALSE(cut->Damaged) << length;
        EXPECT_EQ(cut->Unread, 3 - wholeSteps) << length;
        EXPECT_EQ(cut->Steps, std::vector(journal.Steps.begin(),
                                          journal.Steps.begin() + static_cast<long>(wholeSteps)))
            << length;
    }
    EXPECT_FALSE(DecodeJournal("QVJOURN0R"s + whole.substr(journalStateOffset + 1)));
}

// A tree's journal cut anywhere, a folder record included, reads as its whole steps, each in
// its folder, and counts the others unread.
TEST(JournalCodec, ReadsACutTreeJournalToItsLastWholeStep) {
    const TRunJournal journal = TreeJournal();
    const std::string whole = Encode(journal);
    std::vector<std::size_t> stepEnds;
    for (std::size_t steps = 0; steps <= journal.Steps.size(); ++steps) {
        TRunJournal part = journal;
        part.Steps.resize(steps);
        stepEnds.push_back(Encode(part).size());
    }
    for (std::size_t length = stepEnds[0]; length <= whole.size(); ++length) {
        const std::optional<TRunJournal> cut = DecodeJournal(whole.substr(0, length));
        ASSERT_TRUE(cut.has_value()) << length;
        const auto wholeSteps = static_cast<std::size_t>(
            std::upper_bound(stepEnds.begin(), stepEnds.end(), length) - stepEnds.begin() - 1);
        EXPECT_FALSE(cut->Damaged) << length;
        EXPECT_EQ(cut->Unread, journal.Steps.size() - wholeSteps) << length;
        EXPECT_EQ(cut->Steps, std::vector(journal.Steps.begin(),
                                          journal.Steps.begin() + static_cast<long>(wholeSteps)))
            << length;
    }
}

// A folder record that a run never wrote is damage: a byte of it changed, a path that leaves
// the run's folder or is no path of names, a folder record after the last step.
TEST(JournalCodec, TellsADamagedFolderRecord) {
    const TRunJournal journal = TreeJournal();
    std::string changed = Encode(journal);
    changed[changed.find("x/y") + 1] = '-';
    std::vector<std::string> damaged{changed};
    for (const char* path : {"../x", "x//y", "x/", "/x", "x/./y"}) {
        TRunJournal strange = journal;
        strange.Steps[2].Folder = path;
        damaged.push_back(Encode(strange));
    }
    std::string trailing = Encode(journal);
    AppendJournalFolder(trailing, "z", {1, 9});
    damaged.push_back(trailing);
    for (const std::string& bytes : damaged) {
        const std::optional<TRunJournal> read = DecodeJournal(bytes);
        EXPECT_TRUE(!read || read->Damaged) << bytes;
    }
}

// Bytes that a run never wrote are damage, never a shorter run: a bit flipped, a byte
// changed or zeroed anywhere after the header, a byte too many, a step that is no plain
// name, a state that is neither run nor undone. So is a cut in a journal written before
// the header told its length, unless it falls between two records.
TEST(JournalCodec, TellsDamageFromACut) {
    TRunJournal journal{"/f", {1, 2}, std::nullopt, {}};
    for (const char* name : {"a", "bb", "ccc", "dddd"}) {
        journal.Steps.push_back({name, std::string(name) + "1", {3, 4}, std::nullopt});
    }
    const std::string whole = Encode(journal);
    TRunJournal firstStep = journal;
    firstStep.Steps.resize(1);
    // Where the second step's record starts, and its length.
    const std::size_t second = Encode(firstStep).size();
    const std::size_t secondLength = 39;
    const auto changed = [&](std::size_t at, char byte) {
        std::string bytes = whole;
        bytes[at] = byte;
        return bytes;
    };
    const std::pair<const char*, std::string> damaged[] = {
        {"state", changed(journalStateOffset, 'S')},
        {"header", changed(journalStateOffset + 20, 'x')},
        {"record length", changed(second, 0x7f)},
        {"record body", changed(second + 20, 'x')},
        {"checksum", changed(whole.size() - 1, '\0')},
        {"zeroed step", whole.substr(0, second) + std::string(secondLength, '\0') +
                            whole.substr(second + secondLength)},
        {"a byte more", whole + '\0'},
    };
    for (const auto& [what, bytes] : damaged) {
        const std::optional<TRunJournal> read = DecodeJournal(bytes);
        EXPECT_TRUE(!read || read->Damaged) << what;
    }
    TRunJournal slashed = journal;
    slashed.Steps[1].NewName = "../b";
    EXPECT_TRUE(DecodeJournal(Encode(slashed))->Damaged);
    EXPECT_EQ(DecodeJournal(whole)->Unread, 0U);
    EXPECT_FALSE(DecodeJournal(whole)->Damaged);
}

// The end record after the steps tells how the run ended; it never changes its layout. Cut
// short by a crash, it reads as a run that ended without a record; any other damage to it,
// a byte after it or more steps done than the journal holds is damage.
TEST(JournalCodec, ReadsHowTheRunEnded) {
    TRunJournal journal{"/f", {1, 2}, std::nullopt, {}};
    for (const char* name : {"a", "bb", "ccc"}) {
        journal.Steps.push_back({name, std::string(name) + "1", {3, 4}, std::nullopt});
    }
    const std::string steps = Encode(journal);
    const std::string end = JournalEndRecord({TRunOutcome::Interrupted, 2});
    EXPECT_EQ(end.substr(0, 14), "\x0a\x00\x00\x00\x45\x02\x02\x00\x00\x00\x00\x00\x00\x00"s);
    EXPECT_EQ(DecodeJournal(steps)->End, std::nullopt);
    for (const TRunOutcome outcome : {TRunOutcome::Complete, TRunOutcome::Cancelled,
                                      TRunOutcome::Interrupted, TRunOutcome::Failed}) {
        const std::optional<TRunJournal> read =
            DecodeJournal(steps + JournalEndRecord({outcome, 3}));
        EXPECT_EQ(read->End, (TRunEnd{outcome, 3}));
        EXPECT_FALSE(read->Damaged);
    }
    for (std::size_t length = 0; length < end.size(); ++length) {
        const std::optional<TRunJournal> cut = DecodeJournal(steps + end.substr(0, length));
        EXPECT_EQ(cut->End, std::nullopt) << length;
        EXPECT_FALSE(cut->Damaged) << length;
        EXPECT_EQ(cut->Steps.size(), 3U) << length;
    }
    std::string changed = end;
    changed[6] = 1;
    const std::pair<const char*, std::string> damaged[] = {
        {"a byte after it", steps + end + '\0'},
        {"a changed byte", steps + changed},
        {"a zeroed record", steps + std::string(end.size(), '\0')},
        {"a byte too few at its start", steps + end.substr(1)},
        {"more steps done than held", steps + JournalEndRecord({TRunOutcome::Complete, 4})},
        {"two end records", steps + end + end},
        {"an unknown outcome", steps + JournalEndRecord({static_cast<TRunOutcome>(9), 1})},
    };
    for (const auto& [what, bytes] : damaged) {
        EXPECT_TRUE(DecodeJournal(bytes)->Damaged) << what;
    }
}

} // namespace
