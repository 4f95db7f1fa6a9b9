#include "plot/plot_state.h"

#include <new>

namespace tl {

namespace {

BcdValue* HeapAlloc(std::size_t n) {
    return new (std::nothrow) BcdValue[n];
}

PlotState g_plot{HeapAlloc, 1};

}  // namespace

PlotState& PlotGlobals() {
    return g_plot;
}

void PlotResetState() {
    g_plot = PlotState{HeapAlloc, 1};
}

}  // namespace tl
