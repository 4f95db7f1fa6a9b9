#include "algebra/text/cas_check_result.h"

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_text_kinds.h"

namespace tl {

namespace {

inline constexpr std::uint8_t kKindMax = 99;
inline constexpr std::uint8_t kKindMin = 102;

// The node itself or any node below it, piecewise nodes and the kinds
// CasTreeAny skips included.
template <typename Pred>
bool Anywhere(const ExprNode* tree, Pred pred) {
    if (!tree) return false;
    if (pred(tree)) return true;
    return CasForSomeArg(tree, [&](const ExprNode* arg) { return Anywhere(arg, pred); });
}

bool HasUnsignedInfinity(const ExprNode* tree) {
    return Anywhere(tree, [](const ExprNode* n) { return CasIsUnsignedInfinity(n) != 0; });
}
bool HasKind(const ExprNode* tree, int kind) {
    return Anywhere(tree, [kind](const ExprNode* n) { return n->kind == kind; });
}
// Unsigned infinity outside any piecewise: the result has no value to show.
bool HasBareUnsignedInfinity(const ExprNode* tree) {
    return HasUnsignedInfinity(tree) && !HasKind(tree, kExprPiecewise);
}

ExprNode* Replace(ExprNode* tree, int kind) {
    CasFreeTree(tree);
    return CasNewLeaf(kind, 0);
}

// Error nodes that hold only result codes become their leaves.
ExprNode* CheckErrorNode(ExprNode* node, std::uint16_t* status) {
    if (!CasHasArgs(node)) return Replace(node, kExprUndefined);
    if (const int code = CasFindErrorCode(node)) {
        *status = static_cast<std::uint16_t>(code);
        return node;
    }
    if (CasErrorHasCode(node, kCasUndefined)) return Replace(node, kExprUndefined);
    const int first = CasErrorCodeOf(node);
    switch (first) {
        case kCasNoSolution:
            *status = kCasNoSolution;
            return Replace(node, kKindNoSolution);
        case kCasDone:
            *status = kCasDone;
            return Replace(node, kKindDone);
        case kCasIdentity:
            *status = kCasIdentity;
            return Replace(node, kKindIdentity);
        case kCasTrue:
            return Replace(node, kExprTrue);
        case kCasFalse:
            return Replace(node, kExprFalse);
        default:
            *status = static_cast<std::uint16_t>(first);
            return node;
    }
}

// Each argument checked in turn; the first that leaves a status becomes the
// whole result.
ExprNode* CheckParts(ExprNode* tree, std::uint16_t* status) {
    ExprNode* failed = nullptr;
    CasVisitArgSlots(tree, [&](ExprNode** slot) {
        *slot = CasCheckResult(*slot, status);
        if (*status == 0) return false;
        failed = CasCopyTree(*slot);
        return true;
    });
    if (!failed) return tree;
    CasFreeTree(tree);
    return failed;
}

bool CheckedPartByPart(int kind) {
    return kind == kExprList || (kind >= kExprAnd && kind <= kExprXor) || kind == kKindMax ||
           kind == kKindMin || kind == kExprMatrix || kind == kExprPiecewise;
}

}  // namespace

ExprNode* CasCheckResult(ExprNode* tree, std::uint16_t* status) {
    *status = 0;
    if (!tree || CasIsLeafKind(tree->kind)) return tree;
    if (tree->kind == kExprError) return CheckErrorNode(tree, status);
    if (CheckedPartByPart(tree->kind)) return CheckParts(tree, status);
    if (tree->kind == kExprEqual) {
        if (HasBareUnsignedInfinity(tree)) return Replace(tree, kExprUndefined);
        return CheckParts(tree, status);
    }
    if (HasKind(tree, kExprUndefined) || HasBareUnsignedInfinity(tree))
        return Replace(tree, kExprUndefined);
    return CheckParts(tree, status);
}

}  // namespace tl
