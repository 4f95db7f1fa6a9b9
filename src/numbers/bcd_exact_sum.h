// A running sum of reals and of products of reals with the exact add.
//
// The result is, byte for byte, what the loop of plain operations gives on
// the current back-end:
//
//     BcdReal sum{};                    BcdExactSum sum;
//     for (...) {                       for (...)
//         BcdReal t = k[i];                 sum.AddProduct(k[i], s[i]);
//         BcdMul(t, s[i]);              BcdReal total = sum.Value();
//         BcdAddExact(sum, t);
//     }
//
// With the fallback current (back-end 0) the sum stays taken apart between
// additions (its 15 digits as a binary integer, exponent and sign) and each
// product's digits come straight from the quick multiply, so neither is
// written as BCD and read back; a product the quick step declines, a value
// that is not a plain finite number and a sum leaving the exponent range run
// the plain operations instead. On the other back-ends every call is the
// plain operation. Codes the plain operations return are dropped: errors
// travel inside the value, as they do there.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

class BcdExactSum {
public:
    BcdExactSum() = default;  // the number 0
    explicit BcdExactSum(const BcdReal& start) { Reset(start); }

    // The sum becomes start (its bytes, as a copy into a BcdReal gives them).
    void Reset(const BcdReal& start);
    // BcdAddExact(sum, x).
    void Add(const BcdReal& x);
    // t = a, BcdMul(t, b), then BcdAddExact(sum, t).
    void AddProduct(const BcdReal& a, const BcdReal& b);
    // The bytes of the sum.
    BcdReal Value() const;

private:
    // Taken apart: digits_ from 10^14 to 10^15 - 1 (0 for the number 0, all
    // twelve bytes zero), exp_ the exponent of the first digit. Otherwise the
    // bytes are in real_.
    std::uint64_t digits_ = 0;
    int exp_ = 0;
    bool neg_ = false;
    bool apart_ = true;
    BcdReal real_{};

    void Materialise();
    void TakeApart();
    void AddPlain(const BcdReal& x);
};

}  // namespace tl
