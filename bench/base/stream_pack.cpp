// Packing and unpacking a full 512 KB main-memory image through the data
// streams, beside zlib's compress (default level) and uncompress on the same
// bytes. Packing is the writer's real cost: a sizing pass and a writing pass.
// Each benchmark reports its best time (ms), zlib's (zlib_ms) and their ratio
// (time_vs_zlib), and the packing benchmark the stored size beside zlib's
// (size_vs_zlib) and beside the image (size_vs_image).
#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kImageSize = 0x80000;

// A stream device over a byte vector.
class VectorDevice : public StreamDevice {
public:
    VectorDevice(bool reading, Bytes bytes = {})
        : StreamDevice(reading), bytes_(std::move(bytes)) {}
    void Open(int forWriting, std::uint32_t size) override {
        if (forWriting) bytes_.assign(size, 0);
        at_ = 0;
        SetHandle(0);
        SetOpenBit(true);
    }
    int Read(void* buffer, std::uint32_t n) override { return Move(buffer, n, false); }
    int Write(const void* buffer, std::uint32_t n) override {
        return Move(const_cast<void*>(buffer), n, true);
    }
    const Bytes& Stored() const { return bytes_; }

private:
    int Move(void* buffer, std::uint32_t n, bool writing) {
        if (!IsOpen() || HasError()) return 0;
        if (n > bytes_.size() - at_) {
            SetHandle(writing ? 19 : 25);
            return 0;
        }
        auto* b = static_cast<std::uint8_t*>(buffer);
        if (writing) {
            std::memcpy(bytes_.data() + at_, b, n);
        } else {
            std::memcpy(b, bytes_.data() + at_, n);
        }
        at_ += n;
        return 1;
    }
    Bytes bytes_;
    std::size_t at_ = 0;
};

// Something like a used main memory: a header, folder records with names,
// variables holding decimal reals, program text and lists, and free space.
Bytes MakeImage() {
    std::mt19937 rng(1234);
    Bytes image(kImageSize, 0);
    std::size_t at = 0;
    auto put = [&](const void* p, std::size_t n) {
        n = std::min(n, image.size() - at);
        std::memcpy(image.data() + at, p, n);
        at += n;
    };
    const char* words[] = {"Define ", "EndPrgm", "Local ", "If ",    "Then\n", "x^2+1",
                           "Disp ",   "sin(",    "main",   "system", ":=",     "For i,1,10\n"};
    for (int folder = 0; folder < 20 && at < kImageSize * 3 / 4; ++folder) {
        for (int v = 0; v < 60; ++v) {
            std::uint8_t record[20] = {};
            for (int c = 0; c < 6; ++c) record[c] = static_cast<std::uint8_t>('a' + rng() % 26);
            record[12] = static_cast<std::uint8_t>(rng() % 8);
            record[16] = static_cast<std::uint8_t>(1 + rng() % 80);
            put(record, sizeof record);
        }
        for (int v = 0; v < 60 && at < kImageSize * 3 / 4; ++v) {
            switch (rng() % 3) {
                case 0:  // a list of decimal reals
                    for (int k = 0; k < 40; ++k) {
                        std::uint8_t real[12] = {static_cast<std::uint8_t>(rng() % 10)};
                        for (int d = 1; d < 8; ++d)
                            real[d] = static_cast<std::uint8_t>((rng() % 10) << 4 | rng() % 10);
                        real[10] = 0x10;
                        real[11] = static_cast<std::uint8_t>(rng() % 16);
                        put(real, sizeof real);
                    }
                    break;
                case 1:  // program text
                    for (int k = 0; k < 120; ++k) {
                        const char* w = words[rng() % 12];
                        put(w, std::strlen(w));
                    }
                    break;
                default:  // a picture: mostly blank rows
                    for (int k = 0; k < 600; ++k) {
                        const std::uint8_t b =
                            rng() % 9 == 0 ? static_cast<std::uint8_t>(rng()) : 0;
                        put(&b, 1);
                    }
            }
        }
    }
    return image;
}

const Bytes& Image() {
    static const Bytes image = MakeImage();
    return image;
}

Bytes Pack(const Bytes& input) {
    auto* device = new VectorDevice(false);
    DataOutStream out(device);
    for (int pass = 0; pass < 2; ++pass) {
        out.SetPacking(StreamPacker::kModePacked);
        out.Write(input.data(), static_cast<int>(input.size()));
        if (pass == 0) out.Finish();
    }
    return device->Stored();
}

void Unpack(const Bytes& packed, Bytes& out) {
    DataInStream in(new VectorDevice(true, packed));
    in.SetPacking(StreamPacker::kModePacked);
    constexpr int kRead = 2000;
    for (std::size_t at = 0; at < out.size(); at += kRead) {
        in.Read(out.data() + at, static_cast<int>(std::min<std::size_t>(kRead, out.size() - at)));
    }
}

Bytes ZlibCompress(const Bytes& input) {
    uLongf size = compressBound(input.size());
    Bytes out(size);
    compress(out.data(), &size, input.data(), input.size());
    out.resize(size);
    return out;
}

void ZlibUncompress(const Bytes& packed, Bytes& out) {
    uLongf size = out.size();
    uncompress(out.data(), &size, packed.data(), packed.size());
}

// Best seconds per call of a subject and of zlib doing the same work: they run
// in alternation, so both meet the same load on a shared machine.
struct PairedSeconds {
    double subject = 1e300;
    double zlib = 1e300;

    template <typename S, typename Z>
    void Round(S&& subject, Z&& zlib) {
        this->subject = std::min(this->subject, Seconds(subject));
        this->zlib = std::min(this->zlib, Seconds(zlib));
    }

    template <typename F>
    static double Seconds(F& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

void BM_PackImage(benchmark::State& state) {
    const Bytes& image = Image();
    Bytes packed, zipped;
    PairedSeconds best;
    for (auto _ : state) {
        best.Round([&] { packed = Pack(image); }, [&] { zipped = ZlibCompress(image); });
        benchmark::DoNotOptimize(packed.data());
        benchmark::DoNotOptimize(zipped.data());
    }
    state.counters["ms"] = best.subject * 1e3;
    state.counters["zlib_ms"] = best.zlib * 1e3;
    state.counters["time_vs_zlib"] = best.subject / best.zlib;
    state.counters["size_vs_zlib"] =
        static_cast<double>(packed.size()) / static_cast<double>(zipped.size());
    state.counters["size_vs_image"] =
        static_cast<double>(packed.size()) / static_cast<double>(image.size());
}
BENCHMARK(BM_PackImage)->Unit(benchmark::kMillisecond);

void BM_UnpackImage(benchmark::State& state) {
    const Bytes& image = Image();
    const Bytes packed = Pack(image);
    const Bytes zipped = ZlibCompress(image);
    Bytes out(image.size()), zout(image.size());
    PairedSeconds best;
    for (auto _ : state) {
        best.Round([&] { Unpack(packed, out); }, [&] { ZlibUncompress(zipped, zout); });
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(zout.data());
    }
    if (out != image) state.SkipWithError("unpacking did not give the image back");
    state.counters["ms"] = best.subject * 1e3;
    state.counters["zlib_ms"] = best.zlib * 1e3;
    state.counters["time_vs_zlib"] = best.subject / best.zlib;
}
BENCHMARK(BM_UnpackImage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
