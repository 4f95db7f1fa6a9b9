#include "apps/statistics/stat_app_services.h"

#include "apps/graph/controller/grf_view.h"
#include "apps/statistics/stat_app_window.h"
#include "apps/statistics/stat_cell_entry.h"
#include "apps/statistics/stat_dist_graph.h"
#include "apps/statistics/stat_hex_dec_dialog.h"
#include "apps/statistics/stat_redefine_list_dialog.h"
#include "apps/statistics/stat_result_page.h"
#include "apps/statistics/stat_result_window.h"
#include "apps/statistics/stat_wizard_window.h"
#include "os/os_window_registry.h"

namespace tl {

void StatRegisterAppServices() {
    StatCellEntryHooks& hooks = StatCellEntryGlobals();
    hooks.askRedefine = StatAskRedefineList;
    hooks.runHexDec = [] { (new StatHexDecDialog())->RunModal(); };
    OsRegisterWindowMaker(StatAppWindow::kWindowType,
                          [](const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) -> OsAppView* {
                              return new StatAppWindow(rect, app, args.arg0, args.arg1, args.arg2);
                          });
    OsRegisterWindowMaker(StatWizardWindow::kRequest, StatMakeWizardWindow);
    OsRegisterWindowMaker(StatResultWindow::kRequest, StatMakeResultWindow);
    StatWizardGlobals().drawGraph = StatDrawDistGraph;
    GrfGlobals().stats.loadListPair = StatLoadDistListPair;
}

void StatResetAppState() {
    StatResetCellEntry();
    StatResetLinearPage();
    StatResetWizardHooks();
    StatResetDistGraphServices();
}

}  // namespace tl
