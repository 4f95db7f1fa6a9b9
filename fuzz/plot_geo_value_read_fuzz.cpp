// Tagged geometric values reach the reader from a geometry document. Any
// input either fails with a stream error and leaves the target as it was, or
// gives a value of a known kind whose stored reals repeat the input's;
// writing it, reading that back and writing again gives the same bytes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "fuzz_support.h"
#include "plot/geo_value.h"
#include "plot/plot_state.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;

std::vector<std::uint8_t> Store(const GeoValue& v) {
    return test::WriteTwoPass([&](DataOutStream& out) { v.Write(out); }).bytes;
}

std::int32_t Load(const std::vector<std::uint8_t>& bytes, GeoValue& v) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    v.Read(in);
    return in.GetError();
}

bool SameBytes(const GeoValue& v, const GeoValue& w) {
    return v.kind == w.kind && Store(v) == Store(w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PlotResetState();
    const std::vector<std::uint8_t> input(data, data + size);
    GeoValue sentinel;
    sentinel.SetPoint(BcdPoint(BcdValue::BcdValFromInt(3), BcdValue::BcdValFromInt(-4)));
    GeoValue value = sentinel;
    if (Load(input, value) != 0) {
        fuzz::Expect(SameBytes(value, sentinel), "a failed read leaves the value as it was");
        return 0;
    }
    fuzz::Expect(value.kind == kGeoValueCircle || value.kind == kGeoValueLine ||
                     value.kind == kGeoValuePoint || value.kind == kGeoValueVector ||
                     value.kind == kGeoValueTriple,
                 "only known kinds are read");
    const std::vector<std::uint8_t> first = Store(value);
    fuzz::Expect(first.size() == 48 && input.size() >= 48 &&
                     std::equal(first.begin() + 4, first.end(), input.begin() + 4),
                 "marker, kind and reals are written as they were read");
    GeoValue again;
    fuzz::Expect(Load(first, again) == 0, "a written value reads back");
    fuzz::Expect(Store(again) == first, "write, read, write gives the same bytes");
    return 0;
}
