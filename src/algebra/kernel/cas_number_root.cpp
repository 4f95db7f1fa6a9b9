#include "algebra/kernel/cas_number_root.h"

#include "algebra/kernel/big_gcd.h"
#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_power.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_factor.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_number_pow.h"
#include "algebra/kernel/cas_power.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_sum.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

ExprNode* Times(ExprNode* a, ExprNode* b) {
    return CasTimesNumbersOrProduct(a, b);
}

ExprNode* Numerator(const ExprNode* r) {
    return r->args.first;
}
ExprNode* Denominator(const ExprNode* r) {
    return r->args.rest->node;
}

// A kept power of numbers, marked so that evaluation leaves it.
ExprNode* KeptPower(ExprNode* base, ExprNode* exponent) {
    ExprNode* p = CasNewPower(base, exponent);
    p->flags |= kExprFlagNumeric | kExprFlagEvaluated;
    return p;
}

// n^(1/2) for a small integer n.
ExprNode* SquareRoot(int n) {
    return KeptPower(CasInteger(static_cast<std::int16_t>(n)), CasHalf());
}

ExprNode* ComplexRational(int re, int im, int den) {
    return CasNewNode2Numeric(
        kExprComplex, CasRational(static_cast<std::int16_t>(re), static_cast<std::int16_t>(den)),
        CasRational(static_cast<std::int16_t>(im), static_cast<std::int16_t>(den)));
}

// A number's value as a small int, when it is an integer of at most 16 bits.
bool SmallInteger(const ExprNode* n, int* out) {
    if (!n || n->kind != kExprInteger || CasBigCompareLongMag(n->integer, 32767) == 1) return false;
    *out = CasBigToShort(n->integer);
    return true;
}

// A rational or integer exponent as p/q with q > 0, when both are small.
bool SmallFraction(const ExprNode* e, int* p, int* q) {
    if (e->kind == kExprInteger) {
        *q = 1;
        return SmallInteger(e, p);
    }
    return e->kind == kExprRational && SmallInteger(Numerator(e), p) &&
           SmallInteger(Denominator(e), q) && *q > 0;
}

bool IsNegativeNumber(const ExprNode* n) {
    return (n->kind == kExprInteger || n->kind == kExprRational || n->kind == kExprReal) &&
           CasNumberSign(n) < 0;
}

bool OddBigInt(const BigInt* b) {
    return CasBigTestBit(b, 0) == 1;
}

bool SameReal(BcdReal a, const ExprNode* constant) {
    return CasHasArgs(constant) && constant->args.first->kind == kExprReal &&
           CasRealEqual(a, constant->args.first->real);
}

// The radicals of one root: bases of the same exponent share one factor.
struct Radicals {
    ExprNode* product = nullptr;  // times node, or null

    void Add(BigInt* base, int root, bool negative) {
        if (product) {
            if (ExprNode* same = SameRoot(product->args.first, root)) return Join(same, base);
            for (ArgCell* c = product->args.rest; c; c = c->next)
                if (ExprNode* same = SameRoot(c->node, root)) return Join(same, base);
        }
        ExprNode* factor = KeptPower(
            CasBigIntToNode(base), CasRational(negative ? -1 : 1, static_cast<std::int16_t>(root)));
        if (!product)
            product = CasNewNode1Numeric(kExprTimes, factor);
        else
            CasAppendArg(product, factor);
    }

    static ExprNode* SameRoot(ExprNode* factor, int root) {
        const ExprNode* rat = factor->args.rest->node;
        return CasBigCompareShort(Denominator(rat)->integer, static_cast<std::int16_t>(root)) == 0
                   ? factor
                   : nullptr;
    }
    static void Join(ExprNode* factor, BigInt* base) {
        ExprNode* b = factor->args.first;
        b->integer = CasBigMul(b->integer, base);
        b->argc = b->integer->length;
    }

    // The radicals times the coefficient.
    ExprNode* Times(ExprNode* coefficient) {
        if (!product) return coefficient;
        ExprNode* radicals = product->argc == 1 ? CasUnwrap(product) : product;
        if (radicals->kind == kExprTimes) radicals->flags |= kExprFlagEvaluated;
        return CasTimesNumbersOrProduct(coefficient, radicals);
    }
};

