// The Presentation page writer: any non-zero flag gives a blank page, flag 0
// keeps the screen above the bottom bar.
#include <gtest/gtest.h>

#include <vector>

#include "apps/graph/grf_services.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_picture.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

class PresWritePageTest : public GuiLoopFixture {
protected:
    PresWritePageTest() {
        McsInit();
        int index = 0;
        McsCreateFolder("pages", &index);
        screen->BeginDraw(nullptr);
        screen->Invalidate(GuiRect(0, 0, 159, 239));
        for (int y = 0; y < 240; y += 3) screen->HorizontalLineRaw(0, 159, y, 1, 1, kGuiModeCopy);
        screen->EndDraw();
    }
    // Ink pixels of the stored page, after checking its size.
    int InkOf(const char* name) {
        GuiPicture picture;
        EXPECT_TRUE(GuiPictureFromVariable(picture, name, "pages"));
        if (!picture.Bitmap()) return -1;
        EXPECT_EQ(picture.Width(), 160);
        EXPECT_EQ(picture.Height(), 229);
        std::vector<std::uint8_t*> rows;
        const GuiRaster r = GuiBitmapTarget(*picture.Bitmap(), rows);
        int ink = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) ink += GuiRasterGetPixel(r, x, y);
        return ink;
    }
};

TEST_F(PresWritePageTest, AnyNonZeroFlagBlanksThePage) {
    ASSERT_EQ(PresWritePage("pages", "P0", 0), 0);
    ASSERT_EQ(PresWritePage("pages", "P1", 1), 0);
    ASSERT_EQ(PresWritePage("pages", "P2", 2), 0);
    EXPECT_EQ(InkOf("P0"), 77 * 160);  // rows 0, 3, ..., 228
    EXPECT_EQ(InkOf("P1"), 0);
    EXPECT_EQ(InkOf("P2"), 0);
    // A folder that does not exist: the stream's error, nothing written.
    EXPECT_NE(PresWritePage("nofolder", "P3", 0), 0);
}

}  // namespace
}  // namespace tl
