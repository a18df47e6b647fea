/*
 * Parses a name template into literal and field pieces, together with the union of what its fields
 * need read. The constructor scans the text from left to right, sends literal runs to
 * AppendLiteral and each braced body to ParseField, which looks the field up and checks its
 * argument. The helpers report through a TTextMessage that is empty on success. The first message
 * that is not empty ends the scan, and pieces and needs are then cleared, so a template is kept
 * whole or not at all.
 */
#include "pattern/patterntemplate.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <vector>

namespace {

// ParseField puts this in a piece without calling CheckDateFormat, so it must hold only
// conversions listed below.
constexpr std::string_view defaultDateFormat = "%Y-%m-%d";
// The letters allowed after a %, the last one making "%%" valid. The message in CheckDateFormat
// spells out the same set for the user, so the two must change together.
constexpr std::string_view dateConversions = "YymdHMSjbBaAeIpuwFT%";
// Must stay a single digit, since ParsePadWidth compares one character with '0' plus this.
constexpr int maxPadWidth = 9;
// The most levels a field may look up: no path of a sane system is deeper.
constexpr int maxLevel = 99;

// The parts of a message one after another (the operator + of strings trips a false
// -Wrestrict of GCC 12 here).
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text.append(part);
    }
    return text;
}

// A piece of the user's text for a message, cut short (at a character's start) when long.
std::string Quoted(std::string_view text) {
    constexpr std::size_t maxLength = 40;
    std::size_t cut = text.size();
    if (cut > maxLength) {
        cut = maxLength;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to its lead
        // byte. With a two-byte character at indexes 39 and 40, the cut goes from 40 to 39 and the
        // whole character is left out.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
    }
    std::string quoted(1, '"');
    quoted.append(text.substr(0, cut));
    quoted.append(cut < text.size() ? "...\"" : "\"");
    return quoted;
}

// A message of one line.
TTextMessage Message(const char* lineTemplate, std::initializer_list<std::string> arguments = {}) {
    return TTextMessage().Add(lineTemplate, arguments);
}

TTextMessage CheckDateFormat(std::string_view format) {
    if (format.empty()) {
        return Message(QT_TRANSLATE_NOOP("Messages", "a date format after \":\" is empty"));
    }
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            continue;
        }
        // Stepping onto the conversion here makes the loop pass over it, so the second sign of
        // "%%" does not start a conversion of its own.
        if (++i == format.size()) {
            return Message(QT_TRANSLATE_NOOP(
                "Messages",
                "a date format ends in a lone \"%\" (write \"%%\" for a percent sign)"));
        }
        if (dateConversions.find(format[i]) == std::string_view::npos) {
            return Message(QT_TRANSLATE_NOOP(
                               "Messages", "%1 is not a supported date conversion; use %Y %y %m "
                                           "%d %H %M %S %j %b %B %a %A %e %I %p %u %w %F %T or %%"),
                           {Quoted(format.substr(i - 1, 2))});
        }
    }
    return {};
}

TTextMessage ParsePadWidth(std::string_view argument, std::string_view name, int& width) {
    // The size is tested first, so an empty argument, as in {track:}, is refused before its first
    // character is read.
    if (argument.size() != 1 || argument[0] < '1' || argument[0] > '0' + maxPadWidth) {
        return Message(
            QT_TRANSLATE_NOOP("Messages", "the width of {%1:N} is a digit from 1 to 9, not %2"),
            {std::string(name), Quoted(argument)});
    }
    width = argument[0] - '0';
    return {};
}

// A level above the entry, 1 for the folder that holds it; written without a sign or
// leading zero, so that one level has one spelling.
TTextMessage ParseLevel(std::string_view argument, std::string_view name, int& level) {
    int value = 0;
    const auto [end, error] =
        std::from_chars(argument.data(), argument.data() + argument.size(), value);
    // from_chars reports an error for an empty argument, so argument[0] is read only when there is
    // one. The other tests refuse "2x" for its leftover text, "02" for its zero, and "-1" and
    // "100" for their range.
    if (error != std::errc() || end != argument.data() + argument.size() || argument[0] == '0' ||
        value < 1 || value > maxLevel) {
        return Message(
            QT_TRANSLATE_NOOP("Messages", "the level of {%1:N} is a number from 1 to 99, not %2"),
            {std::string(name), Quoted(argument)});
    }
    level = value;
    return {};
}

