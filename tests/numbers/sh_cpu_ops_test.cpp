// The arithmetic machine's instructions one by one: each case runs one
// hand-written instruction word followed by RTS and a NOP, from the given
// registers, and checks the registers after. A work window and the work RAM
// hold known bytes for the memory forms.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numbers/sh_cpu.h"
#include "numbers/sh_cpu_ops.h"
#include "sh_programs.h"
#include "sh_test_support.h"

namespace tl::test {
namespace {

constexpr std::uint32_t kWin = kShWindowBase;  // work window 1
constexpr std::uint32_t kRam = kShWorkRamBase;

struct OpCase {
    const char* text;
    std::uint16_t word;
    std::vector<ShSet> in;
    std::vector<ShSet> out;
};

// clang-format off
const OpCase kOpCases[] = {
    // moves between registers
    {"mov #-128,r3", 0xE380, {}, {{3, 0xFFFFFF80}}},
    {"mov r5,r2", 0x6253, {{5, 0x12345678}}, {{2, 0x12345678}}},
    {"movt r7", 0x0729, {{kT, 1}}, {{7, 1}}},
    {"swap.b r1,r2", 0x6218, {{1, 0x11223344}}, {{2, 0x11224433}}},
    {"swap.w r1,r2", 0x6219, {{1, 0x11223344}}, {{2, 0x33441122}}},
    {"xtrct r1,r2", 0x221D, {{1, 0x11223344}, {2, 0x55667788}}, {{2, 0x33445566}}},
    // add and subtract with carry, borrow and overflow
    {"add r1,r2", 0x321C, {{1, 5}, {2, 0xFFFFFFFF}}, {{2, 4}}},
    {"add #-1,r4", 0x74FF, {{4, 0}}, {{4, 0xFFFFFFFF}}},
    {"addc r1,r2", 0x321E, {{1, 1}, {2, 0xFFFFFFFF}, {kT, 0}}, {{2, 0}, {kT, 1}}},
    {"addc r1,r2", 0x321E, {{1, 0}, {2, 5}, {kT, 1}}, {{2, 6}, {kT, 0}}},
    {"addv r1,r2", 0x321F, {{1, 1}, {2, 0x7FFFFFFF}}, {{2, 0x80000000}, {kT, 1}}},
    {"addv r1,r2", 0x321F, {{1, 0xFFFFFFFF}, {2, 1}, {kT, 1}}, {{2, 0}, {kT, 0}}},
    {"sub r1,r2", 0x3218, {{1, 5}, {2, 3}}, {{2, 0xFFFFFFFE}}},
    {"subc r1,r2", 0x321A, {{1, 0}, {2, 0}, {kT, 1}}, {{2, 0xFFFFFFFF}, {kT, 1}}},
    {"subc r1,r2", 0x321A, {{1, 1}, {2, 3}, {kT, 1}}, {{2, 1}, {kT, 0}}},
    {"subv r1,r2", 0x321B, {{1, 1}, {2, 0x80000000}}, {{2, 0x7FFFFFFF}, {kT, 1}}},
    {"neg r1,r2", 0x621B, {{1, 1}}, {{2, 0xFFFFFFFF}}},
    {"negc r1,r2", 0x621A, {{1, 0}, {kT, 0}}, {{2, 0}, {kT, 0}}},
    {"negc r1,r2", 0x621A, {{1, 1}, {kT, 0}}, {{2, 0xFFFFFFFF}, {kT, 1}}},
    {"dt r3", 0x4310, {{3, 1}}, {{3, 0}, {kT, 1}}},
    {"dt r3", 0x4310, {{3, 0}, {kT, 1}}, {{3, 0xFFFFFFFF}, {kT, 0}}},
    // comparisons
    {"cmp/eq #-1,r0", 0x88FF, {{0, 0xFFFFFFFF}}, {{kT, 1}}},
    {"cmp/eq r1,r2", 0x3210, {{1, 7}, {2, 8}, {kT, 1}}, {{kT, 0}}},
    {"cmp/hs r1,r2", 0x3212, {{1, 0xFFFFFFFF}, {2, 1}, {kT, 1}}, {{kT, 0}}},
    {"cmp/ge r1,r2", 0x3213, {{1, 0xFFFFFFFF}, {2, 1}}, {{kT, 1}}},
    {"cmp/hi r1,r2", 0x3216, {{1, 1}, {2, 0x80000000}}, {{kT, 1}}},
    {"cmp/gt r1,r2", 0x3217, {{1, 1}, {2, 0x80000000}, {kT, 1}}, {{kT, 0}}},
    {"cmp/pz r2", 0x4211, {{2, 0}}, {{kT, 1}}},
    {"cmp/pl r2", 0x4215, {{2, 0}, {kT, 1}}, {{kT, 0}}},
    {"cmp/str r1,r2", 0x221C, {{1, 0x41424344}, {2, 0x5A42FFFF}}, {{kT, 1}}},
    {"cmp/str r1,r2", 0x221C, {{1, 0x41424344}, {2, 0x42434445}, {kT, 1}}, {{kT, 0}}},
    // division set-up
    {"div0s r1,r2", 0x2217, {{1, 1}, {2, 0x80000000}}, {{kSr, kShSrT | kShSrQ}}},
    {"div0s r1,r2", 0x2217, {{1, 0x80000000}, {2, 0x80000000}}, {{kSr, kShSrQ | kShSrM}}},
    {"div0u", 0x0019, {{kSr, kShSrT | kShSrQ | kShSrM | 0xF0}}, {{kSr, 0xF0}}},
    // extensions and products
    {"exts.b r1,r2", 0x621E, {{1, 0x80}}, {{2, 0xFFFFFF80}}},
    {"exts.w r1,r2", 0x621F, {{1, 0x8000}}, {{2, 0xFFFF8000}}},
    {"extu.b r1,r2", 0x621C, {{1, 0xFFFFFF80}}, {{2, 0x80}}},
    {"extu.w r1,r2", 0x621D, {{1, 0xFFFF8000}}, {{2, 0x8000}}},
    {"mul.l r1,r2", 0x0217, {{1, 0x10000}, {2, 0x10001}}, {{kMacl, 0x10000}}},
    {"muls.w r1,r2", 0x221F, {{1, 0xFFFF}, {2, 0x12340002}}, {{kMacl, 0xFFFFFFFE}}},
    {"mulu.w r1,r2", 0x221E, {{1, 0xFFFF}, {2, 0x12340002}}, {{kMacl, 0x1FFFE}}},
    {"dmuls.l r1,r2", 0x321D, {{1, 0xFFFFFFFE}, {2, 3}}, {{kMach, 0xFFFFFFFF}, {kMacl, 0xFFFFFFFA}}},
    {"dmulu.l r1,r2", 0x3215, {{1, 0xFFFFFFFF}, {2, 2}}, {{kMach, 1}, {kMacl, 0xFFFFFFFE}}},
    // logic
    {"and r1,r2", 0x2219, {{1, 0xFF00FF00}, {2, 0x12345678}}, {{2, 0x12005600}}},
    {"and #15,r0", 0xC90F, {{0, 0x1234}}, {{0, 4}}},
    {"or r1,r2", 0x221B, {{1, 0xF0}, {2, 0x0F}}, {{2, 0xFF}}},
    {"or #128,r0", 0xCB80, {{0, 1}}, {{0, 0x81}}},
    {"xor r1,r2", 0x221A, {{1, 0xFF}, {2, 0x0F}}, {{2, 0xF0}}},
    {"xor #255,r0", 0xCAFF, {{0, 0xF0F0}}, {{0, 0xF00F}}},
    {"not r1,r2", 0x6217, {{1, 0x0F0F0F0F}}, {{2, 0xF0F0F0F0}}},
    {"tst r1,r2", 0x2218, {{1, 1}, {2, 2}}, {{kT, 1}}},
    {"tst #1,r0", 0xC801, {{0, 3}, {kT, 1}}, {{kT, 0}}},
    // shifts and rotations
    {"rotl r2", 0x4204, {{2, 0x80000001}}, {{2, 3}, {kT, 1}}},
    {"rotr r2", 0x4205, {{2, 0x80000001}}, {{2, 0xC0000000}, {kT, 1}}},
    {"rotcl r2", 0x4224, {{2, 0x80000000}, {kT, 0}}, {{2, 0}, {kT, 1}}},
    {"rotcr r2", 0x4225, {{2, 1}, {kT, 1}}, {{2, 0x80000000}, {kT, 1}}},
    {"shal r2", 0x4220, {{2, 0xC0000000}}, {{2, 0x80000000}, {kT, 1}}},
    {"shar r2", 0x4221, {{2, 0x80000001}}, {{2, 0xC0000000}, {kT, 1}}},
    {"shll r2", 0x4200, {{2, 0x40000000}, {kT, 1}}, {{2, 0x80000000}, {kT, 0}}},
    {"shlr r2", 0x4201, {{2, 0x80000001}}, {{2, 0x40000000}, {kT, 1}}},
    {"shll2 r2", 0x4208, {{2, 1}}, {{2, 4}}},
    {"shll8 r2", 0x4218, {{2, 1}}, {{2, 0x100}}},
    {"shll16 r2", 0x4228, {{2, 0x1234}}, {{2, 0x12340000}}},
    {"shlr2 r2", 0x4209, {{2, 0x80000008}}, {{2, 0x20000002}}},
    {"shlr8 r2", 0x4219, {{2, 0x12345678}}, {{2, 0x123456}}},
    {"shlr16 r2", 0x4229, {{2, 0x12345678}}, {{2, 0x1234}}},
    {"shad r1,r2", 0x421C, {{1, 0xFFFFFFFC}, {2, 0x80000000}}, {{2, 0xF8000000}}},
    {"shad r1,r2", 0x421C, {{1, 4}, {2, 0x0800000F}}, {{2, 0x800000F0}}},
    {"shad r1,r2", 0x421C, {{1, 0xFFFFFFE0}, {2, 0x80000000}}, {{2, 0x80000000}}},  // -32: unchanged
    {"shld r1,r2", 0x421D, {{1, 0xFFFFFFFC}, {2, 0x80000000}}, {{2, 0x08000000}}},
    {"shld r1,r2", 0x421D, {{1, 0xFFFFFFE0}, {2, 0x80000000}}, {{2, 0x80000000}}},  // -32: unchanged
    {"shld r1,r2", 0x421D, {{1, 33}, {2, 1}}, {{2, 2}}},
    // flags and system registers
    {"clrt", 0x0008, {{kT, 1}}, {{kT, 0}}},
    {"sett", 0x0018, {}, {{kT, 1}}},
    {"clrs", 0x0048, {{kSr, kShSrS | 1}}, {{kSr, 1}}},
    {"sets", 0x0058, {{kSr, 1}}, {{kSr, kShSrS | 1}}},
    {"clrmac", 0x0028, {{kMach, 1}, {kMacl, 2}}, {{kMach, 0}, {kMacl, 0}}},
    {"ldc r1,sr", 0x410E, {{1, 0xFFFFFFFF}}, {{kSr, 0x0FFF0FFF}, {kT, 0}}},
    {"ldc r1,gbr", 0x411E, {{1, 0xFFFFFFFF}}, {{kGbr, 0xFFFFFFFF}}},
    {"ldc r1,vbr", 0x412E, {{1, 0x12345678}}, {{kVbr, 0x12345678}}},
    {"ldc r1,ssr", 0x413E, {{1, 0xFFFFFFFF}}, {{kSsr, 0x700003F3}}},
    {"ldc r1,spc", 0x414E, {{1, 0x12345678}}, {{kSpc, 0x12345678}}},
    {"ldc r1,r3_bank", 0x41BE, {{1, 0x12345678}}, {{kBank0 + 3, 0x12345678}, {3, 0}}},
    {"stc sr,r2", 0x0202, {{kSr, 0x80C00001}}, {{2, 0x80C00001}}},
    {"stc gbr,r2", 0x0212, {{kGbr, 7}}, {{2, 7}}},
    {"stc vbr,r2", 0x0222, {{kVbr, 7}}, {{2, 7}}},
    {"stc ssr,r2", 0x0232, {{kSsr, 7}}, {{2, 7}}},
    {"stc spc,r2", 0x0242, {{kSpc, 7}}, {{2, 7}}},
    {"stc r5_bank,r2", 0x02D2, {{kBank0 + 5, 9}, {5, 1}}, {{2, 9}}},
    {"lds r1,mach", 0x410A, {{1, 5}}, {{kMach, 5}}},
    {"lds r1,macl", 0x411A, {{1, 5}}, {{kMacl, 5}}},
    {"sts mach,r2", 0x020A, {{kMach, 6}}, {{2, 6}}},
    {"sts macl,r2", 0x021A, {{kMacl, 6}}, {{2, 6}}},
    {"sts pr,r2", 0x022A, {{kPr, 0}}, {{2, 0}}},
    // no-ops: only PC moves
    {"nop", 0x0009, {{1, 1}}, {{1, 1}}},
    {"sleep", 0x001B, {{1, 1}}, {{1, 1}}},
    {"rte", 0x002B, {{kSsr, 5}, {kSpc, 8}}, {{kSr, 0}}},
    {"ldtlb", 0x0038, {{1, 1}}, {{1, 1}}},
    {"pref @r1", 0x0183, {{1, 0}}, {{1, 0}}},
    {"trapa #3", 0xC303, {{kVbr, 0x100}}, {{kVbr, 0x100}}},
    // memory forms on the window and the work RAM
    {"mov.l @r4+,r4", 0x6446, {{4, kWin}}, {{4, 0x12345678}}},  // no increment
    {"mov.l @r4+,r5", 0x6546, {{4, kWin}}, {{5, 0x12345678}, {4, kWin + 4}}},
    {"mov.b @r4+,r5", 0x6544, {{4, kWin}}, {{5, 0x12}, {4, kWin + 1}}},
    {"mov.w @r4+,r5", 0x6545, {{4, kWin + 12}}, {{5, 0x1000}, {4, kWin + 14}}},
    {"mov.l @(4,r4),r1", 0x5141, {{4, kWin}}, {{1, 0x9ABCDEF0}}},
    {"mov.w @(2,r4),r0", 0x8541, {{4, kWin}}, {{0, 0x7856}}},
    {"mov.b @(4,r4),r0", 0x8444, {{4, kWin}}, {{0, 0xFFFFFF9A}}},
    {"mov.b @(r0,r4),r1", 0x014C, {{0, 12}, {4, kWin}}, {{1, 0x10}}},
    {"mov.b @r4,r1", 0x6140, {{4, kWin + 12}}, {{1, 0}}},
    {"mov.w @(r0,r4),r1", 0x014D, {{0, 12}, {4, kWin}}, {{1, 0x1000}}},
    {"mov.l @(r0,r4),r1", 0x014E, {{0, 8}, {4, kWin}}, {{1, 0x11223344}}},
    {"mov.l @r2,r1", 0x6122, {{2, kRam}}, {{1, 0x80010203}}},
    {"mov.w @r2,r1", 0x6121, {{2, kRam}}, {{1, 0xFFFF8001}}},
    {"mov.l @(4,gbr),r0", 0xC601, {{kGbr, kWin}}, {{0, 0xF0DEBC9A}}},
    {"mov.w @(12,gbr),r0", 0xC506, {{kGbr, kWin}}, {{0, 0x1000}}},
    {"mov.b @(4,gbr),r0", 0xC404, {{kGbr, kWin}}, {{0, 0xFFFFFF9A}}},
    {"tst.b #16,@(r0,gbr)", 0xCC10, {{0, 13}, {kGbr, kWin}, {kT, 1}}, {{kT, 0}}},
    {"tas.b @r2", 0x421B, {{2, kRam + 8}}, {{kT, 1}}},
    {"tas.b @r2", 0x421B, {{2, kRam}, {kT, 1}}, {{kT, 0}}},
    {"mac.l @r5+,@r4+", 0x045F, {{4, kWin}, {5, kWin + 8}},
     {{kMach, 0x0137E856}, {kMacl, 0xB710DFE0}, {4, kWin + 4}, {5, kWin + 12}}},
    {"mac.w @r5+,@r4+", 0x445F, {{4, kWin}, {5, kWin + 8}, {kMach, 0}, {kMacl, 2}},
     {{kMach, 0}, {kMacl, 0x6EDD934}, {4, kWin + 2}, {5, kWin + 10}}},
    {"mov.l r1,@-r15", 0x2F16, {{1, 5}}, {{15, 2040}}},
    {"mov.l @r15+,r1", 0x61F6, {{1, 5}}, {{1, 0}, {15, 2048}}},
};

// Stores into the work window, which starts as the fixture's record.
struct StoreCase {
    const char* text;
    std::uint16_t word;
    std::vector<ShSet> in;
    std::vector<std::pair<int, std::uint8_t>> bytes;  // offset, byte after
};

const StoreCase kStoreCases[] = {
    {"mov.b r1,@r4", 0x2410, {{1, 0xAB}, {4, kWin + 1}}, {{0, 0x12}, {1, 0xAB}, {2, 0x56}}},
    {"mov.w r1,@r4", 0x2411, {{1, 0x6001}, {4, kWin + 12}}, {{12, 0x01}, {13, 0x60}}},
    {"mov.l r1,@r4", 0x2412, {{1, 0x01020304}, {4, kWin}}, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0x9A}}},
    {"mov.b r1,@-r4", 0x2414, {{1, 0xAB}, {4, kWin + 1}}, {{0, 0xAB}, {1, 0x34}}},
    {"mov.w r1,@-r4", 0x2415, {{1, 0x5999}, {4, kWin + 14}}, {{12, 0x99}, {13, 0x59}}},
    {"mov.b r0,@(3,r4)", 0x8043, {{0, 0xAB}, {4, kWin}}, {{3, 0xAB}}},
    {"mov.w r0,@(12,r4)", 0x8146, {{0, 0x1234}, {4, kWin}}, {{12, 0x34}, {13, 0x12}}},
    {"mov.l r1,@(8,r4)", 0x1412, {{1, 0xA1B2C3D4}, {4, kWin}}, {{8, 0xA1}, {11, 0xD4}}},
    {"mov.b r1,@(r0,r4)", 0x0414, {{0, 12}, {1, 0x60}, {4, kWin}}, {{12, 0x00}, {13, 0x60}}},
    {"mov.w r1,@(r0,r4)", 0x0415, {{0, 12}, {1, 0x6002}, {4, kWin}}, {{12, 0x02}, {13, 0x60}}},
    {"mov.l r1,@(r0,r4)", 0x0416, {{0, 4}, {1, 0x01020304}, {4, kWin}}, {{4, 1}, {7, 4}}},
    {"mov.b r0,@(1,gbr)", 0xC001, {{0, 0xAB}, {kGbr, kWin}}, {{1, 0xAB}}},
    {"mov.w r0,@(12,gbr)", 0xC106, {{0, 0x1999}, {kGbr, kWin}}, {{12, 0x99}, {13, 0x19}}},
    {"mov.l r0,@(8,gbr)", 0xC202, {{0, 0x01020304}, {kGbr, kWin}}, {{8, 4}, {11, 1}}},
    {"and.b #15,@(r0,gbr)", 0xCD0F, {{0, 1}, {kGbr, kWin}}, {{1, 0x04}}},
    {"or.b #128,@(r0,gbr)", 0xCF80, {{0, 2}, {kGbr, kWin}}, {{2, 0xD6}}},
    {"xor.b #255,@(r0,gbr)", 0xCEFF, {{0, 3}, {kGbr, kWin}}, {{3, 0x87}}},
    {"tas.b @r4", 0x441B, {{4, kWin + 12}}, {{12, 0x80}, {13, 0x10}}},
};
// clang-format on

