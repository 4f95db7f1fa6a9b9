// The Geometry window in a running application: its tool bar's right part,
// the axes and grid cycle, the keys it handles itself, the commands whose
// signal types pass 32767, and the services the tools ask of it.
#include <gtest/gtest.h>

#include <vector>

#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/geo_animation_state.h"
#include "apps/geometry/geo_tools.h"
#include "apps/geometry/geo_window.h"
#include "base/headless_host.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_slider.h"
#include "gui/gui_toggle_button.h"
#include "os/os_app_fixture.h"
#include "plot/views/graph_view.h"
#include "support/break_after_host.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

GeoPenRecord Pen(int x, int y) {
    GeoPenRecord pen;
    pen.x = N(x);
    pen.y = N(y);
    pen.tolerance = N(1) / 5;
    pen.precision = N(1) / 100;
    return pen;
}

// The frame relative to the client origin of the object that holds it.
GuiRect InParent(const GuiObject* object) {
    const GuiRect& f = object->Frame();
    const GuiRect& o = object->Parent()->Client();
    return GuiRect(static_cast<std::int16_t>(f.left - o.left), static_cast<std::int16_t>(f.top - o.top),
                   static_cast<std::int16_t>(f.right - o.left), static_cast<std::int16_t>(f.bottom - o.top));
}

