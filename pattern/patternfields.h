#pragma once

#include "files/translatable.h"

#include <cstdint>
#include <span>
#include <string_view>

// The fields that a name template may hold in braces, each with what it reads and a
// one-line description: the one list that the template's parser, the window's field menu,
// quorvel-cli and the manual pages take the fields from.

enum class TPatternField : std::uint8_t {
    Literal,
    Name,
    Ext,
    Date,
    Taken,
    Modified,
    Camera,
    Width,
    Height,
    Artist,
    Album,
    Title,
    Genre,
    Year,
    Track,
    Disc,
    Parent,
};

// What a field takes after a colon.
enum class TPatternFieldArgument : std::uint8_t { None, DateFormat, PadWidth, Level };

// What the fields of a template read, so that a pass reads only that. A template of
// {name}, {ext} and literal text needs nothing.
struct TPatternNeeds {
    // EXIF dates, camera and pixel size of photos.
    bool PhotoData = false;
    // Audio tags.
    bool AudioTags = false;
    // A video's creation time and pixel size.
    bool VideoData = false;
    // The last-write time, which needs no file opened.
    bool ModifiedTime = false;
    // The names of the folders above the entry, which need no file opened either.
    bool ParentNames = false;

    bool OpensFiles() const { return PhotoData || AudioTags || VideoData; }
    // Whether anything is read of a file, if only its last-write time.
    bool ReadsFiles() const { return OpensFiles() || ModifiedTime; }
    // Whether everything that needs asks of files is asked by these too.
    bool Covers(const TPatternNeeds& needs) const {
        return (PhotoData || !needs.PhotoData) && (AudioTags || !needs.AudioTags) &&
               (VideoData || !needs.VideoData) && (ModifiedTime || !needs.ModifiedTime);
    }
    bool operator==(const TPatternNeeds&) const = default;
};

struct TPatternFieldInfo {
    // The field's name as written between the braces, "date" for {date}.
    std::string_view Name;
    TPatternField Field;
    TPatternFieldArgument Argument;
    TPatternNeeds Needs;
    // What the field gives, in one line of English marked for translation in the context
    // PatternFieldContext (the window shows it translated, quorvel-cli as it stands).
    const char* Description;
};

// The translation context of the fields' descriptions.
inline constexpr const char* PatternFieldContext = "PatternFields";

// Every field, in the order a user is shown them: the name's parts, the dates, the photo's
// and the video's data, then the audio tags.
std::span<const TPatternFieldInfo> PatternFields();

// The field of that name, or nullptr when there is none.
const TPatternFieldInfo* FindPatternField(std::string_view name);
