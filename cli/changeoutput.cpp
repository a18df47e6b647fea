/*
 * Gathers changes, records and notes in a buffer and writes it to the descriptor once it reaches
 * the limit or when the output is finished. In NUL-separated mode the notes and reasons go to
 * stderr, so that the descriptor gets bare names or records only. The first write error is kept,
 * stops further writing and becomes exit status 1 in FinishOutput.
 */
#include "cli/changeoutput.h"

#include "cli/shownname.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// A buffer this full is written out before more is added.
constexpr std::size_t kBufferLimit = 64 * 1024;

} // namespace

void AppendChangeLine(std::string& text, std::string_view oldName, std::string_view newName,
                      std::string_view reason) {
    AppendShownName(text, oldName);
    text += " -> ";
    AppendShownName(text, newName);
    if (!reason.empty()) {
        text.append(" (").append(reason).append(1, ')');
    }
    text += '\n';
}

std::string ChangeLine(std::string_view oldName, std::string_view newName,
                       std::string_view reason) {
    std::string line;
    AppendChangeLine(line, oldName, newName, reason);
    return line;
}

void TChangeOutput::AddChange(std::string_view oldName, std::string_view newName,
                              std::string_view reason) {
    if (FNullSeparated) {
        // The names go out raw, not through AppendShownName: a file name cannot hold a NUL, so the
        // separators stay unambiguous.
        FBuffer.append(oldName).append(1, '\0').append(newName).append(1, '\0');
        if (!reason.empty()) {
            const std::string line = "quorvel-cli: " + ChangeLine(oldName, newName, reason);
            std::fputs(line.c_str(), stderr);
        }
    } else {
        AppendChangeLine(FBuffer, oldName, newName, reason);
    }
    if (FBuffer.size() >= kBufferLimit) {
        // The result can be ignored here, since FError keeps a failure for the Flush in
        // FinishOutput.
        Flush();
    }
}

void TChangeOutput::AddNote(const std::string& note) {
    if (FNullSeparated) {
        std::fprintf(stderr, "%s\n", note.c_str());
    } else {
        FBuffer.append(note).append(1, '\n');
    }
}

bool TChangeOutput::Flush() {
    // A view into FBuffer, which therefore must not change before the loop ends.
    std::string_view rest = FBuffer;
    while (FError == 0 && !rest.empty()) {
        const ssize_t written = write(FDescriptor, rest.data(), rest.size());
        if (written < 0 && errno != EINTR) {
            FError = errno;
        }
        // A short write drops just what was taken: 100 of 300 bytes written leaves 200 for the
        // next turn. After EINTR nothing is dropped and the same bytes are tried again.
        rest.remove_prefix(written < 0 ? 0 : static_cast<std::size_t>(written));
    }
    // Cleared after a failure too, so the buffer does not keep growing with text that can no
    // longer be written.
    FBuffer.clear();
    return FError == 0;
}

void ReportWriteError(const TChangeOutput& output, const std::string& consequence) {
    std::fprintf(stderr, "quorvel-cli: cannot write to standard output: %s%s\n",
                 std::strerror(output.Error()), consequence.c_str());
}

void TChangeOutput::AddRecord(std::string_view record) {
    FBuffer.append(record).append(1, FNullSeparated ? '\0' : '\n');
    if (FBuffer.size() >= kBufferLimit) {
        Flush();
    }
}

int FinishOutput(TChangeOutput& output, const std::string& summary) {
    output.AddNote(summary);
    return FinishOutput(output);
}

int FinishOutput(TChangeOutput& output) {
    if (!output.Flush()) {
        ReportWriteError(output, "");
        return 1;
    }
    return 0;
}
