// Pictures: allocation behind the free-memory check, resizing, flipping,
// copying, picture variables and the clipboard picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/base_state.h"
#include "base/mcs_vars.h"
#include "base/stream_errors.h"
#include "base/stream_packer.h"
#include "base/var_stream.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_clipboard_picture.h"
#include "gui/gui_free_memory.h"
#include "gui/gui_object.h"
#include "gui/gui_picture.h"
#include "gui/gui_state.h"
#include "support/stream_storage_fixture.h"

namespace tl {
namespace {

int Pixel(const GuiPicture& p, int x, int y) {
    const GuiBitmap& b = *p.Bitmap();
    return (b.data[size_t(y) * GuiBitmapRowBytes(b) + size_t(x >> 3)] >> (7 - (x & 7))) & 1;
}

void SetPixel(GuiPicture& p, int x, int y) {
    GuiBitmap& b = *p.Bitmap();
    b.data[size_t(y) * GuiBitmapRowBytes(b) + size_t(x >> 3)] |= uint8_t(0x80 >> (x & 7));
}

// The rows as strings of 0 and 1, joined by '|'.
std::string Rows(const GuiPicture& p) {
    std::string s;
    for (int y = 0; y < p.Height(); ++y) {
        if (y) s += '|';
        for (int x = 0; x < p.Width(); ++x) s += char('0' + Pixel(p, x, y));
    }
    return s;
}

std::vector<uint8_t> Bytes(const GuiPicture& p) {
    return std::vector<uint8_t>(p.Bitmap()->data, p.Bitmap()->data + p.Size());
}

// A picture with a pattern that shows every misplaced pixel.
GuiPicture Patterned(int w, int h) {
    GuiPicture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x * 5 + y * 3) % 7 < 3) SetPixel(p, x, y);
    return p;
}

class GuiPictureTest : public test::StreamStorageFixture {
protected:
    void SetUp() override {
        StreamStorageFixture::SetUp();
        GuiResetState();
        GuiGlobals().os.closeAllModals = [this] { ++closed; };
        GuiGlobals().os.cancelAppInput = [this] { ++cancelled; };
    }
    void TearDown() override {
        GuiResetState();
        StreamStorageFixture::TearDown();
    }

    // Every free-memory check fails and remembers what it was asked.
    static void RunOutOfMemory() {
        BaseGlobals().os.checkFreeMemory = [](uint32_t bytes) {
            asked = bytes;
            return 0;
        };
    }

    // Variables hold whole words: the bytes are padded with zeros.
    static void StoreRaw(const char* name, std::vector<uint8_t> bytes) {
        bytes.resize((bytes.size() + 3) & ~size_t(3));
        ASSERT_EQ(McsStoreVar("main", name, 77, uint32_t(bytes.size()), bytes.data()), 0);
    }

    static inline uint32_t asked = 0;
    int closed = 0;
    int cancelled = 0;
};

TEST_F(GuiPictureTest, AllocationRaisesSizesToOne) {
    GuiPicture tiny(0, -3);
    EXPECT_EQ(tiny.Width(), 1);
    EXPECT_EQ(tiny.Height(), 1);
    EXPECT_EQ(tiny.Size(), 1u);
    GuiPicture p(9, 2);
    EXPECT_EQ(p.Size(), 4u);
    EXPECT_EQ(Bytes(p), std::vector<uint8_t>(4, 0));
    GuiBitmap* taken = p.TakeBitmap();
    EXPECT_EQ(p.Bitmap(), nullptr);
    EXPECT_EQ(p.Width(), 0);
    EXPECT_EQ(p.Size(), 0u);
    p.SetBitmap(taken);
    EXPECT_EQ(p.Size(), 4u);
    p.Free();
    EXPECT_EQ(p.Height(), 0);

    // The size of the presentation manager's frame, and none without one.
    GuiObject root(GuiRect(0, 0, 159, 239), 0, 0);
    EXPECT_FALSE(p.AllocateScreenSize());
    GuiSetPresentation(&root);
    ASSERT_TRUE(p.AllocateScreenSize());
    EXPECT_EQ(p.Width(), 160);
    EXPECT_EQ(p.Height(), 240);
    EXPECT_EQ(closed, 0);
    GuiSetPresentation(nullptr);
}

