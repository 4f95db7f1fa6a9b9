// The long financial calculations on the handheld arithmetic (back-end 1):
// the I% solve of a 30-year loan, the IRR of 80 cash flows and SumINT over
// payments 1 to 9999. Each runs beside a plain double loop doing the same
// steps (counter vs_double) and beside Python's decimal module doing them in
// fin_solvers_reference.py, started once by this program (counter vs_python,
// absent when the script cannot run). Target: each answer within 50 ms in the
// release build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "apps/financial/engine/fin_cash_flow.h"
#include "apps/financial/engine/fin_number.h"
#include "apps/financial/engine/fin_tvm.h"
#include "fin_bench_support.h"
#include "numbers/bcd_text.h"

namespace {

using namespace tl;
using tl::bench::Measure;

BcdReal Dec(const char* text) {
    BcdReal r{};
    BcdFromText(text, r);
    return r;
}

void BM_RateOfALoan(benchmark::State& state) {
    const BcdReal n = Dec("360"), zero = Dec("0"), pv = Dec("200000"), pmt = Dec("-1199.1"), twelve = Dec("12");
    auto engine = [&] {
        BcdReal result{};
        FinCalcTvm(kFinTvmRate, result, n, zero, pv, pmt, zero, twelve, twelve, 0, kFinOddOff);
        return result;
    };
    auto plain = [] {
        double n = 360, pv = 200000, pmt = -1199.1;
        // Opaque inputs: a loop on constants would be folded away.
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(pv);
        benchmark::DoNotOptimize(pmt);
        double i = -(n * pmt + pv) / (pv * n);
        for (int step = 0; step < 255; ++step) {
            const double v = std::pow(1 + i, -n);
            const double w = (1 - v) / i;
            const double b = pv + pmt * w;
            const double dw = (n * v / (1 + i) - w) / i;
            const double next = i - b / (pmt * dw);
            if (std::fabs((i - next) / next) <= 1e-9) return next * 1200;
            i = next;
        }
        return i;
    };
    Measure(state, TL_FIN_REFERENCE_SCRIPT, "rate", engine, plain);
}

std::vector<BcdReal> EightyFlows() {
    std::vector<BcdReal> flows;
    flows.push_back(Dec("-5000"));
    for (int k = 0; k < 79; ++k) flows.push_back(Dec(std::to_string(60 + k).c_str()));
    return flows;
}

void BM_IrrOfEightyFlows(benchmark::State& state) {
    const std::vector<BcdReal> flows = EightyFlows();
    const BcdReal zero = Dec("0");
    auto engine = [&] {
        BcdReal result{};
        FinCalcCashFlow(kFinCashIrr, result, zero, static_cast<int>(flows.size()), flows.data());
        return result;
    };
    auto plain = [] {
        double first = -5000;
        benchmark::DoNotOptimize(first);
        double i = 0;
        for (int step = 0; step < 255; ++step) {
            double s = 0, slope = 0;
            for (int k = 0; k < 80; ++k) {
                const double cf = k == 0 ? first : 60 + (k - 1);
                const double d = std::pow(1 + i, -k);
                s += cf * d;
                slope -= k * cf * d / (1 + i);
            }
            const double next = i - s / slope;
            if (std::fabs((i - next) / next) <= 1e-9) return next * 100;
            i = next;
        }
        return i;
    };
    Measure(state, TL_FIN_REFERENCE_SCRIPT, "irr", engine, plain);
}

void BM_SumIntOver9999Payments(benchmark::State& state) {
    const BcdReal one = Dec("1"), last = Dec("9999"), twelve = Dec("12"), rate = Dec("0.6"),
                  pv = Dec("1000000"), pmt = Dec("-503.39");
    auto engine = [&] {
        BcdReal result{};
        FinCalcAmortization(kFinAmortSumInt, result, one, last, twelve, twelve, 0, rate, pv, pmt);
        return result;
    };
    auto plain = [] {
        double i = 0.0005, b = 1000000, pmt = -503.39, total = 0;
        benchmark::DoNotOptimize(i);
        benchmark::DoNotOptimize(pmt);
        for (int p = 1; p <= 9999; ++p) {
            total -= std::fabs(b * i);
            b += b * i + pmt;
        }
        return total;
    };
    Measure(state, TL_FIN_REFERENCE_SCRIPT, "sumint", engine, plain);
}

BENCHMARK(BM_RateOfALoan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IrrOfEightyFlows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumIntOver9999Payments)->Unit(benchmark::kMillisecond);

}  // namespace
