/*
 * Checks the texts for sizes and dates against a fixed test locale, and the way back from a date
 * text to a number of seconds. Formatting and reading use the same locale formats, so a time read
 * back is only as exact as the text that shows it. The last test reads the formats from the
 * process's own locale.
 */
#include "listing/localetexts.h"
#include "testlocale.h"
#include "tests/support/localtimes.h"

#include <clocale>
#include <gtest/gtest.h>

namespace {

TEST(SizeText, GroupsDigitsByThrees) {
    const TListLocale comma = TestLocale();
    EXPECT_EQ(FormatSize(0, comma), "0");
    EXPECT_EQ(FormatSize(999, comma), "999");
    EXPECT_EQ(FormatSize(1000, comma), "1,000");
    EXPECT_EQ(FormatSize(1234567, comma), "1,234,567");
    EXPECT_EQ(FormatSize(UINT64_MAX, comma), "18,446,744,073,709,551,615");

    // The separator is a string inserted whole, so it may take several bytes, and an empty one
    // leaves the digits ungrouped.
    TListLocale other = comma;
    other.ThousandSeparator = "\xE2\x80\xAF"; // a narrow no-break space, three bytes
    // The literal is split because a hex escape takes in every hex digit that follows: "\xAF234"
    // would be read as one oversized character.
    EXPECT_EQ(FormatSize(1234567, other), "1\xE2\x80\xAF"
                                          "234\xE2\x80\xAF"
                                          "567");
    other.ThousandSeparator = "";
    EXPECT_EQ(FormatSize(1234567, other), "1234567");
}

TEST(DateTimeText, DateAndTimeButDateOnlyAtMidnight) {
    const TListLocale locale = TestLocale();
    EXPECT_EQ(FormatDateTime(BrokenDownTime(2024, 3, 5, 13, 45, 30), locale),
              "05/03/2024 13:45:30");
    EXPECT_EQ(FormatDateTime(BrokenDownTime(2024, 3, 5, 0, 0, 0), locale), "05/03/2024");
    // The time is dropped only when hour, minute and second are all zero; two seconds past
    // midnight is enough to show it.
    EXPECT_EQ(FormatDateTime(BrokenDownTime(2024, 3, 5, 0, 0, 2), locale), "05/03/2024 00:00:02");
    EXPECT_EQ(FormatDateTime(BrokenDownTime(1975, 6, 1, 12, 0, 0), locale), "01/06/1975 12:00:00");
}

TEST(DateTimeText, ReadsBackWhatTheTextShows) {
    const TListLocale locale = TestLocale();
    const TLocalSeconds noon = ReadDateTime("05/03/2024 12:00:00", locale);
    // A date without a time reads as midnight, 43200 seconds before noon.
    EXPECT_EQ(ReadDateTime("05/03/2024", locale), noon - 12 * 3600);
    EXPECT_EQ(ReadDateTime("05/03/2024 12:00:02", locale), noon + 2);
    EXPECT_EQ(ReadDateTime("06/03/2024", locale), noon + 12 * 3600);
    EXPECT_EQ(ReadDateTime("01/01/1970", locale), 0);
    // Times before 1970 are ordinary negative values, so a negative result does not by itself mean
    // an unreadable text.
    EXPECT_LT(ReadDateTime("31/12/1969 23:59:58", locale), 0);
    EXPECT_EQ(ReadDateTime("01/01/2150 00:00:02", locale) - ReadDateTime("01/01/2150", locale), 2);

    // A format without seconds cannot tell two times of the same minute apart.
    TListLocale minutes = locale;
    minutes.LongTimeFormat = "%H:%M";
    const std::string early = FormatDateTime(BrokenDownTime(2024, 3, 5, 13, 45, 10), minutes);
    const std::string late = FormatDateTime(BrokenDownTime(2024, 3, 5, 13, 45, 50), minutes);
    EXPECT_EQ(ReadDateTime(early, minutes), ReadDateTime(late, minutes));
}

TEST(DateTimeText, UnreadableTextCountsAsEarliest) {
    const TListLocale locale = TestLocale();
    // The whole text must fit the format: even one trailing space after a valid date makes it
    // unreadable.
    for (const char* text : {
             "",
             "yesterday",
             "05/03/2024 ",
             "05/03/2024 13:45:30 x",
         }) {
        EXPECT_EQ(ReadDateTime(text, locale), UnreadableDateTime) << text;
    }
    EXPECT_LT(UnreadableDateTime, ReadDateTime("01/01/0001", locale));
}

TEST(ListLocale, ReadsTheProcessLocale) {
    // Copied into a string because a later setlocale call may overwrite the text its result points
    // to. The locale belongs to the whole process, so it is put back for the tests that follow.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const TListLocale locale = ReadListLocale();
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(locale.ThousandSeparator, "");
    EXPECT_EQ(locale.ShortDateFormat, "%m/%d/%y");
    EXPECT_EQ(locale.LongTimeFormat, "%H:%M:%S");
}

} // namespace