TEST_F(GuiPictureTest, WithoutFreeMemoryModalsCloseAndNothingChanges) {
    GuiPicture p = Patterned(12, 3);
    const std::vector<uint8_t> before = Bytes(p);
    RunOutOfMemory();
    EXPECT_FALSE(p.Resize(20, 20));
    EXPECT_EQ(asked, 20u * 3 + kGuiBitmapSpareBytes);
    EXPECT_EQ(Bytes(p), before);
    p.FlipVertical();
    EXPECT_EQ(Bytes(p), before);
    EXPECT_EQ(p.CloneBitmap(), nullptr);
    EXPECT_EQ(closed, 3);
    // Allocate leaves the picture empty.
    EXPECT_FALSE(p.Allocate(12, 3));
    EXPECT_EQ(asked, 6u + kGuiBitmapSpareBytes);
    EXPECT_EQ(p.Bitmap(), nullptr);
    EXPECT_EQ(closed, 4);

    EXPECT_FALSE(GuiCheckFreeMemoryOne(10));
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(GuiCheckFreeMemoryCancel(10));
    EXPECT_EQ(closed, 6);
    EXPECT_EQ(cancelled, 1);

    BaseGlobals().os.checkFreeMemory = [](uint32_t) { return 1; };
    EXPECT_TRUE(GuiCheckFreeMemoryCancel(10));
    EXPECT_TRUE(p.Allocate(12, 3));
    EXPECT_EQ(closed, 6);
}

