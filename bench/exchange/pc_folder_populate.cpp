// Populating a PC folder item over a folder of 1000 entries (500 .vtl and
// 500 .xtl files): the listing through the PC folder back-end and one child
// item of the right kind per file (the settings say which document runs, as
// in the program), beside a plain std::filesystem listing of the same folder. The counter "populate_cost" is the items' time over
// the plain listing's (target: within 20, and under 200 ms per populate).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../host/paired_timing.h"
#include "exchange/items/xch_pc_items.h"
#include "exchange/xch_state.h"
#include "exchange/xtl_file.h"
#include "documents/host_state.h"
#include "documents/settings_store.h"
#include "link/backends/lnk_register.h"

namespace tl {
namespace {

constexpr int kEach = 500;

void BM_PopulateThousandEntryFolder(benchmark::State& state) {
    XchResetState();
    LnkRegisterBackends();
    char pattern[] = "/tmp/tl_bench_pc.XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = pattern;
    HostResetState();
    HostInitSettingsFoldersAt("Tallimor Manager", dir + "/data", dir + "/config", dir);
    HostWriteSettingString(kSettingsFile, "App", "LastDocumentPath", dir + "/data/Main.vtl");
    const std::string files = dir + "/files";
    std::filesystem::create_directory(files);
    const std::vector<std::uint8_t> header(49, 0xFF), data = {0, 0, 0, 1};
    for (int i = 0; i < kEach; ++i) {
        const std::string stem = files + "/f" + std::to_string(i);
        std::ofstream(stem + ".vtl") << "v";
        XchWriteXtl(stem + ".xtl", kXchStoreMainMemory, "main", "v", header, data);
    }
    std::size_t children = 0, listed = 0;
    bench::MeasurePaired(
        state, "populate_cost",
        [&] {
            const CExchangeItemRef folder(new CPcRootFolderItem(nullptr, {}, files, nullptr));
            folder->Populate();
            children += static_cast<std::size_t>(folder->ChildCount());
        },
        [&] {
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(files))
                names.push_back(entry.path().filename().string());
            listed += names.size();
        });
    if (children != static_cast<std::size_t>(state.iterations()) * 2 * kEach || children != listed)
        state.SkipWithError("not every file became an item");
    std::filesystem::remove_all(dir);
    XchResetState();
    HostResetState();
}
BENCHMARK(BM_PopulateThousandEntryFolder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
