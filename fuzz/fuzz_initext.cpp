// The ini text reader and writer over arbitrary file texts. Beyond what the sanitizers
// catch: an unchanged text is written back byte for byte; a value written reads back
// exactly, also after the text is read again; a write changes no other key; and an erased
// section has no keys left.
#include "settings/initext.h"

#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The section and key names the program writes: on one line, without blanks at either
// end, a key without "=" that does not open like a section line, a section without "]".
bool IsWritableName(const std::string& name, char forbidden) {
    return name.find_first_of("\r\n") == std::string::npos &&
           name.find(forbidden) == std::string::npos &&
           (name.empty() || (!IsBlank(name.front()) && !IsBlank(name.back()))) &&
           !name.starts_with('[');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const std::string section = data.ConsumeRandomLengthString(16);
    const std::string key = data.ConsumeRandomLengthString(16);
    const std::string value = data.ConsumeRandomLengthString(64);
    const std::string otherSection = data.ConsumeRandomLengthString(16);
    const std::string otherKey = data.ConsumeRandomLengthString(16);
    const std::string fileText = data.ConsumeRemainingBytesAsString();

    TIniText text(fileText);
    Check(text.Text() == fileText);
    const auto otherBefore = text.FindValue(otherSection, otherKey);
    const std::string otherValue(otherBefore.value_or(""));

    if (IsWritableName(section, ']') && IsWritableName(key, '=') &&
        value.find_first_of("\r\n") == std::string::npos) {
        text.SetValue(section, key, value);
        Check(text.FindValue(section, key) == value);
        Check(TIniText(text.Text()).FindValue(section, key) == value);
        const auto otherAfter = text.FindValue(otherSection, otherKey);
        const bool sameKey = TIniText("[" + section + "]\n" + key + "=\n")
                                 .FindValue(otherSection, otherKey)
                                 .has_value();
        Check(sameKey || otherAfter.has_value() == otherBefore.has_value());
        Check(sameKey || std::string(otherAfter.value_or("")) == otherValue);
    }
    text.EraseSection(section);
    Check(!text.FindValue(section, key).has_value());
    return 0;
}
