// Curve figure records (function, point list, polar, parametric) from any
// bytes. The first byte picks the kind (17 plus its low two bits); the rest
// is the record, type code first. A record that reads is written, read back
// into a new figure and written again to the same bytes; a point list never
// holds more points than its arrays' capacity.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_point_list_figure.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/setup_flags.h"
#include "fuzz_support.h"
#include "handheld/handheld.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

Bytes Store(GeoFigure& figure) {
    return test::WriteTwoPass([&](DataOutStream& out) { figure.Write(out); }).bytes;
}

bool Load(GeoFigure& figure, const Bytes& bytes) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.OpenDevice(0, 0);
    in.SwapMode(2);
    figure.Read(in);
    return in.IsGood();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    CasTextBufferOpen();
    HandheldRegisterAll();
    OsDefaultSetupFlags();

    const int code = 17 + (data[0] & 3);
    const Bytes input(data + 1, data + size);
    OsRefHandle figure(GeoFigureFactory::Create(code));
    auto* read = static_cast<GeoFigure*>(figure.Get());
    if (read != nullptr && Load(*read, input)) {
        if (const auto* list = dynamic_cast<const GeoPointListFigure*>(read)) {
            fuzz::Expect(list->XValues()->Count() <= list->XValues()->Capacity() &&
                             list->YValues()->Count() <= list->YValues()->Capacity(),
                         "a point list stays within its arrays");
        }
        const Bytes first = Store(*read);
        OsRefHandle again(GeoFigureFactory::Create(code));
        auto* back = static_cast<GeoFigure*>(again.Get());
        fuzz::Expect(Load(*back, first), "a written curve figure reads back");
        fuzz::Expect(Store(*back) == first, "write, read, write gives the same bytes");
    }

    CasTextBufferClose();
    HandheldResetAll();
    return 0;
}
