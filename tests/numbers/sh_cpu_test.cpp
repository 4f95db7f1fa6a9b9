// Running programs on the arithmetic machine: calls and returns, both ways a
// run ends, delay slots, literal loads, division steps, the instruction
// budget and faults.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "numbers/sh_cpu.h"
#include "sh_programs.h"
#include "sh_test_support.h"

namespace tl::test {
namespace {

using ShCpuTest = ShTest;

TEST_F(ShCpuTest, HandWrittenProgramsAreWhatTheAssemblerMakes) {
    for (const ShProgram* p : kShAllPrograms) ShExpectAssembled(p->name, p->Words());
}

TEST_F(ShCpuTest, DivisionStepsGivePythonsQuotients) {
    std::uint32_t entry = ShLoadProgram(kShDivide16);
    std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/sh_div_cases.txt");
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::uint32_t dividend, divisor, quotient;
        fields >> std::hex >> dividend >> divisor >> quotient;
        cpu.r[0] = divisor;
        cpu.r[1] = dividend;
        ShRun(entry);
        EXPECT_EQ(cpu.r[1], quotient) << std::hex << dividend << " / " << divisor;
        ++cases;
    }
    EXPECT_GT(cases, 200);
}

// The routine reached by BSR returns after the BSR's delay slot (r3 copies
// r2 once); the last RTS stops the run once its own delay slot has run, even
// though PR points elsewhere.
TEST_F(ShCpuTest, ReturnFromACallGoesOnAndTheOutermostReturnStops) {
    std::uint32_t entry = ShLoadProgram(kShCallReturn);
    cpu.pr = entry + 0x0C;  // the last RTS then lands on "mov #5,r5"
    cpu.r[5] = 0x55;
    EXPECT_EQ(ShRun(entry), entry + 0x10);
    EXPECT_EQ(m.fault, ShFault::None);
    EXPECT_EQ(cpu.stop, 1);
    EXPECT_EQ(cpu.depth, 0);
    EXPECT_EQ(cpu.r[1], 3u);  // the routine's delay slot saw r2 = 2
    EXPECT_EQ(cpu.r[2], 2u);
    EXPECT_EQ(cpu.r[3], 2u);
    EXPECT_EQ(cpu.r[4], 4u);
    EXPECT_EQ(cpu.r[5], 0x55u);
    EXPECT_EQ(cpu.r[15], kShStackTop);
    EXPECT_EQ(cpu.pr, entry + 0x0C);
}

TEST_F(ShCpuTest, ARunWhoseDepthStaysOneTooHighEndsAtPc4) {
    std::uint32_t entry = ShLoadProgram(kShSharedReturn);
    EXPECT_EQ(ShRun(entry), kShEndPc);
    EXPECT_EQ(m.fault, ShFault::None);
    EXPECT_EQ(cpu.stop, 0);
    EXPECT_EQ(cpu.r[0], 7u);
    EXPECT_EQ(cpu.pr, 0u);
}

TEST_F(ShCpuTest, BranchesTakeTheirTargetsAfterTheirDelaySlots) {
    struct {
        const ShProgram& program;
        int reg;
        std::uint32_t value;
    } const cases[] = {
        {kShFarCalls, 2, 3},       // JSR through a literal and BSRF, each returning
        {kShJumps, 2, 3},          // BRAF and JMP skip the code between
        {kShConditionals, 2, 54},  // 2 + 4 + 16 + 32
        {kShBranchInSlot, 1, 3},   // the inner branch's slot, then the outer target
    };
    for (const auto& c : cases) {
        std::uint32_t entry = ShLoadProgram(c.program);
        cpu.r[1] = cpu.r[2] = 0;
        ShRun(entry);
        EXPECT_EQ(m.fault, ShFault::None) << c.program.name;
        EXPECT_EQ(cpu.stop, 1) << c.program.name;
        EXPECT_EQ(cpu.r[c.reg], c.value) << c.program.name;
    }
}

TEST_F(ShCpuTest, LiteralLoadsAndMovaGiveImageAddressesAndSignExtendedWords) {
    std::uint32_t entry = ShLoadProgram(kShLiterals);
    cpu.r[7] = 0x77;
    cpu.r[15] = 5;
    ShRun(entry);
    EXPECT_EQ(cpu.r[1], kShUnitControl);
    EXPECT_EQ(cpu.r[2], 0xFFFF8001u);
    EXPECT_EQ(cpu.r[0], entry + 0x0C);
    // a run sets only R15 and PC of the registers
    EXPECT_EQ(cpu.r[7], 0x77u);
    EXPECT_EQ(cpu.r[15], kShStackTop);
}

TEST_F(ShCpuTest, ControlRegistersRoundTripThroughTheStack) {
    std::uint32_t entry = ShLoadProgram(kShStackMoves);
    cpu.gbr = 0x11111111;
    cpu.macl = 0x22222222;
    cpu.bank[3] = 0x33333333;
    ShRun(entry);
    EXPECT_EQ(cpu.bank[1], 0x33333333u);
    EXPECT_EQ(cpu.mach, 0x22222222u);
    EXPECT_EQ(cpu.vbr, 0x11111111u);
    EXPECT_EQ(cpu.sr, kShSrLoadMask);
    EXPECT_EQ(cpu.macl, kShSrLoadMask);
    EXPECT_EQ(cpu.r[15], kShStackTop);
    EXPECT_EQ(m.stack[kShStackTop / 4 - 2], 0x22222222u);  // below GBR
}

TEST_F(ShCpuTest, ARoutineThatNeverReturnsStopsAtTheBudget) {
    std::uint32_t entry = ShLoadProgram(kShImageSpin);
    ShSetInstructionBudget(1001);
    ShRun(entry);
    EXPECT_EQ(m.fault, ShFault::Budget);
    EXPECT_EQ(m.executed, 1001u);
    EXPECT_EQ(m.budget, 1001u);

    // the next run starts without the old fault
    ShLoadProgram(kShLiterals);
    ShRun(entry);
    EXPECT_EQ(m.fault, ShFault::None);
    EXPECT_EQ(m.executed, 5u);
}

TEST_F(ShCpuTest, AStrayAccessStopsTheRunAtOnce) {
    std::uint32_t entry = ShLoadProgram(kShImageStray);
    cpu.r[4] = 0x12345678;
    ShRun(entry);
    EXPECT_EQ(m.fault, ShFault::Access);
    EXPECT_EQ(m.faultAddress, 0x12345678u + 12);
    EXPECT_EQ(m.executed, 1u);
}

TEST_F(ShCpuTest, PcOutsideTheImageFaults) {
    ShRun(kShImageBase);  // no image loaded
    EXPECT_EQ(m.fault, ShFault::Access);
    ShLoadProgram(kShLiterals);
    ShRun(kShImageBase + kShImageSize - 1);  // one byte left
    EXPECT_EQ(m.fault, ShFault::Access);
    ShRun(0x80000000);
    EXPECT_EQ(m.fault, ShFault::Access);
    EXPECT_EQ(m.faultAddress, 0x80000000u);
}

}  // namespace
}  // namespace tl::test
