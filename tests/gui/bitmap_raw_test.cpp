// Making bitmaps and drawing them raw: the five modes on one-bit bitmaps at
// byte-aligned and other positions, eight-bit bitmaps with their colour key,
// run-length coded rows, and the five modes as a person sees them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "gui/gui_bitmap_raster.h"
#include "gui/gui_font_table.h"
#include "support/gui_pixels.h"
#include "support/gui_screen_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

// A record over the caller's bytes (not owned).
GuiBitmap View(std::vector<uint8_t>& bytes, int width, int height, int bpp, uint8_t flags = 0) {
    GuiBitmap b;
    b.flags = uint8_t(flags | GuiBitmap::kNotOwned);
    b.bitsPerPixel = uint8_t(bpp);
    b.width = uint16_t(width);
    b.height = uint16_t(height);
    b.colorKey = 255;
    b.data = bytes.data();
    b.codedSize = uint32_t(bytes.size());
    return b;
}

int BitmapPixel(const GuiBitmap& b, int x, int y) {
    return (b.data[size_t(y) * GuiBitmapRowBytes(b) + size_t(x >> 3)] >> (7 - (x & 7))) & 1;
}

// The new pixel by mode, written out from the table of drawing modes.
int ModeResult(int mode, int old, int source) {
    switch (mode) {
        case 0:
            return source;
        case 1:
            return !source;
        case 2:
            return !old;
        case 3:
            return old ^ source;
        default:
            return old | source;
    }
}

struct BitmapRaw : GuiScreenFixture {
    void Clear() { screen->FrameBuffer().Fill(0); }
    // The pixels of row y from x, as a string of 0 and 1.
    std::string Row(int x, int y, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += char('0' + screen->GetPixel(x + i, y));
        return s;
    }
};

TEST_F(BitmapRaw, CreateAndDestroy) {
    EXPECT_EQ(screen->CreateBitmap(0, 5), nullptr);
    EXPECT_EQ(screen->CreateBitmap(5, 0), nullptr);
    GuiBitmap* b = screen->CreateBitmap(9, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bitsPerPixel, 1);
    EXPECT_EQ(b->flags, 0);
    EXPECT_EQ(GuiBitmapDataBytes(*b), 4u);
    EXPECT_EQ(std::vector<uint8_t>(b->data, b->data + 4), std::vector<uint8_t>(4, 0));
    screen->DestroyBitmap(b);

    // The display's own kind: a byte a pixel, all 0xFF, which is the key.
    GuiBitmap* eight = screen->GuiDisplay::CreateBitmap(3, 2);
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->bitsPerPixel, 8);
    EXPECT_EQ(eight->colorKey, 255u);
    EXPECT_EQ(std::vector<uint8_t>(eight->data, eight->data + 6), std::vector<uint8_t>(6, 0xFF));
    screen->DestroyBitmap(eight);

    // Data that is not the record's own stays.
    std::vector<uint8_t> bytes(2, 0x5A);
    GuiBitmap* borrowed = new GuiBitmap(View(bytes, 8, 2, 1));
    screen->DestroyBitmap(borrowed);
    EXPECT_EQ(bytes[1], 0x5A);
}

TEST_F(BitmapRaw, ModesCombineBitmapAndScreen) {
    // Screen 1010 1010 under bitmap 1100 1100, drawn whole bytes (x = 16) and
    // bit by bit (x = 43).
    std::vector<uint8_t> bytes = {0xCC};
    const GuiBitmap b = View(bytes, 8, 1, 1);
    const struct {
        int mode;
        const char* row;
    } cases[] = {
        {0, "11001100"}, {1, "00110011"}, {2, "01010101"}, {3, "01100110"}, {4, "11101110"}};
    for (const auto& c : cases) {
        for (int x : {16, 43}) {
            Clear();
            for (int i = 0; i < 8; i += 2) screen->PutPixel(x + i, 3, 1, kGuiModeCopy);
            screen->BitmapRaw(x, 3, b, GuiRect(int16_t(x), 3, int16_t(x + 7), 3), c.mode);
            EXPECT_EQ(Row(x, 3, 8), c.row) << "mode " << c.mode << " at " << x;
            EXPECT_EQ(Row(x - 1, 3, 1) + Row(x + 8, 3, 1), "00");
        }
    }
    // Mode 2 inverts whatever the bitmap holds.
    std::vector<uint8_t> blank = {0x00, 0x00};
    Clear();
    screen->BitmapRaw(8, 0, View(blank, 16, 1, 1), GuiRect(8, 0, 23, 0), kGuiModeInvert);
    EXPECT_EQ(Row(8, 0, 16), std::string(16, '1'));
}

