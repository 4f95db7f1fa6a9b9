#include "algebra/kernel/cas_number_arith.h"

#include <cstring>
#include <utility>

#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_real.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/rational.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

bool IsError(const ExprNode* n) { return n->kind == kExprError; }

ExprNode* Second(const ExprNode* n) { return n->args.rest->node; }

bool IsArithmeticNumber(const ExprNode* n) { return CasIsWellFormedNumber(n) != 0; }

// The general algorithm of `kind` on the two operands, through the dispatcher.
ExprNode* General(int kind, ExprNode* a, ExprNode* b) {
    return CasDispatch(CasNewNode2Flags(kind, a, b));
}

// An error operand, when there is one, with the other freed; else null.
ExprNode* ErrorOperand(ExprNode* a, ExprNode* b) {
    if (IsError(a)) {
        CasFreeTree(b);
        return a;
    }
    if (IsError(b)) {
        CasFreeTree(a);
        return b;
    }
    return nullptr;
}

// Splits a complex node into its parts; the node's shell is freed.
void ComplexParts(ExprNode* z, ExprNode** re, ExprNode** im) {
    *re = z->args.first;
    *im = Second(z);
    CasFreeShell(z);
}

// An error part is the result; with `unwrap`, a zero imaginary part leaves
// the real part.
ExprNode* ComplexResult(ExprNode* re, ExprNode* im, bool unwrap = true) {
    if (ExprNode* err = ErrorOperand(re, im)) return err;
    if (unwrap && CasIsZero(im)) {
        CasFreeTree(im);
        return re;
    }
    ExprNode* z = CasNewNode2Flags(kExprComplex, re, im);
    z->flags |= kExprFlagEvaluated;
    return z;
}

ExprNode* RealLeafOrError(BcdReal value, int status) {
    return status == 0 ? CasBcdToNode(value) : CasError(status);
}

// Both operands as reals combined by `op`: the fallback of exact arithmetic
// that left the big-integer range. Any failing step gives the error node 15.
ExprNode* RealFallback(ExprNode* a, ExprNode* b, BcdReal (*op)(BcdReal, BcdReal, int*)) {
    ExprNode* x = CasNumberToReal(a);
    ExprNode* y = CasNumberToReal(b);
    if (x->kind != kExprReal || y->kind != kExprReal) return CasFreeAndError2(x, y, kCasOverflow);
    int status = 0;
    const BcdReal value = op(x->real, y->real, &status);
    CasFreeTree(x);
    CasFreeTree(y);
    return status == 0 ? CasBcdToNode(value) : CasError(kCasOverflow);
}

// a/b op c/d on copies of the four big integers; an overflowing numerator or
// denominator sends both fractions to reals.
ExprNode* RationalOp(ExprNode* a, ExprNode* b,
                     void (*op)(BigInt*, BigInt*, BigInt*, BigInt*, BigInt**, BigInt**),
                     BcdReal (*realOp)(BcdReal, BcdReal, int*)) {
    BigInt* num = nullptr;
    BigInt* den = nullptr;
    op(CasBigCopy(a->args.first->integer), CasBigCopy(Second(a)->integer),
       CasBigCopy(b->args.first->integer), CasBigCopy(Second(b)->integer), &num, &den);
    if (CasBigClass(num) == kBigClassOverflow || CasBigClass(den) == kBigClassOverflow) {
        CasBigFree(num);
        CasBigFree(den);
        return RealFallback(a, b, realOp);
    }
    CasFreeTree(a);
    CasFreeTree(b);
    return CasMakeRational(num, den);
}

ExprNode* MulIntegers(ExprNode* a, ExprNode* b) {
    BigInt* product = CasBigMul(CasBigCopy(a->integer), CasBigCopy(b->integer));
    if (CasBigClass(product) == kBigClassOverflow) {
        CasBigFree(product);
        return RealFallback(a, b, CasRealMul);
    }
    CasFreeTree(b);
    CasBigFree(a->integer);
    return CasSetIntegerResult(a, product);
}

