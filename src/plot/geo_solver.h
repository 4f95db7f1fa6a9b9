// The small dense solver shared by the geometry fits and the chart
// regressions: Gaussian elimination with partial pivoting on decimal reals.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"

namespace tl {

// The solver's two modes. Geometry: a diagonal below 1e-10 counts as zero and
// divisions are guarded (a divisor below 1e-10 gives a signed infinity).
// Strict: zero means below 1e-30 and finite operands divide plainly.
inline constexpr std::uint8_t kGeoSolverStrict = 0;
inline constexpr std::uint8_t kGeoSolverGeometry = 1;

std::uint8_t GeoSolverMode();

// Sets the mode for its lifetime and restores the one before on every exit,
// an unwinding error included, so no caller can leave the other mode on.
class GeoSolverModeScope {
public:
    explicit GeoSolverModeScope(std::uint8_t mode);
    ~GeoSolverModeScope();
    GeoSolverModeScope(const GeoSolverModeScope&) = delete;
    GeoSolverModeScope& operator=(const GeoSolverModeScope&) = delete;

private:
    std::uint8_t saved_;
};

// Solves A.X = B for n unknowns. A holds n rows of `stride` reals (stride >=
// n, only the first n columns used); A and B are destroyed. True when X was
// written. A pivot below 1e-30 sets singular to 1 and gives false with X
// unwritten; n < 1 or a stride below n is refused the same way. A zero
// diagonal met during back substitution gives a zero value, not a failure.
bool GeoSolveRowsSmall(int n, BcdValue* a, BcdValue* b, BcdValue* x, std::uint32_t& singular,
                       int stride);

}  // namespace tl
