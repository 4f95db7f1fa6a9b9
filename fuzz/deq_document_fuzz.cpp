// The DiffEq document is read from stored sheets of any version. Any bytes
// read or fail with a stream error; a failed read leaves the document as it
// was; what read writes in the current form, and that reads back to the
// same bytes.
//
// Input: a byte giving the version (modulo 15, so that the newer-version
// refusal is reached too), then the document's stored bytes.
#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_state.h"
#include "apps/diffeq/deq_document.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "fuzz_support.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

bool ReadInto(DeqDocument& doc, const Bytes& bytes, int version) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.SwapMode(static_cast<std::uint16_t>(version));
    doc.DeqReadData(in);
    return in.IsGood();
}

Bytes Write(DeqDocument& doc) {
    const test::TwoPassResult r = test::WriteTwoPass([&](DataOutStream& out) { doc.DeqWriteData(out); });
    fuzz::Expect(r.error == 0, "a document writes without a stream error");
    return r.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    fuzz::FreshBase();
    CasMemoryReset();
    TxtResetState();
    const int version = data[0] % 15;
    const Bytes stored(data + 1, data + size);
    DeqDocument doc;
    const Bytes untouched = Write(doc);
    if (!ReadInto(doc, stored, version)) {
        fuzz::Expect(Write(doc) == untouched, "a failed read changes nothing");
        return 0;
    }
    fuzz::Expect(version <= kDeqDocumentVersion, "a newer version never reads");
    fuzz::Expect(doc.FieldColumns() >= 1 && doc.FieldColumns() <= kDeqMaxFieldSamples &&
                     doc.FieldRows() >= 1 && doc.FieldRows() <= kDeqMaxFieldSamples,
                 "the grid read is held to 1 .. 40");
    fuzz::Expect(doc.Direction() >= 0 && doc.Direction() <= 2 && doc.FieldStyle() < 5,
                 "settings read are clamped");
    const Bytes written = Write(doc);
    DeqDocument again;
    fuzz::Expect(ReadInto(again, written, kDeqDocumentVersion), "what was written reads");
    fuzz::Expect(Write(again) == written, "write, read, write gives the same bytes");
    return 0;
}
