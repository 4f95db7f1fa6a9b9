#include "apps/graphfamily/grf_family_state.h"

#include "apps/graphfamily/grf_family_services.h"

namespace tl {

GrfFamilyState& GrfFamilyGlobals() {
    static GrfFamilyState state;
    return state;
}

void GrfFamilyResetState() {
    GrfFamilyGlobals() = GrfFamilyState{};
}

}  // namespace tl
