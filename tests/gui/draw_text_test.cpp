// Measuring and drawing text: the character step under a byte count, the
// replacement glyph, the image-character setting, clipping by the clip
// records and the drawing sequence, and the four fonts as a person sees them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_font_table.h"
#include "support/gui_pixels.h"
#include "support/gui_screen_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

using test::CountSet;
using test::PixelList;
using test::SetPixels;

const GuiPen kInk{1, 0, 0};

const GuiFont* Font(int id) {
    return GuiBuiltinFont(id);
}

struct DrawText : GuiScreenFixture {
    DrawText() { BeginWholeScreen(); }
    ~DrawText() override { screen->EndDraw(); }

    void Clear() { screen->FrameBuffer().Fill(0); }
    // The pixels a text sets when drawn alone on a clear screen.
    PixelList Drawn(int x, int y, const char* text, const GuiFont* font, int count = -1,
                    GuiObject* object = nullptr) {
        Clear();
        screen->DrawText(object ? object : root.get(), x, y, text, kInk, font, count);
        PixelList out = SetPixels(Raster());
        Clear();
        return out;
    }
    static PixelList Within(const PixelList& all, int left, int right) {
        PixelList out;
        for (auto [x, y] : all)
            if (x >= left && x <= right) out.emplace_back(x, y);
        return out;
    }
};

// ---- measuring ----

TEST_F(DrawText, WidthFollowsTheByteCount) {
    const GuiFont* f = Font(29);
    const uint16_t abc = screen->TextWidth("abc", f);
    EXPECT_GT(abc, 0);
    EXPECT_EQ(screen->TextWidth("abcdef", f, 3), abc);
    EXPECT_EQ(screen->TextWidth("abc", f, 0), 0);
    EXPECT_EQ(screen->TextWidth("abc", f, -5), abc);    // never reaches a stop value
    EXPECT_EQ(screen->TextWidth("abc", nullptr), abc);  // the default font
    EXPECT_EQ(screen->TextWidth(nullptr, f), 0);
    EXPECT_EQ(GuiTextWidth(nullptr, 29), 0);
    EXPECT_EQ(GuiTextWidth("abc", 29), abc);
    EXPECT_EQ(GuiTextWidth("abc", 31), abc + 3);  // bold: one column more a glyph

    // A two-byte character takes two of the count, and is whole with one left.
    const uint16_t pi = screen->TextWidth("\xEE\x04", f);
    EXPECT_EQ(screen->TextWidth("\xEE\x04x", f, 1), pi);
    EXPECT_EQ(screen->TextWidth("\xEE\x04x", f, 2), pi);
    EXPECT_EQ(screen->TextWidth("a\xEE\x04x", f, 2), screen->TextWidth("a\xEE\x04", f));
}

TEST_F(DrawText, WidthSaturatesAtTheLargestCoordinate) {
    const GuiFont* f = Font(31);
    const int w = screen->TextWidth("W", f);
    const std::string fits(size_t(0x7FFF / w - 1), 'W');
    EXPECT_EQ(screen->TextWidth(fits.c_str(), f), int(fits.size()) * w);
    const std::string over(size_t(0x7FFF / w + 2), 'W');
    EXPECT_EQ(screen->TextWidth(over.c_str(), f), 0x7FFF);
    const std::string far(40000, 'W');  // would wrap a 16-bit sum
    EXPECT_EQ(screen->TextWidth(far.c_str(), f), 0x7FFF);
}

TEST_F(DrawText, MissingGlyphsMeasureAsTheEightPixelBox) {
    const GuiFont* f = Font(29);
    const uint16_t a = screen->TextWidth("a", f);
    EXPECT_EQ(screen->TextWidth("\xEC", f), 8);      // a lead byte pairs with nothing
    EXPECT_EQ(screen->TextWidth("\xEC\xC0", f), 8);  // no such character
    EXPECT_EQ(screen->TextWidth("\x01", f), 8);      // a control character
    EXPECT_EQ(screen->TextWidth("\x80", f), 8);      // outside every set
    EXPECT_EQ(screen->TextWidth("a\xEE", f), a + 8);
}

TEST_F(DrawText, HeightIsTheFontsOrZeroWithoutText) {
    for (int id = 29; id <= 32; ++id) {
        EXPECT_EQ(screen->TextHeight("x", Font(id)), 9);
        EXPECT_EQ(screen->TextHeight(nullptr, Font(id)), 0);
    }
}

// ---- drawing ----

