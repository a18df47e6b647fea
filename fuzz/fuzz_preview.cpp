// The rule pipeline over arbitrary rule sets, names and ordinals. Beyond what the
// sanitizers catch: a preview is the same when computed twice, and the transforms never
// cut a UTF-8 character in half, so valid UTF-8 in gives valid UTF-8 out.
#include "rules/rules.h"
#include "base/utf8.h"

#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

bool IsValidUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8CharLength(text, at);
        if (length == 1 && static_cast<unsigned char>(text[at]) >= 0x80) {
            return false;
        }
        at += length;
    }
    return true;
}

TRuleSet RulesFrom(FuzzedDataProvider& data) {
    TRuleSet rules;
    rules.NameMode = data.ConsumeIntegralInRange(-2, 15);
    rules.NameValueStr = data.ConsumeRandomLengthString(64);
    rules.NameValueInt = data.ConsumeIntegral<int>();
    rules.NameFindStr = data.ConsumeRandomLengthString(32);
    rules.ExtensionMode = data.ConsumeIntegralInRange(-2, 16);
    rules.ExtensionValueStr = data.ConsumeRandomLengthString(64);
    rules.ExtensionValueInt = data.ConsumeIntegral<int>();
    rules.ExtensionFindStr = data.ConsumeRandomLengthString(32);
    rules.NumberMode = data.ConsumeIntegralInRange(-2, 8);
    rules.NumberStart = data.ConsumeIntegral<int>();
    rules.NumberInc = data.ConsumeIntegral<int>();
    // A pad is a count of zeros to write: one of 2^31 asks for 2 GB, which libFuzzer
    // reports as running out of memory. Pads stay within a few thousand here.
    rules.NumberPad = data.ConsumeIntegralInRange(-10, 4000);
    rules.NonLettersNumbersToSpaces = data.ConsumeBool();
    rules.RemoveDuplicatedSpaces = data.ConsumeBool();
    return rules;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const TRuleSet rules = RulesFrom(data);
    const int ordinal = data.ConsumeIntegralInRange(0, 2000000);
    const bool isFolder = data.ConsumeBool();
    const std::string name = data.ConsumeRemainingBytesAsString();

    const std::string preview = ComputePreview(rules, name, ordinal, isFolder);
    if (ComputePreview(rules, name, ordinal, isFolder) != preview) {
        std::abort();
    }
    // A find pattern may ask for single bytes (RE2's \C), so the rules by pattern are left
    // to the sanitizers.
    const bool byPattern =
        rules.NameMode == tmNameFindReplace || rules.ExtensionMode == tmExtensionFindReplace;
    if (!byPattern && IsValidUtf8(name) && IsValidUtf8(rules.NameValueStr) &&
        IsValidUtf8(rules.ExtensionValueStr) && !IsValidUtf8(preview)) {
        std::abort();
    }
    return 0;
}
