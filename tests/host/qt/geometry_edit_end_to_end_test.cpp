// Geometry's Edit commands through the real program: two points copied and
// pasted through the clipboard. The session checks after every event that the
// LCD views show the frame buffer; the scripted states match screen goldens.
#include <gtest/gtest.h>

#include <string>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "base/mcs_store.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "plot/views/graph_view.h"

namespace tl {
namespace {

class GeometryEditEndToEnd : public test::HandheldSession {
protected:
    static GeoWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GeoWindow*>(app->WindowOfType(GeoWindow::kWindowType)) : nullptr;
    }
    static int CountOfType(int code) {
        int n = 0;
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == code) ++n;
        return n;
    }
    static GeoFigure* Named(const char* name) {
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (std::string(f->LabelText()) == name) return f;
        return nullptr;
    }
    void Open() {
        for (int i = 0; i < OsApp::kGeometry; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] { ASSERT_NE(Window(), nullptr); });
    }
};

// The copies land one step down and to the right of the originals, and take
// the next names newest first.
TEST_F(GeometryEditEndToEnd, CopyAndPasteTwoPoints) {
    Open();
    TapMenu({"Draw", "Point"});
    Tap(50, 80);
    Tap(100, 110);
    Then([] { EXPECT_EQ(CountOfType(7), 2); });
    TapMenu({"Edit", "Select All"});
    TapMenu({"Edit", "Copy"});
    TapMenu({"Edit", "Paste"});
    Then([] {
        EXPECT_EQ(CountOfType(7), 4);
        GeoFigure* copyOfB = Named("C");
        GeoFigure* copyOfA = Named("D");
        ASSERT_NE(copyOfB, nullptr);
        ASSERT_NE(copyOfA, nullptr);
        BcdPoint a, copy;
        Named("A")->GetPoint(a);
        copyOfA->GetPoint(copy);
        const BcdValue dx = copy.x - a.x, dy = a.y - copy.y;
        EXPECT_FALSE(BcdValIsTiny(dx));
        EXPECT_TRUE(BcdValIsTiny(dx - dy)) << "a diagonal step";
        EXPECT_NE(copyOfA->IsSelected(), 0) << "the copies are the selection";
        EXPECT_EQ(Named("A")->IsSelected(), 0);
    });
    ExpectScreen("geometry_paste_two_points");
    // Undo takes the copies away again.
    TapMenu({"Edit", "Undo/Redo"});
    Then([] { EXPECT_EQ(CountOfType(7), 2); });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// A sheet saved under a name through the file dialog comes back with Open
// after New has cleared it.
TEST_F(GeometryEditEndToEnd, SaveNewAndOpenASheet) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(40, 80);
    Tap(110, 140);
    Then([] { EXPECT_EQ(CountOfType(10), 1); });
    TapMenu({"File", "Save"});
    Type("tri");
    ExpectScreen("geometry_save_dialog");
    Tap(45, 118);
    Then([] {
        EXPECT_EQ(McsFindVar("main", "tri", nullptr, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(CountOfType(10), 1) << "saving leaves the sheet as it was";
    });
    TapMenu({"File", "New"});
    ExpectScreen("geometry_new_confirm");
    Tap(55, 118);
    Then([] { EXPECT_EQ(Window()->Doc().Store().Count(), 0); });
    ExpectScreen("geometry_new_sheet");
    // The sheet is empty: Open asks no confirmation on the way.
    TapMenu({"File", "Open"});
    ExpectScreen("geometry_open_dialog");
    Tap(40, 56);
    Tap(45, 217);
    Then([] {
        EXPECT_EQ(CountOfType(10), 1);
        EXPECT_EQ(CountOfType(7), 2);
    });
    ExpectScreen("geometry_opened_sheet");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// With the select tool, a tap selects the point and a drag from it moves it;
// a drag from a point not selected moves nothing; a tap on the empty sheet
// clears the selection.
TEST_F(GeometryEditEndToEnd, SelectAndDragAPoint) {
    Open();
    TapMenu({"Draw", "Point"});
    Tap(50, 80);
    TapMenu({"View", "Select"});
    Drag(50, 80, 100, 140);
    Then([] {
        BcdPoint at;
        Named("A")->GetPoint(at);
        const std::uint32_t pixel = Window()->Services().WorldToPixel(at);
        const GuiRect& c = Window()->View()->Client();
        EXPECT_EQ(GuiPackedX(pixel) + c.left, 50);
        EXPECT_EQ(GuiPackedY(pixel) + c.top, 80);
        EXPECT_EQ(Named("A")->IsSelected(), 0) << "the pen was lifted over the empty sheet";
    });
    Tap(50, 80);
    Then([] { EXPECT_NE(Named("A")->IsSelected(), 0); });
    Drag(50, 80, 100, 140);
    Then([] {
        GeoWindow* w = Window();
        BcdPoint at;
        Named("A")->GetPoint(at);
        const std::uint32_t pixel = w->Services().WorldToPixel(at);
        const GuiRect& c = w->View()->Client();
        EXPECT_NEAR(GuiPackedX(pixel) + c.left, 100, 1);
        EXPECT_NEAR(GuiPackedY(pixel) + c.top, 140, 1);
        EXPECT_EQ(w->Tools().CurrentToolCommand(), GeoCmd::kSelect);
    });
    ExpectScreen("geometry_dragged_point");
    Tap(20, 200);
    Then([] { EXPECT_EQ(Named("A")->IsSelected(), 0); });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// A segment tapped with the select tool gets its midpoint from the Construct
// menu; without a selection the command says what it needs.
TEST_F(GeometryEditEndToEnd, MidpointOfASelectedSegment) {
    Open();
    TapMenu({"Draw", "Construct", "Midpoint"});
    Then([] {
        EXPECT_EQ(CountOfType(7), 0);
        EXPECT_EQ(Window()->PromptText(), "Need segment selected");
    });
    TapMenu({"Draw", "Line Segment"});
    Tap(30, 80);
    Tap(130, 160);
    TapMenu({"View", "Select"});
    Tap(80, 120);
    TapMenu({"Draw", "Construct", "Midpoint"});
    Then([] {
        EXPECT_EQ(CountOfType(7), 3);
        BcdPoint a, b, m;
        Named("A")->GetPoint(a);
        Named("B")->GetPoint(b);
        Named("C")->GetPoint(m);
        EXPECT_TRUE(BcdValIsTiny((a.x + b.x) / 2 - m.x) && BcdValIsTiny((a.y + b.y) / 2 - m.y));
    });
    ExpectScreen("geometry_midpoint");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// Dilation: the picked point is the centre; the factor comes from the value
// dialog.
TEST_F(GeometryEditEndToEnd, DilateAPointAboutAnother) {
    Open();
    TapMenu({"Draw", "Point"});
    Tap(40, 120);
    Tap(60, 120);
    TapMenu({"View", "Select"});
    Tap(60, 120);
    TapMenu({"Draw", "Construct", "Dilation"});
    Then([] { EXPECT_EQ(Window()->PromptText(), "Tap Dilation Center"); });
    Tap(40, 120);
    ExpectScreen("geometry_dilation_dialog");
    Type("3");
    Tap(56, 97);
    Then([] {
        ASSERT_EQ(CountOfType(7), 3);
        GeoFigure* made = nullptr;
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == 7 && f != Named("A") && f != Named("B")) made = f;
        ASSERT_NE(made, nullptr);
        BcdPoint a, b, image;
        Named("A")->GetPoint(a);
        Named("B")->GetPoint(b);
        made->GetPoint(image);
        EXPECT_TRUE(BcdValIsTiny(image.x - a.x - (b.x - a.x) * 3)) << "three times as far from the centre";
        EXPECT_EQ(Window()->Tools().CurrentToolCommand(), GeoCmd::kSelect);
    });
    ExpectScreen("geometry_dilated_point");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// A rectangle dragged out on the sheet: four corners, four sides, and the
// relations that keep it a rectangle.
TEST_F(GeometryEditEndToEnd, DragARectanglesBox) {
    Open();
    TapMenu({"Draw", "Special Shape", "Rectangle"});
    Drag(30, 70, 120, 150);
    Then([] {
        EXPECT_EQ(CountOfType(7), 4);
        EXPECT_EQ(CountOfType(10), 4);
        BcdPoint a, b, c, d;
        Named("A")->GetPoint(a);
        Named("B")->GetPoint(b);
        Named("C")->GetPoint(c);
        Named("D")->GetPoint(d);
        EXPECT_TRUE(BcdValIsTiny(a.x - b.x) && BcdValIsTiny(b.y - c.y) && BcdValIsTiny(c.x - d.x) &&
                    BcdValIsTiny(d.y - a.y));
        EXPECT_EQ(Window()->Tools().CurrentToolCommand(), GeoCmd::kSelect) << "the shape tool is one-shot";
    });
    ExpectScreen("geometry_rectangle");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// A tap without a drag places the shape in the view less 10 pixels a side.
TEST_F(GeometryEditEndToEnd, ATappedRectangleFillsTheViewLessAMargin) {
    Open();
    TapMenu({"Draw", "Special Shape", "Rectangle"});
    Tap(80, 120);
    Then([] {
        ASSERT_EQ(CountOfType(7), 4);
        GeoWindow* w = Window();
        const GuiRect& c = w->View()->Client();
        BcdPoint a, c2;
        Named("A")->GetPoint(a);
        Named("C")->GetPoint(c2);
        const std::uint32_t lowLeft = w->Services().WorldToPixel(a);
        const std::uint32_t upRight = w->Services().WorldToPixel(c2);
        EXPECT_NEAR(GuiPackedX(lowLeft), 10, 1);
        EXPECT_NEAR(GuiPackedY(lowLeft), c.bottom - c.top - 10, 1);
        EXPECT_NEAR(GuiPackedX(upRight), c.right - c.left - 10, 1);
        EXPECT_NEAR(GuiPackedY(upRight), 10, 1);
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
