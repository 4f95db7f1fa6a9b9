#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/base_state.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/gui_bitmap.h"
#include "base/stream_errors.h"
#include "support/base_state_fixture.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;

class DataStreamBitmapTest : public test::BaseStateTest {};

struct BitmapDeleter {
    void operator()(GuiBitmap* b) const { GuiBitmapDelete(b); }
};
using BitmapPtr = std::unique_ptr<GuiBitmap, BitmapDeleter>;

TEST_F(DataStreamBitmapTest, RoundTripInEitherMode) {
    std::uint8_t rows[4] = {0xFF, 0x80, 0x01, 0x00};
    GuiBitmap bitmap;
    bitmap.width = 9;
    bitmap.height = 2;
    bitmap.colorKey = 0x11223344;
    bitmap.flags = GuiBitmap::kNotOwned;
    bitmap.data = rows;
    for (int mode : {0, StreamPacker::kModePacked}) {
        SCOPED_TRACE(mode);
        const test::TwoPassResult r = test::WriteTwoPass([&](DataOutStream& out) {
            out.WriteBitmap(&bitmap, mode);
            EXPECT_EQ(out.GetPacker()->Mode(), 0);  // restored
            out.WriteU16(0xABCD);
        });
        ASSERT_EQ(r.error, 0);
        EXPECT_EQ(bitmap.flags, GuiBitmap::kNotOwned);  // the caller's flags are kept
        const Bytes header(r.bytes.begin(), r.bytes.begin() + 16);
        const std::uint8_t flags = GuiBitmap::kNotOwned | (mode != 0 ? GuiBitmap::kPackedMode : 0);
        EXPECT_EQ(header, (Bytes{flags, 1, 9, 0, 2, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0}));
        if (mode == 0) {
            // Width 9 takes two bytes a row.
            EXPECT_EQ(r.bytes.size(), 16u + 4 + 2);
        } else {
            EXPECT_EQ(r.bytes[16], StreamPacker::kModePacked);
        }

        DataInStream in;
        test::ReaderOver(in, r.bytes);
        BitmapPtr back(in.ReadBitmap());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->width, 9);
        EXPECT_EQ(back->height, 2);
        EXPECT_EQ(back->colorKey, 0x11223344u);
        EXPECT_EQ((back->flags & GuiBitmap::kNotOwned), 0);  // the reader owns the rows it made
        EXPECT_EQ(Bytes(back->data, back->data + 4), Bytes(rows, rows + 4));
        EXPECT_EQ(in.GetPacker()->Mode(), 0);
        EXPECT_EQ(in.ReadU16(), 0xABCD);
        EXPECT_EQ(in.GetError(), 0);
    }
}

TEST_F(DataStreamBitmapTest, NothingToWriteIsError16) {
    GuiBitmap noRows;
    noRows.width = 8;
    noRows.height = 8;
    for (const GuiBitmap* b :
         {static_cast<const GuiBitmap*>(nullptr), static_cast<const GuiBitmap*>(&noRows)}) {
        auto* device = new test::MemoryStreamDevice(false);
        DataOutStream out(device);
        out.WriteBitmap(b, 0);
        EXPECT_EQ(out.GetError(), kStreamErrBadToken);
        EXPECT_EQ(out.SizingCount(), 0);
    }
}

Bytes Header(std::uint8_t flags, std::uint16_t width, std::uint16_t height) {
    return {flags,
            1,
            static_cast<std::uint8_t>(width),
            static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(height),
            static_cast<std::uint8_t>(height >> 8),
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            0};
}

TEST_F(DataStreamBitmapTest, BadStoredBitmapsGiveNull) {
    struct Case {
        const char* name;
        Bytes stored;
        std::int32_t error;
    };
    Bytes huge = Header(0, 0xFFFF, 0xFFFF);
    huge.insert(huge.end(), 100, 0xAB);
    const std::vector<Case> cases = {
        {"unsupported writer", Header(GuiBitmap::kUnsupported, 8, 1), kStreamErrPackingMode},
        {"header cut short", {0, 1, 8, 0}, kStreamErrNoMemory},
        {"rows cut short",
         [] {
             Bytes b = Header(0, 16, 4);
             b.insert(b.end(), 7, 0);
             return b;
         }(),
         kStreamErrNoMemory},
        // Half a gigabyte claimed, 100 bytes there.
        {"size beyond the data", huge, kStreamErrNoMemory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataInStream in;
        test::ReaderOver(in, c.stored);
        EXPECT_EQ(in.ReadBitmap(), nullptr);
        EXPECT_EQ(in.GetError(), c.error);
    }
}

TEST_F(DataStreamBitmapTest, FreeMemoryIsCheckedForTwiceTheRows) {
    static std::uint32_t asked = 0;
    BaseGlobals().os.checkFreeMemory = [](std::uint32_t bytes) {
        asked = bytes;
        return 0;
    };
    // A header inside a packed region (one literal run); its rows would be plain.
    Bytes stored = {16};
    const Bytes header = Header(0, 16, 4);
    stored.insert(stored.end(), header.begin(), header.end());
    stored.insert(stored.end(), 8, 0x5A);
    DataInStream in;
    test::ReaderOver(in, stored);
    in.GetPacker()->SetReadMode(StreamPacker::kModePacked);
    EXPECT_EQ(in.ReadBitmap(), nullptr);
    EXPECT_EQ(asked, 16u);
    EXPECT_EQ(in.GetError(), kStreamErrNoMemory);
    EXPECT_EQ(in.GetPacker()->Mode(), StreamPacker::kModePacked);  // restored whatever the outcome
}

}  // namespace
}  // namespace tl
