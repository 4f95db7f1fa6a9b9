// Unpacking outside bytes: a stream in packed mode over the input, read in
// pieces of varying size, against a decoder written from the format alone.
// The stream never hands out other bytes than that decoder; where the decoder
// fails, so does the stream, rather than make bytes up; and whatever a writer
// may produce (copies of 3 to 63 bytes from 4 to 448 back) reads whole.
//
// Input: one byte choosing the piece sizes, then the packed bytes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/data_in_stream.h"
#include "base/stream_packer.h"
#include "fuzz_support.h"
#include "support/stream_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tl;
    fuzz::FreshBase();
    fuzz::Input input(data, size);
    const std::uint8_t pieces = input.Byte();
    const std::vector<std::uint8_t> packed = input.Rest();
    const auto reference = test::ReferenceUnpack(packed, false);

    DataInStream in;
    test::ReaderOver(in, packed);
    in.SetPacking(StreamPacker::kModePacked);
    std::vector<std::uint8_t> out;
    const int sizes[] = {1, 3, 64, 7, 300, 2, 1024, 5};
    const std::size_t want = reference ? reference->size() : packed.size() * 64 + 64;
    for (int k = pieces; out.size() < want && in.IsGood(); ++k) {
        const std::size_t n = std::min<std::size_t>(sizes[k % 8], want - out.size());
        std::vector<std::uint8_t> piece(n);
        if (in.Read(piece.data(), static_cast<int>(n)) != static_cast<int>(n)) break;
        out.insert(out.end(), piece.begin(), piece.end());
    }
    if (reference) {
        fuzz::Expect(std::equal(out.begin(), out.end(), reference->begin()),
                     "unpacked bytes are the format's bytes");
        if (test::ReferenceUnpack(packed, true))
            fuzz::Expect(in.IsGood() && out.size() == reference->size(),
                         "what a writer may produce unpacks without an error");
    } else {
        fuzz::Expect(!in.IsGood(), "a stream the format refuses fails");
    }
    return 0;
}
