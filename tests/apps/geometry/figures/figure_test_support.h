// Helpers of the figure tests: a plain figure with a chosen code and shape
// class, and writing and reading records over memory.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/geometry/figures/geo_figure.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_byte_order.h"
#include "support/stream_test_support.h"

namespace tl::test {

class PlainFigure : public GeoFigure {
public:
    explicit PlainFigure(int code = 0, int shapeClass = 0, bool* deleted = nullptr)
        : code_(code), shapeClass_(shapeClass), deleted_(deleted) {}
    ~PlainFigure() override {
        if (deleted_ != nullptr) *deleted_ = true;
    }
    int TypeCode() const override { return code_; }
    int ShapeClass() const override { return shapeClass_; }

private:
    int code_;
    int shapeClass_;
    bool* deleted_;
};

// What the writer stores for the figure (both passes, as every writer runs);
// native: in the PC's byte order, as old images hold it.
inline std::vector<std::uint8_t> RecordOf(GeoFigure& figure, bool native = false) {
    // Opening the device clears the byte order, so each pass sets it.
    std::vector<std::uint8_t> bytes = WriteTwoPass([&](DataOutStream& out) {
                                          StreamSetNativeOrder(native);
                                          figure.Write(out);
                                      }).bytes;
    StreamClearByteOrder();
    return bytes;
}

// Reads the bytes into the figure under the given object-format version;
// answers the stream's error.
inline std::int32_t ReadRecord(GeoFigure& figure, std::vector<std::uint8_t> bytes, int version = 2,
                               bool native = false) {
    DataInStream in;
    ReaderOver(in, std::move(bytes));
    in.OpenDevice(0, 0);
    StreamSetFoundNativeOrder(native);
    in.SwapMode(static_cast<std::uint16_t>(version));
    figure.Read(in);
    StreamClearByteOrder();
    return in.GetError();
}

}  // namespace tl::test
