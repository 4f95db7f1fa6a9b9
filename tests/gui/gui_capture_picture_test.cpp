// The screen copied into a picture variable: the page area above the bottom
// bar, whole, blanked, or with its lower part cleared by set-up flag 41.
#include "gui/gui_capture_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_picture.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

class GuiCapturePicture : public GuiLoopFixture {
protected:
    GuiCapturePicture() {
        McsInit();
        int index = 0;
        McsCreateFolder("pages", &index);
    }
    ~GuiCapturePicture() override { OsSetSetupFlag(41, 0); }

    // A known screen: a frame round the LCD, stripes every fourth row on
    // the left half, a diagonal, and ink in the bottom bar's rows.
    void DrawKnownScreen() {
        screen->BeginDraw(nullptr);
        screen->Invalidate(GuiRect(0, 0, 159, 239));
        screen->HorizontalLineRaw(0, 159, 0, 1, 1, kGuiModeCopy);
        screen->HorizontalLineRaw(0, 159, 239, 1, 1, kGuiModeCopy);
        screen->VerticalLineRaw(0, 239, 0, 1, 1, kGuiModeCopy);
        screen->VerticalLineRaw(0, 239, 159, 1, 1, kGuiModeCopy);
        for (int y = 2; y < 240; y += 4) screen->HorizontalLineRaw(3, 77, y, 1, 1, kGuiModeCopy);
        for (int i = 0; i < 160; ++i) screen->PutPixel(i, 40 + i / 2, 1, kGuiModeCopy);
        screen->HorizontalLineRaw(100, 150, 233, 1, 3, kGuiModeCopy);
        screen->EndDraw();
    }
    GuiPicture Read(const char* name) {
        GuiPicture picture;
        EXPECT_TRUE(GuiPictureFromVariable(picture, name, "pages"));
        return picture;
    }
    static GuiRaster RasterOf(GuiPicture& picture, std::vector<std::uint8_t*>& rows) {
        return GuiBitmapTarget(*picture.Bitmap(), rows);
    }
};

TEST_F(GuiCapturePicture, FlagFortyOneClearsTheRowsFromHalfTheHeightPlusTenDown) {
    DrawKnownScreen();
    OsSetSetupFlag(41, 1);
    ASSERT_EQ(GuiCaptureScreenToPicture("pages", "P1", 0), 0);
    GuiPicture page = Read("P1");
    ASSERT_NE(page.Bitmap(), nullptr);
    EXPECT_EQ(page.Width(), 160);
    EXPECT_EQ(page.Height(), 229);
    std::vector<std::uint8_t*> rows;
    const GuiRaster r = RasterOf(page, rows);
    EXPECT_TRUE(test::MatchesGolden(r, "capture_flag41"));
    // Independently of the golden: rows above 130 as the screen shows them,
    // from 130 on paper.
    for (int y = 0; y < 229; ++y)
        for (int x = 0; x < 160; ++x) {
            const int expected = y < 130 ? GuiRasterGetPixel(screen->Target(), x, y) : 0;
            ASSERT_EQ(GuiRasterGetPixel(r, x, y), expected) << x << "," << y;
        }
}

TEST_F(GuiCapturePicture, WithoutTheFlagTheScreenStaysAndBlankGivesPaper) {
    DrawKnownScreen();
    ASSERT_EQ(GuiCaptureScreenToPicture("pages", "whole", 0), 0);
    ASSERT_EQ(GuiCaptureScreenToPicture("pages", "blank", 1), 0);
    GuiPicture whole = Read("whole"), blank = Read("blank");
    std::vector<std::uint8_t*> rowsW, rowsB;
    const GuiRaster w = RasterOf(whole, rowsW), b = RasterOf(blank, rowsB);
    for (int y = 0; y < 229; ++y)
        for (int x = 0; x < 160; ++x) {
            ASSERT_EQ(GuiRasterGetPixel(w, x, y), GuiRasterGetPixel(screen->Target(), x, y));
            ASSERT_EQ(GuiRasterGetPixel(b, x, y), 0);
        }
    // Drawing goes back to the screen afterwards.
    EXPECT_FALSE(screen->IsRedirected());
}

TEST_F(GuiCapturePicture, TheCaptureCommandDoesNothingUntilSet) {
    EXPECT_EQ(GuiRunScreenCaptureCommand(), 0);
    int runs = 0;
    GuiScreenCaptureCommand() = [&runs] { return ++runs; };
    EXPECT_EQ(GuiRunScreenCaptureCommand(), 1);
    GuiScreenCaptureCommand() = nullptr;
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tl
