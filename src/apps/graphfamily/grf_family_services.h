// The graph-family library's registration at start-up: the 3D graph
// editor (209) and the 3D graph window (207, also request 3101).
#pragma once

namespace tl {

void GrfFamilyRegisterServices();
void GrfFamilyResetState();

}  // namespace tl
