// The handheld's memory-mapped decimal adder: eight-digit BCD words added or
// subtracted with a carry latch, so that routines chain it over the words of
// a mantissa (the first word without carry, the next ones with the latch).
#pragma once

#include <cstdint>

#include "numbers/sh_cpu.h"

namespace tl {

// The value of eight BCD nibbles; a nibble above 9 counts by its weight times
// its value, as the hardware's adder does.
std::uint32_t ShBcdToBinary(std::uint32_t bcd);
// The low eight decimal digits of a value as BCD nibbles.
std::uint32_t ShBinaryToBcd(std::uint32_t value);

// Runs the unit on a write to its control register: adds or subtracts
// operand B from operand A with the carry the control bits choose, stores the
// result, and sets the carry-out bit and the latch.
void ShDecimalUnitRun(ShDecimalUnit& unit);

}  // namespace tl
