#include "apps/graph/grf_services.h"

#include "apps/graph/shared/dialogs/grf_input_dialogs.h"
#include "apps/graph/shared/dialogs/grf_view_window_dialog.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/editor/graph_editor_window.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/function_table_window.h"
#include "apps/graph/summary_compute.h"
#include "apps/graph/summary_table_window.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/graph/shared/window/graph_window_link.h"
#include "apps/graph/shared/window/graph_window_variants.h"
#include "base/os_var_services.h"
#include "gui/gui_capture_picture.h"
#include "os/os_app_view.h"
#include "os/os_state.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

// A graph strip has something to draw when a function of the current sheet
// is defined and checked.
bool GraphHasCheckedFunction() {
    const int sheet = GrfGetGraph2DSetting0();
    for (int i = 1; i <= 20; ++i) {
        std::string text, ytText;
        std::uint32_t word = 0;
        if (GrfFindRowFunction(i + 20 * sheet, text, ytText, word) == 1 && GrfWordSelected(word)) {
            OsTestChanged(GraphWindow::kWindowType);
            return true;
        }
    }
    return false;
}

std::uint16_t HandOverStatGraphs() {
    std::array<StatPlotData, 10> records{};
    int error = 0;
    GrfGraphState& grf = GrfGlobals();
    if (!grf.stats.loadGraphColumns(records, false, error, false)) return 0;
    grf.handedStatRecords = std::move(records);
    return grf.stats.readSysFlag() ? 3093 : 3091;
}

}  // namespace

void GrfRegisterServices() {
    OsWindowRegistry& windows = OsWindows();
    windows.graphDrawNeeded[3097] = GraphHasCheckedFunction;
    windows.graphDrawNeeded[3091] = [] { return true; };
    windows.prepareStatGraphs = HandOverStatGraphs;
    windows.viewWindowDialog = [](OsAppView* graph, int mode) -> GuiWindow* {
        const auto* link = dynamic_cast<const GraphWindowLink*>(graph);
        return new GrfViewWindowDialog(
            link && link->GraphFullScreen(),
            mode == 1 ? GrfViewWindowDialog::kPage3D : GrfViewWindowDialog::kPage2D);
    };
    OsRegisterWindowMaker(
        GraphWindow::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new GraphWindow(rect, app);
        });
    GrfRegisterGraphWindowVariants();
    GrfGlobals().editor.readSheetRow = GrfReadSheetRow;
    GrfRegisterEditorWindows();
    OsGlobals().appData.deleteParametricPair = GrfDeleteParametricPair;
    windows.tableInputDialog = []() -> GuiWindow* { return new GrfTableInputDialog; };
    windows.twoValueDialog = [](OsTwoValues& values) -> GuiWindow* {
        return GrfMakeTwoValueDialog(values);
    };
    OsRegisterWindowMaker(FunctionTableWindow::kWindowType,
                          [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
                              return new FunctionTableWindow(rect, app);
                          });
    OsRegisterWindowMaker(SummaryTableWindow::kWindowType,
                          [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
                              return new SummaryTableWindow(rect, app);
                          });
    GrfGlobals().editor.computeAutoView = GrfAutoViewWindow;
}

int PresWritePage(const char* folder, const char* name, int flag) {
    // The screen capture blanks the whole page for 1 and applies set-up flag
    // 41 for 0.
    return GuiCaptureScreenToPicture(folder, name, flag != 0 ? 1 : 0);
}

}  // namespace tl
