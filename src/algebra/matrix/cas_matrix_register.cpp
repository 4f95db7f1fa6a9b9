#include "algebra/matrix/cas_matrix_register.h"

#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/matrix/cas_angle_coords.h"
#include "algebra/matrix/cas_determinant.h"
#include "algebra/matrix/cas_dms.h"
#include "algebra/matrix/cas_eigen.h"
#include "algebra/matrix/cas_extremum.h"
#include "algebra/matrix/cas_factorial.h"
#include "algebra/matrix/cas_fft.h"
#include "algebra/matrix/cas_int_parts.h"
#include "algebra/matrix/cas_inverse.h"
#include "algebra/matrix/cas_list_build.h"
#include "algebra/matrix/cas_list_stats.h"
#include "algebra/matrix/cas_lu_qr.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/matrix/cas_mat_kinds.h"
#include "algebra/matrix/cas_mat_shape_fns.h"
#include "algebra/matrix/cas_max_pair.h"
#include "algebra/matrix/cas_mod.h"
#include "algebra/matrix/cas_norms.h"
#include "algebra/matrix/cas_num_integrate.h"
#include "algebra/matrix/cas_prop_frac.h"
#include "algebra/matrix/cas_range_appoint.h"
#include "algebra/matrix/cas_numeric_value.h"
#include "algebra/matrix/cas_rand_fns.h"
#include "algebra/matrix/cas_row_reduce.h"
#include "algebra/matrix/cas_round_fns.h"
#include "algebra/matrix/cas_sort.h"
#include "algebra/matrix/cas_vectors.h"
#include "algebra/matrix/stat_random.h"

namespace tl {

namespace {

constexpr CasHandlerEntry kHandlers[] = {
    {kExprMatrix, CasEvalMatrixNode},
    {kExprDim, CasFnDim},
    {kExprRowDim, CasFnRowDim},
    {kExprColDim, CasFnColDim},
    {kExprTrn, CasFnTrn},
    {kExprAugment, CasFnAugment},
    {kExprIdent, CasFnIdent},
    {kExprFill, CasFnFill},
    {kExprSubMat, CasFnSubMat},
    {kExprDiag, CasFnDiag},
    {kExprMatToList, CasFnMatToList},
    {kExprListToMat, CasFnListToMat},
    {kExprSwap, CasFnSwap},
    {kExprMRow, CasFnMRow},
    {kExprMRowAdd, CasFnMRowAdd},
    {kExprRowAdd, CasFnRowAdd},
    {kExprNorm, CasFnNorm},
    {kExprColNorm, CasFnColNorm},
    {kExprRowNorm, CasFnRowNorm},
    {kExprVariance, CasFnVariance},
    {kExprStdDev, CasFnStdDev},
    {kExprCrossP, CasFnCrossP},
    {kExprDotP, CasFnDotP},
    {kExprUnitV, CasFnUnitV},
    {kExprAngle, CasFnAngle},
    {kExprConjg, CasFnConjg},
    {kExprDegreeMark, CasFnDegreeMark},
    {kExprRadianMark, CasFnRadianMark},
    {kExprToRadianMark, CasFnToRadianMark},
    {kExprPlainAngleMark, CasFnPlainAngleMark},
    {kExprAngleSign, CasFnAngleSign},
    {kExprToPol, CasFnToPol},
    {kExprToCyl, CasFnToCyl},
    {kExprToSph, CasFnToSph},
    {kExprToRect, CasFnToRect},
    {kExprDms, CasFnDms},
    {kExprToDms, CasFnToDMS},
    {kExprRand, CasFnRand},
    {kExprFactorial, CasFnFactorial},
    {kExprNCr, CasFnNCr},
    {kExprNPr, CasFnNPr},
    {kExprIntPart, CasFnInt},
    {kExprIntg, CasFnIntg},
    {kExprFrac, CasFnFrac},
    {kExprMod, CasFnMod},
    {kExprFRound, CasFnFRound},
    {kExprSRound, CasFnSRound},
    {kExprPropFrac, CasFnPropFrac},
    {kExprRandList, CasFnRandList},
    {kExprSortA, CasFnSortA},
    {kExprSortD, CasFnSortD},
    {kExprMax, CasFnMax},
    {kExprMin, CasFnMin},
    {kExprMean, CasFnMean},
    {kExprMedian, CasFnMedian},
    {kExprQ1, CasFnQ1},
    {kExprQ3, CasFnQ3},
    {kExprPercentile, CasFnPercentile},
    {kExprMode, CasFnMode},
    {kExprSeq, CasFnSeq},
    {kExprSum, CasFnSum},
    {kExprProd, CasFnProd},
    {kExprCuml, CasFnCuml},
    {kExprDeltaList, CasFnDeltaList},
    {kExprPercent, CasFnPercent},
    {kExprSubList, CasFnSubList},
    {kExprRotate, CasFnRotate},
    {kExprShift, CasFnShift},
    {kExprPolyEval, CasFnPolyEval},
    {kExprEmptyList138, CasFnEmptyList138},
    {kExprFFT, CasFnFFTForward},
    {kExprIFFT, CasFnIFFT},
    {kExprRef, CasFnRef},
    {kExprRref, CasFnRref},
    {kExprRank, CasFnRank},
    {kExprDet, CasFnDet},
    {kExprLU, CasFnLU},
    {kExprQR, CasFnQR},
    {kExprEigVl, CasFnEigVl},
    {kExprEigVc, CasFnEigVc},
    {kExprRangeAppoint, CasFnRangeAppoint},
    {kExprFMin, CasFnFMin},
    {kExprFMax, CasFnFMax},
};

}  // namespace

void CasMatrixRegister() {
    CasRegisterHandlers(kHandlers);
    CasSetMatrixServices({
        .isNumericConst = CasMatIsNumericConst,
        .tryNumericValue = CasMatTryNumericValue,
        .matDet = CasMatDetService,
        .matInverse = CasMatInverseService,
        .eigenVectorsFor = CasEigenVectorsService,
        .scalarMatrix = CasMatScalar,
        .nodeToBcd = CasNodeToBcd,
        .fnAugment = CasFnAugment,
        .readRandomSeed = StatReadRandomSeedService,
        .fnFactorial = CasFnFactorial,
        .fnNCr = CasFnNCr,
        .fnIntg = CasFnIntg,
        .numIntegrate = CasNumIntegrate,
    });
}

}  // namespace tl
