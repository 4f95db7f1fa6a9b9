#include "stats/stat_services.h"

#include "os/os_state.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_sys_vars.h"

namespace tl {

void StatRegisterServices() {
    OsAppDataHooks& hooks = OsGlobals().appData;
    hooks.statClearAnswer = [] {
        StatDeleteAnswer();
        StatClearCalcState();
    };
    hooks.statAnswerSize = [] { return StatAnsVarBytes() + StatCalcVarBytes(); };
    hooks.statSysReset = [] { StatSysReset(kStatSysRecords); };
    hooks.listSysReset = [] { ListSysReset(); };
}

}  // namespace tl
