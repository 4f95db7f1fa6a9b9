#include "algebra/solve/cas_solve_numeric.h"

#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/solve/cas_num_solve.h"
#include "algebra/solve/cas_num_solve_core.h"
#include "numbers/bcd_value_ops.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/setup_flags.h"

namespace tl {

namespace {

// The stored form of a copy of tree.
std::vector<std::uint8_t> Stored(const ExprNode* tree) {
    ExprNode* copy = CasCopyTree(tree);
    const std::size_t size = CasStoredSize(copy);
    if (size == 0) {
        CasFreeTree(copy);
        CasRaise(kCasInsufficientMemory);
    }
    std::vector<std::uint8_t> block(size, 0);
    const std::uint8_t* written = CasWriteStoredExpr(&copy, block.data(), size);
    CasFreeTree(copy);
    if (!written) CasRaise(kCasInsufficientMemory);
    return block;
}

// The decimal value of a bound or start value (consumed); null stands for
// `missing`.
BcdReal ValueOf(ExprNode* node, int missing) {
    BcdReal out{};
    if (!node) {
        if (missing > 0) BcdMakePosInf(out);
        else if (missing < 0) BcdMakeNegInf(out);
        else BcdMakeZero(out);
        return out;
    }
    if (CasIsPlusInfinity(node)) {
        BcdMakePosInf(out);
    } else if (CasIsMinusInfinity(node)) {
        BcdMakeNegInf(out);
    } else {
        node = CasApproximate(node);
        if (const int code = CasNodeToReal(node, &out)) BcdMakeError(code, out);
    }
    CasFreeTree(node);
    return out;
}

int EquationType(const ExprNode* expr) {
    return CasContainsKind3(expr, kExprSin, kExprCos, kExprTan) ? kCasNumTypeTrig : 0;
}

}  // namespace

ExprNode* CasSolveNumeric(ExprNode* expr, const ExprNode* var, ExprNode* start, ExprNode* lower,
                          ExprNode* upper) {
    // Other names have no values to search with.
    ExprNode* names = CasCopyTree(expr);
    ExprNode* none = CasZero();
    CasReplaceAll(&names, var, none);
    CasFreeTree(none);
    const bool others = CasContainsKind(names, kExprName) != 0;
    CasFreeTree(names);
    if (others) {
        for (ExprNode* t : {expr, start, lower, upper}) CasFreeTree(t);
        return CasError(kCasCantSolve);
    }
    // The evaluation took the trigonometric arguments to radians; the search
    // evaluates in the set-up's unit and snaps roots to its half turns, so it
    // gets the equation back as typed in that unit.
    expr = CasTrigTreeToAngleUnit(expr);
    const BcdReal x0 = ValueOf(start, 0);
    const BcdReal lo = ValueOf(lower, -1);
    const BcdReal hi = ValueOf(upper, 1);
    const std::vector<std::uint8_t> function = Stored(expr);
    const std::vector<std::uint8_t> name = Stored(var);
    const int type = EquationType(expr);
    const bool integral = CasContainsKind(expr, kExprIntegral) != 0;
    CasFreeTree(expr);

    const int angle = OsGetSetupFlag(kFlagAngleUnit);
    const int complex = OsGetSetupFlag(kFlagComplex);
    CasNumSolveControl control{num::Pow10(-10)};
    BcdReal roots[kCasNumMaxRoots]{};
    int count = 0;
    int code = 0;
    if (integral) {
        BcdReal l{}, r{};
        code = CasNumSolveCore(1, function.data(), nullptr, name.data(), lo, hi, angle, complex,
                               x0, &roots[0], &l, &r, control);
        count = code == 0 ? 1 : 0;
    } else {
        code = CasNumSolve(function.data(), nullptr, name.data(), lo, hi, angle, complex, x0,
                           roots, &count, control, type);
    }
    CasNumSolveFlagSet();
    CasMoreSolutions() = 1;
    switch (code) {
        case 0: break;
        case kCasNoSolution: count = 0; break;
        case kCasBreak:
        case 3:
        case kCasInsufficientMemory:
        case 14:
        case kCasDomain: CasRaise(code);
        default: return CasError(kCasCantSolve);
    }
    ExprNode* list = CasNewLeaf(kExprList, 0);
    for (int n = 0; n < count; ++n) {
        int status = 0;
        ExprNode* value = CasNodeFromNumber(roots[n], &status);
        if (!value) continue;
        ExprNode* eq = CasNewNode2Flags(kExprEqual, CasCopyTree(var), value);
        eq->flags |= kExprFlagEvaluated;
        CasAppendArg(list, eq);
    }
    return list;
}

}  // namespace tl
