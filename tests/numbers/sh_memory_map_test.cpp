// The arithmetic machine's memory: byte order by region and width, the
// decimal unit, the stack through R15, and faults for everything else.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "numbers/sh_cpu.h"
#include "numbers/sh_decimal_unit.h"
#include "numbers/sh_memory_map.h"
#include "sh_test_support.h"
#include "support/bcd_build.h"

namespace tl::test {
namespace {

constexpr int kR4 = 4;  // any base register but R15
constexpr auto kIndexed = ShByteForm::Indexed;

using ShMemoryTest = ShTest;

TEST_F(ShMemoryTest, WindowsShowDigitBytesMostSignificantFirstAndTheExponentWordAsStored) {
    BcdReal one = Real(false, "1.23456789", 0);
    std::uint32_t real = ShMapWindow(kShRealWindow1, &one, sizeof one);
    EXPECT_EQ(ShRead32(m, real, kR4), 0x01234567u);
    EXPECT_EQ(ShRead16(m, real + 10, kR4), 0x1000u);
    EXPECT_EQ(ShRead8(m, real + 1, kR4), 0x23u);

    BcdWork plus = Work(false, "1", 0), minus = Work(true, "1", 0);
    std::uint32_t a = ShMapWindow(kShWorkWindow1, &plus, sizeof plus);
    std::uint32_t b = ShMapWindow(kShWorkWindow2, &minus, sizeof minus);
    EXPECT_EQ(ShRead8(m, a + 12, kR4, kIndexed), 0x10u);
    EXPECT_EQ(ShRead8(m, b + 12, kR4, kIndexed), 0x60u);
    EXPECT_EQ(ShRead8(m, a + 12, kR4), 0x00u);  // the plain form reads the low byte
    EXPECT_EQ(m.fault, ShFault::None);
}

TEST_F(ShMemoryTest, WindowWritesFollowTheSameOrders) {
    BcdWork w{};
    std::uint32_t a = ShMapWindow(kShWorkWindow1, &w, sizeof w);
    ShWrite32(m, a + 4, kR4, 0x89ABCDEF);
    ShWrite16(m, a + 12, kR4, 0x6001);
    ShWrite8(m, a, kR4, 0x07);
    ShWrite8(m, a + 2, kR4, 0x55, kIndexed);  // lands on byte 3, byte 2 keeps its value
    const std::uint8_t want[12] = {0x07, 0, 0, 0x55, 0x89, 0xAB, 0xCD, 0xEF};
    EXPECT_EQ(0, std::memcmp(w.b, want, sizeof want));
    EXPECT_EQ(w.exp, 0x6001);
}

TEST_F(ShMemoryTest, WorkRamAndImageAreBigEndianAndTheImageIsReadOnly) {
    ShWrite32(m, kShWorkRamBase + 110, kR4, 0x01020304);
    EXPECT_EQ(m.workRam[110], 0x01);
    EXPECT_EQ(ShRead16(m, kShWorkRamBase + 112, kR4), 0x0304u);
    ShWrite16(m, kShWorkRamBase, kR4, 0xBEEF);
    EXPECT_EQ(ShRead8(m, kShWorkRamBase + 1, kR4, kIndexed), 0xEFu);  // no shift outside windows

    const std::uint8_t code[] = {0xD1, 0x02, 0x92, 0x02, 0xC7, 0x01};
    ASSERT_TRUE(ShLoadCodeImage(code, sizeof code));
    EXPECT_EQ(ShRead32(m, kShImageBase + 2, kR4), 0x9202C701u);
    EXPECT_EQ(ShRead16(m, kShImageBase + 4, kR4), 0xC701u);
    EXPECT_EQ(ShLoadLiteral(m, kShImageBase), 0xD1029202u);
    EXPECT_EQ(m.fault, ShFault::None);

    ShWrite8(m, kShImageBase, kR4, 0);
    EXPECT_EQ(m.fault, ShFault::ImageWrite);
    EXPECT_EQ(m.image[0], 0xD1);
}

TEST_F(ShMemoryTest, TheStackIsReachedThroughR15AsNativeWords) {
    ShWrite32(m, 2040, kShStackRegister, 0xAABBCCDD);
    EXPECT_EQ(m.stack[510], 0xAABBCCDDu);
    EXPECT_EQ(ShRead32(m, 2040, kShStackRegister), 0xAABBCCDDu);
    EXPECT_EQ(ShRead16(m, 2040, kShStackRegister), 0xCCDDu);
    EXPECT_EQ(m.fault, ShFault::None);
    ShRead32(m, 2040, kR4);  // the same address through another register is nowhere
    EXPECT_EQ(m.fault, ShFault::Access);
}

TEST_F(ShMemoryTest, PointerWindowIsPlainMemoryInTheHostsOrder) {
    std::int32_t out = 0;
    std::uint32_t p = ShMapWindow(kShPointerWindow, &out, sizeof out);
    ShWrite32(m, p, kR4, 0xFFFF8000);
    EXPECT_EQ(out, -32768);
    ShWrite8(m, p, kR4, 0x01, kIndexed);  // no shift outside operand windows
    EXPECT_EQ(out, -32767);
    EXPECT_EQ(ShRead16(m, p + 2, kR4), 0xFFFFu);
}

TEST_F(ShMemoryTest, GbrFormsUseTheHostsOrderEverywhere) {
    BcdReal x = Real(false, "1.2345678", 0);
    std::uint32_t a = ShMapWindow(kShRealWindow1, &x, sizeof x);
    EXPECT_EQ(ShReadRaw(m, a, 4), 0x67452301u);
    ShWriteRaw(m, kShWorkRamBase, 2, 0x1234);
    EXPECT_EQ(m.workRam[0], 0x34);
    EXPECT_EQ(m.fault, ShFault::None);
    ShReadRaw(m, 16, 4);  // the stack is not there
    EXPECT_EQ(m.fault, ShFault::Access);
}

// Each access must lie wholly inside one region: a window's size, the work
// RAM, the stack's 2048 bytes, a mapped window, the unit's aligned registers.
TEST_F(ShMemoryTest, AccessesOutsideTheRegionsFault) {
    BcdWork w{};
    BcdReal r{};
    std::uint32_t a = ShMapWindow(kShWorkWindow1, &w, sizeof w);
    std::uint32_t b = ShMapWindow(kShRealWindow1, &r, sizeof r);
    struct Access {
        const char* what;
        void (*run)(ShMachine&, std::uint32_t, std::uint32_t);
    } const faults[] = {
        {"long past a work value",
         [](ShMachine& m, std::uint32_t a, std::uint32_t) { ShRead32(m, a + 12, kR4); }},
        {"indexed byte past a work value",
         [](ShMachine& m, std::uint32_t a, std::uint32_t) { ShRead8(m, a + 13, kR4, kIndexed); }},
        {"indexed byte write past a real",
         [](ShMachine& m, std::uint32_t, std::uint32_t b) {
             ShWrite8(m, b + 11, kR4, 1, kIndexed);
         }},
        {"word past a real",
         [](ShMachine& m, std::uint32_t, std::uint32_t b) { ShWrite16(m, b + 11, kR4, 1); }},
        {"gap after a window",
         [](ShMachine& m, std::uint32_t a, std::uint32_t) { ShRead8(m, a + 14, kR4); }},
        {"unused window", [](ShMachine& m, std::uint32_t a,
                             std::uint32_t) { ShRead8(m, a + kShWindowStride, kR4); }},
        {"past the work RAM", [](ShMachine& m, std::uint32_t,
                                 std::uint32_t) { ShWrite32(m, kShWorkRamBase + 111, kR4, 0); }},
        {"below the work RAM",
         [](ShMachine& m, std::uint32_t, std::uint32_t) { ShRead8(m, kShWorkRamBase - 1, kR4); }},
        {"past the stack", [](ShMachine& m, std::uint32_t,
                              std::uint32_t) { ShWrite32(m, 2048, kShStackRegister, 0); }},
        {"stack pushed below 0",
         [](ShMachine& m, std::uint32_t, std::uint32_t) {
             ShWrite32(m, 0xFFFFFFFC, kShStackRegister, 0);
         }},
        {"unaligned unit register",
         [](ShMachine& m, std::uint32_t, std::uint32_t) { ShRead32(m, kShUnitBase + 2, kR4); }},
        {"past the unit",
         [](ShMachine& m, std::uint32_t, std::uint32_t) { ShRead16(m, kShUnitBase + 16, kR4); }},
        {"null", [](ShMachine& m, std::uint32_t, std::uint32_t) { ShRead32(m, 0, kR4); }},
        {"host-like address",
         [](ShMachine& m, std::uint32_t, std::uint32_t) { ShWriteRaw(m, 0x7FFF0000, 4, 0); }},
    };
    for (const Access& f : faults) {
        m.fault = ShFault::None;
        f.run(m, a, b);
        EXPECT_EQ(m.fault, ShFault::Access) << f.what;
    }
    EXPECT_EQ(w, BcdWork{});
    EXPECT_EQ(r, BcdReal{});
}

TEST_F(ShMemoryTest, DecimalUnitAddsWordsWithCarryLatch) {
    ShWrite32(m, kShUnitControl, kR4, 0x0003);
    ShWrite32(m, kShUnitOperandA, kR4, 0x99999999);
    EXPECT_EQ(ShRead32(m, kShUnitControl, kR4), 0u);  // writing A cleared it
    ShWrite32(m, kShUnitOperandB, kR4, 0x00000001);
    ShWrite32(m, kShUnitControl, kR4, 0x0001);
    EXPECT_EQ(ShRead32(m, kShUnitResult, kR4), 0u);
    EXPECT_EQ(ShRead32(m, kShUnitControl, kR4), 0x1001u);
    EXPECT_EQ(m.unit.latch, 1u);

    // a subtract with bit 1 takes the latch: 5 - 2 - 1
    ShWrite32(m, kShUnitOperandA, kR4, 0x5);
    ShWrite32(m, kShUnitOperandB, kR4, 0x2);
    ShWrite16(m, kShUnitControl, kR4, 0x0002);
    EXPECT_EQ(ShRead32(m, kShUnitResult, kR4), 0x2u);
    EXPECT_EQ(ShRead32(m, kShUnitControl, kR4), 0x0002u);
    EXPECT_EQ(m.unit.latch, 0u);
}

TEST_F(ShMemoryTest, DecimalUnitCases) {
    struct {
        std::uint32_t a, b, control, latch;
        std::uint32_t result, controlAfter, latchAfter;
    } const cases[] = {
        {0x0000000A, 0x00000001, 1, 0, 0x00000011, 1, 0},  // a nibble above 9 counts by its weight
        {0x000000A0, 0x00000000, 1, 0, 0x00000100, 1, 0},
        {0x00000001, 0x00000001, 5, 0, 0x00000003, 5, 0},       // forced carry
        {0x00000001, 0x00000001, 7, 0, 0x00000003, 7, 0},       // forced carry beats the latch
        {0x00000001, 0x00000001, 1, 1, 0x00000002, 1, 0},       // the latch only with bit 1
        {0x00000000, 0x00000001, 0, 0, 0x99999999, 0x1000, 1},  // borrow
        {0x12345678, 0x12345678, 2, 1, 0x99999999, 0x1002, 1},
        {0x50000000, 0x50000000, 1, 0, 0x00000000, 0x1001, 1},
        {0xFFFFFFFF, 0xFFFFFFFF, 1, 0, 0x33333330, 0x1001, 1},  // far out of range wraps
    };
    for (const auto& c : cases) {
        ShDecimalUnit unit{{c.control, c.a, c.b, 0xDEAD}, c.latch};
        ShDecimalUnitRun(unit);
        EXPECT_EQ(unit.reg[3], c.result) << std::hex << c.a << " " << c.b << " " << c.control;
        EXPECT_EQ(unit.reg[0], c.controlAfter) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(unit.latch, c.latchAfter) << std::hex << c.a << " " << c.b;
    }
    // Unsigned arguments: the converter's int overloads of the same names are
    // visible where this file shares a unit with their users.
    EXPECT_EQ(ShBcdToBinary(0x12345678u), 12345678u);
    EXPECT_EQ(ShBinaryToBcd(99999999u), 0x99999999u);
    EXPECT_EQ(ShBinaryToBcd(123456789u), 0x23456789u);
}

TEST_F(ShMemoryTest, ImagesLargerThanTheRegionOrEmptyAreRefused) {
    std::vector<std::uint8_t> big(kShImageSize + 1, 0x11), small{0x22, 0x33};
    EXPECT_FALSE(ShImageLoaded());
    EXPECT_FALSE(ShLoadCodeImage(big.data(), big.size()));
    EXPECT_FALSE(ShImageLoaded());
    EXPECT_TRUE(ShLoadCodeImage(small.data(), small.size()));
    EXPECT_FALSE(ShLoadCodeImage(big.data(), big.size()));
    EXPECT_FALSE(ShLoadCodeImage(small.data(), 0));
    EXPECT_EQ(m.imageSize, 2u);  // the loaded image stays
    EXPECT_EQ(ShFetch(m, kShImageBase), 0x2233u);
    ShFetch(m, kShImageBase + 2);
    EXPECT_EQ(m.fault, ShFault::Access);
    EXPECT_TRUE(ShLoadCodeImage(big.data(), kShImageSize));
    EXPECT_EQ(ShRead8(m, kShImageBase + kShImageSize - 1, kR4), 0x11u);
}

}  // namespace
}  // namespace tl::test