void ExpectRect(const GuiRect& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

class GeoWindowTest : public OsAppFixture {
protected:
    GeoWindowTest() {
        window = new GeoWindow(OsFullAppRect(), app, nullptr, true);
        app->AddWindow(window, true);
    }
    std::uint16_t Signal(std::uint16_t command, unsigned n = 8) {
        GuiMessage m;
        m.type = GuiSignalType(command, n);
        m.target = window;
        return window->Message(m);
    }
    std::uint16_t KeyCode(std::uint16_t code) {
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.SetKeyCode(code);
        m.target = window;
        return window->Message(m);
    }
    GuiTool* CurrentTool() {
        GuiToolRef tool;
        window->View()->PeekTool(tool);
        return tool.Get();
    }
    int Visible() { return window->Doc().Store().Count(); }
    GeoWindow* window = nullptr;
};

// Rectangles include their right column: the bar's widgets meet without
// sharing one, so that no redraw wipes a neighbour's edge.
TEST_F(GeoWindowTest, TheTableButtonTakesTheValueBoxsRightEndWhileTheSheetHasAnimations) {
    ASSERT_NE(window->Measure().ValueBox(), nullptr);
    ASSERT_NE(window->Measure().LockBox(), nullptr);
    EXPECT_EQ(window->Measure().TableButton(), nullptr);
    ExpectRect(InParent(window->Measure().ValueBox()), 31, 0, 131, 14);
    ExpectRect(InParent(window->Measure().LockBox()), 132, 0, 147, 14);
    window->Doc().Animation().Append(new GeoPoint(N(1), N(2)));
    window->Measure().LayOutToolBarRight();
    ASSERT_NE(window->Measure().TableButton(), nullptr);
    ExpectRect(InParent(window->Measure().TableButton()), 112, 0, 131, 14);
    ExpectRect(InParent(window->Measure().ValueBox()), 31, 0, 111, 14);
    ExpectRect(InParent(window->Measure().LockBox()), 132, 0, 147, 14);
    const GuiObject* bar[] = {window->Measure().ValueBox(), window->Measure().TableButton(), window->Measure().LockBox()};
    for (const GuiObject* a : bar)
        for (const GuiObject* b : bar)
            EXPECT_TRUE(a == b || !GuiRect::Overlaps(a->Frame(), b->Frame()));
    window->Doc().Animation().ClearAll();
    window->Measure().LayOutToolBarRight();
    EXPECT_EQ(window->Measure().TableButton(), nullptr);
    ExpectRect(InParent(window->Measure().ValueBox()), 31, 0, 131, 14);
    EXPECT_FALSE(GuiRect::Overlaps(window->Measure().ValueBox()->Frame(), window->Measure().LockBox()->Frame()));
}

// Go (once) with two steps: the start, the end at the first timer message,
// and the run over at the second; Go without an animation starts nothing.
TEST_F(GeoWindowTest, GoOnceMovesThePointAlongItsCurveOneTimerMessageAtATime) {
    GeoDocument& doc = window->Doc();
    Signal(2010);
    EXPECT_FALSE(window->Runner().Running());
    auto* circle = new GeoCircle(N(0), N(0), N(2));
    doc.Store().Insert(circle);
    GeoFigure* point = doc.DrawPoint(Pen(5, 5));
    ASSERT_NE(point, nullptr);
    auto* relation = new GeoDependent53(point, circle, N(0), N(0), N(1) / 2);  // half a turn
    ASSERT_EQ(doc.Store().Add(relation), nullptr);
    doc.Animation().AddAnimated(relation);
    ASSERT_TRUE(doc.Animation().SetSteps(2));
    const auto x = [point] {
        BcdPoint p;
        point->GetPoint(p);
        return p.x;
    };
    const auto timer = [this] {
        GuiMessage m;
        m.type = GuiMsg::kTimer;
        m.data = GeoAnimationRunner::kTimer;
        m.target = window;
        window->Message(m);
    };
    Signal(2010);
    ASSERT_TRUE(window->Runner().Running());
    const BcdValue start = x();
    timer();
    EXPECT_TRUE(window->Runner().Running());
    const BcdValue end = x();
    EXPECT_FALSE(BcdValIsTiny(end - start));
    timer();
    EXPECT_FALSE(window->Runner().Running());
    EXPECT_TRUE(BcdValIsTiny(x() - end));
    Signal(2010);
    EXPECT_TRUE(BcdValIsTiny(x() - start));
    Signal(2014);
    EXPECT_FALSE(window->Runner().Running());
}

// StopAnimation ends a run where the point stands: the timer goes; stopped
// again it does nothing.
TEST_F(GeoWindowTest, StopAnimationEndsTheRunWhereThePointStands) {
    GeoDocument& doc = window->Doc();
    auto* circle = new GeoCircle(N(0), N(0), N(2));
    doc.Store().Insert(circle);
    GeoFigure* point = doc.DrawPoint(Pen(5, 5));
    ASSERT_NE(point, nullptr);
    auto* relation = new GeoDependent53(point, circle, N(0), N(0), N(1) / 2);
    ASSERT_EQ(doc.Store().Add(relation), nullptr);
    doc.Animation().AddAnimated(relation);
    ASSERT_TRUE(doc.Animation().SetSteps(4));
    const auto x = [point] {
        BcdPoint p;
        point->GetPoint(p);
        return p.x;
    };
    const auto animationTimers = [this] {
        int n = 0;
        for (const GuiTimer* t = GuiGetMessageQueue()->Timers(); t; t = t->next)
            n += t->owner == window && t->id == GeoAnimationRunner::kTimer;
        return n;
    };
    Signal(2010);
    ASSERT_TRUE(window->Runner().Running());
    const BcdValue start = x();
    GuiMessage m;
    m.type = GuiMsg::kTimer;
    m.data = GeoAnimationRunner::kTimer;
    m.target = window;
    window->Message(m);
    const BcdValue moved = x();
    ASSERT_FALSE(BcdValIsTiny(moved - start));
    EXPECT_EQ(animationTimers(), 1);
    window->Runner().StopAnimation();
    EXPECT_FALSE(window->Runner().Running());
    EXPECT_EQ(animationTimers(), 0);
    EXPECT_TRUE(BcdValIsTiny(x() - moved)) << "the point stays where the run left it";
    window->Runner().StopAnimation();
    EXPECT_FALSE(window->Runner().Running());
    EXPECT_TRUE(BcdValIsTiny(x() - moved));
}

// Undo while a run goes on stops it and takes the sheet back to before Go:
// the point and the parameter that drives it.
TEST_F(GeoWindowTest, UndoAfterAnAnimationStepGivesBackThePointAndItsParameter) {
    GeoDocument& doc = window->Doc();
    doc.BeginOperation();
    GeoFigure* circle = doc.DrawCircle(Pen(0, 0), Pen(2, 0));
    GeoFigure* point = doc.NewLabelledPoint(N(-2), N(0), 1, true);
    auto* relation = new GeoDependent53(point, circle, N(0), N(0), N(1) / 2);
    ASSERT_EQ(doc.Store().Add(relation), nullptr);
    doc.Animation().AddAnimated(relation);
    ASSERT_TRUE(doc.Animation().SetSteps(3));
    ASSERT_EQ(doc.Store().Rebuild(), 0);
    const auto y = [point] {
        BcdPoint p;
        point->GetPoint(p);
        return p.y;
    };
    const BcdValue startY = y();
    const BcdValue startParameter = relation->Initial();
    Signal(2010);
    GuiMessage m;
    m.type = GuiMsg::kTimer;
    m.data = GeoAnimationRunner::kTimer;
    m.target = window;
    window->Message(m);
    ASSERT_TRUE(window->Runner().Running());
    ASSERT_FALSE(BcdValIsTiny(y() - startY)) << "a step on";
    window->UndoLastOperation();
    EXPECT_FALSE(window->Runner().Running());
    EXPECT_TRUE(BcdValIsTiny(relation->Initial() - startParameter));
    EXPECT_TRUE(BcdValIsTiny(y() - startY));
    doc.Store().MarkChanged();
    ASSERT_EQ(doc.Store().Rebuild(), 0);
    EXPECT_TRUE(BcdValIsTiny(y() - startY)) << "the parameter puts the point where undo did";
}

void Select(GeoFigure* f) { f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() | kGeoBSelected)); }

