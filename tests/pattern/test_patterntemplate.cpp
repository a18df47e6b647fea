/*
 * Checks how a template string is parsed into pieces, which file data those pieces need, and what
 * error an invalid one reports. Each test builds a template from text and looks at the result
 * through its accessors. A valid template gives pieces and no error; an invalid one gives an
 * error, no pieces and no needs. The last test compares the public list of fields with the parser,
 * so that the two can't drift apart.
 */
#include "pattern/patterntemplate.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

TEST(PatternTemplate, PiecesOfLiteralsFieldsAndBraces) {
    // Doubled braces become single ones and join the text around them, so "{{x}} " is the one
    // literal "{x} ". Nothing is put between {track:2} and {name}, which touch: the pieces are
    // literal, date, "_", track and name, five in all.
    const TPatternTemplate pattern("{{x}} {date:%Y%m%d}_{track:2}{name}");
    ASSERT_TRUE(pattern.IsValid()) << pattern.Error();
    const auto& pieces = pattern.Pieces();
    // Asserted, not just expected, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces[0].Field, TPatternField::Literal);
    EXPECT_EQ(pieces[0].Text, "{x} ");
    EXPECT_EQ(pieces[1].Field, TPatternField::Date);
    EXPECT_EQ(pieces[1].Text, "%Y%m%d");
    EXPECT_EQ(pieces[2].Text, "_");
    EXPECT_EQ(pieces[3].Field, TPatternField::Track);
    EXPECT_EQ(pieces[3].Width, 2);
    EXPECT_EQ(pieces[4].Field, TPatternField::Name);
}

TEST(PatternTemplate, DatesWithoutFormatTakeTheIsoDay) {
    for (const char* text : {"{date}", "{taken}", "{modified}"}) {
        const TPatternTemplate pattern(text);
        ASSERT_EQ(pattern.Pieces().size(), 1u) << text;
        EXPECT_EQ(pattern.Pieces()[0].Text, "%Y-%m-%d") << text;
    }
}

TEST(PatternTemplate, NeedsOnlyWhatItsFieldsRead) {
    struct Case {
        const char* Text;
        TPatternNeeds Needs;
    };
    // Two rows expect no needs although "artist" appears in them: {{artist}} is escaped text, and
    // {unknown} makes its whole template invalid, which drops the tags that {artist} would ask
    // for.
    const Case cases[] = {
        {"plain {name}.{ext} {{artist}}", {}},
        {"{modified:%Y}", {.ModifiedTime = true}},
        {"{taken}", {.PhotoData = true, .VideoData = true}},
        {"{date}", {.PhotoData = true, .VideoData = true, .ModifiedTime = true}},
        {"{camera}", {.PhotoData = true}},
        {"{width}x{height}", {.PhotoData = true, .VideoData = true}},
        {"{artist}{album}{title}{genre}{year}{track}{disc}", {.AudioTags = true}},
        {"{track:2} {modified}", {.AudioTags = true, .ModifiedTime = true}},
        {"{artist} {unknown}", {}},
    };
    for (const Case& c : cases) {
        const TPatternTemplate pattern(c.Text);
        EXPECT_EQ(pattern.Needs(), c.Needs) << c.Text;
        // The modification time doesn't count as opening a file: {modified:%Y} needs it and still
        // expects false, while {date} expects true for its photo and video data.
        EXPECT_EQ(pattern.Needs().OpensFiles(),
                  c.Needs.PhotoData || c.Needs.AudioTags || c.Needs.VideoData)
            << c.Text;
    }
}

