// The statistics commands' own cost: OneVariable and LinearReg on lists of
// 1000 points typed as Main command lines, as a ratio to the same
// calculations made directly through the engine's calculation record (run,
// results saved, work copies deleted). Target: at most 1.2 each.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../host/paired_timing.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/text/cas_command_line.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_tree_copy.h"
#include "base/headless_host.h"
#include "base/host_bridge.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"
#include "os/os_services.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_list_ref.h"
#include "stats/stat_sys_vars.h"

namespace {

using namespace tl;

HeadlessHost& Host() {
    static HeadlessHost host;
    return host;
}

void Reset() {
    HandheldResetAll();
    HostBridgeReset();
    HostSetCurrent(&Host());
    McsInit();
    CasMemoryReset();
    HandheldRegisterAll();
    OsDefaultSetupFlags();
    StatSysReset(kStatSysRecords);
}

// A Main command line; false when it fails.
bool MainLine(const std::string& typed) {
    std::vector<char> line(typed.begin(), typed.end());
    line.push_back('\0');
    ExprNode* result = nullptr;
    std::int32_t position = 0;
    const int code = CasEvalCommandLine(line.data(), &result, CasCAllocator(), kCasLineStatement, &position, 1);
    if (result) CasFreeTreeWith(result, CasCAllocator().release);
    return code == 0;
}

// The engine run as the command runs it, without its arguments.
bool Direct(int kind) {
    char x[9], y[9];
    StatDefaultListName(1, x);
    StatDefaultListName(2, y);
    StatCalcSetup s;
    s.ClearResultVars();
    s.SetXList(kStatSystemFolder, x, false);
    if (kind != kStatKindOneVar) s.SetYList(kStatSystemFolder, y, false);
    s.SetFreq(kStatSystemFolder, "1", 1, false);
    s.SetKind(kind, false);
    if (kind == kStatKindLinear) OsSetSetupFlag(kFlagRegression, 0);
    const bool ok = s.Run(true) == 0 && s.SaveResultVars() == 0;
    s.SetXList(kStatSystemFolder, x, false);
    s.SetYList(kStatSystemFolder, y, false);
    s.DeleteWorkCopies();
    return ok;
}

void Measure(benchmark::State& state, const char* command, int kind) {
    Reset();
    CasTextBufferOpen();
    const std::string arrow = "\xEE\x0F";
    if (!MainLine("approx(seq(mod(k*37,101)/7,k,1,1000))" + arrow + "list1") ||
        !MainLine("approx(seq(k/3+mod(k*13,17),k,1,1000))" + arrow + "list2"))
        state.SkipWithError("the lists cannot be made");
    bench::MeasurePaired(
        state, "vs_engine",
        [&] {
            if (!MainLine(command)) state.SkipWithError("the command fails");
        },
        [&] {
            if (!Direct(kind)) state.SkipWithError("the engine fails");
        });
    CasTextBufferClose();
    Reset();
}

void BM_OneVariableCommandVsEngine(benchmark::State& state) {
    Measure(state, "OneVariable list1", kStatKindOneVar);
}
BENCHMARK(BM_OneVariableCommandVsEngine)->Unit(benchmark::kMillisecond);

void BM_LinearRegCommandVsEngine(benchmark::State& state) {
    Measure(state, "LinearReg list1,list2", kStatKindLinear);
}
BENCHMARK(BM_LinearRegCommandVsEngine)->Unit(benchmark::kMillisecond);

}  // namespace
