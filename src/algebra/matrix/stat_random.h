// The random-number generator behind rand, randList, the iFunc random
// functions, the Probability application and RandSeed: a minimal standard
// multiplicative congruential generator run on decimal reals, whose seed and
// state live in two "system" variables so that a sequence survives a restart.
// Also the short name sequence of the Notefolio application.
#pragma once

#include <cstdint>
#include <functional>

#include "numbers/bcd_types.h"

namespace tl {

// Names of the two "system" variables: the keywords Seed and randResult.
inline constexpr std::uint16_t kStatSeedVarCode = 0xE4CD;
inline constexpr std::uint16_t kStatStateVarCode = 0xE4CE;

// Generator failures.
inline constexpr int kStatRandomMemory = 4;   // a variable unreadable or not writable
inline constexpr int kStatRandomBadValue = 8;  // negative intermediate or bad seed
inline constexpr int kStatRandomRange = 28;    // outside the 32-bit view

// The UTC clock fields a time-based draw reads.
struct StatClockTime {
    std::uint8_t second = 0;
    std::uint8_t minute = 0;
    std::uint8_t hour = 0;
    std::uint8_t day = 1;  // of the month
};
using StatClock = std::function<StatClockTime()>;

// The generator's process-wide state.
struct StatRandomState {
    // The last word of the name sequence of generated variables.
    std::uint16_t nameWord = 0x1234;
    // The clock of seed 0; null: the host's.
    StatClock clock;
};

// Replaces the clock of seed 0 (null: the host's UTC clock).
void StatSetRandomClock(StatClock clock);

// One step: out and state become the next fraction in (0, 1). 0, or 8 when
// the starting value is negative, 28 when an integer state leaves the 32-bit
// view, or the number engine's code.
int StatRandomStep(const BcdReal& seed, BcdReal& state, BcdReal& out);
// The next random real with 10 significant digits; the state variable is
// updated. 0, 4 when a variable cannot be read or written, an error value's
// own code for an error seed, or a step's code.
int StatReadRandomSeed(BcdReal& out);
int StatRandomValue(BcdReal& out);
// RandSeed: an integer from 0 to 9 starts a sequence again (0: time-based).
// 8 for any other value, 4 when a variable cannot be written.
int StatRandomSeedSet(const BcdReal& value);
int CasSetRandomSeed(const BcdReal& value);  // the same

// The 32-bit two's-complement view of an integer real: bits[0] is the
// highest. 28 outside -2^31 .. 2^31-1.
int StatRandomToBits(const BcdReal& value, std::uint8_t bits[32]);
void StatRandomFromBits(const std::uint8_t bits[32], BcdReal& out);
// a := a XOR b on the views; 0 or 28.
int StatRandomXor32(BcdReal& a, const BcdReal& b);

// The name sequence: the next 15-bit value (0 to 32767).
int CasRandom15Next();
int CasRandomStep();  // the same

// The kernel's service entry: the draw, or an error value of its code.
void StatReadRandomSeedService(BcdReal* out);

// The name sequence and the clock back to their start.
void StatResetRandomState();

}  // namespace tl
