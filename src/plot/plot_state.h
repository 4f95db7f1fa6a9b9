// The plot library's process-wide state in one record, with one reset.
#pragma once

#include <cstddef>
#include <cstdint>

#include "numbers/bcd_value.h"

namespace tl {

// Makes a block of n reals for RealArray, or null when it cannot be had.
using RealArrayAllocFn = BcdValue* (*)(std::size_t n);

struct PlotState {
    // Where RealArray takes its blocks from: the heap by default; tests put in
    // an allocator that fails to reach the paths of a failed allocation.
    RealArrayAllocFn realArrayAlloc;
    // The small solver's tests and divisions: the geometry mode (1) or the
    // strict one (0). Changed only through GeoSolverModeScope.
    std::uint8_t solverMode;
};

PlotState& PlotGlobals();
// Back to the state at program start.
void PlotResetState();

}  // namespace tl
