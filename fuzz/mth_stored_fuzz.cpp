// Stored 2D math reaches the reader from outside: history records, documents,
// clipboard objects, the link. Any input either fails with a stream error or
// gives a tree that passes the tree check, lays out and draws; such a tree,
// written and read again, has the same linear text, and writing it a second
// time gives as many bytes.
#include <cstdint>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "fuzz_support.h"
#include "gui/gui_math_view.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_check.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_stored.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;

// Draws nowhere; the boxes only run their drawing code.
class NullView : public GuiMathView {
public:
    void DrawText(GuiPoint, const MbString&, const GuiFont*, int) override {}
    void DrawTextAt(GuiPoint, const MbString&, const GuiFont*) override {}
    void DrawLineBetween(GuiPoint, GuiPoint) override {}
    void FrameRect(const GuiRect&) override {}
    void SetPixel(int, int) override {}
    void InvertBox(const GuiRect&, int) override {}
    std::uint16_t TranslateKey(GuiMessage&) override { return 0; }
};

std::vector<std::uint8_t> Store(const RefHandle& box) {
    return test::WriteTwoPass([&](DataOutStream& out) { MthBoxOf(box)->Write(out); }).bytes;
}

RefHandle Load(std::vector<std::uint8_t> bytes, std::int32_t& error) {
    DataInStream in;
    test::ReaderOver(in, std::move(bytes));
    RefHandle box = MthReadBoxChecked(in);
    error = in.GetError();
    return box;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    GuiResetState();
    MthRegisterServices();
    {
        std::int32_t error = 0;
        const RefHandle box = Load(std::vector<std::uint8_t>(data, data + size), error);
        if (error == 0) {
            fuzz::Expect(box.IsSet(), "a read without error gives a box");
            fuzz::Expect(MthCheckTree(box) == 1, "a tree read passes the check");
            MthBox* root = MthBoxOf(box);
            root->Layout(0);
            root->MoveTo(GuiPoint{0, 0});
            NullView view;
            root->Draw(view, 0);
            const std::vector<std::uint8_t> first = Store(box);
            std::int32_t again = 0;
            const RefHandle copy = Load(first, again);
            fuzz::Expect(again == 0 && copy.IsSet(), "a written tree reads back");
            fuzz::Expect(MbString::Equals(root->GetLinearText(nullptr),
                                          MthBoxOf(copy)->GetLinearText(nullptr)) != 0,
                         "a tree read back has the same linear text");
            fuzz::Expect(Store(copy).size() == first.size(), "a tree read back stores as long");
        } else {
            fuzz::Expect(!box.IsSet() || MthBoxOf(box)->Length() == 0,
                         "a failed read gives no box or an empty run");
        }
    }
    BaseResetState();
    GuiResetState();
    return 0;
}
