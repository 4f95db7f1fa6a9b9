#include "algebra/solve/cas_collect.h"

#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_number_kind.h"
#include "algebra/kernel/cas_poly_ext_gcd.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_order.h"
#include "algebra/solve/cas_num_den.h"

namespace tl {

namespace {

// The parenthesised form the Assistant display shows a factor in.
constexpr std::uint8_t kDisplayParensKind = 125;
// The canonical order that ranks symbolic degrees.
constexpr int kDegreeOrderLevel = 3;

bool AssistantDisplay() {
    return CasGetAssistantDisplay() != 0;
}

// Sets the Assistant-display word for one call of the handler.
class AssistantDisplayScope {
public:
    explicit AssistantDisplayScope(bool on) : saved_(CasGetAssistantDisplay()) {
        if (on) CasSetAssistantDisplay(1);
    }
    ~AssistantDisplayScope() { CasSetAssistantDisplay(saved_); }
    AssistantDisplayScope(const AssistantDisplayScope&) = delete;
    AssistantDisplayScope& operator=(const AssistantDisplayScope&) = delete;

private:
    int saved_;
};

// A variable that leaves the expression as it is: an infinity, or a number
// other than the imaginary unit.
bool IsInertVariable(const ExprNode* v) {
    if (v->kind == kExprInfinity) return true;
    if (v->kind == kExprComplex) return !CasIsImaginaryUnitNode(v);
    return CasIsNumber(v) != 0;
}

// Two degree pairs by degree, the higher first: numbers by value, other
// degrees by the canonical order.
int ByDegreeDescending(const ExprNode* a, const ExprNode* b) {
    const ExprNode* da = a->args.first;
    const ExprNode* db = b->args.first;
    if (CasIsNumber(da) && CasIsNumber(db)) {
        const int order = CasNumberCompare(da, db);
        return order == 1 ? -1 : order == 2 ? 1 : 0;
    }
    const int level = CasSetEvalLevel(kDegreeOrderLevel);
    const int order = CasTreeCompare(da, db);
    CasSetEvalLevel(level);
    return -order;
}

ExprNode* CollectInName(ExprNode* expr, ExprNode* name) {
    ExprNode* list = CasPolyTermList(expr, name);
    if (AssistantDisplay() && list->kind == kExprList) {
        CasSortArgs(list, 1, ByDegreeDescending);
        list = CasGetServices().text.sortForDisplay(list);
    }
    return CasPolyFromTermListRaw(list, name);
}

// The first variable of the given expression, names before other atoms;
// null when it holds none.
ExprNode* FirstVariable(const ExprNode* given) {
    ExprNode* vars = CasVarsOf(given);
    ExprNode* chosen = nullptr;
    ArgCell* cell = nullptr;
    bool first = true;
    for (ExprNode* v = CasHasArgs(vars) ? vars->args.first : nullptr; v;
         first = false, v = cell ? cell->node : nullptr) {
        if (v->kind == kExprName) {
            chosen = CasRemoveArgAt(vars, first ? nullptr : cell);
            break;
        }
        cell = first ? vars->args.rest : cell->next;
        if (!cell) break;
    }
    if (!chosen && CasHasArgs(vars)) chosen = CasPopFirstArg(vars);
    CasFreeTree(vars);
    return chosen;
}

// q * given (+ r), built as it stands: q = 1 gives the expression alone, a
// factor -1 of q stays in front.
ExprNode* QuotientForm(ExprNode* q, ExprNode* given, ExprNode* r) {
    if (AssistantDisplay()) {
        // Held as built, the parts are put in display order here.
        const auto sort = CasGetServices().text.sortForDisplay;
        q = sort(q);
        r = sort(r);
        given = CasNewNode1(kDisplayParensKind, sort(given));
    }
    ExprNode* product = nullptr;
    if (CasIsOne(q)) {
        CasFreeTree(q);
        product = given;
    } else if (CasIsMinusOne(q)) {
        product = CasNewNode2Flags(kExprTimes, q, given);
    } else if (q->kind == kExprTimes && CasHasArgs(q) && CasIsMinusOne(q->args.first)) {
        CasAppendArg(q, given);
        product = CasNodeNumericFlag(q);
    } else {
        product = CasNewNode2Flags(kExprTimes, q, given);
    }
    if (CasIsZero(r)) {
        CasFreeTree(r);
        return product;
    }
    return CasNewNode2Flags(kExprPlus, product, r);
}

// collect(expr, given) for an expression that is not a name: expr divided by
// it as polynomials in its first variable. Null when it holds no variable.
ExprNode* CollectInExpression(ExprNode* expr, ExprNode* given) {
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    CasSplitNumDen(CasToSingleFraction(expr), &num, &den);
    ExprNode* q = nullptr;
    ExprNode* r = nullptr;
    if (!CasQuotientRemainder(num, given, &q, &r)) {
        CasFreeTree(den);
        CasFreeTree(given);
        return nullptr;
    }
    ExprNode* result = nullptr;
    if (CasIsZero(q)) {
        CasFreeTree(q);
        CasFreeTree(given);
        result = r;
    } else {
        result = QuotientForm(q, given, r);
    }
    if (CasIsOne(den)) {
        CasFreeTree(den);
        return result;
    }
    return CasNewNode2Flags(kExprTimes, result, CasNewPower(den, CasMinusOne()));
}

ExprNode* Collect(ExprNode* node) {
    ExprNode* expr = node->args.first;
    const ExprNode* v = node->args.rest->node;
    if (CasIsRelationOrError(v)) return CasAttachError(node, kCasInvalidSyntax);
    if (CasIsRelation(expr)) return CasMapBinaryOver(node, expr->kind);
    if (CasBinaryOverEquation(&node)) return node;
    ExprNode* var = nullptr;
    CasSplitBinary(node, &expr, &var);
    if (IsInertVariable(var)) {
        CasFreeTree(var);
        return expr;
    }
    ExprNode* result = nullptr;
    if (var->kind != kExprName) {
        result = CollectInExpression(CasCopyTree(expr), CasCopyTree(var));
        if (result) {
            CasFreeTree(expr);
            CasFreeTree(var);
        }
    }
    if (!result) result = CollectInName(expr, var);
    if (AssistantDisplay()) {
        result = CasGetServices().text.assistantDisplayForm(result);
        result->flags |= kExprFlagKeepOrder;
    }
    return result;
}

}  // namespace

bool CasQuotientRemainder(ExprNode* num, const ExprNode* given, ExprNode** q, ExprNode** r) {
    *q = *r = nullptr;
    ExprNode* x = FirstVariable(given);
    if (!x) {
        CasFreeTree(num);
        return false;
    }
    num = CasProtectNonPoly(num);
    ExprNode* m = nullptr;
    *q = CasPolyPseudoDivide(num, CasCopyTree(given), x, r, &m);
    CasFreeTree(x);
    if (!CasIsOne(m)) {
        *q = CasDiv(*q, CasCopyTree(m));
        *r = CasDiv(*r, CasCopyTree(m));
    }
    CasFreeTree(m);
    *q = CasUnprotectEvaluate(*q);
    *r = CasUnprotectEvaluate(*r);
    return true;
}

ExprNode* CasCollectInVar(ExprNode* expr, ExprNode* var) {
    return CasPolyFromTermList(CasPolyTermList(expr, var), var);
}

ExprNode* CasFnCollect(ExprNode* node) {
    if (!node || node->argc != 2 || !CasHasArgs(node) || !node->args.rest) {
        if (node) node->flags |= kExprFlagEvaluated;
        return node;
    }
    AssistantDisplayScope scope(node->kind == kExprCollectAssist);
    return Collect(node);
}

}  // namespace tl
