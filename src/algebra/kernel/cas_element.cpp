#include "algebra/kernel/cas_element.h"

#include <cstring>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_fetch.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"

namespace tl {

namespace {

constexpr int kExprAnsFn = 43;
constexpr int kMaxChainDepth = 32766;

bool IsContainer(const ExprNode* n) {
    return n->kind == kExprList || n->kind == kExprMatrix;
}

bool IsAns(const ExprNode* n) {
    return n->kind == kExprAnsFn ||
           (n->kind == kExprName && std::strncmp(n->name.text, "ans", kExprNameBytes) == 0);
}

// The container as a new tree, *literal when it was written out (or is the
// last answer) rather than fetched; null when it cannot be one.
ExprNode* Container(ExprNode* arg, bool* literal) {
    *literal = true;
    if (IsAns(arg)) return CasAnsValue();
    if (IsContainer(arg) || CasIsBinaryLogicKind(arg)) return CasCopyTree(arg);
    if (arg->kind != kExprName) return nullptr;
    *literal = false;
    CasUnbindNameNode(arg);
    ExprNode* value = CasEvalName(CasCopyTree(arg));
    if (value->kind == kExprError || IsContainer(value) || CasIsBinaryLogicKind(value))
        return value;
    CasFreeTree(value);
    return nullptr;
}

// How an index stands: a position, or why it is none.
enum class Index { kOk, kWrongType, kNotInteger };

Index ReadIndex(const ExprNode* n, int* out) {
    if (IsContainer(n)) return Index::kWrongType;
    if (n->kind != kExprInteger) return Index::kNotInteger;
    *out = CasBigToShort(n->integer);
    return Index::kOk;
}

// Operand k (from 1) of a chain of binary logic nodes, counted from the left
// along the chain of first arguments; null past the last one.
ExprNode* ChainOperand(ExprNode* chain, int k, int* code) {
    int depth = 0;
    for (const ExprNode* n = chain; CasIsBinaryLogicKind(n); n = n->args.first) {
        if (++depth > kMaxChainDepth) {
            *code = kCasInsufficientMemory;
            return nullptr;
        }
    }
    *code = kCasDomain;
    if (k > depth + 1) return nullptr;
    // Operand 1 is the innermost node's first argument; operand k > 1 is the
    // second argument of the node depth - k + 1 steps down.
    ExprNode* n = chain;
    const int steps = k == 1 ? depth - 1 : depth - k + 1;
    for (int s = 0; s < steps; ++s) n = n->args.first;
    return k == 1 ? n->args.first : CasNthArg(n, 1);
}

ExprNode* Fail(ExprNode* node, ExprNode* container, int code) {
    CasFreeTree(container);
    return CasFreeAndError(node, code);
}

}  // namespace

ExprNode* CasFnElement(ExprNode* node, int assign) {
    const int indexes = node->argc - 1 - (assign ? 1 : 0);
    if (indexes < 1 || indexes > 2 || !CasHasArgs(node))
        return CasFreeAndError(node, kCasArgumentCount);
    for (int k = 1; k <= indexes; ++k)
        CasSetNthArg(node, k, CasRealsToExact(CasNthArg(node, k)));

    bool literal = true;
    ExprNode* c = Container(node->args.first, &literal);
    if (!c) return CasAttachError(node, kCasWrongArgumentType);
    if (c->kind == kExprError) {
        CasFreeTree(node);
        return c;
    }

    const bool matrixAccess = indexes == 2;
    if (matrixAccess != (c->kind == kExprMatrix)) {
        const bool otherKind = !IsContainer(c) && !CasIsBinaryLogicKind(c);
        return Fail(node, c, otherKind ? kCasWrongArgumentType : kCasArgumentCount);
    }
    int row = 0, column = 0;
    const Index r = ReadIndex(CasNthArg(node, 1), &row);
    const Index s = matrixAccess ? ReadIndex(CasNthArg(node, 2), &column) : Index::kOk;
    if (r == Index::kWrongType || s == Index::kWrongType)
        return Fail(node, c, kCasWrongArgumentType);
    if (r == Index::kNotInteger || s == Index::kNotInteger) {
        if (!CasInIterArgs()) return Fail(node, c, kCasDomain);
        CasFreeTree(c);
        return node;
    }
    if (row < 1 || column < 0 || (matrixAccess && column == 0 && !assign))
        return Fail(node, c, kCasDomain);

    // The slot of the element, or of the row when the column is 0.
    ExprNode* holder = c;
    int position = row - 1;
    bool append = false;
    if (matrixAccess) {
        if (row > c->argc) return Fail(node, c, kCasDomain);
        if (column > 0) {
            holder = CasNthArg(c, row - 1);
            if (!CasHasArgs(holder) || column > holder->argc) return Fail(node, c, kCasDomain);
            position = column - 1;
        }
    } else if (c->kind == kExprList) {
        append = assign && row == c->argc + 1;
        if (row > c->argc && !append) return Fail(node, c, kCasDomain);
    } else {
        int code = 0;
        ExprNode* operand = ChainOperand(c, row, &code);
        if (!operand) return Fail(node, c, code);
        if (assign) return Fail(node, c, kCasWrongArgumentType);
        ExprNode* result = CasCopyTree(operand);
        CasFreeTree(c);
        CasFreeTree(node);
        return result;
    }

    if (!assign) {
        ExprNode* result = CasCopyTree(CasNthArg(holder, position));
        CasFreeTree(c);
        CasFreeTree(node);
        return result;
    }
    if (literal) return Fail(node, c, kCasWrongArgumentType);
    ExprNode* value = CasPopLastArg(node);
    CasFreeTree(node);
    if (append) {
        CasAppendArg(c, value);
    } else {
        CasFreeTree(CasNthArg(holder, position));
        CasSetNthArg(holder, position, value);
    }
    c->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
    CasNodeNumericFlag(holder);
    if (holder != c) CasNodeNumericFlag(c);
    return c;
}

ExprNode* CasEvalElement(ExprNode* node) {
    return CasFnElement(node, 0);
}

}  // namespace tl
