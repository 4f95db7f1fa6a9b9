// Saving and loading a .vtl document whose main memory is nearly full, beside
// zlib's compress and uncompress of the same 512 KB block, which is most of
// the work. Each benchmark reports its time as a ratio to zlib measured in the
// same run (time_vs_zlib).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "base/mcs_vars.h"
#include "documents/flash_store.h"
#include "paired_timing.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Folders of reals, program texts and picture-like data until fewer than
// 4 KB are free, and a Notefolio document in the flash store.
void Fill(CFlashStore& store) {
    store.Reset();
    std::mt19937 rng(18);
    const char* words[] = {"Define ", "EndPrgm", "Local ", "If ",    "Then\n", "x^2+1",
                           "Disp ",   "sin(",    "main",   "system", ":=",     "For i,1,10\n"};
    Bytes data;
    for (int n = 0; n < 65536; ++n) {
        const std::string folder = "f" + std::to_string(n / 200);
        const std::string name = "v" + std::to_string(n);
        if (n % 200 == 0) McsCreateFolder(folder.c_str(), nullptr);
        std::uint8_t type = 5;
        data.clear();
        switch (rng() % 3) {
            case 0:  // a decimal real
                type = 1;
                data.push_back(static_cast<std::uint8_t>(rng() % 10));
                for (int d = 1; d < 8; ++d)
                    data.push_back(static_cast<std::uint8_t>((rng() % 10) << 4 | rng() % 10));
                data.insert(data.end(), {0, 0, 0x10, static_cast<std::uint8_t>(rng() % 16)});
                break;
            case 1:  // program text after three header words
                type = 71;
                data.assign(12, 0);
                for (int k = 0; k < 120; ++k) {
                    const char* w = words[rng() % 12];
                    data.insert(data.end(), w, w + std::strlen(w));
                }
                break;
            default:  // mostly blank rows
                for (int k = 0; k < 600; ++k)
                    data.push_back(rng() % 9 == 0 ? static_cast<std::uint8_t>(rng()) : 0);
        }
        data.resize((data.size() + 3) & ~std::size_t{3});
        std::uint32_t free = 0;
        McsGetMemoryStatus(nullptr, nullptr, &free);
        if (free < 4096 + data.size() + 64) break;
        if (McsStoreVar(folder.c_str(), name.c_str(), type,
                        static_cast<std::uint32_t>(data.size()), data.data()))
            break;
    }
    store.CreateFile("main.NFQ\\Notes.NFX");
    const std::int32_t h = store.Open("main.NFQ\\Notes.NFX", kFlashOpenWrite);
    const Bytes doc(16384, 0x20);
    store.Write(h, doc.data(), static_cast<std::int32_t>(doc.size()));
    store.Close(h);
}

// A document in a folder of its own, removed at the end.
struct TempDocument {
    std::string dir, path;
    TempDocument() {
        char name[] = "/tmp/bench_vtl.XXXXXX";
        dir = mkdtemp(name) ? name : "/tmp";
        path = dir + "/doc.vtl";
    }
    ~TempDocument() {
        std::remove(path.c_str());
        ::rmdir(dir.c_str());
    }
};

const std::string& TempPath() {
    static TempDocument document;
    return document.path;
}

Bytes Compressed(const std::uint8_t* block) {
    uLongf size = compressBound(kMcsBlockSize);
    Bytes out(size);
    compress(out.data(), &size, block, kMcsBlockSize);
    out.resize(size);
    return out;
}

void BM_SaveNearlyFull(benchmark::State& state) {
    CFlashStore store;
    Fill(store);
    const std::string path = TempPath();
    bench::MeasurePaired(
        state, "time_vs_zlib",
        [&] {
            if (!store.Save(path.c_str())) state.SkipWithError("the save failed");
        },
        [&] { benchmark::DoNotOptimize(Compressed(store.Image()->Bytes()).data()); });
    std::uint32_t used = 0;
    McsGetMemoryStatus(nullptr, &used, nullptr);
    state.counters["image_used"] = used;
}
BENCHMARK(BM_SaveNearlyFull)->Unit(benchmark::kMillisecond);

void BM_LoadNearlyFull(benchmark::State& state) {
    const std::string path = TempPath();
    Bytes block;
    {
        CFlashStore source;
        Fill(source);
        source.Save(path.c_str());
        block.assign(source.Image()->Bytes(), source.Image()->Bytes() + kMcsBlockSize);
    }
    const Bytes packed = Compressed(block.data());
    Bytes out(kMcsBlockSize);
    CFlashStore store;
    bench::MeasurePaired(
        state, "time_vs_zlib",
        [&] {
            if (!store.Load(path.c_str())) state.SkipWithError("the load failed");
        },
        [&] {
            uLongf size = out.size();
            uncompress(out.data(), &size, packed.data(), packed.size());
        });
}
BENCHMARK(BM_LoadNearlyFull)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
