// A Geometry animation through the real program: a point driven around a
// circle, run once with the 55 ms ticks scripted, the animation bar and its
// slider, and the animation table beside the sheet. The session checks after
// every event that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/geo_animation_edit_window.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_select_tools.h"
#include "apps/geometry/geo_value_table_window.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_slider.h"
#include "numbers/bcd_fallback.h"
#include "handheld_session.h"
#include "mathdisplay/mth_editor.h"
#include "host/qt/host_commands.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "plot/views/graph_tools.h"
#include "plot/views/graph_view.h"
#include "plot/views/plot_canvas.h"
#include "plot/view_box.h"

namespace tl {
namespace {

class GeometryAnimationEndToEnd : public test::HandheldSession {
protected:
    static GeoWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GeoWindow*>(app->WindowOfType(GeoWindow::kWindowType)) : nullptr;
    }
    static GeoDependent53* Driven() {
        GeoWindow* w = Window();
        if (w == nullptr || w->Doc().Animation().Count() == 0) return nullptr;
        return dynamic_cast<GeoDependent53*>(w->Doc().Animation().At(0));
    }
    // Where the animated point stands, in thousandths of a turn.
    static int Turn() {
        GeoDependent53* r = Driven();
        return r != nullptr ? (r->Current() * BcdValue::BcdValFromInt(1000)).BcdValToIntSaturated() : -1;
    }
    static int CountOfType(int code) {
        int n = 0;
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == code) ++n;
        return n;
    }
    static double SegmentLength() {
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == 10) {
                const BcdSegment e = static_cast<const GeoEndedLine*>(f)->GetEndPoints();
                const BcdPoint d(e.end.x - e.start.x, e.end.y - e.start.y);
                return std::sqrt(BcdFallbackRealToDouble((d.x * d.x + d.y * d.y).Real()));
            }
        ADD_FAILURE() << "no segment";
        return 0;
    }
    void Open() {
        for (int i = 0; i < OsApp::kGeometry; ++i) Key(Qt::Key_Right);
        Click(HostCmd::kExe);
        Then([] { ASSERT_NE(Window(), nullptr); });
    }
    // A circle, and a point off it that Select All and Add Animation set
    // going round it in three steps.
    void AnimatedPoint() {
        TapMenu({"Draw", "Circle"});
        Tap(80, 80);
        Tap(110, 80);
        TapMenu({"Draw", "Point"});
        Tap(40, 150);
    }
    void Animate() {
        TapMenu({"Edit", "Select All"});
        TapMenu({"Edit", "Animate", "Add Animation"});
        Then([] {
            ASSERT_NE(Driven(), nullptr);
            Window()->Doc().Animation().SetSteps(3);
        });
    }
    // A segment from a fixed point to the animated one, selected, and
    // measured at the three positions of a run (a whole turn: the first and
    // last lengths are the same) into the table beside the sheet.
    void OpenTable() {
        Open();
        AnimatedPoint();
        TapMenu({"Draw", "Line Segment"});
        Tap(40, 150);
        Tap(120, 190);
        Animate();
        // A tap on nothing deselects; one on the segment selects it alone.
        TapMenu({"View", "Select"});
        Tap(150, 200);
        Then([this] {
            GeoWindow* w = Window();
            GeoFigure* segment = nullptr;
            for (GeoFigure* f : w->Doc().Store().List1().Visible())
                if (f->TypeCode() == 10) segment = f;
            ASSERT_NE(segment, nullptr);
            const BcdSegment ends = static_cast<GeoEndedLine*>(segment)->GetEndPoints();
            const BcdValue two = BcdValue::BcdValFromInt(2);
            const BcdPoint middle((ends.start.x + ends.end.x) / two, (ends.start.y + ends.end.y) / two);
            const std::uint32_t at = w->Services().WorldToPixel(middle);
            const GuiRect& view = w->View()->Client();
            Tap(view.left + GuiPackedX(at), view.top + GuiPackedY(at));
        });
        Then([] { ASSERT_NE(Window()->Measure().CurrentMeasurement(), nullptr); });
        Tap(153, 23);
        TapOn([] { return static_cast<GuiObject*>(Window()->Measure().TableButton()); });
    }
    // A base figure drawn with the tool, a circle, a point on it, what
    // `more` draws, and the perpendicular through the point to the base
    // (the sheet then holds `lines` infinite lines); then the point is set
    // going round the circle.
    void AnimatedPointWithPerpendicular(const char* base, int lines, const std::function<void()>& more) {
        TapMenu({"Draw", base});
        Tap(20, 60);
        Tap(140, 70);
        TapMenu({"Draw", "Circle"});
        Tap(80, 130);
        Tap(110, 130);
        TapMenu({"Draw", "Point"});
        Tap(80, 100);
        more();
        TapMenu({"View", "Select"});
        Tap(100, 67);
        Tap(80, 100);
        TapMenu({"Draw", "Construct", "Perpendicular"});
        Then([lines] { EXPECT_EQ(CountOfType(6), lines) << Window()->PromptText(); });
        Tap(150, 230);
        Tap(80, 100);
        Tap(50, 130);
        TapMenu({"Edit", "Animate", "Add Animation"});
    }
    static GeoValueTableWindow* TableWindow() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GeoValueTableWindow*>(app->WindowOfType(GeoValueTableWindow::kWindowType)) : nullptr;
    }
};

