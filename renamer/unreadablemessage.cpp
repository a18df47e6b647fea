/*
 * Puts the outcome of a listing in words, choosing by the count of unreadable folders between an
 * empty message, a text for one folder and a text for several that names the first.
 */
#include "renamer/unreadablemessage.h"

#include "run/runerror.h"

#include <string>

TTextMessage UnreadableFoldersMessage(const TUnreadableFolders& unreadable) {
    TTextMessage message;
    if (unreadable.Count == 0) {
        return message;
    }
    const std::string first = QuotedStr(unreadable.First.empty() ? "." : unreadable.First);
    if (unreadable.Count == 1) {
        return message.Add(QT_TRANSLATE_NOOP("Messages", "1 folder could not be read: %1"),
                           {first});
    }
    return message.Add(QT_TRANSLATE_NOOP("Messages", "%1 folders could not be read, the first: %2"),
                       {std::to_string(unreadable.Count), first});
}
