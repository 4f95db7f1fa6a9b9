// The interpreter's cost per statement: a For loop of 10,000 passes run as a
// program, as a ratio to 10,000 Main lines "I+1=>I" through the algebra's
// command-line entry (vs_main_lines, target at most 1); and compiling a
// program with 300 labels, as a ratio to the same statements without them
// (vs_no_labels: the labels' sort and lookup).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../host/paired_timing.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/solve/cas_solve_register.h"
#include "algebra/text/cas_command_line.h"
#include "algebra/text/txt_program_store.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_tree_copy.h"
#include "apps/program/prg_run.h"
#include "apps/program/prg_services.h"
#include "apps/program/prg_state.h"
#include "base/base_state.h"
#include "base/headless_host.h"
#include "base/host_bridge.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "os/os_services.h"
#include "os/os_state.h"

namespace {

using namespace tl;

constexpr int kPasses = 10000;
constexpr int kLabels = 300;
const std::string kArrow = "\xEE\x0F";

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
}

std::string Le32(std::uint32_t w) {
    return {static_cast<char>(w), static_cast<char>(w >> 8), static_cast<char>(w >> 16),
            static_cast<char>(w >> 24)};
}

// Stores a program of the body (lines end with a carriage return) and
// compiles it; stops the benchmark when it does not compile.
void Compile(benchmark::State& state, const char* name, const std::string& body) {
    const std::string source = std::string(1, '\0') + body + '\xFF';
    std::string bytes = Le32(static_cast<std::uint32_t>(source.size())) + Le32(0) + Le32(1) + source;
    bytes.resize((bytes.size() + 3) & ~std::size_t{3}, '\x11');
    McsDeleteVar("main", name);
    int position = 0;
    if (McsStoreVar("main", name, 71, static_cast<std::uint32_t>(bytes.size()),
                    reinterpret_cast<const std::uint8_t*>(bytes.data())) ||
        TxtWriteTextVar("main", name, &position))
        state.SkipWithError("the program does not compile");
}

void BM_ForLoopVsMainLines(benchmark::State& state) {
    Reset();
    CasTextBufferOpen();
    Compile(state, "loop", "For 1" + kArrow + "I To " + std::to_string(kPasses) + ":Next");
    const std::string typed = "I+1" + kArrow + "I";
    std::vector<char> line(typed.size() + 1);
    bench::MeasurePaired(
        state, "vs_main_lines",
        [&] {
            PrgValue result;
            PrgErrorPlace place;
            if (PrgRun("main", "loop", result, &place, false) != 106)
                state.SkipWithError("the loop does not run to its end");
        },
        [&] {
            for (int i = 0; i < kPasses; ++i) {
                line.assign(typed.begin(), typed.end());
                line.push_back('\0');
                ExprNode* result = nullptr;
                std::int32_t position = 0;
                if (CasEvalCommandLine(line.data(), &result, CasCAllocator(), kCasLineStatement,
                                       &position, 1) != 0) {
                    state.SkipWithError("a Main line fails");
                    return;
                }
                if (result) CasFreeTreeWith(result, CasCAllocator().release);
            }
        });
    CasTextBufferClose();
    Reset();
}
BENCHMARK(BM_ForLoopVsMainLines)->Unit(benchmark::kMillisecond);

void BM_CompileLabelsVsNone(benchmark::State& state) {
    Reset();
    std::string labelled, plain;
    for (int i = 0; i < kLabels; ++i) {
        // Names out of order, so that the sort has work to do.
        const std::string label = "L" + std::to_string((i * 7919) % kLabels);
        labelled += "Lbl " + label + "\rI+1" + kArrow + "I\r";
        plain += "I+1" + kArrow + "I\r";
    }
    bench::MeasurePaired(
        state, "vs_no_labels", [&] { Compile(state, "labels", labelled); },
        [&] { Compile(state, "plain", plain); });
    Reset();
}
BENCHMARK(BM_CompileLabelsVsNone)->Unit(benchmark::kMillisecond);

}  // namespace
