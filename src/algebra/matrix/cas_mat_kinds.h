// Node kinds (function codes) of the matrix, list and number functions that
// this library handles or builds.
#pragma once

#include <cstdint>

namespace tl {

inline constexpr std::uint8_t kExprConjg = 106;
inline constexpr std::uint8_t kExprTrn = 131;
inline constexpr std::uint8_t kExprDim = 132;
inline constexpr std::uint8_t kExprAugment = 133;
inline constexpr std::uint8_t kExprFill = 135;
inline constexpr std::uint8_t kExprMatToList = 136;
inline constexpr std::uint8_t kExprListToMat = 137;
inline constexpr std::uint8_t kExprCrossP = 139;
inline constexpr std::uint8_t kExprDotP = 140;
inline constexpr std::uint8_t kExprColDim = 141;
inline constexpr std::uint8_t kExprRowDim = 142;
inline constexpr std::uint8_t kExprSwap = 143;
inline constexpr std::uint8_t kExprMRow = 148;
inline constexpr std::uint8_t kExprMRowAdd = 149;
inline constexpr std::uint8_t kExprRowAdd = 150;
inline constexpr std::uint8_t kExprStdDev = 153;
inline constexpr std::uint8_t kExprVariance = 154;
inline constexpr std::uint8_t kExprSubMat = 155;
inline constexpr std::uint8_t kExprNorm = 156;
inline constexpr std::uint8_t kExprColNorm = 157;
inline constexpr std::uint8_t kExprRowNorm = 158;
inline constexpr std::uint8_t kExprUnitV = 159;
inline constexpr std::uint8_t kExprAngle = 165;
inline constexpr std::uint8_t kExprIntPart = 181;
inline constexpr std::uint8_t kExprDegreeMark = 184;
inline constexpr std::uint8_t kExprRadianMark = 185;
inline constexpr std::uint8_t kExprToRadianMark = 186;
inline constexpr std::uint8_t kExprPlainAngleMark = 187;
inline constexpr std::uint8_t kExprAngleSign = 188;
inline constexpr std::uint8_t kExprDms = 189;
inline constexpr std::uint8_t kExprToDms = 190;
inline constexpr std::uint8_t kExprToCyl = 192;
inline constexpr std::uint8_t kExprToPol = 193;
inline constexpr std::uint8_t kExprToRect = 194;
inline constexpr std::uint8_t kExprToSph = 195;

}  // namespace tl