// A break key during a run ends it before the step.
TEST_F(GeoWindowTest, ABreakKeyDuringARunStopsIt) {
    GeoDocument& doc = window->Doc();
    auto* circle = new GeoCircle(N(0), N(0), N(2));
    doc.Store().Insert(circle);
    GeoFigure* point = doc.DrawPoint(Pen(5, 5));
    auto* relation = new GeoDependent53(point, circle, N(0), N(0), N(1) / 2);
    ASSERT_EQ(doc.Store().Add(relation), nullptr);
    doc.Animation().AddAnimated(relation);
    Signal(2011);
    ASSERT_TRUE(window->Runner().Running());
    const bool hadHost = HostInstalled();
    HostServices* before = hadHost ? &HostCurrent() : nullptr;
    test::BreakAfterHost breaking(1);
    HostSetCurrent(&breaking);
    GuiMessage m;
    m.type = GuiMsg::kTimer;
    m.data = GeoAnimationRunner::kTimer;
    m.target = window;
    window->Message(m);
    EXPECT_TRUE(window->Runner().Running());
    const BcdValue at = relation->Current();
    window->Message(m);
    if (hadHost)
        HostSetCurrent(before);
    else
        HostResetCurrent();
    EXPECT_FALSE(window->Runner().Running());
    EXPECT_TRUE(BcdValIsTiny(relation->Current() - at)) << "no step taken after the break";
}

// A host that notes, at each break poll, whether a timer step was marked
// as under way, and answers a break once asked to.
class TickWatchHost : public HeadlessHost {
public:
    int PollBreak() override {
        HeadlessHost::PollBreak();
        seen.push_back(GeoAnimationTickActive());
        return breakNow ? 1 : 0;
    }
    std::vector<bool> seen;
    bool breakNow = false;
};

// A timer step is marked while it runs, and only then, whether it moves the
// points, ends the run or is broken; each leaves the stored sheet to be
// saved again, as does a move of the slider.
TEST_F(GeoWindowTest, ATimerStepIsMarkedWhileItRunsAndLeavesTheSheetToBeSaved) {
    GeoDocument& doc = window->Doc();
    auto* circle = new GeoCircle(N(0), N(0), N(2));
    doc.Store().Insert(circle);
    GeoFigure* point = doc.DrawPoint(Pen(5, 5));
    auto* relation = new GeoDependent53(point, circle, N(0), N(0), N(1) / 2);
    ASSERT_EQ(doc.Store().Add(relation), nullptr);
    doc.Animation().AddAnimated(relation);
    ASSERT_TRUE(doc.Animation().SetSteps(2));
    const bool hadHost = HostInstalled();
    HostServices* before = hadHost ? &HostCurrent() : nullptr;
    TickWatchHost host;
    HostSetCurrent(&host);
    GuiMessage m;
    m.type = GuiMsg::kTimer;
    m.data = GeoAnimationRunner::kTimer;
    m.target = window;
    const struct {
        const char* step;
        bool breakNow;
        bool runningAfter;
    } steps[] = {{"a step", false, true}, {"the end of a run once", false, false}, {"a break", true, false}};
    for (const auto& s : steps) {
        if (!window->Runner().Running()) Signal(2010);
        ASSERT_TRUE(window->Runner().Running()) << s.step;
        ASSERT_EQ(window->Files().SaveSheet(), 0) << s.step;
        ASSERT_TRUE(window->Files().SheetSaved()) << s.step;
        host.breakNow = s.breakNow;
        host.seen.clear();
        EXPECT_FALSE(GeoAnimationTickActive());
        window->Message(m);
        ASSERT_FALSE(host.seen.empty()) << s.step;
        EXPECT_EQ(host.seen, std::vector<bool>(host.seen.size(), true)) << s.step;
        EXPECT_FALSE(GeoAnimationTickActive()) << s.step;
        EXPECT_EQ(window->Runner().Running(), s.runningAfter) << s.step;
        EXPECT_FALSE(window->Files().SheetSaved()) << s.step;
    }
    if (hadHost)
        HostSetCurrent(before);
    else
        HostResetCurrent();

    Signal(GeoCmd::kAnimationUi);
    ASSERT_NE(window->AnimationBar().Slider(), nullptr);
    ASSERT_EQ(window->Files().SaveSheet(), 0);
    window->AnimationBar().Slider()->SetValue(1, false);
    Signal(GeoCmd::kAnimationSlider);
    EXPECT_FALSE(window->Files().SheetSaved()) << "a slider move";
    EXPECT_FALSE(GeoAnimationTickActive()) << "a slider move is no timer step";
}