class ShOpsTest : public ShTest {
protected:
    // Bytes 0-11 of a work value and its exponent word 0x1000 in the host's order.
    static constexpr std::uint8_t kRecord[14] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE,
                                                 0xF0, 0x11, 0x22, 0x33, 0x44, 0x00, 0x10};
    std::uint8_t record[14];

    void SetUp() override {
        ShTest::SetUp();
        std::memcpy(record, kRecord, sizeof record);
        ShMapWindow(kShWorkWindow1, record, sizeof record);
        const std::uint8_t ram[] = {0x80, 0x01, 0x02, 0x03};
        std::memcpy(m.workRam, ram, sizeof ram);
    }

    void Run(std::uint16_t word, const char* text) {
        ShLoadProgram({"one", {{word, text}, {0x000B, "rts"}, {0x0009, "nop"}}});
        ShRun(kShImageBase);
    }
};

TEST_F(ShOpsTest, EachInstructionChangesWhatItsManualSays) {
    for (const OpCase& c : kOpCases) {
        SetUp();
        ShSetRegisters(cpu, c.in);
        Run(c.word, c.text);
        EXPECT_EQ(m.fault, ShFault::None) << c.text;
        EXPECT_EQ(cpu.stop, 1) << c.text;
        ShExpectRegisters(cpu, c.out, c.text);
    }
}

