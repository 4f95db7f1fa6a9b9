// What other applications and the program commands call of the statistics
// results: showing a result in the result window, the window's link word,
// and the residual list and Previous Reg graph services of the calculations.
#pragma once

#include <cstdint>

#include "stats/stat_calc_setup.h"

namespace tl {

class OsAppView;

// Shows the set-up's result in a result window (window type 241); false for
// any other window.
bool StatShowResultIn(OsAppView* window, const StatCalcSetup& setup, bool closeOnCommand);
bool StatSetResultViewMode(OsAppView* window, std::int32_t mode);

}  // namespace tl
