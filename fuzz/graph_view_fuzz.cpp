// The graph library's readers of stored data: the view-window variables and
// the "ViewWindow" record that a stored main memory brings (read, checked,
// prepared, mapped and written back), a list recalled as a view window (with
// the store-recall round trip), the graph-family setting records, and the
// picture Modify saves (read back into a layer, saved and read again).
//
// Input: a selector byte (bits 0-1: 0 the view, 1 a recalled list, 2 a
// setting record, 3 the saved picture; bit 2: the handheld's arithmetic),
// then for the view the eleven variables' 12 bytes each and the record's
// data, for a list its data, for a record a byte choosing it and its data,
// for the picture its data.
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_state.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_view_window_dialog.h"
#include "base/gui_bitmap.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"

namespace {

using namespace tl;

void Sound() {
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory is sound");
}

std::vector<std::uint8_t> Padded(std::vector<std::uint8_t> bytes) {
    bytes.resize((bytes.size() + 3) / 4 * 4 + (bytes.empty() ? 4 : 0));
    return bytes;
}

void View(fuzz::Input& in) {
    for (const std::uint16_t code : kGrfViewCodes) {
        std::vector<std::uint8_t> real = in.Bytes(12);
        real.resize(12);
        char name[3] = {char(code >> 8), char(code & 0xFF), 0};
        if (McsStoreVar("system", name, 1, 12, real.data()) != 0) return;
    }
    const std::vector<std::uint8_t> record = Padded(in.Rest());
    McsStoreVar("system", kGrfViewWindowRecord, kMcsTypeList,
                static_cast<std::uint32_t>(record.size()), record.data());
    GrfViewBlock read;
    GrfReadViewVariables(read);
    GraphController c(nullptr);
    for (const bool full : {true, false}) {
        if (c.PrepareView(c.View, full) != 0) continue;
        fuzz::Expect(GrfIsPositive(c.View[kGrfXDot]) && GrfIsPositive(c.View[kGrfYDot]),
                     "a prepared view has positive dots");
        int column = -1, row = -1;
        if (!(c.Format & GrfFormat::kXLog))
            fuzz::Expect(c.WorldXToPixel(column, c.View[kGrfXMin]) == 0 && column == c.PixLeft,
                         "xmin maps to the left column");
        if (!(c.Format & GrfFormat::kYLog))
            fuzz::Expect(c.WorldYToPixel(row, c.View[kGrfYMin]) == 0 && row == c.PixBottom,
                         "ymin maps to the bottom row");
        for (const int pixel : {-200, 0, 1, 78, 155, 176, 400}) {
            c.WorldXToPixelWide(column, c.PixelToWorldX(pixel));
            c.WorldYToPixel(row, c.PixelToWorldY(pixel));
        }
        c.CheckViewBlock(c.View);
    }
    c.StoreView(c.View);
    GrfReadViewVariables(read);
    GrfFitViewToPlotHeight(read, (c.Format & GrfFormat::kYLog) != 0, true);
    Sound();
}

void Recall(fuzz::Input& in) {
    const std::vector<std::uint8_t> data = Padded(in.Rest());
    if (McsStoreVar("main", "vw", kMcsTypeList, static_cast<std::uint32_t>(data.size()),
                    data.data()) != 0)
        return;
    GrfViewBlock values;
    bool xLog = false, yLog = false, autoView = false;
    if (GrfRecallViewWindowList("main", "vw", values, xLog, yLog, autoView) != 0) {
        Sound();
        return;
    }
    fuzz::Expect(GrfStoreViewWindowList("main", "vw2", values, xLog, yLog, autoView) == 0,
                 "a recalled view window can be stored");
    GrfViewBlock again;
    bool x = !xLog, y = !yLog, a = !autoView;
    fuzz::Expect(GrfRecallViewWindowList("main", "vw2", again, x, y, a) == 0,
                 "a stored view window recalls");
    for (int i = 0; i < kGrfViewValues; ++i)
        fuzz::Expect(GrfSameBytes(values[i], again[i]), "the values read back as stored");
    fuzz::Expect(x == xLog && y == yLog && a == autoView, "the flags read back as stored");
    Sound();
}

struct Accessor {
    const char* record;
    int (*get)();
    int (*set)(int);
};

void Records(fuzz::Input& in) {
    static const Accessor kAccessors[] = {
        {kGrfGraph2DRecord, GrfGetGraph2DSetting0, GrfSetGraph2DSetting0},
        {kGrfGraph2DRecord, GrfGetGraph2DSetting1, GrfSetGraph2DSetting1},
        {kGrfViewWindowRecord, GrfGetViewWindowSetting0, GrfSetViewWindowSetting0},
        {kGrfViewWindowRecord, GrfGetViewXLog, GrfSetViewXLog},
        {kGrfViewWindowRecord, GrfGetViewYLog, GrfSetViewYLog},
        {kGrfGraph3DRecord, GrfGetGraph3DSetting0, GrfSetGraph3DSetting0},
        {kGrfSequenceRecord, GrfGetSequenceSetting0, GrfSetSequenceSetting0},
        {kGrfSequenceRecord, GrfGetSequenceSetting4, GrfSetSequenceSetting4},
    };
    const char* records[] = {kGrfGraph2DRecord, kGrfViewWindowRecord, kGrfGraph3DRecord,
                             kGrfSequenceRecord, kGrfModifyRecord};
    const char* record = records[in.Byte() % 5];
    const std::vector<std::uint8_t> data = Padded(in.Rest());
    if (McsStoreVar("system", record, kMcsTypeList, static_cast<std::uint32_t>(data.size()),
                    data.data()) != 0)
        return;
    for (const Accessor& a : kAccessors) {
        const int value = a.get();
        fuzz::Expect(value >= -128 && value <= 127, "a setting is a signed byte");
        if (a.set(value) == 0) fuzz::Expect(a.get() == value, "a setting reads back as written");
    }
    for (int i = 0; i < 3; ++i) {
        char name[kGrfModifyNameBytes + 1];
        GrfGetModifyName(i, name);
        fuzz::Expect(std::strlen(name) <= kGrfModifyNameBytes, "a name fits its element");
    }
    Sound();
}

void Picture(fuzz::Input& in) {
    const std::vector<std::uint8_t> data = Padded(in.Rest());
    if (McsStoreVar("@APLWORK", "grp_mdfy", 77, static_cast<std::uint32_t>(data.size()),
                    data.data()) != 0)
        return;
    // A layer of the graph window's size.
    std::vector<std::uint8_t> pixels(std::size_t((156 + 7) / 8) * 177, 0);
    GuiBitmap layer;
    layer.flags = GuiBitmap::kNotOwned;
    layer.width = 156;
    layer.height = 177;
    layer.data = pixels.data();
    if (GrfRestoreLayerPicture(layer)) {
        const std::vector<std::uint8_t> first = pixels;
        fuzz::Expect(GrfSaveLayerPicture(layer) == 0, "a restored picture saves again");
        std::fill(pixels.begin(), pixels.end(), 0);
        fuzz::Expect(GrfRestoreLayerPicture(layer) == 1 && pixels == first,
                     "a saved picture restores as it was");
    }
    GrfDropLayerPicture();
    Sound();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    fuzz::Input in(input, size);
    const std::uint8_t selector = in.Byte();
    if (selector & 4) BcdSetBackend(kBcdBackendHandheld);
    switch (selector & 3) {
        case 0:
            View(in);
            break;
        case 1:
            Recall(in);
            break;
        case 2:
            Records(in);
            break;
        default:
            Picture(in);
            break;
    }
    HandheldResetAll();
    return 0;
}
