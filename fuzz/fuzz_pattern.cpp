// The Pattern mode's template parser, and the templates it accepts applied to arbitrary
// values. Beyond what the sanitizers catch: a template either parses or says why; parsing
// is the same twice; and what a value puts into a name never holds a "/" or a control
// character, so a name whose literal text and listed parts hold none holds none at all.
#include "pattern/applypattern.h"

#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool HasSlashOrControl(std::string_view text) {
    for (const char c : text) {
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> TextFrom(FuzzedDataProvider& data) {
    if (!data.ConsumeBool()) {
        return std::nullopt;
    }
    return data.ConsumeRandomLengthString(32);
}

std::optional<std::uint32_t> NumberFrom(FuzzedDataProvider& data) {
    if (!data.ConsumeBool()) {
        return std::nullopt;
    }
    return data.ConsumeIntegral<std::uint32_t>();
}

TPatternValues ValuesFrom(FuzzedDataProvider& data) {
    TPatternValues values;
    if (data.ConsumeBool()) {
        const auto source =
            data.ConsumeBool() ? TTakenSource::ExifOriginal : TTakenSource::VideoCreation;
        values.Taken = TTakenTime{data.ConsumeIntegral<std::int64_t>(), source};
    }
    if (data.ConsumeBool()) {
        values.Modified = data.ConsumeIntegral<std::int64_t>();
    }
    values.Make = TextFrom(data);
    values.Model = TextFrom(data);
    values.Width = NumberFrom(data);
    values.Height = NumberFrom(data);
    values.Artist = TextFrom(data);
    values.Album = TextFrom(data);
    values.Title = TextFrom(data);
    values.Genre = TextFrom(data);
    values.Year = NumberFrom(data);
    values.Track = NumberFrom(data);
    values.Disc = NumberFrom(data);
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const std::string text = data.ConsumeRandomLengthString(256);
    const TPatternTemplate pattern(text);
    Check(pattern.IsValid() == pattern.Error().empty());
    Check(pattern.IsValid() || pattern.Pieces().empty());
    Check(TPatternTemplate(text).Error() == pattern.Error());
    if (!pattern.IsValid()) {
        return 0;
    }

    const TPatternValues values = ValuesFrom(data);
    std::string name;
    const TPatternOutcome outcome = ApplyPattern(pattern, "name", "ext", values, {}, name);
    Check(outcome.Conflict.empty() || name.empty());
    bool literalsSafe = true;
    for (const TPatternPiece& piece : pattern.Pieces()) {
        literalsSafe &= piece.Field != TPatternField::Literal || !HasSlashOrControl(piece.Text);
    }
    Check(!literalsSafe || !HasSlashOrControl(name));
    return 0;
}
