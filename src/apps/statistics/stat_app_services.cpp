#include "apps/statistics/stat_app_services.h"

#include "apps/statistics/stat_cell_entry.h"
#include "apps/statistics/stat_hex_dec_dialog.h"
#include "apps/statistics/stat_redefine_list_dialog.h"
#include "apps/statistics/stat_result_page.h"

namespace tl {

void StatRegisterAppServices() {
    StatCellEntryHooks& hooks = StatCellEntryGlobals();
    hooks.askRedefine = StatAskRedefineList;
    hooks.runHexDec = [] { (new StatHexDecDialog())->RunModal(); };
}

void StatResetAppState() {
    StatResetCellEntry();
    StatResetLinearPage();
}

}  // namespace tl