// The edit distance (insertions, deletions, changes) between two names, letter case aside.
std::size_t Distance(std::string_view from, std::string_view to) {
    // Folds ASCII letters only, whatever the locale, and leaves the bytes of other UTF-8
    // characters as they are.
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // One row of the edit table is enough: after round i, row[j] is the distance from the first i
    // characters of from to the first j of to. At the start that is j insertions. A swap of
    // neighbours counts as two changes, so "widht" is 2 away from "width".
    std::vector<std::size_t> row(to.size() + 1);
    for (std::size_t j = 0; j <= to.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= from.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            // Saves the previous round's value before it is overwritten, as the next column needs
            // it as its diagonal.
            const std::size_t above = row[j];
            const std::size_t change = diagonal + (lower(from[i - 1]) == lower(to[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row[to.size()];
}

// The known field nearest to a name that is none: at most two edits away, and fewer than
// the name is long; none otherwise.
const TPatternFieldInfo* NearestField(std::string_view name) {
    constexpr std::size_t maxDistance = 2;
    const TPatternFieldInfo* nearest = nullptr;
    // One above the limit, so that the strict comparison below still lets a distance of 2 in.
    std::size_t nearestDistance = maxDistance + 1;
    for (const TPatternFieldInfo& kind : PatternFields()) {
        const std::size_t distance = Distance(name, kind.Name);
        // The second test stops a suggestion that shares nothing with a short name: "ex" is one
        // edit from "ext" and gets it, "xy" is two edits away and does not.
        if (distance < nearestDistance && distance < name.size()) {
            nearest = &kind;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Why a field is unknown, with the known field it was most likely meant to be, its format
// or width kept.
TTextMessage UnknownField(std::string_view body, std::string_view name) {
    const std::string field = Quoted(Joined({"{", body, "}"}));
    const TPatternFieldInfo* nearest = NearestField(name);
    if (nearest == nullptr) {
        return Message(QT_TRANSLATE_NOOP("Messages", "unknown field %1"), {field});
    }
    // The rest of the body after the name starts at the colon, if there is one, so {dat:%Y}
    // suggests {date:%Y}.
    return Message(QT_TRANSLATE_NOOP("Messages", "unknown field %1: did you mean %2?"),
                   {field, Joined({"{", nearest->Name, body.substr(name.size()), "}"})});
}

// Parses the text between a field's braces into piece.
TTextMessage ParseField(std::string_view body, TPatternPiece& piece, TPatternNeeds& needs) {
    // Only the first colon divides name from argument, so {date:%H:%M} keeps the second in its
    // format. Without a colon, substr takes the whole body as the name.
    const std::size_t colon = body.find(':');
    const std::string_view name = body.substr(0, colon);
    const TPatternFieldInfo* kind = FindPatternField(name);
    if (kind == nullptr) {
        return UnknownField(body, name);
    }
    piece.Field = kind->Field;
    // The flags are merged, never reset, because needs gathers them over all fields of the
    // template.
    needs.PhotoData |= kind->Needs.PhotoData;
    needs.AudioTags |= kind->Needs.AudioTags;
    needs.VideoData |= kind->Needs.VideoData;
    needs.ModifiedTime |= kind->Needs.ModifiedTime;
    needs.ParentNames |= kind->Needs.ParentNames;
    if (colon == std::string_view::npos) {
        if (kind->Argument == TPatternFieldArgument::DateFormat) {
            piece.Text = defaultDateFormat;
        }
        return {};
    }
    const std::string_view argument = body.substr(colon + 1);
    switch (kind->Argument) {
    case TPatternFieldArgument::None:
        return Message(QT_TRANSLATE_NOOP("Messages", "{%1} takes no format"), {std::string(name)});
    case TPatternFieldArgument::DateFormat:
        piece.Text = argument;
        return CheckDateFormat(argument);
    case TPatternFieldArgument::PadWidth:
        return ParsePadWidth(argument, name, piece.Width);
    case TPatternFieldArgument::Level:
        // The level shares Width with the padding. Without a colon Width keeps its 0, so {parent}
        // leaves 0 where {parent:1} leaves 1.
        return ParseLevel(argument, name, piece.Width);
    }
    return {};
}

// Extends a literal at the end of the list instead of adding another, so "a{{b" becomes one piece,
// "a{b".
void AppendLiteral(std::vector<TPatternPiece>& pieces, std::string_view text) {
    if (pieces.empty() || pieces.back().Field != TPatternField::Literal) {
        pieces.emplace_back();
    }
    pieces.back().Text.append(text);
}

} // namespace

TPatternTemplate::TPatternTemplate(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && FError.Empty()) {
        const char c = text[i];
        // Doubled braces are tested before single ones, so "{{name}}" is the literal text "{name}"
        // and not a field.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            AppendLiteral(FPieces, text.substr(i, 1));
            i += 2;
        } else if (c == '}') {
            FError = Message(QT_TRANSLATE_NOOP(
                "Messages", "a \"}\" without its \"{\" (write \"}}\" for a brace)"));
        } else if (c == '{') {
            // Stops at either brace, so a "{" inside a field counts as a missing close: "{na{me}"
            // is reported with "{na". When no brace follows, the length passed to substr is larger
            // than what is left and is clamped to the end of the text.
            const std::size_t close = text.find_first_of("{}", i + 1);
            if (close == std::string_view::npos || text[close] == '{') {
                FError =
                    Message(QT_TRANSLATE_NOOP("Messages",
                                              "%1 has no closing \"}\" (write \"{{\" for a brace)"),
                            {Quoted(text.substr(i, close - i))});
            } else {
                FPieces.emplace_back();
                // The reference to the last piece holds during the call because ParseField adds
                // nothing to FPieces.
                FError = ParseField(text.substr(i + 1, close - i - 1), FPieces.back(), FNeeds);
                i = close + 1;
            }
        } else {
            const std::size_t end = std::min(text.find_first_of("{}", i), text.size());
            AppendLiteral(FPieces, text.substr(i, end - i));
            i = end;
        }
    }
    // The failing field's piece and needs were already stored, along with those before it, so both
    // are dropped here.
    if (!FError.Empty()) {
        FPieces.clear();
        FNeeds = {};
    }
}
