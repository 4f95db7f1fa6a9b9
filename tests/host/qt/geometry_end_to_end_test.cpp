// Geometry through the real program: opened from the icon menu, a segment, a
// circle and a polygon drawn with the pen, the View menu opened and Zoom to
// Fit chosen. The session checks after every event that the LCD views show
// the frame buffer; the scripted states match screen goldens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_select_tools.h"
#include "apps/geometry/geo_window.h"
#include "base/os_var_services.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_toggle_button.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "numbers/bcd_fallback.h"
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
    // The view's tool when it is the select tool.
    static GeoSelectTool* SelectTool() {
        GuiToolRef tool;
        Window()->View()->PeekTool(tool);
        return dynamic_cast<GeoSelectTool*>(tool.Get());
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

// The sheet keeps the user's tool across a visit to the other half: Edit
// Animations opens there (and empties the status line), and the reflection
// chosen before still waits for its axis when the pen comes back. Right
// after opening, the pen already selects.
TEST_F(GeometryEndToEnd, TheUsersToolComesBackWithTheFocus) {
    Open();
    Then([] {
        EXPECT_NE(SelectTool(), nullptr) << "the sheet takes the pen at once";
        EXPECT_EQ(Window()->Tools().CurrentToolCommand(), GeoCmd::kSelect);
    });
    TapMenu({"Draw", "Line Segment"});
    Tap(20, 150);
    Tap(100, 170);
    TapMenu({"Draw", "Line Segment"});
    Tap(130, 60);
    Tap(130, 220);
    TapMenu({"View", "Select"});
    Tap(60, 160);
    TapMenu({"Draw", "Construct", "Reflection"});
    Then([] { EXPECT_EQ(Window()->PromptText(), "Select Axis"); });
    TapMenu({"Edit", "Animate", "Edit Animations"});
    Then([] {
        EXPECT_NE(OsCurrentApplication()->ActiveWindow(), Window());
        EXPECT_EQ(Window()->PromptText(), "");
    });
    // The pen comes back on the other segment, wherever the half shows it:
    // the focus returns, and with it the reflection, which takes that
    // segment as its axis.
    Then([this] {
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible()) {
            if (f->TypeCode() != 10 || f->IsSelected() != 0) continue;
            const BcdSegment ends = static_cast<GeoEndedLine*>(f)->GetEndPoints();
            const BcdValue two = BcdValue::BcdValFromInt(2);
            const std::uint32_t at = Window()->Services().WorldToPixel(
                BcdPoint((ends.start.x + ends.end.x) / two, (ends.start.y + ends.end.y) / two));
            const GuiRect& view = Window()->View()->Client();
            Tap(view.left + GuiPackedX(at), view.top + GuiPackedY(at));
        }
    });
    Then([] { EXPECT_EQ(CountOfType(10), 3) << "the reflected segment"; });
    ASSERT_TRUE(Run());
}

// The status line named the selected segment when Edit Animations took the
// focus; main memory changed meanwhile, so the sheet comes back with nothing
// selected, and the old caption does not come back with it.
TEST_F(GeometryEndToEnd, BackWithTheFocusTheStatusLineNamesTheSelectionAsItIsThen) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(40, 130);
    Tap(100, 130);
    TapMenu({"View", "Select"});
    Tap(70, 130);
    TapMenu({"Edit", "Animate", "Edit Animations"});
    // The sheet's half has the focus and names the segment, then gives the
    // focus to Edit Animations.
    Click(HostCmd::kSwap);
    Then([] { ASSERT_EQ(Window()->PromptText(), "Length"); });
    Click(HostCmd::kSwap);
    Then([] {
        ASSERT_NE(OsCurrentApplication()->ActiveWindow(), Window());
        OsMarkChanged(GeoWindow::kWindowType);
    });
    Click(HostCmd::kSwap);
    Then([] {
        ASSERT_EQ(OsCurrentApplication()->ActiveWindow(), Window());
        EXPECT_EQ(Window()->Measure().CurrentMeasurement(), nullptr);
        EXPECT_EQ(Window()->PromptText(), "");
        const GuiRaster lcd = LcdRaster();
        int ink = 0;
        for (int y = 231; y < lcd.height; ++y)
            for (int x = 0; x < 100; ++x) ink += (lcd.rows[y][x >> 3] >> (7 - (x & 7))) & 1;
        EXPECT_EQ(ink, 0) << "the status line on the LCD is empty";
    });
    ASSERT_TRUE(Run());
}

