// The record "eScreen" and the rendering of the power-off picture.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_picture.h"
#include "os/os_ending_picture.h"
#include "os/os_off_screen.h"
#include "os_fixture.h"

namespace tl {
namespace {

using Buffer = std::vector<uint8_t>;

class OsOffScreenTest : public OsFixture {
protected:
    // Stores an all-ink picture of the size as library/name.
    static void StorePicture(const char* name, int width, int height) {
        GuiPicture picture(width, height);
        ASSERT_NE(picture.Bitmap(), nullptr);
        std::memset(picture.Bitmap()->data, 0xFF, picture.Size());
        ASSERT_TRUE(GuiPictureToVariable(picture, name, "library"));
    }

    static Buffer Record() {
        Buffer out(16);
        EXPECT_EQ(McsReadBytes("system", "eScreen", 0, 16, out.data()), 0);
        return out;
    }

    // Renders into an exactly sized heap buffer, so that a write past it shows.
    static Buffer Render() {
        auto buffer = std::make_unique<uint8_t[]>(kOsOffScreenBytes);
        OsRenderOffScreen(buffer.get());
        return Buffer(buffer.get(), buffer.get() + kOsOffScreenBytes);
    }

    static Buffer BuiltIn() {
        return Buffer(kOsEndingPicture, kOsEndingPicture + kOsEndingPictureBytes);
    }
};

TEST_F(OsOffScreenTest, TheRecordKeepsEightBytesOfEachName) {
    char folder[9] = "x", name[9] = "x";
    EXPECT_FALSE(OsGetOffScreenPicture(folder, name));
    EXPECT_STREQ(folder, "");
    EXPECT_EQ(McsFindVar("system", "eScreen", nullptr, nullptr, nullptr, nullptr) == 0, false);

    StorePicture("longname", 8, 8);
    ASSERT_EQ(OsSetOffScreenPicture("library", "longnameXYZ"), 0);
    uint8_t type = 0;
    uint32_t size = 0;
    ASSERT_EQ(McsFindVar("system", "eScreen", &type, nullptr, nullptr, &size), 0);
    EXPECT_EQ(type, 78);
    EXPECT_EQ(size, 16u);
    const Buffer expected = {'l', 'i', 'b', 'r', 'a', 'r', 'y', 0,
                             'l', 'o', 'n', 'g', 'n', 'a', 'm', 'e'};
    EXPECT_EQ(Record(), expected);
    EXPECT_TRUE(OsGetOffScreenPicture(folder, name));
    EXPECT_STREQ(folder, "library");
    EXPECT_STREQ(name, "longname");

    // Null names are empty ones.
    ASSERT_EQ(OsSetOffScreenPicture(nullptr, nullptr), 0);
    EXPECT_EQ(Record(), Buffer(16, 0));
}

TEST_F(OsOffScreenTest, ARecordOfTheWrongSizeIsMadeAnew) {
    const uint8_t shortRecord[8] = {'l', 'i', 'b', 0, 0, 0, 0, 0};
    ASSERT_EQ(McsStoreVar("system", "eScreen", 78, 8, shortRecord), 0);
    char folder[9], name[9];
    EXPECT_FALSE(OsGetOffScreenPicture(folder, name));
    EXPECT_EQ(Render(), BuiltIn());
    ASSERT_EQ(OsSetOffScreenPicture("library", "p"), 0);
    EXPECT_EQ(Record()[8], 'p');
}

TEST_F(OsOffScreenTest, ANamedPictureThatIsGoneShowsTheBuiltInOneAndClearsTheRecord) {
    StorePicture("pic", 45, 28);
    ASSERT_EQ(OsSetOffScreenPicture("library", "pic"), 0);
    ASSERT_EQ(McsDeleteVar("library", "pic"), 0);
    EXPECT_EQ(Render(), BuiltIn());
    EXPECT_EQ(Record(), Buffer(16, 0));

    // A variable of another type counts as no picture.
    const uint8_t data[4] = {};
    ASSERT_EQ(McsStoreVar("library", "num", 4, 4, data), 0);
    ASSERT_EQ(OsSetOffScreenPicture("library", "num"), 0);
    EXPECT_EQ(Render(), BuiltIn());
    EXPECT_EQ(Record(), Buffer(16, 0));
}

TEST_F(OsOffScreenTest, ASmallPictureIsCentredWithItsLastByteMasked) {
    StorePicture("pic", 45, 28);
    ASSERT_EQ(OsSetOffScreenPicture("library", "pic"), 0);
    const Buffer out = Render();
    // 106 blank rows above and below; 7 blank bytes left, 6 bytes of picture.
    Buffer row(20, 0), pictureRow(20, 0);
    for (int i = 7; i < 12; ++i) pictureRow[size_t(i)] = 0xFF;
    pictureRow[12] = 0xF8;
    for (int y = 0; y < 240; ++y)
        EXPECT_EQ(Buffer(out.begin() + y * 20, out.begin() + y * 20 + 20),
                  y >= 106 && y < 134 ? pictureRow : row)
            << "row " << y;
}

TEST_F(OsOffScreenTest, PictureWidthsAndHeightsAtTheEdges) {
    const struct {
        int width, height, top, left, lastMask;
    } cases[] = {
        {1, 1, 119, 9, 0x80},   {8, 240, 0, 9, 0xFF},   {159, 2, 119, 0, 0xFE},
        {160, 239, 0, 0, 0xFF}, {17, 30, 105, 8, 0x80},
    };
    for (const auto& c : cases) {
        StorePicture("pic", c.width, c.height);
        ASSERT_EQ(OsSetOffScreenPicture("library", "pic"), 0);
        const Buffer out = Render();
        const int bytes = (c.width + 7) / 8;
        int ink = 0;
        for (uint8_t b : out) ink += __builtin_popcount(b);
        EXPECT_EQ(ink, c.width * c.height) << c.width << "x" << c.height;
        const size_t first = size_t(c.top * 20 + c.left);
        EXPECT_EQ(out[first], bytes == 1 ? c.lastMask : 0xFF) << c.width;
        EXPECT_EQ(out[first + size_t(bytes) - 1], c.lastMask) << c.width;
    }
}

TEST_F(OsOffScreenTest, APictureLargerThanTheScreenIsCutToIt) {
    StorePicture("big", 200, 300);
    ASSERT_EQ(OsSetOffScreenPicture("library", "big"), 0);
    EXPECT_EQ(Render(), Buffer(kOsOffScreenBytes, 0xFF));
}

TEST_F(OsOffScreenTest, WithoutMemoryForTheBuiltInPictureTheBufferIsBlank) {
    BaseGlobals().os.checkFreeMemory = [](uint32_t) { return 0; };
    EXPECT_EQ(Render(), Buffer(kOsOffScreenBytes, 0));
}

TEST_F(OsOffScreenTest, ThePreviewCopyReadsPackedPicturesThroughTheLoader) {
    // A packed 160 x 240 picture: its stored bytes are not its rows.
    GuiPicture picture(160, 240);
    for (uint32_t i = 0; i < picture.Size(); ++i)
        picture.Bitmap()->data[i] = uint8_t(i % 7 ? 0 : 0x81);
    ASSERT_TRUE(GuiPictureToVariable(picture, "full", "library"));
    Buffer out(kOsOffScreenBytes);
    OsCopyOffScreenPicture(out.data(), "library", "full");
    EXPECT_EQ(out, Buffer(picture.Bitmap()->data, picture.Bitmap()->data + picture.Size()));

    OsCopyOffScreenPicture(out.data(), "library", "none");
    EXPECT_EQ(out, BuiltIn());
    OsCopyOffScreenPicture(out.data(), nullptr, "full");
    EXPECT_EQ(out, BuiltIn());
}

}  // namespace
}  // namespace tl