TEST(PatternTemplate, ErrorsSayWhyInWords) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    // An unclosed field is quoted up to the next "{" or the end, so "a{b{name}" reports "{b". In
    // "{name}}" the first "}" closes the field and the second is the stray one. A bad conversion
    // is named by its first letter alone, "%E" for "%Ez". Numbers are matched as written: "02" is
    // refused as a level although 2 is in range.
    const Case cases[] = {
        {"{foo}", "unknown field \"{foo}\""},
        {"{}", "unknown field \"{}\""},
        {"{ab}", "unknown field \"{ab}\""},
        // The nearest known field, its format or width kept, when one is two edits away.
        {"{Name}", "unknown field \"{Name}\": did you mean {name}?"},
        {"{ name }", "unknown field \"{ name }\": did you mean {name}?"},
        {"{data}", "unknown field \"{data}\": did you mean {date}?"},
        {"{tkaen:%Y}", "unknown field \"{tkaen:%Y}\": did you mean {taken:%Y}?"},
        {"{trak:2}", "unknown field \"{trak:2}\": did you mean {track:2}?"},
        {"{date:%Y", "\"{date:%Y\" has no closing \"}\" (write \"{{\" for a brace)"},
        {"a{b{name}", "\"{b\" has no closing \"}\" (write \"{{\" for a brace)"},
        {"{", "\"{\" has no closing \"}\" (write \"{{\" for a brace)"},
        {"a}b", "a \"}\" without its \"{\" (write \"}}\" for a brace)"},
        {"{name}}", "a \"}\" without its \"{\" (write \"}}\" for a brace)"},
        {"{name:x}", "{name} takes no format"},
        {"{camera:}", "{camera} takes no format"},
        {"{artist:%Y}", "{artist} takes no format"},
        {"{date:}", "a date format after \":\" is empty"},
        {"{taken:%Y%}", "a date format ends in a lone \"%\" (write \"%%\" for a percent sign)"},
        {"{modified:%D}", "\"%D\" is not a supported date conversion; use %Y %y %m %d %H %M %S "
                          "%j %b %B %a %A %e %I %p %u %w %F %T or %%"},
        {"{date:%Y-%Ez}", "\"%E\" is not a supported date conversion; use %Y %y %m %d %H %M %S "
                          "%j %b %B %a %A %e %I %p %u %w %F %T or %%"},
        {"{track:0}", "the width of {track:N} is a digit from 1 to 9, not \"0\""},
        {"{disc:10}", "the width of {disc:N} is a digit from 1 to 9, not \"10\""},
        {"{track:}", "the width of {track:N} is a digit from 1 to 9, not \"\""},
        {"{track:x}", "the width of {track:N} is a digit from 1 to 9, not \"x\""},
        {"{parent:0}", "the level of {parent:N} is a number from 1 to 99, not \"0\""},
        {"{parent:02}", "the level of {parent:N} is a number from 1 to 99, not \"02\""},
        {"{parent:100}", "the level of {parent:N} is a number from 1 to 99, not \"100\""},
        {"{parent:-1}", "the level of {parent:N} is a number from 1 to 99, not \"-1\""},
        {"{parent:}", "the level of {parent:N} is a number from 1 to 99, not \"\""},
    };
    for (const Case& c : cases) {
        const TPatternTemplate pattern(c.Text);
        EXPECT_FALSE(pattern.IsValid()) << c.Text;
        EXPECT_EQ(pattern.Error(), c.Error) << c.Text;
        // Pieces parsed before the error are dropped too: "a}b" doesn't keep its "a".
        EXPECT_TRUE(pattern.Pieces().empty()) << c.Text;
    }
}

TEST(PatternTemplate, LongTextInAnErrorIsCutAtACharacter) {
    // The brace and 38 letters take 39 bytes, and the accented letter takes bytes 40 and 41. A cut
    // after 40 bytes would leave half a UTF-8 character, so the expected text ends before it.
    const std::string field = "{" + std::string(38, 'a') + "\xC3\xA9xyz}";
    EXPECT_EQ(TPatternTemplate(field).Error(),
              "unknown field \"{" + std::string(38, 'a') + "...\"");
}

TEST(PatternTemplate, EveryConversionOfTheListParses) {
    // These are the conversions that the error for an unsupported one lists, so a change to either
    // needs the other. The "/x" shows that plain text may stand in a format.
    const TPatternTemplate pattern("{date:%Y %y %m %d %H %M %S %j %b %B %a %A %e %I %p %u %w "
                                   "%F %T %% /x}");
    EXPECT_TRUE(pattern.IsValid()) << pattern.Error();
}

// An empty list of pieces is therefore no sign of failure; only IsValid tells the two apart.
TEST(PatternTemplate, EmptyTemplateIsValidAndEmpty) {
    const TPatternTemplate pattern("");
    EXPECT_TRUE(pattern.IsValid());
    EXPECT_TRUE(pattern.Pieces().empty());
}

// The list that the window's field menu and quorvel-cli show is the one the parser reads:
// each listed field parses alone, as itself, and is described.
TEST(PatternFields, EachListedFieldParsesAsItself) {
    std::set<TPatternField> seen;
    for (const TPatternFieldInfo& field : PatternFields()) {
        // Parentheses matter here: with braces, the initializer list constructor would make a
        // string of two characters, the first with code 1.
        std::string text(1, '{');
        text.append(field.Name).append("}");
        const TPatternTemplate pattern(text);
        ASSERT_TRUE(pattern.IsValid()) << text << ": " << pattern.Error();
        ASSERT_EQ(pattern.Pieces().size(), 1u) << text;
        EXPECT_EQ(pattern.Pieces()[0].Field, field.Field) << text;
        // Compares addresses, so the lookup must return the entry of the list itself and not an
        // equal copy.
        EXPECT_EQ(FindPatternField(field.Name), &field) << text;
        EXPECT_NE(std::string_view(field.Description), "") << text;
        EXPECT_TRUE(seen.insert(field.Field).second) << text << " is listed twice";
    }
    // Takes the value of Parent as the number of listed fields. An enumerator put before it that
    // raises this value fails here until it is listed; one added after it and left unlisted would
    // go unnoticed.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(TPatternField::Parent));
    // The lookup is exact: "data" finds nothing, though the parser's error suggests {date} for it.
    EXPECT_EQ(FindPatternField("data"), nullptr);
}

} // namespace
