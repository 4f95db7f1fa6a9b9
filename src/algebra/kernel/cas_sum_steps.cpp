#include "algebra/kernel/cas_sum_steps.h"

#include <utility>

#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_canonical_order.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_term_order.h"
#include "algebra/kernel/cas_tree_search.h"

namespace tl {

namespace {

constexpr int kApproxKind = 56;

bool IsProduct(const ExprNode* n) {
    return n->kind == kExprTimes && CasHasArgs(n);
}

bool IsFoldable(const ExprNode* n) {
    return CasIsNumberOrComplex(n) || n->kind == kExprInfinity || n->kind == kExprError;
}

// Appends to a node emptied of its arguments, keeping the end of the chain.
class ArgAppender {
public:
    explicit ArgAppender(ExprNode* node) : node_(node) {
        node->args.first = nullptr;
        node->args.rest = nullptr;
        node->argc = 0;
    }
    void Append(ExprNode* a) {
        if (!node_->args.first) {
            node_->args.first = a;
        } else {
            *tail_ = CasNewArgCell(a, nullptr);
            tail_ = &(*tail_)->next;
        }
        ++node_->argc;
    }

private:
    ExprNode* node_;
    ArgCell** tail_ = &node_->args.rest;
};

// What approximation gives for a term: numbers directly, anything else through
// the approximation's handler.
ExprNode* Approximate(ExprNode* term) {
    switch (term->kind) {
        case kExprInteger:
        case kExprRational:
            return CasNumberToReal(term);
        case kExprReal:
            return term;
        case kExprComplex:
            if (CasIsWellFormedNumber(term)) {
                term->args.first = CasNumberToReal(term->args.first);
                term->args.rest->node = CasNumberToReal(term->args.rest->node);
                return term;
            }
            break;
        default:
            break;
    }
    return CasDispatch(CasNewNode1(kApproxKind, term));
}

// The ratio of two infinity directions: exact for numbers; otherwise the
// quotient's product is dispatched.
ExprNode* DirectionRatio(const ExprNode* e, const ExprNode* o) {
    ExprNode* de = CasCopyTree(e->args.first);
    ExprNode* dor = CasCopyTree(o->args.first);
    if (CasIsNumberOrComplex(de) && CasIsNumberOrComplex(dor))
        return CasNumberMul(de, CasNumberReciprocal(dor));
    return CasDispatch(CasNewNode2(kExprTimes, de, CasNewPower(dor, CasMinusOne())));
}

}  // namespace

void CasFlattenSum(ExprNode* node) {
    if (!CasHasArgOfKind(node, kExprPlus)) return;
    ExprNode* first = node->args.first;
    ArgCell* rest = node->args.rest;
    ArgAppender out(node);
    auto take = [&](ExprNode* term) {
        if (term->kind != kExprPlus) {
            out.Append(term);
            return;
        }
        if (CasHasArgs(term)) {
            out.Append(term->args.first);
            for (ArgCell* c = term->args.rest; c; c = c->next) out.Append(c->node);
            CasFreeShell(term);
        } else {
            CasFreeTree(term);
        }
    };
    take(first);
    for (ArgCell* c = rest; c; c = c->next) {
        take(c->node);
        c->node = nullptr;
    }
    CasFreeArgList(rest);
}

ExprNode* CasCheckSumOperand(ExprNode* term) {
    if (term->kind == kExprMatrix) return CasAttachError(term, kCasInvalidSyntax);
    if (CasCheckArgKinds(&term)) return term;
    if (term->kind == kExprString || (term->kind == kExprList && !CasHasArgs(term)))
        return CasAttachError(term, kCasWrongArgumentType);
    return term;
}

int CasHasDecimalArg(const ExprNode* node) {
    int found = 0;
    auto decimal = [](const ExprNode* a) {
        return a->kind == kExprReal ||
               (a->kind == kExprComplex && CasHasArgs(a) && a->args.first->kind == kExprReal);
    };
    if (!CasHasArgs(node)) return 0;
    found = decimal(node->args.first);
    for (const ArgCell* c = node->args.rest; c && !found; c = c->next) found = decimal(c->node);
    return found;
}

void CasApproximateNumericArgs(ExprNode* node) {
    if (!CasHasArgs(node)) return;
    auto approximate = [](ExprNode** slot) {
        if ((*slot)->flags & kExprFlagNumeric) *slot = Approximate(*slot);
    };
    approximate(&node->args.first);
    for (ArgCell* c = node->args.rest; c; c = c->next) approximate(&c->node);
}

ArgCell* CasFoldLeadingNumbers(ExprNode* first, ArgCell* rest, CasFoldStep step) {
    ExprNode* value = first;
    while (rest && IsFoldable(value) && IsFoldable(rest->node)) {
        value = step(value, rest->node);
        ArgCell* next = rest->next;
        CasFree(rest);
        rest = next;
    }
    return CasNewArgCell(value, rest);
}

ExprNode* CasSumCombineNumbers(ExprNode* a, ExprNode* b) {
    ExprNode* e = b;
    if (a->kind == kExprError || (a->kind == kExprInfinity && b->kind != kExprError)) e = a;
    ExprNode* o = e == a ? b : a;
    if (e->kind == kExprError) {
        if (o->kind == kExprError) return CasCollectErrors(CasNewNode1(kExprList, o), e);
        CasFreeTree(o);
        return e;
    }
    if (e->kind != kExprInfinity) return CasNumberAdd(a, b);
    if (o->kind != kExprInfinity) {
        CasFreeTree(o);
        return e;
    }
    if (CasIsUnsignedInfinity(e) || CasIsUnsignedInfinity(o)) {
        CasFreeTree(o);
        return CasAttachError(e, kCasUndefined);
    }
    ExprNode* ratio = DirectionRatio(e, o);
    if (ratio->kind == kExprComplex) {
        CasFreeTree(ratio);
        ExprNode* sum = CasNewNode2Flags(kExprPlus, e, o);
        sum->flags |= kExprFlagEvaluated;
        return sum;
    }
    // A positive ratio: decided for numbers; other directions stay undecided
    // until the sign tests exist, and so give Undefined.
    const bool positive = CasIsNumber(ratio) && CasNumberSign(ratio) > 0;
    CasFreeTree(ratio);
    CasFreeTree(o);
    return positive ? e : CasAttachError(e, kCasUndefined);
}

int CasNoArgContains(const ArgCell* cells, int kind) {
    for (; cells; cells = cells->next)
        if (CasContainsKind(cells->node, kind)) return 0;
    return 1;
}

ArgCell* CasMergeLikeTerms(ArgCell* cells) {
    {
        CasNumberOrderScope plain(0);
        for (ArgCell* c = cells; c && c->next;) {
            ArgCell* n = c->next;
            if (c->node->kind == kExprError || n->node->kind == kExprError) {
                // The error stays in the first place and the other is dropped.
                if (c->node->kind != kExprError) std::swap(c->node, n->node);
                c->next = n->next;
                n->next = nullptr;
                CasFreeArgList(n);
            } else if (CasTermOrder(c->node, n->node) == 0) {
                c->next = n->next;
                c->node = CasCombineLikeTerms(c->node, n->node);
                CasFree(n);
                if (!c->node) c = c->next;  // cancelled: go on with the pair after it
            } else {
                c = n;
            }
        }
    }
    ArgCell** link = &cells;
    while (*link) {
        if ((*link)->node) {
            link = &(*link)->next;
            continue;
        }
        ArgCell* empty = *link;
        *link = empty->next;
        CasFree(empty);
    }
    return cells;
}

ExprNode* CasCombineLikeTerms(ExprNode* a, ExprNode* b) {
    if (!IsProduct(a) && !IsProduct(b)) {
        CasFreeTree(b);
        return CasNewNode2Flags(kExprTimes, CasTwo(), a);
    }
    const std::uint8_t numeric = a->flags & kExprFlagNumeric;
    ExprNode* coefficient = CasSplitNumericCoefficient(&a);
    ExprNode* other = CasSplitNumericCoefficient(&b);
    CasFreeTree(b);
    coefficient = CasNumberAdd(coefficient, other);
    if (CasIsZero(coefficient)) {
        CasFreeTree(coefficient);
        CasFreeTree(a);
        return nullptr;
    }
    if (CasIsIntegerN(coefficient, 1)) {
        CasFreeTree(coefficient);
        return a;
    }
    ExprNode* product = a;
    if (IsProduct(a))
        CasPrependArg(a, coefficient);
    else
        product = CasNewNode2(kExprTimes, coefficient, a);
    product->flags = static_cast<std::uint8_t>((product->flags & ~kExprFlagNumeric) | numeric);
    return product;
}

}  // namespace tl
