// The math view of an on-screen container: boxes draw in view coordinates,
// shifted by the view's origin into the container's client area.
#include <gtest/gtest.h>

#include "gui/gui_container.h"
#include "gui/gui_font_table.h"
#include "gui/gui_math_view.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_text_box.h"
#include "support/gui_loop_fixture.h"
#include "support/gui_pixels.h"

namespace tl {
namespace {

class MthContainerView : public GuiLoopFixture {
protected:
    MthContainerView() {
        container = new GuiContainer(GuiRect(10, 20, 109, 119), 0);
        pm->Add(container, false);
        MthRegisterServices();
    }

    int At(int clientX, int clientY) const {
        return GuiRasterGetPixel(Raster(), container->Client().left + clientX,
                                 container->Client().top + clientY);
    }

    GuiContainer* container = nullptr;
};

TEST_F(MthContainerView, EmptyPlaceFrameLandsAtTheOrigin) {
    GuiContainerMathView view(*container);
    view.SetOrigin({3, 4});
    RefHandle run(MthTextBox::FromString(MbString()));
    MthBox* box = MthBoxOf(run);
    box->Layout(0);
    box->MoveTo({0, 0});
    box->Draw(view, 0);
    const GuiRect frame = GuiRect(box->Bounds().left + 1, box->Bounds().top + 2,
                                  box->Bounds().right - 1, box->Bounds().bottom - 2);
    const int width = frame.right - frame.left + 1;
    const int height = frame.bottom - frame.top + 1;
    EXPECT_EQ(test::CountSet(Raster()), 2 * width + 2 * height - 4);
    EXPECT_EQ(At(frame.left + 3, frame.top + 4), 1);
    EXPECT_EQ(At(frame.right + 3, frame.bottom + 4), 1);
    EXPECT_EQ(At(frame.left + 4, frame.top + 5), 0);
}

TEST_F(MthContainerView, LinesPixelsAndText) {
    GuiContainerMathView view(*container);
    view.SetOrigin({-2, 1});
    view.DrawLineBetween({2, 0}, {11, 0});
    view.SetPixel(20, 20);
    EXPECT_EQ(test::CountSet(Raster()), 11);
    EXPECT_EQ(At(0, 1), 1);
    EXPECT_EQ(At(9, 1), 1);
    EXPECT_EQ(At(18, 21), 1);
    view.InvertBox(GuiRect(2, 0, 11, 0), 0);
    EXPECT_EQ(test::CountSet(Raster()), 1);
    view.DrawTextAt({2, 10}, MbString("8"), nullptr);
    EXPECT_GT(test::CountSet(Raster()), 1);
}

}  // namespace
}  // namespace tl