// (-1)^(p/q) for the denominators whose roots are written with square roots:
// each value is a sum of complex multiples of square roots.
ExprNode* MinusOneClosedForm(int q, int r) {
    switch (q) {
        case 2:
            return CasNewNode2Numeric(kExprComplex, CasZero(), r == 1 ? CasOne() : CasMinusOne());
        case 3: {
            const int re = (r == 1 || r == 5 || r == 0) ? 1 : -1;
            const int im = r == 1 || r == 2 ? 1 : -1;
            // re/2 + im i sqrt(3)/2
            return CasAdd(CasRational(static_cast<std::int16_t>(re), 2),
                          Times(ComplexRational(0, im, 2), SquareRoot(3)));
        }
        case 4: {
            const int re = r == 1 || r == 7 || (r != 3 && r != 5) ? 1 : -1;
            const int im = r == 1 || r == 3 ? 1 : -1;
            return Times(ComplexRational(re, im, 2), SquareRoot(2));
        }
        case 6: {
            const int re = r == 1 || (r != 5 && r != 7) ? 1 : -1;
            const int im = r == 1 || r == 5 ? 1 : -1;
            return CasAdd(Times(CasRational(static_cast<std::int16_t>(re), 2), SquareRoot(3)),
                          ComplexRational(0, im, 2));
        }
        default: {
            // a f + b d with f = (sqrt 6 + sqrt 2)/4 and d = (sqrt 6 - sqrt 2)/4,
            // a and b among 1, i, -1, -i (given as re, im pairs).
            struct Pair {
                int r, are, aim, bre, bim;
            };
            static constexpr Pair kPairs[] = {
                {1, 1, 0, 0, 1},    {5, 0, 1, 1, 0},    {7, 0, 1, -1, 0},  {11, -1, 0, 0, 1},
                {13, -1, 0, 0, -1}, {17, 0, -1, -1, 0}, {19, 0, -1, 1, 0},
            };
            Pair pick{r, 1, 0, 0, -1};
            for (const Pair& p : kPairs)
                if (p.r == r) pick = p;
            ExprNode* six =
                Times(ComplexRational(pick.are + pick.bre, pick.aim + pick.bim, 4), SquareRoot(6));
            ExprNode* two =
                Times(ComplexRational(pick.are - pick.bre, pick.aim - pick.bim, 4), SquareRoot(2));
            return CasAdd(six, two);
        }
    }
}

ExprNode* Negate(ExprNode* x) {
    if (CasIsNumberOrComplex(x)) return CasNumberNegate(x);
    return Times(CasMinusOne(), x);
}

ExprNode* NumberSub(ExprNode* a, ExprNode* b) {
    return CasNumberAdd(a, Negate(b));
}

ExprNode* Halved(ExprNode* x) {
    return CasNumberMul(x, CasHalf());
}

}  // namespace

ExprNode* CasTimesNumbersOrProduct(ExprNode* a, ExprNode* b) {
    if (CasIsNumberOrComplex(a) && CasIsNumberOrComplex(b)) return CasNumberMul(a, b);
    if (CasIsOne(a) && a->kind == kExprInteger) {
        CasFreeTree(a);
        return b;
    }
    // The product handler evaluates it once it is registered.
    return CasDispatch(CasNewNode2Flags(kExprTimes, a, b));
}

ExprNode* CasMinusOnePower(ExprNode* exponent) {
    int p = 0, q = 0;
    if (!SmallFraction(exponent, &p, &q)) return KeptPower(CasMinusOne(), exponent);
    if (q == 1) {
        CasFreeTree(exponent);
        return (p % 2 != 0) ? CasMinusOne() : CasOne();
    }
    if (q == 2 || q == 3 || q == 4 || q == 6 || q == 12) {
        CasFreeTree(exponent);
        int r = p % (2 * q);
        if (r < 0) r += 2 * q;
        ExprNode* value = MinusOneClosedForm(q, r);
        return value;
    }
    if (p <= q) return KeptPower(CasMinusOne(), exponent);
    CasFreeTree(exponent);
    ExprNode* kept = KeptPower(
        CasMinusOne(), CasRational(static_cast<std::int16_t>(p % q), static_cast<std::int16_t>(q)));
    return (p / q) % 2 != 0 ? Times(CasMinusOne(), kept) : kept;
}

