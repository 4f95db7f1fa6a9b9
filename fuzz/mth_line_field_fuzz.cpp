// A line field's record reaches the field from outside: Main's history and
// the notebook's rows. The first input byte says whether the record carries
// a number mode (bit 0); the rest is the record. Any input either fails with
// a stream error or fills the field, and a field so filled writes a record
// that reads back into a new field and writes the same bytes again.
#include <cstdint>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "fuzz_support.h"
#include "gui_fuzz_world.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_services.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;

std::vector<std::uint8_t> Store(const MthLineField& field) {
    return test::WriteTwoPass([&](DataOutStream& out) { field.Write(out); }).bytes;
}

std::int32_t Load(MthLineField& field, std::vector<std::uint8_t> bytes, bool withNumberMode) {
    DataInStream in;
    test::ReaderOver(in, std::move(bytes));
    field.Read(in, withNumberMode);
    return in.GetError();
}

MthLineField* NewField(GuiPresentationManager& pm) {
    auto* field = new MthLineField({10, 20}, {149, 31}, 0, 5, 0, false, kMthFieldBoxLimit,
                                   kMthFieldTextLimit);
    pm.GuiObject::Add(field, false);
    return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const bool withNumberMode = (input.Byte() & 1) != 0;
    const std::vector<std::uint8_t> record = input.Rest();
    fuzz::GuiWorld world;
    MthRegisterServices();
    {
        MthLineField* field = NewField(world.Pm());
        if (Load(*field, record, withNumberMode) == 0) {
            fuzz::Expect(field->Alignment() <= 3, "the alignment has two bits");
            const std::vector<std::uint8_t> first = Store(*field);
            MthLineField* again = NewField(world.Pm());
            fuzz::Expect(Load(*again, first, true) == 0, "a written record reads back");
            fuzz::Expect(Store(*again) == first, "write, read, write gives the same bytes");
        }
    }
    BaseResetAll();
    return 0;
}
