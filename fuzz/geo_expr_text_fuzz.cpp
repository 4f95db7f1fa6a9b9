// Expression text values (kind 506) from any bytes: the body after the kind.
// A body that reads is written (kind first), read back into a new value and
// written again to the same bytes; a body that fails leaves the value empty.
#include <cstdint>
#include <cstring>
#include <vector>

#include "apps/geometry/figures/geo_expr_text_value.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "fuzz_support.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

Bytes Store(GeoExprTextValue& value) {
    return test::WriteTwoPass([&](DataOutStream& out) { value.WriteTo(out); }).bytes;
}

bool Load(GeoExprTextValue& value, const Bytes& bytes) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    value.ReadFrom(in);
    return in.IsGood();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    const Bytes input(data, data + size);
    GeoExprTextValue value(MbString("old"));
    if (!Load(value, input)) {
        fuzz::Expect(value.GetText().ByteLength() == 0, "a failed read leaves no half-made text");
        return 0;
    }
    const Bytes first = Store(value);
    fuzz::Expect(first.size() >= 8, "the kind and the byte count are written");
    GeoExprTextValue again;
    fuzz::Expect(Load(again, Bytes(first.begin() + 4, first.end())), "the written body reads back");
    fuzz::Expect(Store(again) == first, "a value read back writes the same bytes");
    return 0;
}
