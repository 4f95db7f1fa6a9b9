#include "algebra/solve/cas_solve_register.h"

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/solve/cas_assist_actions.h"
#include "algebra/solve/cas_collect.h"
#include "algebra/solve/cas_collect_logs.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_complex_angle.h"
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_complex_fn.h"
#include "algebra/solve/cas_complex_value.h"
#include "algebra/solve/cas_conditions.h"
#include "algebra/solve/cas_conics_form.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_diff_integral.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_exp_rewrite.h"
#include "algebra/solve/cas_expand_sides.h"
#include "algebra/solve/cas_factor_commands.h"
#include "algebra/solve/cas_factor_complex.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_log_exp.h"
#include "algebra/solve/cas_logic.h"
#include "algebra/solve/cas_merge_powers.h"
#include "algebra/solve/cas_mod_numeric.h"
#include "algebra/solve/cas_modular.h"
#include "algebra/solve/cas_non_real_check.h"
#include "algebra/solve/cas_normal_relations.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_pixel_tests.h"
#include "algebra/solve/cas_pi_multiple.h"
#include "algebra/solve/cas_relation_eval.h"
#include "algebra/solve/cas_signum_abs.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_simplify_logs.h"
#include "algebra/solve/cas_solve_inequality.h"
#include "algebra/solve/cas_solve_one.h"
#include "algebra/solve/cas_solve_state.h"
#include "algebra/solve/cas_substitute.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig.h"
#include "algebra/solve/cas_trig_kinds.h"
#include "algebra/solve/cas_trig_rewrite.h"
#include "algebra/solve/cas_truth.h"

namespace tl {

namespace {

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
    {kExprJudge, CasFnJudge},
    {kExprPiecewise, CasFnPiecewise},
};

// The trigonometric and hyperbolic functions and their inverses.
constexpr CasHandlerEntry kTrigHandlers[] = {
    {kExprSin, CasFnSin},        {kExprCos, CasFnCos},        {kExprTan, CasFnTan},
    {kExprArcSin, CasFnInvSin},  {kExprArcCos, CasFnInvCos},  {kExprArcTan, CasFnInvTan},
    {kExprSinh, CasFnSinh},      {kExprCosh, CasFnCosh},      {kExprTanh, CasFnTanh},
    {kExprArSinh, CasFnInvSinh}, {kExprArCosh, CasFnInvCosh}, {kExprArTanh, CasFnInvTanh},
};

// Real and imaginary parts and the complex expansion.
constexpr CasHandlerEntry kComplexHandlers[] = {
    {kExprCExpand, CasFnCExpand},
    {kExprRe, CasFnRe},
    {kExprIm, CasFnIm},
};

// signum, abs and arg; the exponential and the logarithms.
constexpr CasHandlerEntry kLogHandlers[] = {
    {kExprSignum, CasFnSignum}, {kExprAbs, CasFnAbs}, {kExprArg, CasFnArg},
    {kExprExp, CasFnExp},       {kExprLn, CasFnLn},   {kExprLog, CasFnLog},
};

// The side selectors of relations and the expand command.
constexpr CasHandlerEntry kRewriteHandlers[] = {
    {kExprGetLeft, CasFnGetLeft},
    {kExprGetRight, CasFnGetRight},
    {kExprExpand, CasFnExpand},
};

// Numerators and denominators, collect and combine, and the trigonometric
// and exponential rewrites.
constexpr CasHandlerEntry kFractionHandlers[] = {
    {kExprNumerator, CasFnNumerator}, {kExprDenominator, CasFnDenominator},
    {kExprCollect, CasFnCollect},     {kExprCollectAssist, CasFnCollect},
    {kExprCombine, CasFnCombine},     {kExprTCollect, CasFnTCollect},
    {kExprTExpand, CasFnTExpand},     {kExprExpToTrig, CasFnExpToTrig},
    {kExprTrigToExp, CasFnTrigToExp}, {kExprSimplify, CasFnSimplify},
};

// factor, rFactor and factorOut.
constexpr std::uint8_t kExprRFactor = 80;
constexpr CasHandlerEntry kFactorHandlers[] = {
    {kExprFactor, CasFnFactor},
    {kExprRFactor, CasFnRFactor},
    {kExprFactorOut, CasFnFactorOut},
};

// solve for one equation.
constexpr CasHandlerEntry kSolveHandlers[] = {
    {kExprSolve, CasFnSolve},
    {kExprConicsFormKind, CasFnConicsForm},
};

// plotTest and pxlTest.
constexpr CasHandlerEntry kPixelHandlers[] = {
    {kExprPlotTestKind, CasFnPlotTest},
    {kExprPxlTestKind, CasFnPxlTest},
};

}  // namespace

