/*
 * Quotes text for messages, so that it's comes out as 'it''s' and empty text as ''.
 */
#include "run/runerror.h"

std::string QuotedStr(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted.push_back(c);
        if (c == '\'') {
            quoted.push_back('\'');
        }
    }
    quoted.push_back('\'');
    return quoted;
}
