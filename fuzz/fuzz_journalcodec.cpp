// The journal reader over arbitrary file bytes, as a crash or a damaged disk may leave
// them. Beyond what the sanitizers catch: a journal that reads is written again into
// bytes that read back as the same journal, and those bytes cut anywhere read as a whole
// header and the first steps, or not at all.
#include "run/journalcodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string Encode(const TRunJournal& journal) {
    std::string bytes;
    AppendJournalHeader(bytes, journal.FolderId, journal.Stamp, journal.Folder);
    for (const TJournalStep& step : journal.Steps) {
        AppendJournalStep(bytes, step.OldName, step.NewName, step.Entry, step.Times);
    }
    return bytes;
}

bool StartsWithSteps(const TRunJournal& cut, const TRunJournal& whole) {
    return cut.Folder == whole.Folder && cut.FolderId == whole.FolderId &&
           cut.Stamp == whole.Stamp && cut.Steps.size() <= whole.Steps.size() &&
           std::equal(cut.Steps.begin(), cut.Steps.end(), whole.Steps.begin());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<TRunJournal> journal = DecodeJournal(bytes);
    if (!journal) {
        return 0;
    }
    Check(journal->Undone == (bytes[journalStateOffset] == undoneJournalState));
    journal->Undone = false;
    const std::string written = Encode(*journal);
    Check(DecodeJournal(written) == journal);
    const std::optional<TRunJournal> cut =
        DecodeJournal(written.substr(0, size % (written.size() + 1)));
    Check(!cut || StartsWithSteps(*cut, *journal));
    return 0;
}
