/*
 * Keeps messages as templates with their arguments and fills them in only when the text is asked
 * for.
 */
#include "files/textmessage.h"

TTextMessage& TTextMessage::Add(const char* lineTemplate,
                                std::initializer_list<std::string> arguments) {
    FLines.push_back({lineTemplate, arguments});
    return *this;
}

std::string TTextMessage::Text() const {
    std::string text;
    for (const TLine& line : FLines) {
        if (&line != &FLines.front()) {
            text.push_back('\n');
        }
        text += FilledTemplate(line.Template, line.Arguments);
    }
    return text;
}

// The base is initialised before FMessage, so Text reads the message before it is moved from.
TMessageError::TMessageError(TTextMessage message)
    : std::runtime_error(message.Text()), FMessage(std::move(message)) {}

// Passed as an argument, not as the template, so that a "%1" inside the text stays as it stands.
TMessageError::TMessageError(const std::string& text)
    : TMessageError(TTextMessage().Add("%1", {text})) {}

std::string FilledTemplate(std::string_view lineTemplate,
                           const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t at = 0; at < lineTemplate.size(); ++at) {
        const char c = lineTemplate[at];
        // The index of the argument, or arguments.size() for no placeholder: with two arguments
        // "%2" gives 1, while "%3" gives 2 and is copied literally. Only one digit is read, so
        // "%10" is "%1" followed by "0".
        const std::size_t argument = c == '%' && at + 1 < lineTemplate.size() &&
                                             lineTemplate[at + 1] >= '1' &&
                                             lineTemplate[at + 1] <= '9'
                                         ? static_cast<std::size_t>(lineTemplate[at + 1] - '1')
                                         : arguments.size();
        if (argument < arguments.size()) {
            text += arguments[argument];
            ++at;
        } else {
            text.push_back(c);
        }
    }
    return text;
}
