#include "algebra/solve/cas_degree.h"

#include <algorithm>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/solve/cas_int16.h"

namespace tl {

namespace {

// A leaf or atom against var: equal, or equal to var approximated.
int AtomDegree(const ExprNode* expr, const ExprNode* var) {
    if (CasTreeEqual(expr, var)) return 1;
    if ((expr->flags & kExprFlagNumeric) || !CasApproxRequested() || expr->kind != var->kind)
        return 0;
    ExprNode* approx = CasApproximate(CasCopyTree(var));
    const int equal = CasTreeEqual(expr, approx);
    CasFreeTree(approx);
    return equal ? 1 : 0;
}

// The value of an integer leaf of one magnitude byte, with its sign.
bool ByteExponent(const ExprNode* e, int* value) {
    if (e->kind != kExprInteger || e->integer->length != 1) return false;
    *value = CasBigIsNegative(e->integer) ? -e->integer->magnitude[0] : e->integer->magnitude[0];
    return true;
}

bool IsNumberKind(const ExprNode* e) {
    return CasIsNumberOrComplex(e) != 0;
}

// An integer exponent with its sign bit clear.
bool NaturalExponent(const ExprNode* e) {
    return e->kind == kExprInteger && !CasBigIsNegative(e->integer);
}

template <typename Visit>
void ForEachArg(const ExprNode* node, Visit&& visit) {
    if (!CasHasArgs(node)) return;
    visit(node->args.first);
    for (const ArgCell* cell = node->args.rest; cell; cell = cell->next) visit(cell->node);
}

}  // namespace

int CasDegreeIn(const ExprNode* expr, const ExprNode* var) {
    if (!expr || CasIsIntegerN(expr, 0)) return kCasDegreeOfZero;
    if (expr->kind == kExprPlus && !CasIsLeafKind(expr->kind)) {
        if (!CasHasArgs(expr)) return 0;
        int best = kCasDegreeOfZero;
        ForEachArg(expr, [&](const ExprNode* t) { best = std::max(best, CasDegreeIn(t, var)); });
        return best;
    }
    if (expr->kind == kExprTimes) {
        int sum = 0;
        bool capped = false;
        ForEachArg(expr, [&](const ExprNode* f) {
            if (capped) return;
            sum += CasDegreeIn(f, var);
            if (sum >= kCasDegreeMax) capped = true;
        });
        return capped ? kCasDegreeMax : sum;
    }
    if (expr->kind == kExprPower) {
        if (expr->argc != 2 || !CasHasArgs(expr) || !expr->args.rest) return 0;
        const int d = CasDegreeIn(expr->args.first, var);
        if (d == 0) return 0;
        int n = 0;
        if (ByteExponent(expr->args.rest->node, &n)) {
            const int r = d * n;
            if (r > -kCasDegreeMax && r < kCasDegreeMax) return r;
        }
    }
    return AtomDegree(expr, var);
}

int CasPolyDegree(const ExprNode* expr, const ExprNode* v) {
    if (!expr) return 0;
    if (expr->kind == kExprTimes) {
        int sum = 0;
        ForEachArg(expr, [&](const ExprNode* f) { sum += CasPolyDegree(f, v); });
        return sum;
    }
    if (expr->kind == kExprPlus) {
        int best = 0;
        bool first = true;
        ForEachArg(expr, [&](const ExprNode* t) {
            const int d = CasPolyDegree(t, v);
            best = first ? d : std::max(best, d);
            first = false;
        });
        return best;
    }
    if (expr->kind == kExprPower) {
        if (!CasHasArgs(expr) || !expr->args.rest) return 0;
        const int a = CasPolyDegree(expr->args.first, v);
        const ExprNode* e = expr->args.rest->node;
        if (a == 0 || !NaturalExponent(e)) return 0;
        return a * CasNodeToInt16Memory(e);
    }
    if (IsNumberKind(expr)) return 0;
    if (CasTreeEqual(expr, v)) return 1;
    return v->kind == kExprList && CasHasArgEqual(expr, v) ? 1 : 0;
}

std::int16_t CasMaxDegreeOverPairs(const ExprNode* expr, const ExprNode* pairs) {
    int best = 0;
    bool first = true;
    ForEachArg(pairs, [&](const ExprNode* pair) {
        if (!CasHasArgs(pair)) return;
        const int d = CasPolyDegree(expr, pair->args.first);
        best = first ? d : std::max(best, d);
        first = false;
    });
    return static_cast<std::int16_t>(best);
}

ExprNode* CasTakeLowestDegreeVar(const ExprNode* expr, ExprNode* vars) {
    if (!CasHasArgs(vars)) return nullptr;
    ArgCell* taken = nullptr;  // null: the first argument
    std::int16_t low = static_cast<std::int16_t>(CasPolyDegree(expr, vars->args.first));
    for (ArgCell* cell = vars->args.rest; cell; cell = cell->next) {
        const auto d = static_cast<std::int16_t>(CasPolyDegree(expr, cell->node));
        if (d < low) {
            low = d;
            taken = cell;
        }
    }
    return CasRemoveArgAt(vars, taken);
}

ExprNode* CasTakeMainVar(const ExprNode* expr, ExprNode* vars) {
    if (!CasHasArgs(vars)) return nullptr;
    ArgCell* taken = nullptr;
    int b = CasPolyDegree(expr, vars->args.first);
    for (ArgCell* cell = vars->args.rest; cell && b != 1; cell = cell->next) {
        const int c = CasPolyDegree(expr, cell->node);
        if (c > b || c == 1) {
            b = c;
            taken = cell;
        }
    }
    return CasRemoveArgAt(vars, taken);
}

}  // namespace tl
