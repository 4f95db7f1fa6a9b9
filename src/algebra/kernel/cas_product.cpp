#include "algebra/kernel/cas_product.h"

#include "algebra/kernel/cas_approx_copy.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_break.h"
#include "algebra/kernel/cas_canonical_order.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_matrix_binary.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product_merge.h"
#include "algebra/kernel/cas_relation_arith.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum_steps.h"
#include "algebra/kernel/cas_term_order.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

constexpr int kUndefinedCode = 201;
constexpr int kSortByValue = 2;  // the number order the handlers sort under

// Factors the fold takes in: numbers, infinities and errors.
bool IsFoldable(const ExprNode* n) {
    switch (n->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
        case kExprComplex:
        case kExprInfinity:
        case kExprError:
            return true;
        default:
            return false;
    }
}

bool IsIntegerOne(const ExprNode* n) {
    return n->kind == kExprInteger && CasIsOne(n);
}

// The node's arguments as one chain (the node keeps none).
ArgCell* TakeArgs(ExprNode* node) {
    if (!CasHasArgs(node)) return nullptr;
    ArgCell* head = CasNewArgCell(node->args.first, node->args.rest);
    node->args.first = nullptr;
    node->args.rest = nullptr;
    node->argc = 0;
    return head;
}

// The node with the chain as its arguments, to be evaluated again.
ExprNode* Rebuild(ExprNode* node, ArgCell* cells) {
    node->args.first = cells->node;
    node->args.rest = cells->next;
    CasFree(cells);
    CasRecountArgs(node);
    node->flags &= static_cast<std::uint8_t>(~(kExprFlagEvaluated | kExprFlagTouched));
    return CasNodeNumericFlag(node);
}

ExprNode* PopFront(ArgCell** cells) {
    ArgCell* c = *cells;
    ExprNode* n = c->node;
    *cells = c->next;
    CasFree(c);
    return n;
}

// Folds the leading run of numbers, infinities and errors into one value,
// or gives null when the chain does not start with one.
ExprNode* FoldLeading(ArgCell** cells) {
    if (!*cells || !IsFoldable((*cells)->node)) return nullptr;
    ArgCell* first = *cells;
    *cells = CasFoldLeadingNumbers(first->node, first->next, CasProductCombineNumbers);
    CasFree(first);
    return PopFront(cells);
}

// At least this far from 0 a value's sign is taken as certain.
bool AtLeastMicro(const ExprNode* x) {
    ExprNode* micro = CasRealMicro();
    const bool far = CasNumberCompareAbs(x, micro) != 2;
    CasFreeTree(micro);
    return far;
}

// The sign a numeric factor gives an infinity: 1 or -1 for a real, i or -i
// for an imaginary value; null when its approximation does not tell.
ExprNode* NumericDirection(const ExprNode* f) {
    ExprNode* value = CasApproxCopy(f);
    ExprNode* sign = nullptr;
    if (value->kind == kExprReal && AtLeastMicro(value)) {
        sign = CasInteger(CasNumberSign(value));
    } else if (value->kind == kExprComplex && CasIsWellFormedNumber(value) &&
               CasIsZero(value->args.first) && AtLeastMicro(value->args.rest->node)) {
        sign = CasNumberSign(value->args.rest->node) < 0 ? CasMinusImaginaryUnit()
                                                         : CasImaginaryUnit();
    }
    CasFreeTree(value);
    return sign;
}

// An infinity takes in the signs of the factors beside it that are known;
// factors whose sign is unknown stay. True when a factor was replaced by its
// signum and the product must be evaluated again.
bool AbsorbSigns(ExprNode** value, ArgCell** cells) {
    bool reeval = false;
    ArgCell** link = cells;
    while (*link) {
        ArgCell* c = *link;
        ExprNode* f = c->node;
        ExprNode* sign = nullptr;
        if (!(f->flags & kExprFlagNumeric)) {
            if (CasIsStrictlyPositive(f))
                sign = CasOne();
            else if (CasIsNegative(f))
                sign = CasMinusOne();
        } else if (!(sign = NumericDirection(f))) {
            ExprNode* s = CasSignumOfFactor(CasCopyTree(f));
            if (s->kind == kExprSignum || CasTreeEqual(s, f)) {
                CasFreeTree(s);
            } else {
                CasFreeTree(f);
                c->node = s;
                reeval = true;
            }
        }
        if (!sign) {
            link = &c->next;
            continue;
        }
        *value = CasProductCombineNumbers(*value, sign);
        CasFreeTree(f);
        *link = c->next;
        CasFree(c);
    }
    return reeval;
}

// Lists, matrices and relations among the factors: the product is mapped
// over them. Null when there are none.
ExprNode* DistributeOverStructures(ExprNode* node) {
    // Most evaluations hold none: one look at the arguments settles that.
    if (!CasHasMappedStructureArg(node)) return nullptr;
    const bool list = CasHasArgOfKind(node, kExprList);
    if (list && CasHasArgOfKind(node, kExprMatrix))
        return CasFreeAndError(node, kCasWrongArgumentType);
    if (list) return CasMapNaryOverLists(node, kExprList);
    if (CasHasArgOfKind(node, kExprMatrix)) return CasMapNaryOverMatrices(node, kExprMatrix);
    if (CasHasArgOfKind(node, kExprNotEqual)) return CasProductWithNotEqual(node);
    if (CasHasInequalityArg(node)) return CasProductWithInequality(node);
    if (!CasHasArgOfKind(node, kExprEqual)) return nullptr;
    // An equation marked to keep its order takes the mapped result as it is.
    bool keepOrder = false;
    CasVisitArgSlots(node, [&](ExprNode** slot) {
        if ((*slot)->kind == kExprEqual) {
            keepOrder |= ((*slot)->flags & kExprFlagKeepOrder) != 0;
            (*slot)->flags &= static_cast<std::uint8_t>(~kExprFlagKeepOrder);
        }
        return false;
    });
    ExprNode* result = CasMapNaryOverLists(node, kExprEqual);
    if (keepOrder || result->kind != kExprEqual) return result;
    return CasGetServices().solve.fnEquation(result);
}

