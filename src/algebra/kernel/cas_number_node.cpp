#include "algebra/kernel/cas_number_node.h"

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_real.h"
#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_real.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kEngineOverflow = 3;
constexpr int kEngineErrorToken = 31;

ExprNode* IntegerLeaf(BigInt* b) {
    ExprNode* n = CasNewLeaf(kExprInteger, b->length);
    n->flags = kExprFlagEvaluated | kExprFlagNumeric;
    n->integer = b;
    return n;
}

}  // namespace

ExprNode* CasBigIntToNode(BigInt* b) {
    if (CasBigClass(b) == kBigClassOverflow) {
        CasBigFree(b);
        CasRaise(kCasOverflow);
    }
    return CasBigIntToNodeOrError(b);
}

ExprNode* CasBigIntToNodeOrError(BigInt* b) {
    if (!CasBigIsSpecial(b)) return IntegerLeaf(b);
    const int code = CasBigClass(b) == kBigClassOverflow ? kCasOverflow : kCasUndefined;
    CasBigFree(b);
    return CasError(code);
}

ExprNode* CasIntegerFromByte(std::uint8_t v) {
    return IntegerLeaf(CasBigFromByte(v));
}

ExprNode* CasInteger(std::int16_t v) {
    return IntegerLeaf(CasBigFromShort(v));
}

ExprNode* CasIntegerFromLong(std::int32_t v) {
    return IntegerLeaf(CasBigFromLong(v));
}

ExprNode* CasIntegerFromText(const char* digits) {
    return CasBigIntToNode(CasBigFromText(digits));
}

ExprNode* CasBcdToNode(BcdReal value) {
    switch (BcdClassify(value)) {
        case kBcdClassFinite: {
            ExprNode* n = CasNewLeaf(kExprReal, 0);
            n->flags = kExprFlagEvaluated | kExprFlagNumeric;
            n->real = value;
            return n;
        }
        case kBcdClassTrue:
            return CasError(kCasTrue);
        case kBcdClassFalse:
            return CasError(kCasFalse);
        case kBcdClassPosInf:
            return CasPlusInfinity();
        case kBcdClassNegInf:
            return CasMinusInfinity();
        case kBcdClassUndefined:
            return CasError(kCasUndefined);
        default: {
            const int code = BcdGetErrorCode(value);
            const bool plain = code == 0 || code == kEngineOverflow || code == kEngineErrorToken;
            return CasError(plain ? kCasNumberError : code);
        }
    }
}

ExprNode* CasBcdComplexToNode(BcdReal re, BcdReal im) {
    ExprNode* a = CasBcdToNode(re);
    return CasNewNode2Flags(kExprComplex, a, CasBcdToNode(im));
}

ExprNode* CasRealToIntegerNode(BcdReal value) {
    if (CasRealLess(CasRealAbs(value), CasReal32768())) return CasInteger(CasRealToShort(value));
    return CasBigIntToNode(CasBigFromReal(value));
}

// --- exact results ---------------------------------------------------------

ExprNode* CasMakeRational(BigInt* num, BigInt* den) {
    if (CasBigIsSpecial(num) || CasBigIsSpecial(den)) {
        const bool numSpecial = CasBigIsSpecial(num);
        CasBigFree(numSpecial ? den : num);
        return CasBigIntToNode(numSpecial ? num : den);
    }
    if (CasBigIsNegative(den)) {
        CasBigNegate(den);
        CasBigNegate(num);
    }
    if (CasBigIsZero(den)) {
        const bool undefined = CasBigIsZero(num);
        CasBigFree(num);
        CasBigFree(den);
        return undefined ? CasError(kCasUndefined) : CasInfinity();
    }
    if (CasBigIsZero(num) || CasBigCompareByte(den, 1) == 0) {
        CasBigFree(den);
        return IntegerLeaf(num);
    }
    ExprNode* r = CasNewNode2Numeric(kExprRational, IntegerLeaf(num), IntegerLeaf(den));
    r->flags |= kExprFlagEvaluated;
    return r;
}

void CasRationalParts(ExprNode* r, BigInt** num, BigInt** den) {
    *num = CasBigCopy(r->args.first->integer);
    *den = CasBigCopy(r->args.rest->node->integer);
    CasFreeTree(r);
}

ExprNode* CasSetIntegerResult(ExprNode* node, BigInt* b) {
    node->kind = kExprInteger;
    node->flags |= kExprFlagEvaluated | kExprFlagNumeric;
    node->argc = b->length;
    node->integer = b;
    if (!CasBigIsSpecial(b)) return node;
    const int cls = CasBigClass(b);
    CasFreeTree(node);
    if (cls == kBigClassOverflow) CasRaise(kCasOverflow);
    return CasError(kCasUndefined);
}

}  // namespace tl