// 1 or -1 for a factor that is exactly that integer or decimal, else 0.
int UnitSign(const ExprNode* n) {
    if (n->kind == kExprInteger) return CasIsOne(n) ? 1 : CasIsMinusOne(n) ? -1 : 0;
    if (n->kind != kExprReal) return 0;
    static const auto unit = [](std::int16_t v) {
        BcdReal r{};
        BcdFromShort(v, r);
        return r;
    };
    static const BcdReal one = unit(1), minusOne = unit(-1);
    if (std::memcmp(&n->real, &one, sizeof(BcdReal)) == 0) return 1;
    if (std::memcmp(&n->real, &minusOne, sizeof(BcdReal)) == 0) return -1;
    return 0;
}

// 1 or -1 times a decimal: the decimal kept or its sign flipped, exactly.
// Through the host's fallback arithmetic the product would come back cut to
// 13 digits, so x-1.41421356237309 would lose two digits that
// x+1.41421356237309 keeps. Null for other operands, and for a value that is
// not finite (the multiplication reports those).
ExprNode* UnitTimesReal(ExprNode* a, ExprNode* b) {
    int sign = b->kind == kExprReal ? UnitSign(a) : 0;
    if (sign == 0 && a->kind == kExprReal) {
        sign = UnitSign(b);
        std::swap(a, b);
    }
    if (sign == 0 || BcdClassify(b->real) != kBcdClassFinite) return nullptr;
    CasFreeTree(a);
    if (sign < 0) BcdNegate(b->real);
    return b;
}

ExprNode* MulComplex(ExprNode* x, ExprNode* y) {
    ExprNode *a, *b, *c, *d;
    ComplexParts(x, &a, &b);
    ComplexParts(y, &c, &d);
    ExprNode* ac = CasNumberMul(CasCopyTree(a), CasCopyTree(c));
    ExprNode* bd = CasNumberMul(CasCopyTree(b), CasCopyTree(d));
    ExprNode* ad = CasNumberMul(a, d);
    ExprNode* bc = CasNumberMul(b, c);
    ExprNode* re = CasNumberAdd(ac, CasNumberNegate(bd));
    return ComplexResult(re, CasNumberAdd(ad, bc));
}

ExprNode* ComplexReciprocal(ExprNode* z) {
    ExprNode *re, *im;
    ComplexParts(z, &re, &im);
    ExprNode* squares = CasNumberAdd(CasNumberMul(CasCopyTree(re), CasCopyTree(re)),
                                     CasNumberMul(CasCopyTree(im), CasCopyTree(im)));
    ExprNode* d = CasNumberReciprocal(squares);
    if (IsError(d)) {
        CasFreeTree(re);
        CasFreeTree(im);
        return d;
    }
    if (CasIsNumber(d)) {
        ExprNode* newRe = CasNumberMul(re, CasCopyTree(d));
        return ComplexResult(newRe, CasNumberNegate(CasNumberMul(im, d)), false);
    }
    const CasSolveServices& solve = CasGetServices().solve;
    ExprNode* newRe = CasNumberMul(re, CasCopyTree(d));
    ExprNode* newIm = General(kExprTimes, General(kExprTimes, CasMinusOne(), im), d);
    return solve.complexToSum(solve.makeComplex(newRe, newIm));
}

}  // namespace

ExprNode* CasNumberNegate(ExprNode* node) {
    if (!IsError(node) && !IsArithmeticNumber(node)) return General(kExprTimes, CasMinusOne(), node);
    switch (node->kind) {
        case kExprError:
            return node;
        case kExprInteger:
            CasBigNegate(node->integer);
            return node;
        case kExprRational:
            CasBigNegate(node->args.first->integer);
            return node;
        case kExprReal:
            BcdNegate(node->real);
            return node;
        default: {  // complex
            ExprNode *re, *im;
            ComplexParts(node, &re, &im);
            re = CasNumberNegate(re);
            return ComplexResult(re, CasNumberNegate(im), false);
        }
    }
}

ExprNode* CasNumberAbsSign(ExprNode* node, int* sign) {
    *sign = 1;
    switch (node->kind) {
        case kExprInteger:
            if (CasBigIsNegative(node->integer)) *sign = -1;
            CasBigAbs(node->integer);
            return node;
        case kExprRational:
            if (CasBigIsNegative(node->args.first->integer)) *sign = -1;
            CasBigAbs(node->args.first->integer);
            return node;
        case kExprReal:
            if (CasNumberSign(node) < 0) *sign = -1;
            BcdAbs(node->real);
            return node;
        default:
            return node;
    }
}

