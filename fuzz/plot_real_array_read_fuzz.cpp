// Stored real arrays reach the reader from outside: application records in a
// document, data sent over the link. Any input either fails with a stream
// error and leaves an empty array, or gives an array within the stored
// limits whose written form repeats the input's reals; writing it, reading
// that back and writing again gives the same bytes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "fuzz_support.h"
#include "plot/plot_state.h"
#include "plot/real_array.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;

std::vector<std::uint8_t> Store(const RealArray& a) {
    return test::WriteTwoPass([&](DataOutStream& out) { a.Write(out); }).bytes;
}

std::int32_t Load(const std::vector<std::uint8_t>& bytes, RealArray& a) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    a.Read(in);
    return in.GetError();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PlotResetState();
    const std::vector<std::uint8_t> input(data, data + size);
    RealArray array;
    if (Load(input, array) != 0) {
        fuzz::Expect(array.Capacity() == 0 && array.Count() == 0, "a failed read leaves it empty");
        return 0;
    }
    fuzz::Expect(array.Count() >= 0 && array.Count() <= array.Capacity() &&
                     array.Capacity() <= kRealArrayMaxStoredCapacity,
                 "an array read stays within the stored limits");
    const std::vector<std::uint8_t> first = Store(array);
    fuzz::Expect(first.size() == 8 + 12 * static_cast<std::size_t>(array.Count()) &&
                     std::equal(first.begin() + 8, first.end(), input.begin() + 8),
                 "the reals are written as they were read");
    RealArray again;
    fuzz::Expect(Load(first, again) == 0, "a written array reads back");
    fuzz::Expect(again.Capacity() == array.Capacity() && again.Count() == array.Count(),
                 "capacity and count survive the round trip");
    fuzz::Expect(Store(again) == first, "write, read, write gives the same bytes");
    return 0;
}
