// The logistic regression y = c / (1 + a e^(-b x)): start values from the
// trapezoid integrals of the data (the curve satisfies y' = b y - (b/c) y^2,
// a linear model once integrated), refined by at most ten Newton passes on
// the residual sum of squares with a line search and a steepest-descent
// fallback.
#pragma once

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// a, b, c into values (the rest 0); frequencies are not used. 0 or a code;
// the work variables are gone on return.
int StatFitLogistic(const StatListRef& x, const StatListRef& y, BcdReal values[7]);
// The same fit with back-end 0's per-point steps carried on the doubles they
// read (onDoubles, as StatFitLogistic runs it) or on the digits alone: the
// same bytes either way.
int StatFitLogisticSteps(const StatListRef& x, const StatListRef& y, BcdReal values[7],
                         bool onDoubles);

}  // namespace tl
