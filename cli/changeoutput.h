#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unistd.h>

// The renames as quorvel-cli reports them: "old -> new" lines with each name shown by
// AppendShownName, or, for scripts, both names as raw bytes each ended by a NUL. Text
// waits in a buffer until Flush; the first failed write (a full disk, a closed pipe) is
// kept, and everything after it is dropped.
class TChangeOutput {
public:
    explicit TChangeOutput(bool nullSeparated, int descriptor = STDOUT_FILENO)
        : FNullSeparated(nullSeparated), FDescriptor(descriptor) {}

    void AddChange(std::string_view oldName, std::string_view newName);

    // The last line, "N to rename, M unchanged". With NUL separators it goes to standard
    // error instead, so that the output holds nothing but names.
    void AddSummary(std::size_t changes, std::size_t unchanged);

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
