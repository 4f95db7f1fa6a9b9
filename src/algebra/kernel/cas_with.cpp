#include "algebra/kernel/cas_with.h"

#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_assume.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_containers.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_with_passes.h"
#include "base/scope_exit.h"

namespace tl {

namespace {

constexpr std::uint8_t kSignum = 15;
constexpr std::uint8_t kSubstitution = 117;
constexpr std::uint8_t kInt = 181;
constexpr std::uint8_t kIntg = 182;
constexpr std::uint8_t kRangeAppoint = 214;

constexpr int kNonReal = 17;
constexpr int kNoSolution = 18;
constexpr int kBadArgument = 43;
constexpr int kFalseCode = 247;

constexpr int kSignPositive = 1;
constexpr int kSignNegative = 2;

ExprNode* Lhs(const ExprNode* rel) {
    return CasHasArgs(rel) ? rel->args.first : nullptr;
}
ExprNode* Rhs(const ExprNode* rel) {
    return CasHasArgs(rel) && rel->args.rest ? rel->args.rest->node : nullptr;
}
bool IsTwoSided(const ExprNode* n) {
    return n && n->argc == 2 && Lhs(n) && Rhs(n);
}
bool IsEquation(const ExprNode* n) {
    return n && n->kind == kExprEqual && IsTwoSided(n);
}
bool IsInequality(const ExprNode* n) {
    return n && CasIsInequalityKind(n->kind) && IsTwoSided(n);
}
bool IsName(const ExprNode* n) {
    return n && n->kind == kExprName;
}

// Conditions already decided false, whichever way they say it.
bool IsFalse(const ExprNode* n) {
    return n->kind == kExprFalse || CasErrorHasCode(n, kFalseCode) ||
           CasErrorHasCode(n, kNoSolution);
}

ExprNode* With(ExprNode* expr, ExprNode* cond) {
    return CasNewNode2(kExprWith, expr, cond);
}

// Takes the with node apart: its expression and condition go to the caller.
void Split(ExprNode* node, ExprNode** expr, ExprNode** cond) {
    *expr = node->args.first;
    *cond = node->args.rest->node;
    node->args.first = nullptr;
    node->args.rest->node = nullptr;
    CasFreeShell(node);
}

bool SubstituteFreeName(ExprNode** slot, const ExprNode* eq) {
    if (!IsEquation(eq) || !IsName(Lhs(eq)) || !CasNameIsFree(Lhs(eq))) return false;
    CasSetWithChanged(CasReplaceUnlessBound(slot, Lhs(eq), Rhs(eq)) | CasWithChanged());
    return true;
}

int MirrorKind(int kind) {
    switch (kind) {
        case kExprLess:
            return kExprGreater;
        case kExprGreater:
            return kExprLess;
        case kExprLessEqual:
            return kExprGreaterEqual;
        case kExprGreaterEqual:
            return kExprLessEqual;
        default:
            return kind;
    }
}

// solve of an equation in one variable, fMin and fMax: the calls that read a
// condition on their first argument.
bool TakesCondition(const ExprNode* cmd) {
    if (!CasHasArgs(cmd) || !cmd->args.rest || !IsName(cmd->args.rest->node)) return false;
    if (cmd->kind == kExprFMin || cmd->kind == kExprFMax) return true;
    return cmd->kind == kExprSolve && cmd->argc == 2;
}

// The side of rel that is not var; null when neither side is var.
const ExprNode* BoundOf(const ExprNode* rel, const ExprNode* var, bool* varLeft) {
    if (CasTreeEqual(Lhs(rel), var)) {
        *varLeft = true;
        return Rhs(rel);
    }
    if (CasTreeEqual(Rhs(rel), var)) {
        *varLeft = false;
        return Lhs(rel);
    }
    return nullptr;
}

// An inequality between var and a bound without names, or an and of such:
// a condition the command decides by itself.
bool BoundsVariable(const ExprNode* cond, const ExprNode* var) {
    if (cond->kind == kExprAnd && CasHasArgs(cond))
        return !CasForSomeArg(cond, [var](const ExprNode* e) { return !BoundsVariable(e, var); });
    if (!IsInequality(cond)) return false;
    bool varLeft = false;
    const ExprNode* bound = BoundOf(cond, var, &varLeft);
    return bound && !CasContainsKind(bound, kExprName);
}

// The with node around solve, fMin or fMax, bare or bound locally, is
// dissolved into the command's first argument: the command (or its binding)
// is returned; null when the node is not such.
ExprNode* DissolveAroundCommand(ExprNode* node) {
    ExprNode* expr = node->args.first;
    ExprNode* cond = node->args.rest->node;
    if (!CasHasArgs(expr)) return nullptr;
    const bool bound = expr->kind == kExprLocalBinding;
    ExprNode* cmd = bound ? expr->args.first : expr;
    if (TakesCondition(cmd) && BoundsVariable(cond, cmd->args.rest->node)) {
        ExprNode* outer;
        Split(node, &outer, &cond);
        cmd->args.first = With(cmd->args.first, cond);
        // An unevaluated command that already came back is tried again.
        cmd->flags &= static_cast<std::uint8_t>(~kExprFlagEvaluated);
        return outer;
    }
    if (bound && cmd->kind == kSubstitution && CasHasArgs(cmd) &&
        cmd->args.first->kind == kExprLim && CasHasArgs(cmd->args.first) && IsInequality(cond)) {
        ExprNode* lim = cmd->args.first;
        lim->args.first = With(lim->args.first, CasCopyTree(cond));
    }
    return nullptr;
}

void MarkFromList(ExprNode** slot, const ExprNode* flat) {
    std::vector<const ExprNode*> kept;
    CasForSomeArg(flat, [&](const ExprNode* e) {
        if (IsInequality(e) && IsName(Lhs(e)))
            kept.push_back(e);
        else
            SubstituteFreeName(slot, e);
        return false;
    });
    // A name bounded twice (a range) is marked neither way.
    for (const ExprNode* e : kept) {
        int uses = 0;
        for (const ExprNode* o : kept) uses += CasTreeEqual(Lhs(e), Lhs(o));
        if (uses == 1) CasMarkAssumptions(*slot, e);
    }
}

bool AllEquations(const ExprNode* flat) {
    return CasHasArgs(flat) &&
           !CasForSomeArg(flat, [](const ExprNode* e) { return !IsEquation(e); });
}

// Applies one condition to the expression.
ExprNode* ApplyOne(ExprNode* expr, ExprNode* cond) {
    return cond->kind == kExprEqual ? CasWithEquation(expr, cond) : CasWithRelation(expr, cond);
}

// expr = v or a list of such equations, v a side of both relations of the
// and-condition, and a constn in expr: the constant's range, else null.
ExprNode* IntegrationConstantRange(ExprNode* expr, const ExprNode* cond) {
    if (cond->kind != kExprAnd || cond->argc != 2 || !CasContainsKind(expr, kExprConstN))
        return nullptr;
    const ExprNode* r1 = Lhs(cond);
    const ExprNode* r2 = Rhs(cond);
    if (!CasIsRelation(r1) || !CasIsRelation(r2) || !IsTwoSided(r1) || !IsTwoSided(r2))
        return nullptr;
    const ExprNode* v = nullptr;
    if (IsEquation(expr)) {
        v = Lhs(expr);
    } else if (expr->kind == kExprList && AllEquations(expr)) {
        v = Lhs(expr->args.first);
        if (CasForSomeArg(expr, [v](const ExprNode* e) { return !CasTreeEqual(Lhs(e), v); }))
            return nullptr;
    } else {
        return nullptr;
    }
    auto other = [v](const ExprNode* r) -> const ExprNode* {
        if (CasTreeEqual(Lhs(r), v)) return Rhs(r);
        if (CasTreeEqual(Rhs(r), v)) return Lhs(r);
        return nullptr;
    };
    const ExprNode* lo = other(r1);
    const ExprNode* hi = other(r2);
    if (!lo || !hi) return nullptr;
    ExprNode* range = CasNewNode2(kRangeAppoint, expr, CasCopyTree(lo));
    CasAppendArg(range, CasCopyTree(hi));
    return CasDispatch(range);
}

// The solutions of rel for var, as conditions; each is tested against cond.
bool SomeSolutionImplied(ExprNode* rel, const ExprNode* var, const ExprNode* cond) {
    const CasSolveServices& s = CasGetServices().solve;
    ExprNode* sols = s.solveInequality(rel, var);
    if (!sols) return false;
    std::vector<const ExprNode*> each;
    if (sols->kind == kExprList)
        CasForSomeArg(sols, [&](const ExprNode* e) {
            each.push_back(e);
            return false;
        });
    else
        each.push_back(sols);
    bool implied = false;
    for (const ExprNode* sol : each) {
        if (sol->kind == kExprError) continue;
        ExprNode* conj = s.conjoinConditions(CasCopyTree(sol), CasCopyTree(cond));
        implied = conj && s.conditionsEqual(conj, cond);
        CasFreeTree(conj);
        if (implied) break;
    }
    CasFreeTree(sols);
    return implied;
}

bool Usable(const ExprNode* cond, const ExprNode* expr) {
    if (!IsTwoSided(cond)) return false;
    if (!CasIsInequalityKind(cond->kind) && cond->kind != kExprNotEqual) return false;
    const ExprNode* v = Lhs(cond);
    const ExprNode* c = Rhs(cond);
    if (v->kind != kExprName && v->kind != kExprConst && v->kind != kExprConstN) return false;
    if (CasIsRelation(c)) return false;
    if (!CasIsNumericConst(c) && !CasIsSignedInfinity(c)) return false;
    if (CasContainsKind(c, kExprComplex)) return false;
    return CasContainsSubexpr(v, expr) || CasTreeEqual(v, expr);
}

}  // namespace

int CasWithChanged() {
    return CasGlobals().withChanged ? 1 : 0;
}

void CasSetWithChanged(int on) {
    CasGlobals().withChanged = on != 0;
}

void CasMarkAssumptions(ExprNode* expr, const ExprNode* rel) {
    if (!IsInequality(rel)) return;
    const ExprNode* name = Lhs(rel);
    const ExprNode* q = Rhs(rel);
    int kind = rel->kind;
    if (!IsName(name)) {
        if (!IsName(q)) return;
        std::swap(name, q);
        kind = MirrorKind(kind);
    }
    const CasSolveServices& s = CasGetServices().solve;
    bool positive = false;
    bool negative = false;
    switch (kind) {
        case kExprLess:
            negative = s.sign(q) == kSignNegative || CasIsZero(q);
            break;
        case kExprGreater:
            positive = s.isNonNegative(q) != 0;
            break;
        case kExprLessEqual:
            negative = s.sign(q) == kSignNegative;
            break;
        case kExprGreaterEqual:
            positive = s.sign(q) == kSignPositive;
            break;
        default:
            break;
    }
    if (positive) CasAssumePositive(expr, name->name.text, 1);
    if (negative) CasAssumeNegative(expr, name->name.text, 1);
}

void CasCollectConditions(ExprNode* cond, ExprNode* list) {
    if (!cond) return;
    if (cond->kind == kExprAnd || cond->kind == kExprList) {
        ArgCell* cells = CasDetachArgs(cond);
        for (ArgCell* c = cells; c; c = c->next) {
            CasCollectConditions(c->node, list);
            c->node = nullptr;
        }
        CasFreeArgList(cells);
        return;
    }
    if (CasIsRelation(cond) && IsTwoSided(cond)) {
        auto nameOrCall = [](const ExprNode* n) {
            return n->kind == kExprName || n->kind == kExprCall;
        };
        if (nameOrCall(Rhs(cond)) && !nameOrCall(Lhs(cond)))
            cond = CasGetServices().solve.swapRelationSides(cond);
    }
    CasAppendArg(list, cond);
}

ExprNode* CasWithPrepare(ExprNode* node) {
    if (!node || node->kind != kExprWith || node->argc != 2 || !IsTwoSided(node)) return node;
    ExprNode* cond = node->args.rest->node;
    const int k = cond->kind;
    const bool group = k == kExprList || k == kExprAnd;
    if (!CasIsInequalityKind(k) && !group) {
        if (SubstituteFreeName(&node->args.first, cond)) return node;
        if (IsEquation(cond) && CasGetCallContext() != 0 &&
            CasContainsKind(node->args.first, kExprPiecewise))
            CasReplaceAll(&node->args.first, Lhs(cond), Rhs(cond));
        return node;
    }
    if (ExprNode* command = DissolveAroundCommand(node)) return command;
    if (group) {
        ExprNode* flat = CasCopyTree(cond);
        if (k == kExprAnd) CasFlattenSameKind(flat);
        MarkFromList(&node->args.first, flat);
        if (k == kExprAnd && AllEquations(flat)) {
            ExprNode* expr;
            Split(node, &expr, &cond);
            CasFreeTree(cond);
            ArgCell* eqs = CasDetachArgs(flat);
            for (ArgCell* c = eqs; c; c = c->next) {
                expr = With(expr, c->node);
                c->node = nullptr;
            }
            CasFreeArgList(eqs);
            return expr;
        }
        CasFreeTree(flat);
        return node;
    }
    CasMarkAssumptions(node->args.first, cond);
    return node;
}

ExprNode* CasWithEquation(ExprNode* expr, ExprNode* cond) {
    if (!IsEquation(cond)) {
        CasFreeTree(expr);
        return CasFreeAndError(cond, kBadArgument);
    }
    if (CasIsRelation(Rhs(cond))) {
        CasFreeTree(cond);
        return CasAttachError(expr, kBadArgument);
    }
    if (Lhs(cond)->kind == kExprCall && CasContainsKind(Lhs(cond), kExprReal))
        expr = CasApproximate(expr);
    if (CasReplaceEx(&expr, Lhs(cond), Rhs(cond), 1)) {
        CasSetWithChanged(1);
        expr = CasClearEvaluated(expr);
    }
    CasFreeTree(cond);
    if (!CasInSolveArgs() && expr->kind == kExprWith && IsTwoSided(expr)) {
        ExprNode* inner;
        ExprNode* c;
        Split(expr, &inner, &c);
        CasFreeTree(c);
        expr = inner;
    }
    return expr;
}

ExprNode* CasWithRelation(ExprNode* expr, ExprNode* cond) {
    if (CasInSolveArgs()) {
        if (expr->kind == kExprWith && IsTwoSided(expr) && CasContainsSubexpr(cond, Rhs(expr))) {
            CasFreeTree(cond);
            return expr;
        }
        return With(expr, cond);
    }
    if (!Usable(cond, expr)) {
        CasFreeTree(cond);
        return expr;
    }
    if (expr->kind == kExprList) {
        if (expr->argc == 0) {
            CasFreeTree(cond);
            return CasFreeAndError(expr, kNoSolution);
        }
        ArgCell* cells = CasDetachArgs(expr);
        ExprNode* out = CasNewLeaf(kExprList, 0);
        for (ArgCell* c = cells; c; c = c->next) {
            ExprNode* r = CasWithRelation(c->node, CasCopyTree(cond));
            c->node = nullptr;
            if (IsFalse(r))
                CasFreeTree(r);
            else
                CasAppendArg(out, r);
        }
        CasFreeArgList(cells);
        CasFreeTree(cond);
        if (out->argc == 0) return CasFreeAndError(out, kNoSolution);
        return out;
    }
    if (expr->kind == kExprAnd) {
        ExprNode* list = CasNewLeaf(kExprList, 0);
        CasCollectConditions(expr, list);
        const int collected = list->argc;
        ExprNode* r = CasWithRelation(list, cond);
        if (r->kind != kExprList) return r;
        if (r->argc < collected) return CasFreeAndError(r, kNoSolution);
        ArgCell* cells = CasDetachArgs(r);
        ExprNode* conj = cells->node;
        cells->node = nullptr;
        for (ArgCell* c = cells->next; c; c = c->next) {
            conj = CasGetServices().solve.conjoinConditions(conj, c->node);
            c->node = nullptr;
        }
        CasFreeArgList(cells);
        if (IsFalse(conj)) return CasFreeAndError(conj, kNoSolution);
        return conj;
    }
    if (CasIsInequalityKind(cond->kind) || !CasComplexCalc())
        expr = CasSimplifyUnderCondition(expr, cond);
    if (CasIsRelation(expr)) {
        ExprNode* conj =
            CasGetServices().solve.conjoinConditions(CasCopyTree(expr), CasCopyTree(cond));
        const bool contradicted = conj && IsFalse(conj);
        CasFreeTree(conj);
        if (contradicted) expr = CasAttachError(expr, kNoSolution);
    }
    CasFreeTree(cond);
    return expr;
}

ExprNode* CasWithSignum(const ExprNode* expr, const ExprNode* cond) {
    if (!expr || expr->kind != kSignum || !CasHasArgs(expr)) return nullptr;
    const CasSolveServices& s = CasGetServices().solve;
    ExprNode* var = s.firstName(cond);
    if (!var) return nullptr;
    const int word = CasComplexCalc();
    CasSetComplexCalc(0);
    const ScopeExit restore([word, var] {
        CasSetComplexCalc(word);
        CasFreeTree(var);
    });
    ExprNode* normal = s.normalizeRelations(CasCopyTree(cond));
    const ExprNode* r = expr->args.first;
    ExprNode* result = nullptr;
    if (SomeSolutionImplied(CasNewNode2(kExprGreater, CasCopyTree(r), CasZero()), var, normal))
        result = CasOne();
    else if (SomeSolutionImplied(CasNewNode2(kExprLess, CasCopyTree(r), CasZero()), var, normal))
        result = CasMinusOne();
    CasFreeTree(normal);
    return result;
}

ExprNode* CasNudgeBound(ExprNode* b, const ExprNode* rel, int downKind, int upKind) {
    if (!b || b->kind != kExprInteger || !rel) return b;
    if (rel->kind != downKind && rel->kind != upKind) return b;
    ExprNode* tenth = CasDiv(CasOne(), CasInteger(10));
    return rel->kind == downKind ? CasSub(b, tenth) : CasAdd(b, tenth);
}

ExprNode* CasWithIntRange(const ExprNode* expr, const ExprNode* cond) {
    if (!expr || (expr->kind != kInt && expr->kind != kIntg) || !CasHasArgs(expr)) return nullptr;
    if (!cond || cond->kind != kExprAnd || cond->argc != 2 || !IsTwoSided(cond)) return nullptr;
    const ExprNode* r1 = Lhs(cond);
    const ExprNode* r2 = Rhs(cond);
    if (!IsInequality(r1) || !IsInequality(r2)) return nullptr;
    const CasSolveServices& s = CasGetServices().solve;
    ExprNode* v1 = s.firstName(r1);
    ExprNode* v2 = s.firstName(r2);
    ExprNode* result = nullptr;
    bool left1 = false;
    bool left2 = false;
    const ExprNode* b1 = v1 && v2 && CasTreeEqual(v1, v2) ? BoundOf(r1, v1, &left1) : nullptr;
    const ExprNode* b2 = b1 ? BoundOf(r2, v1, &left2) : nullptr;
    if (b2) {
        // var < b moves down to b - 1/10, b < var up to b + 1/10.
        auto nudge = [](const ExprNode* b, const ExprNode* rel, bool varLeft) {
            return varLeft ? CasNudgeBound(CasCopyTree(b), rel, kExprLess, kExprGreater)
                           : CasNudgeBound(CasCopyTree(b), rel, kExprGreater, kExprLess);
        };
        ExprNode* n1 = nudge(b1, r1, left1);
        ExprNode* n2 = nudge(b2, r2, left2);
        ExprNode* at1 = CasCopyTree(expr);
        ExprNode* at2 = CasCopyTree(expr);
        ExprNode* e1 = CasReplaceEvaluate(&at1, v1, n1);
        ExprNode* e2 = CasReplaceEvaluate(&at2, v1, n2);
        if (e1 && e2 && CasTreeEqual(at1, at2) && !CasContainsKind(at1, expr->kind) &&
            at1->kind != kExprError) {
            result = at1;
            at1 = nullptr;
        }
        CasFreeTree(at1);
        CasFreeTree(at2);
        CasFreeTree(n1);
        CasFreeTree(n2);
    }
    CasFreeTree(v1);
    CasFreeTree(v2);
    return result;
}

ExprNode* CasEvalWith(ExprNode* node) {
    if (!node || node->argc != 2 || !IsTwoSided(node)) return node;
    if (!CasComplexCalc() && CasMayBeComplex(node)) return CasAttachError(node, kNonReal);
    ExprNode* cond = Rhs(node);
    const int k = cond->kind;
    if (!CasIsRelation(cond) && k != kExprList && !CasIsLogicKind(cond)) {
        if (CasInAppCall() && cond->kind == kExprError) {
            ExprNode* copy = CasCopyTree(cond);
            CasFreeTree(node);
            return copy;
        }
        ExprNode* expr;
        Split(node, &expr, &cond);
        const bool no = IsFalse(cond);
        CasFreeTree(cond);
        if (no) return CasFreeAndError(expr, kNoSolution);
        return expr;
    }
    // An equation on an expression with a user call goes the ordinary way.
    if (CasInAppCall() && !IsEquation(cond)) return node;
    if (CasInAppCall() && !CasContainsKind(node->args.first, kExprCall)) {
        ExprNode* expr;
        Split(node, &expr, &cond);
        ExprNode* out = CasIsRelation(Rhs(cond)) ? CasAttachError(expr, kBadArgument)
                                                 : CasReplaceExEvaluate(expr, Lhs(cond), Rhs(cond));
        CasFreeTree(cond);
        return out;
    }
    if (CasInSolveArgs() && k != kExprEqual && k != kExprList) return node;

    CasSetWithChanged(0);
    node = CasWithPrepare(node);
    if (node->kind != kExprWith) return CasEvaluate(node);
    ExprNode* expr;
    Split(node, &expr, &cond);

    if (ExprNode* range = IntegrationConstantRange(expr, cond)) {
        CasFreeTree(cond);
        return range;
    }
    ExprNode* decided = CasWithSignum(expr, cond);
    if (!decided) decided = CasWithIntRange(expr, cond);
    if (decided) {
        CasFreeTree(expr);
        CasFreeTree(cond);
        return decided;
    }

    if (cond->kind == kExprAnd || cond->kind == kExprList) {
        ExprNode* list = CasNewLeaf(kExprList, 0);
        CasCollectConditions(cond, list);
        if (list->argc == 0) {
            CasFreeTree(expr);
            return CasFreeAndError(list, kBadArgument);
        }
        // Each pass may free a name that a later condition bounds.
        for (int pass = 0; pass < list->argc && expr->kind != kExprError; ++pass) {
            CasForSomeArg(list, [&](const ExprNode* c) {
                expr = ApplyOne(expr, CasCopyTree(c));
                return expr->kind == kExprError;
            });
        }
        CasFreeTree(list);
    } else {
        expr = ApplyOne(expr, cond);
    }
    // A substitution may sit below nodes that still carry their evaluated mark.
    if (CasWithChanged() && !CasGetAssistantMode()) expr = CasEvaluate(CasClearEvaluated(expr));
    return expr;
}

}  // namespace tl
