#include "numbers/sh_decimal_unit.h"

namespace tl {
namespace {

constexpr std::int64_t kWordRange = 100'000'000;  // eight decimal digits

enum UnitRegister { kControl, kOperandA, kOperandB, kResult };

}  // namespace

std::uint32_t ShBcdToBinary(std::uint32_t bcd) {
    std::uint32_t value = 0, weight = 1;
    for (int k = 0; k < 8; ++k, bcd >>= 4, weight *= 10) value += (bcd & 0xF) * weight;
    return value;
}

std::uint32_t ShBinaryToBcd(std::uint32_t value) {
    std::uint32_t bcd = 0;
    for (int k = 0; k < 8; ++k, value /= 10) bcd |= (value % 10) << (4 * k);
    return bcd;
}

void ShDecimalUnitRun(ShDecimalUnit& unit) {
    std::uint32_t& control = unit.reg[kControl];
    std::int64_t a = ShBcdToBinary(unit.reg[kOperandA]);
    std::int64_t b = ShBcdToBinary(unit.reg[kOperandB]);
    std::int64_t carry = (control & kShUnitForceCarry) ? 1
                         : (control & kShUnitUseLatch) ? unit.latch
                                                       : 0;
    std::int64_t r = (control & kShUnitAdd) ? a + b + carry : a - b - carry;
    bool out = (control & kShUnitAdd) ? r >= kWordRange : r < 0;
    // Operands with nibbles above 9 can leave more than one word's range.
    r %= kWordRange;
    if (r < 0) r += kWordRange;
    unit.reg[kResult] = ShBinaryToBcd(static_cast<std::uint32_t>(r));
    control = out ? (control | kShUnitCarryOut) : (control & ~kShUnitCarryOut);
    unit.latch = out ? 1 : 0;
}

}  // namespace tl
