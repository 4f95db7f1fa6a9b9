#include "algebra/kernel/cas_tree_search.h"

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_walk.h"

namespace tl {

namespace {

// True when `match` holds for the tree or a node below it; `enter` says which
// nodes are looked inside.
template <typename Match, typename Enter>
bool ContainsWhere(const ExprNode* tree, const Match& match, const Enter& enter) {
    if (!tree) return false;
    if (match(tree)) return true;
    if (!enter(tree)) return false;
    return CasForSomeArg(tree, [&](const ExprNode* a) { return ContainsWhere(a, match, enter); });
}

bool EnteredByKindSearch(const ExprNode* n) {
    return CasHasArgs(n) && n->kind != kExprPi && n->kind != kExprEuler;
}

bool HasArgs(const ExprNode* n) {
    return CasHasArgs(n);
}

bool IsSumOrProduct(const ExprNode* n) {
    return n->kind == kExprPlus || n->kind == kExprTimes;
}

// Finders look inside neither numbers, lists and constants (kinds up to 11)
// nor the commands that keep their own forms of arguments.
bool EnteredByFinders(const ExprNode* n) {
    if (n->kind <= kExprInfinity || !CasHasArgs(n)) return false;
    switch (n->kind) {
        case kExprDiff:
        case kExprIntegral:
        case kExprLim:
        case kExprTaylor:
        case kExprPiProduct:
        case kExprSigmaSum:
        case kExprWith:
        case kExprHold:
        case 90:
        case 91:
        case 92:
            return false;
        default:
            return true;
    }
}

template <typename Match>
ExprNode* Innermost(ExprNode* node, const Match& match) {
    if (!node) return nullptr;
    if (EnteredByFinders(node)) {
        ExprNode* found = nullptr;
        CasVisitArgSlots(node,
                         [&](ExprNode** a) { return (found = Innermost(*a, match)) != nullptr; });
        if (found) return found;
    }
    return match(node) ? node : nullptr;
}

bool EnteredByUnhold(int kind) {
    return (kind >= kExprRational && kind <= 33) || kind == 38 || (kind >= 41 && kind <= 78) ||
           (kind >= 80 && kind <= 88) || kind >= kExprFirstNameWrapper;
}

template <typename ArgMatch>
int Unhold(ExprNode** slot, const ArgMatch& argMatches) {
    ExprNode* node = *slot;
    if (!node) return 0;
    if (node->kind == kExprHold) {
        if (!CasHasArgs(node) || !argMatches(node->args.first)) return 0;
        *slot = CasUnwrap(node);
        return 1;
    }
    if (!CasHasArgs(node) || !EnteredByUnhold(node->kind)) return 0;
    return CasVisitArgSlots(node, [&](ExprNode** a) { return Unhold(a, argMatches) != 0; }) ? 1 : 0;
}

bool IsLogKind(const ExprNode* n) {
    return n->kind == kExprLn || n->kind == kExprLog;
}

// vars: a list of variables, or one expression.
bool IsOneOf(const ExprNode* e, const ExprNode* vars) {
    if (vars->kind == kExprList)
        return CasForSomeArg(vars, [e](const ExprNode* v) { return CasTreeEqual(v, e) != 0; });
    return CasTreeEqual(vars, e) != 0;
}

bool SomeVarOccurs(const ExprNode* vars, const ExprNode* e) {
    if (vars->kind == kExprList) return CasAnyArgOccursIn(vars, e) != 0;
    return CasOccurs(vars, e) != 0;
}

bool IsPolynomial(const ExprNode* e, const ExprNode* vars) {
    if (IsSumOrProduct(e))
        return !CasForSomeArg(e, [vars](const ExprNode* a) { return !IsPolynomial(a, vars); });
    if (e->kind != kExprPower) return IsOneOf(e, vars) || !SomeVarOccurs(vars, e);
    if (!CasHasArgs(e) || e->argc < 2 || !e->args.rest) return false;
    if (e->args.rest->node->kind == kExprInteger) return IsPolynomial(e->args.first, vars);
    return !SomeVarOccurs(vars, e);
}

}  // namespace

// --- containment and occurrence ------------------------------------------------

int CasContainsKind(const ExprNode* tree, int k) {
    return ContainsWhere(
        tree, [k](const ExprNode* n) { return n->kind == k; }, EnteredByKindSearch);
}

int CasContainsKind2(const ExprNode* tree, int k1, int k2) {
    return ContainsWhere(
        tree, [k1, k2](const ExprNode* n) { return n->kind == k1 || n->kind == k2; },
        EnteredByKindSearch);
}

int CasContainsKind3(const ExprNode* tree, int k1, int k2, int k3) {
    return ContainsWhere(
        tree,
        [k1, k2, k3](const ExprNode* n) { return n->kind == k1 || n->kind == k2 || n->kind == k3; },
        EnteredByKindSearch);
}

int CasContainsBinder(const ExprNode* tree) {
    const auto binder = [](const ExprNode* n) {
        switch (n->kind) {
            case kExprIntegral:
            case kExprLim:
            case kExprPiProduct:
            case kExprSigmaSum:
            case kExprSolve:
            case kExprSeq:
            case kExprFMin:
            case kExprFMax:
                return true;
            default:
                return false;
        }
    };
    const auto enter = [](const ExprNode* n) {
        return EnteredByKindSearch(n) && n->kind != kExprPiecewise;
    };
    return ContainsWhere(tree, binder, enter);
}

int CasContainsKindInTerms(const ExprNode* tree, int k) {
    if (!tree) return 0;
    if (tree->kind == k) return 1;
    if (IsSumOrProduct(tree))
        return CasForSomeArg(tree, [k](const ExprNode* a) { return CasContainsKindInTerms(a, k); });
    if (tree->kind == kExprPower && CasHasArgs(tree))
        return CasContainsKindInTerms(tree->args.first, k);
    return 0;
}

int CasContainsAsTerm(const ExprNode* pattern, const ExprNode* tree) {
    if (!tree) return 0;
    if (CasTreeEqual(pattern, tree)) return 1;
    if (!IsSumOrProduct(tree) && tree->kind != kExprPower) return 0;
    return CasForSomeArg(tree,
                         [pattern](const ExprNode* a) { return CasContainsAsTerm(pattern, a); });
}

int CasOccurs(const ExprNode* pattern, const ExprNode* tree) {
    return CasContainsSubexpr(pattern, tree);
}

int CasHasArgEqual(const ExprNode* x, const ExprNode* node) {
    return CasForSomeArg(node, [x](const ExprNode* a) { return CasTreeEqual(x, a) != 0; });
}

int CasHasArgOfKind(const ExprNode* node, int k) {
    return CasForSomeArg(node, [k](const ExprNode* a) { return a->kind == k; });
}

int CasHasMappedStructureArg(const ExprNode* node) {
    return CasForSomeArg(node, [](const ExprNode* a) {
        return a->kind == kExprList || a->kind == kExprMatrix || a->kind == kExprEqual ||
               a->kind == kExprNotEqual || a->kind == kExprLess || a->kind == kExprGreater ||
               a->kind == kExprLessEqual || a->kind == kExprGreaterEqual;
    });
}

int CasHasInequalityArg(const ExprNode* node) {
    return CasForSomeArg(node, [](const ExprNode* a) {
        return a->kind == kExprNotEqual || a->kind == kExprLess || a->kind == kExprGreater ||
               a->kind == kExprLessEqual || a->kind == kExprGreaterEqual;
    });
}

int CasAllArgsOfKind(const ExprNode* node, int k) {
    return CasForSomeArg(node, [k](const ExprNode* a) { return a->kind != k; }) ? 0 : 1;
}

int CasAnyArgOccursIn(const ExprNode* list, const ExprNode* tree) {
    return CasForSomeArg(list, [tree](const ExprNode* a) { return CasOccurs(a, tree) != 0; });
}

int CasAllArgsOccurIn(const ExprNode* list, const ExprNode* tree) {
    if (!CasHasArgs(list)) return 0;
    return CasForSomeArg(list, [tree](const ExprNode* a) { return CasOccurs(a, tree) == 0; }) ? 0
                                                                                              : 1;
}

int CasIsLocallyBound(const ExprNode* tree, const ExprNode* name) {
    const auto binds = [name](const ExprNode* n) {
        return n->kind == kExprLocalBinding && CasHasArgs(n) && n->args.rest &&
               CasTreeEqual(n->args.rest->node, name);
    };
    return ContainsWhere(tree, binds, HasArgs);
}

int CasContainsBoolean(const ExprNode* tree) {
    const auto boolean = [](const ExprNode* n) {
        return n->kind == kExprFalse || n->kind == kExprTrue || CasErrorHasCode(n, kCasTrue) ||
               CasErrorHasCode(n, kCasFalse);
    };
    return ContainsWhere(tree, boolean, HasArgs);
}

int CasFirstInequalityKind(const ExprNode* node) {
    int kind = 0;
    CasForSomeArg(node, [&kind](const ExprNode* a) {
        if (CasIsInequalityKind(a->kind)) kind = a->kind;
        return kind != 0;
    });
    return kind;
}

// --- finders ----------------------------------------------------------------------

ExprNode* CasFindInnermost(ExprNode* tree, int k) {
    return Innermost(tree, [k](const ExprNode* n) { return n->kind == k; });
}

ExprNode* CasFindNestedPower(ExprNode* tree) {
    return Innermost(tree, [](const ExprNode* n) {
        return n->kind == kExprPower && CasHasArgs(n) && n->args.first->kind == kExprPower;
    });
}

ExprNode* CasFindInnermostLog(ExprNode* tree) {
    return Innermost(tree, IsLogKind);
}

int CasUnholdKind(ExprNode** slot, int k) {
    return Unhold(slot, [k](const ExprNode* a) { return a->kind == k; });
}

int CasUnholdLog(ExprNode** slot) {
    return Unhold(slot, IsLogKind);
}

// --- structure tests -------------------------------------------------------------

int CasIsPolynomialIn(const ExprNode* expr, const ExprNode* vars) {
    if (!expr || !vars) return 0;
    return IsPolynomial(expr, vars) ? 1 : 0;
}

int CasIsExpandedForm(const ExprNode* expr) {
    if (!expr) return 0;
    if (expr->kind == kExprPlus)
        return CasForSomeArg(expr, [](const ExprNode* t) { return !CasIsExpandedTerm(t); }) ? 0 : 1;
    return CasIsExpandedTerm(expr);
}

int CasIsExpandedTerm(const ExprNode* term) {
    if (term->kind == kExprTimes)
        return CasForSomeArg(term, [](const ExprNode* f) { return !CasIsExpandedFactor(f); }) ? 0
                                                                                              : 1;
    return CasIsExpandedFactor(term);
}

}  // namespace tl
