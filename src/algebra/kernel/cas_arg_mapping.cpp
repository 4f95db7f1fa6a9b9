#include "algebra/kernel/cas_arg_mapping.h"

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_search.h"

namespace tl {

namespace {

constexpr int kAngleFormKind = 188;
constexpr int kToRectKind = 194;
constexpr int kSignUndecided = 3;

ExprNode* Dispatch2(int kind, ExprNode* a, ExprNode* b) {
    return CasDispatch(CasNewNode2(kind, a, b));
}

// Calls visit(slot) for each argument slot of a node.
template <typename Visit>
void ForEachSlot(ExprNode* node, Visit visit) {
    if (!CasHasArgs(node)) return;
    visit(&node->args.first);
    for (ArgCell* c = node->args.rest; c; c = c->next) visit(&c->node);
}

// f applied between `other` (copied each time) and every element of the
// aggregate, on the side `aggregateFirst` says; `other` is freed.
ExprNode* MapWithOperand(int kind, ExprNode* aggregate, ExprNode* other, bool aggregateFirst) {
    ForEachSlot(aggregate, [&](ExprNode** slot) {
        ExprNode* copy = CasCopyTree(other);
        *slot = aggregateFirst ? Dispatch2(kind, *slot, copy) : Dispatch2(kind, copy, *slot);
    });
    CasFreeTree(other);
    return aggregate;
}

int ArgCount(const ExprNode* n) {
    return CasHasArgs(n) ? n->argc : 0;
}

}  // namespace

ExprNode* CasMapOverSides(ExprNode* node) {
    const int kind = node->kind;
    ExprNode* aggregate = CasUnwrap(node);
    if (!CasHasArgs(aggregate)) return CasFreeAndError(aggregate, kCasWrongArgumentType);
    ForEachSlot(aggregate, [&](ExprNode** slot) { *slot = CasNewNode1Eval(kind, *slot); });
    return aggregate;
}

ExprNode* CasMapOverMatrix(ExprNode* node) {
    const int kind = node->kind;
    ExprNode* matrix = CasUnwrap(node);
    if (!CasHasArgs(matrix)) return CasFreeAndError(matrix, kCasWrongArgumentType);
    if (CasContainsKind(matrix, kAngleFormKind)) matrix = CasNewNode1Eval(kToRectKind, matrix);
    ExprNode* result = CasNewLeaf(kExprMatrix, 0);
    ForEachSlot(matrix, [&](ExprNode** row) {
        ExprNode* newRow = CasNewLeaf(kExprMatrix, 0);
        ForEachSlot(*row, [&](ExprNode** element) {
            CasAppendArg(newRow, CasNewNode1Eval(kind, CasCopyTree(*element)));
        });
        CasAppendArg(result, newRow);
    });
    CasFreeTree(matrix);
    return result;
}

ExprNode* CasMapBinaryOver(ExprNode* node, int k) {
    const int kind = node->kind;
    ExprNode* a;
    ExprNode* b;
    CasSplitBinary(node, &a, &b);
    const bool aggregateA = a->kind == k;
    const bool aggregateB = b->kind == k;
    if ((aggregateA && !CasHasArgs(a)) || (aggregateB && !CasHasArgs(b)))
        return CasFreeAndError2(a, b, kCasWrongArgumentType);
    if (!aggregateA) return MapWithOperand(kind, b, a, false);
    if (!aggregateB) return MapWithOperand(kind, a, b, true);
    if (a->argc != b->argc) return CasFreeAndError2(a, b, kCasInvalidDimension);
    ExprNode** slotB = &b->args.first;
    ArgCell* cellB = b->args.rest;
    ForEachSlot(a, [&](ExprNode** slotA) {
        *slotA = Dispatch2(kind, *slotA, *slotB);
        *slotB = nullptr;
        if (cellB) {
            slotB = &cellB->node;
            cellB = cellB->next;
        }
    });
    CasFreeTree(b);
    return a;
}

ExprNode* CasMapNaryOverLists(ExprNode* node, int k) {
    return CasMapNaryWith(node, k, CasMapBinaryOver, CasMapOverSides);
}

ExprNode* CasMapNaryWith(ExprNode* node, int k, CasPairMap pair, CasSingleMap single) {
    const int count = ArgCount(node);
    if (count == 0) return CasAttachError(node, kCasDomain);
    if (count == 1) return node->args.first->kind == k ? single(node) : node;
    if (count == 2) {
        if (node->args.first->kind == k || node->args.rest->node->kind == k) return pair(node, k);
        return node;
    }
    const int kind = node->kind;
    ExprNode* accumulator = nullptr;
    ExprNode* others = CasNewLeaf(kind, 0);
    others->flags = static_cast<std::uint8_t>(node->flags & ~kExprFlagEvaluated);
    ArgCell* chain = CasDetachArgs(node);
    for (ArgCell* c = chain; c; c = c->next) {
        ExprNode* arg = c->node;
        c->node = nullptr;
        if (arg->kind != k) {
            CasAppendArg(others, arg);
        } else if (!accumulator) {
            accumulator = arg;
        } else if (accumulator->kind == kExprError) {
            CasFreeTree(arg);
        } else {
            accumulator = pair(CasNewNode2(kind, accumulator, arg), k);
        }
    }
    CasFreeArgList(chain);
    if (!accumulator) return others;
    if (!CasHasArgs(others)) {
        CasFreeTree(others);
        return accumulator;
    }
    if (accumulator->kind == kExprError) {
        CasFreeTree(others);
        return accumulator;
    }
    return pair(CasNewNode2(kind, CasDispatch(others), accumulator), k);
}

ExprNode* CasMapOverListArgs(ExprNode* node, int k) {
    const int count = ArgCount(node);
    if (count == 0) return node;
    if (count <= 2) return CasMapNaryOverLists(node, k);
    int length = -1;
    int code = 0;
    ForEachSlot(node, [&](ExprNode** slot) {
        if ((*slot)->kind != k || code) return;
        const int n = ArgCount(*slot);
        if (n == 0)
            code = kCasWrongArgumentType;
        else if (length >= 0 && n != length)
            code = kCasInvalidDimension;
        length = n;
    });
    if (length < 0 && !code) code = kCasInvalidDimension;
    if (code) return CasFreeAndError(node, code);
    ExprNode* result = CasNewLeaf(kExprList, 0);
    for (int i = 0; i < length; ++i) {
        ExprNode* element = CasNewLeaf(node->kind, 0);
        ForEachSlot(node, [&](ExprNode** slot) {
            ExprNode* arg = *slot;
            CasAppendArg(element, CasCopyTree(arg->kind == k ? CasNthArg(arg, i) : arg));
        });
        CasAppendArg(result, CasEvaluate(element));
    }
    CasFreeTree(node);
    return result;
}

bool CasIsOneRowMatrix(const ExprNode* node) {
    return node->kind == kExprMatrix && node->argc == 1 && CasHasArgs(node) &&
           node->args.first->kind == kExprMatrix;
}

ExprNode* CasMapOverMatrixRow(ExprNode* node) {
    ExprNode* row = node->args.first->args.first;
    row->kind = kExprList;
    node->args.first = CasTakeFirstArgAndFree(node->args.first);
    ExprNode* result = CasMapOverListArgs(node, kExprList);
    if (result->kind != kExprList) return result;
    result->kind = kExprMatrix;
    ExprNode* matrix = CasNewLeaf(kExprMatrix, 0);
    CasAppendArg(matrix, result);
    return matrix;
}

int CasSwapInequality(int kind) {
    switch (kind) {
        case kExprLess: return kExprGreater;
        case kExprGreater: return kExprLess;
        case kExprLessEqual: return kExprGreaterEqual;
        case kExprGreaterEqual: return kExprLessEqual;
        default: return kind;
    }
}

int CasInequalityDirection(const ExprNode* node) {
    if (!node) return 0;
    if (node->kind == kExprLess || node->kind == kExprLessEqual) return -1;
    if (node->kind == kExprGreater || node->kind == kExprGreaterEqual) return 1;
    return 0;
}

ExprNode* CasSplitNumericArgs(ExprNode* node, ExprNode** numeric) {
    ExprNode* others = CasNewLeaf(node->kind, 0);
    *numeric = CasNewLeaf(node->kind, 0);
    ArgCell* chain = CasDetachArgs(node);
    for (ArgCell* c = chain; c; c = c->next) {
        CasAppendArg((c->node->flags & kExprFlagNumeric) ? *numeric : others, c->node);
        c->node = nullptr;
    }
    CasFreeArgList(chain);
    CasNodeNumericFlag(*numeric);
    if (CasHasArgs(*numeric) && CasGetServices().solve.sign(*numeric) == kSignUndecided) {
        const int kind = (*numeric)->kind;
        others = CasConcatArgs(others, *numeric);
        *numeric = CasNewLeaf(kind, 0);
    }
    return CasNodeNumericFlag(others);
}

int CasSplitRelationArgs(ExprNode* node, ExprNode** rel, ExprNode** rest,
                         CasRelationCombine combine) {
    *rel = nullptr;
    *rest = CasNewLeaf(node->kind, 0);
    ArgCell* chain = CasDetachArgs(node);
    bool failed = false;
    for (ArgCell* c = chain; c && !failed; c = c->next) {
        ExprNode* arg = c->node;
        c->node = nullptr;
        if (arg->kind == kExprInfinity) {
            CasFreeTree(arg);
            failed = true;
        } else if (!CasIsRelation(arg)) {
            CasAppendArg(*rest, arg);
        } else {
            *rel = *rel ? combine(*rel, arg) : arg;
            failed = !CasIsRelation(*rel);
        }
    }
    CasFreeArgList(chain);
    if (failed || !*rel) {
        CasFreeTree(*rel);
        CasFreeTree(*rest);
        *rel = nullptr;
        *rest = nullptr;
        return 0;
    }
    CasNodeNumericFlag(*rest);
    (*rel)->flags &= static_cast<std::uint8_t>(~kExprFlagNumeric);
    return 1;
}

}  // namespace tl
