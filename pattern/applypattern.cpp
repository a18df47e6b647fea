/*
 * Builds an entry's new name from a parsed template, one piece after another, directly in the
 * caller's string. Each piece is sent to a writer for its kind of value, which either appends text
 * or sets a conflict. The conflict doubles as the stop signal: the loop sees it, drops the partial
 * name and returns the outcome. Date writers also record which source they used, and
 * DateSourceNotes later turns those flags into texts.
 */
#include "pattern/applypattern.h"

#include "files/translatable.h"
#include "pattern/datetext.h"
#include "pattern/safetext.h"

#include <algorithm>
#include <charconv>
#include <ctime>

namespace {

// Writes the pieces of one entry's name, stopping at the first field it has no value for.
class TPatternWriter {
public:
    // Only views and references are kept, so everything passed in must outlive the writer.
    TPatternWriter(std::string_view namePart, std::string_view extension,
                   const TPatternValues& values, TParentNames parents, std::string& name)
        : FNamePart(namePart), FExtension(extension), FValues(values), FParents(parents),
          FName(name) {}

    // FOutcome is not reset here, so a writer serves for a single call; ApplyPattern makes a new
    // one for each entry.
    TPatternOutcome Write(const TPatternTemplate& pattern) {
        FName.clear();
        for (const TPatternPiece& piece : pattern.Pieces()) {
            WritePiece(piece);
            if (!FOutcome.Conflict.empty()) {
                FName.clear();
                break;
            }
        }
        return FOutcome;
    }

private:
    void WritePiece(const TPatternPiece& piece) {
        switch (piece.Field) {
        case TPatternField::Literal:
            FName.append(piece.Text);
            return;
        case TPatternField::Name:
            FName.append(FNamePart);
            return;
        case TPatternField::Ext:
            FName.append(FExtension);
            return;
        case TPatternField::Date:
            // With neither date present, the conflict reported is the one about the modified time.
            return FValues.Taken ? WriteTaken(piece.Text) : WriteModified(piece.Text);
        case TPatternField::Taken:
            return WriteTaken(piece.Text);
        case TPatternField::Modified:
            return WriteModified(piece.Text);
        case TPatternField::Camera:
            return WriteCamera();
        case TPatternField::Width:
            return WriteNumber(FValues.Width, 0,
                               QT_TRANSLATE_NOOP("Notes", "no width in this file"));
        case TPatternField::Height:
            return WriteNumber(FValues.Height, 0,
                               QT_TRANSLATE_NOOP("Notes", "no height in this file"));
        case TPatternField::Artist:
            return WriteText(FValues.Artist, QT_TRANSLATE_NOOP("Notes", "no artist tag"));
        case TPatternField::Album:
            return WriteText(FValues.Album, QT_TRANSLATE_NOOP("Notes", "no album tag"));
        case TPatternField::Title:
            return WriteText(FValues.Title, QT_TRANSLATE_NOOP("Notes", "no title tag"));
        case TPatternField::Genre:
            return WriteText(FValues.Genre, QT_TRANSLATE_NOOP("Notes", "no genre tag"));
        case TPatternField::Year:
            return WriteNumber(FValues.Year, 0, QT_TRANSLATE_NOOP("Notes", "no year tag"));
        case TPatternField::Track:
            return WriteNumber(FValues.Track, piece.Width,
                               QT_TRANSLATE_NOOP("Notes", "no track number tag"));
        case TPatternField::Disc:
            return WriteNumber(FValues.Disc, piece.Width,
                               QT_TRANSLATE_NOOP("Notes", "no disc number tag"));
        case TPatternField::Parent:
            // A piece without a level has a width below 1 and means the nearest folder, level 1.
            return WriteParent(std::max(piece.Width, 1));
        }
    }

    void WriteTaken(std::string_view format) {
        if (!FValues.Taken) {
            FOutcome.Conflict = QT_TRANSLATE_NOOP("Notes", "no date taken in this file");
            return;
        }
        // An EXIF time carries no zone here: its seconds are broken down as UTC, which gives back
        // the clock digits as written. A video's creation time is a real moment and is converted
        // to the local zone.
        const bool exif = FValues.Taken->Source != TTakenSource::VideoCreation;
        (exif ? FOutcome.Sources.ExifTaken : FOutcome.Sources.VideoCreation) = true;
        WriteDate(FValues.Taken->Seconds, !exif, format);
    }

    void WriteModified(std::string_view format) {
        if (!FValues.Modified) {
            FOutcome.Conflict = QT_TRANSLATE_NOOP("Notes", "no modified time for this file");
            return;
        }
        FOutcome.Sources.Modified = true;
        WriteDate(*FValues.Modified, true, format);
    }

    // Seconds since the epoch, broken down in the local zone, or in UTC for a wall clock.
    void WriteDate(std::int64_t seconds, bool local, std::string_view format) {
        const auto time = static_cast<std::time_t>(seconds);
        std::tm brokenDown{};
        // Both functions return null when the year does not fit in the tm structure.
        if ((local ? localtime_r(&time, &brokenDown) : gmtime_r(&time, &brokenDown)) == nullptr) {
            FOutcome.Conflict = QT_TRANSLATE_NOOP("Notes", "the date is out of range");
            return;
        }
        const std::size_t start = FName.size();
        AppendDate(FName, brokenDown, format);
        // Passing start limits the cleaning to the text just added, so the literals and the
        // entry's own name before it stay as they are.
        MakeSafe(FName, start);
    }