void CasSolveRegister() {
    CasResetSolveState();
    CasRegisterHandlers(kConditionHandlers);
    CasRegisterHandlers(kTrigHandlers);
    CasRegisterHandlers(kComplexHandlers);
    CasRegisterHandlers(kLogHandlers);
    CasRegisterHandlers(kRewriteHandlers);
    CasRegisterHandlers(kFractionHandlers);
    CasRegisterHandlers(kFactorHandlers);
    CasRegisterHandlers(kSolveHandlers);
    CasRegisterHandlers(kPixelHandlers);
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
        .argOfComplex = CasArgOfComplex,
        .complexExpandTree = CasComplexExpandTree,
        .complexToSum = CasComplexToSum,
        .complexToSumEval = CasComplexToSumEval,
        .factorExpr = CasFactorExpr,
        .factorNumDen = CasFactorNumDen,
        .lnComplexArg = CasLnComplexArg,
        .logComplexArg = CasLogComplexArg,
        .logToLn = CasLogToLn,
        .collectLnTerms = CasCollectLnTerms,
        .collectLogTerms = CasCollectLogTerms,
        .normalizeRelations = CasNormalizeRelations,
        .productTidyPass = CasProductTidyPass,
        .simplifyExpr = CasSimplifyExpr,
        .simplifyPass = CasSimplifyPass,
        .sinOfPiMultiple = CasSinOfPiMultiple,
        .swapRelationSides = CasSwapRelationSides,
        .mergeEqualRationalPowers = CasMergeEqualRationalPowers,
        .fnEquation = CasFnEquation,
        .reduceModP = CasReduceModP,
        .solveInequality = CasSolveInequality,
        .splitNumDen = CasSplitNumDenDeep,
        .assistTimes = CasAssistTimes,
        .assistPlus = CasAssistPlus,
        .assistPower = CasAssistPower,
        .assistAbs = CasAssistAbs,
        .assistExp = CasAssistExp,
        .assistElementary = CasAssistElementary,
        .assistExpand = CasAssistExpand,
        .assistSimplify = CasAssistSimplify,
        .assistLogic = CasAssistLogic,
        .assistNegate = CasAssistNegate,
        .assistSubtract = CasAssistSubtract,
        .assistDivide = CasAssistDivide,
        .assistSqrt = CasAssistSqrt,
        .assistPercent = CasAssistPercent,
        .assistKind55 = CasAssistKind55,
        .assistKind123 = CasAssistKind123,
        .assistPiecewisePrep = CasAssistPiecewisePrep,
        .assistInsertPrep = CasAssistInsertPrep,
        .assistEvalTailArgs = CasAssistEvalTailArgs,
        .cancelDiffOfIntegral = CasCancelDiffOfIntegral,
        .angleOfParts = CasAngleOfParts,
        .makeComplex = CasMakeComplex,
        .imCore = CasImCore,
        .reCore = CasReCore,
        .conjoinConditions = CasConjoinConditions,
        .exprMod = CasExprMod,
        .factorInVar = CasFactorForPartialFractions,
        .degreeIn = CasDegreeIn,
        .firstName = CasFirstName,
        .nodeToInt16Overflow = CasNodeToInt16Overflow,
        .nodeToInt16Domain = CasNodeToInt16Domain,
        .equationToDiff = CasEquationToDiff,
        .substituteVariables = CasSubstituteVariables,
        .solveExprForVar = CasSolveExprForVarService,
        .toSingleFraction = CasToSingleFraction,
    });
}

}  // namespace tl
