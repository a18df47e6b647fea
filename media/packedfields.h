#pragma once

#include "media/mediafields.h"

#include <cstdint>
#include <memory>
#include <vector>

// Keeps the texts of many packed records in large blocks, so that a record costs one
// pointer and no allocation of its own. Blocks are never moved nor freed before the arena.
class TTextArena {
public:
    // Copies size bytes into the arena and returns where they are.
    const char* Add(const char* bytes, std::size_t size);

    // Bytes the arena has taken from the heap.
    std::size_t Capacity() const { return FCapacity; }

private:
    std::vector<std::unique_ptr<char[]>> FBlocks;
    std::size_t FCapacity = 0;
    char* FNext = nullptr;
    std::size_t FFree = 0;
};

// One read's fields in 32 bytes, as the cache keeps them: numbers inline, texts in an arena
// (each present text as its length and bytes, after a byte telling which are present).
// Years, tracks and discs above 65535 are no real ones and are kept as 65535.
class TPackedFields {
public:
    TPackedFields(const TMediaFields& fields, TMediaParts parts, TTextArena& arena);

    TMediaFields Unpack() const;

    // The parts that were read into these fields.
    TMediaParts Parts() const { return static_cast<TMediaParts>(FSourceAndParts >> 4); }

private:
    std::int64_t FTakenSeconds = 0;
    const char* FTexts = nullptr;
    std::uint32_t FWidth = 0;
    std::uint32_t FHeight = 0;
    std::uint16_t FYear = 0;
    std::uint16_t FTrack = 0;
    std::uint16_t FDisc = 0;
    std::uint8_t FPresent = 0;
    // The date taken's source in the low four bits, the parts read in the high four.
    std::uint8_t FSourceAndParts = 0;
};

static_assert(sizeof(TPackedFields) == 32);