TEST_F(GeoWindowTest, AddAndReplaceAnimationTakeTheSelectedPointAndCurve) {
    GeoDocument& doc = window->Doc();
    Signal(2009);
    EXPECT_EQ(window->PromptText(), "Need point and curve");
    Signal(2124);
    EXPECT_EQ(window->PromptText(), "Need point(s) selected");
    auto* circle = new GeoCircle(N(0), N(0), N(2));
    doc.Store().Insert(circle);
    GeoFigure* first = doc.DrawPoint(Pen(5, 5));
    GeoFigure* second = doc.DrawPoint(Pen(-5, 5));
    const auto animate = [&](GeoFigure* point, std::uint16_t command) {
        doc.Store().List1().MarkAll(false);
        Select(point);
        Select(circle);
        Signal(command);
    };
    animate(first, 2009);
    EXPECT_EQ(window->PromptText(), "Animation added");
    animate(second, 2009);
    ASSERT_EQ(doc.Animation().Count(), 2);
    animate(first, 2013);
    EXPECT_EQ(window->PromptText(), "Animation added");
    doc.BeginOperation();
    ASSERT_EQ(doc.Animation().Count(), 1);
    EXPECT_EQ(static_cast<GeoDependent53*>(doc.Animation().At(0))->ParentA(), first);

    doc.Store().List1().MarkAll(false);
    Select(second);
    Signal(2124);
    ASSERT_EQ(doc.Animation().Traces().size(), 1u);
    EXPECT_EQ(doc.Animation().Traces()[0].figure.Get(), second);
}

// Animation UI puts the bar in place of the value and lock boxes and takes
// it out again; every showing makes new widgets and deletes the old ones.
TEST_F(GeoWindowTest, TheAnimationBarReplacesTheMeasurementBarAndIsMadeAnewEachTime) {
    GuiObject* holder = window->Measure().ValueBox()->Parent();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(window->Doc().Animation().SetSteps(6));
    Signal(GeoCmd::kAnimationUi);
    ASSERT_TRUE(window->AnimationBar().AnimationBarShown());
    EXPECT_EQ(window->Measure().ValueBox()->Parent(), nullptr);
    EXPECT_EQ(window->Measure().LockBox()->Parent(), nullptr);
    ASSERT_NE(window->AnimationBar().Slider(), nullptr);
    ExpectRect(InParent(window->AnimationBar().AnimationCommandsButton()), 0, 0, 28, 14);
    ExpectRect(InParent(window->AnimationBar().AnimationCloseButton()), 127, 0, 147, 14);
    ExpectRect(InParent(window->AnimationBar().Slider()), 29, 5, 126, 15);
    EXPECT_EQ(window->AnimationBar().Slider()->Maximum(), 5);
    EXPECT_EQ(window->AnimationBar().AnimationCommandsButton()->FindIndex(2012), 5);
    const GuiWatch oldSlider(window->AnimationBar().Slider());
    const GuiWatch oldCommands(window->AnimationBar().AnimationCommandsButton());

    Signal(GeoCmd::kAnimationUi);
    EXPECT_FALSE(window->AnimationBar().AnimationBarShown());
    EXPECT_EQ(window->Measure().ValueBox()->Parent(), holder);
    EXPECT_EQ(window->Measure().LockBox()->Parent(), holder);
    EXPECT_EQ(window->AnimationBar().Slider()->Parent(), nullptr);
    ExpectRect(InParent(window->Measure().ValueBox()), 31, 0, 131, 14);

    Signal(GeoCmd::kAnimationUi);
    ASSERT_TRUE(window->AnimationBar().AnimationBarShown());
    EXPECT_FALSE(oldSlider) << "the old slider is deleted";
    EXPECT_FALSE(oldCommands);
    ASSERT_NE(window->AnimationBar().Slider(), nullptr);
    EXPECT_EQ(window->AnimationBar().Slider()->Parent(), holder);
    // Steps changed elsewhere reach the slider when the window takes the focus.
    ASSERT_TRUE(window->Doc().Animation().SetSteps(9));
    GuiMessage focus;
    focus.type = GuiMsg::kGainFocus;
    focus.target = window;
    window->Message(focus);
    EXPECT_EQ(window->AnimationBar().Slider()->Maximum(), 9);
    // The close button hides the bar.
    Signal(GeoCmd::kAnimationUi);
    EXPECT_FALSE(window->AnimationBar().AnimationBarShown());
}

