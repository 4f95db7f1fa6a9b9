// The bond and depreciation calculations on the handheld arithmetic
// (back-end 1): the yield of a 30-period bond by term (a search of up to 1024
// steps) and the last year of a 255-year declining-balance schedule (the call
// walks every year before it). Each runs beside a double loop and beside
// Python's decimal module in fin_schedules_reference.py. Target: each answer
// within 50 ms in the release build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "apps/financial/engine/fin_bond.h"
#include "apps/financial/engine/fin_depreciation.h"
#include "apps/financial/engine/fin_number.h"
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

// The engine's answer as the label, to read beside the reference's.
void Label(benchmark::State& state, const BcdReal& answer) {
    char text[64] = {};
    BcdDisplayDigits digits{};
    BcdToTextNormal(answer, text, digits, 0);
    state.SetLabel(text);
}

void BM_BondYieldByTerm(benchmark::State& state) {
    const BcdReal rdv = Dec("100"), rate = Dec("5"), prc = Dec("-85"), n = Dec("30");
    const FinDate settle{2000, 1, 1}, redeem{2030, 1, 1};
    auto engine = [&] {
        BcdReal result{};
        FinCalcBondYield(result, rdv, rate, prc, n, settle, redeem, 0, kFinBondByTerm, 0);
        return result;
    };
    // Bisection on the discounted coupons and redemption.
    auto plain = [] {
        double rdv = 100, c = 5, target = 85;
        benchmark::DoNotOptimize(rdv);
        benchmark::DoNotOptimize(c);
        double lo = -99, hi = 1000;
        for (int step = 0; step < 200 && hi - lo >= 1e-12; ++step) {
            const double mid = (lo + hi) / 2, z = 1 + mid / 100;
            double price = rdv / std::pow(z, 30);
            for (int k = 1; k <= 30; ++k) price += c / std::pow(z, k);
            (price > target ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    };
    Measure(state, TL_FIN_REFERENCE_SCRIPT, "yield", engine, plain);
    Label(state, engine());
}

void BM_DecliningBalance255Years(benchmark::State& state) {
    const BcdReal n = Dec("255"), rate = Dec("200"), cost = Dec("1000000"), salvage = Dec("0"),
                  yr1 = Dec("12");
    // Year 255: the call walks the whole schedule before it.
    const BcdReal last = Dec("255");
    auto engine = [&] {
        BcdReal dep{}, rest{}, year{};
        FinCalcDepreciation(kFinDepDb, dep, rest, year, n, rate, cost, salvage, last, yr1);
        return dep;
    };
    auto plain = [] {
        double cost = 1000000, left = cost, d = 0;
        benchmark::DoNotOptimize(cost);
        for (int k = 1; k <= 255; ++k) {
            d = k == 255 ? left : std::min(left, left * 200 / (100 * 255.0));
            left -= d;
        }
        return d;
    };
    Measure(state, TL_FIN_REFERENCE_SCRIPT, "db255", engine, plain);
    Label(state, engine());
}

BENCHMARK(BM_BondYieldByTerm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecliningBalance255Years)->Unit(benchmark::kMillisecond);

}  // namespace
