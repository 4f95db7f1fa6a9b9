// 1,000 variables inserted, looked up and deleted, in one folder and spread
// over 50 user folders, beside a std::map of the same names and bytes as the
// floor. Compare each BM_Mcs... time with its BM_Map... twin.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/mcs_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"

namespace {

constexpr int kVars = 1000;
constexpr int kFolders = 50;
constexpr std::uint32_t kSize = 12;  // one decimal real

struct Workload {
    std::vector<std::string> names;    // shuffled insertion order
    std::vector<std::string> folders;  // folder of each name
};

Workload MakeWorkload(bool across) {
    Workload w;
    for (int i = 0; i < kVars; ++i) {
        char name[9];
        std::snprintf(name, sizeof name, "v%04d", i);
        w.names.emplace_back(name);
    }
    std::mt19937 rng(7);
    std::shuffle(w.names.begin(), w.names.end(), rng);
    for (int i = 0; i < kVars; ++i)
        w.folders.push_back(across ? "f" + std::to_string(i % kFolders) : "main");
    return w;
}

void SetUpBlock(bool across) {
    tl::McsResetState();
    tl::McsInit();
    if (across)
        for (int f = 0; f < kFolders; ++f)
            tl::McsCreateFolder(("f" + std::to_string(f)).c_str(), nullptr);
}

void McsCycle(benchmark::State& state, bool across) {
    SetUpBlock(across);
    const Workload w = MakeWorkload(across);
    const std::uint8_t value[kSize] = {0x01, 0x23, 0x45};
    for (auto _ : state) {
        for (int i = 0; i < kVars; ++i)
            tl::McsStoreVar(w.folders[i].c_str(), w.names[i].c_str(), 1, kSize, value);
        for (int i = 0; i < kVars; ++i) {
            tl::McsAddr data;
            benchmark::DoNotOptimize(tl::McsFindVar(w.folders[i].c_str(), w.names[i].c_str(),
                                                    nullptr, nullptr, &data, nullptr));
        }
        for (int i = kVars - 1; i >= 0; --i)
            tl::McsDeleteVar(w.folders[i].c_str(), w.names[i].c_str());
    }
    state.SetItemsProcessed(state.iterations() * 3 * kVars);
    tl::McsResetState();
}

void MapCycle(benchmark::State& state, bool across) {
    const Workload w = MakeWorkload(across);
    const std::vector<std::uint8_t> value(kSize, 0x01);
    std::map<std::string, std::map<std::string, std::vector<std::uint8_t>>> store;
    for (auto _ : state) {
        for (int i = 0; i < kVars; ++i) store[w.folders[i]][w.names[i]] = value;
        for (int i = 0; i < kVars; ++i) {
            auto& folder = store.find(w.folders[i])->second;
            benchmark::DoNotOptimize(folder.find(w.names[i])->second.data());
        }
        for (int i = kVars - 1; i >= 0; --i) store.find(w.folders[i])->second.erase(w.names[i]);
    }
    state.SetItemsProcessed(state.iterations() * 3 * kVars);
}

void BM_McsOneFolder(benchmark::State& state) {
    McsCycle(state, false);
}
void BM_MapOneFolder(benchmark::State& state) {
    MapCycle(state, false);
}
void BM_McsAcrossFolders(benchmark::State& state) {
    McsCycle(state, true);
}
void BM_MapAcrossFolders(benchmark::State& state) {
    MapCycle(state, true);
}

// Lookups alone, on 1,000 variables already stored in one folder.
void BM_McsLookupOneFolder(benchmark::State& state) {
    SetUpBlock(false);
    const Workload w = MakeWorkload(false);
    const std::uint8_t value[kSize] = {};
    for (int i = 0; i < kVars; ++i) tl::McsStoreVar("main", w.names[i].c_str(), 1, kSize, value);
    for (auto _ : state) {
        for (int i = 0; i < kVars; ++i) {
            tl::McsAddr data;
            benchmark::DoNotOptimize(
                tl::McsFindVar("main", w.names[i].c_str(), nullptr, nullptr, &data, nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * kVars);
    tl::McsResetState();
}

void BM_MapLookupOneFolder(benchmark::State& state) {
    const Workload w = MakeWorkload(false);
    std::map<std::string, std::vector<std::uint8_t>> folder;
    for (int i = 0; i < kVars; ++i) folder[w.names[i]] = std::vector<std::uint8_t>(kSize);
    for (auto _ : state) {
        for (int i = 0; i < kVars; ++i)
            benchmark::DoNotOptimize(folder.find(w.names[i])->second.data());
    }
    state.SetItemsProcessed(state.iterations() * kVars);
}

BENCHMARK(BM_McsOneFolder);
BENCHMARK(BM_MapOneFolder);
BENCHMARK(BM_McsAcrossFolders);
BENCHMARK(BM_MapAcrossFolders);
BENCHMARK(BM_McsLookupOneFolder);
BENCHMARK(BM_MapLookupOneFolder);

}  // namespace
