// The output window's kept content: records in reverse order of the
// window's items, the item word's kind, style and length, and a reader that
// stops at the first record that does not hold together.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "apps/program/prg_win_wk.h"

namespace tl {
namespace {

std::uint32_t Word(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

PrgOutputContent Sample() {
    PrgOutputContent c;
    c.printPosition = 11;
    c.clientHeight = 150;
    c.items = {{true, kPrgStyleLeft, 1, 0, "first"},
               {true, kPrgStyleLeft, 11, 0, "second line"},
               {false, kPrgStyleCentred, 40, 30, "abc"},
               {false, kPrgStyleRight, 60, 290, ""}};
    return c;
}

TEST(PrgWinWkTest, RecordsStandInReverseOrderAndReadBack) {
    const PrgOutputContent c = Sample();
    const std::vector<std::uint8_t> bytes = PrgEncodeWinWk(c);
    EXPECT_EQ(Word(bytes, 0), 11u);
    EXPECT_EQ(Word(bytes, 4), 150u);
    // The last item first: a located text, style right, a 4-byte field.
    EXPECT_EQ(Word(bytes, 8), 0x20040004u);
    EXPECT_EQ(Word(bytes, 12), 60u);
    EXPECT_EQ(Word(bytes, 16), 290u);
    EXPECT_EQ(Word(bytes, 24), 0x20020004u);  // centred "abc"
    // "second line" (11 bytes + NUL) and "first" (5 + NUL, padded to 8).
    EXPECT_EQ(Word(bytes, 40), 0x1001000Cu);
    EXPECT_EQ(Word(bytes, 64), 0x10010008u);
    EXPECT_EQ(Word(bytes, 64 + 12 + 8), 0u);
    EXPECT_EQ(bytes.size(), 64u + 12 + 8 + 4);

    PrgOutputContent back;
    ASSERT_TRUE(PrgDecodeWinWk(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back, c);
    EXPECT_EQ(PrgEncodeWinWk(back), bytes);
}

TEST(PrgWinWkTest, ItemWordsFromOutsideReadByTheirRange) {
    // A word from 0x10000000 to 0x10FFFFFF is a print line; an unknown
    // selector reads as the right-aligned style.
    std::vector<std::uint8_t> bytes = {0, 0, 0, 0, 0, 0, 0, 0};
    for (std::uint32_t w : {0x10FF0004u, 5u, 6u, 0x41424300u, 0x30000004u, 7u, 8u, 0x00005A59u, 0u})
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    PrgOutputContent c;
    ASSERT_TRUE(PrgDecodeWinWk(bytes.data(), bytes.size(), c));
    ASSERT_EQ(c.items.size(), 2u);
    EXPECT_FALSE(c.items[0].printLine);
    EXPECT_EQ(c.items[0].text, "YZ");
    EXPECT_TRUE(c.items[1].printLine);
    EXPECT_EQ(c.items[1].style, kPrgStyleRight);
    EXPECT_EQ(c.items[1].text, "");  // the field starts with its NUL
}

TEST(PrgWinWkTest, ABrokenRecordEndsReadingAndKeepsWhatWasRead) {
    const std::vector<std::uint8_t> whole = PrgEncodeWinWk(Sample());
    // Cut inside the third record (the second item of the window).
    std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + 50);
    PrgOutputContent c;
    ASSERT_TRUE(PrgDecodeWinWk(cut.data(), cut.size(), c));
    ASSERT_EQ(c.items.size(), 2u);
    EXPECT_EQ(c.items[0].text, "abc");
    EXPECT_EQ(c.items[1].text, "");

    // A length beyond the text limit ends reading even with the bytes there.
    std::vector<std::uint8_t> big(8 + 12 + 0xFFFC + 4, 'a');
    const std::uint32_t word = 0x1001FFFCu;
    for (int i = 0; i < 4; ++i) big[8 + i] = static_cast<std::uint8_t>(word >> (8 * i));
    ASSERT_TRUE(PrgDecodeWinWk(big.data(), big.size(), c));
    EXPECT_TRUE(c.items.empty());

    EXPECT_FALSE(PrgDecodeWinWk(whole.data(), 7, c));
    EXPECT_TRUE(c.items.empty());
}

}  // namespace
}  // namespace tl
