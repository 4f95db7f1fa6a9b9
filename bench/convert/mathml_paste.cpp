// Pasting the presentation MathML of a 50 x 50 matrix (the writer's markup,
// each cell a text of three characters) beside expat parsing the same text
// with handlers that do nothing (vs_expat; target at most 10: the reader adds
// the element dispatch, the texts' conversion and the boxes).
#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>

#include "../host/paired_timing.h"
#include "convert/mathml/mml_converter.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"

namespace tl {
namespace {

RefHandle Matrix() {
    constexpr int kSize = 50;
    auto* grid = new MthGridBox(kSize, kSize);
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const std::string text = std::string(1, char('a' + r % 26)) + std::to_string(10 + c);
            grid->SetCell(r, c, RefHandle(MthTextBox::FromString(MbString(text.c_str()))));
        }
    return RefHandle(new MthBracketBox(RefHandle(grid)));
}

void XMLCALL NoElement(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL NoEnd(void*, const XML_Char*) {}
void XMLCALL NoText(void*, const XML_Char*, int) {}

void BM_MatrixPaste(benchmark::State& state) {
    MthRegisterServices();
    std::u16string markup;
    if (!CMathMLConverter().WriteDocument(Matrix(), markup, MmlMarkup::kPresentation, false)) {
        state.SkipWithError("no markup");
        return;
    }
    // What the reader hands expat: the document type in front, UTF-16LE.
    const std::u16string document =
        u"<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" "
        u"\"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\">" +
        markup.substr(0, markup.rfind(u'>') + 1);
    std::string bytes;
    for (char16_t u : document) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    RefHandle probe;
    if (CMathMLConverter::MmlPastePresentation(markup.c_str(), probe) != 1) {
        state.SkipWithError("the paste failed");
        return;
    }
    bench::MeasurePaired(
        state, "vs_expat",
        [&] {
            RefHandle out;
            benchmark::DoNotOptimize(CMathMLConverter::MmlPastePresentation(markup.c_str(), out));
        },
        [&] {
            XML_Parser parser = XML_ParserCreate(nullptr);
            XML_SetElementHandler(parser, NoElement, NoEnd);
            XML_SetCharacterDataHandler(parser, NoText);
            benchmark::DoNotOptimize(
                XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE));
            XML_ParserFree(parser);
        });
    state.counters["units"] = static_cast<double>(markup.size());
}
BENCHMARK(BM_MatrixPaste)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
