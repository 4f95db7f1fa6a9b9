// Shared by the number benchmarks: 15-digit operands drawn at random, and timing
// of a subject beside its reference in one run.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>

#include <benchmark/benchmark.h>

#include "numbers/bcd_real.h"

namespace tl::bench {

// A random decimal of 15 significant digits, sign x d1.d2...d15 x 10^e.
struct Decimal15 {
    bool negative = false;
    std::int64_t digits = 0;  // 10^14 to 10^15 - 1
    int e = 0;

    double ToDouble() const {
        double d = static_cast<double>(digits);
        for (int i = e - 14; i > 0; --i) d *= 10;
        for (int i = e - 14; i < 0; ++i) d /= 10;
        return negative ? -d : d;
    }

    BcdReal ToReal() const {
        BcdReal r{};
        std::int64_t v = digits;
        for (int k = 14; k >= 0; --k, v /= 10) {
            auto d = static_cast<std::uint8_t>(v % 10);
            // digit 1 in the low nibble of byte 0, digit k+1 in byte (k+1)/2
            if (k == 0)
                r.b[0] = d;
            else if (k % 2 == 1)
                r.b[(k + 1) / 2] = static_cast<std::uint8_t>(r.b[(k + 1) / 2] | (d << 4));
            else
                r.b[k / 2] = static_cast<std::uint8_t>(r.b[k / 2] | d);
        }
        r.exp = BcdEncodeExpWord(negative, e);
        return r;
    }
};

// Exponents drawn from eLo to eHi; negative with the given chance.
inline Decimal15 RandomDecimal(std::mt19937_64& rng, int eLo, int eHi, double negativeChance) {
    Decimal15 d;
    d.digits = 100000000000000LL + static_cast<std::int64_t>(rng() % 900000000000000ULL);
    d.e = eLo + static_cast<int>(rng() % static_cast<std::uint64_t>(eHi - eLo + 1));
    d.negative = std::uniform_real_distribution<double>(0, 1)(rng) < negativeChance;
    return d;
}

// Best nanoseconds per call of a subject and of its reference. They run in
// alternating rounds of the same number of calls, so both meet the same load
// on a shared machine, and the best round of each counts.
struct PairedTimes {
    double subject = 1e300;
    double reference = 1e300;

    template <typename Subject, typename Reference>
    void Round(int calls, Subject&& subject, Reference&& reference) {
        this->subject = std::min(this->subject, PerCall(calls, subject));
        this->reference = std::min(this->reference, PerCall(calls, reference));
    }

    double Ratio() const { return subject / reference; }

private:
    template <typename F>
    static double PerCall(int calls, F& f) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i) f(i);
        std::chrono::duration<double, std::nano> d = std::chrono::steady_clock::now() - start;
        return d.count() / calls;
    }
};

// Nanoseconds per element of one run of f over that many elements; f's
// result is kept from the optimiser.
template <typename F>
double NsPerElement(int elements, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    const std::chrono::duration<double, std::nano> t = std::chrono::steady_clock::now() - start;
    return t.count() / elements;
}

}  // namespace tl::bench
