// Packing, then unpacking: the input's bytes are written in pieces that switch
// between plain and packed mode, through both passes of the writing protocol.
// The stored bytes must be what the sizing pass promised, a packed region must
// decode by the format's own rules, reading must give the input back, and
// writing again must store the same bytes.
//
// Input: a count n of pieces (up to 16), n piece bytes (bit 7 packed, the rest
// a length), then the bytes to write.
#include <cstdint>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_packer.h"
#include "fuzz_support.h"
#include "support/stream_test_support.h"

namespace {

struct Piece {
    bool packed;
    std::vector<std::uint8_t> bytes;
};

tl::test::TwoPassResult Write(const std::vector<Piece>& pieces) {
    return tl::test::WriteTwoPass([&](tl::DataOutStream& out) {
        for (const Piece& p : pieces) {
            out.SetPackedMode(p.packed ? tl::StreamPacker::kModePacked
                                       : tl::StreamPacker::kModePlain);
            out.Write(p.bytes.data(), static_cast<int>(p.bytes.size()));
        }
        out.SetPacking(tl::StreamPacker::kModePlain);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tl;
    fuzz::FreshBase();
    fuzz::Input input(data, size);
    const std::vector<std::uint8_t> shape = input.Bytes(input.Byte() % 17);
    std::vector<Piece> pieces;
    for (std::uint8_t s : shape) pieces.push_back({(s & 0x80) != 0, input.Bytes((s & 0x7F) * 37u)});
    pieces.push_back({true, input.Rest()});

    const test::TwoPassResult first = Write(pieces);
    fuzz::Expect(first.error == 0, "writing to memory succeeds");
    fuzz::Expect(first.written == first.sizedAs && first.bytes.size() == first.sizedAs,
                 "the writing pass stores exactly what the sizing pass counted");
    fuzz::Expect(Write(pieces).bytes == first.bytes, "writing again stores the same bytes");

    if (pieces.size() == 1) {
        // One packed region after its mode byte: it follows the writer's rules.
        const std::vector<std::uint8_t> region(first.bytes.begin() + 1, first.bytes.end());
        const auto decoded = test::ReferenceUnpack(region, true);
        fuzz::Expect(decoded && *decoded == pieces[0].bytes,
                     "a packed region decodes by the rules");
    }

    DataInStream in;
    test::ReaderOver(in, first.bytes);
    for (const Piece& p : pieces) {
        in.ReadPackingMode();
        std::vector<std::uint8_t> back(p.bytes.size());
        in.Read(back.data(), static_cast<int>(back.size()));
        fuzz::Expect(in.IsGood() && back == p.bytes, "every piece reads back as written");
    }
    return 0;
}
