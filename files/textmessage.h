#pragma once

#include "files/translatable.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A message made of lines, each a fixed template with the placeholders %1, %2, ... and the
// texts that fill them. quorvel-cli prints its English text; the window translates each
// template (marked for lupdate where it is written) and fills in the same texts, so that
// the composition is written once.
class TTextMessage {
public:
    struct TLine {
        // Marked with QT_TRANSLATE_NOOP in the context TextMessageContext.
        const char* Template;
        std::vector<std::string> Arguments;
    };

    // Adds a line under the ones before.
    TTextMessage& Add(const char* lineTemplate, std::initializer_list<std::string> arguments);

    const std::vector<TLine>& Lines() const { return FLines; }
    bool Empty() const { return FLines.empty(); }

    // The lines as English text, joined by newlines.
    std::string Text() const;

private:
    std::vector<TLine> FLines;
};

// An error whose message the window shows translated; what() is its English text.
class TMessageError : public std::runtime_error {
public:
    explicit TMessageError(TTextMessage message);
    // A message that is English text only, shown as it stands.
    explicit TMessageError(const std::string& text);

    const TTextMessage& Message() const { return FMessage; }

private:
    TTextMessage FMessage;
};

// The translation context of every message template.
inline constexpr const char* TextMessageContext = "Messages";

// The template with %1 to %9 replaced by the arguments in their order; other text,
// a "%" that no argument follows included, is kept as it stands.
std::string FilledTemplate(std::string_view lineTemplate,
                           const std::vector<std::string>& arguments);
