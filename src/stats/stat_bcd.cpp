#include "stats/stat_bcd.h"

#include <cmath>
#include <cstdint>

#include "base/setup_flags.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_fallback_real.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_trig.h"
#include "numbers/sh_work.h"

namespace tl {

namespace {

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

namespace {

namespace q = bcd_quick;

// The digits of a plain real as a binary integer (15 digits), its exponent
// and sign: false for what the quick steps treat apart.
bool TakeApart(const BcdReal& x, std::uint64_t& digits, int& exp, bool& neg) {
    const q::Operand v = q::Read(x);
    if (!q::Plain(v, v)) return false;
    digits = ShBcd16ToBinary(v.top);
    exp = v.exp;
    neg = v.neg;
    return true;
}

// 13 digits q (below 10^13, or 10^13 carrying) at exponent e as 15 digits.
void Widen(std::uint64_t q13, int e, std::uint64_t& digits, int& exp) {
    if (q13 == q::kHigh13) {
        q13 = q::kLow13;
        ++e;
    }
    digits = q13 * 100;
    exp = e;
}

}  // namespace

void StatRoundedSum::AddPlain(const BcdReal& x) {
    if (!realCurrent_) {
        q::Write(digits_ / 100, false, exp_, neg_, &real_);
        realCurrent_ = true;
    }
    StatBcdAdd(real_, x);
    apart_ = BcdInstalledOps() == nullptr && TakeApart(real_, digits_, exp_, neg_);
}

// The quick add of the sum and the plain real (digits, exp, neg) on their
// digits: as the fallback's quick step reads and writes them, false where it
// declines, leaving the sum as it was.
bool StatRoundedSum::AddApart(std::uint64_t mb, int eb, bool nb) {
    const auto offset = [](int e) { return static_cast<unsigned>(e + q::kMaxExp); };
    if (offset(exp_) > 2 * q::kMaxExp || offset(eb) > 2 * q::kMaxExp) return false;
    const std::uint64_t ma = digits_;
    const bool swap = eb > exp_ || (eb == exp_ && mb > ma);
    const std::uint64_t mBig = swap ? mb : ma, mSmall = swap ? ma : mb;
    const int eBig = swap ? eb : exp_;
    const bool nBig = swap ? nb : neg_;
    const int apart = swap ? eb - exp_ : exp_ - eb;
    const int shift = apart < 18 ? apart : 18;
    const std::uint64_t p = q::kPow10[static_cast<std::size_t>(shift)];
    std::uint64_t mh = static_cast<std::uint64_t>(
        (static_cast<unsigned __int128>(mSmall) * q::kInversePow10[static_cast<std::size_t>(shift)]) >>
        64);
    std::uint64_t ml = mSmall - mh * p;
    const std::uint64_t fix = ml >= p ? 1 : 0;
    mh += fix;
    ml -= fix * p;
    const bool differ = neg_ != nb;
    const std::uint64_t borrow = ml > 0 ? 1 : 0;
    const std::uint64_t sum = differ ? mBig - mh - borrow : mBig + mh;
    const std::uint64_t low = differ && borrow ? p - ml : ml;
    if (sum < 10 * q::kLow13) return false;
    const bool two = sum >= 100 * q::kLow13, three = sum >= 1000 * q::kLow13;
    const int c = 1 + (two ? 1 : 0) + (three ? 1 : 0);
    const std::uint64_t unit = three ? 1000 : two ? 100 : 10;
    const std::uint64_t q13 = sum / unit;
    const std::uint64_t r = sum - q13 * unit;
    if (q13 == q::kLow13) return false;
    const std::int64_t twice = static_cast<std::int64_t>(2 * r) - static_cast<std::int64_t>(unit);
    bool up = twice > 0;
    if (twice < 4 && twice > -4) {
        const double half = static_cast<double>(twice) +
                            2 * static_cast<double>(static_cast<std::int64_t>(low)) *
                                q::kNegPow10[static_cast<std::size_t>(shift)];
        const double bound =
            static_cast<double>(static_cast<std::int64_t>(mBig + mh + 2)) * 0x1p-50;
        if (std::fabs(half) <= bound) return false;
        up = half > 0;
    }
    Widen(q13 + (up ? 1 : 0), eBig + c - 2, digits_, exp_);
    neg_ = nBig;
    realCurrent_ = false;
    return true;
}

void StatRoundedSum::Add(const BcdReal& x) {
    std::uint64_t digits = 0;
    int exp = 0;
    bool neg = false;
    if (apart_ && TakeApart(x, digits, exp, neg) && AddApart(digits, exp, neg)) return;
    AddPlain(x);
}

void StatRoundedSum::AddProduct(const BcdReal& a, const BcdReal& b) {
    // The quick multiply's digits, kept apart.
    q::Product product{};
    if (apart_ && q::MulDigits(a, b, &product)) {
        std::uint64_t digits = 0;
        int exp = 0;
        Widen(product.q, product.exp, digits, exp);
        if (AddApart(digits, exp, product.neg)) return;
        // The product as the multiply writes it, then the plain add.
        BcdReal t{};
        q::Write(product.q, false, product.exp, product.neg, &t);
        AddPlain(t);
        return;
    }
    BcdReal t = a;
    StatBcdMul(t, b);
    Add(t);
}

BcdReal StatRoundedSum::Value() const {
    if (realCurrent_) return real_;
    BcdReal out{};
    q::Write(digits_ / 100, false, exp_, neg_, &out);
    return out;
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