TEST_F(BitmapRaw, AlignedAndUnalignedPositionsGiveTheSamePixels) {
    std::mt19937 rng(23);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 600; ++round) {
        const int w = pick(1, 40), h = pick(1, 5);
        std::vector<uint8_t> bytes(size_t((w + 7) / 8 * h));
        for (uint8_t& v : bytes) v = uint8_t(pick(0, 255));
        const GuiBitmap b = View(bytes, w, h, 1);
        const int mode = pick(0, 4);
        // A clip inside the bitmap, often wide enough for whole bytes.
        const int l = pick(0, w - 1), r = pick(l, w - 1), t = pick(0, h - 1), bo = pick(t, h - 1);
        const int y = pick(0, 230);
        auto old = [&](int i, int j) { return int((i * 7 + j * 3 + round) % 5 < 2); };
        // The same drawing at a byte boundary and beside it, over the same
        // background relative to the bitmap.
        std::vector<std::string> seen;
        for (int x : {8 * pick(0, (160 - w) / 8), 8 * pick(0, (153 - w) / 8) + pick(1, 7)}) {
            Clear();
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) screen->PutPixel(x + i, y + j, old(i, j), kGuiModeCopy);
            screen->BitmapRaw(
                x, y, b, GuiRect(int16_t(x + l), int16_t(y + t), int16_t(x + r), int16_t(y + bo)),
                mode);
            std::string pixels;
            for (int j = 0; j < h; ++j) {
                pixels += Row(x, y + j, w);
                for (int i = 0; i < w; ++i) {
                    const bool inside = i >= l && i <= r && j >= t && j <= bo;
                    const int o = old(i, j);
                    ASSERT_EQ(screen->GetPixel(x + i, y + j),
                              inside ? ModeResult(mode, o, BitmapPixel(b, i, j)) : o)
                        << "round " << round << " x " << x << " pixel " << i << "," << j;
                }
            }
            seen.push_back(pixels);
        }
        ASSERT_EQ(seen[0], seen[1]) << "round " << round;
    }
}

TEST_F(BitmapRaw, EightBitPixelsSetTheirLowBitExceptTheKey) {
    std::vector<uint8_t> bytes = {255, 0, 1, 255, 3, 2};
    const GuiBitmap b = View(bytes, 6, 1, 8);
    for (int mode : {0, 2}) {  // the mode does not matter
        Clear();
        screen->HorizontalLineRaw(10, 15, 4, 1, 1, kGuiModeCopy);
        screen->BitmapRaw(10, 4, b, GuiRect(10, 4, 15, 4), mode);
        EXPECT_EQ(Row(10, 4, 6), "101110") << mode;
    }
}

TEST_F(BitmapRaw, CodedRowsDrawTheirPacketsAndSkipTheKey) {
    // Four literal pixels 0 1 0 1, then 1 three times.
    std::vector<uint8_t> row = {0x83, 0, 1, 0, 1, 0x02, 1};
    screen->BitmapRaw(10, 2, View(row, 7, 1, 1, GuiBitmap::kRunLength), GuiRect(10, 2, 16, 2), 0);
    EXPECT_EQ(Row(10, 2, 7), "0101111");

    // Key pixels, literal or repeated, leave the ink; the mode applies to the rest.
    std::vector<uint8_t> keyed = {0x82, 1, 255, 0, 0x03, 255};
    screen->HorizontalLineRaw(10, 16, 5, 1, 1, kGuiModeCopy);
    screen->BitmapRaw(10, 5, View(keyed, 7, 1, 1, GuiBitmap::kRunLength), GuiRect(10, 5, 16, 5),
                      kGuiModeInverseCopy);
    EXPECT_EQ(Row(10, 5, 7), "0111111");

    // Rows above the clip are stepped over; columns outside it are not drawn.
    std::vector<uint8_t> rows = {0x06, 1, 0x81, 0, 1, 0x04, 1};
    Clear();
    screen->BitmapRaw(20, 8, View(rows, 7, 2, 1, GuiBitmap::kRunLength), GuiRect(21, 9, 25, 9), 0);
    EXPECT_EQ(Row(20, 8, 7) + "|" + Row(20, 9, 7), "0000000|0111110");
}

