#include "numbers/bcd_fraction.h"

#include "numbers/bcd_constants.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_text_ops.h"

namespace tl {

namespace {

BcdReal Small(int n) {
    BcdReal r;
    BcdFromSmallInt(n, r);
    return r;
}

BcdReal Plus(BcdReal a, const BcdReal& b) {
    return BcdAdd(a, b), a;
}
BcdReal Minus(BcdReal a, const BcdReal& b) {
    return BcdSub(a, b), a;
}
BcdReal Times(BcdReal a, const BcdReal& b) {
    return BcdMul(a, b), a;
}
BcdReal Over(BcdReal a, const BcdReal& b) {
    return BcdDiv(a, b), a;
}
BcdReal Trunc(BcdReal a) {
    return BcdIntPart(a), a;
}

// The search stops at the first comparison that cannot answer; x then holds
// the value that could not be compared.
class Search {
public:
    explicit Search(BcdReal& x) : x_(x) {}

    // BcdCompare of copies; false when it cannot answer.
    bool Compare(const BcdReal& a, const BcdReal& b, int& order) {
        BcdReal c = a;
        order = BcdCompare(c, b);
        if (order != kBcdNotComparable) return true;
        x_ = c;
        return false;
    }

    int Failed() const {
        int code = BcdGetErrorCode(x_);
        return code != 0 ? code : kBcdNotComparable;
    }

private:
    BcdReal& x_;
};

}  // namespace

int BcdToFraction(BcdReal& x, BcdReal& num, BcdReal& den, int c) {
    Search search(x);
    BcdReal f = x;
    BcdFracPart(f);
    BcdReal zeroTest = f;
    const int zero = BcdIsZeroTest(zeroTest);
    if (zero == kBcdNotComparable) {
        x = zeroTest;
        return search.Failed();
    }
    if (zero == kBcdYes) {
        num = Small(0);
        den = Small(1);
        return 0;
    }

    BcdReal F = f;
    BcdAbs(F);
    const int e = BcdGetExponent(x);
    // Relative tolerance: the last of the value's 15 significant digits.
    const int k = e >= 0 ? 1 - c + e - BcdGetExponent(F) : 1 - c;
    BcdReal T = Small(1);
    BcdScalePow10(T, static_cast<std::int16_t>(k));
    const BcdReal tolerance = Times(F, T);
    const BcdReal one = Small(1);
    BcdReal half;
    BcdMakeHalf(half);

    BcdReal A, B, C, D;
    int order = 0;
    if (!search.Compare(F, half, order)) return search.Failed();
    if (order == kBcdLess) {
        A = Small(0);
        B = one;
        C = one;
        D = Trunc(Over(one, F));
    } else {
        const BcdReal n = Trunc(Over(one, Minus(one, F)));
        A = Minus(n, one);
        B = n;
        C = one;
        D = one;
    }

    BcdReal cn, cd;
    for (int refinements = 0;; ++refinements) {
        const BcdReal mid = Over(Plus(Over(A, B), Over(C, D)), Small(2));
        if (!search.Compare(F, mid, order)) return search.Failed();
        const bool upper = order == kBcdGreater;
        cn = upper ? C : A;
        cd = upper ? D : B;
        if (BcdGetExponent(cd) >= c) return BcdMakeError(kBcdErrNoFraction, x);

        BcdReal diff = Minus(Over(cn, cd), F);
        BcdAbs(diff);
        if (!search.Compare(diff, tolerance, order)) return search.Failed();
        if (order != kBcdGreater || refinements == kBcdFractionMaxRefinements) break;

        // Narrow the bounds by the ratio of F's weighted distances to them.
        const BcdReal E = Over(Minus(A, Times(F, B)), Minus(Times(F, D), C));
        if (!search.Compare(E, one, order)) return search.Failed();
        if (order == kBcdGreater) {
            const BcdReal q = Trunc(E);
            A = Plus(A, Times(q, C));
            B = Plus(B, Times(q, D));
            C = Plus(C, A);
            D = Plus(D, B);
        } else {
            const BcdReal q = Trunc(Over(one, E));
            C = Plus(C, Times(q, A));
            D = Plus(D, Times(q, B));
            A = Plus(A, C);
            B = Plus(B, D);
        }
    }

    BcdReal sign = x;
    const bool negative = BcdSignFlags(sign) == kBcdSignNegative;
    BcdIntPart(x);
    num = cn;
    if (negative) BcdNegate(num);
    den = cd;
    return 0;
}

int BcdToFraction15(BcdReal& x, BcdReal& num, BcdReal& den) {
    return BcdToFraction(x, num, den, 15);
}

int BcdToFractionDigits(BcdReal& x, BcdReal& num, BcdReal& den, int c) {
    return BcdToFraction(x, num, den, c);
}

}  // namespace tl
