// The special functions behind the chi-square, Poisson, Student t, F and
// binomial distributions. They check no argument (their callers do); each
// writes its result through `out` and returns the code the result carries.
#pragma once

#include "numbers/bcd_types.h"

namespace tl {

// ln Gamma(x); -2147483648 for x < 0.
int StatLnGamma(const BcdReal& x, BcdReal& out);
// The series factor of P(a, x) (x < a + 1) and the continued-fraction factor
// of Q(a, x) (x >= a + 1). A series that has not met its stop test within its
// usual number of steps goes on up to the bound below, so that shape
// parameters in the millions still converge; past the bound the result is
// error 53. A break makes the result error 1.
int StatGammaSeries(const BcdReal& a, const BcdReal& x, BcdReal& out);
int StatGammaContFrac(const BcdReal& a, const BcdReal& x, BcdReal& out);
// The regularized incomplete gamma functions P(a, x) and Q = 1 - P.
int StatGammaP(const BcdReal& a, const BcdReal& x, BcdReal& out);
int StatGammaQ(const BcdReal& a, const BcdReal& x, BcdReal& out);
// ln B(x, 1/2) and ln B(a, b).
int StatLnBetaHalf(const BcdReal& x, BcdReal& out);
int StatLnBeta(const BcdReal& a, const BcdReal& b, BcdReal& out);
// ln[(1 + x^2/n)^(-(n+1)/2) / sqrt(n)], the variable part of the log t density.
int StatTLogKernel(const BcdReal& x, const BcdReal& n, BcdReal& out);

// The step bounds of the two incomplete-gamma series: the usual count, and
// the bound a series that has not converged may run to (enough for shape
// parameters up to about 2E6).
inline constexpr int kStatSeriesUsualSteps = 499;
inline constexpr int kStatSeriesMaxSteps = 20000;
inline constexpr int kStatContFracUsualSteps = 100;
inline constexpr int kStatContFracMaxSteps = 250000;

}  // namespace tl
