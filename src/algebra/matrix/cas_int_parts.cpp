#include "algebra/matrix/cas_int_parts.h"

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_complex_parts.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_real_exact.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/solve/cas_mod_numeric.h"

namespace tl {

namespace {

enum class Part { kTrunc, kFloor, kFrac };

// 1 or -1 as the sign of x asks (x negative: -1).
ExprNode* UnitFor(const ExprNode* x) {
    return CasInteger(CasGetServices().solve.sign(x) == 2 ? -1 : 1);
}

bool HoldsError(const ExprNode* x) {
    return x->kind == kExprError || CasContainsKind(x, kExprError);
}

bool HoldsInfinity(const ExprNode* x) {
    return x->kind == kExprInfinity || CasContainsKind(x, kExprInfinity);
}

// The core of one real part; error nodes come back as they are.
ExprNode* PartCore(ExprNode* p, Part part) {
    if (CasContainsKind(p, kExprConstN)) {
        if (!CasIsConstnInteger(p)) {
            CasFreeTree(p);
            return CasError(kCasNoSolution);
        }
        if (part != Part::kFrac) return p;
        CasFreeTree(p);
        return CasInteger(0);
    }
    switch (part) {
        case Part::kTrunc:
            return CasTruncCore(p);
        case Part::kFloor: {
            ExprNode* r = CasFloorCore(p);
            if (r->kind == kExprInteger || r->kind == kExprError) return r;
            return CasRealsToExact(CasApproximate(r));
        }
        case Part::kFrac:
            break;
    }
    return CasFracCore(p);
}

// Nested forms: the inner node, 0, or null when none applies.
ExprNode* Nested(const ExprNode* node, Part part) {
    const ExprNode* inner = node->args.first;
    const bool innerWhole = inner->kind == kExprIntPart || inner->kind == kExprIntg;
    if (part == Part::kFrac) {
        if (innerWhole) return CasInteger(0);
        if (inner->kind == kExprFrac) return CasCopyTree(inner);
        return nullptr;
    }
    if (innerWhole) return CasCopyTree(inner);
    if (part == Part::kTrunc && inner->kind == kExprFrac) return CasInteger(0);
    return nullptr;
}

ExprNode* IntegerPart(ExprNode* node, Part part) {
    if (!CasHasArgs(node) || node->argc != 1) return CasFreeAndError(node, kCasArgumentCount);
    ExprNode* x = node->args.first;
    if (CasIsMatrix(x)) {
        if (!CasHasArgs(x)) return CasFreeAndError(node, kCasWrongArgumentType);
        return CasMapOverMatrix(node);
    }
    if (CasArgOverRelation(&node)) return node;
    if (ExprNode* nested = Nested(node, part)) {
        CasFreeTree(node);
        return nested;
    }
    x = node->args.first;
    if (CasContainsKind3(x, kExprName, kExprString, kExprConst) ||
        CasGetServices().solve.hasSpecialFn(x))
        return node;
    if (HoldsInfinity(x)) return CasAttachError(node, kCasUndefined);
    ExprNode* re = CasRealPart(CasCopyTree(x));
    ExprNode* im = CasImagPart(CasCopyTree(x));
    if (HoldsInfinity(re) || HoldsInfinity(im) || HoldsError(re) || HoldsError(im)) {
        CasFreeTree(re);
        CasFreeTree(im);
        return node;
    }
    re = PartCore(re, part);
    im = PartCore(im, part);
    const int code = re->kind == kExprError ? CasErrorCodeOf(re)
                     : im->kind == kExprError ? CasErrorCodeOf(im)
                                             : 0;
    if (code != 0) {
        CasFreeTree(re);
        CasFreeTree(im);
        if (code == kCasOverflow) return CasFreeAndError(node, kCasOverflow);
        return node;
    }
    CasFreeTree(node);
    if (CasIsZero(im) && im->kind == kExprInteger) {
        CasFreeTree(im);
        return re;
    }
    return CasAdd(re, CasMul(im, CasImaginaryUnit()));
}

}  // namespace

ExprNode* CasTruncCore(ExprNode* x) {
    ExprNode* unit = UnitFor(x);
    ExprNode* whole = CasCopyTree(x);
    return CasSub(whole, CasModNumeric(x, unit));
}

ExprNode* CasFloorCore(ExprNode* x) {
    ExprNode* whole = CasCopyTree(x);
    return CasSub(whole, CasModNumeric(x, CasInteger(1)));
}

ExprNode* CasFracCore(ExprNode* x) {
    ExprNode* unit = UnitFor(x);
    return CasModNumeric(x, unit);
}

int CasIsConstnInteger(const ExprNode* x) {
    if (!x) return 0;
    if (x->kind == kExprInteger || x->kind == kExprConstN) return 1;
    if (x->kind != kExprPlus && x->kind != kExprTimes && x->kind != kExprNegate) return 0;
    if (!CasHasArgs(x) || !CasIsConstnInteger(x->args.first)) return 0;
    for (const ArgCell* c = x->args.rest; c; c = c->next)
        if (!CasIsConstnInteger(c->node)) return 0;
    return 1;
}

ExprNode* CasFnInt(ExprNode* node) {
    return IntegerPart(node, Part::kTrunc);
}

ExprNode* CasFnIntg(ExprNode* node) {
    return IntegerPart(node, Part::kFloor);
}

ExprNode* CasFnFrac(ExprNode* node) {
    return IntegerPart(node, Part::kFrac);
}

}  // namespace tl