ExprNode* CasIntegerRootPower(ExprNode* n, ExprNode* exponent) {
    if (CasIsOne(n)) {
        CasFreeTree(exponent);
        return n;
    }
    int p = 0, q = 0;
    const bool small = SmallFraction(exponent, &p, &q);
    if (small && p < 0 && q == 2) {
        // The square root stays in the numerator.
        CasFreeTree(exponent);
        ExprNode* whole =
            CasNumberPow(CasCopyTree(n), CasInteger(static_cast<std::int16_t>((p - 1) / 2)));
        return Times(whole, CasNumberPow(n, CasHalf()));
    }
    if (!small || p < -255 || p > 255 || q > 255 || q < 2) return KeptPower(n, exponent);
    CasFreeTree(exponent);
    const bool negativeBase = CasBigIsNegative(n->integer);
    const bool negativeExponent = p < 0;
    const int absP = negativeExponent ? -p : p;

    ExprNode* factors = CasFactorTablePrimes(CasBigAbs(CasBigCopy(n->integer)));
    CasFreeTree(n);
    BigInt* coefficient = CasBigFromByte(1);
    Radicals radicals;
    while (CasHasArgs(factors)) {
        ExprNode* entry = CasPopFirstArg(factors);
        const BigInt* prime = entry->args.first->integer;
        const int m = CasBigToShort(entry->args.rest->node->integer);
        const int total = m * absP;
        const int whole = total / q;
        const int rest = total % q;
        if (whole > 0)
            coefficient = CasBigMul(
                coefficient,
                CasBigPow(CasBigCopy(prime), CasBigFromShort(static_cast<std::int16_t>(whole))));
        if (rest > 0) {
            const int g = CasByteGcd(static_cast<std::uint8_t>(q), static_cast<std::uint8_t>(rest));
            radicals.Add(
                CasBigPow(CasBigCopy(prime), CasBigFromShort(static_cast<std::int16_t>(rest / g))),
                q / g, negativeExponent);
        }
        CasFreeTree(entry);
    }
    CasFreeTree(factors);
    ExprNode* coef = CasBigIntToNodeOrError(coefficient);
    if (negativeExponent) coef = CasNumberReciprocal(coef);
    ExprNode* result = radicals.Times(coef);
    result->flags |= kExprFlagNumeric;
    if (!negativeBase) return result;
    return Times(result, CasMinusOnePower(CasRational(static_cast<std::int16_t>(p),
                                                      static_cast<std::int16_t>(q))));
}

ExprNode* CasRationalPowRational(ExprNode* r, ExprNode* exponent) {
    if (!CasInAppCall()) {
        ExprNode* num = CasIntegerRootPower(CasCopyTree(Numerator(r)), CasCopyTree(exponent));
        ExprNode* den = CasIntegerRootPower(CasCopyTree(Denominator(r)),
                                            CasNumberNegate(CasCopyTree(exponent)));
        if (num->kind != kExprError && den->kind != kExprError) {
            CasFreeTree(r);
            CasFreeTree(exponent);
            ExprNode* result = Times(num, den);
            result->flags |= kExprFlagNumeric;
            return result;
        }
        CasFreeTree(num);
        CasFreeTree(den);
    }
    ExprNode* x = CasNumberToReal(r);
    ExprNode* y = CasNumberToReal(exponent);
    if (x->kind != kExprReal || y->kind != kExprReal) return CasFreeAndError2(x, y, kCasOverflow);
    return CasRealPowReal(x, y);
}