    void WriteText(const std::optional<std::string>& value, std::string_view missing) {
        const std::size_t start = FName.size();
        if (value) {
            FName.append(*value);
            MakeSafe(FName, start);
        }
        // Checked after MakeSafe, so a tag that is present but empty, or left with nothing by the
        // cleaning, counts as missing too.
        if (FName.size() == start) {
            FOutcome.Conflict = missing;
        }
    }

    void WriteParent(int level) {
        // Levels count from 1 and the span from 0: with two parents, level 2 reads index 1 and
        // level 3 is a conflict. A level below 1 must not get here, as the subtraction would wrap
        // to a huge index.
        const auto index = static_cast<std::size_t>(level - 1);
        if (index >= FParents.size()) {
            FOutcome.Conflict = QT_TRANSLATE_NOOP("Notes", "no folder that many levels up");
            return;
        }
        const std::size_t start = FName.size();
        FName.append(FParents[index]);
        MakeSafe(FName, start);
    }

    void WriteNumber(const std::optional<std::uint32_t>& value, int width,
                     std::string_view missing) {
        if (!value) {
            FOutcome.Conflict = missing;
            return;
        }
        // The largest 32-bit value, 4294967295, has 10 digits, so to_chars cannot run out of room.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, *value).ptr;
        const auto length = static_cast<int>(end - digits);
        // Width is a minimum: at width 3, 7 becomes 007, while 1234 is written whole.
        if (length < width) {
            FName.append(static_cast<std::size_t>(width - length), '0');
        }
        FName.append(digits, end);
    }

    // Make and Model, or the Model alone when it already begins with the Make.
    void WriteCamera() {
        const std::size_t start = FName.size();
        const std::string_view make = ViewOf(FValues.Make);
        const std::string_view model = ViewOf(FValues.Model);
        // Make "ACME" with model "Acme X100" gives "Acme X100"; with model "X100" it gives "ACME
        // X100".
        if (!BeginsWithMake(model, make)) {
            FName.append(make);
            MakeSafe(FName, start);
        }
        // Measured on the cleaned text, so a make that comes to nothing brings no leading space.
        const bool hasMake = FName.size() > start;
        if (hasMake) {
            FName.push_back(' ');
        }
        // Taken after the space, so the model is cleaned on its own and its being empty can be
        // detected below.
        const std::size_t modelStart = FName.size();
        FName.append(model);
        MakeSafe(FName, modelStart);
        // Without a model, the separating space would be left at the end of the name.
        if (hasMake && FName.size() == modelStart) {
            FName.pop_back();
        }
        if (FName.size() == start) {
            FOutcome.Conflict = QT_TRANSLATE_NOOP("Notes", "no camera in this file");
        }
    }

    // Compares blank-trimmed and letter case ignored, as makers write "Canon" and "CANON".
    static bool BeginsWithMake(std::string_view model, std::string_view make) {
        const auto trim = [](std::string_view text) {
            const std::size_t first = text.find_first_not_of(' ');
            // A text of blanks alone has to be caught before the length is computed. For "  Acme "
            // the first letter is at 2 and the last at 5, which gives a length of 4.
            return first == std::string_view::npos
                       ? std::string_view()
                       : text.substr(first, text.find_last_not_of(' ') - first + 1);
        };
        make = trim(make);
        model = trim(model);
        // An empty make would otherwise match every model, and the size check keeps the loop below
        // inside the model.
        if (make.empty() || model.size() < make.size()) {
            return false;
        }
        for (std::size_t i = 0; i < make.size(); ++i) {
            if (LowerAscii(make[i]) != LowerAscii(model[i])) {
                return false;
            }
        }
        return true;
    }

    static std::string_view ViewOf(const std::optional<std::string>& text) {
        return text ? std::string_view(*text) : std::string_view();
    }

    static char LowerAscii(char c) {
        // Independent of the locale; bytes outside A to Z, including those of UTF-8 sequences,
        // must match exactly.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }

    std::string_view FNamePart;
    std::string_view FExtension;
    const TPatternValues& FValues;
    TParentNames FParents;
    std::string& FName;
    TPatternOutcome FOutcome;
};

} // namespace

TPatternOutcome ApplyPattern(const TPatternTemplate& pattern, std::string_view namePart,
                             std::string_view extension, const TPatternValues& values,
                             TParentNames parents, std::string& name) {
    return TPatternWriter(namePart, extension, values, parents, name).Write(pattern);
}

std::vector<std::string_view> DateSourceNotes(const TDateSources& sources) {
    // The views point at string literals, so they stay valid after the sources are gone.
    std::vector<std::string_view> notes;
    const auto add = [&notes](bool used, std::string_view text) {
        if (used) {
            notes.push_back(text);
        }
    };
    // The order of these calls is the order of the notes. Several can apply to one entry, when its
    // template uses both the taken and the modified time.
    add(sources.ExifTaken, QT_TRANSLATE_NOOP("Notes", "date taken (EXIF)"));
    add(sources.VideoCreation, QT_TRANSLATE_NOOP("Notes", "creation time (video)"));
    add(sources.Modified, QT_TRANSLATE_NOOP("Notes", "modified time"));
    return notes;
}
