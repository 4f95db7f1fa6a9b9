#include "algebra/calculus/cas_calculus_register.h"

#include "algebra/calculus/cas_curve_lines.h"
#include "algebra/calculus/cas_delta.h"
#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_diff.h"
#include "algebra/calculus/cas_gamma.h"
#include "algebra/calculus/cas_gosper.h"
#include "algebra/calculus/cas_dsolve.h"
#include "algebra/calculus/cas_integral.h"
#include "algebra/calculus/cas_integral_const.h"
#include "algebra/calculus/cas_integrate_definite.h"
#include "algebra/calculus/cas_integrate_dominant.h"
#include "algebra/calculus/cas_integrate_half_angle.h"
#include "algebra/calculus/cas_integrate_rational.h"
#include "algebra/calculus/cas_integrate_roots.h"
#include "algebra/calculus/cas_integrate_split.h"
#include "algebra/calculus/cas_integrate_subst.h"
#include "algebra/calculus/cas_integrate_transcendental.h"
#include "algebra/calculus/cas_limit.h"
#include "algebra/calculus/cas_pi_product.h"
#include "algebra/calculus/cas_rsolve.h"
#include "algebra/calculus/cas_sigma.h"
#include "algebra/calculus/cas_sum_poly.h"
#include "algebra/calculus/cas_taylor.h"
#include "algebra/calculus/cas_transform.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/solve/cas_calculus_hooks.h"

namespace tl {

namespace {

constexpr CasHandlerEntry kHandlers[] = {
    {kExprDiff, CasFnDiff},
    {kExprIntegral, CasFnIntegral},
    {kExprLim, CasFnLim},
    {kExprTaylor, CasFnTaylor},
    {kExprConst, CasFnConst},
    {kExprConstN, CasFnConst},
    {kExprHeavisideKind, CasFnHeaviside},
    {kExprDeltaKind, CasFnDelta},
    {kExprGammaKind, CasFnGamma},
    {kExprArcLenKind, CasFnArcLen},
    {kExprImpDiffKind, CasFnImpDiff},
    {kExprTanLineKind, CasFnTanLine},
    {kExprNormalKind, CasFnNormal},
    {kExprPiProduct, CasFnPiProduct},
    {kExprSigmaSum, CasFnSigmaSum},
    {kExprSequenceKind, CasFnSequence},
    {kExprSumSeqKind, CasFnSumSeq},
    {kExprRSolveKind, CasFnRSolve},
    {kExprDSolveKind, CasFnDSolve},
    {kExprLaplace, CasFnLaplace},
    {kExprInvLaplace, CasFnInvLaplace},
    {kExprFourier, CasFnFourier},
    {kExprInvFourier, CasFnInvFourier},
};

}  // namespace

void CasCalculusRegister() {
    CasRegisterHandlers(kHandlers);
    CasSetCalculusHooks({.derivative = CasDerivative,
                         .heavisideNormalizeSign = CasHeavisideNormalizeSign,
                         .deltaRewrite = CasDeltaRewrite,
                         .expandFactorialShifts = CasExpandFactorialShifts});
    CasSetIntegrationStages({.rational = CasIntegrateRationalStage,
                             .dominantSubterm = CasDominantSubtermCopy,
                             .polyInDominant = CasIntegratePolyInDominantStage,
                             .timesDiff = CasIntegrateTimesDiff,
                             .transcendental = CasIntegrateTermsTranscendental,
                             .roots = CasIntegrateWithRootsStage,
                             .substitution = CasIntegrateBySubst,
                             .halfAngle = CasIntegrateHalfAngleRetry});
    CasSetSolveServices({.limitInternal = CasLimitService, .domainEdgeTest = CasLimitOutsideDomain});
    CasSetSolveServices({.tangentPoleFactor = CasCollectTanPoles,
                         .piecewiseBoundaryFactor = CasCollectPiecewiseBounds,
                         .finCalcCaseFactor = CasCollectFinCalcFactors,
                         .expandConstnInRange = CasConstnValuesInRange});
}

}  // namespace tl
