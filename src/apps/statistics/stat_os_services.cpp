#include "apps/statistics/stat_os_services.h"

#include <string>

#include "gui/gui_font_table.h"
#include "os/os_fit_label.h"
#include "os/os_state.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_sys_vars.h"

namespace tl {

namespace {

// The list editor's cell font.
constexpr int kCellFont = 21;

std::string FitCellText(const std::string& text, int pixels) {
    OsFitLabel label(text.c_str(), GuiGetFont(kCellFont));
    return label.OsFitText(pixels);
}

}  // namespace

void StatRegisterOsServices() {
    OsAppDataHooks& hooks = OsGlobals().appData;
    hooks.statClearAnswer = [] {
        StatDeleteAnswer();
        StatClearCalcState();
    };
    hooks.statAnswerSize = [] { return StatAnsVarBytes() + StatCalcVarBytes(); };
    hooks.statSysReset = [] { StatSysReset(kStatSysRecords); };
    hooks.listSysReset = [] { ListSysReset(); };
    StatCalcGlobals().fitCellText = FitCellText;
}

}  // namespace tl
