// The statistics results as variables of "system": each is named by the two
// bytes of the command token of its keyword, so that typing the keyword
// reads it. The codes come from the command-token table.
#pragma once

#include <cstdint>

namespace tl {

enum class StatResult {
    kResidual, kNStat, kMeanX, kSumX, kSumX2, kPopSdX, kSampleSdX, kMinX, kMaxX,
    kMeanY, kSumY, kSumY2, kSumXY, kPopSdY, kSampleSdY, kMinY, kMaxY,
    kACoef, kBCoef, kCCoef, kDCoef, kECoef, kRCorr, kR2Corr, kMSe,
    kQ1, kMed, kQ3, kModeList, kModeN, kModeF, kHStart, kHStep,
    kMedX1, kMedX2, kMedX3, kMedY1, kMedY2, kMedY3,
    kProb, kZValue, kMean1, kMean2, kSd1, kSd2, kPooledSd, kN1, kN2,
    kPHat, kPHat1, kPHat2, kTValue, kDf, kSStat, kChi2Value, kExpected, kFValue,
    kDfA, kSumSA, kMeanSA, kFValueA, kProbA, kDfB, kSumSB, kMeanSB, kFValueB, kProbB,
    kDfAB, kSumSAB, kMeanSAB, kFValueAB, kProbAB, kDfErr, kSumSErr, kMeanSErr,
    kLInterval, kRInterval, kZLower, kZUpper, kInvN1, kInvN2, kTLower, kTUpper,
    kXInv, kSigmaX, kSX, kSigmaY, kSY, kSX1, kSX2, kSPX,
    kCount
};

// The variable name code of a result, from the token table.
std::uint16_t StatResultCode(StatResult result);

// The standard error of the least-squares slope has no keyword: it is read
// by its code only.
inline constexpr std::uint16_t kStatSlopeErrorCode = 0xE4DC;

}  // namespace tl