ExprNode* CasRealPowReal(ExprNode* xNode, ExprNode* yNode) {
    BcdReal x = xNode->real;
    const BcdReal y = yNode->real;
    int status = 0;
    const BcdReal magnitude = CasRealPower(CasRealAbs(x), y, &status);
    if (status != 0)
        return CasFreeAndError2(
            xNode, yNode, CasRealStatusCode(magnitude) ? CasRealStatusCode(magnitude) : status);
    if (BcdSignFlags(x) != kBcdSignNegative) {
        CasFreeTree(xNode);
        CasFreeTree(yNode);
        return CasBcdToNode(magnitude);
    }
    if (CasRealIsInteger(y)) {
        CasFreeTree(xNode);
        ExprNode* power = CasRealPowSigned(x, y);
        CasFreeTree(yNode);
        return power;
    }
    if (CasComplexCalc()) {
        BcdReal half{};
        CasRealOne(half);
        half = CasRealDiv(half, CasRealFromText("2"), &status);
        if (CasRealEqual(y, half)) {
            CasFreeTree(xNode);
            CasFreeTree(yNode);
            return CasBcdComplexToNode(BcdReal{}, magnitude);
        }
        // The complex exponential of a numeric power is not there yet.
        return KeptPower(xNode, yNode);
    }
    ExprNode* pi = CasPi();
    ExprNode* e = CasEuler();
    const bool constant = SameReal(y, pi) || SameReal(y, e);
    CasFreeTree(pi);
    CasFreeTree(e);
    CasFreeTree(xNode);
    if (constant) {
        CasFreeTree(yNode);
        return CasError(kCasNonReal);
    }
    // The exponent read as the fraction it stands for: an odd denominator has
    // a real root, signed by the numerator's parity.
    ExprNode* exact = CasRealNodeToExact(yNode);
    const bool oddRoot = exact->kind == kExprRational && OddBigInt(exact->args.rest->node->integer);
    const bool negative = oddRoot && OddBigInt(exact->args.first->integer);
    CasFreeTree(exact);
    if (!oddRoot) return CasError(kCasNonReal);
    return CasBcdToNode(negative ? CasRealNegated(magnitude) : magnitude);
}

ExprNode* CasComplexPowReal(ExprNode* z, ExprNode* w) {
    const bool zero = CasIsZero(z) || (z->kind == kExprComplex && CasHasArgs(z) &&
                                       CasIsZero(z->args.first) && CasIsZero(z->args.rest->node));
    if (zero) {
        if (z->kind == kExprComplex) z = CasUnwrap(z);
        if (w->kind == kExprComplex && CasIsZero(w->args.rest->node)) w = CasUnwrap(w);
        return CasPow(z, w);
    }
    return KeptPower(z, w);
}

ExprNode* CasComplexPowRational(ExprNode* z, ExprNode* r) {
    const ExprNode* a = z->args.first;
    const ExprNode* b = z->args.rest->node;
    if (a->kind == kExprReal) return CasComplexPowReal(z, CasNumberToReal(r));
    if (CasIsZero(a)) {
        ExprNode* im = CasCopyTree(b);
        CasFreeTree(z);
        const bool negative = IsNegativeNumber(im);
        if (negative) im = CasNumberNegate(im);
        ExprNode* half = CasNumberMul(CasCopyTree(r), CasHalf());
        ExprNode* unit = CasMinusOnePower(negative ? CasNumberNegate(half) : half);
        return Times(CasNumberPow(im, r), unit);
    }
    if (!CasIsHalf(r)) return KeptPower(z, r);
    ExprNode* m = CasNumberPow(CasNumberAdd(CasNumberMul(CasCopyTree(a), CasCopyTree(a)),
                                            CasNumberMul(CasCopyTree(b), CasCopyTree(b))),
                               CasHalf());
    ExprNode* y1 = CasNumberPow(Halved(NumberSub(CasCopyTree(m), CasCopyTree(a))), CasHalf());
    ExprNode* y2 = CasNumberPow(Halved(NumberSub(Negate(m), CasCopyTree(a))), CasHalf());
    const bool real1 = CasIsNumber(y1) != 0;
    const bool real2 = CasIsNumber(y2) != 0;
    if (real1 == real2) {
        CasFreeTree(y1);
        CasFreeTree(y2);
        return KeptPower(z, r);
    }
    ExprNode* y = real1 ? y1 : y2;
    CasFreeTree(real1 ? y2 : y1);
    if (IsNegativeNumber(b)) y = CasNumberNegate(y);
    ExprNode* re =
        CasNumberMul(CasCopyTree(b), CasNumberReciprocal(CasNumberMul(CasTwo(), CasCopyTree(y))));
    if (!CasIsNumber(re)) {
        CasFreeTree(re);
        CasFreeTree(y);
        return KeptPower(z, r);
    }
    CasFreeTree(z);
    CasFreeTree(r);
    ExprNode* result = CasNewNode2Numeric(kExprComplex, re, y);
    result->flags |= kExprFlagEvaluated;
    return result;
}

