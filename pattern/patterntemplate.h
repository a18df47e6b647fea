#pragma once

#include "files/textmessage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The template of the Pattern name mode, parsed once for a whole pass. Its text is copied
// as it stands, except for fields in braces, replaced per entry:
//   {name} {ext}                      the name part and the extension as listed
//   {date} {taken} {modified}         dates, each with an optional format after a colon
//   {camera} {width} {height}         a photo's camera, a photo's or a video's pixel size
//   {artist} {album} {title} {genre} {year} {track} {disc}   audio tags
// and "{{" and "}}", which stand for one brace. A date format takes the strftime
// conversions %Y %y %m %d %H %M %S %j %b %B %a %A %e %I %p %u %w %F %T and %% (without a
// format, %Y-%m-%d); {track:N} and {disc:N} pad with zeros to width N, from 1 to 9.
//
// Other conversions are refused rather than passed to strftime: %D, %c, %x and %r write
// slashes and the locale's own layout, %n and %t control characters, and %z, %Z and %s a
// time zone, which an EXIF time (a camera's wall clock) does not have. What is refused
// now can be allowed later without changing what any accepted template means.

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
};

// One piece of a template: a literal text, or a field with its format or width.
struct TPatternPiece {
    TPatternField Field = TPatternField::Literal;
    // The literal text, or a date field's format.
    std::string Text;
    // The zero-pad width of {track:N} and {disc:N}; 0 for none.
    int Width = 0;
};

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

    bool OpensFiles() const { return PhotoData || AudioTags || VideoData; }
    // Whether anything is read of a file, if only its last-write time.
    bool ReadsFiles() const { return OpensFiles() || ModifiedTime; }
    // Whether everything that needs asks is asked by these too.
    bool Covers(const TPatternNeeds& needs) const {
        return (PhotoData || !needs.PhotoData) && (AudioTags || !needs.AudioTags) &&
               (VideoData || !needs.VideoData) && (ModifiedTime || !needs.ModifiedTime);
    }
    bool operator==(const TPatternNeeds&) const = default;
};

class TPatternTemplate {
public:
    // Parses a template. One that does not parse has no pieces and an Error for the user.
    explicit TPatternTemplate(std::string_view text);

    // Why the template does not parse, in words; empty when it does. The message is what
    // the window shows translated, the text its English.
    const TTextMessage& ErrorMessage() const { return FError; }
    std::string Error() const { return FError.Text(); }
    bool IsValid() const { return FError.Empty(); }

    const std::vector<TPatternPiece>& Pieces() const { return FPieces; }
    const TPatternNeeds& Needs() const { return FNeeds; }

private:
    std::vector<TPatternPiece> FPieces;
    TPatternNeeds FNeeds;
    TTextMessage FError;
};
