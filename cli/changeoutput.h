#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unistd.h>

// Appends "old -> new", each name shown by AppendShownName, then the reason in parentheses
// unless it is empty, and a line end.
void AppendChangeLine(std::string& text, std::string_view oldName, std::string_view newName,
                      std::string_view reason = {});

// The line that AppendChangeLine appends.
std::string ChangeLine(std::string_view oldName, std::string_view newName,
                       std::string_view reason = {});

// The renames as quorvel-cli reports them: "old -> new" lines with each name shown by
// AppendShownName, or, for scripts, both names as raw bytes each ended by a NUL. Text
// waits in a buffer until Flush; the first failed write (a full disk, a closed pipe) is
// kept, and everything after it is dropped.
class TChangeOutput {
public:
    explicit TChangeOutput(bool nullSeparated, int descriptor = STDOUT_FILENO)
        : FNullSeparated(nullSeparated), FDescriptor(descriptor) {}

    // A change; with a reason (why it cannot be made), the line ends with it in parentheses.
    // With NUL separators the change is written as any other, and the line with its reason
    // goes to standard error.
    void AddChange(std::string_view oldName, std::string_view newName,
                   std::string_view reason = {});

    // A line that is no change, such as the folder before a run or the last line, "N to
    // rename, M unchanged", given without its line end. With NUL separators it goes to
    // standard error instead, so that the output holds nothing but names.
    void AddNote(const std::string& note);

    // One line of a list, given without its line end: ended by a line end, or by a NUL with
    // NUL separators.
    void AddRecord(std::string_view record);

    // Writes what waits in the buffer; false when this or an earlier write failed.
    bool Flush();

    // The errno of the first failed write; 0 while none failed.
    int Error() const { return FError; }

private:
    bool FNullSeparated;
    int FDescriptor;
    std::string FBuffer;
    int FError = 0;
};

// Says on standard error that the output failed, and what that means for the run.
void ReportWriteError(const TChangeOutput& output, const std::string& consequence);

// Ends the output with the summary and writes it out; the exit code, 1 when the output
// could not be written (said on standard error), else 0.
int FinishOutput(TChangeOutput& output, const std::string& summary);

// The same without a summary.
int FinishOutput(TChangeOutput& output);
