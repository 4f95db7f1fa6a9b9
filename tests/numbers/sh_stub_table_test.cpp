// The entry stubs of a code image, on the test image: a few routines written
// by hand at the entry addresses of their slots, checked against the native
// routines of back-end 1, and routines that fault.
#include <vector>

#include <gtest/gtest.h>

#include "numbers/bcd_backend.h"
#include "numbers/sh_cpu.h"
#include "numbers/sh_stub_table.h"
#include "sh_programs.h"
#include "sh_test_support.h"
#include "support/bcd_build.h"

namespace tl::test {
namespace {

constexpr std::uint32_t Window(ShWindow w) {
    return kShWindowBase + w * kShWindowStride;
}

class ShStubTableTest : public ShTest {
protected:
    void LoadTestImage() {
        std::vector<std::uint8_t> image = ShTestImage();
        ASSERT_TRUE(ShLoadCodeImage(image.data(), image.size()));
    }
};

TEST_F(ShStubTableTest, InstallsOnlyAfterAnImageWasLoaded) {
    EXPECT_EQ(ShInstallStubTable(), 0);
    EXPECT_EQ(BcdInstalledOps(), nullptr);
    LoadTestImage();
    EXPECT_EQ(ShInstallStubTable(), 1);
    EXPECT_EQ(BcdInstalledOps(), &ShStubTable);
    EXPECT_EQ(BcdGetBackend(), kBcdBackendFallback);  // the number is not the stubs' business

    // selecting back-end 1 still gives the native routines
    BcdSetBackend(kBcdBackendHandheld);
    EXPECT_EQ(BcdInstalledOps(), &ShBackendTable);
    BcdResetEngineState();
    EXPECT_FALSE(ShImageLoaded());
}

TEST_F(ShStubTableTest, EntriesAreTheSlotsAddressesInTheImage) {
    EXPECT_EQ(ShEntryAddress(0), kShImageBase);
    EXPECT_EQ(ShEntryAddress(7), 0xA0010264u);
    EXPECT_EQ(ShEntryAddress(33), 0xA0011780u);
    EXPECT_EQ(ShEntryAddress(66), 0xA001023Au);
    EXPECT_EQ(ShEntryAddress(67), 0u);
    for (int s = 0; s < kBcdSlotCount; ++s) {
        EXPECT_GE(ShEntryAddress(s), kShImageBase) << s;
        EXPECT_LT(ShEntryAddress(s), kShImageBase + 0x4200) << s;
        EXPECT_EQ(ShEntryAddress(s) % 2, 0u) << s;
    }
}

// The routine leaves a mark in R0's upper half, which the stub drops.
TEST_F(ShStubTableTest, Slot5ReturnsTheLowHalfOfR0) {
    LoadTestImage();
    const BcdReal values[] = {Real(false, "1.5", 3),
                              Real(true, "2", -7),
                              BcdReal{},
                              PosInf(),
                              NegInf(),
                              Undef(),
                              TrueValue(),
                              FalseValue(),
                              Special(kBcdKindError, 16),
                              Special(0x3),
                              Special(0x6, 0x0123)};
    for (const BcdReal& x : values) {
        BcdReal copy = x;
        EXPECT_EQ(ShStubTable.classify(&copy), ShBackendTable.classify(&x)) << Describe(x);
        EXPECT_EQ(cpu.r[0] >> 16, 0x5A5Au);
        EXPECT_EQ(cpu.r[4], Window(kShRealWindow1));
        EXPECT_EQ(copy, x);
        EXPECT_EQ(m.fault, ShFault::None);
        EXPECT_EQ(cpu.stop, 1);  // ended by the last RTS
    }
}

// Operands of one exponent whose sum does not carry out of the first digit:
// the native add gives the same digits. The routine leaves by a shared
// return sequence, so the run ends at PC 4.
TEST_F(ShStubTableTest, Slot7AddsWordByWordThroughTheDecimalUnit) {
    LoadTestImage();
    struct {
        BcdWork a, b;
    } const cases[] = {
        {Work(false, "1.2345678901234567890123", 4), Work(false, "2.1111111111111111111111", 4)},
        {Work(false, "1.0000000999999999999999", 0), Work(false, "3.0000000000000000000001", 0)},
        {Work(false, "4.9999999999999999999999", -3), Work(false, "4.0000000000000000000001", -3)},
    };
    for (const auto& c : cases) {
        BcdWork a = c.a, b = c.b, want = c.a;
        ShStubTable.add(&a, &b);
        ShBackendTable.add(&want, &c.b);
        EXPECT_EQ(a, want) << Describe(c.a) << " + " << Describe(c.b);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(cpu.pc, kShEndPc);
        EXPECT_EQ(cpu.stop, 0);
        EXPECT_EQ(cpu.r[4], Window(kShWorkWindow1));
        EXPECT_EQ(cpu.r[5], Window(kShWorkWindow2));
    }
    for (const ShOperandWindow& w : m.windows)
        EXPECT_EQ(w.base, nullptr);  // nothing outlives a call
}

TEST_F(ShStubTableTest, Slot33WritesItsIntegerThroughR5AndLeavesTheOperand) {
    LoadTestImage();
    const BcdReal values[] = {BcdReal{},
                              Real(false, "7", 0),
                              Real(false, "3.2767", 4),
                              Real(true, "1.2", 1),
                              Real(true, "3.2768", 4),
                              Real(false, "1.009", 3)};
    for (const BcdReal& x : values) {
        BcdReal copy = x;
        std::int16_t got = 0x5555, want = 0;
        ShStubTable.toShort(&copy, &got);
        ShBackendTable.toShort(&x, &want);
        EXPECT_EQ(got, want) << Describe(x);
        EXPECT_EQ(copy, x);
        EXPECT_EQ(cpu.r[5], Window(kShPointerWindow));
    }
}

TEST_F(ShStubTableTest, AfterAFaultTheResultIsUndefinedAndTheAnswerZero) {
    LoadTestImage();
    ShSetInstructionBudget(20000);
    const BcdWork two = Work(false, "2", 0);
    BcdWork a = two, b = two;
    ShStubTable.mul(&a, &b);  // never returns
    EXPECT_EQ(m.fault, ShFault::Budget);
    EXPECT_EQ(Describe(a), "Undefined");
    EXPECT_EQ(b, two);

    a = two;
    ShStubTable.div(&a, &b);  // reads past its operand
    EXPECT_EQ(m.fault, ShFault::Access);
    EXPECT_EQ(m.faultAddress, Window(kShWorkWindow1) + 12);
    EXPECT_EQ(Describe(a), "Undefined");

    a = two;
    ShStubTable.sqrt(&a);  // writes into the image
    EXPECT_EQ(m.fault, ShFault::ImageWrite);
    EXPECT_EQ(Describe(a), "Undefined");

    cpu.r[0] = 4;
    EXPECT_EQ(ShStubTable.workClassify(&a), 0);  // never returns
    EXPECT_EQ(m.fault, ShFault::Budget);

    // a routine that does not exist runs off the image's end
    std::vector<std::uint8_t> image = ShTestImage();
    ASSERT_TRUE(ShLoadCodeImage(image.data(), 0x1000));
    a = two;
    ShStubTable.roundDigits(&a, 3);
    EXPECT_EQ(m.fault, ShFault::Access);
    EXPECT_EQ(Describe(a), "Undefined");
    EXPECT_EQ(cpu.r[5], 3u);
}

}  // namespace
}  // namespace tl::test
