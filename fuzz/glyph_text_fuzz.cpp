// Handheld names from outside (listed by a handheld, read from files) walked
// by the Exchange window's glyph cache: counting their characters, measuring
// and drawing them into a rectangle. Releasing a text gives back exactly what
// adding it took; a drawing stays inside its rectangle (unless that is
// narrower than the truncation glyph), is whole when the text fits, and
// otherwise ends in the truncation glyph.
//
// Input: one byte for the rectangle's width, then the text (up to its first NUL).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/xch_glyph_cache.h"
#include "exchange/xch_glyph_library.h"
#include "fuzz_support.h"

namespace {

using namespace tl;
using fuzz::Expect;

class Recorder final : public GlyphSink {
public:
    void DrawGlyph(const GlyphBitmap& glyph, int x, int) override { drawn.push_back({x, glyph.width}); }
    std::vector<std::pair<int, int>> drawn;
};

std::vector<std::int32_t> Counts(const CGlyphCache& cache) {
    std::vector<std::int32_t> counts;
    for (int code = 0; code < 0x100; ++code) counts.push_back(cache.EntryOf(static_cast<std::uint16_t>(code)).refCount);
    for (int lead = 0xEC; lead <= 0xEE; ++lead)
        for (int low = 0; low < 0x100; ++low)
            counts.push_back(cache.EntryOf(static_cast<std::uint16_t>(lead << 8 | low)).refCount);
    return counts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CGlyphCache cache;
    static const bool ready = cache.SetFontLibrary(XchOpenGlyphLibrary(kXchBasicFontLibrary));
    Expect(ready, "the basic font library is there");
    fuzz::Input input(data, size);
    const int width = input.Byte();
    const std::vector<std::uint8_t> rest = input.Rest();
    const std::string text(rest.begin(), rest.end());  // c_str() ends it at its first NUL

    const std::vector<std::int32_t> before = Counts(cache);
    {
        CGlyphBatch batch(&cache);
        cache.AddTextRefs(text.c_str());
    }
    const XchTextSize measured = cache.Measure(text.c_str());
    Recorder sink;
    XchRect rect{0, 0, width, 11};
    cache.Draw(text.c_str(), sink, rect);
    const bool fits = measured.width <= width;
    // Only a rectangle narrower than the truncation glyph itself is overrun.
    if (fits || width > cache.Truncation().width)
        for (const auto& [x, w] : sink.drawn) Expect(x >= 0 && x + w <= width, "no glyph leaves the rectangle");
    if (fits)
        Expect(rect.left == measured.width, "a text that fits is drawn whole");
    else
        Expect(!sink.drawn.empty() && sink.drawn.back().second == cache.Truncation().width,
               "a text too wide ends in the truncation glyph");
    {
        CGlyphBatch batch(&cache);
        cache.ReleaseTextRefs(text.c_str());
    }
    Expect(Counts(cache) == before, "releasing a text gives back what adding it took");
    return 0;
}
