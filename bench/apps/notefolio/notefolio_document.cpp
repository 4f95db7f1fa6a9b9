// A 1000-row notebook (calculation pairs and text rows) written and read back
// through its stored form, beside the data stream's packing and unpacking of
// the same bytes as the floor (vs_pack for the write, vs_unpack for the
// read). read_ms is what a user waits for on opening such a notebook: it
// must stay under one second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "notebook_rows.h"
#include "support/memory_stream_device.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

template <typename F>
double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Bytes WriteNotebook(NfoDocument& document) {
    auto* device = new test::MemoryStreamDevice(false);
    DataOutStream out(device);
    NfoWriteDocument(out, document);
    return device->Bytes();
}

// The rows read are deleted with the document.
std::size_t ReadNotebook(const Bytes& bytes) {
    DataInStream in(new test::MemoryStreamDevice(true, bytes));
    NfoDocument* document = NfoReadDocument(in);
    const std::size_t rows = document != nullptr ? std::size_t(document->RowCount()) : 0;
    if (document != nullptr) {
        document->SetOwnsRows(true);
        delete document;
    }
    return rows;
}

Bytes Pack(const Bytes& input) {
    auto* device = new test::MemoryStreamDevice(false);
    DataOutStream out(device);
    for (int pass = 0; pass < 2; ++pass) {
        out.SetPacking(StreamPacker::kModePacked);
        out.Write(input.data(), int(input.size()));
        if (pass == 0) out.Finish();
    }
    return device->Bytes();
}

void Unpack(const Bytes& packed, Bytes& out) {
    DataInStream in(new test::MemoryStreamDevice(true, packed));
    in.SetPacking(StreamPacker::kModePacked);
    in.Read(out.data(), int(out.size()));
}

void BM_NotebookWriteAndRead(benchmark::State& state) {
    bench::NotebookWorld world;
    NfoDocument* document = bench::MakeNotebook();
    const Bytes stored = WriteNotebook(*document);
    const Bytes packed = Pack(stored);
    Bytes unpacked(stored.size());
    double write = 1e300, read = 1e300, pack = 1e300, unpack = 1e300;
    std::size_t rows = 0;
    for (auto _ : state) {
        write = std::min(write, Seconds([&] { benchmark::DoNotOptimize(WriteNotebook(*document)); }));
        read = std::min(read, Seconds([&] { rows = ReadNotebook(stored); }));
        pack = std::min(pack, Seconds([&] { benchmark::DoNotOptimize(Pack(stored)); }));
        unpack = std::min(unpack, Seconds([&] { Unpack(packed, unpacked); }));
    }
    state.counters["write_ms"] = 1000.0 * write;
    state.counters["read_ms"] = 1000.0 * read;
    state.counters["vs_pack"] = write / pack;
    state.counters["vs_unpack"] = read / unpack;
    state.counters["rows_read"] = double(rows);
    state.counters["bytes"] = double(stored.size());
    document->SetOwnsRows(true);
    delete document;
}
BENCHMARK(BM_NotebookWriteAndRead)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tl
