// Measurement records (the kind, then the record with its figure references)
// from any bytes. A record that reads is written, read back and written again
// to the same bytes; a kind outside the table, or a record that ends early,
// leaves the reference empty or the stream in error, never a half-made
// measurement counted twice.
#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_measurement.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/setup_flags.h"
#include "fuzz_support.h"
#include "handheld/handheld.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

Bytes Store(const PlotObjectRef& ref) {
    return test::WriteTwoPass([&](DataOutStream& out) { GeoMeasurementWrite(ref, out); }).bytes;
}

bool Load(PlotObjectRef& ref, const Bytes& bytes) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.OpenDevice(0, 0);
    in.SwapMode(2);
    in.SetFactory(&GeoFigureStreamFactory());
    GeoMeasurementRead(ref, in);
    return in.IsGood();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    CasTextBufferOpen();
    HandheldRegisterAll();
    OsDefaultSetupFlags();

    {
        PlotObjectRef read;
        if (Load(read, Bytes(data, data + size))) {
            fuzz::Expect(!read.IsSet() || read->UseCount() == 1, "a read measurement is counted once");
            const Bytes first = Store(read);
            PlotObjectRef back;
            fuzz::Expect(Load(back, first), "a written measurement reads back");
            fuzz::Expect(Store(back) == first, "write, read, write gives the same bytes");
        }
    }

    CasTextBufferClose();
    HandheldResetAll();
    return 0;
}
