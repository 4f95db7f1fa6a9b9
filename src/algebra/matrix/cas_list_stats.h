// The algebra's statistics on lists: max and min, mean, median, the
// quartiles, percentile and mode, each optionally weighted by a list of
// frequencies. Weighted forms walk the cumulative frequencies instead of
// expanding the data.
#pragma once

#include <cstdint>

#include "algebra/kernel/expr_node.h"

namespace tl {

inline constexpr std::uint8_t kExprMean = 100;
inline constexpr std::uint8_t kExprMedian = 101;
inline constexpr std::uint8_t kExprQ1 = 175;
inline constexpr std::uint8_t kExprQ3 = 176;
inline constexpr std::uint8_t kExprMode = 178;
inline constexpr std::uint8_t kExprPercentile = 223;
// The largest total frequency the quartile and percentile walks take.
inline constexpr int kCasMaxTotalFrequency = 32767;

// Equal elements (difference zero, or equal trees) merged into their first
// occurrence, whose frequency takes the later one's; both lists in place.
void CasMergeDuplicates(ExprNode* data, ExprNode* freqs);
// Every pair whose frequency is zero removed; both lists in place.
void CasDropZeroFreq(ExprNode* data, ExprNode* freqs);

ExprNode* CasFnMax(ExprNode* node);
ExprNode* CasFnMin(ExprNode* node);
ExprNode* CasFnMean(ExprNode* node);
ExprNode* CasFnMedian(ExprNode* node);
ExprNode* CasFnQ1(ExprNode* node);
ExprNode* CasFnQ3(ExprNode* node);
ExprNode* CasFnPercentile(ExprNode* node);
ExprNode* CasFnMode(ExprNode* node);

}  // namespace tl
