// The display steps that move signs: minus to plus, sign normalisation and
// sign display.
#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product_merge.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/text/cas_display_nodes.h"
#include "algebra/text/cas_display_steps.h"
#include "algebra/text/cas_text_kinds.h"
#include "base/setup_flags.h"

namespace tl {

using display::Is;
using display::Negation;
using display::Opaque;
using display::Second;
using display::Times;

// --- minus to plus -----------------------------------------------------------------------

ExprNode* CasMinusToPlus(ExprNode* tree) {
    if (Opaque(tree)) return tree;
    CasMapArgs(&tree, CasMinusToPlus);
    if (Is(tree, kKindMinus) && tree->argc == 2 && tree->args.rest) {
        ExprNode*& b = tree->args.rest->node;
        if (Is(b, kExprTimes) && CasHasArgs(b) && CasIsNumberOrComplex(b->args.first))
            b->args.first = CasMulDistribute(b->args.first, CasMinusOne());
        else
            b = Negation(b);
        tree->kind = kExprPlus;
    }
    if (Is(tree, kExprPlus) || Is(tree, kExprTimes)) CasFlattenAssoc(tree);
    return tree;
}

// --- sign normalisation --------------------------------------------------------------------

namespace {

inline constexpr std::uint8_t kKindSin = 21;
inline constexpr std::uint8_t kKindCos = 22;
inline constexpr std::uint8_t kKindTan = 23;
inline constexpr std::uint8_t kKindArcsin = 24;
inline constexpr std::uint8_t kKindArctan = 26;
inline constexpr std::uint8_t kKindSinh = 27;
inline constexpr std::uint8_t kKindCosh = 28;
inline constexpr std::uint8_t kKindTanh = 29;
inline constexpr std::uint8_t kKindArsinh = 30;
inline constexpr std::uint8_t kKindArtanh = 32;

bool IsNegativeNumber(const ExprNode* n) {
    return CasIsNumber(n) && CasNumberSign(n) < 0;
}

bool LooksNegative(const ExprNode* n) {
    if (CasIsNumber(n)) return CasNumberSign(n) < 0;
    if (!(Is(n, kExprTimes) || Is(n, kExprPlus)) || !CasHasArgs(n)) return false;
    if (CasIsManifestlyNonNegative(n)) return false;
    ExprNode* value = nullptr;
    if (CasGetServices().matrix.tryNumericValue(n, &value)) {
        const bool negative = IsNegativeNumber(value);
        CasFreeTree(value);
        return negative;
    }
    return LooksNegative(n->args.first);
}

ExprNode* Negate(ExprNode* n) {
    if (CasIsNumber(n)) return CasNumberMul(n, CasMinusOne());
    if (Is(n, kExprTimes) && CasHasArgs(n)) {
        if (!CasIsNumber(n->args.first)) {
            ExprNode* product = Times(CasMinusOne(), n);
            CasFlattenAssoc(product);
            return product;
        }
        n->args.first = CasNumberMul(n->args.first, CasMinusOne());
        if (CasIsOne(n->args.first) && n->args.rest) CasDropFirstArg(n);
        return display::UnwrapSingle(n);
    }
    if (Is(n, kExprPlus) && CasHasArgs(n)) {
        CasVisitArgSlots(n, [](ExprNode** term) {
            *term = Negate(*term);
            return false;
        });
        return n;
    }
    return Times(CasMinusOne(), n);
}

ExprNode* NormalizeProduct(ExprNode* product) {
    int negations = 0;
    CasVisitArgSlots(product, [&negations](ExprNode** factor) {
        ExprNode* f = *factor;
        if ((Is(f, kExprTimes) || Is(f, kExprPlus)) && !CasIsHeldNode(f) && LooksNegative(f)) {
            *factor = Negate(f);
            ++negations;
        }
        return false;
    });
    if (negations % 2 == 1) CasPrependArg(product, CasMinusOne());
    CasFlattenAssoc(product);
    ArgCell* rest = product->args.rest;
    product->args.first =
        CasMergeLeadingNumbers(product->args.first, &rest, CasProductCombineNumbers);
    product->args.rest = rest;
    CasRecountArgs(product);
    if (CasIsOne(product->args.first) && product->args.rest) CasDropFirstArg(product);
    return display::UnwrapSingle(product);
}

bool IsOddInteger(const ExprNode* n) {
    return Is(n, kExprInteger) && n->integer->length > 0 && (n->integer->magnitude[0] & 1) != 0;
}

ExprNode* NormalizePower(ExprNode* power) {
    ExprNode* exponent = Second(power);
    if (!Is(exponent, kExprInteger) || !LooksNegative(power->args.first)) return power;
    power->args.first = Negate(power->args.first);
    return IsOddInteger(exponent) ? Negate(power) : power;
}

ExprNode* NormalizeFunction(ExprNode* f) {
    switch (f->kind) {
        case kExprAbs:
        case kKindCos:
        case kKindCosh:
            if (LooksNegative(f->args.first)) f->args.first = Negate(f->args.first);
            return f;
        case kKindSin:
        case kKindTan:
        case kKindArcsin:
        case kKindArctan:
        case kKindSinh:
        case kKindTanh:
        case kKindArsinh:
        case kKindArtanh:
            if (!LooksNegative(f->args.first)) return f;
            f->args.first = Negate(f->args.first);
            return Times(CasMinusOne(), f);
        default:
            return f;
    }
}

ExprNode* NormalizeArg(ExprNode* arg) {
    return Is(arg, kExprHold) ? arg : CasSignNormalize(arg);
}

}  // namespace

ExprNode* CasSignNormalize(ExprNode* tree) {
    if (Opaque(tree) || CasIsHeldNode(tree) || CasGetDisplayHeld()) return tree;
    CasMapArgs(&tree, NormalizeArg);
    if (Is(tree, kExprTimes) && CasHasArgs(tree)) return NormalizeProduct(tree);
    if (Is(tree, kExprPower) && tree->argc == 2 && tree->args.rest) return NormalizePower(tree);
    if (CasHasArgs(tree)) return NormalizeFunction(tree);
    return tree;
}

// --- sign display ------------------------------------------------------------------------------

namespace {

bool NegativeDenominator(const ExprNode* n) {
    return Is(n, kExprRational) && n->argc == 2 && Is(Second(n), kExprInteger) &&
           CasBigIsNegative(Second(n)->integer);
}

bool MinusImagDirection(const ExprNode* inf) {
    if (!Is(inf, kExprInfinity) || !CasHasArgs(inf)) return false;
    const ExprNode* d = inf->args.first;
    return Is(d, kExprComplex) && d->argc == 2 && CasIsZero(d->args.first) &&
           CasIsMinusOne(Second(d));
}

// Takes the sign out of the tree in the slot; true when there was one.
bool ExtractSign(ExprNode** slot) {
    ExprNode* n = *slot;
    if (CasIsNumber(n)) {
        if (NegativeDenominator(n) || CasNumberSign(n) >= 0) return false;
        int sign = 1;
        *slot = CasNumberAbsSign(n, &sign);
        return true;
    }
    if (CasIsMinusInfinity(n)) {
        CasFreeTree(n);
        *slot = CasPlusInfinity();
        return true;
    }
    if (Is(n, kExprComplex) && n->argc == 2 && CasIsZero(n->args.first) &&
        CasNumberSign(Second(n)) < 0) {
        *slot = CasNumberNegate(n);
        return true;
    }
    if (Is(n, kExprNegate) && CasHasArgs(n)) {
        *slot = CasTakeFirstArgAndFree(n);
        return true;
    }
    if (!Is(n, kExprTimes) || !CasHasArgs(n)) return false;
    ExprNode* first = n->args.first;
    // A leading -1 goes; a decimal -1 stays as 1 under a fixed or scientific
    // format, so that the number still shows in that format.
    const bool dropMinusOne = CasIsMinusOne(first) && !CasGetAssistantDisplay() &&
                              (Is(first, kExprInteger) || OsGetSetupFlag(kFlagNumberMode) == 0) &&
                              n->args.rest;
    if (!dropMinusOne) return ExtractSign(&n->args.first);
    CasDropFirstArg(n);
    *slot = display::UnwrapSingle(n);
    return true;
}

}  // namespace

ExprNode* CasSignDisplay(ExprNode* tree) {
    if (!tree) return tree;
    if (MinusImagDirection(tree)) {
        ExprNode* direction = CasTakeFirstArgAndFree(tree);
        return CasSignDisplay(Times(CasPlusInfinity(), direction));
    }
    if (Is(tree, kExprComplex) && tree->argc == 2 && !CasIsZero(tree->args.first)) return tree;
    if (NegativeDenominator(tree)) return tree;
    if (ExtractSign(&tree)) tree = Negation(tree);
    if (Opaque(tree)) return tree;
    CasMapArgs(&tree, CasSignDisplay);
    return tree;
}

}  // namespace tl
