#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// Hashes any text as its bytes, so that a table keyed by std::string is looked up by a view
// of a name (a list entry's TShortText, say) without a string made of it.
struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

template <typename TValue>
using TTextMap = std::unordered_map<std::string, TValue, TTextHash, std::equal_to<>>;
using TTextSet = std::unordered_set<std::string, TTextHash, std::equal_to<>>;
