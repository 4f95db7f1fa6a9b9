#include "algebra/text/cas_display_form.h"

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_result_text.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_display_nodes.h"
#include "algebra/text/cas_display_order.h"
#include "algebra/text/cas_display_steps.h"
#include "algebra/text/cas_text_kinds.h"
#include "algebra/text/cas_tree_text.h"

namespace tl {

using display::Is;
using display::Opaque;

namespace {

inline constexpr int kCommandLineOrigin = 2;
inline constexpr std::uint8_t kKindFactorial = 33;
inline constexpr std::uint8_t kKindDegreeMark = 184;
inline constexpr std::uint8_t kKindRadianMark = 185;
inline constexpr std::uint8_t kKindPercent = 198;

// The steps that keep the kernel's own structure are skipped for Assistant
// results, held roots and while results are shown as entered.
bool Restructures(const ExprNode* root) {
    return !CasGetAssistantDisplay() && !CasIsHeldNode(root) && !CasGetDisplayHeld();
}

int HoldsMinus(const ExprNode* node) {
    return node->kind == kKindMinus ? 1 : 0;
}

ExprNode* ToDisplayQuotients(ExprNode* tree) {
    if (CasGetAssistantDisplay()) return CasAssistantQuotients(tree);
    return CasProductQuotients(CasNegativePowers(tree));
}

ExprNode* RemoveBindings(ExprNode* tree) {
    if (Opaque(tree)) return tree;
    CasMapArgs(&tree, RemoveBindings);
    if (Is(tree, kExprLocalBinding) || Is(tree, kKindSubstitution)) {
        ExprNode* first = CasPopFirstArg(tree);
        CasFreeTree(tree);
        return first;
    }
    return tree;
}

bool NeedsParens(const ExprNode* node, const ExprNode* x) {
    const int outer = CasOperatorPrecedence(node);
    const int inner = CasOperatorPrecedence(x);
    return (outer == 2 && inner <= 2) || inner < outer;
}

void ParensIfNeeded(const ExprNode* node, ExprNode** slot) {
    if (NeedsParens(node, *slot)) *slot = CasNewNode1(kKindDisplayParens, *slot);
}

}  // namespace

ExprNode* CasPrepareForOutput(ExprNode* tree, int sort) {
    tree = CasNearUnitReals(tree);
    if (Restructures(tree)) tree = CasGetServices().solve.mergeEqualRationalPowers(tree);
    tree = CasDoubleInequalities(tree);
    if (sort) {
        if (CasGetParseOrigin() == kCommandLineOrigin && CasTreeAny(tree, HoldsMinus))
            tree = CasMinusToPlus(tree);
        tree = CasSortForDisplay(tree);
        if (Restructures(tree)) tree = CasSignNormalize(tree);
    }
    if (Restructures(tree)) tree = CasImagUnitLast(tree);
    tree = CasSignDisplay(CasComplexDisplay(tree));
    tree = ToDisplayQuotients(tree);
    if (CasGetAssistantDisplay()) tree = CasNegativePowers(tree);
    return CasRemoveWrappers(CasPowersOfE(tree));
}

ExprNode* CasPrepareForOutputPlain(ExprNode* tree) {
    tree = CasDoubleInequalities(tree);
    if (Restructures(tree)) tree = CasImagUnitLast(tree);
    tree = CasSignDisplay(tree);
    tree = ToDisplayQuotients(tree);
    return CasRemoveWrappers(CasPowersOfE(tree));
}

ExprNode* CasAssistantDisplayForm(ExprNode* tree) {
    CasSetAssistantDisplay(1);
    tree = CasImagUnitLast(tree);
    tree = CasSignDisplay(CasAssistantPowers(tree));
    return RemoveBindings(tree);
}

ExprNode* CasHeldDisplayForm(ExprNode* tree) {
    return CasInsertDisplayParens(CasAssistantDisplayForm(tree));
}

ExprNode* CasInsertDisplayParens(ExprNode* tree) {
    if (Opaque(tree)) return tree;
    CasMapArgs(&tree, CasInsertDisplayParens);
    switch (tree->kind) {
        case kExprTimes:
            CasVisitArgSlots(tree, [tree](ExprNode** slot) {
                if (slot != &tree->args.first || !Is(*slot, kExprNegate))
                    ParensIfNeeded(tree, slot);
                return false;
            });
            return tree;
        case kExprPlus:
            CasVisitArgSlots(tree, [tree](ExprNode** slot) {
                ExprNode* term = *slot;
                if (slot == &tree->args.first) {
                    if (!Is(term, kExprNegate)) ParensIfNeeded(tree, slot);
                } else if (Is(term, kExprNegate) && CasHasArgs(term) &&
                           Is(term->args.first, kExprPlus)) {
                    // a - (b + c)
                    term->args.first = CasNewNode1(kKindDisplayParens, term->args.first);
                } else {
                    ParensIfNeeded(tree, slot);
                }
                return false;
            });
            return tree;
        case kKindFactorial:
        case kExprNegate:
        case kKindDegreeMark:
        case kKindRadianMark:
        case kKindPercent:
            ParensIfNeeded(tree, &tree->args.first);
            return tree;
        case kExprAnd:
        case kExprOr:
        case kExprXor:
        case kExprWith:
            CasVisitArgSlots(tree, [tree](ExprNode** slot) {
                ParensIfNeeded(tree, slot);
                return false;
            });
            return tree;
        default:
            return tree;
    }
}

namespace {

// The result text through one preparation; with complex results off, a
// result that may be complex gives the error text instead.
template <typename Prepare>
void ResultToText(ExprNode** tree, char* buffer, Prepare prepare) {
    if (!CasGetComplexResults() && CasMayBeComplex(*tree)) {
        *tree = CasAttachError(*tree, kCasNonReal);
        CasResultText(buffer, CasErrorCodeOf(*tree));
        return;
    }
    *tree = prepare(*tree);
    CasNodeText(*tree, buffer);
}

}  // namespace

void CasResultToText(ExprNode** tree, char* buffer, int sort) {
    ResultToText(tree, buffer, [sort](ExprNode* t) { return CasPrepareForOutput(t, sort); });
}

void CasResultToTextPlain(ExprNode** tree, char* buffer) {
    ResultToText(tree, buffer, CasPrepareForOutputPlain);
}

void CasResultToTextOrError(ExprNode** tree, char* buffer, int sort) {
    if (Is(*tree, kExprError)) {
        CasResultText(buffer, CasErrorCodeOf(*tree));
        return;
    }
    CasResultToText(tree, buffer, sort);
}

}  // namespace tl
