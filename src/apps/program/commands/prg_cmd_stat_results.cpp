#include "apps/program/commands/prg_cmd_stat_results.h"

#include <cstdio>

#include "apps/program/prg_codes.h"
#include "apps/program/prg_value.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"
#include "os/prg_status_error.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_sys_vars.h"

namespace tl {

namespace {

constexpr int kWorkLists = 4;

void ClearResults() {
    StatCalcSetup setup;
    setup.ClearResultVars();
}

}  // namespace

int PrgRunStatCommand(PrgCursor& c, PrgStatBody body) {
    ClearResults();
    PrgStatRecord record;
    int rc = body(c, record);
    if (record.usedWork) PrgDeleteStatWork();
    if (rc == 0 && !StatWriteCalcState(record.kind, record.flags)) rc = kPrgErrMemory;
    if (rc != 0) ClearResults();
    return rc;
}

int PrgStoreStatResult(std::uint16_t code, const BcdReal& value) {
    const char name[3] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF), 0};
    std::uint8_t bytes[12];
    PrgRealToBytes(value, bytes);
    return PrgStatusToError(OsStoreSystemNumber(name, bytes));
}

int PrgStoreStatResultIfNumber(std::uint16_t code, const BcdReal& value) {
    const int cls = BcdClassify(value);
    if (cls != kBcdClassFinite) return 0;
    return PrgStoreStatResult(code, value);
}

void PrgStatWorkName(int n, char out[9]) {
    std::snprintf(out, 9, "prg_k%d", n);
}

void PrgDeleteStatWork() {
    for (int n = 1; n <= kWorkLists; ++n) {
        char name[9];
        PrgStatWorkName(n, name);
        McsDeleteVar(kStatWorkFolder, name);
    }
}

}  // namespace tl