ExprNode* CasNumberPow(ExprNode* base, ExprNode* exponent) {
    if (base->kind == kExprError) {
        CasFreeTree(exponent);
        return base;
    }
    if (exponent->kind == kExprError) {
        CasFreeTree(base);
        return exponent;
    }
    if (!CasIsNumberOrComplex(base) || !CasIsNumberOrComplex(exponent) ||
        !CasIsWellFormedNumber(base) || !CasIsWellFormedNumber(exponent))
        return CasPow(base, exponent);
    if (exponent->kind == kExprInteger) {
        if (base->kind == kExprInteger) return CasIntegerPowInteger(base, exponent);
        if (base->kind == kExprRational) return CasRationalPowInteger(base, exponent);
        return CasNumberPowInteger(base, exponent);
    }
    if (exponent->kind == kExprRational) {
        bool negateResult = false;
        if (!CasComplexCalc() && base->kind != kExprComplex && IsNegativeNumber(base) &&
            CasBigTestBit(Denominator(exponent)->integer, 0) == 1) {
            base = CasNumberNegate(base);
            negateResult = CasBigTestBit(Numerator(exponent)->integer, 0) == 1;
        }
        ExprNode* result = nullptr;
        if (base->kind == kExprInteger)
            result = CasIntegerRootPower(base, exponent);
        else if (base->kind == kExprReal)
            result = CasRealPowReal(base, CasNumberToReal(exponent));
        else if (base->kind == kExprRational)
            result = CasRationalPowRational(base, exponent);
        else
            result = CasComplexPowRational(base, exponent);
        return negateResult ? Negate(result) : result;
    }
    if (exponent->kind == kExprReal) {
        if (base->kind == kExprComplex) return CasComplexPowReal(base, exponent);
        return CasRealPowReal(CasNumberToReal(base), exponent);
    }
    if (base->kind != kExprComplex) return CasComplexPowReal(CasNumberToReal(base), exponent);
    return CasComplexPowReal(base, exponent);
}

ExprNode* CasRootsOfUnityList(ExprNode* n, bool realOnly) {
    constexpr int kSin = 21;
    constexpr int kCos = 22;
    ArgCell* roots = CasNewArgCell(CasOne(), nullptr);
    ArgCell* last = roots;
    int count = 1;
    auto append = [&](ExprNode* root) {
        last = last->next = CasNewArgCell(root, nullptr);
        ++count;
    };
    if (realOnly) {
        if (!CasBigTestBit(n->integer, 0)) append(CasMinusOne());
    } else {
        ExprNode* t = CasDiv(CasMul(CasTwo(), CasPi()), CasCopyTree(n));
        // k counts in 32 bits: a list of more roots would not fit in memory.
        for (std::int32_t k = 1; CasBigCompareLong(n->integer, k) == 1; ++k) {
            ExprNode* angle = CasMul(CasIntegerFromLong(k), CasCopyTree(t));
            ExprNode* cos = CasNewNode1Eval(kCos, CasCopyTree(angle));
            ExprNode* sin = CasNewNode1Eval(kSin, angle);
            append(CasAdd(cos, CasMul(CasImaginaryUnit(), sin)));
        }
        CasFreeTree(t);
    }
    CasFreeTree(n);
    ExprNode* list = CasNewLeaf(kExprList, count);
    list->args.first = roots->node;
    list->args.rest = roots->next;
    CasFree(roots);
    return CasNodeNumericFlag(list);
}

}  // namespace tl
