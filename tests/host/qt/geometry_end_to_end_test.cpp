// Geometry through the real program: opened from the icon menu, a segment, a
// circle and a polygon drawn with the pen, the View menu opened and Zoom to
// Fit chosen. The session checks after every event that the LCD views show
// the frame buffer; the scripted states match screen goldens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_toggle_button.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "plot/views/graph_view.h"

namespace tl {
namespace {

class GeometryEndToEnd : public test::HandheldSession {
protected:
    static GeoWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GeoWindow*>(app->WindowOfType(GeoWindow::kWindowType)) : nullptr;
    }
    // How many stored figures of the type code the sheet holds.
    static int CountOfType(int code) {
        int n = 0;
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == code) ++n;
        return n;
    }
    // The Geometry icon is the eighth: the first key selects Main.
    void Open() {
        for (int i = 0; i < OsApp::kGeometry; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] {
            EXPECT_EQ(OsCurrentAppNumber(), OsApp::kGeometry);
            ASSERT_NE(Window(), nullptr);
        });
    }
    // A segment, a circle and a triangle, each with its tool from the Draw
    // menu.
    void DrawThreeFigures() {
        TapMenu({"Draw", "Line Segment"});
        Tap(20, 70);
        Then([] { EXPECT_EQ(CountOfType(7), 0) << "the first tap only marks its end"; });
        Tap(70, 60);
        Then([] {
            EXPECT_EQ(CountOfType(7), 2);
            EXPECT_EQ(CountOfType(10), 1);
        });
        TapMenu({"Draw", "Circle"});
        Tap(110, 80);
        Tap(125, 80);
        Then([] { EXPECT_EQ(CountOfType(5), 1); });
        TapMenu({"Draw", "Polygon"});
        Tap(30, 130);
        Tap(80, 120);
        Tap(60, 170);
        Then([] { EXPECT_EQ(CountOfType(10), 3) << "two sides so far"; });
        Tap(30, 130);
        Then([] {
            EXPECT_EQ(CountOfType(10), 4) << "the first vertex again closes the triangle";
            EXPECT_EQ(CountOfType(7), 2 + 2 + 3);
        });
    }
};

TEST_F(GeometryEndToEnd, DrawsASegmentACircleAndAPolygonAndZoomsToFit) {
    Open();
    ExpectScreen("geometry_empty");
    Then([] {
        GeoWindow* w = Window();
        ASSERT_NE(w->LockBox(), nullptr);
        ASSERT_NE(w->ValueBox(), nullptr);
        EXPECT_EQ(w->TableButton(), nullptr) << "no animations, no table button";
    });
    DrawThreeFigures();
    ExpectScreen("geometry_drawn");
    TapMenu({"View"});
    ExpectScreen("geometry_view_menu");
    Key(Qt::Key_Escape);
    TapMenu({"View", "Zoom to Fit"});
    Then([] {
        const ViewBox& box = Window()->Doc().View();
        EXPECT_TRUE(box.xmin < -1 && box.xmax > 1) << "the view holds every figure";
    });
    ExpectScreen("geometry_zoom_fit");
    ASSERT_TRUE(Run());
}

// A point is placed where the pen is lifted; keys reach the view between
// constructions and are swallowed during one.
TEST_F(GeometryEndToEnd, APointGoesWhereThePenLiftsAndKeysWaitForTheConstruction) {
    Open();
    TapMenu({"Draw", "Point"});
    Drag(40, 80, 90, 110);
    Then([] {
        GeoWindow* w = Window();
        ASSERT_EQ(CountOfType(7), 1);
        GeoFigure* point = nullptr;
        for (GeoFigure* f : w->Doc().Store().List1().Visible()) point = f;
        BcdPoint at;
        point->GetPoint(at);
        const std::uint32_t pixel = w->WorldToPixel(at);
        const GuiRect& c = w->View()->Client();
        EXPECT_NEAR(GuiPackedX(pixel) + c.left, 90, 1);
        EXPECT_NEAR(GuiPackedY(pixel) + c.top, 110, 1);
    });
    TapMenu({"Draw", "Line Segment"});
    Tap(20, 70);
    Then([] { EXPECT_EQ(Window()->View()->AxesMode(), 0); });
    Type("x");  // the view's axes key, held back mid-construction
    Then([] { EXPECT_EQ(Window()->View()->AxesMode(), 0); });
    Tap(60, 70);
    Type("x");
    Then([] { EXPECT_EQ(Window()->View()->AxesMode(), 1) << "an idle tool lets the key through"; });
    // Undo/Redo takes the segment and its new ends away, and brings them back.
    TapMenu({"Edit", "Undo/Redo"});
    Then([] {
        EXPECT_EQ(CountOfType(10), 0);
        EXPECT_EQ(CountOfType(7), 1);
    });
    TapMenu({"Edit", "Undo/Redo"});
    Then([] {
        EXPECT_EQ(CountOfType(10), 1);
        EXPECT_EQ(CountOfType(7), 3);
    });
    ASSERT_TRUE(Run());
}

// The picture of Geometry, taken by scripts/screenshot-geometry under Xvfb,
// which names the file; skipped otherwise: the three figures with the axes.
TEST_F(GeometryEndToEnd, SheetPicture) {
    const char* out = std::getenv("TL_GEOMETRY_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-geometry";
    Open();
    DrawThreeFigures();
    TapMenu({"View", "Toggle Axes"});
    TapMenu({"Draw", "Vector"});
    Tap(100, 160);
    Tap(140, 130);
    Then([this, out] { EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG")); });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