TEST_F(DrawText, ReplacementBoxIsDrawnForMissingCodes) {
    const uint8_t rows[9] = {0x00, 0xFE, 0xC6, 0xAA, 0x92, 0xAA, 0xC6, 0xFE, 0x00};
    PixelList box;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 8; ++x)
            if ((rows[y] >> (7 - x)) & 1) box.emplace_back(20 + x, 30 + y);
    for (const char* text : {"\xEC\x00", "\xEC\xC0", "\x7F", "\xEE\xAE"})
        EXPECT_EQ(Drawn(20, 30, text, Font(29)), box) << int(uint8_t(text[1]));

    // The box advances 8 pixels: what follows it starts at x + 8.
    EXPECT_EQ(Within(Drawn(20, 30, "\x7Fx", Font(29)), 28, 159), Drawn(28, 30, "x", Font(29)));
}

TEST_F(DrawText, CountOneDrawsAWholeTwoByteCharacter) {
    const PixelList pi = Drawn(10, 10, "\xEE\x04", Font(29));
    EXPECT_FALSE(pi.empty());
    EXPECT_EQ(Drawn(10, 10, "\xEE\x04x", Font(29), 1), pi);
    EXPECT_TRUE(Drawn(10, 10, "\xEE\x04x", Font(29), 0).empty());
}

TEST_F(DrawText, ALeadByteBeforeTheTerminatorStopsThere) {
    // Exactly sized, so a read past the terminator is caught.
    std::unique_ptr<char[]> text(new char[3]{'a', '\xEE', '\0'});
    const PixelList drawn = Drawn(10, 10, text.get(), Font(29));
    const int a = GuiTextWidth("a", 29);
    EXPECT_EQ(Within(drawn, 10, 10 + a - 1), Drawn(10, 10, "a", Font(29)));
    EXPECT_EQ(Within(drawn, 10 + a, 159), Drawn(10 + a, 10, "\x7F", Font(29)));
}

TEST_F(DrawText, ImageCharacterSettingShowsTheImaginaryUnitAsJ) {
    const PixelList i = Drawn(10, 10, "\xEE\x01", Font(29));
    const PixelList j = Drawn(10, 10, "\xEE\xAF", Font(29));
    EXPECT_NE(i, j);
    GuiGlobals().os.imageCharSetting = [] { return 1; };
    EXPECT_EQ(Drawn(10, 10, "\xEE\x01", Font(29)), j);
    EXPECT_EQ(screen->TextWidth("\xEE\x01", Font(29)), screen->TextWidth("\xEE\xAF", Font(29)));
    GuiGlobals().os.imageCharSetting = [] { return 0; };
    EXPECT_EQ(Drawn(10, 10, "\xEE\x01", Font(29)), i);
}

TEST_F(DrawText, FilledPenPaintsTheGlyphsPaper) {
    const char* text = "Ag\xEE\x04";
    const int w = GuiTextWidth(text, 29);
    const int ink = int(Drawn(30, 40, text, Font(29)).size());
    screen->FrameBuffer().Fill(0xFF);
    screen->DrawText(root.get(), 30, 40, text, GuiPen{1, 0, GuiPen::kFilled}, Font(29));
    // Inside the box only the ink stays set; everything around it is untouched.
    EXPECT_EQ(CountSet(Raster()), 160 * 240 - w * 9 + ink);
    Clear();
    screen->DrawText(root.get(), 30, 40, text, GuiPen{0, 1, GuiPen::kFilled}, Font(29));
    EXPECT_EQ(CountSet(Raster()), w * 9 - ink);  // inverted
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 29, 40), 0);
    EXPECT_EQ(GuiRasterGetPixel(Raster(), 30 + w, 40), 0);
}

TEST_F(DrawText, ClipRecordsCutTheTextAtBothEnds) {
    const char* text = "WAVE\xEE\x05";
    const PixelList whole = Drawn(20, 50, text, Font(31));
    const int w = GuiTextWidth(text, 31);
    // A window whose right edge falls inside the third glyph.
    const int cut = 20 + GuiTextWidth("WA", 31) + 2;
    GuiObject* right = AddWindow(root.get(), GuiRect(0, 0, int16_t(cut), 239));
    right->AddStatus(GuiStatus::kShown);
    const PixelList clipped = Drawn(20, 50, text, Font(31), -1, right);
    EXPECT_EQ(clipped, Within(whole, 0, cut));
    EXPECT_FALSE(Within(clipped, cut - 2, cut).empty());  // part of the third glyph
    delete right;

    // A window starting inside the first glyph.
    GuiObject* left = AddWindow(root.get(), GuiRect(22, 0, 159, 239));
    left->AddStatus(GuiStatus::kShown);
    EXPECT_EQ(Drawn(20, 50, text, Font(31), -1, left), Within(whole, 22, 159));
    delete left;
    EXPECT_EQ(Within(whole, 20 + w, 159), PixelList{});
}

