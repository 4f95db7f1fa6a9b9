#include "apps/graphfamily/grf_family_services.h"

#include "apps/graphfamily/conics_editor.h"
#include "apps/graphfamily/conics_graph_window.h"
#include "apps/graphfamily/graph3d_editor.h"
#include "apps/graphfamily/graph3d_window.h"
#include "os/os_window_registry.h"

namespace tl {

void GrfFamilyRegisterServices() {
    OsRegisterWindowMaker(
        Graph3DWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new Graph3DWindow(rect, app);
        });
    OsRegisterWindowMaker(
        Graph3DEditorWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new Graph3DEditorWindow(rect, app);
        });
    OsRegisterWindowMaker(ConicsEditorWindow::kWindowType, [](const GuiRect& r, OsApplication* a, const OsWindowArgs&) -> OsAppView* { return new ConicsEditorWindow(r, a); });
    OsRegisterWindowMaker(ConicsGraphWindow::kVariant, [](const GuiRect& r, OsApplication* a, const OsWindowArgs&) -> OsAppView* { return new ConicsGraphWindow(r, a); });
}

void GrfFamilyResetState() {
    Graph3DSharedAngles() = Graph3DShared{};
}

}  // namespace tl
