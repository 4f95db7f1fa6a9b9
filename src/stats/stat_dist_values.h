// The distribution functions for callers that hold plain values (the algebra
// and the financial evaluator): each builds a fresh argument record, runs the
// record function and copies the results out. Each returns the status.
#pragma once

#include <cstdint>

#include "numbers/bcd_types.h"

namespace tl {

int StatNormPDValue(const BcdReal& x, const BcdReal& sigma, const BcdReal& mu, BcdReal& density);
// With zLow given, also the standardized bounds (zUp must then be given too).
int StatNormCDValue(const BcdReal& lower, const BcdReal& upper, const BcdReal& sigma,
                    const BcdReal& mu, BcdReal& probability, BcdReal* zLow = nullptr,
                    BcdReal* zUp = nullptr);
// With `second` given and the center tail, the two bounds in order: the
// smaller through `x`, the larger through `second`.
int StatInvNormCDValue(std::int32_t tail, const BcdReal& area, const BcdReal& sigma,
                       const BcdReal& mu, BcdReal& x, BcdReal* second = nullptr);
int StatChiPDValue(const BcdReal& x, const BcdReal& df, BcdReal& density);
int StatChiCDValue(const BcdReal& lower, const BcdReal& upper, const BcdReal& df,
                   BcdReal& probability);
int StatPoissonPDValue(const BcdReal& x, const BcdReal& lambda, BcdReal& density);
int StatTPDValue(const BcdReal& x, const BcdReal& df, BcdReal& density);
// With tLow given, also the two bounds as given (tUp must then be given too).
int StatTCDValue(const BcdReal& lower, const BcdReal& upper, const BcdReal& df,
                 BcdReal& probability, BcdReal* tLow = nullptr, BcdReal* tUp = nullptr);

}  // namespace tl
