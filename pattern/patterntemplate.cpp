#include "pattern/patterntemplate.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr std::string_view defaultDateFormat = "%Y-%m-%d";
constexpr std::string_view dateConversions = "YymdHMSjbBaAeIpuwFT%";
constexpr int maxPadWidth = 9;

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
    if (argument.size() != 1 || argument[0] < '1' || argument[0] > '0' + maxPadWidth) {
        return Message(
            QT_TRANSLATE_NOOP("Messages", "the width of {%1:N} is a digit from 1 to 9, not %2"),
            {std::string(name), Quoted(argument)});
    }
    width = argument[0] - '0';
    return {};
}

// Parses the text between a field's braces into piece.
TTextMessage ParseField(std::string_view body, TPatternPiece& piece, TPatternNeeds& needs) {
    const std::size_t colon = body.find(':');
    const std::string_view name = body.substr(0, colon);
    const TPatternFieldInfo* kind = FindPatternField(name);
    if (kind == nullptr) {
        return Message(QT_TRANSLATE_NOOP("Messages", "unknown field %1"),
                       {Quoted(Joined({"{", body, "}"}))});
    }
    piece.Field = kind->Field;
    needs.PhotoData |= kind->Needs.PhotoData;
    needs.AudioTags |= kind->Needs.AudioTags;
    needs.VideoData |= kind->Needs.VideoData;
    needs.ModifiedTime |= kind->Needs.ModifiedTime;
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
    }
    return {};
}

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
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            AppendLiteral(FPieces, text.substr(i, 1));
            i += 2;
        } else if (c == '}') {
            FError = Message(QT_TRANSLATE_NOOP(
                "Messages", "a \"}\" without its \"{\" (write \"}}\" for a brace)"));
        } else if (c == '{') {
            const std::size_t close = text.find_first_of("{}", i + 1);
            if (close == std::string_view::npos || text[close] == '{') {
                FError =
                    Message(QT_TRANSLATE_NOOP("Messages",
                                              "%1 has no closing \"}\" (write \"{{\" for a brace)"),
                            {Quoted(text.substr(i, close - i))});
            } else {
                FPieces.emplace_back();
                FError = ParseField(text.substr(i + 1, close - i - 1), FPieces.back(), FNeeds);
                i = close + 1;
            }
        } else {
            const std::size_t end = std::min(text.find_first_of("{}", i), text.size());
            AppendLiteral(FPieces, text.substr(i, end - i));
            i = end;
        }
    }
    if (!FError.Empty()) {
        FPieces.clear();
        FNeeds = {};
    }
}
