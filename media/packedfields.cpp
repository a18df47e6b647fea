/*
 * Packs the fields of one read into a small record and back. Numbers sit in the record, with a
 * presence bit telling a missing one from a zero; texts and the error go as one run of bytes into
 * an arena, which the record points to. PackTexts and UnpackTexts must agree on the order of the
 * texts and the form of the lengths. The arena has to outlive its records, and has no lock of its
 * own.
 */
#include "media/packedfields.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t ArenaBlockSize = 64 * 1024;

enum TPresentBit : std::uint8_t {
    TakenBit = 1,
    WidthBit = 2,
    HeightBit = 4,
    YearBit = 8,
    TrackBit = 16,
    DiscBit = 32,
};

// The texts a record keeps, in the order of their presence bits.
template <typename TFields>
auto TextFields(TFields& fields) {
    // The position here is the bit number, for packing and unpacking alike. Six texts and the
    // error fill seven of the presence byte's eight bits.
    return std::array{&fields.Make,  &fields.Model, &fields.Artist,
                      &fields.Album, &fields.Title, &fields.Genre};
}

// Writes seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes
// 0xAC 0x02, and 0 is a single zero byte.
void AppendLength(std::string& packed, std::size_t length) {
    do {
        const auto low = static_cast<char>(length & 0x7F);
        length >>= 7;
        packed += static_cast<char>(low | (length != 0 ? 0x80 : 0));
    } while (length != 0);
}

// Undoes AppendLength and leaves bytes just after the length: 0xAC 0x02 gives 44 + (2 << 7) = 300.
// Nothing but a clear high bit ends the loop, so bytes must point at a length AppendLength wrote.
std::size_t ReadLength(const char*& bytes) {
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*bytes++);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return length;
        }
    }
}

// A bare cast would turn 70000 into 4464, which looks like a real number.
std::uint16_t Saturated(std::uint32_t number) {
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(number, 0xFFFF));
}

// The texts as the arena keeps them: a byte of presence bits (the error is bit 6), then
// each present text's length and bytes. Empty when there is no text at all.
std::string PackTexts(const TMediaFields& fields) {
    // Holds the place of the presence byte, which is known only after all the texts. A Make of
    // "ABC" alone packs as 1, 3 and the three letters.
    std::string packed(1, '\0');
    std::uint8_t present = 0;
    const auto texts = TextFields(fields);
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (*texts[index]) {
            present |= static_cast<std::uint8_t>(1U << index);
            AppendLength(packed, (*texts[index])->size());
            packed += **texts[index];
        }
    }
    if (!fields.Error.empty()) {
        present |= 1U << texts.size();
        AppendLength(packed, fields.Error.size());
        packed += fields.Error;
    }
    if (present == 0) {
        return {};
    }
    packed[0] = static_cast<char>(present);
    return packed;
}

void UnpackTexts(const char* bytes, TMediaFields& fields) {
    const auto present = static_cast<std::uint8_t>(*bytes++);
    const auto texts = TextFields(fields);
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if ((present & (1U << index)) != 0) {
            const std::size_t length = ReadLength(bytes);
            *texts[index] = std::string(bytes, length);
            bytes += length;
        }
    }
    if ((present & (1U << texts.size())) != 0) {
        const std::size_t length = ReadLength(bytes);
        fields.Error.assign(bytes, length);
    }
}

} // namespace

const char* TTextArena::Add(const char* bytes, std::size_t size) {
    // What is left of the old block stays unused, so that each run is contiguous. A run of 70000
    // bytes gets a block of just that size, and the next one starts another.
    if (size > FFree) {
        const std::size_t blockSize = std::max(size, ArenaBlockSize);
        FBlocks.push_back(std::make_unique_for_overwrite<char[]>(blockSize));
        FCapacity += blockSize;
        FNext = FBlocks.back().get();
        FFree = blockSize;
    }
    char* place = FNext;
    std::memcpy(place, bytes, size);
    FNext += size;
    FFree -= size;
    return place;
}

TPackedFields::TPackedFields(const TMediaFields& fields, TMediaParts parts, TTextArena& arena)
    : FWidth(fields.Width.value_or(0)), FHeight(fields.Height.value_or(0)),
      FYear(Saturated(fields.Year.value_or(0))), FTrack(Saturated(fields.Track.value_or(0))),
      FDisc(Saturated(fields.Disc.value_or(0))),
      FSourceAndParts(static_cast<std::uint8_t>(static_cast<std::uint8_t>(parts) << 4)) {
    if (fields.Taken) {
        FTakenSeconds = fields.Taken->Seconds;
        // Parts already sit in the high four bits: all parts (7) with VideoCreation (2) give 0x72.
        FSourceAndParts |= static_cast<std::uint8_t>(fields.Taken->Source);
    }
    const std::pair<bool, TPresentBit> present[] = {
        {fields.Taken.has_value(), TakenBit},   {fields.Width.has_value(), WidthBit},
        {fields.Height.has_value(), HeightBit}, {fields.Year.has_value(), YearBit},
        {fields.Track.has_value(), TrackBit},   {fields.Disc.has_value(), DiscBit},
    };
    for (const auto& [has, bit] : present) {
        if (has) {
            FPresent |= bit;
        }
    }
    const std::string texts = PackTexts(fields);
    if (!texts.empty()) {
        FTexts = arena.Add(texts.data(), texts.size());
    }
}

TMediaFields TPackedFields::Unpack() const {
    TMediaFields fields;
    if ((FPresent & TakenBit) != 0) {
        fields.Taken = TTakenTime{FTakenSeconds, static_cast<TTakenSource>(FSourceAndParts & 0xF)};
    }
    // Saturated numbers come back as 65535, so fields from the cache can differ from those first
    // read.
    const auto number = [this](TPresentBit bit, std::uint32_t value) {
        return (FPresent & bit) != 0 ? std::optional<std::uint32_t>(value) : std::nullopt;
    };
    fields.Width = number(WidthBit, FWidth);
    fields.Height = number(HeightBit, FHeight);
    fields.Year = number(YearBit, FYear);
    fields.Track = number(TrackBit, FTrack);
    fields.Disc = number(DiscBit, FDisc);
    // Null means the file had neither texts nor an error, and then there is no presence byte to
    // read.
    if (FTexts != nullptr) {
        UnpackTexts(FTexts, fields);
    }
    return fields;
}