// While a to-and-fro run goes backwards the slider shows the position along
// the curve, and moving it sets the mirrored step.
TEST_F(GeoWindowTest, TheSliderFollowsARunAndMovingItBackwardsSetsTheMirroredStep) {
    GeoDocument& doc = window->Doc();
    auto* circle = new GeoCircle(N(0), N(0), N(2));
    doc.Store().Insert(circle);
    GeoFigure* point = doc.DrawPoint(Pen(5, 5));
    auto* relation = new GeoDependent53(point, circle, N(0), N(0), N(1));
    ASSERT_EQ(doc.Store().Add(relation), nullptr);
    doc.Animation().AddAnimated(relation);
    ASSERT_TRUE(doc.Animation().SetSteps(5));
    Signal(GeoCmd::kAnimationUi);
    Signal(2012);
    GuiMessage m;
    m.type = GuiMsg::kTimer;
    m.data = GeoAnimationRunner::kTimer;
    m.target = window;
    window->Message(m);
    window->Message(m);
    EXPECT_EQ(window->AnimationBar().Slider()->Maximum(), 5);
    EXPECT_EQ(window->AnimationBar().Slider()->Value(), 2);
    for (int i = 0; i < 3; ++i) window->Message(m);
    ASSERT_EQ(doc.Animation().Direction(), -1);
    const std::int32_t shown = window->AnimationBar().Slider()->Value();
    EXPECT_EQ(shown, 5 - doc.Animation().Step());
    window->AnimationBar().Slider()->SetValue(1, false);
    Signal(GeoCmd::kAnimationSlider);
    EXPECT_EQ(doc.Animation().Step(), 4);
    // Position 1 of 0 .. 4 along the range 0 .. 1.
    EXPECT_TRUE(BcdValIsTiny(relation->Current() - N(1) / 4)) << BcdValue(relation->Current()).BcdToMbString().Text();
}

TEST_F(GeoWindowTest, ToggleAxesCyclesWithTheGridOnlyAtTheLastMode) {
    ASSERT_EQ(window->View()->AxesMode(), 0);
    const struct {
        int mode;
        bool grid;
    } steps[] = {{1, false}, {2, false}, {3, true}, {0, false}};
    for (const auto& s : steps) {
        Signal(GeoCmd::kToggleAxes);
        EXPECT_EQ(window->View()->AxesMode(), s.mode);
        EXPECT_EQ(window->Doc().AxesMode(), s.mode);
        EXPECT_EQ(window->Doc().IntegerGrid(), s.grid) << "mode " << s.mode;
        EXPECT_EQ((window->View()->Axes()->Flags() & PlotFlag::kGridDots) != 0, s.grid);
    }
    // The grid turned on from the menu at mode 2: the next toggle skips 3.
    Signal(GeoCmd::kToggleAxes);
    Signal(GeoCmd::kToggleAxes);
    Signal(GeoCmd::kIntegerGrid, 9);
    EXPECT_TRUE(window->Doc().IntegerGrid());
    Signal(GeoCmd::kToggleAxes);
    EXPECT_EQ(window->View()->AxesMode(), 0);
    EXPECT_FALSE(window->Doc().IntegerGrid());
}

