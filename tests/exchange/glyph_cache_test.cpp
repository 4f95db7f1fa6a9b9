// The glyph cache: counts per character, deferred loading and purging,
// measuring, drawing with truncation, and the handheld fonts behind it.
#include "exchange/xch_glyph_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "exchange/exchange_document.h"
#include "exchange/xch_glyph_library.h"
#include "exchange/exchange_fixture.h"
#include "gui/gui_font.h"
#include "support/xch_test_glyphs.h"

namespace tl::test {
namespace {

constexpr std::uint16_t kA = 'A';

class GlyphCacheTest : public ExchangeFixture {
protected:
    GlyphCacheTest() {
        library.With('A', 3).With('B', 4).With('C', 5, 11).With(0xEC41, 6).With(0xEE98, 7).With(0xEE8F, 2);
    }
    TestGlyphLibrary library;
};

class RecordingSink final : public GlyphSink {
public:
    void DrawGlyph(const GlyphBitmap& glyph, int x, int y) override { drawn.push_back({glyph.width, x, y}); }
    std::vector<std::tuple<int, int, int>> drawn;  // width, x, y
};

TEST_F(GlyphCacheTest, ANewCacheCountsTheReplacementAndTruncationGlyphsAndIsClean) {
    CGlyphCache cache;
    EXPECT_EQ(cache.EntryOf(CGlyphCache::kReplacementChar).refCount, 1);
    EXPECT_EQ(cache.EntryOf(CGlyphCache::kTruncationChar).refCount, 1);
    EXPECT_EQ(&cache.Truncation(), &cache.EntryOf(CGlyphCache::kTruncationChar));
    EXPECT_FALSE(cache.Dirty());
    EXPECT_EQ(cache.EntryOf(CGlyphCache::kReplacementChar).bitmap, nullptr);
    // No library: the request fails and nothing changes.
    EXPECT_FALSE(cache.SetFontLibrary(nullptr));
    EXPECT_EQ(cache.FontLibrary(), nullptr);
}

TEST_F(GlyphCacheTest, ACharacterUsedTwiceCountsTwoAndItsReleaseTakesTwo) {
    CGlyphCache cache;
    cache.AddTextRefs("ABA");
    EXPECT_EQ(cache.EntryOf(kA).refCount, 2);
    EXPECT_EQ(cache.EntryOf('B').refCount, 1);
    EXPECT_TRUE(cache.Dirty());
    cache.ReleaseTextRefs("AA");
    EXPECT_EQ(cache.EntryOf(kA).refCount, 0);
    cache.AddTextRefs(nullptr);  // ignored
    EXPECT_EQ(cache.EntryOf('B').refCount, 1);
}

TEST_F(GlyphCacheTest, TwoByteCharactersHaveTheirPageAndALoneLeadByteEndsTheText) {
    CGlyphCache cache;
    cache.AddTextRefs("\xEC\x41" "B\xED");
    EXPECT_EQ(cache.EntryOf(0xEC41).refCount, 1);
    EXPECT_EQ(cache.EntryOf(kA).refCount, 0);
    EXPECT_EQ(cache.EntryOf('B').refCount, 1);
    EXPECT_EQ(cache.EntryOf(0xED).refCount, 0);
    // Other high bytes are single-byte characters.
    cache.AddTextRefs("\x80\xEF");
    EXPECT_EQ(cache.EntryOf(0x80).refCount, 1);
    EXPECT_EQ(cache.EntryOf(0xEF).refCount, 1);
}

TEST_F(GlyphCacheTest, BitmapsFollowTheCountsOnlyAtSynchronisation) {
    CGlyphCache cache;
    ASSERT_TRUE(cache.SetFontLibrary(&library));
    cache.LoadNeeded();  // the two glyphs counted at construction
    const int start = library.loads;
    cache.AddTextRefs("A");
    EXPECT_EQ(cache.EntryOf(kA).bitmap, nullptr);
    cache.LoadNeeded();
    EXPECT_EQ(cache.EntryOf(kA).width, 3);
    EXPECT_EQ(library.loads, start + 1);

    // A count back at 0 keeps the bitmap until the next synchronisation; when
    // it rises again meanwhile, nothing is loaded again.
    cache.ReleaseTextRefs("A");
    EXPECT_NE(cache.EntryOf(kA).bitmap, nullptr);
    cache.AddTextRefs("A");
    { CGlyphBatch batch(&cache); }
    EXPECT_NE(cache.EntryOf(kA).bitmap, nullptr);
    EXPECT_EQ(library.loads, start + 1);

    cache.ReleaseTextRefs("A");
    cache.PurgeUnused();
    EXPECT_EQ(cache.EntryOf(kA).bitmap, nullptr);
    EXPECT_EQ(cache.EntryOf(kA).width, 0);
    // The glyphs kept for the cache's life stay.
    EXPECT_NE(cache.Truncation().bitmap, nullptr);
}

TEST_F(GlyphCacheTest, NestedBatchesSynchroniseOnceWhenTheOutermostEnds) {
    CGlyphCache cache;
    cache.SetFontLibrary(&library);
    {
        CGlyphBatch outer(&cache);
        {
            CGlyphBatch inner(&cache);
            cache.AddTextRefs("B");
            EXPECT_EQ(cache.BatchCount(), 2);
        }
        EXPECT_EQ(cache.EntryOf('B').bitmap, nullptr);
        EXPECT_TRUE(cache.Dirty());
    }
    EXPECT_EQ(cache.BatchCount(), 0);
    EXPECT_EQ(cache.EntryOf('B').width, 4);
    EXPECT_FALSE(cache.Dirty());
    // Closing a batch that is not open changes nothing.
    cache.AddTextRefs("C");
    cache.EndBatch();
    EXPECT_EQ(cache.BatchCount(), 0);
    EXPECT_EQ(cache.EntryOf('C').bitmap, nullptr);
}

TEST_F(GlyphCacheTest, ANewLibraryReloadsTheLoadedGlyphsOnly) {
    CGlyphCache cache;
    cache.SetFontLibrary(&library);
    cache.AddTextRefs("A");
    cache.LoadNeeded();
    cache.AddTextRefs("B");  // counted, not yet loaded
    TestGlyphLibrary wider;
    wider.With('A', 8).With('B', 9).With(0xEE98, 7).With(0xEE8F, 2);
    ASSERT_TRUE(cache.SetFontLibrary(&wider));
    EXPECT_EQ(cache.FontLibrary(), &wider);
    EXPECT_EQ(cache.EntryOf(kA).width, 8);
    EXPECT_EQ(cache.EntryOf('B').bitmap, nullptr);
    EXPECT_EQ(wider.requested["IDB_0X42"], 0);
    cache.LoadNeeded();
    EXPECT_EQ(cache.EntryOf('B').width, 9);
}

TEST_F(GlyphCacheTest, AMissingGlyphTakesTheReplacementGlyph) {
    CGlyphCache cache;
    cache.SetFontLibrary(&library);
    cache.AddTextRefs("Z");
    cache.LoadNeeded();
    EXPECT_EQ(library.requested["IDB_0X5A"], 1);
    ASSERT_NE(cache.EntryOf('Z').bitmap, nullptr);
    EXPECT_EQ(cache.EntryOf('Z').width, 7);

    // Without the replacement glyph too, the character stays a one-pixel gap.
    TestGlyphLibrary bare;
    bare.With('A', 3);
    CGlyphCache gaps;
    gaps.SetFontLibrary(&bare);
    gaps.AddTextRefs("ZA");
    gaps.LoadNeeded();
    EXPECT_EQ(gaps.EntryOf('Z').bitmap, nullptr);
    EXPECT_EQ(gaps.Measure("ZA"), (XchTextSize{1 + 4, 9}));
}

TEST_F(GlyphCacheTest, MeasureIsTheSumOfWidthPlusOneAndTheTallestGlyph) {
    CGlyphCache cache;
    cache.SetFontLibrary(&library);
    cache.AddTextRefs("ABC\xEC\x41");
    cache.LoadNeeded();
    const std::vector<std::pair<const char*, XchTextSize>> cases = {
        {"", {0, 0}},
        {"A", {4, 9}},
        {"AB", {4 + 5, 9}},
        {"AAC", {4 + 4 + 6, 11}},
        {"\xEC\x41" "A", {7 + 4, 9}},
        {"A\xEC", {4, 9}},
    };
    for (const auto& [text, size] : cases) EXPECT_EQ(cache.Measure(text), size) << text;
    EXPECT_EQ(cache.Measure(nullptr), (XchTextSize{0, 0}));
}

TEST_F(GlyphCacheTest, DrawAdvancesTheLeftEdgeGlyphByGlyph) {
    CGlyphCache cache;
    cache.SetFontLibrary(&library);
    cache.AddTextRefs("AB");
    cache.LoadNeeded();
    RecordingSink sink;
    XchRect rect{10, 20, 100, 31};
    cache.Draw("AB", sink, rect);
    using Drawn = std::tuple<int, int, int>;
    EXPECT_EQ(sink.drawn, (std::vector<Drawn>{{3, 10, 20}, {4, 14, 20}}));
    EXPECT_EQ(rect.left, 10 + 4 + 5);

    // Empty and null texts draw nothing.
    sink.drawn.clear();
    rect = {0, 0, 50, 11};
    cache.Draw("", sink, rect);
    cache.Draw(nullptr, sink, rect);
    EXPECT_TRUE(sink.drawn.empty());
    EXPECT_EQ(rect.left, 0);
}

TEST_F(GlyphCacheTest, ATextTooWideEndsInWholeGlyphsAndTheTruncationGlyph) {
    CGlyphCache cache;
    cache.SetFontLibrary(&library);
    cache.AddTextRefs("AAAAA");
    cache.LoadNeeded();
    // "AAAAA" is 5 x 4 = 20 pixels; the truncation glyph takes 3.
    struct Case {
        int width;
        int whole;       // glyphs of A drawn
        int truncation;  // x of the truncation glyph, -1 for none
    };
    for (const Case& c : {Case{20, 5, -1}, Case{21, 5, -1}, Case{19, 4, 16}, Case{17, 3, 12}, Case{3, 0, 0}}) {
        RecordingSink sink;
        XchRect rect{0, 0, c.width, 11};
        cache.Draw("AAAAA", sink, rect);
        int whole = 0;
        int truncation = -1;
        for (const auto& [width, x, y] : sink.drawn) {
            if (width == 3) ++whole;
            if (width == 2) truncation = x;
        }
        EXPECT_EQ(whole, c.whole) << c.width;
        EXPECT_EQ(truncation, c.truncation) << c.width;
        // Nothing is drawn past the rectangle.
        for (const auto& [width, x, y] : sink.drawn) EXPECT_LE(x + width, c.width) << c.width;
    }
}

TEST_F(GlyphCacheTest, ResourceNamesAreUpperCaseHexOfTheCharacter) {
    EXPECT_EQ(XchGlyphResourceName(0, 0x41), "IDB_0X41");
    EXPECT_EQ(XchGlyphResourceName(0, 0x0A), "IDB_0X0A");
    EXPECT_EQ(XchGlyphResourceName(1, 0x41), "IDB_0XEC41");
    EXPECT_EQ(XchGlyphResourceName(3, 0x98), "IDB_0XEE98");
}

TEST_F(GlyphCacheTest, TheHandheldFontsServeAsTheTwoFontLibraries) {
    const GlyphLibrary* basic = XchOpenGlyphLibrary("TLBasicFont.dll");
    const GlyphLibrary* bold = XchOpenGlyphLibrary("tlboldfont.DLL");
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(basic, bold);
    EXPECT_EQ(XchOpenGlyphLibrary("TLOtherFont.dll"), nullptr);

    for (const char* name : {"IDB_0XEE98", "IDB_0XEE8F", "IDB_0X41", "IDB_0XEC41"}) {
        EXPECT_NE(basic->LoadBitmap(name), nullptr) << name;
        EXPECT_NE(bold->LoadBitmap(name), nullptr) << name;
    }
    // A glyph is the font's image of the character, bit for bit.
    const std::unique_ptr<GlyphBitmap> a = basic->LoadBitmap("IDB_0X41");
    const GuiGlyph glyph = GuiFindGlyph(kGuiFont29Sets, 'A');
    ASSERT_EQ(a->width, glyph.width);
    ASSERT_EQ(a->height, glyph.set->height);
    int ink = 0;
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x) {
            const std::uint32_t bit = glyph.bitOffset + static_cast<std::uint32_t>(x);
            const bool set = (glyph.set->bits[y * glyph.set->rowBytes + bit / 8] >> (7 - bit % 8)) & 1;
            EXPECT_EQ(a->Ink(x, y), set) << x << "," << y;
            ink += set;
        }
    EXPECT_GT(ink, 0);
    // The replacement glyph is the handheld's box with a cross.
    const std::unique_ptr<GlyphBitmap> box = basic->LoadBitmap("IDB_0XEE98");
    EXPECT_EQ(box->width, GuiFindGlyph(&kGuiReplacementFont, 0).width);

