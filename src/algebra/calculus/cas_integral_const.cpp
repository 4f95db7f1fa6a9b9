#include "algebra/calculus/cas_integral_const.h"

#include <cstdint>

#include "algebra/calculus/cas_calculus_state.h"
#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_integral.h"
#include "base/scope_exit.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_constn.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_solve_one.h"

namespace tl {

namespace {

ExprNode* MakeConst(int k) {
    // The counter is a 16-bit word: the sum wraps as it does there.
    const auto v = static_cast<std::int16_t>(CasGetIntegrationConstCounter() + k);
    if (v < 0) return CasError(kCasDomain);
    const int index = v > kCasMaxConstIndex ? v - kCasMaxConstIndex : v;
    ExprNode* node = CasNewNode1(kExprConst, CasInteger(static_cast<std::int16_t>(index)));
    node->flags |= kExprFlagEvaluated;
    return node;
}

}  // namespace

ExprNode* CasNewConst() {
    return MakeConst(0);
}
ExprNode* CasNewConst2() {
    return MakeConst(1);
}
ExprNode* CasNewConst3() {
    return MakeConst(2);
}

void CasSetConstCounter(int n) {
    CasSetIntegrationConstCounter(static_cast<std::int16_t>(n));
}

ExprNode* CasFnConst(ExprNode* node) {
    if (!CasHasArgs(node) || node->argc != 1) return CasAttachError(node, kCasWrongArgumentType);
    CasArgToExact(node, 0);
    const ExprNode* a = node->args.first;
    if (!CasIsNumberOrComplex(a)) return CasAttachError(node, kCasWrongArgumentType);
    if (a->kind == kExprInteger && CasSign(a) == kCasSignPositive &&
        CasIntegerSignCompare(a, kCasMaxConstIndex) <= 0) {
        node->flags |= kExprFlagEvaluated;
        return node;
    }
    return CasAttachError(node, kCasDomain);
}

namespace {

// Call context 0 for one call made by dSolve's own work, as it was after.
template <typename F>
ExprNode* AtContextZero(F call) {
    if (!CasCalculusGlobals().inDSolve) return call();
    const int saved = CasGetCallContext();
    CasSetCallContext(0);
    const ScopeExit restore([saved] { CasSetCallContext(saved); });
    return call();
}

}  // namespace

bool CasInDSolve() {
    return CasCalculusGlobals().inDSolve;
}

void CasSetInDSolve(bool on) {
    CasCalculusGlobals().inDSolve = on;
}

ExprNode* CasDSolveIntegrate(ExprNode* expr, const ExprNode* var) {
    return AtContextZero([&] { return CasIntegrate(CasNewNode2(kExprIntegral, expr, CasCopyTree(var))); });
}

ExprNode* CasDSolveDerivative(ExprNode* expr, const ExprNode* var) {
    return AtContextZero([&] { return CasDerivative(expr, var); });
}

ExprNode* CasDSolveSimplify(ExprNode* expr) {
    return AtContextZero([&] { return CasSimplifyExpr(expr); });
}

ExprNode* CasDSolveSolveFor(ExprNode* expr, const ExprNode* var) {
    return AtContextZero([&] { return CasSolveExprForVar(expr, var); });
}

}  // namespace tl
