#include "algebra/solve/cas_linear_system.h"

#include <memory>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_work_names.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_tree_matrix.h"

namespace tl {

bool CasIsLinearSystem(const ExprNode* vars, const ExprNode* eqs) {
    bool linear = true;
    CasForSomeArg(vars, [&](const ExprNode* v) {
        linear = v->kind == kExprName;
        return !linear;
    });
    if (!linear) return false;
    CasForSomeArg(eqs, [&](const ExprNode* e) {
        CasForSomeArg(vars, [&](const ExprNode* v) {
            linear = CasIsPolyInVar(e, v) != 0;
            return !linear;
        });
        if (linear) linear = CasPolyDegree(e, vars) < 2;
        return !linear;
    });
    return linear;
}

namespace {

// One equation as a row: the coefficient of each variable in turn, the
// constant carried on, minus the last constant on the right.
bool FillRow(CasTreeMatrix& m, int row, const ExprNode* eq, ExprNode* vars) {
    ExprNode* rest = CasCopyTree(eq);
    int j = 0;
    bool linear = true;
    CasForSomeArg(vars, [&](const ExprNode* v) {
        ExprNode* list = CasPolyTermList(rest, v);
        if (!CasIsTermList(list) || CasTermListDegree(list) >= 2 ||
            !CasTermListIsPolynomial(list)) {
            CasFreeTree(list);
            rest = nullptr;
            linear = false;
            return true;
        }
        m.Put(row, j++, CasTermCoefficient(list, 1));
        rest = CasTermCoefficient(list, 0);
        CasFreeTree(list);
        return false;
    });
    if (!linear) return false;
    m.Put(row, j, CasMul(CasMinusOne(), rest));
    return true;
}

}  // namespace

ExprNode* CasSolveLinearSystem(ExprNode* eqs, ExprNode* vars, int* status) {
    *status = kCasLinearSolved;
    const int rows = eqs->argc;
    const int n = vars->argc;
    if (rows < n) {
        *status = kCasLinearTooFewEquations;
        CasFreeTree(vars);
        return eqs;
    }
    CasTreeMatrix m(rows, n + 1);
    int row = 0;
    bool linear = true;
    CasForSomeArg(eqs, [&](const ExprNode* e) {
        linear = FillRow(m, row++, e, vars);
        return !linear;
    });
    CasFreeTree(eqs);
    ExprNode* out = CasNewLeaf(kExprList, 0);
    if (!linear) {
        *status = kCasLinearNotLinear;
        CasFreeTree(vars);
        return out;
    }
    std::unique_ptr<CasTreeMatrix> values(CasTreeMatrixSolve(m, vars, status));
    if (values) {
        for (int i = 0; i < n; ++i) {
            ExprNode* eq = CasNewNode2Flags(kExprEqual, CasCopyTree(CasNthArg(vars, i)),
                                            values->Take(i, 0));
            eq->flags |= kExprFlagEvaluated;
            CasAppendArg(out, eq);
        }
    }
    CasFreeTree(vars);
    return out;
}

}  // namespace tl
