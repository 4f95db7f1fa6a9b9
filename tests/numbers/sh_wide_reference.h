// The earlier binary form of the wide numbers (see sh_wide_reference.cpp).
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl::test::reference {

using U128 = unsigned __int128;

inline constexpr int kWideDigits = 36;

// man x 10^(exp - 35) with 10^35 <= man < 10^36, or zero (man 0).
struct Wide {
    U128 man = 0;
    int exp = 0;
    bool neg = false;
};

inline Wide Neg(Wide v) {
    if (v.man) v.neg = !v.neg;
    return v;
}

Wide FromWork(const BcdWork& w);
void ToWork(const Wide& v, BcdWork* out);
Wide FromInt(std::int64_t n);
Wide Add(const Wide& a, const Wide& b);
Wide Sub(const Wide& a, const Wide& b);
Wide Mul(const Wide& a, const Wide& b);
Wide Div(const Wide& a, const Wide& b);
Wide Half(const Wide& a);
Wide Sqrt(const Wide& a);
int Compare(const Wide& a, const Wide& b);
std::int64_t Floor(const Wide& v);
bool IsInteger(const Wide& v);

}  // namespace tl::test::reference
