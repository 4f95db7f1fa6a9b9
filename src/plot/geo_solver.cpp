#include "plot/geo_solver.h"

#include <utility>

#include "plot/plot_constants.h"
#include "plot/plot_state.h"

namespace tl {

namespace {

// 1e-30, the pivot below which a system is singular in either mode.
constexpr BcdReal kSolverPivotFloor{{0x01}, 0x0970};

bool GeometryMode() {
    return PlotGlobals().solverMode != kGeoSolverStrict;
}

bool BelowFloor(const BcdValue& v) {
    return BcdValAbs(v) < PlotVal(kSolverPivotFloor);
}

// The mode's zero test on a diagonal element.
bool ZeroInMode(const BcdValue& v) {
    return GeometryMode() ? PlotIsTiny(v) : BelowFloor(v);
}

BcdValue Divide(const BcdValue& num, const BcdValue& den) {
    if (GeometryMode() || !PlotIsFinite(num) || !PlotIsFinite(den) || ZeroInMode(den))
        return PlotDivGuarded(num, den);
    return num / den;
}

}  // namespace

std::uint8_t GeoSolverMode() {
    return PlotGlobals().solverMode;
}

GeoSolverModeScope::GeoSolverModeScope(std::uint8_t mode) : saved_(PlotGlobals().solverMode) {
    PlotGlobals().solverMode = mode;
}

GeoSolverModeScope::~GeoSolverModeScope() {
    PlotGlobals().solverMode = saved_;
}

bool GeoSolveRowsSmall(int n, BcdValue* a, BcdValue* b, BcdValue* x, std::uint32_t& singular,
                       int stride) {
    singular = 0;
    if (n < 1 || stride < n) {
        singular = 1;
        return false;
    }
    auto at = [a, stride](int r, int c) -> BcdValue& { return a[r * stride + c]; };
    if (n == 1) {
        if (BelowFloor(at(0, 0))) {
            singular = 1;
            return false;
        }
        x[0] = Divide(b[0], at(0, 0));
        return true;
    }
    for (int i = 0; i + 1 < n; ++i) {
        int pivot = i;
        BcdValue largest;
        for (int r = i; r < n; ++r) {
            const BcdValue size = BcdValAbs(at(r, i));
            if (size > largest) {
                largest = size;
                pivot = r;
            }
        }
        if (BelowFloor(largest)) {
            singular = 1;
            return false;
        }
        if (pivot != i) {
            for (int j = i; j < n; ++j) std::swap(at(i, j), at(pivot, j));
            std::swap(b[i], b[pivot]);
        }
        const BcdValue m = BcdValNegate(BcdValReciprocal(at(i, i)));
        for (int r = i + 1; r < n; ++r) {
            const BcdValue f = PlotMul(at(r, i), m);
            b[r] = b[r] + PlotMul(f, b[i]);
            for (int j = i + 1; j < n; ++j) at(r, j) = at(r, j) + PlotMul(f, at(i, j));
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        BcdValue t;
        for (int j = i + 1; j < n; ++j) t = t + PlotMul(at(i, j), x[j]);
        x[i] = ZeroInMode(at(i, i)) ? BcdValue() : Divide(b[i] - t, at(i, i));
    }
    return true;
}

}  // namespace tl
