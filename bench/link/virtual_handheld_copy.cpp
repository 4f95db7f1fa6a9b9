// Listing and reading 1000 variables of a .vtl copy through the virtual
// handheld back-end (headers and data, as a copy does), beside the same
// reads straight from the main memory with McsFindVar and McsReadBytes. The
// counter "backend_cost" is the back-end's time over the direct reads'
// (target: within 2).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../host/paired_timing.h"
#include "base/base_state.h"
#include "base/mcs_vars.h"
#include "exchange/items/xch_item.h"
#include "documents/flash_store.h"
#include "documents/host_state.h"
#include "link/backends/virtual_handheld_client.h"

namespace tl {
namespace {

constexpr int kVariables = 1000;
constexpr std::uint32_t kBytes = 64;

class BenchItem final : public CExchangeItem {
public:
    BenchItem(CExchangeItemRef parent, std::string name, int kind)
        : CExchangeItem(nullptr, std::move(parent), std::move(name), nullptr), kind_(kind) {}
    int GetKind() override { return kind_; }
    std::string GetPath() override { return GetName(); }
    int GetImage() override { return 0; }
    int LoadContextMenu(XchMenu&) override { return 0; }
    int CanAccept(CExchangeItemRef) override { return 0; }
    void AddOrUpdateChild(const CItemInfo& info) override { listed.push_back(info.name); }
    std::vector<std::string> listed;

private:
    int kind_;
};

std::string VarName(int i) {
    char name[9];
    std::snprintf(name, sizeof name, "v%04d", i);
    return name;
}

void BM_CopyThousandVariables(benchmark::State& state) {
    HostResetState();
    BaseResetAll();
    char pattern[] = "/tmp/tl_bench_vh.XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(pattern) + "/copy.vtl";
    {
        CFlashStore store;
        store.Reset();
        int index = 0;
        McsCreateFolder("work", &index);
        std::vector<std::uint8_t> bytes(kBytes, 0x5A);
        for (int i = 0; i < kVariables; ++i) McsStoreVar("work", VarName(i).c_str(), 5, kBytes, bytes.data());
        store.Save(path.c_str());
    }
    {
        CVirtualHandheldClient client(path);
        CExchangeItemRef folder(new BenchItem({}, "work", kXchKindHandheldFolder));
        std::vector<CExchangeItemRef> vars;
        for (int i = 0; i < kVariables; ++i) vars.emplace_back(new BenchItem(folder, VarName(i), kXchKindFile));
        std::size_t copied = 0;
        bench::MeasurePaired(
            state, "backend_cost",
            [&] {
                auto* item = static_cast<BenchItem*>(folder.Get());
                item->listed.clear();
                CExchangeRequest list(folder);
                client.Enumerate(list);
                for (const CExchangeItemRef& v : vars) {
                    CExchangeRequest read(v);
                    XchBytes header, data;
                    if (client.ReadHeader(read, header, 1) && client.ReadData(read, data)) copied += data.size();
                }
            },
            [&] {
                client.Store();
                std::vector<std::uint8_t> data;
                for (int i = 0; i < kVariables; ++i) {
                    const std::string name = VarName(i);
                    std::uint8_t type = 0;
                    McsAddr record = 0, at = 0;
                    std::uint32_t size = 0;
                    if (McsFindVar("work", name.c_str(), &type, &record, &at, &size) != 0) continue;
                    data.resize(size);
                    McsReadBytes("work", name.c_str(), 0, size, data.data());
                    benchmark::DoNotOptimize(data.data());
                }
            });
        if (copied != static_cast<std::size_t>(state.iterations()) * kVariables * kBytes)
            state.SkipWithError("not every variable was read");
        vars.clear();
    }
    std::filesystem::remove_all(pattern);
    HostResetState();
}
BENCHMARK(BM_CopyThousandVariables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