    // Characters the fonts lack, and names that are no glyph's.
    for (const char* name : {"IDB_0X80", "IDB_0XEB41", "IDB_0x41", "IDB_0X4", "IDB_0X041", "IDB_0XG1", "IDB_0X"})
        EXPECT_EQ(basic->LoadBitmap(name), nullptr) << name;
}

TEST_F(GlyphCacheTest, TheDocumentOwnsBothCachesAndPublishesTheBasicOne) {
    EXPECT_EQ(XchDefaultGlyphs(), nullptr);
    {
        CQExchangeDocument document;
        EXPECT_EQ(XchDefaultGlyphs(), document.BasicGlyphs());
        EXPECT_EQ(document.BasicGlyphs()->FontLibrary(), XchOpenGlyphLibrary(kXchBasicFontLibrary));
        EXPECT_EQ(document.BoldGlyphs()->FontLibrary(), XchOpenGlyphLibrary(kXchBoldFontLibrary));
        EXPECT_NE(document.BasicGlyphs()->Truncation().bitmap, nullptr);
        EXPECT_NE(document.BoldGlyphs()->EntryOf(CGlyphCache::kReplacementChar).bitmap, nullptr);
    }
    EXPECT_EQ(XchDefaultGlyphs(), nullptr);
}

}  // namespace
}  // namespace tl::test
