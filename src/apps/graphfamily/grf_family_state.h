// The graph-family library's process-wide state in one record with one reset.
#pragma once

#include "apps/graphfamily/graph3d_window.h"

namespace tl {

struct GrfFamilyState {
    // The 3D graph's viewing angles, shared by its windows.
    Graph3DShared angles;
    // The sequence editor's progress meter at the end of its last store;
    // -1 before any store.
    int lastStoreMeter = -1;
};

GrfFamilyState& GrfFamilyGlobals();

}  // namespace tl