// Swap puts the sheet beside Edit Animations into the lower half: the view
// fills its window there, shows the same part of the sheet, and draws each
// figure as many rows lower as the halves lie apart.
TEST_F(GeometryEndToEnd, SwapMovesTheSheetWithItsHalf) {
    Open();
    DrawThreeFigures();
    TapMenu({"Edit", "Animate", "Edit Animations"});
    struct Seen {
        ViewBox box;
        BcdPoint point;
        GuiPoint pixel;
        GuiRect client;
    };
    auto seen = std::make_shared<Seen>();
    Then([seen] {
        ASSERT_EQ(OsCurrentApplication()->UpperWindow(), Window());
        GraphView* view = Window()->View();
        seen->box = view->Canvas()->GetViewBox();
        seen->client = view->Client();
        // A point that the upper half shows.
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible()) {
            if (f->TypeCode() != 7) continue;
            f->GetPoint(seen->point);
            seen->pixel = view->Canvas()->WorldToPixel(seen->point);
            if (seen->client.ContainsXY(seen->pixel.x, seen->pixel.y)) return;
        }
        FAIL() << "no point in the upper half";
    });
    Click(HostCmd::kSwap);
    Then([seen] {
        ASSERT_EQ(OsCurrentApplication()->LowerWindow(), Window());
        GraphView* view = Window()->View();
        const GuiRect& client = view->Client();
        EXPECT_EQ(client, Window()->Client()) << "the view fills its window";
        EXPECT_GT(client.top, seen->client.bottom);
        // The same part of the sheet, to the last digits' rounding.
        const ViewBox box = view->Canvas()->GetViewBox();
        auto d = [](const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); };
        EXPECT_NEAR(d(box.xmin), d(seen->box.xmin), 1e-9);
        EXPECT_NEAR(d(box.xmax), d(seen->box.xmax), 1e-9);
        EXPECT_NEAR(d(box.ymin), d(seen->box.ymin), 1e-9);
        EXPECT_NEAR(d(box.ymax), d(seen->box.ymax), 1e-9);
        const GuiPoint moved = view->Canvas()->WorldToPixel(seen->point);
        EXPECT_EQ(moved.x, seen->pixel.x);
        EXPECT_EQ(moved.y - seen->pixel.y, client.top - seen->client.top);
    });
    ExpectScreen("geometry_swapped_into_lower_half");
    ASSERT_TRUE(Run());
}

