/*
 * Turns text into new names or into pairs of old and new names, all in memory and without looking
 * at any folder. Both readers cut the text with the same splitter, whose pieces are views into the
 * caller's text, and copy what they accept into strings, so a result outlives the text. Reading
 * stops at the first fault, and a refused text gives back an error and no names or changes.
 */
#include "renamer/editednames.h"

namespace {

// The text split at its separators, without an empty piece after the last separator.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Empty text gives no pieces, and an empty piece between two separators is kept: "a\n\nb\n"
    // gives "a", "" and "b".
    while (start < text.size()) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

TTextMessage LineCountError(std::size_t lines, std::size_t entries) {
    const char* const lineTemplates[2][2] = {
        {QT_TRANSLATE_NOOP("Messages", "The text has %1 lines for %2 entries."),
         QT_TRANSLATE_NOOP("Messages", "The text has %1 lines for %2 entry.")},
        {QT_TRANSLATE_NOOP("Messages", "The text has %1 line for %2 entries."),
         QT_TRANSLATE_NOOP("Messages", "The text has %1 line for %2 entry.")}};
    // Each comparison serves as an index, 1 for the singular: 1 line for 3 entries takes row 1,
    // column 0.
    return TTextMessage().Add(lineTemplates[lines == 1][entries == 1],
                              {std::to_string(lines), std::to_string(entries)});
}

} // namespace

TEditedNames ReadEditedNames(std::string_view text, std::size_t entryCount) {
    TEditedNames edited;
    const std::vector<std::string_view> lines = Split(text, '\n');
    if (lines.size() != entryCount) {
        edited.Error = LineCountError(lines.size(), entryCount);
        // The first line without a partner: 3 lines for 5 entries, or 5 lines for 3, both give 4.
        edited.ErrorLine = std::min(lines.size(), entryCount) + 1;
        return edited;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty() || line.find('/') != std::string_view::npos) {
            edited.Error.Add(line.empty() ? QT_TRANSLATE_NOOP("Messages", "Line %1 is empty.")
                                          : QT_TRANSLATE_NOOP("Messages", "Line %1 holds \"/\"."),
                             {std::to_string(i + 1)});
            edited.ErrorLine = i + 1;
            // Names from the lines before this one are already stored, so they are dropped.
            edited.Names.clear();
            return edited;
        }
        edited.Names.emplace_back(line);
    }
    return edited;
}

TNameList ReadNameList(std::string_view text, bool nullSeparated) {
    TNameList list;
    if (nullSeparated) {
        const std::vector<std::string_view> names = Split(text, '\0');
        // An odd count is at least 1, so back() has a name to give.
        if (names.size() % 2 != 0) {
            list.Error = "The name '" + std::string(names.back()) + "' has no new name after it.";
            return list;
        }
        for (std::size_t i = 0; i < names.size(); i += 2) {
            list.Changes.emplace_back(names[i], names[i + 1]);
        }
        return list;
    }
    const std::vector<std::string_view> lines = Split(text, '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            continue;
        }
        std::string_view line = lines[i];
        // A list saved with Windows line ends: a name ending in a carriage return is no
        // name anyone means to give, and one that has it can be named with NUL separators.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            list.Error =
                "Line " + std::to_string(i + 1) + " has no tab between the old and the new name.";
            // Skipped empty lines count too, so the number matches the text as given.
            list.ErrorLine = i + 1;
            list.Changes.clear();
            return list;
        }
        // Only the first tab separates; later ones stay in the new name.
        list.Changes.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return list;
}
