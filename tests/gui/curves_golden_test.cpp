// A page of circles, rings, ellipses, arcs and a pie of the nine fill
// patterns, as a person sees them.
#include <gtest/gtest.h>

#include "curve_fixture.h"

namespace tl {
namespace {

TEST_F(CurveFixture, CurvesPageGolden) {
    GuiObject* o = root.get();
    const GuiPen ink{1, 0, 0}, solid{1, 1, GuiPen::kFilled}, hollow{1, 0, GuiPen::kFilled};
    // Circles: thin and thick rings, a filled circle, a disk, a small styled disk.
    screen->DrawCircle(o, 16, 18, 12, ink, 1, kGuiModeCopy);
    screen->DrawCircle(o, 46, 18, 12, ink, 3, kGuiModeCopy);
    screen->DrawCircle(o, 76, 18, 12, hollow, 2, kGuiModeCopy);
    screen->DrawCircle(o, 106, 18, 12, solid, 1, kGuiModeCopy);
    screen->DrawCircle(o, 138, 18, 6, solid, 0, kGuiModeCopy);
    screen->DrawCircle(o, 153, 18, 3, ink, 1, kGuiModeCopy);
    // Ellipses: a one-pixel outline, a thick one, a filled one and a capsule.
    screen->DrawEllipse(o, GuiRect(2, 36, 46, 60), ink, 1, kGuiModeCopy);
    screen->DrawEllipse(o, GuiRect(50, 36, 94, 60), ink, 3, kGuiModeCopy);
    screen->DrawEllipse(o, GuiRect(98, 34, 146, 62), hollow, 2, kGuiModeCopy);
    screen->DrawEllipse(o, GuiRect(150, 34, 153, 62), ink, 1, kGuiModeCopy);
    // Arcs: thin across the x axis, thick, and a thick arc wider than a half turn.
    screen->DrawArc(o, 26, 90, 20, 300, 60, ink, 1, kGuiModeCopy);
    screen->DrawArc(o, 78, 90, 20, 30, 200, ink, 4, kGuiModeCopy);
    screen->DrawArc(o, 130, 90, 20, 200, 100, ink, 5, kGuiModeCopy);
    // A pie of nine slices, one pattern each.
    for (int i = 0; i < 9; ++i)
        screen->DrawArc(o, 80, 172, 56, float(i * 40), float(i * 40 + 40), GuiPen{1, uint8_t(i), 1},
                        1, kGuiModeCopy);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "curves_page"));
}

}  // namespace
}  // namespace tl