TEST_F(GuiPictureTest, ResizeKeepsTheTopLeftPixels) {
    GuiPicture p(10, 10);
    std::memset(p.Bitmap()->data, 0xFF, p.Size());
    ASSERT_TRUE(p.Resize(5, 20));
    EXPECT_EQ(p.Width(), 5);
    EXPECT_EQ(p.Height(), 20);
    for (int y = 0; y < 20; ++y) EXPECT_EQ(p.Bitmap()->data[y], y < 10 ? 0xF8 : 0x00) << y;

    GuiPicture q = Patterned(13, 4);
    GuiPicture wider(q);
    ASSERT_TRUE(wider.Resize(30, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 30; ++x) EXPECT_EQ(Pixel(wider, x, y), x < 13 ? Pixel(q, x, y) : 0);

    GuiPicture empty;
    EXPECT_FALSE(empty.Resize(4, 4));
    EXPECT_EQ(empty.Bitmap(), nullptr);
}

TEST_F(GuiPictureTest, FlipsAndInversion) {
    GuiPicture p(10, 2);
    for (int y = 0; y < 2; ++y) {
        SetPixel(p, 0, y);
        SetPixel(p, 1, y);
    }
    p.FlipHorizontal();
    EXPECT_EQ(Rows(p), "0000000011|0000000011");

    const struct {
        int width;
        const char* before;
        const char* after;
    } rows[] = {
        {8, "10000001", "10000001"},
        {8, "11010000", "00001011"},
        {3, "100", "001"},
        {17, "11000000000000001", "10000000000000011"},
        {10, "1100000000", "0000000011"},  // a single row is flipped too
    };
    for (const auto& r : rows) {
        GuiPicture one(r.width, 1);
        for (int x = 0; x < r.width; ++x)
            if (r.before[x] == '1') SetPixel(one, x, 0);
        one.FlipHorizontal();
        EXPECT_EQ(Rows(one), r.after) << r.before;
    }

    GuiPicture v(3, 3);
    SetPixel(v, 0, 0);
    SetPixel(v, 1, 1);
    SetPixel(v, 1, 2);
    SetPixel(v, 2, 2);
    v.FlipVertical();
    EXPECT_EQ(Rows(v), "011|010|100");
    v.Invert();
    EXPECT_EQ(Rows(v), "100|101|011");
}

TEST_F(GuiPictureTest, AssignCopiesInPlaceOnlyForTheSameSize) {
    GuiPicture source = Patterned(20, 6);
    GuiPicture same(20, 6);
    const GuiBitmap* record = same.Bitmap();
    same.Assign(source);
    EXPECT_EQ(same.Bitmap(), record);
    EXPECT_EQ(Bytes(same), Bytes(source));

    GuiPicture other(3, 3);
    other.Assign(source);
    EXPECT_NE(other.Bitmap(), source.Bitmap());
    EXPECT_EQ(other.Width(), 20);
    EXPECT_EQ(Bytes(other), Bytes(source));

    other.Assign(other);
    EXPECT_EQ(Bytes(other), Bytes(source));
    other.Assign(GuiPicture());
    EXPECT_EQ(other.Bitmap(), nullptr);
}

TEST_F(GuiPictureTest, CopyRectTakesThePixelsOfTheRectangle) {
    const GuiPicture source = Patterned(20, 10);
    GuiPlacedPicture part;
    part.CopyRect(source, GuiRect(3, 2, 12, 6));
    ASSERT_EQ(part.Width(), 10);
    ASSERT_EQ(part.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(Pixel(part, x, y), Pixel(source, x + 3, y + 2));
    EXPECT_EQ(part.Rect(), GuiRect(3, 2, 12, 6));
    EXPECT_EQ(part.Position(), GuiPackPoint(3, 2));

    // Reaching past the source gives blank pixels there.
    GuiPicture edge;
    edge.CopyRect(source, GuiRect(15, 5, 24, 14));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(Pixel(edge, x, y), x < 5 && y < 5 ? Pixel(source, x + 15, y + 5) : 0);

    // The whole size is a clone; an empty source leaves the picture empty.
    GuiPicture whole;
    whole.CopyRect(source, GuiRect(0, 0, 19, 9));
    EXPECT_EQ(Bytes(whole), Bytes(source));
    whole.CopyRect(GuiPicture(), GuiRect(0, 0, 3, 3));
    EXPECT_EQ(whole.Bitmap(), nullptr);

    // A placed picture made from a bitmap covers it.
    const GuiPlacedPicture placed(GuiNewBitmap(7, 4, 1, 0));
    EXPECT_EQ(placed.Rect(), GuiRect(0, 0, 7, 4));
    GuiPlacedPicture copy;
    copy.Assign(part);
    EXPECT_EQ(copy.Rect(), part.Rect());
    EXPECT_EQ(Bytes(copy), Bytes(part));
}

TEST_F(GuiPictureTest, ClonesOwnTheirDataAndKeepTheKind) {
    std::vector<uint8_t> pixels = {0, 1, 255, 1, 0, 0};
    GuiBitmap* borrowed = new GuiBitmap;
    borrowed->flags = GuiBitmap::kNotOwned;
    borrowed->bitsPerPixel = 8;
    borrowed->width = 3;
    borrowed->height = 2;
    borrowed->colorKey = 255;
    borrowed->data = pixels.data();
    const GuiPicture eight(borrowed);
    GuiBitmap* clone = eight.CloneBitmap();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->flags, 0);
    EXPECT_EQ(clone->bitsPerPixel, 8);
    EXPECT_EQ(clone->colorKey, 255u);
    EXPECT_EQ(std::vector<uint8_t>(clone->data, clone->data + 6), pixels);
    GuiBitmapDelete(clone);
}

TEST_F(GuiPictureTest, PictureVariablesRoundTrip) {
    const GuiPicture written = Patterned(13, 7);
    ASSERT_TRUE(GuiPictureToVariable(written, "pic", "main"));
    EXPECT_EQ(Record("main", "pic").type, 77);
    const std::vector<uint8_t> stored = Data("main", "pic");
    ASSERT_GE(stored.size(), 17u);
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.begin() + 17),
              (std::vector<uint8_t>{0x80, 1, 13, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    StreamPacker::kModePacked}));

    GuiPicture read(5, 5);
    ASSERT_TRUE(GuiPictureFromVariable(read, "pic", "main"));
    EXPECT_EQ(read.Width(), 13);
    EXPECT_EQ(read.Height(), 7);
    EXPECT_EQ(Bytes(read), Bytes(written));
    // The packing flag describes the stored form only.
    EXPECT_EQ(read.Bitmap()->flags, 0);

    // An empty picture reads back empty.
    ASSERT_TRUE(GuiPictureToVariable(GuiPicture(), "none", "main"));
    EXPECT_TRUE(GuiPictureFromVariable(read, "none", "main"));
    EXPECT_EQ(read.Bitmap(), nullptr);

    GuiPicture missing = Patterned(4, 4);
    EXPECT_FALSE(GuiPictureFromVariable(missing, "absent", "main"));
    EXPECT_EQ(missing.Bitmap(), nullptr);
}