// Two steps a run: the start, then the end at the first step, and the run
// is over at the second. A step comes every 9 ticks and never sooner.
TEST_F(GeometryAnimationEndToEnd, APointRunsOnceAroundItsCircle) {
    Open();
    TapMenu({"Draw", "Circle"});
    Tap(80, 80);
    Tap(110, 80);
    TapMenu({"Draw", "Point"});
    Tap(40, 150);
    TapMenu({"Edit", "Select All"});
    TapMenu({"Edit", "Animate", "Add Animation"});
    Then([] {
        ASSERT_NE(Driven(), nullptr);
        EXPECT_EQ(Window()->PromptText(), "Animation added");
        Window()->Doc().Animation().SetSteps(3);
    });
    TapMenu({"Edit", "Animate", "Go (once)"});
    Then([] {
        EXPECT_TRUE(Window()->Runner().Running());
        EXPECT_EQ(Turn(), 0);
    });
    ExpectScreen("geometry_animation_start");
    Tick(8);
    Then([] { EXPECT_EQ(Turn(), 0) << "no step before the ninth tick"; });
    Tick();
    Then([] { EXPECT_EQ(Turn(), 500); });
    ExpectScreen("geometry_animation_half");
    Tick(9);
    Then([] {
        EXPECT_EQ(Turn(), 1000);
        EXPECT_TRUE(Window()->Runner().Running());
    });
    Tick(9);
    Then([] {
        EXPECT_FALSE(Window()->Runner().Running());
        EXPECT_EQ(Turn(), 1000) << "the run ends where its last step stood";
    });
    ASSERT_TRUE(Run());
}

// Stop ends a repeating run and gives the pen back its select tool, in place
// of the Pan tool chosen while the run went on.
TEST_F(GeometryAnimationEndToEnd, StopEndsTheRunAndBringsBackTheSelectTool) {
    Open();
    AnimatedPoint();
    Animate();
    TapMenu({"Edit", "Animate", "Go (repeat)"});
    TapMenu({"View", "Pan"});
    Tick(9);
    Then([] {
        EXPECT_TRUE(Window()->Runner().Running());
        GuiToolRef tool;
        Window()->View()->PeekTool(tool);
        EXPECT_NE(dynamic_cast<GraphPanTool*>(tool.Get()), nullptr);
    });
    TapMenu({"Edit", "Animate", "Stop"});
    Then([] {
        EXPECT_FALSE(Window()->Runner().Running());
        GuiToolRef tool;
        Window()->View()->PeekTool(tool);
        EXPECT_NE(dynamic_cast<GeoSelectTool*>(tool.Get()), nullptr);
        EXPECT_EQ(Window()->PromptText(), "");
    });
    ASSERT_TRUE(Run());
}

