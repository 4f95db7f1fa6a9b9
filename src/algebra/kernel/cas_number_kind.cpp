#include "algebra/kernel/cas_number_kind.h"

#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/big_int_real.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/rational.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

// -1 for a kind outside the numeric ranks.
int Rank(const ExprNode* n) {
    switch (n->kind) {
        case kExprInteger:
            return 0;
        case kExprRational:
            return 1;
        case kExprReal:
            return 2;
        case kExprComplex:
            return 3;
        default:
            return -1;
    }
}

const BigInt* Numerator(const ExprNode* r) { return r->args.first->integer; }
const BigInt* Denominator(const ExprNode* r) { return r->args.rest->node->integer; }

ExprNode* ToRank(ExprNode* n, int rank) {
    switch (rank) {
        case 1: {
            ExprNode* r = CasNewNode2Numeric(kExprRational, n, CasOne());
            r->flags |= kExprFlagEvaluated;
            return r;
        }
        case 2:
            return CasNumberToReal(n);
        default:
            return CasNumberToComplex(n);
    }
}

int CompareSameKind(const ExprNode* a, const ExprNode* b) {
    switch (a->kind) {
        case kExprInteger:
            return CasBigCompare(a->integer, b->integer);
        case kExprRational:
            return CasRationalCompare(Numerator(a), Denominator(a), Numerator(b), Denominator(b));
        case kExprReal: {
            BcdReal x = a->real;
            const int order = BcdCompare(x, b->real);
            return order == kBcdGreater ? 1 : order == kBcdLess ? 2 : 0;
        }
        default:
            return 3;
    }
}

bool HasTwoArgs(const ExprNode* n) {
    return n->argc == 2 && n->args.first && n->args.rest && n->args.rest->node;
}

}  // namespace

int CasIsWellFormedNumber(const ExprNode* n) {
    switch (n->kind) {
        case kExprInteger:
        case kExprReal:
            return 1;
        case kExprRational:
            return HasTwoArgs(n) && n->args.first->kind == kExprInteger &&
                   n->args.rest->node->kind == kExprInteger;
        case kExprComplex: {
            if (!HasTwoArgs(n)) return 0;
            const ExprNode* re = n->args.first;
            const ExprNode* im = n->args.rest->node;
            return re->kind != kExprComplex && im->kind != kExprComplex &&
                   CasIsWellFormedNumber(re) && CasIsWellFormedNumber(im);
        }
        default:
            return 0;
    }
}

void CasNumbersToCommonKind(ExprNode** a, ExprNode** b) {
    const int ra = Rank(*a);
    const int rb = Rank(*b);
    if (ra < 0 || rb < 0 || ra == rb) return;
    if (ra < rb)
        *a = ToRank(*a, rb);
    else
        *b = ToRank(*b, ra);
}

ExprNode* CasNumberToReal(ExprNode* node) {
    int status = 0;
    BcdReal value{};
    if (node->kind == kExprInteger) {
        value = CasBigToReal(CasBigCopy(node->integer), &status);
    } else if (node->kind == kExprRational) {
        if (CasBigIsZero(Denominator(node)) && !CasBigIsZero(Numerator(node))) {
            CasFreeTree(node);
            return CasInfinity();
        }
        value = CasRationalToReal(CasBigCopy(Numerator(node)), CasBigCopy(Denominator(node)),
                                  &status);
    } else {
        return node;
    }
    if (status != 0) return CasAttachError(node, status);
    CasFreeTree(node);
    return CasBcdToNode(value);
}

ExprNode* CasNumberToComplex(ExprNode* node) {
    if (node->kind == kExprComplex) return node;
    ExprNode* zero = node->kind == kExprReal ? CasRealZeroNode() : CasZero();
    return CasNewNode2Flags(kExprComplex, node, zero);
}

int CasNumberCompare(const ExprNode* a, const ExprNode* b) {
    if (a->kind == b->kind) return CompareSameKind(a, b);
    ExprNode* x = CasCopyTree(a);
    ExprNode* y = CasCopyTree(b);
    CasNumbersToCommonKind(&x, &y);
    const int order = x->kind == y->kind ? CompareSameKind(x, y) : 3;
    CasFreeTree(x);
    CasFreeTree(y);
    return order;
}

int CasNumberCompareAbs(const ExprNode* a, const ExprNode* b) {
    // Two ordinary integers compare by magnitude in place; the term order asks
    // this for most pairs of coefficients, and the copies below cost more than
    // the comparison. A zero marked negative takes the general way.
    const auto plain = [](const ExprNode* n) {
        return n->kind == kExprInteger && !CasBigIsSpecial(n->integer) &&
               !(CasBigIsNegative(n->integer) && CasBigIsZero(n->integer));
    };
    if (plain(a) && plain(b)) return CasBigCompareMagnitude(a->integer, b->integer);
    ExprNode* x = CasCopyTree(a);
    ExprNode* y = CasCopyTree(b);
    int sign = 0;
    if (CasNumberSign(x) < 0) x = CasNumberAbsSign(x, &sign);
    if (CasNumberSign(y) < 0) y = CasNumberAbsSign(y, &sign);
    const int order = CasNumberCompare(x, y);
    CasFreeTree(x);
    CasFreeTree(y);
    return order;
}

int CasNumberAbsAboveOne(const ExprNode* x) {
    ExprNode* one = CasOne();
    const int order = CasNumberCompareAbs(x, one);
    CasFreeTree(one);
    return order == 1 ? 1 : 0;
}

int CasNumberAbsBelowOne(const ExprNode* x) {
    ExprNode* one = CasOne();
    const int order = CasNumberCompareAbs(x, one);
    CasFreeTree(one);
    return order == 2 ? 1 : 0;
}

int CasNumberSign(const ExprNode* node) {
    switch (node->kind) {
        case kExprInteger:
            if (CasBigIsZero(node->integer)) return 0;
            return CasBigIsNegative(node->integer) ? -1 : 1;
        case kExprRational:
            return CasNumberSign(node->args.first);
        case kExprReal: {
            BcdReal x = node->real;
            const int flags = BcdSignFlags(x);
            return flags == kBcdSignNegative ? -1 : flags == kBcdSignPositive ? 1 : 0;
        }
        case kExprPi:
        case kExprEuler:
            return 1;
        default:
            return 0;
    }
}

int CasIsNegativeSign(const ExprNode* node) {
    switch (node->kind) {
        case kExprInteger:
            return CasBigIsNegative(node->integer) ? 1 : 0;
        case kExprRational: {
            const bool num = CasBigIsNegative(Numerator(node));
            if (!CasGetAssistantMode()) return num ? 1 : 0;
            return num != CasBigIsNegative(Denominator(node)) ? 1 : 0;
        }
        case kExprReal:
            return CasNumberSign(node) < 0 ? 1 : 0;
        default:
            return 0;
    }
}

}  // namespace tl
