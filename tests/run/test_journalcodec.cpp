#include "run/journalcodec.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

std::string Encode(const TRunJournal& journal) {
    std::string bytes;
    AppendJournalHeader(bytes, journal.FolderId, journal.Stamp, journal.Folder);
    for (const TJournalStep& step : journal.Steps) {
        AppendJournalStep(bytes, step.OldName, step.NewName, step.Entry, step.Times);
    }
    return bytes;
}

// The bytes of a small journal, laid out by hand: magic, state, the header record (length,
// kind, folder identity, no stamp, folder path, checksum), one step record with times.
// Journals written by earlier versions must keep reading, so the layout never changes.
TEST(JournalCodec, KeepsItsLayoutOnDisk) {
    const std::string expected =
        "\x51\x56\x4a\x4f\x55\x52\x4e\x31\x52\x18\x00\x00\x00\x48\x01\x00\x00\x00\x00\x00"
        "\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x00\x00\x2f\x66\x3f\xef\xfb"
        "\xea\x3c\x00\x00\x00\x53\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00"
        "\x00\x00\x01\x05\x00\x00\x00\x00\x00\x00\x00\x06\x00\x00\x00\x00\x00\x00\x00\x07"
        "\x00\x00\x00\x00\x00\x00\x00\x08\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x61"
        "\x01\x00\x00\x00\x62\xaa\x1f\x4d\x1b"s;
    const TRunJournal journal{"/f", {1, 2}, std::nullopt, {{"a", "b", {1, 3}, {{{5, 6}, {7, 8}}}}}};
    EXPECT_EQ(Encode(journal), expected);
    EXPECT_EQ(DecodeJournal(expected), journal);
}

// Names are bytes of any kind and length; negative and extreme numbers come back as well.
TEST(JournalCodec, ReadsBackAnyNamesAndNumbers) {
    const TRunJournal journal{
        "/folder \xff\n'"s,
        {~0ULL, 0},
        TFileTime{-1, 999'999'999},
        {{"", "zero\0byte"s, {7, 8}, std::nullopt},
         {std::string(70'000, 'x'), "\xc3(", {~0ULL, ~0ULL}, {{{INT64_MIN, 0}, {INT64_MAX, 1}}}}}};
    EXPECT_EQ(DecodeJournal(Encode(journal)), journal);

    std::string undone = Encode(journal);
    undone[journalStateOffset] = undoneJournalState;
    EXPECT_TRUE(DecodeJournal(undone)->Undone);
}

// Every cut of a journal reads as the steps whose records are whole before the cut, once
// the header is; a damaged byte ends it at the record it lies in.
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
        EXPECT_EQ(cut->Steps, std::vector(journal.Steps.begin(),
                                          journal.Steps.begin() + static_cast<long>(wholeSteps)))
            << length;
    }
    std::string damaged = whole;
    damaged[recordEnds[2] + 6] ^= 0x01;
    EXPECT_EQ(DecodeJournal(damaged)->Steps.size(), 2U);
    EXPECT_FALSE(DecodeJournal("QVJOURN0R"s + whole.substr(journalStateOffset + 1)));
}

} // namespace
