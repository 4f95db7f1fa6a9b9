#include "apps/geometry/geo_animation_state.h"

namespace tl {

namespace {
GeoAnimationState g_state;
}  // namespace

GeoAnimationState& GeoAnimationGlobals() {
    return g_state;
}

void GeoAnimationResetState() {
    g_state = GeoAnimationState();
}

}  // namespace tl
