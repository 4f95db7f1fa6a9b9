// Text, measurement and math-text figures and attached angles as a sheet's
// figure list stores them, from any bytes. What reads is used as the window
// would use it (texts rebuilt, angles computed, copies made), then written,
// read back and written again to the same bytes. Partners that are not the
// other half of an angle are ignored, never followed.
#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_angle_attachment.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/setup_flags.h"
#include "fuzz_support.h"
#include "handheld/handheld.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

Bytes Store(const FigureList& list) {
    return test::WriteTwoPass([&](DataOutStream& out) { list.Write(out); }).bytes;
}

bool Load(FigureList& list, const Bytes& bytes) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.OpenDevice(0, 0);
    in.SetFactory(&GeoFigureStreamFactory());
    in.SwapMode(4);
    return list.Read(in, false, nullptr) == 0 && in.IsGood();
}

void Use(GeoFigure* f, FigureList& copies) {
    auto* text = dynamic_cast<GeoTextFigure*>(f);
    if (text == nullptr) return;
    int mode = 0, digits = 0;
    text->GetNumberFormat(mode, digits, true);
    fuzz::Expect(mode >= 0 && mode <= 2, "the format in force is a real one");
    const std::uint8_t before[2] = {static_cast<std::uint8_t>(OsGetSetupFlag(0)),
                                    static_cast<std::uint8_t>(OsGetSetupFlag(1))};
    text->RebuildText();
    (void)text->DisplayText();
    fuzz::Expect(OsGetSetupFlag(0) == before[0] && OsGetSetupFlag(1) == before[1],
                 "the number format is put back");
    if (auto* m = dynamic_cast<GeoMeasureFigure*>(f); m != nullptr) {
        (void)m->ValueText12();
        (void)m->PairValueText();
        (void)m->GetLabelText();
        if (GeoAngleAttachment* a = m->Attachment(); a != nullptr) {
            GeoAngleGeometry g;
            (void)GeoAngleAttachment::ComputeAngle(*m, 0, nullptr, g);
            ViewBox pick;
            (void)a->PickBox(pick);
            MbString value;
            (void)a->ValueText(*m, 12, value);
        }
    }
    text->CopyInto(copies);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    CasTextBufferOpen();
    HandheldRegisterAll();
    OsDefaultSetupFlags();
    {
        FigureList read;
        if (Load(read, Bytes(data, data + size))) {
            FigureList copies;
            for (GeoFigure* f : read.Raw()) Use(f, copies);
            copies.DetachAll();
            copies.Clear();
            for (GeoFigure* f : read.Raw()) f->ClearCopy();
            const Bytes first = Store(read);
            FigureList back;
            fuzz::Expect(Load(back, first), "a written list reads back");
            fuzz::Expect(Store(back) == first, "write, read, write gives the same bytes");
            back.DetachAll();
            back.Clear();
        }
        read.DetachAll();
        read.Clear();
    }
    CasTextBufferClose();
    HandheldResetAll();
    return 0;
}
