// Figures reach the reader from a stored Geometry sheet as tagged records.
// The first byte chooses the stream's state: bit 0 the PC's byte order, bits
// 1 and 2 the object-format version (0 to 3). Figures are read until the end
// mark, an error or the end of the input; each one read is written, read back
// and written again to the same bytes. Loops of references are refused, and
// nothing read is leaked.
#include <cstdint>
#include <cstring>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_byte_order.h"
#include "fuzz_support.h"
#include "handheld/handheld.h"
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

namespace {
// Reads the figures of one input and checks their round trip.
int ReadAll(const std::uint8_t* data, std::size_t size);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // Curve figures parse their expressions.
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    CasTextBufferOpen();
    HandheldRegisterAll();
    const int result = ReadAll(data, size);
    CasTextBufferClose();
    HandheldResetAll();
    return result;
}

namespace {

int ReadAll(const std::uint8_t* data, std::size_t size) {
    StreamState state;
    state.native = (data[0] & 1) != 0;
    state.version = static_cast<std::uint16_t>((data[0] >> 1) & 3);
    const std::vector<std::uint8_t> input(data + 1, data + size);

    DataInStream in;
    Open(in, input, state);
    std::vector<OsRefHandle> figures;
    for (int i = 0; i < kMostFigures && in.TotalRead() < input.size(); ++i) {
        GeoFigure* figure = GeoReadTaggedFigure(in);
        if (figure == nullptr) break;
        fuzz::Expect(!in.HasError(), "a figure comes only from a whole record");
        fuzz::Expect(GeoTypeInfoOf(figure->TypeCode()).assigned, "only assigned codes are made");
        fuzz::Expect(std::strlen(figure->LabelText()) <= kGeoLabelBytes,
                     "a label keeps at most 14 bytes");
        figures.emplace_back(figure);
    }
    StreamClearByteOrder();

    // Streams up to version 2 have no room for the area bit, so a figure read
    // back keeps its own; the round trip reads as version 3.
    StreamState back3 = state;
    back3.version = 3;
    for (const OsRefHandle& held : figures) {
        const std::vector<std::uint8_t> first = Store(*static_cast<GeoFigure*>(held.Get()), state);
        DataInStream again;
        Open(again, first, back3);
        OsRefHandle back(GeoReadTaggedFigure(again));
        StreamClearByteOrder();
        fuzz::Expect(back.IsSet() && again.IsGood(), "a written figure reads back");
        if (!back.IsSet()) continue;
        fuzz::Expect(Store(*static_cast<GeoFigure*>(back.Get()), state) == first,
                     "write, read, write gives the same bytes");
    }
    return 0;
}

}  // namespace
