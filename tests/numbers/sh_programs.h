// Small programs for the arithmetic machine, written by hand as instruction
// words from the processor's published encodings, each beside its source
// line. tools/gen_sh_program_table.py assembles the same lines with a
// cross-assembler into tests/data/sh_program_words.txt, and a test checks
// the words against that table.
//
// Keep one instruction (or data item) per line in the form {0xWORD, "text"}:
// the script reads this file. A .long takes two words; its second line has
// an empty text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "numbers/sh_cpu.h"

namespace tl::test {

struct ShLine {
    std::uint16_t word;
    const char* text;
};

struct ShProgram {
    const char* name;
    std::vector<ShLine> lines;

    std::vector<std::uint16_t> Words() const {
        std::vector<std::uint16_t> w;
        for (const ShLine& l : lines) w.push_back(l.word);
        return w;
    }
};

// clang-format off

// R1 (32 bits) / R0 (16 bits), unsigned, quotient in R1; needs R1 >> 16 < R0.
inline const ShProgram kShDivide16{"divide16", {
    {0x4028, "shll16 r0"},
    {0x0019, "div0u"},
    {0x3104, "div1 r0,r1"}, {0x3104, "div1 r0,r1"}, {0x3104, "div1 r0,r1"}, {0x3104, "div1 r0,r1"},
    {0x3104, "div1 r0,r1"}, {0x3104, "div1 r0,r1"}, {0x3104, "div1 r0,r1"}, {0x3104, "div1 r0,r1"},
    {0x3104, "div1 r0,r1"}, {0x3104, "div1 r0,r1"}, {0x3104, "div1 r0,r1"}, {0x3104, "div1 r0,r1"},
    {0x3104, "div1 r0,r1"}, {0x3104, "div1 r0,r1"}, {0x3104, "div1 r0,r1"}, {0x3104, "div1 r0,r1"},
    {0x4124, "rotcl r1"},
    {0x000B, "rts"},
    {0x611D, "extu.w r1,r1"},
}};

// A call by BSR into a routine that returns; the caller saves PR on the stack.
inline const ShProgram kShCallReturn{"call_return", {
    {0x4F22, "sts.l pr,@-r15"},
    {0xE101, "mov #1,r1"},
    {0xB005, "bsr sub"},
    {0x7202, "add #2,r2"},      // delay slot: runs before the routine
    {0x6323, "mov r2,r3"},      // the return lands here
    {0x4F26, "lds.l @r15+,pr"},
    {0x000B, "rts"},
    {0xE404, "mov #4,r4"},      // delay slot of the last return
    {0xE505, "mov #5,r5"},      // not reached: the run has stopped
    {0x000B, "sub: rts"},
    {0x312C, "add r2,r1"},
}};

// Leaves by a BSR into a shared return sequence: the depth stays one too
// high, and the last RTS returns through PR = 0 to PC 4.
inline const ShProgram kShSharedReturn{"shared_return", {
    {0x4F22, "sts.l pr,@-r15"},
    {0xE007, "mov #7,r0"},
    {0xB000, "bsr leave"},
    {0x0009, "nop"},
    {0x4F26, "leave: lds.l @r15+,pr"},
    {0x000B, "rts"},
    {0x0009, "nop"},
}};

// Calls through JSR @Rm with an image address from a literal, and BSRF.
inline const ShProgram kShFarCalls{"far_calls", {
    {0x4F22, "sts.l pr,@-r15"},
    {0xD104, "mov.l sub1p,r1"},
    {0x410B, "jsr @r1"},
    {0xE200, "mov #0,r2"},
    {0xE30A, "mov #10,r3"},
    {0x0303, "bsrf r3"},
    {0x0009, "nop"},
    {0x4F26, "lds.l @r15+,pr"},
    {0x000B, "rts"},
    {0x0009, "nop"},
    {0xA001, "sub1p: .long 0xA001001C"},
    {0x001C, ""},
    {0x000B, "sub2: rts"},
    {0x7202, "add #2,r2"},
    {0x000B, "sub1: rts"},
    {0x7201, "add #1,r2"},
}};

// BRAF and JMP skip what lies between them and their targets.
inline const ShProgram kShJumps{"jumps", {
    {0xE104, "mov #4,r1"},
    {0x0123, "braf r1"},
    {0xE201, "mov #1,r2"},
    {0xE209, "mov #9,r2"},
    {0x0009, "nop"},
    {0xD302, "mov.l jp,r3"},
    {0x432B, "jmp @r3"},
    {0x7201, "add #1,r2"},
    {0xE209, "mov #9,r2"},
    {0x0009, "nop"},
    {0xA001, "jp: .long 0xA0010018"},
    {0x0018, ""},
    {0x000B, "rts"},
    {0x7201, "add #1,r2"},
}};

// BT and BF have no delay slot; BT/S and BF/S run theirs when taken, and
// go on with it as the next instruction when not.
inline const ShProgram kShConditionals{"conditionals", {
    {0xE200, "mov #0,r2"},
    {0x0018, "sett"},
    {0x8900, "bt skip1"},
    {0x7201, "add #1,r2"},
    {0x8B00, "skip1: bf skip2"},
    {0x7202, "add #2,r2"},
    {0x8D01, "skip2: bt/s skip3"},
    {0x7204, "add #4,r2"},
    {0x7208, "add #8,r2"},
    {0x8F01, "skip3: bf/s skip4"},
    {0x7210, "add #16,r2"},
    {0x7220, "add #32,r2"},
    {0x000B, "skip4: rts"},
    {0x0009, "nop"},
}};

// A branch in a delay slot runs its own slot, but the outer target wins.
inline const ShProgram kShBranchInSlot{"branch_in_slot", {
    {0xA002, "bra outer"},
    {0xA003, "bra inner"},
    {0x7101, "add #1,r1"},
    {0x7110, "add #16,r1"},
    {0x000B, "outer: rts"},
    {0x7102, "add #2,r1"},
    {0x000B, "inner: rts"},
    {0x7104, "add #4,r1"},
}};

// PC-relative loads: a long literal, a sign-extended word, and MOVA.
inline const ShProgram kShLiterals{"literals", {
    {0xD102, "mov.l lit,r1"},
    {0x9202, "mov.w wneg,r2"},
    {0xC701, "mova lit,r0"},
    {0x000B, "rts"},
    {0x0009, "nop"},
    {0x8001, "wneg: .word 0x8001"},
    {0xA44C, "lit: .long 0xA44C0010"},
    {0x0010, ""},
}};

// Control registers through the stack: pushed, then popped into others;
// SR keeps only its loadable bits.
inline const ShProgram kShStackMoves{"stack_moves", {
    {0x4F13, "stc.l gbr,@-r15"},
    {0x4F12, "sts.l macl,@-r15"},
    {0x4FB3, "stc.l r3_bank,@-r15"},
    {0x4F97, "ldc.l @r15+,r1_bank"},
    {0x4F06, "lds.l @r15+,mach"},
    {0x4F27, "ldc.l @r15+,vbr"},
    {0xE0FF, "mov #-1,r0"},
    {0x2F06, "mov.l r0,@-r15"},
    {0x4F07, "ldc.l @r15+,sr"},
    {0x4F03, "stc.l sr,@-r15"},
    {0x4F16, "lds.l @r15+,macl"},
    {0x000B, "rts"},
    {0x0009, "nop"},
}};

// The routines of the test image, each at its slot's entry.

// Slot 5: the class of a real; R0's upper half holds a mark the stub drops.
inline const ShProgram kShImageClassify{"image_classify", {
    {0x6040, "mov.b @r4,r0"},
    {0x600C, "extu.b r0,r0"},
    {0x4009, "shlr2 r0"},
    {0x4009, "shlr2 r0"},
    {0x2008, "tst r0,r0"},
    {0x8D16, "bt/s out"},
    {0xE204, "mov #4,r2"},
    {0x880F, "cmp/eq #15,r0"},
    {0x8D13, "bt/s out"},
    {0xE2F0, "mov #-16,r2"},
    {0x6103, "mov r0,r1"},
    {0xC904, "and #4,r0"},
    {0x2008, "tst r0,r0"},
    {0x8906, "bt notinf"},
    {0x8545, "mov.w @(10,r4),r0"},
    {0x600D, "extu.w r0,r0"},
    {0x930F, "mov.w k5000,r3"},
    {0x3032, "cmp/hs r3,r0"},
    {0x0229, "movt r2"},
    {0xA008, "bra out"},
    {0x7202, "add #2,r2"},
    {0x6013, "notinf: mov r1,r0"},
    {0x880A, "cmp/eq #10,r0"},
    {0x8D04, "bt/s out"},
    {0xE201, "mov #1,r2"},
    {0x8809, "cmp/eq #9,r0"},
    {0x8D01, "bt/s out"},
    {0xE200, "mov #0,r2"},
    {0xE205, "mov #5,r2"},
    {0x622C, "out: extu.b r2,r2"},
    {0xD001, "mov.l upper,r0"},
    {0x000B, "rts"},
    {0x202B, "or r2,r0"},
    {0x5000, "k5000: .word 0x5000"},
    {0x5A5A, "upper: .long 0x5A5A0000"},
    {0x0000, ""},
}};

// Slot 7: adds two work values of one exponent word by word, least
// significant first, through the decimal unit; leaves by a shared return.
inline const ShProgram kShImageAdd{"image_add", {
    {0x4F22, "sts.l pr,@-r15"},
    {0xD609, "mov.l unit,r6"},
    {0xE008, "mov #8,r0"},
    {0xE301, "mov #1,r3"},
    {0x014E, "loop: mov.l @(r0,r4),r1"},
    {0x025E, "mov.l @(r0,r5),r2"},
    {0x1611, "mov.l r1,@(4,r6)"},
    {0x1622, "mov.l r2,@(8,r6)"},
    {0x2632, "mov.l r3,@r6"},
    {0x5163, "mov.l @(12,r6),r1"},
    {0x0416, "mov.l r1,@(r0,r4)"},
    {0xE303, "mov #3,r3"},
    {0x4015, "cmp/pl r0"},
    {0x8DF5, "bt/s loop"},
    {0x70FC, "add #-4,r0"},
    {0xB000, "bsr leave"},
    {0x0009, "nop"},
    {0x4F26, "leave: lds.l @r15+,pr"},
    {0x000B, "rts"},
    {0x0009, "nop"},
    {0xA44C, "unit: .long 0xA44C0010"},
    {0x0010, ""},
}};

// Slot 33: the integer of a real from 0 to 4 digits before the point,
// written through R5's pointer.
inline const ShProgram kShImageToShort{"image_to_short", {
    {0x8545, "mov.w @(10,r4),r0"},
    {0x600D, "extu.w r0,r0"},
    {0xE700, "mov #0,r7"},
    {0x911A, "mov.w k5000,r1"},
    {0x3016, "cmp/hi r1,r0"},
    {0x8B01, "bf pos"},
    {0x3018, "sub r1,r0"},
    {0xE701, "mov #1,r7"},
    {0xC90F, "pos: and #15,r0"},
    {0x7001, "add #1,r0"},
    {0x6242, "mov.l @r4,r2"},
    {0x4208, "shll2 r2"},
    {0x4208, "shll2 r2"},
    {0xE300, "mov #0,r3"},
    {0xE6E4, "mov #-28,r6"},
    {0xE80A, "mov #10,r8"},
    {0x238E, "digit: mulu.w r8,r3"},
    {0x031A, "sts macl,r3"},
    {0x6123, "mov r2,r1"},
    {0x416D, "shld r6,r1"},
    {0x331C, "add r1,r3"},
    {0x4208, "shll2 r2"},
    {0x4208, "shll2 r2"},
    {0x4010, "dt r0"},
    {0x8BF6, "bf digit"},
    {0x2778, "tst r7,r7"},
    {0x8900, "bt store"},
    {0x633B, "neg r3,r3"},
    {0x2531, "store: mov.w r3,@r5"},
    {0x000B, "rts"},
    {0x0009, "nop"},
    {0x5000, "k5000: .word 0x5000"},
}};

// Routines that fault: one never returns, one reads past its operand, one
// writes into the image.
inline const ShProgram kShImageSpin{"image_spin", {
    {0xAFFE, "spin: bra spin"},
    {0x0009, "nop"},
}};

inline const ShProgram kShImageStray{"image_stray", {
    {0x5043, "mov.l @(12,r4),r0"},
    {0x000B, "rts"},
    {0x0009, "nop"},
}};

inline const ShProgram kShImagePoke{"image_poke", {
    {0xD101, "mov.l start,r1"},
    {0x2102, "mov.l r0,@r1"},
    {0x000B, "rts"},
    {0x0009, "nop"},
    {0xA001, "start: .long 0xA0010000"},
    {0x0000, ""},
}};

// clang-format on

inline const ShProgram* const kShAllPrograms[] = {
    &kShDivide16,     &kShCallReturn,   &kShSharedReturn, &kShFarCalls,   &kShJumps,
    &kShConditionals, &kShBranchInSlot, &kShLiterals,     &kShStackMoves, &kShImageClassify,
    &kShImageAdd,     &kShImageToShort, &kShImageSpin,    &kShImageStray, &kShImagePoke,
};

// An image of kShImageSize bytes, zero but for the programs at their offsets.
inline std::vector<std::uint8_t> ShImageOf(
    std::initializer_list<std::pair<std::uint32_t, const ShProgram*>> placed) {
    std::vector<std::uint8_t> image(kShImageSize);
    for (const auto& [offset, program] : placed) {
        std::uint32_t at = offset;
        for (std::uint16_t w : program->Words()) {
            image.at(at++) = static_cast<std::uint8_t>(w >> 8);
            image.at(at++) = static_cast<std::uint8_t>(w);
        }
    }
    return image;
}

// Loads an image that holds one program at its start and returns its entry.
inline std::uint32_t ShLoadProgram(const ShProgram& program) {
    std::vector<std::uint8_t> image = ShImageOf({{0, &program}});
    ShLoadCodeImage(image.data(), image.size());
    return kShImageBase;
}

// The test image: a few routines at the entry addresses of their slots.
inline std::vector<std::uint8_t> ShTestImage() {
    return ShImageOf({{0x0180, &kShImageClassify},
                      {0x01D0, &kShImageSpin},  // slot 6
                      {0x0264, &kShImageAdd},
                      {0x09A0, &kShImageSpin},   // slot 9
                      {0x0B68, &kShImageStray},  // slot 10
                      {0x0D58, &kShImagePoke},   // slot 11
                      {0x1780, &kShImageToShort}});
}

}  // namespace tl::test