TEST_F(DrawText, NothingIsDrawnOutsideASequenceOrIntoACoveredWindow) {
    GuiObject* back = AddWindow(root.get(), GuiRect(10, 10, 60, 40));
    GuiObject* front = AddWindow(root.get(), GuiRect(0, 0, 100, 100));
    back->AddStatus(GuiStatus::kShown);
    front->AddStatus(GuiStatus::kShown);
    EXPECT_TRUE(Drawn(12, 12, "covered", Font(29), -1, back).empty());
    EXPECT_FALSE(Drawn(12, 12, "front", Font(29), -1, front).empty());

    screen->EndDraw();  // close the fixture's sequence
    EXPECT_TRUE(Drawn(12, 12, "late", Font(29), -1, front).empty());
    // No object: only drawing into a bitmap may go without one.
    screen->DrawText(nullptr, 12, 12, "none", kInk, Font(29));
    EXPECT_EQ(CountSet(Raster()), 0);
    BeginWholeScreen();
    screen->DrawText(nullptr, 12, 12, "none", kInk, Font(29));
    EXPECT_EQ(CountSet(Raster()), 0);
    front->RemoveStatus(GuiStatus::kShown);
    EXPECT_TRUE(Drawn(12, 12, "hidden", Font(29), -1, front).empty());
}

TEST_F(DrawText, RawDrawingReadsOnlyTheGlyphRows) {
    // A clip taller than the glyphs: only their nine rows are touched.
    screen->TextRaw(10, 100, "Ag", GuiPen{1, 1, GuiPen::kFilled}, Font(29), -1,
                    GuiRect(0, 0, 159, 239));
    EXPECT_TRUE(test::IsExactlyBlock(Raster(), 10, 100, 10 + GuiTextWidth("Ag", 29) - 1, 108));
}

TEST_F(DrawText, RelativeDrawingIsShiftedToTheClientOrigin) {
    GuiObject* w = AddWindow(root.get(), GuiRect(30, 60, 120, 100));
    w->AddStatus(GuiStatus::kShown);
    Clear();
    w->DrawTextRelative(4, 5, "Rel", kInk, Font(30));
    const PixelList relative = SetPixels(Raster());
    EXPECT_EQ(relative, Drawn(34, 65, "Rel", Font(30), -1, w));
    Clear();
    w->DrawTextRelative(4, 5, "Relative", kInk, Font(30), 3);
    EXPECT_EQ(SetPixels(Raster()), relative);
}

// ---- what a person sees ----

// Breaks a text into lines that fit the screen's width in the font.
std::vector<std::string> Wrap(const std::string& text, int id, int width) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size();) {
        const size_t n = uint8_t(text[i]) >= 0xEC && uint8_t(text[i]) <= 0xEE ? 2 : 1;
        const std::string next = lines.back() + text.substr(i, n);
        if (GuiTextWidth(next.c_str(), id) > width) {
            lines.emplace_back(text.substr(i, n));
        } else {
            lines.back() = next;
        }
        i += n;
    }
    return lines;
}

TEST_F(DrawText, FourFontsGolden) {
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c) ascii += c;
    // pi e i E infinity <= >= != => dot root integral sigma, then a square, an
    // exponent, an angle, a complex number and statistics names.
    const std::string symbols =
        "\xEE\x04 \xEE\x02 \xEE\x01 \xEE\x03 \xEE\x05 \xEE\x12 \xEE\x13 \xEE\x11 \xEE\x0F "
        "\xEE\x92 \xEE\x50 \xEE\x53 \xEE\x51";
    const std::string samples =
        "2\xEE\x92x\xED\xF2 1.5\xEE\x03\xEC\xEB"
        "3 "
        "5\xEE\x0B"
        "30\xEE\x06 2+3\xEE\x01 \xEE\x0C \xEE\x0D \xEE\x0E s\xED\xE6";
    int y = 1;
    for (int id = 29; id <= 32; ++id) {
        for (const std::string& text : {ascii, symbols + " " + samples})
            for (const std::string& line : Wrap(text, id, 158)) {
                screen->DrawText(root.get(), 1, y, line.c_str(), kInk, Font(id));
                y += 9;
            }
    }
    ASSERT_LE(y, 240);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "text_four_fonts"));
}

}  // namespace
}  // namespace tl
