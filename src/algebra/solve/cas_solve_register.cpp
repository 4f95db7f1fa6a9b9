#include "algebra/solve/cas_solve_register.h"

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/solve/cas_collect_logs.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_conditions.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_logic.h"
#include "algebra/solve/cas_mod_numeric.h"
#include "algebra/solve/cas_modular.h"
#include "algebra/solve/cas_non_real_check.h"
#include "algebra/solve/cas_normal_relations.h"
#include "algebra/solve/cas_pi_multiple.h"
#include "algebra/solve/cas_relation_eval.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/solve/cas_truth.h"

namespace tl {

namespace {

constexpr std::uint8_t kJudgeKind = 202;

// Relations, logic, judge and piecewise.
constexpr CasHandlerEntry kConditionHandlers[] = {
    {kExprEqual, CasFnEquation},
    {kExprLess, CasFnRelation},
    {kExprGreater, CasFnRelation},
    {kExprLessEqual, CasFnRelation},
    {kExprGreaterEqual, CasFnRelation},
    {kExprAnd, CasFnLogic},
    {kExprOr, CasFnLogic},
    {kExprNot, CasFnLogic},
    {kExprXor, CasFnLogic},
    {kExprNotEqual, CasFnNotEqual},
    {kJudgeKind, CasFnJudge},
    {kExprPiecewise, CasFnPiecewise},
};

// The trigonometric and hyperbolic functions and their inverses.
constexpr CasHandlerEntry kTrigHandlers[] = {
    {kExprSin, CasFnSin},        {kExprCos, CasFnCos},        {kExprTan, CasFnTan},
    {kExprArcSin, CasFnInvSin},  {kExprArcCos, CasFnInvCos},  {kExprArcTan, CasFnInvTan},
    {kExprSinh, CasFnSinh},      {kExprCosh, CasFnCosh},      {kExprTanh, CasFnTanh},
    {kExprArSinh, CasFnInvSinh}, {kExprArCosh, CasFnInvCosh}, {kExprArTanh, CasFnInvTanh},
};

}  // namespace

void CasSolveRegister() {
    CasRegisterHandlers(kConditionHandlers);
    CasRegisterHandlers(kTrigHandlers);
    CasSetSolveServices({
        .sign = CasSign,
        .compare = CasCompare,
        .compareNumeric = CasCompareNumeric,
        .compareWithOne = CasCompareWithOne,
        .compareWithOneApprox = CasCompareWithOneApprox,
        .nonRealCheck = CasNonRealCheck,
        .isNonNegative = CasIsNonNegative,
        .conditionsEqual = CasConditionsEqual,
        .sameMagnitude = CasSameMagnitude,
        .hasSpecialFn = CasHasSpecialFn,
        .reducePiMultiple = CasReducePiMultiple,
        .collectLnTerms = CasCollectLnTerms,
        .collectLogTerms = CasCollectLogTerms,
        .normalizeRelations = CasNormalizeRelations,
        .sinOfPiMultiple = CasSinOfPiMultiple,
        .swapRelationSides = CasSwapRelationSides,
        .fnEquation = CasFnEquation,
        .reduceModP = CasReduceModP,
        .conjoinConditions = CasConjoinConditions,
        .exprMod = CasExprMod,
        .firstName = CasFirstName,
        .nodeToInt16Overflow = CasNodeToInt16Overflow,
        .nodeToInt16Domain = CasNodeToInt16Domain,
        .equationToDiff = CasEquationToDiff,
    });
}

}  // namespace tl
