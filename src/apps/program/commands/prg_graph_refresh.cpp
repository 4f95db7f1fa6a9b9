#include "apps/program/commands/prg_graph_refresh.h"

#include "algebra/kernel/cas_modes.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/program/prg_state.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "os/os_application.h"

namespace tl {

namespace {

// The graph window's controller, or null when the current application shows
// no graph window.
const GraphController* ShownGraph() {
    OsApplication* app = OsCurrentApplication();
    if (!app) return nullptr;
    OsAppView* active = app->ActiveWindow();
    for (OsAppView* v : {active, app->OtherWindow(active)})
        if (auto* w = dynamic_cast<GraphWindow*>(v); w && w->TypeCode() == GraphWindow::kWindowType)
            return &w->Controller();
    return nullptr;
}

}  // namespace

void PrgRefreshGraphEditors() {
    GrfNotifyGraphEditors(false);
    CasSetDefineFlag(0);
}

void PrgRepostTableGraph() {
    if (const auto repost = PrgGlobals().hooks.repostTableGraph) repost();
}

void PrgRepostSequenceGraph() {
    if (const auto repost = PrgGlobals().hooks.repostSequenceGraph) repost();
}

void PrgPumpGuiOnce() {
    if (GuiMessageQueue* queue = GuiGetMessageQueue(); queue && GuiGetPresentation())
        GuiRunModalLoop(queue);
}

int PrgGraphPixelTest(int column, int row) {
    return GrfGraphPixelTest(ShownGraph(), column, row);
}

int PrgGraphPointToPixel(const BcdReal& x, const BcdReal& y) {
    return GrfGraphPointTest(ShownGraph(), x, y);
}

}  // namespace tl
