#include "apps/geometry/figures/geo_figures_state.h"

namespace tl {

GeoFiguresState& GeoFiguresGlobals() {
    static GeoFiguresState state;
    return state;
}

void GeoFiguresResetState() {
    GeoFiguresGlobals() = GeoFiguresState();
}

}  // namespace tl