TEST_F(GeoWindowTest, BackspaceDeletesTheSelectionAndEscapeDeletesNothing) {
    GeoDocument& doc = window->Doc();
    doc.BeginOperation();
    doc.DrawSegment(Pen(0, 0), Pen(3, 1));
    const int all = Visible();
    ASSERT_GT(all, 0);
    Signal(GeoCmd::kSelectAll);
    KeyCode(27);
    EXPECT_EQ(Visible(), all);
    KeyCode(8);
    EXPECT_EQ(Visible(), 0);
    doc.Store().Undo();
    EXPECT_EQ(Visible(), all);
    // Delete from the menu and the clear key do the same.
    Signal(GeoCmd::kSelectAll);
    Signal(GeoCmd::kDelete);
    EXPECT_EQ(Visible(), 0);
    doc.Store().Undo();
    Signal(GeoCmd::kSelectAll);
    GuiMessage clear;
    clear.type = GuiMsg::kKeypadCommand;
    clear.target = window;
    window->Message(clear);
    EXPECT_EQ(Visible(), 0);
}

// Command signals of ids past 2039 have types past 32767.
TEST_F(GeoWindowTest, DrawCommandsInstallTheirTools) {
    const struct {
        std::uint16_t command;
        int type;  // the line tool's figure type; 0 for other tools
    } cases[] = {{GeoCmd::kSegment, 10}, {GeoCmd::kInfiniteLine, 6}, {GeoCmd::kRay, 11}, {GeoCmd::kVector, 13}};
    for (const auto& c : cases) {
        ASSERT_GT(GuiSignalType(c.command, 8), 32767);
        Signal(c.command);
        auto* tool = dynamic_cast<GeoLineTool*>(CurrentTool());
        ASSERT_NE(tool, nullptr) << c.command;
        EXPECT_EQ(tool->Type(), c.type);
    }
    Signal(GeoCmd::kPoint);
    EXPECT_NE(dynamic_cast<GeoPointTool*>(CurrentTool()), nullptr);
    Signal(GeoCmd::kPolygon);
    EXPECT_NE(dynamic_cast<GeoPolygonTool*>(CurrentTool()), nullptr);
    Signal(GeoCmd::kParabola);
    auto* conic = dynamic_cast<GeoConicTool*>(CurrentTool());
    ASSERT_NE(conic, nullptr);
    EXPECT_EQ(conic->Variant(), 2);
}

// Each drawing tool driven with pen events in view pixels: the taps (press
// and lift at one point) it takes and the figure it leaves.
TEST_F(GeoWindowTest, EachDrawingToolMakesItsFigureFromItsTaps) {
    const auto tap = [&](int x, int y) {
        GuiEvent e;
        e.point = GuiPackPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        CurrentTool()->PenDown(e);
        CurrentTool()->PenUp(e);
    };
    const struct {
        std::uint16_t command;
        int taps;
        int made;  // type code of the figure made
    } cases[] = {
        {GeoCmd::kSegment, 2, 10},      {GeoCmd::kInfiniteLine, 2, 6}, {GeoCmd::kRay, 2, 11},
        {GeoCmd::kVector, 2, 13},       {GeoCmd::kCircle, 2, 5},       {GeoCmd::kArc, 3, 1},
        {GeoCmd::kEllipseAxes, 3, 3},   {GeoCmd::kEllipseFoci, 3, 61}, {GeoCmd::kHyperbola, 3, 61},
        {GeoCmd::kParabola, 3, 61},
    };
    const int xs[] = {40, 80, 60};
    const int ys[] = {60, 60, 90};
    for (const auto& c : cases) {
        Signal(c.command);
        int before = 0;
        for (GeoFigure* f : window->Doc().Store().List1().Visible()) before += f->TypeCode() == c.made ? 1 : 0;
        for (int i = 0; i < c.taps; ++i) tap(xs[i], ys[i] + 10 * before);
        int after = 0;
        for (GeoFigure* f : window->Doc().Store().List1().Visible()) after += f->TypeCode() == c.made ? 1 : 0;
        EXPECT_EQ(after, before + 1) << c.command;
        auto* tool = dynamic_cast<GeoTwoTapTool*>(CurrentTool());
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->State(), GeoTwoTapTool::kIdle) << c.command;
    }
}

