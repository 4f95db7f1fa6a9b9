// A 5 MB exported-data (.xtl) file written and read, each beside the plain
// stream work on the same bytes: writing them with std::ofstream, reading the
// file back whole with one std::ifstream read (time_vs_plain; the aim is 3 or less).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../host/paired_timing.h"
#include "exchange/xtl_file.h"

namespace tl {
namespace {

constexpr std::size_t kDataBytes = 5u << 20;

struct TempFile {
    std::string dir, path, plain;
    TempFile() {
        char name[] = "/tmp/bench_xtl.XXXXXX";
        dir = mkdtemp(name) ? name : "/tmp";
        path = dir + "/big.xtl";
        plain = dir + "/plain.bin";
    }
    ~TempFile() {
        std::remove(path.c_str());
        std::remove(plain.c_str());
        ::rmdir(dir.c_str());
    }
};

const TempFile& Temp() {
    static TempFile file;
    return file;
}

// A Notefolio document of 5 MB with its flash header.
struct BigDocument {
    XchBytes header;
    XchBytes data;
    BigDocument() : data(kDataBytes) {
        const std::string path = "main.NFQ\\big.NFX";
        header = {0x00, 0x50, 0x00, 0x00, 'b', 'N', 'F', static_cast<std::uint8_t>(path.size())};
        header.insert(header.end(), path.begin(), path.end());
        unsigned state = 7;
        for (std::uint8_t& b : data) {
            state = state * 1103515245u + 12345u;
            b = static_cast<std::uint8_t>(state >> 16);
        }
    }
    int Write(const std::string& path) const {
        return XchWriteXtl(path, kXchStoreFlash, "main.NFQ", "big.NFX", header, data);
    }
};

// The plain floor: the file's size, then one read of all of it.
std::vector<char> ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<char> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void BM_WriteXtl5MB(benchmark::State& state) {
    const BigDocument doc;
    bench::MeasurePaired(
        state, "time_vs_plain",
        [&] {
            if (!doc.Write(Temp().path)) state.SkipWithError("the write failed");
        },
        [&] {
            std::ofstream out(Temp().plain, std::ios::binary);
            out.write(reinterpret_cast<const char*>(doc.data.data()), static_cast<std::streamsize>(doc.data.size()));
        });
}
BENCHMARK(BM_WriteXtl5MB)->Unit(benchmark::kMillisecond);

void BM_ReadXtl5MB(benchmark::State& state) {
    const BigDocument doc;
    if (!doc.Write(Temp().path)) {
        state.SkipWithError("the write failed");
        return;
    }
    bench::MeasurePaired(
        state, "time_vs_plain",
        [&] {
            CExportedData record;
            if (!record.Read(Temp().path)) state.SkipWithError("the read failed");
            benchmark::DoNotOptimize(record.DataSize());
        },
        [&] { benchmark::DoNotOptimize(ReadWhole(Temp().path).data()); });
}
BENCHMARK(BM_ReadXtl5MB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
