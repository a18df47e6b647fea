// The masks text split into masks, and names matched against them. Beyond what the
// sanitizers catch: every mask is non-empty and trimmed; "*" and "*.*" match every name;
// a name without wildcards matches itself in any ASCII letter case.
#include "listing/masks.h"

#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string UpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const std::string masksText = data.ConsumeRandomLengthString(256);
    const std::string name = data.ConsumeRemainingBytesAsString();

    for (const std::string& mask : BuildMaskList(masksText)) {
        Check(!mask.empty());
        Check(static_cast<unsigned char>(mask.front()) > 32);
        Check(static_cast<unsigned char>(mask.back()) > 32);
        MatchesMask(name, mask);
    }
    Check(MatchesMask(name, "*"));
    Check(MatchesMask(name, "*.*"));
    if (name.find_first_of("*?") == std::string::npos) {
        Check(MatchesMask(name, name));
        Check(MatchesMask(name, UpperAscii(name)));
    }
    return 0;
}
