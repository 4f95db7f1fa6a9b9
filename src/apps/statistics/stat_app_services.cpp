#include "apps/statistics/stat_app_services.h"

#include "apps/graph/shared/controller/grf_view.h"
#include "apps/statistics/stat_app_entries.h"
#include "apps/statistics/stat_app_window.h"
#include "apps/statistics/stat_calc_dialog.h"
#include "apps/statistics/stat_cell_entry.h"
#include "apps/statistics/stat_dist_graph.h"
#include "apps/statistics/stat_graph_prepare.h"
#include "apps/statistics/stat_hex_dec_dialog.h"
#include "apps/statistics/stat_os_services.h"
#include "apps/statistics/stat_redefine_list_dialog.h"
#include "apps/statistics/stat_result_page.h"
#include "apps/statistics/stat_result_window.h"
#include "apps/statistics/stat_wizard_window.h"
#include "os/os_window_factory.h"
#include "os/os_window_registry.h"
#include "stats/stat_calc_setup.h"

namespace tl {

void StatRegisterAppServices() {
    StatRegisterOsServices();
    StatCellEntryHooks& hooks = StatCellEntryGlobals();
    hooks.askRedefine = StatAskRedefineList;
    hooks.runHexDec = [] { (new StatHexDecDialog())->RunModal(); };
    OsRegisterWindowMaker(StatAppWindow::kWindowType,
                          [](const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) -> OsAppView* {
                              return new StatAppWindow(rect, app, args.arg0, args.arg1, args.arg2);
                          });
    OsRegisterWindowMaker(StatWizardWindow::kRequest, StatMakeWizardWindow);
    OsRegisterWindowMaker(StatResultWindow::kRequest, StatMakeResultWindow);
    StatRegisterGraphServices();
    StatWizardGlobals().drawGraph = StatDrawDistGraph;
    GrfStatServices& stats = GrfGlobals().stats;
    stats.loadListPair = StatLoadDistListPair;
    // The statistics graph window's Calc menu and DispStat.
    stats.runCalculation = [](int kind) {
        StatCalcRequest request;
        request.kind = std::int16_t(kind);
        StatRunCalcDialog(request);
    };
    stats.showLastResult = [] {
        StatCalcSetup setup;
        if (setup.LoadResultVars() != 0) return false;
        OsAppView* window = OsOpenWindowOfType(std::int16_t(StatResultWindow::kRequest), 0, 1);
        return window && StatShowResultIn(window, setup, false);
    };
}

}  // namespace tl
