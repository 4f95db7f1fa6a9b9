// Expression handles read from data streams (documents and files bring
// them): any bytes. A read either leaves the handle empty or gives a tree;
// what was read writes back, and that reads back to the same bytes, in both
// parse modes (in evaluation mode the first read may make calculus variables
// local; what it wrote must not gain a binding on the next read).
//
// Input: the stream's bytes (a big-endian length, then the stored block in
// handheld order).
#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_stored_swap.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/txt_state.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "fuzz_support.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

void ReadInto(ExprRef& e, const Bytes& bytes) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    e.ReadFrom(in);
}

Bytes Write(const ExprRef& e) {
    const test::TwoPassResult r = test::WriteTwoPass([&](DataOutStream& out) { e.WriteTo(out); });
    fuzz::Expect(r.error == 0, "a handle writes without a stream error");
    return r.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    CasMemoryReset();
    TxtResetState();
    const int swap = CasGetSwapBytes();
    const Bytes input(data, data + size);
    for (const int mode : {kTxtParseEvaluate, kTxtParseStructure}) {
        TxtSetParseMode(mode);
        ExprRef e;
        ReadInto(e, input);
        fuzz::Expect(CasGetSwapBytes() == swap, "the swap switch is restored");
        if (e.IsEmpty()) continue;
        const Bytes first = Write(e);
        ExprRef again;
        ReadInto(again, first);
        fuzz::Expect(!again.IsEmpty() || first.size() == 2, "a written handle reads back");
        fuzz::Expect(Write(again) == first, "write, read, write gives the same bytes");
    }
    return 0;
}