// One pass of the handler on a product of two or more factors: the result,
// or the node rebuilt (with *again set) when it must be evaluated again.
ExprNode* EvalTimesPass(ExprNode* node, bool* again) {
    CasPullOutSigns(node);
    if (CasCheckArgKinds(&node)) return node;
    if (ExprNode* mapped = DistributeOverStructures(node)) return mapped;
    if (CasHasDecimalArg(node)) CasApproximateNumericArgs(node);
    {
        CasNumberOrderScope byValue(kSortByValue);
        CasSortArgs(node, 1, CasTermOrder);
    }
    ArgCell* cells = TakeArgs(node);
    ExprNode* value = FoldLeading(&cells);

    if (value && value->kind == kExprInfinity && cells && AbsorbSigns(&value, &cells)) {
        *again = true;
        return Rebuild(node, CasNewArgCell(value, cells));
    }
    if (value && CasIsZero(value) && CasArgsContainInfinity(cells)) {
        CasFreeArgList(cells);
        CasFreeTree(value);
        CasFreeShell(node);
        return CasError(kUndefinedCode);
    }
    if (value && (!cells || CasIsZero(value) || CasErrorHasCode(value, kUndefinedCode))) {
        CasFreeArgList(cells);
        CasFreeShell(node);
        return value;
    }
    if (value && IsIntegerOne(value)) {
        CasFreeTree(value);
        value = nullptr;
    }
    // p/q in front: p may merge with a power of p, 1/q comes back at the end.
    ExprNode* kept = nullptr;
    if (value && value->kind == kExprRational && CasIsWellFormedNumber(value)) {
        BigInt *num, *den;
        CasRationalParts(value, &num, &den);
        value = CasBigIntToNode(num);
        kept = CasMakeRational(CasBigFromByte(1), den);
    }
    if (value) cells = CasNewArgCell(value, cells);

    bool reeval = false;
    cells = CasMergeFactors(cells, &reeval);
    if (!cells) {
        CasFreeShell(node);
        return kept ? kept : CasOne();
    }
    if (reeval) {
        *again = true;
        return Rebuild(node, kept ? CasNewArgCell(kept, cells) : cells);
    }
    if (cells->next && IsFoldable(cells->node) && IsFoldable(cells->next->node)) {
        ExprNode* folded = FoldLeading(&cells);
        cells = CasNewArgCell(folded, cells);
    }
    if (kept) {
        if (CasIsWellFormedNumber(cells->node))
            cells->node = CasNumberMul(kept, cells->node);
        else
            cells = CasNewArgCell(kept, cells);
    }
    if (!cells->next) {
        CasFreeShell(node);
        return PopFront(&cells);
    }
    if (!cells->next->next && cells->node->kind == kExprInteger && CasIsMinusOne(cells->node) &&
        cells->next->node->kind == kExprPlus) {
        CasFreeShell(node);
        ExprNode* minusOne = PopFront(&cells);
        return CasMulDistribute(minusOne, PopFront(&cells));
    }
    Rebuild(node, cells);
    // Factors that could not be merged may come back as a product of their own.
    CasFlattenSameKind(node);
    node->flags |= kExprFlagEvaluated;
    return node;
}

}  // namespace

ExprNode* CasPullOutSigns(ExprNode* node) {
    CasFlattenSameKind(node);
    bool negative = false;
    bool first = true;
    CasVisitArgSlots(node, [&](ExprNode** slot) {
        ExprNode* f = *slot;
        if (f->kind == kExprPlus && (first || !(f->flags & kExprFlagKeepOrder)) &&
            CasIsNegativeNumber(f)) {
            *slot = CasMulDistribute(CasMinusOne(), f);
            negative = !negative;
        }
        first = false;
        return false;
    });
    if (negative) CasPrependArg(node, CasMinusOne());
    return node;
}

ExprNode* CasEvalTimes(ExprNode* node) {
    for (;;) {
        CasPollBreak();
        if (!node || node->kind != kExprTimes) return node;
        if (!CasHasArgs(node)) {
            CasFreeTree(node);
            return CasOne();
        }
        if (!node->args.rest) return CasUnwrap(node);
        bool again = false;
        node = EvalTimesPass(node, &again);
        if (!again) return node;
    }
}

ExprNode* CasMul(ExprNode* a, ExprNode* b) {
    return CasEvalTimes(CasNewNode2Flags(kExprTimes, a, b));
}

ExprNode* CasDiv(ExprNode* a, ExprNode* b) {
    // The reciprocal of a non-number is the power b^-1 evaluated.
    return CasMul(a, CasNumberReciprocal(b));
}

ExprNode* CasNormalizeProduct(ExprNode* node) {
    if (!node || node->kind != kExprTimes) return node;
    if (!CasHasArgs(node)) {
        CasFreeTree(node);
        return CasZero();
    }
    if (!node->args.rest) return CasUnwrap(node);
    return CasEvalTimes(node);
}

ExprNode* CasNewSortedAssoc(ExprNode* a, ExprNode* b, int kind) {
    ExprNode* node = CasNewNode2Flags(kind, a, b);
    CasFlattenAssoc(node);
    CasSortArgs(node, 1, CasTermOrder);
    return node;
}

}  // namespace tl
