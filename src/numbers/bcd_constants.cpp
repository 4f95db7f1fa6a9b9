#include "numbers/bcd_constants.h"

#include <cstring>
#include <string_view>

#include "numbers/bcd_real.h"

namespace tl {
namespace {

// Writes a positive value from its digit string (digit 1 first) and exponent.
template <typename V>
void Build(V& out, std::string_view digits, int e) {
    std::memset(&out, 0, sizeof out);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        auto d = static_cast<std::uint8_t>(digits[i] - '0');
        // digit 1 is the low nibble of byte 0; then high, low of each later byte
        std::size_t byte = (i + 1) / 2;
        if (i % 2 == 0)
            out.b[byte] |= d;
        else
            out.b[byte] |= static_cast<std::uint8_t>(d << 4);
    }
    out.exp = BcdEncodeExpWord(false, e);
}

}  // namespace

void BcdMakeHalf(BcdReal& out) {
    Build(out, "5", -1);
}
void BcdMake32767(BcdReal& out) {
    Build(out, "32767", 4);
}
void BcdMakePi(BcdReal& out) {
    Build(out, "314159265358980", 0);
}
void BcdMakeTwoPi(BcdReal& out) {
    Build(out, "628318530717960", 0);
}
void BcdMakeHalfPi(BcdReal& out) {
    Build(out, "157079632679490", 0);
}
void BcdMakeQuarterPi(BcdReal& out) {
    Build(out, "785398163397450", -1);
}
void BcdMakeConst2718(BcdReal& out) {
    Build(out, "271828182845905", 0);
}
void BcdMakeTrigLimitDegrees(BcdReal& out) {
    Build(out, "9", 9);
}
void BcdMakeTrigLimitRadians(BcdReal& out) {
    Build(out, "157079632679489", 8);
}
void BcdMakeTrigLimitGrads(BcdReal& out) {
    Build(out, "1", 10);
}
void BcdMakeSmallArgLimit(BcdReal& out) {
    Build(out, "1", -7);
}
void BcdMakeHugeArgLimit(BcdReal& out) {
    Build(out, "5", 999);
}

void BcdWorkMakePi(BcdWork& out) {
    Build(out, "31415926535897932384626", 0);
}
void BcdWorkMake180(BcdWork& out) {
    Build(out, "18", 2);
}
void BcdWorkMake200(BcdWork& out) {
    Build(out, "2", 2);
}
void BcdWorkMakeNineTenths(BcdWork& out) {
    Build(out, "9", -1);
}
void BcdWorkMakeRadiansPerGrad(BcdWork& out) {
    Build(out, "15707963267948966192313", -2);
}

}  // namespace tl
