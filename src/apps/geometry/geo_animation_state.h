// The Geometry library's process-wide animation state: whether a timer step
// of an animation run is being processed, for code that must tell such a
// step from an edit by the user.
#pragma once

namespace tl {

struct GeoAnimationState {
    bool tick = false;
};

GeoAnimationState& GeoAnimationGlobals();
void GeoAnimationResetState();

// True only while the Geometry window handles an animation timer step.
inline bool GeoAnimationTickActive() {
    return GeoAnimationGlobals().tick;
}

}  // namespace tl
