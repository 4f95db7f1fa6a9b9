#include "stats/stat_bcd.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/host_services.h"
#include "base/setup_flags.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_fallback_doubles.h"
#include "numbers/bcd_fallback_real.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_trig.h"
#include "numbers/sh_work.h"

namespace tl {

namespace {

namespace q = bcd_quick;

// The sign of a finite real: 0 for zero (no digit set), else -1 or 1.
int SignOf(const BcdReal& x) {
    bool digit = (x.b[0] & 0x0F) != 0;
    for (int i = 1; i < 8 && !digit; ++i) digit = x.b[i] != 0;
    if (!digit || x.exp == 0) return 0;
    return BcdExpWordIsNegative(x.exp) ? -1 : 1;
}

// Two finite reals in normal form ordered by exponent and digits, which is
// the order the comparison gives, without the back-end's conversions: -1,
// 0 or 1; 2 when either is not a finite real in normal form.
int FiniteOrder(const BcdReal& a, const BcdReal& b) {
    if ((a.b[0] >> 4) != kBcdKindFinite || (b.b[0] >> 4) != kBcdKindFinite) return 2;
    const int sa = SignOf(a), sb = SignOf(b);
    if ((sa != 0 && (a.b[0] & 0x0F) == 0) || (sb != 0 && (b.b[0] & 0x0F) == 0)) return 2;
    if (sa != sb) return sa < sb ? -1 : 1;
    if (sa == 0) return 0;
    int magnitude = 0;
    // Equal words are equal exponents; only different ones need decoding.
    const int ea = a.exp == b.exp ? 0 : BcdDecodeExpWord(a.exp);
    const int eb = a.exp == b.exp ? 0 : BcdDecodeExpWord(b.exp);
    if (ea != eb) {
        magnitude = ea < eb ? -1 : 1;
    } else {
        for (int i = 0; i < 8 && magnitude == 0; ++i) {
            const int da = i == 0 ? a.b[0] & 0x0F : a.b[i], db = i == 0 ? b.b[0] & 0x0F : b.b[i];
            if (da != db) magnitude = da < db ? -1 : 1;
        }
    }
    return sa * magnitude;
}

}  // namespace

bool StatReadDoubles(const std::vector<BcdReal>& values, std::size_t n, std::vector<double>& out) {
    if (BcdInstalledOps() != nullptr || n > values.size()) return false;
    out.resize(n);
    bool read = true;
    for (std::size_t i = 0; i < n; ++i) read = BcdFallbackReadDouble(values[i], &out[i]) && read;
    return read;
}

void StatRoundedSum::AddPlain(const BcdReal& x) {
    if (onDoubles_) {
        if (BcdInstalledOps() == nullptr) BcdFallbackStoreRounded(sum_, &real_);
        onDoubles_ = false;
    }
    StatBcdAdd(real_, x);
    if (BcdInstalledOps() != nullptr) return;
    // A finite sum goes back on the double its digits read as, when those
    // digits are what that double stores.
    double d = 0;
    BcdReal check{};
    if (!BcdFallbackReadDouble(real_, &d) || !std::isfinite(d)) return;
    BcdFallbackStoreRounded(d, &check);
    if (std::memcmp(&check, &real_, sizeof check) != 0) return;
    sum_ = d;
    onDoubles_ = true;
}

BcdReal StatRoundedSum::Value() const {
    if (!OnDoubles()) return real_;
    BcdReal out{};
    StatStoreRounded(sum_, &out);
    return out;
}

int StatPollBreakTimes(std::size_t times) {
    for (std::size_t i = 0; i < times; ++i)
        if (int code = HostPollBreak()) return code;
    return 0;
}

void StatStoreRounded(double v, BcdReal* out) {
    double n = 0;
    int e = 0;
    if (v != 0 && BcdFallbackRoundDigits(v, &n, &e)) {
        q::Write(static_cast<std::uint64_t>(n), false, e, std::signbit(v), out);
        return;
    }
    BcdFallbackStoreRounded(v, out);
}

int StatBcdDiv(BcdReal& a, const BcdReal& b) {
    BcdDiv(a, b);
    return BcdCheck(a);
}

int StatBcdPower(BcdReal& a, const BcdReal& b) {
    BcdPower(a, b);
    return BcdCheck(a);
}

int StatBcdLn(BcdReal& a) {
    BcdLn(a);
    return BcdCheck(a);
}

int StatBcdExp(BcdReal& a) {
    BcdExp(a);
    return BcdCheck(a);
}

int StatBcdSin(BcdReal& a) {
    BcdSin(a, OsGetSetupFlag(kFlagAngleUnit));
    return BcdCheck(a);
}

int StatBcdSqrt(BcdReal& a) {
    BcdSqrt(a);
    return BcdCheck(a);
}

int StatBcdCompare(const BcdReal& a, const BcdReal& b) {
    // Nonzero reals with plain digits and exponents within the doubles' range
    // order by sign, exponent and digits read a word at a time.
    int order = 0;
    if (BcdFallbackQuickOrder(&a, &b, &order)) return order;
    switch (FiniteOrder(a, b)) {
        case -1:
            return kBcdLess;
        case 0:
            return kBcdEqual;
        case 1:
            return kBcdGreater;
        default: {
            BcdReal copy = a;
            return BcdCompare(copy, b);
        }
    }
}

bool StatBcdBetween(const BcdReal& first, const BcdReal& second, const BcdReal& x) {
    // The comparison rewrites its first operand: compare copies.
    auto notAbove = [](const BcdReal& a, const BcdReal& b) {
        BcdReal copy = a;
        const int answer = BcdCompare(copy, b);
        return answer == kBcdEqual || answer == kBcdLess;
    };
    return (notAbove(first, x) && notAbove(x, second)) ||
           (notAbove(second, x) && notAbove(x, first));
}

}  // namespace tl