// The bar in place of the measurement bar on the tool bar's second page; its
// slider follows the run, and a tap at its left end takes the point back.
TEST_F(GeometryAnimationEndToEnd, TheAnimationBarsSliderFollowsARunAndMovesThePoint) {
    Open();
    AnimatedPoint();
    Animate();
    TapMenu({"View", "Animation UI"});
    Then([] {
        ASSERT_TRUE(Window()->AnimationBar().AnimationBarShown());
        ASSERT_NE(Window()->AnimationBar().Slider(), nullptr);
    });
    TapMenu({"Edit", "Animate", "Go (once)"});
    Tick(9);
    Then([] {
        EXPECT_EQ(Turn(), 500);
        EXPECT_EQ(Window()->AnimationBar().Slider()->Value(), 1);
    });
    ExpectScreen("geometry_animation_bar");
    Tick(18);
    Then([] { EXPECT_FALSE(Window()->Runner().Running()); });
    TapOn([] { return static_cast<GuiObject*>(Window()->AnimationBar().Slider()); });
    Then([] { EXPECT_EQ(Turn(), 500) << "the slider's middle is the middle step"; });
    Then([this] {
        const GuiRect r = Window()->AnimationBar().Slider()->Frame();
        Tap(r.left + 1, (r.top + r.bottom) / 2);
    });
    Then([] {
        EXPECT_EQ(Window()->AnimationBar().Slider()->Value(), 0);
        EXPECT_EQ(Turn(), 0);
    });
    ASSERT_TRUE(Run());
}

TEST_F(GeometryAnimationEndToEnd, TheTableCommandShowsTheSelectedLengthBesideTheSheet) {
    OpenTable();
    Then([] {
        GeoValueTableWindow* table = TableWindow();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->Table().ColumnCount(), 1);
        const GeoValueColumn& column = *table->Table().ColumnAt(0).column;
        ASSERT_EQ(column.Count(), 3);
        EXPECT_NEAR(BcdFallbackRealToDouble(column.Value(0).Real()), BcdFallbackRealToDouble(column.Value(2).Real()),
                    1e-6);
    });
    ExpectScreen("geometry_animation_table");
    ASSERT_TRUE(Run());
}

// The column tapped, copied from the table's Edit menu and pasted into
// Main's entry line: a matrix of one column.
TEST_F(GeometryAnimationEndToEnd, ACopiedTableColumnPastesIntoMainAsAMatrix) {
    OpenTable();
    // A tap right of the only column selects nothing; one on it selects it.
    Then([this] {
        const GuiRect r = TableWindow()->View()->Frame();
        Tap(r.left + 2 * GeoValueTableView::kColumnWidth, r.top + 30);
    });
    Then([] { ASSERT_FALSE(TableWindow()->Table().ColumnAt(0).Selected()); });
    Then([this] {
        const GuiRect r = TableWindow()->View()->Frame();
        Tap(r.left + 10, r.top + 30);
    });
    Then([] { ASSERT_TRUE(TableWindow()->Table().ColumnAt(0).Selected()); });
    TapMenu({"Edit", "Copy"});
    Click(HostCmd::kMain);
    Key(Qt::Key_V, Qt::ControlModifier);
    Then([] {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        auto* editor = pm ? dynamic_cast<MthEditor*>(pm->GetFocusObject()) : nullptr;
        ASSERT_NE(editor, nullptr);
        const std::string text = editor->GetText(false).Text();
        EXPECT_EQ(text, "[[6.363961031],[4.554119015],[6.363961031]]");
    });
    ExpectScreen("geometry_table_in_main");
    ASSERT_TRUE(Run());
}

