/*
 * Checks how a pattern such as "{track:2} - {title}" becomes a file name, or a conflict with its
 * reason when a value is missing. Most tests take a set of values, change what they are about, and
 * pass it with the pattern to a helper that returns either the name or the conflict as one text.
 * The fixture sets the process's time zone for each test, because some times are shown in local
 * time and others as they stand. The last tests check the calendar arithmetic and the reuse of the
 * caller's name buffer.
 */
#include "pattern/applypattern.h"
#include "support/scopedtimezone.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace std::string_literals;

namespace {

using Notes = std::vector<std::string_view>;

// A zone with an odd offset (UTC+5:30) shows which times are shown in local time.
class PatternApply : public ::testing::Test {
protected:
    // A tagged photo-and-song: every field has a value.
    static TPatternValues FullValues() {
        // Taken and Modified differ in year and kind, so a test can tell which one was used. In
        // the fixture's zone the modified time, 20:00 on 31 December 2023, becomes 01:30 on 1
        // January 2024: zone, day, month and year must all be right for a match.
        TPatternValues values;
        values.Taken =
            TTakenTime{WallClockSeconds(2024, 7, 1, 14, 3, 22), TTakenSource::ExifOriginal};
        values.Modified = WallClockSeconds(2023, 12, 31, 20, 0, 0);
        values.Make = "Canon";
        values.Model = "Canon EOS 5D";
        values.Width = 4000;
        values.Height = 3000;
        values.Artist = "Artist";
        values.Album = "Album";
        values.Title = "Title";
        values.Genre = "Jazz";
        values.Year = 1999;
        values.Track = 3;
        values.Disc = 1;
        return values;
    }

    // Returns the name, or "conflict: " and the reason, so that tables can expect either in one
    // column. The pattern must be valid; the outcome is passed on only when the caller asks for
    // it. No parent folders are given, so patterns with {parent} need their own call.
    static std::string Applied(const char* text, const TPatternValues& values,
                               TPatternOutcome* outcome = nullptr) {
        const TPatternTemplate pattern(text);
        EXPECT_TRUE(pattern.IsValid()) << text << ": " << pattern.Error();
        // Starts with a text so that a conflict which fails to clear the name is noticed below.
        std::string name = "left over";
        const TPatternOutcome result = ApplyPattern(pattern, "IMG_0001", "jpg", values, {}, name);
        if (outcome != nullptr) {
            *outcome = result;
        }
        // A name is empty exactly when there is a conflict, except for a pattern without pieces,
        // which gives an empty name and no conflict.
        EXPECT_EQ(result.Conflict.empty(), !name.empty() || pattern.Pieces().empty()) << text;
        return result.Conflict.empty() ? name : "conflict: " + std::string(result.Conflict);
    }

