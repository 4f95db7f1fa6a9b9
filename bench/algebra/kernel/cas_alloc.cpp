// The kernel's allocator beside malloc and free doing the same work: 2,000
// nodes built and freed (the pool's case), and a fixed mixed sequence of
// 20,000 allocations and frees of 1 to 400 bytes with 400 blocks live (the
// heap's case). Compare each BM_Cas... time with its BM_Malloc... twin.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_state.h"

namespace {

constexpr int kNodes = 2000;
constexpr int kSteps = 20000;
constexpr int kLive = 400;

struct Step {
    std::size_t size;  // bytes to allocate into the slot
    int slot;          // a slot of kLive; its old block is freed first
};

const std::vector<Step>& Mixed() {
    static const std::vector<Step> steps = [] {
        std::mt19937 random(11);
        std::vector<Step> s;
        for (int i = 0; i < kSteps; ++i)
            s.push_back({1 + random() % 400, static_cast<int>(random() % kLive)});
        return s;
    }();
    return steps;
}

template <typename Alloc, typename Free>
void Nodes(benchmark::State& state, Alloc alloc, Free release) {
    std::vector<void*> nodes(kNodes);
    for (auto _ : state) {
        for (void*& n : nodes) n = alloc(sizeof(tl::ExprNode));
        benchmark::DoNotOptimize(nodes.data());
        for (void* n : nodes) release(n);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}

template <typename Alloc, typename Free>
void MixedSizes(benchmark::State& state, Alloc alloc, Free release) {
    const std::vector<Step>& steps = Mixed();
    std::vector<void*> live(kLive, nullptr);
    for (auto _ : state) {
        for (const Step& s : steps) {
            release(live[s.slot]);
            live[s.slot] = alloc(s.size);
        }
        benchmark::DoNotOptimize(live.data());
        for (void*& p : live) {
            release(p);
            p = nullptr;
        }
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_CasAllocNodes(benchmark::State& state) {
    tl::CasResetKernelState();
    tl::CasMemoryReset();
    Nodes(state, tl::CasAlloc, tl::CasFree);
    tl::CasResetKernelState();
}
void BM_MallocNodes(benchmark::State& state) {
    Nodes(state, std::malloc, std::free);
}

void BM_CasAllocMixed(benchmark::State& state) {
    tl::CasResetKernelState();
    tl::CasMemoryReset();
    MixedSizes(state, tl::CasAlloc, tl::CasFree);
    tl::CasResetKernelState();
}
void BM_MallocMixed(benchmark::State& state) {
    MixedSizes(state, std::malloc, std::free);
}

BENCHMARK(BM_CasAllocNodes);
BENCHMARK(BM_MallocNodes);
BENCHMARK(BM_CasAllocMixed);
BENCHMARK(BM_MallocMixed);

}  // namespace
