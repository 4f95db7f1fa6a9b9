#include "algebra/solve/cas_trig_numeric.h"

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "numbers/bcd_complex.h"

namespace tl {

namespace {

bool PartToReal(const ExprNode* part, BcdReal* out) {
    if (part->kind == kExprReal) {
        *out = part->real;
        return true;
    }
    if (part->kind != kExprInteger && part->kind != kExprRational) return false;
    ExprNode* real = CasNumberToReal(CasCopyTree(part));
    const bool ok = real->kind == kExprReal;
    if (ok) *out = real->real;
    CasFreeTree(real);
    return ok;
}

// Complex arithmetic that remembers the first failure, so that a formula reads
// as a formula.
class Z {
public:
    static int error;
    BcdComplex v{};

    static Z Of(BcdReal re, BcdReal im) {
        Z z;
        z.v.re = re;
        z.v.im = im;
        return z;
    }
    static Z Real(int n) {
        Z z;
        CasRealFromShort(static_cast<std::int16_t>(n), z.v.re);
        CasRealZero(z.v.im);
        return z;
    }
    static Z I() {
        Z z;
        CasRealZero(z.v.re);
        CasRealOne(z.v.im);
        return z;
    }
    friend Z operator+(Z a, const Z& b) { return Check(a, BcdComplexAdd(a.v, b.v)); }
    friend Z operator-(Z a, const Z& b) { return Check(a, BcdComplexSub(a.v, b.v)); }
    friend Z operator*(Z a, const Z& b) { return Check(a, BcdComplexMul(a.v, b.v)); }
    friend Z operator/(Z a, const Z& b) { return Check(a, BcdComplexDiv(a.v, b.v)); }
    friend Z Sqrt(Z a) { return Check(a, BcdComplexSqrt(a.v, 0)); }
    friend Z Ln(Z a) { return Check(a, BcdComplexLn(a.v, 1, 0)); }

private:
    static Z Check(const Z& z, int code) {
        if (code && !error) error = code;
        if (!error && CasRealStatus(z.v.re)) error = CasRealStatus(z.v.re);
        if (!error && CasRealStatus(z.v.im)) error = CasRealStatus(z.v.im);
        return z;
    }
};
int Z::error = 0;

BcdReal Status(BcdReal (*f)(BcdReal, int*), BcdReal x) {
    int status = 0;
    BcdReal r = f(x, &status);
    if (status && !Z::error) Z::error = status;
    return r;
}

// sin, cos, sinh and cosh of a + bi from real parts.
Z ForwardOfParts(int kind, BcdReal a, BcdReal b) {
    switch (kind) {
        case kExprSin:
            return Z::Of(CasRealMul(Status(CasRealSin, a), Status(CasRealCosh, b), &Z::error),
                         CasRealMul(Status(CasRealCos, a), Status(CasRealSinh, b), &Z::error));
        case kExprCos:
            return Z::Of(CasRealMul(Status(CasRealCos, a), Status(CasRealCosh, b), &Z::error),
                         CasRealNegated(
                             CasRealMul(Status(CasRealSin, a), Status(CasRealSinh, b), &Z::error)));
        case kExprSinh:
            return Z::Of(CasRealMul(Status(CasRealSinh, a), Status(CasRealCos, b), &Z::error),
                         CasRealMul(Status(CasRealCosh, a), Status(CasRealSin, b), &Z::error));
        default:  // cosh
            return Z::Of(CasRealMul(Status(CasRealCosh, a), Status(CasRealCos, b), &Z::error),
                         CasRealMul(Status(CasRealSinh, a), Status(CasRealSin, b), &Z::error));
    }
}

// max(|re|, |im|): enough to tell which of two values is the larger when
// their moduli multiply to 1.
BcdReal LargestPart(const Z& z) {
    const BcdReal re = CasRealAbs(z.v.re);
    const BcdReal im = CasRealAbs(z.v.im);
    return CasRealGreater(re, im) ? re : im;
}

Z ComplexValue(int kind, const Z& z) {
    const Z one = Z::Real(1);
    const Z i = Z::I();
    switch (kind) {
        case kExprSin:
        case kExprCos:
        case kExprSinh:
        case kExprCosh:
            return ForwardOfParts(kind, z.v.re, z.v.im);
        case kExprTan:
            return ComplexValue(kExprSin, z) / ComplexValue(kExprCos, z);
        case kExprTanh:
            return ComplexValue(kExprSinh, z) / ComplexValue(kExprCosh, z);
        case kExprArcSin: {  // -i ln(iz + sqrt(1 - z^2))
            // sqrt(1 - z) sqrt(1 + z) does not square a huge z. The two terms
            // cancel in half the plane (arcsin(-1e7)); their product with
            // sqrt(1 - z^2) - iz is 1, so the larger of the two is used.
            const Z root = Sqrt(one - z) * Sqrt(one + z);
            const Z sum = i * z + root;
            const Z difference = root - i * z;
            if (!CasRealLess(LargestPart(sum), LargestPart(difference)))
                return Z::Real(0) - i * Ln(sum);
            return i * Ln(difference);
        }
        case kExprArcCos: {  // pi/2 - arcsin z
            BcdReal halfPi = CasRealDiv(CasRealPi(), Z::Real(2).v.re, &Z::error);
            Z h = Z::Real(0);
            h.v.re = halfPi;
            return h - ComplexValue(kExprArcSin, z);
        }
        case kExprArcTan:  // (i/2) ln((i + z)/(i - z))
            return i / Z::Real(2) * Ln((i + z) / (i - z));
        case kExprArSinh:  // ln(z + sqrt(z^2 + 1))
            return Ln(z + Sqrt(z * z + one));
        case kExprArCosh:  // ln(z + sqrt(z + 1) sqrt(z - 1))
            return Ln(z + Sqrt(z + one) * Sqrt(z - one));
        default:  // artanh: ln((1 + z)/(1 - z)) / 2
            return Ln((one + z) / (one - z)) / Z::Real(2);
    }
}

BcdReal (*RealFunction(int kind))(BcdReal, int*) {
    switch (kind) {
        case kExprSin:
            return CasRealSin;
        case kExprCos:
            return CasRealCos;
        case kExprTan:
            return CasRealTan;
        case kExprArcSin:
            return CasRealAsin;
        case kExprArcCos:
            return CasRealAcos;
        case kExprArcTan:
            return CasRealAtan;
        case kExprSinh:
            return CasRealSinh;
        case kExprCosh:
            return CasRealCosh;
        case kExprTanh:
            return CasRealTanh;
        case kExprArSinh:
            return CasRealAsinh;
        case kExprArCosh:
            return CasRealAcosh;
        default:
            return CasRealAtanh;
    }
}

// Real arguments the inverse functions take outside their real domain.
bool OutsideRealDomain(int kind, BcdReal x) {
    BcdReal one;
    CasRealOne(one);
    const BcdReal minusOne = CasRealNegated(one);
    switch (kind) {
        case kExprArcSin:
        case kExprArcCos:
            return CasRealLess(x, minusOne) || CasRealGreater(x, one);
        case kExprArCosh:
            return CasRealLess(x, one);
        case kExprArTanh:
            return CasRealLess(x, minusOne) || CasRealGreater(x, one);
        default:
            return false;
    }
}

ExprNode* ComplexNode(const Z& z) {
    if (Z::error) return CasError(Z::error == 15 ? kCasUndefined : Z::error);
    if (CasRealIsZero(z.v.im)) return CasBcdToNode(z.v.re);
    return CasBcdComplexToNode(z.v.re, z.v.im);
}

}  // namespace

int CasIsDecimalArg(const ExprNode* x) {
    if (!x) return 0;
    if (x->kind == kExprReal) return 1;
    if (x->kind != kExprComplex || x->argc != 2 || !CasHasArgs(x) || !x->args.rest) return 0;
    return x->args.first->kind == kExprReal || x->args.rest->node->kind == kExprReal;
}

ExprNode* CasTrigNumeric(int kind, const ExprNode* x) {
    if (!CasIsDecimalArg(x)) return nullptr;
    Z::error = 0;
    if (x->kind == kExprReal) {
        const bool outside = OutsideRealDomain(kind, x->real);
        // artanh(+-1) is an infinity, which the real routine gives.
        const bool atanhEnd =
            kind == kExprArTanh && (CasRealIsOne(x->real) || CasRealIsMinusOne(x->real));
        if (outside && !atanhEnd) {
            if (!CasComplexCalc()) return CasError(kCasNonReal);
            BcdReal zero;
            CasRealZero(zero);
            return ComplexNode(ComplexValue(kind, Z::Of(x->real, zero)));
        }
        int status = 0;
        const BcdReal r = RealFunction(kind)(x->real, &status);
        if (status == 0 || status == 15) return CasBcdToNode(r);
        return CasError(status);
    }
    BcdReal re;
    BcdReal im;
    if (!PartToReal(x->args.first, &re) || !PartToReal(x->args.rest->node, &im)) return nullptr;
    return ComplexNode(ComplexValue(kind, Z::Of(re, im)));
}

}  // namespace tl
