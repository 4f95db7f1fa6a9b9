// Two-variable statistics, the least-squares line that the linear,
// logarithmic, exponential and power regressions are built on, the powers
// of the polynomial fits and the residual pass after every regression.
#pragma once

#include <vector>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// Model types of the residual pass.
enum StatModelType {
    kStatModelLinear = 1,
    kStatModelQuad = 2,
    kStatModelCubic = 3,
    kStatModelQuart = 4,
    kStatModelLog = 5,
    kStatModelExp = 6,
    kStatModelAbExp = 7,
    kStatModelPower = 8,
    kStatModelSin = 9,
    kStatModelLogistic = 10,
};

// 0, or 1 with the error value in sum.
int StatSumXY(const StatListRef& x, const StatListRef& y, BcdReal& sum);
int StatSumXYFreq(const StatListRef& x, const StatListRef& y, const StatListRef& freq,
                  BcdReal& sum);

// Slope, intercept, 0, 0, 0, r, r squared of the least-squares line; the sums
// run over values shifted by the lists' minima. 0 or a code.
int StatLinearFit(const StatListRef& x, const StatListRef& y, const StatListRef& freq,
                  bool weighted, BcdReal values[7]);
struct StatLogSides;
// The same where `written` holds, for a side (x or y), the elements its list
// was just written with and their doubles on back-end 0: they are taken
// instead of reading the list back. A side without both is read.
int StatLinearFit(const StatListRef& x, const StatListRef& y, const StatListRef& freq,
                  bool weighted, BcdReal values[7], const StatLogSides& written);

// x to the power k (1 to 8) by squares and products: 0, or 53 with out = x.
int StatPowerOf(const BcdReal& x, int k, BcdReal& out);
// out[j] for j from 1 to upTo (at most 8), each as StatPowerOf(x, j) gives
// it, sharing the squarings.
void StatPowersOf(const BcdReal& x, int upTo, BcdReal out[9]);

// The natural logarithms of the x and y elements that a fit through
// transformed data took, all finite, in list order; a side that was not
// transformed stays empty.
struct StatLogSides {
    std::vector<BcdReal> x, y;
    // Back-end 0's doubles of x and y, where every one of a side's
    // logarithms was taken on them (else empty).
    std::vector<double> xd, yd;
};

// The mean square error of a fitted model and, for the polynomials of degree
// 2 to 4, r squared. Trouble with a figure leaves an error value in it and
// returns 0; list trouble, a break or a read failure return their code.
// `logs`, when given, holds what the fit of the same lists just took: those
// logarithms are read instead of taken again.
int StatFitStatistics(int type, const StatListRef& x, const StatListRef& y,
                      const StatListRef& freq, const BcdReal coefs[5], bool weighted,
                      BcdReal& mse, BcdReal& r2, const StatLogSides* logs = nullptr);

}  // namespace tl