TEST_F(GeometryEndToEnd, DrawsASegmentACircleAndAPolygonAndZoomsToFit) {
    Open();
    ExpectScreen("geometry_empty");
    Then([] {
        GeoWindow* w = Window();
        ASSERT_NE(w->Measure().LockBox(), nullptr);
        ASSERT_NE(w->Measure().ValueBox(), nullptr);
        EXPECT_EQ(w->Measure().TableButton(), nullptr) << "no animations, no table button";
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
        const std::uint32_t pixel = w->Services().WorldToPixel(at);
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

// A close or switch request puts the sheet away: Undo/Redo no longer reaches
// it, though the window stays (an embedded sheet, or a refused close).
TEST_F(GeometryEndToEnd, AfterACloseRequestUndoLeavesTheSheetAlone) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(20, 70);
    Tap(60, 70);
    Then([] {
        ASSERT_EQ(CountOfType(10), 1);
        GuiMessage close;
        close.type = GuiMsg::kCloseApplication;
        close.target = Window();
        Window()->Message(close);
        EXPECT_EQ(OsCurrentApplication()->InputHandlerObject(), nullptr);
    });
    TapMenu({"Edit", "Undo/Redo"});
    Then([] { EXPECT_EQ(CountOfType(10), 1); });
    ASSERT_TRUE(Run());
}

// The rows of the LCD between two columns that are ink, as a count.
int InkOnRow(int y, int x0, int x1) {
    const GuiRaster r = GuiGetScreen()->FrameBuffer().Raster();
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += (r.rows[y][x >> 3] >> (7 - (x & 7))) & 1;
    return n;
}

// The selection's box follows the pen while a selected segment is dragged,
// drawn over the sheet, and is gone once the pen is lifted.
TEST_F(GeometryEndToEnd, TheSelectionsBoxFollowsThePenWhileTheSelectionMoves) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(30, 80);
    Tap(90, 80);
    TapMenu({"View", "Select"});
    Tap(60, 80);
    Then([] { ASSERT_EQ(CountOfType(10), 1); });
    // The segment's ends on the LCD, and the box around them, which is
    // widened by three pixels where it has no height.
    auto box = std::make_shared<GuiRect>();
    Then([box] {
        GeoWindow* w = Window();
        GeoFigure* segment = nullptr;
        for (GeoFigure* f : w->Doc().Store().List1().Visible())
            if (f->TypeCode() == 10) segment = f;
        ASSERT_NE(segment, nullptr);
        ASSERT_NE(segment->IsSelected(), 0);
        const GuiRect& c = w->View()->Client();
        BcdPoint a;
        BcdPoint b;
        int x[2];
        int y[2];
        const auto* ends = static_cast<const GeoEndedLine*>(segment);
        ends->EndA()->GetPoint(a);
        ends->EndB()->GetPoint(b);
        const std::uint32_t pa = w->Services().WorldToPixel(a);
        const std::uint32_t pb = w->Services().WorldToPixel(b);
        x[0] = GuiPackedX(pa) + c.left;
        x[1] = GuiPackedX(pb) + c.left;
        y[0] = GuiPackedY(pa) + c.top;
        y[1] = GuiPackedY(pb) + c.top;
        ASSERT_EQ(y[0], y[1]);
        *box = GuiRect(static_cast<std::int16_t>(std::min(x[0], x[1])), static_cast<std::int16_t>(y[0] - 3),
                       static_cast<std::int16_t>(std::max(x[0], x[1])), static_cast<std::int16_t>(y[0] + 3));
        EXPECT_EQ(InkOnRow(box->top, box->left + 10, box->right - 10), 0) << "no box before the press";
    });
    const auto pen = [this](int x, int y) {
        CLcdViewBase* view = View();
        return ViewPoint(*view, x, y);
    };
    Then([this, pen] { QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, pen(60, 80)); });
    Then([box] {
        GeoSelectTool* tool = SelectTool();
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(tool->Moving());
        EXPECT_TRUE(tool->RectangleShown());
        const int inner = box->right - box->left - 19;
        EXPECT_EQ(InkOnRow(box->top, box->left + 10, box->right - 10), inner) << "the box's top edge";
        EXPECT_EQ(InkOnRow(box->bottom, box->left + 10, box->right - 10), inner) << "the box's bottom edge";
    });
    ExpectScreen("geometry_move_box_pressed");
    Then([this, pen] { QTest::mouseMove(View(), pen(75, 110)); });
    Then([box] {
        const int inner = box->right - box->left - 19;
        EXPECT_EQ(InkOnRow(box->top, box->left + 10, box->right - 10), 0) << "the box left its old place";
        EXPECT_EQ(InkOnRow(box->top + 30, box->left + 25, box->right + 5), inner) << "moved by (15, 30)";
        EXPECT_EQ(InkOnRow(box->bottom + 30, box->left + 25, box->right + 5), inner);
        EXPECT_EQ(InkOnRow(80, box->left + 10, box->right - 10), box->right - box->left - 19)
            << "the segment stays until the pen is lifted";
    });
    Screenshot("geometry_move_box");
    ExpectScreen("geometry_move_box_dragged");
    Then([this, pen] { QTest::mouseMove(View(), pen(80, 130)); });
    Then([box] {
        const int inner = box->right - box->left - 19;
        EXPECT_EQ(InkOnRow(box->top + 30, box->left + 25, box->right + 5), 0);
        EXPECT_EQ(InkOnRow(box->top + 50, box->left + 30, box->right + 10), inner) << "moved by (20, 50)";
    });
    Then([this, pen] { QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, pen(80, 130)); });
    Then([box] {
        GeoSelectTool* tool = SelectTool();
        EXPECT_TRUE(tool == nullptr || !tool->RectangleShown());
        EXPECT_EQ(InkOnRow(box->top + 50, box->left + 30, box->right + 10), 0) << "the box is gone";
        EXPECT_EQ(InkOnRow(box->bottom + 50, box->left + 30, box->right + 10), 0);
        EXPECT_EQ(InkOnRow(80, box->left + 10, box->right - 10), 0) << "the segment moved";
        EXPECT_EQ(InkOnRow(130, box->left + 30, box->right + 10), box->right - box->left - 19);
        // The move vector gives way to what is still selected.
        EXPECT_EQ(Window()->PromptText(), "Length");
    });
    ExpectScreen("geometry_move_box_dropped");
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