// In the third phase the ellipse's second axis end follows the pen projected
// onto the perpendicular through the centre; a move along the first axis
// leaves it (and the feedback) where it was.
TEST_F(GeoWindowTest, TheEllipsesThirdPointIsTheProjectedPen) {
    Signal(GeoCmd::kEllipseAxes);
    auto* tool = dynamic_cast<GeoEllipseAxesTool*>(CurrentTool());
    ASSERT_NE(tool, nullptr);
    const auto at = [](int x, int y) {
        GuiEvent e;
        e.point = GuiPackPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        return e;
    };
    tool->PenDown(at(80, 80));
    tool->PenUp(at(80, 80));
    tool->PenDown(at(110, 80));
    tool->PenUp(at(110, 80));
    ASSERT_TRUE(tool->ThirdPhase());
    const GuiPoint projected = tool->Projected(GuiPoint{95, 50});
    EXPECT_NEAR(projected.x, 80, 1);
    EXPECT_NEAR(projected.y, 50, 1);
    tool->PenDown(at(95, 50));
    tool->PenMove(at(97, 50));
    EXPECT_EQ(tool->Current().x, 95) << "the projection did not move";
    tool->PenMove(at(97, 40));
    EXPECT_EQ(tool->Current().y, 40);
    tool->PenUp(at(97, 40));
    EXPECT_FALSE(tool->ThirdPhase());
    GeoFigure* ellipse = nullptr;
    for (GeoFigure* f : window->Doc().Store().List1().Visible())
        if (f->TypeCode() == 3) ellipse = f;
    ASSERT_NE(ellipse, nullptr);
}

// A sheet scaled by the store keeps its place on the screen: the view box
// follows the same scaling.
TEST_F(GeoWindowTest, TheViewFollowsTheSheetWhenTheStoreRescalesIt) {
    const ViewBox before = window->View()->Canvas()->GetViewBox();
    window->Doc().Store().ApplyAnchorScaling(N(2), N(1));
    const ViewBox after = window->Doc().View();
    EXPECT_TRUE(BcdValAbs(after.GetWidth() - before.GetWidth() * 2) < N(1) / 1000);
    EXPECT_TRUE(BcdValAbs(after.xmin - before.xmin * 2) < N(1) / 1000);
}

TEST_F(GeoWindowTest, APressOnNothingDeselectsAndOneSelectedPointGivesAWidenedRectangle) {
    GeoDocument& doc = window->Doc();
    doc.BeginOperation();
    GeoFigure* point = doc.DrawPoint(Pen(1, 1));
    const std::uint32_t at = window->Services().WorldToPixel(BcdPoint(N(1), N(1)));
    GeoFigure* picked = nullptr;
    EXPECT_FALSE(window->Services().PickFigure(at, true, &picked));
    EXPECT_EQ(picked, point);
    EXPECT_NE(point->IsSelected(), 0);
    const GuiRect r = window->Services().SelectionScreenRect();
    EXPECT_EQ(r.right - r.left, 6);
    EXPECT_EQ(r.bottom - r.top, 6);
    // Seven pixels away along x is outside the pick square.
    const std::uint32_t away = GuiPackPoint(static_cast<std::int16_t>(GuiPackedX(at) + 7), GuiPackedY(at));
    EXPECT_FALSE(window->Services().PickFigure(away, true, &picked));
    EXPECT_EQ(picked, nullptr);
    EXPECT_EQ(point->IsSelected(), 0);
}

TEST_F(GeoWindowTest, ThePenStatusNamesTheSnapTarget) {
    GeoDocument& doc = window->Doc();
    doc.BeginOperation();
    doc.DrawLine(Pen(-4, -4), Pen(4, 4));
    doc.DrawLine(Pen(-4, 4), Pen(4, -4));
    const std::uint32_t cross = window->Services().WorldToPixel(BcdPoint(N(0), N(0)));
    window->Services().TrackSnapTarget(cross);
    window->Services().ShowPenStatus(cross);
    EXPECT_EQ(window->PromptText(), "Snap to Intersection");
    const std::uint32_t off = window->Services().WorldToPixel(BcdPoint(N(2), N(-3)));
    window->Services().TrackSnapTarget(off);
    window->Services().ShowPenStatus(off);
    EXPECT_EQ(window->PromptText().front(), '(');
    window->ClearPrompt();
    EXPECT_EQ(window->PromptText(), "");
}

}  // namespace
}  // namespace tl
