#pragma once

#include "files/textmessage.h"

#include <QString>
#include <string_view>
#include <vector>

// The libraries' texts as the window shows them: translated into the user's language where
// a translation is loaded, else in English as the libraries write them.

// A fixed text that its library marks for translation in the context; a text it does not
// know (a system's reason, a reader's message) is shown as it stands.
QString TranslatedText(const char* context, std::string_view text);

// Fixed texts of one context, each translated, joined by ", ".
QString TranslatedList(const char* context, const std::vector<std::string_view>& texts);

// A message with each line's template translated and filled with the line's texts, which
// are names and numbers in the file system's encoding.
QString TranslatedMessage(const TTextMessage& message);
