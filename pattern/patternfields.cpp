/*
 * Holds the table of template fields and two ways to read it: PatternFields gives the whole table
 * in order, and FindPatternField looks up one row by name. Each row ties a name to its enumerator,
 * to the kind of argument allowed after a colon and to the data the field needs read. The table is
 * constant, so the span and the pointers handed out stay valid for the whole run.
 */
#include "pattern/patternfields.h"

#include <array>

namespace {

// Flags left out of an initializer keep their default of false, so these constants name only what
// they turn on.
constexpr TPatternNeeds nothing{};
constexpr TPatternNeeds photo{.PhotoData = true};
constexpr TPatternNeeds audio{.AudioTags = true};
constexpr TPatternNeeds photoOrVideo{.PhotoData = true, .VideoData = true};
constexpr TPatternNeeds modified{.ModifiedTime = true};
constexpr TPatternNeeds parents{.ParentNames = true};
// A {date} may end up with either a taken or a modified time, so it asks for the sources of both.
constexpr TPatternNeeds anyDate{.PhotoData = true, .VideoData = true, .ModifiedTime = true};

using enum TPatternFieldArgument;

// The array's length is deduced from its rows, so a new row needs no count changed. The order
// matters beyond display: a lookup takes the first row with a matching name, and NearestField
// keeps the earlier of two equally near names.
constexpr std::array fields{
    TPatternFieldInfo{"name", TPatternField::Name, None, nothing,
                      QT_TRANSLATE_NOOP("PatternFields", "the name part as listed")},
    TPatternFieldInfo{"ext", TPatternField::Ext, None, nothing,
                      QT_TRANSLATE_NOOP("PatternFields", "the extension without its dot")},
    TPatternFieldInfo{"date", TPatternField::Date, DateFormat, anyDate,
                      QT_TRANSLATE_NOOP("PatternFields", "the date taken, else the modified time; "
                                                         "{date:%Y-%m-%d_%H%M%S} gives a format")},
    TPatternFieldInfo{
        "taken", TPatternField::Taken, DateFormat, photoOrVideo,
        QT_TRANSLATE_NOOP("PatternFields", "the date a photo or a video was taken, only")},
    TPatternFieldInfo{"modified", TPatternField::Modified, DateFormat, modified,
                      QT_TRANSLATE_NOOP("PatternFields", "the modified time, only")},
    TPatternFieldInfo{"camera", TPatternField::Camera, None, photo,
                      QT_TRANSLATE_NOOP("PatternFields", "a photo's camera make and model")},
    TPatternFieldInfo{"width", TPatternField::Width, None, photoOrVideo,
                      QT_TRANSLATE_NOOP("PatternFields", "a photo's or a video's width in pixels")},
    TPatternFieldInfo{
        "height", TPatternField::Height, None, photoOrVideo,
        QT_TRANSLATE_NOOP("PatternFields", "a photo's or a video's height in pixels")},
    TPatternFieldInfo{"artist", TPatternField::Artist, None, audio,
                      QT_TRANSLATE_NOOP("PatternFields", "a song's artist tag")},
    TPatternFieldInfo{"album", TPatternField::Album, None, audio,
                      QT_TRANSLATE_NOOP("PatternFields", "a song's album tag")},
    TPatternFieldInfo{"title", TPatternField::Title, None, audio,
                      QT_TRANSLATE_NOOP("PatternFields", "a song's title tag")},
    TPatternFieldInfo{"genre", TPatternField::Genre, None, audio,
                      QT_TRANSLATE_NOOP("PatternFields", "a song's genre tag")},
    TPatternFieldInfo{"year", TPatternField::Year, None, audio,
                      QT_TRANSLATE_NOOP("PatternFields", "a song's year tag")},
    TPatternFieldInfo{
        "track", TPatternField::Track, PadWidth, audio,
        QT_TRANSLATE_NOOP("PatternFields", "a song's track number; {track:2} pads it with zeros")},
    TPatternFieldInfo{
        "disc", TPatternField::Disc, PadWidth, audio,
        QT_TRANSLATE_NOOP("PatternFields", "a song's disc number; {disc:2} pads it with zeros")},
    TPatternFieldInfo{"parent", TPatternField::Parent, Level, parents,
                      QT_TRANSLATE_NOOP("PatternFields",
                                        "the name of the folder holding the entry; {parent:2} "
                                        "the folder above it")},
};

} // namespace

std::span<const TPatternFieldInfo> PatternFields() {
    return fields;
}

// Compares exactly, letter case included: "Date" finds no row, and ParseField then turns to
// UnknownField, whose search for a near name ignores case.
const TPatternFieldInfo* FindPatternField(std::string_view name) {
    for (const TPatternFieldInfo& field : fields) {
        if (field.Name == name) {
            return &field;
        }
    }
    return nullptr;
}
