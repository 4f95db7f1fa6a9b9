// A figure carried with the pen from one Geometry sheet to another through
// the real program. No command shows two sheets at once, so the second one
// is put in the lower half over a document of its own, as the notebook puts
// its Geometry strip there; the pen does the rest. The session checks after
// every event that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_figure_link.h"
#include "apps/geometry/geo_window.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_screen_halves.h"
#include "plot/views/graph_view.h"

namespace tl {
namespace {

class GeometryDropEndToEnd : public test::HandheldSession {
protected:
    static GeoWindow* Upper() {
        OsApplication* app = OsCurrentApplication();
        return app != nullptr ? dynamic_cast<GeoWindow*>(app->MainWindow()) : nullptr;
    }
    static GeoWindow* Lower() {
        OsApplication* app = OsCurrentApplication();
        auto* lower = app != nullptr ? dynamic_cast<GeoWindow*>(app->LowerWindow()) : nullptr;
        return lower != Upper() ? lower : nullptr;
    }
    static GeoEndedLine* SegmentOf(GeoWindow* w) {
        for (GeoFigure* f : w->Doc().Store().List1().Visible())
            if (f->TypeCode() == 10) return static_cast<GeoEndedLine*>(f);
        return nullptr;
    }
    static int CountOfType(GeoWindow* w, int code) {
        int n = 0;
        for (GeoFigure* f : w->Doc().Store().List1().Visible()) n += f->TypeCode() == code ? 1 : 0;
        return n;
    }
    void PenPress(int x, int y) {
        Then([this, x, y] { QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, ViewPoint(*View(), x, y)); });
    }
    void PenMoveTo(int x, int y) {
        Then([this, x, y] { QTest::mouseMove(View(), ViewPoint(*View(), x, y)); });
    }
    void PenLift(int x, int y) {
        Then([this, x, y] { QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, ViewPoint(*View(), x, y)); });
    }
};

// A selected segment pressed in the upper sheet and lifted over the lower
// one: the lower sheet gets a copy with its two ends, centred at the pen and
// linked to what was dropped; the upper segment stays where it was.
TEST_F(GeometryDropEndToEnd, ASegmentCarriedToTheOtherSheetLandsAtThePen) {
    for (int i = 0; i < OsApp::kGeometry; ++i) Key(Qt::Key_Right);
    Click(HostCmd::kExe);
    Then([] {
        ASSERT_NE(Upper(), nullptr);
        OsApplication* app = OsCurrentApplication();
        app->AddLowerWindow(new GeoWindow(OsLowerHalfRect(), app, nullptr, false), true);
        ASSERT_NE(Lower(), nullptr);
    });
    TapMenu({"Draw", "Line Segment"});
    Tap(30, 80);
    Tap(90, 80);
    TapMenu({"View", "Select"});
    Tap(60, 80);
    // The segment's ends in the upper view's pixels.
    std::uint32_t before[2] = {};
    Then([&before] {
        ASSERT_NE(SegmentOf(Upper()), nullptr);
        EXPECT_TRUE(SegmentOf(Upper())->IsSelected());
        const BcdSegment ends = SegmentOf(Upper())->GetEndPoints();
        before[0] = Upper()->Services().WorldToPixel(ends.start);
        before[1] = Upper()->Services().WorldToPixel(ends.end);
    });
    PenPress(60, 80);
    PenMoveTo(62, 90);
    PenMoveTo(80, 180);
    PenMoveTo(81, 180);
    // The lower sheet frames itself while something is offered.
    ExpectScreen("geometry_drop_offered");
    PenLift(81, 180);
    Then([&before] {
        GeoEndedLine* copy = SegmentOf(Lower());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(CountOfType(Lower(), 7), 2) << "the copy came with its ends";
        const BcdSegment ends = copy->GetEndPoints();
        const std::uint32_t a = Lower()->Services().WorldToPixel(ends.start);
        const std::uint32_t b = Lower()->Services().WorldToPixel(ends.end);
        // The copy's middle under the pen, in the lower view's pixels.
        const GuiRect& view = Lower()->View()->Client();
        EXPECT_LE(std::abs((GuiPackedX(a) + GuiPackedX(b)) / 2 - (81 - view.left)), 1);
        EXPECT_LE(std::abs((GuiPackedY(a) + GuiPackedY(b)) / 2 - (180 - view.top)), 1);
        EXPECT_EQ(GuiPackedX(b) - GuiPackedX(a), GuiPackedX(before[1]) - GuiPackedX(before[0]))
            << "as long as the dragged one";
        ASSERT_EQ(Lower()->Doc().Members().Count(), 1);
        auto* link = dynamic_cast<GeoFigureLink*>(Lower()->Doc().MemberAt(0));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->Figure(), copy);
        EXPECT_TRUE(link->IsCurrent());

        const BcdSegment still = SegmentOf(Upper())->GetEndPoints();
        EXPECT_EQ(Upper()->Services().WorldToPixel(still.start), before[0]) << "the dragged segment did not move";
        EXPECT_EQ(Upper()->Services().WorldToPixel(still.end), before[1]);
        EXPECT_EQ(CountOfType(Upper(), 10), 1);
    });
    ExpectScreen("geometry_drop_landed");
    Screenshot("geometry-drop");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
