// The figure library's process-wide state: the makers that later libraries
// register for the type codes they build.
#pragma once

#include <array>

#include "apps/geometry/figures/geo_curve_result.h"
#include "apps/geometry/figures/geo_figure_factory.h"

namespace tl {

struct GeoFiguresState {
    // By type code; null where this library's own class (or none) is made.
    std::array<GeoFigureMaker, kGeoLastTypeCode + 1> registered{};
    // The algebra's classification of curve expressions; null until the
    // library that holds it registers it.
    GeoCasEvaluateFn casEvaluate = nullptr;
};

GeoFiguresState& GeoFiguresGlobals();
void GeoFiguresResetState();

}  // namespace tl
