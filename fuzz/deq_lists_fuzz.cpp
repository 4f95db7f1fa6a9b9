// The DiffEq document's equation lists and initial conditions are read from
// stored documents: any bytes, at any document version. A read keeps what it
// could read; what was read writes in the current form, and that reads back
// (at the current version) to the same bytes.
//
// Input: a byte choosing the list (bit 0: 0 equations, 1 initial
// conditions; bits 1-2: the equation kind), a byte giving the version
// (modulo 12), then the list's stored bytes.
#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_state.h"
#include "apps/diffeq/deq_equation_list.h"
#include "apps/diffeq/deq_initial_condition.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "fuzz_support.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

constexpr int kCurrentVersion = 9;

template <class List>
void ReadInto(List& list, const Bytes& bytes, int version) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    list.Read(in, version);
}

template <class List>
Bytes Write(const List& list) {
    const test::TwoPassResult r = test::WriteTwoPass([&](DataOutStream& out) { list.Write(out); });
    fuzz::Expect(r.error == 0, "a list writes without a stream error");
    return r.bytes;
}

template <class List>
void RoundTrip(List& first, List& again, const Bytes& stored, int version) {
    ReadInto(first, stored, version);
    fuzz::Expect(first.Count() <= 0xFFFF, "no more slots than the stored count allows");
    const Bytes written = Write(first);
    ReadInto(again, written, kCurrentVersion);
    fuzz::Expect(again.Count() == first.Count(), "every item written reads back");
    fuzz::Expect(Write(again) == written, "write, read, write gives the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    fuzz::FreshBase();
    CasMemoryReset();
    TxtResetState();
    const int which = data[0];
    const int version = data[1] % 12;
    const Bytes stored(data + 2, data + size);
    if (which & 1) {
        DeqInitialConditionList first, again;
        first.SetAxes(1, 2);
        again.SetAxes(1, 2);
        RoundTrip(first, again, stored, version);
        for (int i = 0; i < first.Count(); ++i)
            fuzz::Expect(first.At(i) != nullptr, "reading leaves no empty slot");
    } else {
        const int kind = (which >> 1) & 3;
        DeqEquationList first(kind), again(kind);
        RoundTrip(first, again, stored, version);
        fuzz::Expect(first.HorizontalChoice() <= kDeqMaxNameIndex &&
                         first.VerticalChoice() <= kDeqMaxNameIndex &&
                         first.IndependentChoice() <= 1,
                     "settings read are clamped");
        fuzz::Expect(version < kDeqVersionListSettings ||
                         first.VerticalChoice() != first.HorizontalChoice() ||
                         stored.size() < 3,
                     "the vertical choice read never repeats the horizontal one");
    }
    return 0;
}