TEST_F(ShOpsTest, StoresPutEachWidthInItsRegionsOrder) {
    for (const StoreCase& c : kStoreCases) {
        SetUp();
        ShSetRegisters(cpu, c.in);
        Run(c.word, c.text);
        EXPECT_EQ(m.fault, ShFault::None) << c.text;
        for (const auto& [offset, byte] : c.bytes)
            EXPECT_EQ(record[offset], byte) << c.text << ": byte " << offset;
    }
}

TEST_F(ShOpsTest, HandWrittenWordsAreWhatTheAssemblerMakes) {
    for (const OpCase& c : kOpCases) ShExpectAssembled(c.text, {c.word});
    for (const StoreCase& c : kStoreCases) ShExpectAssembled(c.text, {c.word});
}

TEST_F(ShOpsTest, LongPushesWriteTheWindowMostSignificantByteFirst) {
    const OpCase push{"mov.l r1,@-r4", 0x2416, {}, {}};
    ShExpectAssembled(push.text, {push.word});
    cpu.r[1] = 0xCAFEBABE;
    cpu.r[4] = kWin + 8;
    Run(push.word, push.text);
    EXPECT_EQ(cpu.r[4], kWin + 4);
    const std::uint8_t want[] = {0xCA, 0xFE, 0xBA, 0xBE};
    EXPECT_EQ(0, std::memcmp(record + 4, want, 4));
}

