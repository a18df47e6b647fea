#pragma once

#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

// A text of bytes kept as a name or a Preview is: up to 31 bytes inside the object itself,
// which is as large as a std::string, and a longer one in a block of just the room it needs.
// A std::string keeps 15 bytes inside, so that most names of photos and songs (16 to 30
// bytes) took a heap block each, twice an entry; a list of a million such names takes none.
// It reads as a std::string_view and is always followed by a NUL (c_str()). A copy of a
// longer text is a block of its own; a move takes the block along.
class TShortText {
public:
    TShortText() noexcept { Clear(); }
    TShortText(std::string_view text) { Init(text); }
    TShortText(const std::string& text) { Init(text); }
    TShortText(const char* text) { Init(text); }
    TShortText(const TShortText& other) { Init(other); }
    TShortText(TShortText&& other) noexcept {
        std::memcpy(FBytes, other.FBytes, Room);
        other.Clear();
    }
    ~TShortText() { Free(); }

    TShortText& operator=(const TShortText& other) {
        if (this != &other) {
            assign(other);
        }
        return *this;
    }
    TShortText& operator=(TShortText&& other) noexcept {
        if (this != &other) {
            Free();
            std::memcpy(FBytes, other.FBytes, Room);
            other.Clear();
        }
        return *this;
    }
    TShortText& operator=(std::string_view text) { return assign(text); }
    TShortText& operator=(const std::string& text) { return assign(text); }
    TShortText& operator=(const char* text) { return assign(text); }
    // Takes the text in the room the object has: inside it, or in its block when the block is
    // large enough; else in a new block of just the room the text needs.
    TShortText& assign(std::string_view text);

    const char* data() const noexcept { return OnHeap() ? HeapData() : FBytes; }
    const char* c_str() const noexcept { return data(); }
    std::size_t size() const noexcept {
        return OnHeap() ? HeapWord(SizeWord) : InlineCapacity - Mark();
    }
    std::size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char operator[](std::size_t position) const noexcept { return data()[position]; }
    char front() const noexcept { return data()[0]; }
    char back() const noexcept { return data()[size() - 1]; }

    operator std::string_view() const noexcept { return {data(), size()}; }
    std::string_view View() const noexcept { return {data(), size()}; }
    explicit operator std::string() const { return std::string(data(), size()); }

    std::size_t find(std::string_view text, std::size_t from = 0) const noexcept {
        return View().find(text, from);
    }
    std::size_t find(char c, std::size_t from = 0) const noexcept { return View().find(c, from); }
    std::size_t rfind(std::string_view text, std::size_t from = std::string_view::npos) const {
        return View().rfind(text, from);
    }
    std::size_t rfind(char c, std::size_t from = std::string_view::npos) const noexcept {
        return View().rfind(c, from);
    }
    std::string_view substr(std::size_t from, std::size_t count = std::string_view::npos) const {
        return View().substr(from, count);
    }
    bool starts_with(std::string_view text) const noexcept { return View().starts_with(text); }
    bool ends_with(std::string_view text) const noexcept { return View().ends_with(text); }

    friend bool operator==(const TShortText& a, const TShortText& b) noexcept {
        return a.View() == b.View();
    }
    template <typename TText,
              typename = std::enable_if_t<std::is_convertible_v<const TText&, std::string_view>>>
    friend bool operator==(const TShortText& a, const TText& b) noexcept {
        return a.View() == std::string_view(b);
    }
    friend bool operator<(const TShortText& a, const TShortText& b) noexcept {
        return a.View() < b.View();
    }
    friend std::string operator+(const TShortText& a, std::string_view b);
    friend std::string operator+(std::string_view a, const TShortText& b);
    friend std::ostream& operator<<(std::ostream& stream, const TShortText& text);

private:
    // The last byte tells how the text is kept: inside, it is the room left of the 31 bytes,
    // so that it is the text's NUL when the room is full; OnHeapMark for a block, whose
    // address, size and room the first three words hold.
    static constexpr std::size_t Room = 32;
    static constexpr std::size_t InlineCapacity = Room - 1;
    static constexpr unsigned char OnHeapMark = 0x80;
    static constexpr std::size_t SizeWord = 1;
    static constexpr std::size_t CapacityWord = 2;

    unsigned char Mark() const noexcept { return static_cast<unsigned char>(FBytes[Room - 1]); }
    bool OnHeap() const noexcept { return Mark() == OnHeapMark; }
    char* HeapData() const noexcept {
        char* block = nullptr;
        std::memcpy(&block, FBytes, sizeof block);
        return block;
    }
    std::size_t HeapWord(std::size_t word) const noexcept {
        std::size_t value = 0;
        std::memcpy(&value, FBytes + word * sizeof value, sizeof value);
        return value;
    }
    void SetHeapWord(std::size_t word, std::size_t value) noexcept {
        std::memcpy(FBytes + word * sizeof value, &value, sizeof value);
    }
    void Clear() noexcept {
        FBytes[0] = '\0';
        FBytes[Room - 1] = static_cast<char>(InlineCapacity);
    }
    void Init(std::string_view text) {
        Clear();
        assign(text);
    }
    void Free() noexcept;

    alignas(char*) char FBytes[Room];
};
