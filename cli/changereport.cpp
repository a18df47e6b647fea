/*
 * Writes and flushes each rename as it is reported; once a write has failed, later renames are
 * named on standard error instead, and both kinds are counted alike.
 */
#include "cli/changereport.h"

#include "cli/shownname.h"

#include <cstdio>

void TChangeReport::Renamed(std::string_view oldName, std::string_view newName) {
    ++FReported;
    if (Failed()) {
        std::fprintf(stderr, "quorvel-cli: also renamed %s to %s\n", ShownName(oldName).c_str(),
                     ShownName(newName).c_str());
        return;
    }
    FOutput.AddChange(oldName, newName);
    if (!FOutput.Flush()) {
        ReportWriteError(FOutput, "; " + FWork + " stopped after renaming " + ShownName(oldName) +
                                      " to " + ShownName(newName));
    }
}