TEST_F(BitmapRaw, TheCodedDecoderStopsAtTheEndOfItsData) {
    // Each byte array is exactly as long as the record says, so reading one
    // byte more would be caught by the address sanitizer.
    const struct {
        std::vector<uint8_t> data;
        int height;
        const char* rows;
    } cases[] = {
        {{0x06, 1}, 3, "1111111|0000000|0000000"},      // rows missing
        {{0x06, 1, 0x85, 1, 0}, 2, "1111111|0000000"},  // a literal cut short
        {{0x06, 1, 0x01}, 2, "1111111|0000000"},        // a repeat without its pixel
        {{0x09, 1, 0x02, 1}, 2, "1111111|1110000"},     // a packet past the row's end
    };
    for (const auto& c : cases) {
        Clear();
        auto bytes = std::make_unique<uint8_t[]>(c.data.size());
        std::memcpy(bytes.get(), c.data.data(), c.data.size());
        GuiBitmap b;
        b.flags = GuiBitmap::kRunLength | GuiBitmap::kNotOwned;
        b.width = 7;
        b.height = uint16_t(c.height);
        b.colorKey = 255;
        b.data = bytes.get();
        b.codedSize = uint32_t(c.data.size());
        screen->BitmapRaw(0, 0, b, GuiRect(0, 0, 6, int16_t(c.height - 1)), 0);
        std::string seen;
        for (int y = 0; y < c.height; ++y) seen += (y ? "|" : "") + Row(0, y, 7);
        EXPECT_EQ(seen, c.rows);
    }
}

TEST_F(BitmapRaw, AClipOutsideTheBitmapOrTheScreenIsCut) {
    std::vector<uint8_t> bytes(8, 0xFF);
    const GuiBitmap b = View(bytes, 16, 4, 1);
    screen->BitmapRaw(152, 238, b, GuiRect(0, 0, 400, 400), 0);
    EXPECT_TRUE(test::IsExactlyBlock(Raster(), 152, 238, 159, 239));
}

// Five panels, one per mode; in each the bitmap is drawn over stripes at a
// byte boundary (top) and three pixels beside one (bottom).
TEST_F(BitmapRaw, FiveModesGolden) {
    GuiScreen canvas(nullptr, GuiRect(0, 0, 159, 47));
    canvas.FrameBuffer().Fill(0);
    GuiBitmap* picture = canvas.CreateBitmap(24, 16);
    ASSERT_NE(picture, nullptr);
    canvas.BeginBitmapDraw(root.get(), picture);
    canvas.DrawRectangle(root.get(), GuiRect(0, 0, 23, 15), GuiPen{1, 0, 0}, 1, 0);
    canvas.DrawText(root.get(), 3, 3, "Ab", GuiPen{1, 0, 0}, GuiBuiltinFont(29));
    canvas.EndBitmapDraw(root.get());
    for (int mode = 0; mode < 5; ++mode) {
        for (int band = 0; band < 2; ++band) {
            const int x = 32 * mode + (band ? 3 : 8), y = 4 + 24 * band;
            for (int j = 0; j < 16; ++j)
                for (int i = 0; i < 12; ++i)
                    canvas.PutPixel(x + i, y + j, (i + j) % 4 < 2, kGuiModeCopy);
            canvas.BitmapRaw(x, y, *picture,
                             GuiRect(int16_t(x), int16_t(y), int16_t(x + 23), int16_t(y + 15)),
                             mode);
        }
    }
    canvas.DestroyBitmap(picture);
    EXPECT_TRUE(test::MatchesGolden(canvas.Target(), "bitmap_five_modes"));
}

}  // namespace
}  // namespace tl