ExprNode* CasNumberAdd(ExprNode* a, ExprNode* b) {
    if (ExprNode* err = ErrorOperand(a, b)) return err;
    if (!IsArithmeticNumber(a) || !IsArithmeticNumber(b)) return General(kExprPlus, a, b);
    CasNumbersToCommonKind(&a, &b);
    if (ExprNode* err = ErrorOperand(a, b)) return err;
    switch (a->kind) {
        case kExprInteger: {
            BigInt* sum = CasBigAdd(a->integer, b->integer);
            CasFreeShell(b);
            return CasSetIntegerResult(a, sum);
        }
        case kExprRational:
            return RationalOp(a, b, CasRationalAdd, CasRealAdd);
        case kExprReal: {
            int status = 0;
            const BcdReal sum = CasRealAdd(a->real, b->real, &status);
            CasFreeTree(a);
            CasFreeTree(b);
            return RealLeafOrError(sum, status);
        }
        default: {
            ExprNode *ar, *ai, *br, *bi;
            ComplexParts(a, &ar, &ai);
            ComplexParts(b, &br, &bi);
            ExprNode* re = CasNumberAdd(ar, br);
            return ComplexResult(re, CasNumberAdd(ai, bi));
        }
    }
}

ExprNode* CasNumberMul(ExprNode* a, ExprNode* b) {
    if (ExprNode* err = ErrorOperand(a, b)) return err;
    if (!IsArithmeticNumber(a) || !IsArithmeticNumber(b)) return General(kExprTimes, a, b);
    if (ExprNode* exact = UnitTimesReal(a, b)) return exact;
    CasNumbersToCommonKind(&a, &b);
    if (ExprNode* err = ErrorOperand(a, b)) return err;
    switch (a->kind) {
        case kExprInteger:
            return MulIntegers(a, b);
        case kExprRational:
            return RationalOp(a, b, CasRationalMulPair, CasRealMul);
        case kExprReal: {
            int status = 0;
            const BcdReal product = CasRealMul(a->real, b->real, &status);
            CasFreeTree(a);
            CasFreeTree(b);
            return RealLeafOrError(product, status);
        }
        default:
            return MulComplex(a, b);
    }
}

ExprNode* CasNumberReciprocal(ExprNode* node) {
    if (!IsError(node) && !IsArithmeticNumber(node))
        return CasDispatch(CasNewPower(node, CasMinusOne()));
    switch (node->kind) {
        case kExprError:
            return node;
        case kExprInteger: {
            BigInt* n = node->integer;
            CasFreeShell(node);
            return CasMakeRational(CasBigFromByte(1), n);
        }
        case kExprRational: {
            BigInt *num, *den;
            CasRationalParts(node, &num, &den);
            return CasMakeRational(den, num);
        }
        case kExprReal: {
            const BcdReal x = node->real;
            CasFreeTree(node);
            if (CasRealIsZero(x)) return CasPlusInfinity();
            int status = 0;
            const BcdReal inverse = CasRealInverse(x, &status);
            return RealLeafOrError(inverse, status);
        }
        default:
            return ComplexReciprocal(node);
    }
}

ExprNode* CasNumberFloor(ExprNode* node) {
    if (node->kind == kExprReal) {
        node->real = CasRealFloor(node->real);
        return node;
    }
    if (node->kind != kExprRational) return node;
    BigInt *num, *den, *remainder = nullptr;
    CasRationalParts(node, &num, &den);
    BigInt* quotient = CasBigDivMod(num, den, &remainder);
    CasBigFree(remainder);
    return CasBigIntToNode(quotient);
}

ExprNode* CasNewPower(ExprNode* base, ExprNode* exponent) {
    return CasNewNode2Flags(kExprPower, base, exponent);
}

int CasRealStatusCode(const BcdReal& value) {
    return CasRealStatus(value);
}

void CasRealCheck(const BcdReal& value) {
    switch (BcdClassify(value)) {
        case kBcdClassFinite:
            return;
        case kBcdClassError: {
            const int code = BcdGetErrorCode(value);
            CasRaise(code != 0 ? code : kCasNumberError);
            return;
        }
        default:
            CasRaise(kCasOverflow);
    }
}

}  // namespace tl