// Edit Animations beside the sheet: the steps typed there take effect when
// the sheet's half is tapped.
TEST_F(GeometryAnimationEndToEnd, EditAnimationsShowsTheRangeAndAppliesTypedSteps) {
    Open();
    AnimatedPoint();
    Animate();
    TapMenu({"Edit", "Animate", "Edit Animations"});
    Then([] {
        OsApplication* app = OsCurrentApplication();
        auto* edit = app ? dynamic_cast<GeoAnimationEditWindow*>(app->WindowOfType(GeoAnimationEditWindow::kWindowType))
                         : nullptr;
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(std::string(edit->StepsField()->Text()), "3");
    });
    ExpectScreen("geometry_edit_animations");
    TapOn([] {
        OsApplication* app = OsCurrentApplication();
        auto* edit = dynamic_cast<GeoAnimationEditWindow*>(app->WindowOfType(GeoAnimationEditWindow::kWindowType));
        return static_cast<GuiObject*>(edit->StepsField());
    });
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    Type("9");
    Then([this] {
        const GuiRect r = Window()->View()->Frame();
        Tap(r.right - 4, r.top + 4);
    });
    Then([] { EXPECT_EQ(Window()->Doc().Animation().Steps(), 9); });
    ASSERT_TRUE(Run());
}

// A point on a circle through which a perpendicular is constructed, set
// going round the circle: the perpendicular follows it, and a free segment
// elsewhere on the sheet keeps its length at every frame. Escape stops the
// run.
TEST_F(GeometryAnimationEndToEnd, AnAnimatedPointMovesOnlyWhatDependsOnIt) {
    Open();
    AnimatedPointWithPerpendicular("Infinite Line", 2, [this] {
        TapMenu({"Draw", "Line Segment"});
        Tap(15, 215);
        Tap(45, 205);
    });
    Then([] {
        ASSERT_NE(Driven(), nullptr) << Window()->PromptText();
        Window()->Doc().Animation().SetSteps(8);
    });
    double length = 0;
    Then([&length] { length = SegmentLength(); });
    TapMenu({"Edit", "Animate", "Go (repeat)"});
    for (int frame = 0; frame < 3; ++frame) {
        Tick(9);
        Then([&length, frame] {
            EXPECT_TRUE(Window()->Runner().Running());
            EXPECT_NEAR(SegmentLength(), length, 1e-6) << "frame " << frame;
        });
    }
    ExpectScreen("geometry_animation_free_segment");
    Key(Qt::Key_Escape);
    Then([] { EXPECT_FALSE(Window()->Runner().Running()); });
    ASSERT_TRUE(Run());
}

// The perpendicular stands on the free segment AB itself this time: as the
// point on the circle runs, the perpendicular slides along AB, and AB keeps
// both its ends at every frame, forwards and back.
TEST_F(GeometryAnimationEndToEnd, ThePerpendicularsBaseSegmentKeepsItsEndsWhileThePointRuns) {
    Open();
    AnimatedPointWithPerpendicular("Line Segment", 1, [] {});
    Then([] {
        ASSERT_NE(Driven(), nullptr) << Window()->PromptText();
        Window()->Doc().Animation().SetSteps(4);
    });
    const auto ends = [] {
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == 10) return static_cast<const GeoEndedLine*>(f)->GetEndPoints();
        ADD_FAILURE() << "no segment";
        return BcdSegment{};
    };
    BcdSegment before{};
    Then([&before, ends] { before = ends(); });
    TapMenu({"Edit", "Animate", "Go (to and fro)"});
    int lastTurn = -1;
    for (int frame = 0; frame < 6; ++frame) {
        Tick(9);
        Then([&before, &lastTurn, ends, frame] {
            EXPECT_TRUE(Window()->Runner().Running());
            // The forward pass; the turn shows its end twice.
            if (frame < 3) EXPECT_NE(Turn(), lastTurn) << "the point moves at frame " << frame;
            lastTurn = Turn();
            const BcdSegment now = ends();
            for (const auto& [a, b] : {std::pair(now.start, before.start), std::pair(now.end, before.end)}) {
                EXPECT_NEAR(BcdFallbackRealToDouble(a.x.Real()), BcdFallbackRealToDouble(b.x.Real()), 1e-9) << frame;
                EXPECT_NEAR(BcdFallbackRealToDouble(a.y.Real()), BcdFallbackRealToDouble(b.y.Real()), 1e-9) << frame;
            }
        });
    }
    Key(Qt::Key_Escape);
    Then([] { EXPECT_FALSE(Window()->Runner().Running()); });
    ASSERT_TRUE(Run());
}

