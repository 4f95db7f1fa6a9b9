// Big-integer multiply and divide beside GMP on the same operands in the same
// run. "Digits" is the size of the product and of the dividend: at 612 digits
// two 306-digit factors make a product just inside the 254-byte limit, and a
// 612-digit dividend is divided by a 306-digit divisor. Each kernel row
// reports its time per operation (ns_per_op) and its ratio to GMP (vs_gmp),
// timed over batches of fresh operand copies, since the kernel's operations
// consume their operands (making the copies is not timed); gmp_ns is GMP's
// time per operation on the same operands, writing into preallocated results.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <array>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_state.h"

namespace {

constexpr int kPairs = 64;

enum class Op { Mul, DivMod };

// Decimal texts of `digits` digits whose leading digit is at most `lead`, so
// that products and dividends stay below 2^2032.
std::string RandomDigits(std::mt19937_64& rng, int digits, int lead) {
    std::string text(1, static_cast<char>('1' + rng() % lead));
    while (static_cast<int>(text.size()) < digits) text += static_cast<char>('0' + rng() % 10);
    return text;
}

struct Operands {
    std::vector<std::string> a, b;
};

Operands Make(Op op, int digits) {
    std::mt19937_64 rng(static_cast<unsigned>(digits) * 7 + (op == Op::Mul ? 1 : 2));
    Operands o;
    for (int i = 0; i < kPairs; ++i) {
        if (op == Op::Mul) {
            o.a.push_back(RandomDigits(rng, digits / 2, 2));
            o.b.push_back(RandomDigits(rng, digits - digits / 2, 2));
        } else {
            o.a.push_back(RandomDigits(rng, digits, 4));
            o.b.push_back(RandomDigits(rng, digits / 2, 9));
        }
    }
    return o;
}

// GMP's nanoseconds per operation over the operand set.
double GmpNsPerOp(Op op, const Operands& o) {
    std::array<mpz_t, kPairs> a, b;
    mpz_t q, r;
    mpz_init(q);
    mpz_init(r);
    for (int i = 0; i < kPairs; ++i) {
        mpz_init_set_str(a[i], o.a[i].c_str(), 10);
        mpz_init_set_str(b[i], o.b[i].c_str(), 10);
    }
    constexpr int kRounds = 4096;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kPairs; ++i) {
            if (op == Op::Mul)
                mpz_mul(q, a[i], b[i]);
            else
                mpz_tdiv_qr(q, r, a[i], b[i]);
            benchmark::DoNotOptimize(q);
        }
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    for (int i = 0; i < kPairs; ++i) {
        mpz_clear(a[i]);
        mpz_clear(b[i]);
    }
    mpz_clear(q);
    mpz_clear(r);
    return elapsed.count() / (kRounds * kPairs);
}

void BM_Kernel(benchmark::State& state, Op op) {
    const int digits = static_cast<int>(state.range(0));
    const Operands o = Make(op, digits);
    const double gmpNs = GmpNsPerOp(op, o);
    tl::CasResetKernelState();
    tl::CasMemoryReset();
    std::array<tl::BigInt*, kPairs> a, b, x, y, results, rests;
    for (int i = 0; i < kPairs; ++i) {
        a[i] = tl::CasBigFromText(o.a[i].c_str());
        b[i] = tl::CasBigFromText(o.b[i].c_str());
    }
    double totalNs = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPairs; ++i) {
            x[i] = tl::CasBigCopy(a[i]);
            y[i] = tl::CasBigCopy(b[i]);
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPairs; ++i) {
            if (op == Op::Mul)
                results[i] = tl::CasBigMul(x[i], y[i]);
            else
                results[i] = tl::CasBigDivMod(x[i], y[i], &rests[i]);
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        for (int i = 0; i < kPairs; ++i) {
            if (tl::CasBigIsSpecial(results[i])) state.SkipWithError("an operand set overflowed");
            tl::CasBigFree(results[i]);
            if (op == Op::DivMod) tl::CasBigFree(rests[i]);
        }
        state.SetIterationTime(elapsed.count());
        totalNs += elapsed.count() * 1e9;
    }
    const double ns = totalNs / (static_cast<double>(state.iterations()) * kPairs);
    state.counters["ns_per_op"] = ns;
    state.counters["vs_gmp"] = ns / gmpNs;
    state.counters["gmp_ns"] = gmpNs;
    tl::CasResetKernelState();
}

BENCHMARK_CAPTURE(BM_Kernel, mul, Op::Mul)->Arg(50)->Arg(200)->Arg(612)->UseManualTime();
BENCHMARK_CAPTURE(BM_Kernel, divmod, Op::DivMod)->Arg(50)->Arg(200)->Arg(612)->UseManualTime();

}  // namespace
