/*
 * Stores a text either inside the object or in a heap block, and moves between the two as texts
 * are assigned. The last byte of the object tells which form holds, so each path through assign
 * sets it or leaves it in step with the bytes.
 */
#include "base/shorttext.h"

#include <ostream>

static_assert(sizeof(TShortText) == 32);
static_assert(sizeof(char*) == sizeof(std::size_t));

TShortText& TShortText::assign(std::string_view text) {
    const std::size_t size = text.size();
    char* target = nullptr;
    if (OnHeap() && size <= HeapWord(CapacityWord)) {
        target = HeapData();
        SetHeapWord(SizeWord, size);
    } else if (size <= InlineCapacity) {
        // Freeing first would lose a text that lies in the block itself.
        char* block = OnHeap() ? HeapData() : nullptr;
        // memmove, as the text may be a part of this very object.
        std::memmove(FBytes, text.data(), size);
        delete[] block;
        FBytes[size] = '\0';
        // 16 bytes leave a mark of 15; 31 bytes leave 0, which is also the closing NUL.
        FBytes[Room - 1] = static_cast<char>(InlineCapacity - size);
        return *this;
    } else {
        // Allocated and filled before Free, so a failed allocation leaves the old text whole.
        char* block = new char[size + 1];
        std::memcpy(block, text.data(), size);
        block[size] = '\0';
        Free();
        std::memcpy(FBytes, &block, sizeof block);
        SetHeapWord(SizeWord, size);
        SetHeapWord(CapacityWord, size);
        FBytes[Room - 1] = static_cast<char>(OnHeapMark);
        return *this;
    }
    std::memmove(target, text.data(), size);
    target[size] = '\0';
    return *this;
}

void TShortText::Free() noexcept {
    if (OnHeap()) {
        delete[] HeapData();
        Clear();
    }
}

std::string operator+(const TShortText& a, std::string_view b) {
    std::string sum(a.View());
    sum += b;
    return sum;
}

std::string operator+(std::string_view a, const TShortText& b) {
    std::string sum(a);
    sum += b.View();
    return sum;
}

std::ostream& operator<<(std::ostream& stream, const TShortText& text) {
    return stream << text.View();
}
