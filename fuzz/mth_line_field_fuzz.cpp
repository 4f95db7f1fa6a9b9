// A line field's record reaches the field from outside: Main's history and
// the notebook's rows. The first input byte says whether the record carries
// a number mode (bit 0); the rest is the record. Any input either fails with
// a stream error or fills the field, and a field so filled writes a record
// that reads back with the same text; after that round the bytes are stable.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "fuzz_support.h"
#include "gui_fuzz_world.h"
#include "mathdisplay/mth_editor.h"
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
            // A text holding "piecewise(" is stored as one run and parsed
            // again at every read, so it comes back in the parser's form and
            // only has to read back; other content keeps its text and settles.
            const MbString text = field->GetEditor()->GetText(false);
            const bool reparsed = std::strstr(text.Text(), "piecewise(") != nullptr;
            if (!reparsed)
                fuzz::Expect(again->GetEditor()->GetText(false).Text() == std::string(text.Text()),
                             "a written record reads back with the same text");
            // The editor may leave runs that reading joins, so the bytes
            // settle after one round.
            const std::vector<std::uint8_t> second = Store(*again);
            MthLineField* third = NewField(world.Pm());
            fuzz::Expect(Load(*third, second, true) == 0, "a rewritten record reads back");
            if (!reparsed)
                fuzz::Expect(Store(*third) == second, "read, write is stable after one round");
        }
    }
    BaseResetAll();
    return 0;
}
