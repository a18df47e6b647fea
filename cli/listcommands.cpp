#include "cli/listcommands.h"

#include "cli/changeoutput.h"
#include "cli/shownname.h"
#include "run/runhistory.h"
#include "run/statefolder.h"
#include "settings/presets.h"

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
    if (length < 2) {
        return "-";
    }
    // strftime gives the offset as +0100; ISO 8601 writes it +01:00 in a full date and time.
    const std::string_view written(text, length);
    return std::string(written.substr(0, length - 2)) + ":" +
           std::string(written.substr(length - 2));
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
