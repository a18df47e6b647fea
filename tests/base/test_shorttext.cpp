#include "base/shorttext.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Texts on both sides of the room inside (31 bytes) are kept whole, end in a NUL, and are
// copied and moved as values.
TEST(ShortText, KeepsTextsInsideAndInABlockAsValues) {
    for (const std::size_t length : {0, 1, 15, 16, 30, 31, 32, 33, 255}) {
        const std::string text(length, 'n');
        TShortText kept(text);
        EXPECT_EQ(kept.size(), length);
        EXPECT_EQ(kept, text);
        EXPECT_EQ(std::strlen(kept.c_str()), length);
        const bool inside = kept.data() >= reinterpret_cast<const char*>(&kept) &&
                            kept.data() < reinterpret_cast<const char*>(&kept + 1);
        EXPECT_EQ(inside, length <= 31) << length;

        TShortText copy(kept);
        EXPECT_EQ(copy, kept);
        EXPECT_TRUE(length <= 31 || copy.data() != kept.data()) << length;
        const TShortText moved(std::move(kept));
        EXPECT_EQ(moved, text);
        // A text moved from is left empty.
        EXPECT_TRUE(kept.empty());
        copy = TShortText("other");
        EXPECT_EQ(copy, "other");
    }
}

// Assigning keeps the block while the text fits in it, goes inside when it fits there, and
// takes a part of the text itself.
TEST(ShortText, AssignsInTheRoomItHasAndFromItself) {
    TShortText text(std::string(100, 'a'));
    const char* block = text.data();
    text = std::string(40, 'b');
    EXPECT_EQ(text.data(), block);
    EXPECT_EQ(text, std::string(40, 'b'));
    text = text.substr(5);
    EXPECT_EQ(text, std::string(35, 'b'));
    text = text.substr(10);
    EXPECT_EQ(text, std::string(25, 'b'));
    text = text.substr(1, 3);
    EXPECT_EQ(text, "bbb");
    text = std::string(200, 'c');
    EXPECT_EQ(text.size(), 200u);

    std::vector<TShortText> texts{"a", std::string(50, 'z'), "c"};
    texts.insert(texts.begin(), "first");
    EXPECT_EQ(texts[2], std::string(50, 'z'));
    EXPECT_TRUE(texts[1] < texts[0]);
    EXPECT_EQ(texts[3] + ".txt", "c.txt");
}

} // namespace
