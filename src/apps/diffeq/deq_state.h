// The DiffEq library's process-wide state: the answers that the curve
// figures' library registers about graph figures.
#pragma once

#include "apps/diffeq/deq_graph_figures.h"

namespace tl {

struct DeqState {
    DeqGraphQueries graphQueries;
};

DeqState& DeqGlobals();
void DeqResetState();

}  // namespace tl
