#include "run/casefold.h"

#include "base/asciicase.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unicode/ucasemap.h>

namespace {

bool IsAscii(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

void FoldAscii(std::string_view name, std::string& folded) {
    folded.resize(name.size());
    std::transform(name.begin(), name.end(), folded.begin(), AsciiLower);
}

struct TCaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

// The case map of the folding, opened once and only read after: ICU's mapping functions
// take it as const, so threads share it.
const UCaseMap* FoldingMap() {
    static const std::unique_ptr<UCaseMap, TCaseMapCloser> map = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCaseMap, TCaseMapCloser> opened(
            ucasemap_open("", U_FOLD_CASE_DEFAULT, &status));
        return U_SUCCESS(status) ? std::move(opened) : nullptr;
    }();
    return map.get();
}

// Folds a name with bytes beyond ASCII; false when ICU cannot. Folding may lengthen a
// name ("ß" becomes "ss"): a result that does not fit is folded again into the room ICU
// asks for.
bool FoldUnicode(std::string_view name, std::string& folded) {
    const UCaseMap* map = FoldingMap();
    if (map == nullptr) {
        return false;
    }
    folded.resize(name.size() + name.size() / 2 + 8);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const std::int32_t length =
            ucasemap_utf8FoldCase(map, folded.data(), static_cast<std::int32_t>(folded.size()),
                                  name.data(), static_cast<std::int32_t>(name.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            folded.resize(static_cast<std::size_t>(length));
            continue;
        }
        if (U_FAILURE(status)) {
            return false;
        }
        folded.resize(static_cast<std::size_t>(length));
        return true;
    }
    return false;
}

} // namespace

void FoldCase(std::string_view name, std::string& folded) {
    if (IsAscii(name) || !FoldUnicode(name, folded)) {
        FoldAscii(name, folded);
    }
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (IsAscii(a) && IsAscii(b)) {
        return EqualIgnoringAsciiCase(a, b);
    }
    thread_local std::string foldedA;
    thread_local std::string foldedB;
    FoldCase(a, foldedA);
    FoldCase(b, foldedB);
    return foldedA == foldedB;
}
