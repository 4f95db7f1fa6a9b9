#include "stats/stat_services.h"

#include "algebra/kernel/cas_services.h"
#include "os/os_state.h"
#include "stats/stat_dist_values.h"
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

    CasStatServices stat{};
    stat.invNormCDValue = [](int tail, const BcdReal* area, const BcdReal* sigma,
                             const BcdReal* mean, BcdReal* out) {
        return StatInvNormCDValue(tail, *area, *sigma, *mean, *out);
    };
    CasSetStatServices(stat);
}

}  // namespace tl
