#include "apps/graphfamily/grf_family_services.h"

#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graphfamily/conics_editor.h"
#include "apps/graphfamily/conics_graph_window.h"
#include "apps/graphfamily/graph3d_editor.h"
#include "apps/graphfamily/graph3d_rows.h"
#include "apps/graphfamily/graph3d_window.h"
#include "apps/graphfamily/num_solve_window.h"
#include "apps/graphfamily/seq_definitions.h"
#include "apps/graphfamily/sequence_editor.h"
#include "apps/graphfamily/sequence_run_window.h"
#include "apps/graphfamily/sequence_table_window.h"
#include "base/os_var_services.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

// A conics strip draws when an equation is stored.
bool ConicsHasEquation() {
    if (OsVarExists("system", "ConicsEq") != 1) return false;
    OsTestChanged(GraphWindow::kWindowType);
    return true;
}

// A 3D strip draws when a surface of the current sheet can be read.
bool Graph3DHasSurface() {
    const int sheet = GrfGetGraph3DSetting0();
    for (int i = 1; i <= kGraph3DRowsPerSheet; ++i) {
        Graph3DRowTexts row;
        if (Graph3DReadFunctions(i + kGraph3DRowsPerSheet * sheet, row) == 1) {
            OsTestChanged(Graph3DWindow::kWindowType);
            return true;
        }
    }
    return false;
}

}  // namespace

void GrfFamilyRegisterServices() {
    OsWindows().graphDrawNeeded[3098] = ConicsHasEquation;
    OsWindows().graphDrawNeeded[3101] = Graph3DHasSurface;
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
    GrfGlobals().sequences.readSettingForCommand = SeqReadSettingForCommand;
    OsRegisterWindowMaker(
        NumSolveWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new NumSolveWindow(rect, app);
        });
    OsRegisterWindowMaker(
        SequenceEditorWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new SequenceEditorWindow(rect, app);
        });
    OsRegisterWindowMaker(
        SequenceTableWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) -> OsAppView* {
            // Requests 3104-3108 choose the derived columns first.
            const int r = args.request;
            if (r >= SequenceTableWindow::kFirstDerivedRequest &&
                r <= SequenceTableWindow::kLastDerivedRequest)
                GrfSetSequenceSetting4(r - SequenceTableWindow::kFirstDerivedRequest);
            return new SequenceTableWindow(rect, app);
        });
    OsRegisterWindowMaker(
        SequenceRunWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new SequenceRunWindow(rect, app);
        });
    OsRegisterWindowMaker(ConicsEditorWindow::kWindowType, [](const GuiRect& r, OsApplication* a, const OsWindowArgs&) -> OsAppView* { return new ConicsEditorWindow(r, a); });
    OsRegisterWindowMaker(ConicsGraphWindow::kVariant, [](const GuiRect& r, OsApplication* a, const OsWindowArgs&) -> OsAppView* { return new ConicsGraphWindow(r, a); });
}

}  // namespace tl
