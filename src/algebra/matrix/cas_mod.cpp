#include "algebra/matrix/cas_mod.h"

#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/solve/cas_mod_numeric.h"

namespace tl {

namespace {

bool HoldsNames(const ExprNode* x) {
    return CasContainsKind(x, kExprName) != 0;
}

bool Symbolic(const ExprNode* x) {
    return CasContainsKind2(x, kExprName, kExprString) != 0;
}

bool HoldsError(const ExprNode* x) {
    return x->kind == kExprError || CasContainsKind(x, kExprError);
}

bool ComplexOrInfinite(const ExprNode* x) {
    return CasContainsKind2(x, kExprComplex, kExprInfinity) != 0;
}

ExprNode* CExpand(ExprNode* x) {
    ExprNode* r = CasDispatch(CasNewNode1(kExprCExpand, CasCopyTree(x)));
    if (r->kind == kExprError) {
        CasFreeTree(r);
        return x;
    }
    CasFreeTree(x);
    return r;
}

// Expanded for its terms, and cExpand once no name is left.
ExprNode* ExpandSymbolic(ExprNode* x) {
    x = CasExpandForTerms(x);
    return HoldsNames(x) ? x : CExpand(x);
}

ExprNode* Combine(ExprNode* x) {
    return CasDispatch(CasNewNode1(kExprCombine, x));
}

ExprNode* ModOfOne(ExprNode* m) {
    return CasModNumeric(CasInteger(1), m);
}

// Factors (terms) of a product (sum) without names joined by `join`; the
// others go through `named`. Returns the node of the nameless part, or null.
template <typename Join, typename Named>
ExprNode* Split(ExprNode* x, Join join, Named named, ExprNode** namedPart) {
    ExprNode* plain = nullptr;
    *namedPart = nullptr;
    while (CasHasArgs(x)) {
        ExprNode* a = CasPopFirstArg(x);
        if (HoldsNames(a))
            *namedPart = *namedPart ? join(*namedPart, named(a)) : named(a);
        else
            plain = plain ? join(plain, a) : a;
    }
    CasFreeTree(x);
    return plain;
}

bool IsPositive(const ExprNode* x) {
    return CasGetServices().solve.sign(x) == 1;
}

// x is m or -m, or a product with such a factor, or a positive power of it.
bool IsMultipleOf(const ExprNode* x, const ExprNode* m) {
    if (CasIsPlusMinus(x, m)) return true;
    if (x->kind == kExprTimes) {
        if (CasIsPlusMinus(x->args.first, m)) return true;
        for (const ArgCell* c = x->args.rest; c; c = c->next)
            if (CasIsPlusMinus(c->node, m)) return true;
        return false;
    }
    return x->kind == kExprPower && CasIsPlusMinus(x->args.first, m) &&
           IsPositive(x->args.rest->node);
}

// The one variable of x, copied, or null when it has none or several.
ExprNode* SoleVariable(const ExprNode* x) {
    ExprNode* vars = CasVarsOf(x);
    ExprNode* var = nullptr;
    if (CasHasArgs(vars) && vars->argc == 1 && vars->args.first->kind == kExprName)
        var = CasCopyTree(vars->args.first);
    CasFreeTree(vars);
    return var;
}

// The symbolic a by a numeric m.
ExprNode* ModByNumber(ExprNode* node, ExprNode* a, ExprNode* m) {
    if (!HoldsNames(a)) {
        CasFreeTree(node);
        return CasModNumeric(a, m);
    }
    if (!CasIsPolyLike(a, 0)) {
        CasFreeTree(a);
        CasFreeTree(m);
        return node;
    }
    CasFreeTree(node);
    if (ExprNode* var = SoleVariable(a)) {
        const CasSolveServices& solve = CasGetServices().solve;
        a = solve.polyFromTermList(solve.polyTermList(a, var), var);
    }
    return Combine(CasModPolyByNumber(a, m));
}

}  // namespace

int CasIsPlusMinus(const ExprNode* a, const ExprNode* b) {
    ExprNode* d = CasSub(CasCopyTree(a), CasCopyTree(b));
    const bool diff = CasIsZero(d);
    CasFreeTree(d);
    if (diff) return 1;
    ExprNode* s = CasAdd(CasCopyTree(a), CasCopyTree(b));
    const bool sum = CasIsZero(s);
    CasFreeTree(s);
    return sum ? 1 : 0;
}

int CasIsPolyLike(const ExprNode* x, int namesRequired) {
    if (namesRequired && !HoldsNames(x)) return 0;
    switch (x->kind) {
        case kExprInteger:
        case kExprReal:
        case kExprRational:
        case kExprName:
        case kExprPi:
        case kExprEuler:
            return 1;
        case kExprNegate:
            return CasHasArgs(x) && CasIsPolyLike(x->args.first, 0);
        case kExprPlus:
        case kExprTimes: {
            if (!CasHasArgs(x) || !CasIsPolyLike(x->args.first, 0)) return 0;
            for (const ArgCell* c = x->args.rest; c; c = c->next)
                if (!CasIsPolyLike(c->node, 0)) return 0;
            return 1;
        }
        case kExprPower: {
            if (!CasHasArgs(x) || !x->args.rest) return 0;
            const ExprNode* base = x->args.first;
            const ExprNode* exponent = x->args.rest->node;
            if (HoldsNames(exponent)) return 0;
            if (HoldsNames(base) && (exponent->kind != kExprInteger || !IsPositive(exponent)))
                return 0;
            return CasIsPolyLike(base, 0);
        }
        default:
            return 0;
    }
}

ExprNode* CasModPolyByNumber(ExprNode* a, ExprNode* m) {
    if (HoldsError(a) || HoldsError(m)) {
        CasFreeTree(a);
        CasFreeTree(m);
        return CasError(kCasUndefined);
    }
    if (CasIsZero(m)) {
        CasFreeTree(m);
        return a;
    }
    if (CasGetServices().solve.sign(m) == 2) {
        ExprNode* r = CasModPolyByNumber(CasMulDistribute(CasInteger(-1), a),
                                         CasMul(CasInteger(-1), m));
        return CasMulDistribute(CasInteger(-1), r);
    }
    if (a->kind == kExprTimes) {
        ExprNode* named = nullptr;
        ExprNode* plain = Split(
            a, [](ExprNode* x, ExprNode* y) { return CasMul(x, y); },
            [m](ExprNode* f) { return CasModPolyByNumber(f, CasCopyTree(m)); }, &named);
        ExprNode* t = plain ? CasMul(named, CasModNumeric(plain, CasCopyTree(m))) : named;
        if (!HoldsNames(t)) return CasModNumeric(t, m);
        if (t->kind != kExprTimes) return CasMul(t, ModOfOne(m));
        ExprNode* named2 = nullptr;
        ExprNode* plain2 = Split(
            t, [](ExprNode* x, ExprNode* y) { return CasMul(x, y); },
            [](ExprNode* f) { return f; }, &named2);
        return CasMul(named2, plain2 ? CasModNumeric(plain2, m) : ModOfOne(m));
    }
    if (a->kind == kExprPlus) {
        ExprNode* named = nullptr;
        ExprNode* plain = Split(
            a, [](ExprNode* x, ExprNode* y) { return CasAdd(x, y); },
            [m](ExprNode* f) { return CasModPolyByNumber(f, CasCopyTree(m)); }, &named);
        if (!plain) {
            CasFreeTree(m);
            return named;
        }
        return CasAdd(named, CasModNumeric(plain, m));
    }
    if (a->kind == kExprPower && CasHasArgs(a) && a->args.rest) {
        if (HoldsNames(a->args.rest->node)) {
            CasFreeTree(m);
            return a;
        }
        if (!HoldsNames(a->args.first)) {
            ExprNode* base = CasModNumeric(CasPopFirstArg(a), CasCopyTree(m));
            ExprNode* power = CasDispatch(CasNewNode2(kExprPower, base, CasPopFirstArg(a)));
            CasFreeTree(a);
            return CasModNumeric(power, m);
        }
    }
    // The coefficient 1 of a bare term is reduced as any other: mod(x, 1) is 0.
    return CasMul(a, ModOfOne(m));
}

ExprNode* CasModBySymbol(ExprNode* a, ExprNode* m) {
    if (HoldsError(a) || HoldsError(m)) {
        CasFreeTree(a);
        CasFreeTree(m);
        return CasError(kCasUndefined);
    }
    if (CasIsPlusMinus(a, m)) {
        CasFreeTree(a);
        CasFreeTree(m);
        return CasInteger(0);
    }
    ExprNode* q = CasDispatch(CasNewNode2(kExprCollect, CasCopyTree(a), CasCopyTree(m)));
    ExprNode* result = nullptr;
    if (q->kind == kExprTimes || q->kind == kExprPower) {
        result = IsMultipleOf(q, m) ? CasInteger(0) : CasCopyTree(a);
    } else if (q->kind == kExprPlus) {
        result = CasInteger(0);
        while (CasHasArgs(q)) {
            ExprNode* term = CasPopFirstArg(q);
            if (IsMultipleOf(term, m))
                CasFreeTree(term);
            else
                result = CasAdd(result, term);
        }
    } else {
        result = CasCopyTree(a);
    }
    CasFreeTree(q);
    CasFreeTree(a);
    CasFreeTree(m);
    return result;
}

ExprNode* CasFnMod(ExprNode* node) {
    if (!CasHasArgs(node) || node->argc != 2) return CasFreeAndError(node, kCasArgumentCount);
    if (CasIsMatrix(node->args.first) || CasIsMatrix(node->args.rest->node))
        return CasFreeAndError(node, kCasWrongArgumentType);
    if (CasCheckBinaryArgs(&node)) return node;
    if (CasInAppCall()) return node;
    const ExprNode* a0 = node->args.first;
    const ExprNode* m0 = node->args.rest->node;
    const CasSolveServices& solve = CasGetServices().solve;
    if (CasContainsKind2(a0, kExprConst, kExprConstN) ||
        CasContainsKind2(m0, kExprConst, kExprConstN) || solve.hasSpecialFn(a0) ||
        solve.hasSpecialFn(m0))
        return node;
    const bool aSymbolic = Symbolic(a0), mSymbolic = Symbolic(m0);
    ExprNode* a = CasCopyTree(a0);
    ExprNode* m = CasCopyTree(m0);
    a = aSymbolic ? ExpandSymbolic(a) : CExpand(a);
    m = mSymbolic ? ExpandSymbolic(m) : CExpand(m);
    const bool unusable = ComplexOrInfinite(a) || ComplexOrInfinite(m) ||
                          (aSymbolic && CasMayBeComplex(a)) || (mSymbolic && CasMayBeComplex(m));
    if (unusable) {
        CasFreeTree(a);
        CasFreeTree(m);
        return node;
    }
    if (!HoldsNames(a) && HoldsNames(m)) {
        // A number by a symbol stays the number.
        CasFreeTree(m);
        CasFreeTree(node);
        return a;
    }
    if (!HoldsNames(a) || !HoldsNames(m)) {
        if (HoldsNames(a)) return ModByNumber(node, a, m);
        CasFreeTree(node);
        return CasModNumeric(a, m);
    }
    CasFreeTree(node);
    return Combine(CasModBySymbol(a, m));
}

}  // namespace tl
