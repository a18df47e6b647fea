/*
 * Prints the run history, the preset names and the template reference as records of one
 * TChangeOutput per command, whose FinishOutput result becomes the exit code. The history and the
 * presets follow the -z choice: with it names go out raw, without it they pass through ShownName.
 * The template reference takes no arguments, so it always comes as plain lines, which ListLine
 * pads into columns.
 */
#include "cli/listcommands.h"

#include "cli/changeoutput.h"
#include "cli/shownname.h"
#include "pattern/patternfields.h"
#include "run/runhistory.h"
#include "run/statefolder.h"
#include "settings/presets.h"

#include <array>
#include <ctime>
#include <string>
#include <string_view>

namespace {

// "2026-12-15T14:03:22+01:00", in the local zone.
std::string IsoTime(const std::optional<TFileTime>& time) {
    if (!time) {
        return "-";
    }
    const auto seconds = static_cast<std::time_t>(time->Seconds);
    std::tm local{};
    char text[40];
    const std::size_t length =
        localtime_r(&seconds, &local) == nullptr
            ? 0
            : std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    // A length of 0 means that localtime_r could not convert the time or that the text did not
    // fit. The bound also keeps the unsigned length - 2 below from wrapping.
    if (length < 2) {
        return "-";
    }
    // strftime gives the offset as +0100; ISO 8601 writes it +01:00 in a full date and time.
    const std::string_view written(text, length);
    // The last two characters are the minutes of the offset: "+0100" is cut into "+01" and "00".
    return std::string(written.substr(0, length - 2)) + ":" +
           std::string(written.substr(length - 2));
}

// The conversions a date format of a template takes, and what each writes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> dateConversions{{
    {"%Y", "the year, 2024"},
    {"%y", "the year in two digits, 24"},
    {"%m", "the month, 01 to 12"},
    {"%d", "the day of the month, 01 to 31"},
    {"%e", "the day of the month, 1 to 31, after a blank below 10"},
    {"%j", "the day of the year, 001 to 366"},
    {"%H", "the hour, 00 to 23"},
    {"%I", "the hour, 01 to 12"},
    {"%p", "AM or PM, in the language of the locale"},
    {"%M", "the minute, 00 to 59"},
    {"%S", "the second, 00 to 60"},
    {"%b", "the month's name, short (Jul), in the language of the locale"},
    {"%B", "the month's name (July)"},
    {"%a", "the weekday's name, short (Mon)"},
    {"%A", "the weekday's name (Monday)"},
    {"%u", "the weekday, 1 (Monday) to 7"},
    {"%w", "the weekday, 0 (Sunday) to 6"},
    {"%F", "the date, as %Y-%m-%d"},
    {"%T", "the time, as %H:%M:%S"},
    {"%%", "a percent sign"},
}};

// A line of a list: two blanks, the term padded with blanks to the width given, and what
// the term means. (Appended to, as the operator + of strings trips a false -Wrestrict of
// GCC 12 here.)
std::string ListLine(std::string_view term, std::size_t width, std::string_view meaning) {
    std::string line = "  ";
    // A term that fills the column gets no blanks, since the unsigned difference would wrap for a
    // longer one. With width 12, "{date}" gets six.
    line.append(term).append(width > term.size() ? width - term.size() : 0, ' ');
    return line.append(meaning);
}

} // namespace

int RunHistoryCommand(const TCliArguments& arguments) {
    TChangeOutput output(arguments.NullSeparated);
    for (const TRunRecord& run : ReadRunHistory(JournalFolder())) {
        const std::string folder = arguments.NullSeparated ? run.Folder : ShownName(run.Folder);
        output.AddRecord(std::to_string(run.Id) + '\t' + IsoTime(run.Started) + '\t' + folder +
                         '\t' + std::to_string(run.Entries) + '\t' +
                         FilledTemplate(RunStateText(run), {std::to_string(run.Entries),
                                                            std::to_string(run.PlannedEntries)}));
    }
    return FinishOutput(output);
}

int RunListPresetsCommand(const TCliArguments& arguments) {
    TChangeOutput output(arguments.NullSeparated);
    for (const std::string& name : TPresetStore().Names()) {
        output.AddRecord(arguments.NullSeparated ? name : ShownName(name));
    }
    return FinishOutput(output);
}

int RunListFieldsCommand() {
    TChangeOutput output(false);
    output.AddRecord("Fields of a name template (--name pattern --name-text TEXT), \"{{\" and "
                     "\"}}\" for a brace:");
    for (const TPatternFieldInfo& field : PatternFields()) {
        std::string term = "{";
        // The braces count towards the 12 columns, so a field name of up to 9 characters keeps at
        // least one blank before its description.
        output.AddRecord(ListLine(term.append(field.Name).append("}"), 12, field.Description));
    }
    output.AddRecord("");
    output.AddRecord("Date formats of {date:FORMAT}, {taken:FORMAT} and {modified:FORMAT} "
                     "(default %Y-%m-%d):");
    for (const auto& [conversion, meaning] : dateConversions) {
        // Each conversion in the table is two characters long, which leaves two blanks.
        output.AddRecord(ListLine(conversion, 4, meaning));
    }
    return FinishOutput(output);
}