    // In this POSIX notation the sign is reversed: -05:30 lies east of Greenwich, so local time is
    // UTC plus 5:30.
    TScopedTimeZone FZone{"QRV-05:30"};
};

struct Case {
    const char* Template;
    const char* Expected;
};

TEST_F(PatternApply, EachFieldFormatAndWidth) {
    // Doubled braces stand for one plain brace, so "{{{name}}}" is a brace, the field and a brace,
    // while "{{name}}" holds no field. The day of the year is 183 because 2024 is a leap year: 31
    // + 29 + 31 + 30 + 31 + 30 = 182 days come before 1 July, a Monday.
    const Case cases[] = {
        {"{name}.{ext}", "IMG_0001.jpg"},
        {"{{{name}}}", "{IMG_0001}"},
        {"{{name}}", "{name}"},
        {"{date}", "2024-07-01"},
        {"{date:%Y-%m-%d_%H-%M-%S}", "2024-07-01_14-03-22"},
        {"{taken:%y%m%d %H%M%S}", "240701 140322"},
        {"{taken:%j %u %w %I%p}", "183 1 1 02PM"},
        {"{taken:%a %A %b %B}", "Mon Monday Jul July"},
        {"{taken:%F %T}", "2024-07-01 14:03:22"},
        {"{taken:%e|%%}", "1|%"},
        {"{taken:%d/%m}", "01_07"},
        {"{modified}", "2024-01-01"},
        {"{modified:%H:%M}", "01:30"},
        {"{camera}", "Canon EOS 5D"},
        {"{width}x{height}", "4000x3000"},
        {"{track:2} - {artist} - {title}", "03 - Artist - Title"},
        {"{album} ({year}) {genre}", "Album (1999) Jazz"},
        {"{disc}-{track}", "1-3"},
        {"{disc:3}-{track:1}", "001-3"},
        {"no fields", "no fields"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Applied(c.Template, FullValues()), c.Expected) << c.Template;
    }
}

// A width is the least number of digits, never a limit: cutting 1234 to two digits would give
// different tracks the same number.
TEST_F(PatternApply, TrackWiderThanItsPadIsWhole) {
    TPatternValues values = FullValues();
    values.Track = 1234;
    EXPECT_EQ(Applied("{track:2}", values), "1234");
}

TEST_F(PatternApply, MissingValuesAreConflictsWithTheirReason) {
    const TPatternValues none;
    // With several values missing, the first in the pattern gives the reason: the last case names
    // the artist, not the title. {date} asks for a modified time because that is its last resort.
    const Case cases[] = {
        {"{taken}", "no date taken in this file"},
        {"{date}", "no modified time for this file"},
        {"{modified}", "no modified time for this file"},
        {"{camera}", "no camera in this file"},
        {"{width}", "no width in this file"},
        {"{height}", "no height in this file"},
        {"{artist}", "no artist tag"},
        {"{album}", "no album tag"},
        {"{title}", "no title tag"},
        {"{genre}", "no genre tag"},
        {"{year}", "no year tag"},
        {"{track:2}", "no track number tag"},
        {"{disc}", "no disc number tag"},
        {"{name} {artist} {title}", "no artist tag"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Applied(c.Template, none), std::string("conflict: ") + c.Expected) << c.Template;
    }
    // The name and extension come from the file's own name, so they work without any values.
    EXPECT_EQ(Applied("{name}.{ext}", none), "IMG_0001.jpg");
}

TEST_F(PatternApply, TagValuesAreMadeSafe) {
    TPatternValues values;
    // The slash would split the name into folders, so it becomes "_". Control characters are
    // dropped and the blanks at both ends are trimmed.
    values.Artist = " AC/DC\n";
    // The s suffix keeps the whole literal; without it the title would end at the null byte, after
    // "Back".
    values.Title = "Back\0 in\x01 Black  "s;
    // Nothing is left of this album after trimming, so it counts as no tag rather than giving an
    // empty name.
    values.Album = " \t ";
    EXPECT_EQ(Applied("{artist} - {title}", values), "AC_DC - Back in Black");
    EXPECT_EQ(Applied("{album}", values), "conflict: no album tag");
}

TEST_F(PatternApply, CameraIsMakeAndModelOrTheModelAlone) {
    struct CameraCase {
        std::optional<std::string> Make;
        std::optional<std::string> Model;
        const char* Expected;
    };
    // The make is left out when the model already starts with it, compared after trimming and
    // without regard to case: "CANON " and "Canon EOS R5" give "Canon EOS R5". "NIKON CORPORATION"
    // is not the start of "NIKON D750", so both stay. A blank make or model counts as missing.
    const CameraCase cases[] = {
        {"NIKON CORPORATION", "NIKON D750", "NIKON CORPORATION NIKON D750"},
        {"Canon", "Canon EOS R5", "Canon EOS R5"},
        {"CANON ", "Canon EOS R5", "Canon EOS R5"},
        {"Apple", "iPhone 12", "Apple iPhone 12"},
        {"Apple", std::nullopt, "Apple"},
        {"Apple", "  ", "Apple"},
        {std::nullopt, "iPhone 12", "iPhone 12"},
        {"  ", "iPhone/12", "iPhone_12"},
        {" ", " ", "conflict: no camera in this file"},
    };
    for (const CameraCase& c : cases) {
        TPatternValues values;
        values.Make = c.Make;
        values.Model = c.Model;
        EXPECT_EQ(Applied("{camera}", values), c.Expected)
            << c.Make.value_or("-") << " | " << c.Model.value_or("-");
    }
}

TEST_F(PatternApply, DatePrefersTheDateTakenAndNamesItsSource) {
    TPatternValues values = FullValues();
    TPatternOutcome outcome;
    EXPECT_EQ(Applied("{date:%F %T}", values, &outcome), "2024-07-01 14:03:22");
    // Only the source used is set, although the values hold a modified time as well.
    EXPECT_EQ(outcome.Sources, (TDateSources{.ExifTaken = true}));
    EXPECT_EQ(DateSourceNotes(outcome.Sources), (Notes{"date taken (EXIF)"}));

    // A video's creation time is UTC, shown in the local zone (UTC+5:30).
    values.Taken = TTakenTime{WallClockSeconds(2024, 7, 1, 22, 0, 0), TTakenSource::VideoCreation};
    EXPECT_EQ(Applied("{date:%F %T}", values, &outcome), "2024-07-02 03:30:00");
    EXPECT_EQ(DateSourceNotes(outcome.Sources), (Notes{"creation time (video)"}));

    // Without a date taken, {date} falls back to the modified time, and the note must say so.
    values.Taken.reset();
    EXPECT_EQ(Applied("{date:%F %T}", values, &outcome), "2024-01-01 01:30:00");
    EXPECT_EQ(DateSourceNotes(outcome.Sources), (Notes{"modified time"}));

    values = FullValues();
    EXPECT_EQ(Applied("{taken:%Y} {modified:%Y}", values, &outcome), "2024 2024");
    EXPECT_EQ(DateSourceNotes(outcome.Sources), (Notes{"date taken (EXIF)", "modified time"}));

    EXPECT_EQ(Applied("{name}", values, &outcome), "IMG_0001");
    // The outcome still held two sources from the call before; a pattern without dates must leave
    // none of them.
    EXPECT_EQ(DateSourceNotes(outcome.Sources), (Notes{}));
}

TEST_F(PatternApply, ExifTimeIsTheWallClockInEveryZone) {
    TPatternValues values = FullValues();
    // This time does not exist in the third zone below, where clocks jump from 02:00 to 03:00 that
    // night. A conversion through local time would move it.
    values.Taken->Seconds = WallClockSeconds(2024, 3, 31, 2, 30, 0);
    for (const char* zone : {"UTC0", "QRV-05:30", "CET-1CEST,M3.5.0,M10.5.0/3", "PST8PDT"}) {
        FZone.Set(zone);
        EXPECT_EQ(Applied("{taken:%F %T}", values), "2024-03-31 02:30:00") << zone;
    }
    // The loop leaves the last zone set, eight hours behind UTC in winter, so 20:00 UTC shows as
    // 12:00. This proves that the zone changes took effect.
    EXPECT_EQ(Applied("{modified:%F %T}", values), "2023-12-31 12:00:00");
}

// The folders above an entry, nearest first, as far as "/"; a level above it has no value.
TEST_F(PatternApply, ParentsByLevelUpToTheRoot) {
    // Index 0 is level 1, the nearest folder. The blanks around "Photos" show that folder names
    // are trimmed as tags are.
    const std::string_view parents[] = {"07", "2024", " Photos "};
    const Case cases[] = {
        {"{parent}", "07"},
        {"{parent:1}_{name}", "07_IMG_0001"},
        {"{parent:3}-{parent:2}", "Photos-2024"},
        {"{parent:4}", "conflict: no folder that many levels up"},
        {"{parent:99}", "conflict: no folder that many levels up"},
    };
    for (const Case& c : cases) {
        const TPatternTemplate pattern(c.Template);
        ASSERT_TRUE(pattern.IsValid()) << c.Template;
        std::string name;
        const TPatternOutcome outcome = ApplyPattern(pattern, "IMG_0001", "jpg", {}, parents, name);
        EXPECT_EQ(outcome.Conflict.empty() ? name : "conflict: " + std::string(outcome.Conflict),
                  c.Expected)
            << c.Template;
    }
    EXPECT_TRUE(TPatternTemplate("{parent:2}").Needs().ParentNames);
    // Folder names come from the path, so such a pattern must not cause files to be opened.
    EXPECT_FALSE(TPatternTemplate("{parent:2}").Needs().ReadsFiles());
}

TEST(WallClockSeconds, CountsCalendarDaysWithoutAZone) {
    EXPECT_EQ(WallClockSeconds(1970, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(WallClockSeconds(2000, 3, 1, 0, 0, 1), 951868801);
    // One second before 1970 is -1, so days before the epoch must count downwards.
    EXPECT_EQ(WallClockSeconds(1969, 12, 31, 23, 59, 59), -1);
    EXPECT_EQ(WallClockSeconds(2024, 2, 29, 12, 0, 0), 1709208000);
}

TEST_F(PatternApply, ReusesTheNameBufferAndClearsItOnAConflict) {
    const TPatternTemplate pattern("{artist}");
    TPatternValues values;
    values.Artist = "Someone";
    std::string name;
    // Room for 64 characters is reserved before the address is taken, so "Someone" fits without a
    // new allocation and a changed address would mean that the buffer was replaced.
    name.reserve(64);
    const char* buffer = name.data();
    EXPECT_TRUE(ApplyPattern(pattern, "a", "b", values, {}, name).Conflict.empty());
    EXPECT_EQ(name, "Someone");
    EXPECT_EQ(name.data(), buffer);
    values.Artist.reset();
    EXPECT_FALSE(ApplyPattern(pattern, "a", "b", values, {}, name).Conflict.empty());
    EXPECT_EQ(name, "");
}

} // namespace
