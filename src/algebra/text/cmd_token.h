// The command-token table: every built-in word of the handheld language with
// its two-byte code, spelled name, word class and allowed argument counts,
// placed for lookup by name hash. The rows live in tools/data/cmd_tokens.txt
// and the table is generated from them at build time. Program text stored in
// main memory carries these codes, so every code is fixed.
#pragma once

#include <array>
#include <cstdint>

namespace tl {

inline constexpr int kCmdTokenCount = 743;
inline constexpr int kCmdTokenHomeSlots = 635;  // hash values 0-634 start at their own record
inline constexpr std::uint16_t kCmdTokenChainEnd = 0xFFFF;

// Allowed argument counts. Fourth byte 1: a range from byte 0 to byte 1 (byte 1
// of 0: up to 99). Otherwise a list of up to four counts, zero-filled.
using TxtArgSpec = std::array<std::uint8_t, 4>;

struct CmdToken {
    std::uint16_t code;
    const char* name;         // handheld text; two rows are named by their own code
    std::uint8_t wordClass;   // 1 for a parameter word
    TxtArgSpec argSpec;       // zero for operators, constants, system variables, parameter words
    std::uint16_t chainNext;  // next record of the same hash chain, or kCmdTokenChainEnd
};

// 743 records and a terminating record of zeros.
extern const CmdToken kCmdTokenTable[kCmdTokenCount + 1];

}  // namespace tl
