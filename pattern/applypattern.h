#pragma once

#include "pattern/patterntemplate.h"
#include "pattern/patternvalues.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The names of the folders above an entry, nearest first: the folder that holds it, the
// one above, and so on up to the last folder below "/". Empty for an entry of "/".
using TParentNames = std::span<const std::string_view>;

// Where the dates in one entry's new name came from.
struct TDateSources {
    bool ExifTaken = false;
    bool VideoCreation = false;
    bool Modified = false;

    bool operator==(const TDateSources&) const = default;
};

// What applying a template to one entry gave.
struct TPatternOutcome {
    // Why the entry gets no new name ("no artist tag"), a fixed text marked for translation
    // in the context "Notes"; empty when it got one.
    std::string_view Conflict;
    TDateSources Sources;
};

// Writes the new name part that a valid template gives one entry into name, reusing its
// capacity, so that a pass over many entries allocates next to nothing. namePart and
// extension are the entry's as listed (the extension without its dot) and go in as they
// are; every other value is made safe (pattern/safetext.h). A field without its value
// leaves name empty and says why in the outcome. {date} is the date taken when there is one,
// else the modified time. An EXIF time is shown as written; a video's creation time and the
// modified time in the local zone, as the C library last read it (call tzset() once before a
// pass, as the folder listing does). {parent:N} takes the Nth of the parents; a level above
// "/" has no value. It keeps no state, so threads may apply one template to different
// entries at once.
TPatternOutcome ApplyPattern(const TPatternTemplate& pattern, std::string_view namePart,
                             std::string_view extension, const TPatternValues& values,
                             TParentNames parents, std::string& name);

// The notes on an entry's date sources for the Preview's tooltip, in this order: "date taken
// (EXIF)", "creation time (video)", "modified time"; none when it has no date. Each is a
// fixed text marked for translation in the context "Notes".
std::vector<std::string_view> DateSourceNotes(const TDateSources& sources);
