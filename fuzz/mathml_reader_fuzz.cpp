// Pasted MathML reaches both readers as UTF-16 text from any program. The
// input's bytes, read as UTF-16LE units up to the first zero unit, are pasted
// through the content reader and through the presentation reader:
//   - a failed paste leaves the caller's handle as it was;
//   - a box a reader delivers, written as presentation markup, reads back
//     (unless the markup nests deeper than a reader takes), and writing and
//     reading that box again gives the same box text and the same markup.
#include <cstdint>
#include <string>

#include "algebra/kernel/cas_state.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "convert/mathml/mml_converter.h"
#include "convert/mathml/reader/mml_xml_parser.h"
#include "fuzz_support.h"
#include "gui_fuzz_world.h"
#include "handheld/handheld.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_text_box.h"

namespace {

using namespace tl;

// The deepest element nesting of markup as the writer lays it out.
int Depth(const std::u16string& markup) {
    int depth = 0;
    int deepest = 0;
    for (std::size_t i = 0; i + 1 < markup.size(); ++i) {
        if (markup[i] != u'<') continue;
        if (markup[i + 1] == u'/') {
            --depth;
            continue;
        }
        const std::size_t end = markup.find(u'>', i);
        if (end != std::u16string::npos && markup[end - 1] == u'/') continue;
        deepest = std::max(deepest, ++depth);
    }
    return deepest;
}

std::u16string Presentation(const RefHandle& box) {
    std::u16string out;
    CMathMLConverter().WriteDocument(box, out, MmlMarkup::kPresentation, false);
    return out;
}

std::string Linear(const RefHandle& box) {
    MthBox* b = MthBoxOf(box);
    return b != nullptr ? b->GetLinearText(nullptr).Text() : std::string();
}

void CheckRoundTrip(const RefHandle& box) {
    if (!box.IsSet()) return;
    const std::u16string first = Presentation(box);
    RefHandle again;
    if (CMathMLConverter::MmlPastePresentation(first.c_str(), again) == 0) {
        fuzz::Expect(Depth(first) > kMmlMaxDepth, "the written markup reads back");
        return;
    }
    const std::u16string second = Presentation(again);
    RefHandle third;
    if (CMathMLConverter::MmlPastePresentation(second.c_str(), third) == 0) {
        fuzz::Expect(Depth(second) > kMmlMaxDepth, "the markup written again reads back");
        return;
    }
    fuzz::Expect(Linear(again) == Linear(third), "a box read back gives the same text again");
    fuzz::Expect(Presentation(third) == second, "write, read, write gives the same markup");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const auto unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit == 0) break;
        text += unit;
    }
    HandheldResetAll();
    {
        fuzz::GuiWorld world;
        HandheldRegisterAll();
        const RefHandle sentinel(MthTextBox::FromString(MbString("kept")));
        for (const bool content : {true, false}) {
            RefHandle out = sentinel;
            const std::uint8_t result = content
                                            ? CMathMLConverter::MmlPasteContent(text.c_str(), out)
                                            : CMathMLConverter::MmlPastePresentation(text.c_str(), out);
            if (result == 0) {
                fuzz::Expect(out.Raw() == sentinel.Raw(), "a failed paste leaves the handle alone");
                continue;
            }
            CheckRoundTrip(out);
        }
    }
    HandheldResetAll();
    return 0;
}