TEST_F(GuiPictureTest, StoredPicturesThatAreNotPlainOneBitAreRefused) {
    // Headers with one-bit rows behind them: 8 x 2 pixels, 2 bytes.
    const struct {
        const char* name;
        uint8_t flags, bpp;
        bool ok;
    } cases[] = {
        {"plain", 0x00, 1, true},     {"eight", 0x00, 8, false}, {"coded", 0x01, 1, false},
        {"codedeig", 0x01, 8, false}, {"noown", 0x20, 1, true},  // the flag means nothing in
                                                                 // storage
    };
    for (const auto& c : cases) {
        StoreRaw(c.name, {c.flags, c.bpp, 8, 0, 2, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0xA5, 0x5A});
        GuiPicture p = Patterned(3, 3);
        EXPECT_EQ(GuiPictureFromVariable(p, c.name, "main"), c.ok) << c.name;
        if (c.ok) {
            ASSERT_NE(p.Bitmap(), nullptr);
            EXPECT_EQ(Bytes(p), (std::vector<uint8_t>{0xA5, 0x5A})) << c.name;
        } else {
            EXPECT_EQ(p.Bitmap(), nullptr) << c.name;
        }
    }
    // Rows missing from the variable.
    StoreRaw("short", {0, 1, 8, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF});
    GuiPicture p;
    EXPECT_FALSE(GuiPictureFromVariable(p, "short", "main"));
    EXPECT_EQ(p.Bitmap(), nullptr);
}

TEST_F(GuiPictureTest, OnlyPlainOneBitPicturesAreWritten) {
    GuiBitmap* coded = GuiNewBitmap(8, 2, 1, 0);
    coded->flags = GuiBitmap::kRunLength;
    coded->codedSize = 2;
    const GuiPicture p(coded);
    VarOutStream out("cod", "main", 77);
    p.Write(out, 0);
    EXPECT_EQ(out.GetError(), kStreamErrBadToken);
    EXPECT_FALSE(GuiPictureToVariable(p, "cod2", "main"));
}

TEST_F(GuiPictureTest, AClipboardPicturePastesInPlace) {
    const GuiPicture source = Patterned(16, 4);
    const GuiClipboardPicture clip(source);
    EXPECT_TRUE(clip.IsPicture(GuiClipboardPicture::kKind));
    EXPECT_TRUE(clip.IsKind(11));
    EXPECT_FALSE(clip.IsKind(0));
    EXPECT_NE(clip.Picture().Bitmap(), source.Bitmap());

    GuiPicture target(16, 4);
    const GuiBitmap* record = target.Bitmap();
    EXPECT_FALSE(clip.Paste(&target, 0));
    EXPECT_EQ(Bytes(target), std::vector<uint8_t>(8, 0));
    EXPECT_FALSE(clip.Paste(nullptr, 11));
    ASSERT_TRUE(clip.Paste(&target, 11));
    EXPECT_EQ(target.Bitmap(), record);
    EXPECT_EQ(Bytes(target), Bytes(source));

    // Another size takes a clone.
    GuiPicture small(2, 2);
    ASSERT_TRUE(clip.Paste(&small, 11));
    EXPECT_EQ(small.Width(), 16);

    const GuiClipboardPicture none;
    EXPECT_FALSE(none.IsPicture(11));
    EXPECT_FALSE(none.Paste(&small, 11));
    const GuiClipboardPicture part(source, GuiRect(2, 1, 9, 2));
    EXPECT_EQ(part.Picture().Width(), 8);
    EXPECT_EQ(part.Picture().Height(), 2);

    const OsClipTextKind12 text(MbString("ab\ncd"));
    EXPECT_TRUE(text.IsKind(12));
    EXPECT_TRUE(text.IsKind(8));
    EXPECT_TRUE(text.IsKind(0));
    EXPECT_FALSE(text.IsKind(11));
}

}  // namespace
}  // namespace tl
