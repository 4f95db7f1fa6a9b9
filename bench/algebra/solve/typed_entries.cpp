// Typed entries a user waits for, grouped by kind, each timed as Main evaluates
// a line: parse, evaluate, check the result, prepare it for display, write
// it. When the build found giac, the same entry in giac's syntax is timed in
// the same run after it (parse, eval, print), and the row carries both medians
// and their ratio (ours over giac's). The last benchmark,
// BM_KindMedians, shows the median ratio of each kind over the entries that ran.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_result_text.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_tree_text.h"
#include "../../bench_reference_missing.h"
#include "bench_kernel.h"

#ifdef TL_BENCH_GIAC
#include <giac/config.h>
#include <giac/giac.h>
#endif

namespace {

using namespace tl;
using Clock = std::chrono::steady_clock;

struct Entry {
    const char* kind;
    const char* typed;  // handheld text in the notation of bench::NotationBytes
    const char* peer;   // the same in giac's syntax
};

// {EE50} the root sign, {EE04} pi, {EE92} the multiplication sign,
// sin{EDFC} arcsine.
const Entry kEntries[] = {
    {"radicals", "((({EE50}(27))^3{EE92}(-1))/({EE50}(2)+{EE04}{EE92}{EE50}(6)))",
     "((sqrt(27))^3*(-1))/(sqrt(2)+pi*sqrt(6))"},
    {"radicals", "(({EE50}(12))^3/({EE50}(3)+{EE04}{EE92}{EE50}(5)))",
     "((sqrt(12))^3)/(sqrt(3)+pi*sqrt(5))"},
    {"radicals", "(({EE50}(8))^3{EE92}2/({EE50}(3)-{EE04}{EE92}{EE50}(2)))",
     "((sqrt(8))^3*2)/(sqrt(3)-pi*sqrt(2))"},
    {"big_root", "{EE50}(10^600)", "sqrt(10^600)"},
    {"big_root", "{EE50}(10^601)", "sqrt(10^601)"},
    {"big_root", "{EE50}(6^500)", "sqrt(6^500)"},
    {"matrix_power", "[[1,2,3,4][5,6,7,8][9,10,11,12][13,14,15,16]]^5",
     "[[1,2,3,4],[5,6,7,8],[9,10,11,12],[13,14,15,16]]^5"},
    {"matrix_power", "[[2,-1,0,3][7,1,-4,2][0,5,6,-1][3,3,-2,8]]^5",
     "[[2,-1,0,3],[7,1,-4,2],[0,5,6,-1],[3,3,-2,8]]^5"},
    {"matrix_power", "[[12,0,-7,1][4,9,2,-3][-5,1,1,6][8,-2,3,10]]^5",
     "[[12,0,-7,1],[4,9,2,-3],[-5,1,1,6],[8,-2,3,10]]^5"},
    {"inverse_trig", "sin{EDFC}(1)", "asin(1)"},
    {"inverse_trig", "sin{EDFC}(1/2)", "asin(1/2)"},
    {"inverse_trig", "cos{EDFC}(0)", "acos(0)"},
    {"inverse_trig", "tan{EDFC}(1)", "atan(1)"},
    {"partial_fractions", "expand((4x^2-5x-9)/(x^3-20x^2+125x-250),x)",
     "partfrac((4x^2-5x-9)/(x^3-20x^2+125x-250),x)"},
    {"partial_fractions", "expand((x+1)/(x^2-3x+2),x)", "partfrac((x+1)/(x^2-3x+2),x)"},
    {"partial_fractions", "expand((2x^2+3)/((x-1)^2{EE92}(x+2)),x)",
     "partfrac((2x^2+3)/((x-1)^2*(x+2)),x)"},
    {"integer_factors", "factor(600851475143)", "ifactor(600851475143)"},
    {"integer_factors", "factor(4294967297)", "ifactor(4294967297)"},
    {"integer_factors", "factor(999999000001)", "ifactor(999999000001)"},
    // 19 digits without small factors: a prime and two semiprimes.
    {"factors_19_digits", "factor(2^61-1)", "ifactor(2^61-1)"},
    {"factors_19_digits", "factor(1000000016000000063)", "ifactor(1000000016000000063)"},
    {"factors_19_digits", "factor(9223372021822390277)", "ifactor(9223372021822390277)"},
};

// Each benchmark puts its ratio under its kind and entry; BM_KindMedians
// reads them. The library calls a benchmark first with trial iteration counts
// and last with the measured one, so each call replaces the entry's ratio and
// only the measured run's ratio is left when the medians are read.
std::map<std::string, std::map<std::string, double>>& Ratios() {
    static std::map<std::string, std::map<std::string, double>> ratios;
    return ratios;
}

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// One line as Main shows it; false when it does not parse or raises.
bool EvaluateLine(const std::string& text, char* written) {
    ExprNode* tree = nullptr;
    const int raised = CasWithErrorLevel([&] {
        tree = bench::ParseTyped(text);
        if (!tree) return;
        tree = CasEvaluate(tree);
        std::uint16_t shown = 0;
        tree = CasCheckResult(tree, &shown);
        if (shown != 0) {
            CasResultText(written, shown);
            return;
        }
        tree = CasPrepareForOutput(tree, 1);
        CasNodeText(tree, written);
    });
    if (raised != 0 || !tree) return false;
    CasFreeTree(tree);
    return true;
}

// The shown text in ASCII for the report (handheld signs spelled out), cut
// to a readable length.
std::string Readable(const char* shown) {
    std::string out;
    for (const char* p = shown; *p && out.size() < 60; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        if (b < 0x80) {
            out += *p;
            continue;
        }
        const auto next = static_cast<unsigned char>(p[1]);
        if (!next) break;
        ++p;
        if (b == 0xEE && next == 0x92) out += '*';
        else if (b == 0xEE && next == 0x04) out += "pi";
        else if (b == 0xEE && next == 0x50) out += "sqrt";
        else if (b == 0xED && next == 0xFC) out += "^-1";
        else out += '?';
    }
    return out;
}

#ifdef TL_BENCH_GIAC
// The peer's median over as many runs as ours had, within about the time ours
// took (at least three runs).
double PeerMedianMicros(const char* text, std::int64_t runs, double budgetMicros) {
    giac::context ctx;
    std::vector<double> times;
    double spent = 0;
    for (std::int64_t i = 0; i < runs && (i < 3 || spent < budgetMicros); ++i) {
        const Clock::time_point start = Clock::now();
        const giac::gen input(text, &ctx);
        const std::string shown = giac::eval(input, 1, &ctx).print(&ctx);
        benchmark::DoNotOptimize(shown.data());
        const double t = Micros(Clock::now() - start);
        spent += t;
        times.push_back(t);
    }
    return bench::Median(times);
}
#endif

void BM_Entry(benchmark::State& state, const Entry& entry) {
    bench::StartKernel();
    static char written[kCasTextBufferSize + 1];
    const std::string text = bench::NotationBytes(entry.typed);
    std::vector<double> times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!EvaluateLine(text, written)) {
            state.SkipWithError("the line does not parse or raises an error");
            break;
        }
        times.push_back(Micros(Clock::now() - start));
    }
    const double ours = bench::Median(times);
    state.counters["median_us"] = ours;
#ifdef TL_BENCH_GIAC
    double spent = 0;
    for (double t : times) spent += t;
    const double peer =
        PeerMedianMicros(entry.peer, static_cast<std::int64_t>(times.size()), spent);
    state.counters["peer_us"] = peer;
    if (peer > 0) {
        state.counters["ratio"] = ours / peer;
        Ratios()[entry.kind][entry.typed] = ours / peer;
    }
#else
    bench::ReferenceMissing(state, "giac (Debian's libgiac-dev)");
#endif
    state.SetLabel(Readable(written));
}

void BM_KindMedians(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Ratios().size());
    for (const auto& [kind, byEntry] : Ratios()) {
        std::vector<double> ratios;
        for (const auto& [typed, ratio] : byEntry) ratios.push_back(ratio);
        state.counters[kind] = bench::Median(ratios);
    }
}

int Register() {
    for (const Entry& entry : kEntries) {
        const std::string name = std::string("BM_Entry/") + entry.kind + "/" + entry.peer;
        benchmark::RegisterBenchmark(name.c_str(), BM_Entry, entry)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_KindMedians", BM_KindMedians)->Iterations(1);
    return 0;
}
const int kRegistered = Register();

}  // namespace
