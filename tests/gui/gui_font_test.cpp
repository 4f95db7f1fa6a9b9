// The built-in fonts' records, the replacement glyph, font lookup by id and
// font set, and the font-table override.
#include <gtest/gtest.h>

#include <cstdint>

#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_state.h"

namespace tl {
namespace {

struct GuiFonts : ::testing::Test {
    GuiFonts() { GuiResetState(); }
    ~GuiFonts() override { GuiResetState(); }
    void UseFontSet(int set) {
        GuiGlobals().os.fontSet = [set] { return set; };
    }
};

uint16_t WidthOf(const GuiFont* font, uint32_t code) {
    const GuiFont* set = font;
    while (set && !set->Holds(code)) set = set->next;
    if (!set) return 0;
    const uint32_t k = code - set->firstCode;
    return uint16_t(set->offsets[k + 1] - set->offsets[k]);
}

TEST_F(GuiFonts, BuiltinFontsChainFourProportionalSetsOfNineRows) {
    const struct {
        uint16_t first, last;
    } ranges[] = {{0x00, 0x7E}, {0xEC01, 0xECFE}, {0xED01, 0xEDFE}, {0xEE01, 0xEEAF}};
    for (int id = 29; id <= 32; ++id) {
        const GuiFont* set = GuiBuiltinFont(id);
        for (const auto& range : ranges) {
            ASSERT_NE(set, nullptr) << id;
            EXPECT_EQ(set->flags, GuiFont::kProportional) << id;
            EXPECT_EQ(set->lineHeight, 9);
            EXPECT_EQ(set->reserved, 0);
            EXPECT_EQ(set->height, 9);
            EXPECT_EQ(set->alignment, 0);
            EXPECT_EQ(set->firstCode, range.first) << id;
            EXPECT_EQ(set->lastCode, range.last) << id;
            // Offsets rise and stay inside the strip.
            const int glyphs = set->lastCode - set->firstCode + 1;
            for (int k = 0; k < glyphs; ++k) ASSERT_LE(set->offsets[k], set->offsets[k + 1]);
            EXPECT_LE(set->offsets[glyphs], set->rowBytes * 8) << id;
            set = set->next;
        }
        EXPECT_EQ(set, nullptr) << id;
    }
    EXPECT_EQ(GuiBuiltinFont(28), nullptr);
    EXPECT_EQ(GuiBuiltinFont(33), nullptr);
}

TEST_F(GuiFonts, BoldFontsAreOneColumnWiderWhereverTheRegularOnesHaveAGlyph) {
    for (auto [regular, bold] : {std::pair{29, 31}, std::pair{30, 32}}) {
        int glyphs = 0;
        for (const GuiFont* set = GuiBuiltinFont(regular); set; set = set->next) {
            for (uint32_t code = set->firstCode; code <= set->lastCode; ++code) {
                const uint16_t w = WidthOf(set, code);
                EXPECT_EQ(WidthOf(GuiBuiltinFont(bold), code), w ? w + 1 : 0)
                    << regular << " " << std::hex << code;
                glyphs += w != 0;
            }
        }
        // Printable ASCII and most two-byte characters have an image.
        EXPECT_GT(glyphs, 95 + 500) << regular;
    }
    // The blank keeps its advance, the regular glyphs are narrower.
    EXPECT_EQ(WidthOf(GuiBuiltinFont(29), ' '), 6);
    EXPECT_EQ(WidthOf(GuiBuiltinFont(30), ' '), 5);
    EXPECT_LT(WidthOf(GuiBuiltinFont(29), '.'), WidthOf(GuiBuiltinFont(29), 'W'));
    // Control characters and codes the tables leave free have no image.
    for (uint32_t code : {0x01u, 0x09u, 0x1Fu, 0xEC00u + 0xC0u, 0xEEAEu})
        EXPECT_EQ(WidthOf(GuiBuiltinFont(29), code), 0) << std::hex << code;
}

TEST_F(GuiFonts, ReplacementSetIsAnEightByNineBoxWithACross) {
    const GuiFont& r = kGuiReplacementFont;
    EXPECT_TRUE(r.IsProportional());
    EXPECT_EQ(r.lineHeight, 9);
    EXPECT_EQ(r.height, 9);
    EXPECT_EQ(r.rowBytes, 2);
    EXPECT_EQ(r.firstCode, 0);
    EXPECT_EQ(r.lastCode, 1);
    EXPECT_EQ(r.offsets[0], 0);
    EXPECT_EQ(r.offsets[1], 8);
    const uint8_t rows[9] = {0x00, 0xFE, 0xC6, 0xAA, 0x92, 0xAA, 0xC6, 0xFE, 0x00};
    for (int y = 0; y < 9; ++y) EXPECT_EQ(r.bits[y * r.rowBytes], rows[y]) << y;
}

TEST_F(GuiFonts, MissingCodesAndEmptyGlyphsFindTheReplacementGlyph) {
    const GuiFont* font = GuiBuiltinFont(29);
    for (uint32_t code : {0xEC00u, 0xEEB0u, 0x7Fu, 0xD7u, 0x01u}) {
        const GuiGlyph g = GuiFindGlyph(font, code);
        EXPECT_EQ(g.set, &kGuiReplacementFont) << std::hex << code;
        EXPECT_EQ(g.width, 8);
        EXPECT_EQ(g.bitOffset, 0u);
    }
    const GuiGlyph a = GuiFindGlyph(font, 'A');
    EXPECT_EQ(a.set, font);
    EXPECT_EQ(a.bitOffset, font->offsets[size_t('A')]);
    const GuiGlyph pi = GuiFindGlyph(font, 0xEE04);
    EXPECT_EQ(pi.set->firstCode, 0xEE01);
}

TEST_F(GuiFonts, FixedWidthSetsPlaceGlyphsAtIndexTimesWidth) {
    const uint8_t bits[9 * 2] = {};
    const GuiFont fixed = {0, 9, 0, 9, 2, 'a', 'c', 0, nullptr, 5, nullptr, bits};
    const GuiGlyph g = GuiFindGlyph(&fixed, 'c');
    EXPECT_EQ(g.set, &fixed);
    EXPECT_EQ(g.bitOffset, 10u);
    EXPECT_EQ(g.width, 5);
}

TEST_F(GuiFonts, BuiltinIdsIgnoreTheTableOtherIdsUseIt) {
    const GuiFont* small = GuiBuiltinFont(30);
    GuiSetFontEntry(29, small);
    EXPECT_EQ(GuiGetFont(29), GuiBuiltinFont(29));
    GuiSetFontEntry(5, small);
    EXPECT_EQ(GuiGetFont(5), small);
    EXPECT_EQ(GuiGetFont(5 + 256), small);  // only the low 8 bits count
    GuiSetFontEntry(5, nullptr);
    EXPECT_EQ(GuiGetFont(5), GuiBuiltinFont(29));
}

TEST_F(GuiFonts, UnsetIdsFollowTheFontSet) {
    const struct {
        int id;
        int bySet[3];
    } cases[] = {
        {1, {30, 30, 32}},  {7, {29, 31, 31}},   {21, {29, 31, 31}}, {24, {29, 31, 31}},
        {27, {29, 31, 31}}, {18, {29, 30, 31}},  {19, {29, 30, 31}}, {20, {29, 30, 31}},
        {25, {29, 30, 31}}, {22, {30, 32, 32}},  {26, {30, 32, 32}}, {28, {30, 32, 32}},
        {0, {29, 29, 31}},  {2, {29, 29, 31}},   {17, {29, 29, 31}}, {23, {29, 29, 31}},
        {33, {29, 29, 31}}, {255, {29, 29, 31}},
    };
    for (int set = 0; set < 3; ++set) {
        UseFontSet(set);
        for (const auto& c : cases)
            EXPECT_EQ(GuiGetFont(c.id), GuiBuiltinFont(c.bySet[set]))
                << "id " << c.id << " set " << set;
        EXPECT_EQ(GuiDefaultFont(), GuiBuiltinFont(set == 2 ? 31 : 29));
        EXPECT_EQ(GuiDefaultSmallFont(), GuiBuiltinFont(set == 2 ? 32 : 30));
    }
    // Without the OS's setting, and with a value it does not know: set 0.
    GuiGlobals().os.fontSet = nullptr;
    EXPECT_EQ(GuiGetFont(22), GuiBuiltinFont(30));
    UseFontSet(7);
    EXPECT_EQ(GuiGetFont(22), GuiBuiltinFont(30));
}

TEST_F(GuiFonts, OverrideLendsAnEntryUntilRestored) {
    const GuiFont* before = GuiBuiltinFont(32);
    GuiSetFontEntry(5, before);
    {
        GuiFontOverride o(5, 30);
        EXPECT_EQ(o.Index(), 5);
        EXPECT_EQ(GuiGetFont(5), GuiBuiltinFont(30));
        o.Restore();
        EXPECT_EQ(GuiGetFont(5), before);
        GuiSetFontEntry(5, GuiBuiltinFont(29));
    }  // a second restore, by the destructor, changes nothing
    EXPECT_EQ(GuiGetFont(5), GuiBuiltinFont(29));

    {
        GuiFontOverride o(6, 1);  // ends with its scope
        EXPECT_EQ(GuiGetFont(6), GuiBuiltinFont(30));
    }
    EXPECT_EQ(GuiGlobals().fonts[6], nullptr);

    for (auto [index, fontId] : {std::pair{33, 30}, std::pair{5, 33}, std::pair{-1, 30}}) {
        GuiFontOverride none(index, fontId);
        EXPECT_EQ(none.Index(), -1);
        EXPECT_EQ(GuiGetFont(5), GuiBuiltinFont(29));
        none.Restore();
        EXPECT_EQ(GuiGetFont(5), GuiBuiltinFont(29));
    }
}

TEST_F(GuiFonts, EveryFontIsNineRowsHigh) {
    for (int id : {0, 1, 22, 29, 30, 31, 32, 200}) EXPECT_EQ(GuiFontHeight(id), 9) << id;
    EXPECT_EQ(GuiFontTextHeight(nullptr, "x"), 9);  // the default font
    EXPECT_EQ(GuiFontTextHeight(GuiBuiltinFont(30), nullptr), 0);
    EXPECT_EQ(GuiFontTextHeight(GuiBuiltinFont(30), ""), 9);
}

}  // namespace
}  // namespace tl
