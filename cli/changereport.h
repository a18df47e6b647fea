#pragma once

#include "cli/changeoutput.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// Reports each rename of a run or an Undo as it lands, so that every rename on disk is in
// the output even when the work is cut short, and counts them. The first failed write is
// said on standard error with the rename the work stopped after; renames still to come
// before the work can stop (the rest of a cycle) are named there too.
class TChangeReport {
public:
    // The work is named in the message of a failed write: "the run" or "Undo".
    TChangeReport(TChangeOutput& output, std::string work)
        : FOutput(output), FWork(std::move(work)) {}

    void Renamed(std::string_view oldName, std::string_view newName);

    // Whether the output failed; the work should stop between two entries.
    bool Failed() const { return FOutput.Error() != 0; }
    std::size_t Reported() const { return FReported; }

private:
    TChangeOutput& FOutput;
    std::string FWork;
    std::size_t FReported = 0;
};
