// A Geometry sheet as the window reads it from its variable: the object
// index, the type code 206, then the document. A sheet that reads without an
// error is placed as the window places it (curves dropped, the store rebuilt
// until it settles), then saved, read, placed and saved again to the same
// bytes; nothing read is leaked.
#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/geometry/geo_document.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_byte_order.h"
#include "fuzz_support.h"
#include "handheld/handheld.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;

// Reads the sheet after its index and type code and places it as the window
// does; false on any error.
bool Load(GeoDocument& document, const std::vector<std::uint8_t>& bytes) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.ReadU32();
    const bool isSheet = in.ReadU32() == GeoDocument::kTypeCode && in.IsGood();
    if (isSheet) document.Load(in);
    StreamClearByteOrder();
    if (!isSheet || !in.IsGood()) return false;
    document.Store().InvalidateCurves();
    document.Store().RebuildSettled();
    return true;
}

std::vector<std::uint8_t> Save(GeoDocument& document) {
    std::vector<std::uint8_t> bytes =
        test::WriteTwoPass([&](DataOutStream& out) { out.WriteObject(&document); }).bytes;
    StreamClearByteOrder();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Curve figures parse their expressions.
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    CasTextBufferOpen();
    HandheldRegisterAll();
    const std::vector<std::uint8_t> input(data, data + size);
    {
        GeoDocument document;
        if (Load(document, input)) {
            const std::vector<std::uint8_t> first = Save(document);
            GeoDocument again;
            fuzz::Expect(Load(again, first), "a saved sheet reads back");
            fuzz::Expect(Save(again) == first, "save, read, save gives the same bytes");
        }
    }
    CasTextBufferClose();
    HandheldResetAll();
    return 0;
}
