// The graph window's status bar: the pen's coordinates while the pen is down
// on the graph, the settings otherwise.
#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/graph_window_variants.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"

namespace tl {

GuiBottomBar* GraphWindow::CreateBottomBar() {
    return new GraphStatusBar(false);
}

GuiBottomBar* GraphWindowVariant3002::CreateBottomBar() {
    return new GraphStatusBar(true);
}

void GraphWindow::GraphStatusRefresh() {
    if (auto* bar = dynamic_cast<GraphStatusBar*>(BottomBar())) bar->Refresh();
}

void GraphWindow::GraphStatusShowCoordinates() {
    auto* bar = dynamic_cast<GraphStatusBar*>(BottomBar());
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!bar || !pm) return;
    bar->EnterHintMode();
    bar->ShowCoordinates(pm->LastPenPoint(), Controller());
}

}  // namespace tl
