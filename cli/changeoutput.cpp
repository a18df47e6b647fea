#include "cli/changeoutput.h"

#include "cli/shownname.h"

#include <cerrno>
#include <cstdio>

namespace {

// A buffer this full is written out before more is added.
constexpr std::size_t kBufferLimit = 64 * 1024;

} // namespace

void TChangeOutput::AddChange(std::string_view oldName, std::string_view newName) {
    if (FNullSeparated) {
        FBuffer.append(oldName).append(1, '\0').append(newName).append(1, '\0');
    } else {
        AppendShownName(FBuffer, oldName);
        FBuffer += " -> ";
        AppendShownName(FBuffer, newName);
        FBuffer += '\n';
    }
    if (FBuffer.size() >= kBufferLimit) {
        Flush();
    }
}

void TChangeOutput::AddSummary(std::size_t changes, std::size_t unchanged) {
    const std::string summary =
        std::to_string(changes) + " to rename, " + std::to_string(unchanged) + " unchanged\n";
    if (FNullSeparated) {
        std::fputs(summary.c_str(), stderr);
    } else {
        FBuffer += summary;
    }
}

bool TChangeOutput::Flush() {
    std::string_view rest = FBuffer;
    while (FError == 0 && !rest.empty()) {
        const ssize_t written = write(FDescriptor, rest.data(), rest.size());
        if (written < 0 && errno != EINTR) {
            FError = errno;
        }
        rest.remove_prefix(written < 0 ? 0 : static_cast<std::size_t>(written));
    }
    FBuffer.clear();
    return FError == 0;
}
