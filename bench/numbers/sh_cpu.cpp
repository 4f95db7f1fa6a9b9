// The arithmetic machine's speed: a hand-assembled loop that adds two 24-digit
// work values word by word through the decimal unit, the way the handheld's
// routines chain it, beside a plain C++ loop doing the same additions.
// Reports instructions per second and the ratio of the interpreted add to the
// native one.
#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_types.h"
#include "numbers/sh_cpu.h"

namespace tl {
namespace {

// R4, R5: the two work values; R7: how many additions.
constexpr std::uint16_t kAddLoop[] = {
    0xD608,  //         mov.l  unit,r6
    0xE008,  // outer:  mov    #8,r0
    0xE301,  //         mov    #1,r3
    0x014E,  // loop:   mov.l  @(r0,r4),r1
    0x025E,  //         mov.l  @(r0,r5),r2
    0x1611,  //         mov.l  r1,@(4,r6)
    0x1622,  //         mov.l  r2,@(8,r6)
    0x2632,  //         mov.l  r3,@r6
    0x5163,  //         mov.l  @(12,r6),r1
    0x0416,  //         mov.l  r1,@(r0,r4)
    0xE303,  //         mov    #3,r3
    0x4015,  //         cmp/pl r0
    0x8DF5,  //         bt/s   loop
    0x70FC,  //         add    #-4,r0
    0x4710,  //         dt     r7
    0x8BF0,  //         bf     outer
    0x000B,  //         rts
    0x0009,  //         nop
    0xA44C,  // unit:   .long  0xA44C0010
    0x0010,
};
constexpr int kInstructionsPerAdd = 37;
constexpr int kAddsPerRun = 1000;

// Small operands whose sums stay far from the top digit for many runs.
BcdWork Operand(std::uint8_t low) {
    BcdWork w{};
    w.b[0] = 0x01;
    w.b[7] = 0x01;
    w.b[11] = low;
    w.exp = 0x1000;
    return w;
}

std::uint32_t Bcd(std::uint32_t v) {
    std::uint32_t r = 0;
    for (int k = 0; k < 8; ++k, v /= 10) r |= (v % 10) << (4 * k);
    return r;
}
std::uint32_t Binary(std::uint32_t bcd) {
    std::uint32_t r = 0, weight = 1;
    for (int k = 0; k < 8; ++k, bcd >>= 4, weight *= 10) r += (bcd & 0xF) * weight;
    return r;
}

// The same three chained word additions in C++.
void NativeAdd(BcdWork& a, const BcdWork& b) {
    std::uint32_t carry = 0;
    for (int off = 8; off >= 0; off -= 4) {
        std::uint32_t wa = 0, wb = 0;
        for (int i = 0; i < 4; ++i) {
            wa = (wa << 8) | a.b[off + i];
            wb = (wb << 8) | b.b[off + i];
        }
        std::uint32_t s = Binary(wa) + Binary(wb) + carry;
        carry = s > 99999999;
        std::uint32_t r = Bcd(carry ? s - 100000000 : s);
        for (int i = 3; i >= 0; --i, r >>= 8) a.b[off + i] = static_cast<std::uint8_t>(r);
    }
}

void BM_InterpreterAddLoop(benchmark::State& state) {
    BcdResetEngineState();
    std::vector<std::uint8_t> image;
    for (std::uint16_t w : kAddLoop) {
        image.push_back(static_cast<std::uint8_t>(w >> 8));
        image.push_back(static_cast<std::uint8_t>(w));
    }
    ShLoadCodeImage(image.data(), image.size());
    BcdWork a = Operand(1), b = Operand(2);
    ShCpu& cpu = ShGetMachine().cpu;

    // The native floor, timed in the same run.
    BcdWork na = a;
    constexpr int kReferenceAdds = 1 << 18;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReferenceAdds; ++i) {
        NativeAdd(na, b);
        benchmark::DoNotOptimize(na);
    }
    std::chrono::duration<double, std::nano> nativeNs = std::chrono::steady_clock::now() - start;

    std::uint64_t instructions = 0;
    start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        a = Operand(1);
        cpu.r[4] = ShMapWindow(kShWorkWindow1, &a, sizeof a);
        cpu.r[5] = ShMapWindow(kShWorkWindow2, &b, sizeof b);
        cpu.r[7] = kAddsPerRun;
        ShRun(kShImageBase);
        instructions += ShGetMachine().executed;
        if (ShGetMachine().fault != ShFault::None) state.SkipWithError("the loop faulted");
    }
    std::chrono::duration<double, std::nano> ns = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(a);
    double perAdd = ns.count() / (static_cast<double>(state.iterations()) * kAddsPerRun);
    state.counters["instructions_per_s"] =
        benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
    state.counters["ns_per_add"] = perAdd;
    state.counters["vs_native"] = perAdd / (nativeNs.count() / kReferenceAdds);
    state.counters["instructions_per_add"] = kInstructionsPerAdd;
    ShResetMachine();
}
BENCHMARK(BM_InterpreterAddLoop);

}  // namespace
}  // namespace tl
