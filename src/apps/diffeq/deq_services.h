// The DiffEq Graph application's start-up registration: the window makers
// of the graph window (239) and the editor (235).
#pragma once

namespace tl {

void DeqRegisterServices();

}  // namespace tl
