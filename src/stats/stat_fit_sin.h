// The sinusoidal regression y = a sin(b x + c) + d. For a fixed frequency b
// the model is linear in its other parameters, so every trial b solves a
// 3 x 3 normal-equation system; b itself is the zero of the derivative of
// the residual sum of squares, found from a start at the data's zero
// crossings by a walk in fixed steps and Brent's method.
#pragma once

#include <vector>

#include "numbers/bcd_types.h"
#include "stats/stat_list_ref.h"

namespace tl {

// a, b, c, d into values (b and c in the angle unit of set-up flag 2, the
// rest 0); frequencies are not used. 0 or a code; the work variables are
// gone on return. evaluations, when given, counts the trial frequencies.
int StatFitSin(const StatListRef& x, const StatListRef& y, BcdReal values[7],
               int* evaluations = nullptr);

// Whether the ascending x values are equally spaced: every step within
// 5E-13 of the first step, relative. Steps are taken in the handheld's
// decimal arithmetic whatever the back-end. h is the first step when they
// are, else 0; such x values let the fit turn its sines and cosines from
// one point to the next instead of computing each.
bool StatSinSpacing(const std::vector<BcdReal>& x, BcdReal& h);

}  // namespace tl
