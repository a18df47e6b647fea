// The journal reader over arbitrary file bytes, as a crash or a damaged disk may leave
// them: the decoding that Undo's reading of a journal file relies on. Beyond what the
// sanitizers catch: a journal that reads undamaged holds only plain names and is written
// again into bytes that read back as the same journal, whole; those bytes cut anywhere
// read as a whole header and the first steps, the others counted unread, or not at all;
// and one flipped bit in them never reads as a whole journal with other steps.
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
    AppendJournalHeader(bytes, journal);
    for (const TJournalStep& step : journal.Steps) {
        AppendJournalStep(bytes, step.OldName, step.NewName, step.Entry, step.Times);
    }
    FinishJournal(bytes, journal.Steps.size());
    return bytes;
}

bool IsPlain(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool StartsWithSteps(const TRunJournal& cut, const TRunJournal& whole) {
    return !cut.Damaged && cut.Folder == whole.Folder && cut.FolderId == whole.FolderId &&
           cut.Stamp == whole.Stamp && cut.Steps.size() + cut.Unread == whole.Steps.size() &&
           std::equal(cut.Steps.begin(), cut.Steps.end(), whole.Steps.begin());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<TRunJournal> journal = DecodeJournal(bytes);
    if (!journal || journal->Damaged) {
        return 0;
    }
    Check(journal->Undone == (bytes[journalStateOffset] == undoneJournalState));
    Check(journal->PartlyUndone == (bytes[journalStateOffset] == partlyUndoneJournalState));
    for (const TJournalStep& step : journal->Steps) {
        Check(IsPlain(step.OldName) && IsPlain(step.NewName));
    }
    // Written again as a run that is not undone, in whole or in part.
    journal->Undone = false;
    journal->PartlyUndone = false;
    journal->Unread = 0;
    std::string written = Encode(*journal);
    Check(DecodeJournal(written) == journal);
    const std::optional<TRunJournal> cut = DecodeJournal(written.substr(0, size % written.size()));
    Check(!cut || StartsWithSteps(*cut, *journal));
    const std::size_t flipped = size * 7 % (8 * written.size());
    written[flipped / 8] = static_cast<char>(written[flipped / 8] ^ (1 << (flipped % 8)));
    const std::optional<TRunJournal> damaged = DecodeJournal(written);
    Check(!damaged || damaged->Damaged || damaged->Unread != 0 ||
          (damaged->Steps == journal->Steps && flipped / 8 == journalStateOffset));
    return 0;
}