// A point set going along a segment runs from its first end to its second;
// a line or a ray has no second end, and the point runs over the part in
// view. Two frames of the run show it at two places, each on the figure
// (never past a segment's ends or behind a ray's first end) and in view.
struct LineFigureCase {
    const char* tool;
    int type;
    const char* screen;
};

class GeometryAnimationAlongLine : public GeometryAnimationEndToEnd,
                                   public ::testing::WithParamInterface<LineFigureCase> {};

TEST_P(GeometryAnimationAlongLine, APointRunsAlongTheFigureInView) {
    const LineFigureCase c = GetParam();
    Open();
    TapMenu({"Draw", c.tool});
    Tap(30, 180);
    Tap(130, 180);
    TapMenu({"Draw", "Point"});
    Tap(80, 100);
    TapMenu({"View", "Select"});
    Tap(80, 100);
    Tap(55, 180);
    TapMenu({"Edit", "Animate", "Add Animation"});
    Then([c] {
        ASSERT_NE(Driven(), nullptr) << Window()->PromptText();
        EXPECT_EQ(Driven()->ParentB()->TypeCode(), c.type);
        Window()->Doc().Animation().SetSteps(3);
    });
    TapMenu({"Edit", "Animate", "Go (once)"});
    const auto position = [] {
        BcdPoint p;
        Driven()->ParentA()->GetPoint(p);
        return std::pair<double, double>(BcdFallbackRealToDouble(p.x.Real()), BcdFallbackRealToDouble(p.y.Real()));
    };
    const auto onFigureInView = [position] {
        const std::pair<double, double> at = position();
        BcdPoint p;
        Driven()->ParentA()->GetPoint(p);
        BcdPoint foot;
        Driven()->ParentB()->NearestPoint(foot, p, nullptr);
        EXPECT_NEAR(BcdFallbackRealToDouble(foot.x.Real()), at.first, 1e-6);
        EXPECT_NEAR(BcdFallbackRealToDouble(foot.y.Real()), at.second, 1e-6);
        const ViewBox box = Window()->View()->Canvas()->GetViewBox();
        EXPECT_GE(at.first, BcdFallbackRealToDouble(box.xmin.Real()) - 1e-6);
        EXPECT_LE(at.first, BcdFallbackRealToDouble(box.xmax.Real()) + 1e-6);
    };
    std::pair<double, double> start;
    Then([&start, position, onFigureInView] {
        start = position();
        onFigureInView();
    });
    ExpectScreen(std::string(c.screen) + "_start");
    Tick(9);
    Then([&start, position, onFigureInView] {
        const std::pair<double, double> later = position();
        EXPECT_GT(std::fabs(later.first - start.first), 0.5) << "the point moved along the figure";
        onFigureInView();
    });
    ExpectScreen(std::string(c.screen) + "_later");
    ASSERT_TRUE(Run());
}

INSTANTIATE_TEST_SUITE_P(SegmentLineAndRay, GeometryAnimationAlongLine,
                         ::testing::Values(LineFigureCase{"Line Segment", 10, "geometry_animation_segment"},
                                           LineFigureCase{"Infinite Line", 6, "geometry_animation_line"},
                                           LineFigureCase{"Ray", 11, "geometry_animation_ray"}));

TEST_F(GeometryAnimationEndToEnd, TablePicture) {
    const char* out = std::getenv("TL_GEOMETRY_ANIMATION_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-geometry-animation";
    OpenTable();
    Then([this, out] { EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG")); });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
