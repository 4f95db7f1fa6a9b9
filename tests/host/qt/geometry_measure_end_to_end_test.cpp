// The Geometry measurement bar through the real program: two points drawn
// with the pen and selected, their distance in the value box, a distance
// typed there and entered, and the points moving apart to keep it. The
// session checks after every event that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <string>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_toggle_button.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "numbers/bcd_fallback.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "plot/geo_distance.h"

namespace tl {
namespace {

class GeometryMeasureEndToEnd : public test::HandheldSession {
protected:
    static GeoWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GeoWindow*>(app->WindowOfType(GeoWindow::kWindowType)) : nullptr;
    }
    static std::string Box() {
        const char* t = Window()->ValueBox()->Text();
        return t != nullptr ? t : "";
    }
    // The distance of the sheet's two points.
    static double Distance() {
        BcdPoint p[2];
        int n = 0;
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == 7 && n < 2) f->GetPoint(p[n++]);
        EXPECT_EQ(n, 2);
        return BcdFallbackRealToDouble(GeoPointDistance(p[0], p[1]).Real());
    }
    void Open() {
        for (int i = 0; i < OsApp::kGeometry; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] { ASSERT_NE(Window(), nullptr); });
    }
};

TEST_F(GeometryMeasureEndToEnd, TheBarShowsTheSelectionsDistanceAndATypedOneMovesThePoints) {
    Open();
    TapMenu({"Draw", "Point"});
    Tap(40, 90);
    Tap(90, 90);
    Then([] {
        EXPECT_EQ(Window()->CurrentMeasurement(), nullptr);
        EXPECT_EQ(Box(), "");
    });
    TapMenu({"Edit", "Select All"});
    double before = 0;
    Then([&before] {
        ASSERT_NE(Window()->CurrentMeasurement(), nullptr);
        EXPECT_EQ(Window()->CurrentMeasurement()->Kind(), 18);
        before = Distance();
        EXPECT_GT(before, 0.5);
        EXPECT_NEAR(std::stod(Box()), before, 1e-3);
        EXPECT_FALSE(Window()->LockBox()->IsChecked());
    });
    // The bar sits on the tool bar's second page: the page button at the
    // bar's right end shows it.
    Tap(153, 23);
    ExpectScreen("geometry_measure_bar");
    TapOn([] { return static_cast<GuiObject*>(Window()->ValueBox()); });
    Key(Qt::Key_End);
    for (int i = 0; i < 12; ++i) Key(Qt::Key_Backspace);
    Type("12");
    Then([] { EXPECT_EQ(Box(), "12"); });
    Key(Qt::Key_Return);
    Then([] {
        EXPECT_NEAR(Distance(), 12.0, 1e-6);
        EXPECT_EQ(Box(), "12");
        EXPECT_TRUE(Window()->LockBox()->IsChecked());
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
