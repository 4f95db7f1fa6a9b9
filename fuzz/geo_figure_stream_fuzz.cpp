// Figures reach the reader from a stored Geometry sheet as tagged records.
// The first byte chooses the stream's state: bit 0 the PC's byte order, bits
// 1 and 2 the object-format version (0 to 3). Every figure read either comes
// back whole or not at all (null with the stream's error set); a figure read
// is written, read back and written again to the same bytes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_byte_order.h"
#include "fuzz_support.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;

constexpr int kMostFigures = 64;

struct StreamState {
    bool native = false;
    std::uint16_t version = 2;
};

std::vector<std::uint8_t> Store(GeoFigure& figure, const StreamState& state) {
    std::vector<std::uint8_t> bytes = test::WriteTwoPass([&](DataOutStream& out) {
                                          StreamSetNativeOrder(state.native);
                                          GeoWriteTaggedFigure(out, figure);
                                      }).bytes;
    StreamClearByteOrder();
    return bytes;
}

// Opens the stream over the bytes in the given state; the caller reads.
void Open(DataInStream& in, const std::vector<std::uint8_t>& bytes, const StreamState& state) {
    test::ReaderOver(in, bytes);
    in.OpenDevice(0, 0);
    StreamSetFoundNativeOrder(state.native);
    in.SwapMode(state.version);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    StreamState state;
    state.native = (data[0] & 1) != 0;
    state.version = static_cast<std::uint16_t>((data[0] >> 1) & 3);
    const std::vector<std::uint8_t> input(data + 1, data + size);

    DataInStream in;
    Open(in, input, state);
    std::vector<std::unique_ptr<GeoFigure>> figures;
    for (int i = 0; i < kMostFigures && in.TotalRead() < input.size(); ++i) {
        GeoFigure* figure = GeoReadTaggedFigure(in);
        if (figure == nullptr) {
            fuzz::Expect(in.HasError(), "no figure comes with a stream error");
            break;
        }
        fuzz::Expect(!in.HasError(), "a figure comes only from a whole record");
        fuzz::Expect(GeoTypeInfoOf(figure->TypeCode()).assigned, "only assigned codes are made");
        fuzz::Expect(std::strlen(figure->LabelText()) <= kGeoLabelBytes,
                     "a label keeps at most 14 bytes");
        figures.emplace_back(figure);
    }
    StreamClearByteOrder();

    for (const auto& figure : figures) {
        const std::vector<std::uint8_t> first = Store(*figure, state);
        DataInStream again;
        Open(again, first, state);
        std::unique_ptr<GeoFigure> back(GeoReadTaggedFigure(again));
        StreamClearByteOrder();
        fuzz::Expect(back != nullptr && again.IsGood(), "a written figure reads back");
        if (back == nullptr) continue;
        fuzz::Expect(Store(*back, state) == first, "write, read, write gives the same bytes");
    }
    return 0;
}