// Codes no table assigns, every code of group 15, and the flag instructions
// with bits 8-11 set only move PC on, or do their work as usual.
TEST_F(ShOpsTest, UnassignedCodesAreNoOpsAndFlagCodesIgnoreBits8To11) {
    const std::uint16_t noOps[] = {0x0000, 0x0001, 0x0F4A, 0x2003, 0x3009, 0x4F3A,
                                   0x8200, 0x8E10, 0xF000, 0xF12C, 0xFFFD, 0x00F3};
    for (std::uint16_t w : noOps) EXPECT_EQ(ShDecode(w), &ShNop) << std::hex << w;
    struct {
        std::uint16_t word;
        ShHandler handler;
    } const flags[] = {{0x0F08, ShClrt}, {0x0A18, ShSett},  {0x0328, ShClrmac}, {0x0F48, ShClrs},
                       {0x0158, ShSets}, {0x0719, ShDiv0u}, {0x0E0B, ShRts}};
    for (const auto& f : flags) EXPECT_EQ(ShDecode(f.word), f.handler) << std::hex << f.word;

    cpu.r[1] = 1;
    ShLoadProgram({"raw", {{0xF12C, ""}, {0x0A18, ""}, {0x000B, ""}, {0x0009, ""}}});
    ShRun(kShImageBase);
    EXPECT_EQ(cpu.r[1], 1u);
    EXPECT_TRUE(cpu.T());
    EXPECT_EQ(cpu.stop, 1);
}

// Groups 0 and 4 run through their own dispatch helpers, as the run loop
// dispatches them.
TEST_F(ShOpsTest, GroupDispatchRunsTheGroupsSubTables) {
    const std::uint32_t pc = cpu.pc;
    ShDispatchGroup0(m, 0x0A18);  // sett, whatever bits 8-11 hold
    EXPECT_TRUE(cpu.T());
    ShDispatchGroup0(m, 0x0729);  // movt r7
    EXPECT_EQ(cpu.r[7], 1u);
    cpu.r[3] = 0x40000001;
    ShDispatchGroup4(m, 0x4300);  // shll r3: the top bit goes to T
    EXPECT_EQ(cpu.r[3], 0x80000002u);
    EXPECT_FALSE(cpu.T());
    ShDispatchGroup4(m, 0x4300);
    EXPECT_EQ(cpu.r[3], 4u);
    EXPECT_TRUE(cpu.T());
    EXPECT_EQ(cpu.pc, pc + 8);
}

}  // namespace
}  // namespace tl::test
