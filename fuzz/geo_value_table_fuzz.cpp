// An animation table's stored columns from any bytes (what follows the class
// id). A table that reads is written, read back and written again to the same
// bytes; damaged data leaves the table's columns as they were.
#include <cstdint>
#include <vector>

#include "apps/geometry/geo_value_table.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "fuzz_support.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

Bytes Store(GeoValueTable& table) {
    const Bytes all = test::WriteTwoPass([&](DataOutStream& out) { table.WriteTo(out); }).bytes;
    // The class id is the reader's business, not the table's.
    return Bytes(all.begin() + 4, all.end());
}

std::int32_t Load(GeoValueTable& table, const Bytes& bytes) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    table.ReadFrom(in);
    return in.GetError();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    const Bytes input(data, data + size);
    GeoValueTable table;
    if (Load(table, input) != 0) {
        fuzz::Expect(table.ColumnCount() == 0, "a failed read adds no column");
        return 0;
    }
    for (std::int32_t i = 0; i < table.ColumnCount(); ++i) {
        const GeoValueColumn& column = *table.ColumnAt(i).column;
        fuzz::Expect(column.Count() >= 0 && column.Count() <= kRealArrayMaxStoredCapacity,
                     "a column read stays within the stored limits");
        if (column.Count() > 0) (void)column.Value(column.Count() - 1);
    }
    const Bytes first = Store(table);
    GeoValueTable again;
    fuzz::Expect(Load(again, first) == 0, "a written table reads back");
    fuzz::Expect(again.ColumnCount() == table.ColumnCount(), "the columns survive the round trip");
    fuzz::Expect(Store(again) == first, "write, read, write gives the same bytes");
    return 0;
}
