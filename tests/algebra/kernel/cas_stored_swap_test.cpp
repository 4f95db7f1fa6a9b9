#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "algebra/kernel/cas_stored_swap.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using CasStoredSwapTest = test::KernelTest;

TEST_F(CasStoredSwapTest, SwitchesHandBackTheirOldValue) {
    EXPECT_EQ(CasGetSwapBytes(), 0);
    EXPECT_EQ(CasSetSwapBytes(1), 0);
    EXPECT_EQ(CasSetSwapBytes(1), 1);
    EXPECT_EQ(CasSetSwapBytes(0), 1);
    EXPECT_EQ(CasGetSwapBytes(), 0);
    EXPECT_EQ(CasSetFlagOrder(1), 0);
    EXPECT_EQ(CasGetFlagOrder(), 1);
    EXPECT_EQ(CasSetFlagOrder(0), 1);
}

TEST_F(CasStoredSwapTest, FlagBytesMoveBetweenTheTwoLayouts) {
    const struct {
        int order;
        std::uint8_t from, to;
    } cases[] = {
        {0, 0x05, 0xA0}, {1, 0xA0, 0x05}, {0, 0x0F, 0xF0}, {0, 0xF0, 0x00},
        {1, 0xFF, 0x0F}, {1, 0x0F, 0x00}, {0, 0x08, 0x40}, {1, 0x80, 0x01},
    };
    for (const auto& c : cases) {
        CasSetFlagOrder(c.order);
        std::uint8_t byte = c.from;
        CasSwapFlagByte(&byte);
        EXPECT_EQ(byte, c.to) << int(c.from) << " in order " << c.order;
    }
}

TEST_F(CasStoredSwapTest, StoredHeadersCarryKindAndCount) {
    ExprNode* node = test::Build("plus(x,y)");
    node->argc = 0x0102;
    std::uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(CasCopyStoredHeader(node, out), out + 3);
    EXPECT_EQ(out[0], 13);
    EXPECT_EQ(out[1], 0x02);
    EXPECT_EQ(out[2], 0x01);
    EXPECT_EQ(out[3], 0xEE);
    CasSetSwapBytes(1);
    CasCopyStoredHeader(node, out);
    EXPECT_EQ(out[1], 0x01);
    EXPECT_EQ(out[2], 0x02);
    EXPECT_EQ(CasCopyStoredHeader(nullptr, out), out);
}

TEST_F(CasStoredSwapTest, ValuesSwapByTheirSize) {
    std::uint16_t word = 0x1234;
    EXPECT_EQ(CasSwapWord16(&word), 0x1234);
    EXPECT_EQ(word, 0x3412);
    std::uint32_t dword = 0x11223344;
    CasSwapWord32(&dword);
    EXPECT_EQ(dword, 0x44332211u);
    BcdReal real{};
    real.b[0] = 0x12;
    real.exp = 0x1003;
    CasSwapRealExponent(&real);
    EXPECT_EQ(real.exp, 0x0310);
    EXPECT_EQ(real.b[0], 0x12);
    CasSwapRealExponent(&real);
    EXPECT_EQ(real.exp, 0x1003);

    for (std::size_t size = 0; size <= 13; ++size) {
        std::uint8_t bytes[16];
        for (int i = 0; i < 16; ++i) bytes[i] = static_cast<std::uint8_t>(i);
        CasSwapBySize(bytes + 1, size);  // stored values need not be aligned
        std::uint8_t expected[16];
        for (int i = 0; i < 16; ++i) expected[i] = static_cast<std::uint8_t>(i);
        if (size == 2) std::swap(expected[1], expected[2]);
        if (size == 4) {
            std::swap(expected[1], expected[4]);
            std::swap(expected[2], expected[3]);
        }
        if (size == 12) std::swap(expected[11], expected[12]);
        EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0) << "size " << size;
    }
    CasNoSwap();
}

}  // namespace
}  // namespace tl
