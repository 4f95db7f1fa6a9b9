// The geometric distribution (the trial of the first success) and the
// hypergeometric distribution (x successes in a sample of n drawn without
// replacement from a population of N that holds M successes).
#pragma once

#include "numbers/bcd_types.h"
#include "stats/stat_chi_poisson.h"  // StatDiscreteArgs

namespace tl {

// p in `parameter`.
int StatGeoPD(StatDiscreteArgs& args);
// P(X <= x).
int StatGeoCDKernel(StatDiscreteArgs& args);
int StatGeoCDRange(const BcdReal& lower, const BcdReal& upper, const BcdReal& p, BcdReal& out);
// Without a lower bound, P(X <= upper).
int StatGeoCD(const BcdReal* lower, const BcdReal& upper, const BcdReal& p, BcdReal& out);
// The smallest integer x >= 1 with P(X <= x) >= area.
int StatInvGeoCD(const BcdReal& area, const BcdReal& p, BcdReal& out);
int StatGeoPDValue(const BcdReal& x, const BcdReal& p, BcdReal& out);

// P(X = x) with the argument checks.
int StatHypergeoPD(const BcdReal& x, const BcdReal& n, const BcdReal& m, const BcdReal& total,
                   BcdReal& out);
// P(X = x) without checks: exact coefficients below a population of 20,
// logarithms of them from there on; 0 outside the support.
int StatHypergeoPDKernel(const BcdReal& x, const BcdReal& n, const BcdReal& m, const BcdReal& total,
                         BcdReal& out);
int StatHypergeoPDExact(const BcdReal& x, const BcdReal& n, const BcdReal& m, const BcdReal& total,
                        BcdReal& out);
// The sum of P(X = i) for i from lower (0 without one) to upper.
int StatHypergeoCD(const BcdReal* lower, const BcdReal& upper, const BcdReal& n, const BcdReal& m,
                   const BcdReal& total, BcdReal& out);
// The smallest x whose cumulative sum reaches area; the search ends at the
// top of the support, min(n, M), when the rounded sum stays below the area.
int StatInvHypergeoCD(const BcdReal& area, const BcdReal& n, const BcdReal& m, const BcdReal& total,
                      BcdReal& out);

}  // namespace tl
