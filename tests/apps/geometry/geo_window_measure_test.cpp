// The measurement bar of the Geometry window: the selected figure's value in
// the value box, a typed value that moves the figures, and the lock box.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "base/base_state.h"
#include "plot/real_range.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "mathdisplay/mth_text_box.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/geo_select_tools.h"
#include "apps/geometry/geo_tools.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_tool_view.h"
#include "base/os_clip_data.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"
#include "numbers/bcd_fallback.h"
#include "os/os_app_fixture.h"
#include "plot/views/graph_view.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

double Length(const GeoFigure* segment) {
    const BcdSegment s = static_cast<const GeoEndedLine*>(segment)->GetEndPoints();
    const BcdPoint d = BcdPointSub(s.end, s.start);
    return BcdFallbackRealToDouble(BcdValSqrt(d.x * d.x + d.y * d.y).Real());
}

class GeoWindowMeasureTest : public OsAppFixture {
protected:
    GeoWindowMeasureTest() {
        // Typed values are read by the algebra.
        CasMemoryReset();
        CasTextBufferOpen();
        window = new GeoWindow(OsFullAppRect(), app, nullptr, true);
        app->AddWindow(window, true);
    }
    ~GeoWindowMeasureTest() override { CasTextBufferClose(); }
    void Signal(std::uint16_t command, unsigned n) {
        GuiMessage m;
        m.type = GuiSignalType(command, n);
        m.target = window;
        window->Message(m);
    }
    std::string Box() const { return window->Measure().ValueBox()->Text() != nullptr ? window->Measure().ValueBox()->Text() : ""; }
    void Type(const char* text) {
        window->Measure().ValueBox()->SetText(text);
        Signal(GeoCmd::kValueBox, 13);
    }
    void Tap(int x, int y) {
        GuiEvent e;
        e.point = window->Services().WorldToPixel(BcdPoint(N(x), N(y)));
        GuiToolRef tool;
        window->View()->PeekTool(tool);
        tool->PenDown(e);
        tool->PenUp(e);
    }
    // A 3-4-5 segment from the origin drawn on the integer grid, selected by
    // a press on its middle.
    GeoFigure* SelectedSegment() {
        Signal(GeoCmd::kIntegerGrid, 9);
        Signal(GeoCmd::kSegment, 8);
        Tap(0, 0);
        Tap(3, 4);
        GeoFigure* segment = nullptr;
        for (GeoFigure* f : window->Doc().Store().List1().Visible())
            if (f->TypeCode() == 10) segment = f;
        EXPECT_NE(segment, nullptr);
        GeoFigure* picked = nullptr;
        window->Services().PickFigure(window->Services().WorldToPixel(BcdPoint(N(3) / 2, N(2))), true, &picked);
        EXPECT_EQ(picked, segment);
        return segment;
    }
    bool Enabled(std::uint16_t command) const {
        GuiMenuItem* item = GuiMenuFindItem(window->MenuBar(), command);
        EXPECT_NE(item, nullptr) << command;
        return item != nullptr && item->IsEnabled();
    }
    // The Properties items, in menu order, as a string of 1s and 0s: Hide,
    // Show Name, Hide Name, Thicker, Thinner, Pin, Unpin, Number Format.
    std::string PropertyStates() const {
        std::string out;
        for (std::uint16_t c : {GeoCmd::kHide, GeoCmd::kShowName, GeoCmd::kHideName, GeoCmd::kThicker,
                                GeoCmd::kThinner, GeoCmd::kPin, GeoCmd::kUnpin, GeoCmd::kNumberFormat})
            out += Enabled(c) ? '1' : '0';
        return out;
    }
    int CountOfType(int code) const {
        int n = 0;
        for (GeoFigure* f : window->Doc().Store().List1().Visible())
            if (f->TypeCode() == code) ++n;
        return n;
    }
    GeoMeasureFigure* LastMeasureFigure() const {
        GeoMeasureFigure* last = nullptr;
        for (GeoFigure* f : window->Doc().Store().List2().Visible())
            if (auto* m = dynamic_cast<GeoMeasureFigure*>(f)) last = m;
        return last;
    }
    static void Select(GeoFigure* f) { f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() | kGeoBSelected)); }
    GeoWindow* window = nullptr;
};

TEST_F(GeoWindowMeasureTest, TheBarIsGreyWithoutASelectionAndShowsTheSelectedSegmentsLength) {
    ASSERT_NE(window->Measure().ValueBox(), nullptr);
    EXPECT_EQ(window->Measure().ValueBox()->GetStyle() & GuiEditLine::kEditable, 0);
    EXPECT_EQ(Box(), "");
    GeoFigure* segment = SelectedSegment();
    ASSERT_NE(window->Measure().CurrentMeasurement(), nullptr);
    EXPECT_EQ(window->Measure().CurrentMeasurement()->Kind(), 1);
    EXPECT_EQ(window->Measure().CurrentMeasurement()->Operand(0), segment);
    EXPECT_NE(window->Measure().ValueBox()->GetStyle() & GuiEditLine::kEditable, 0);
    EXPECT_EQ(Box(), "5");
    EXPECT_FALSE(window->Measure().LockBox()->IsChecked());
    // A press on nothing deselects: the bar empties and greys again.
    window->Services().PickFigure(window->Services().WorldToPixel(BcdPoint(N(-6), N(5))), true, nullptr);
    EXPECT_EQ(window->Measure().CurrentMeasurement(), nullptr);
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(window->Measure().ValueBox()->GetStyle() & GuiEditLine::kEditable, 0);
}

TEST_F(GeoWindowMeasureTest, ATypedLengthFixesTheSegmentAndARefusedOneChangesNothing) {
    GeoFigure* segment = SelectedSegment();
    Type("10");
    EXPECT_NEAR(Length(segment), 10.0, 1e-9);
    EXPECT_EQ(Box(), "10");
    EXPECT_TRUE(window->Measure().LockBox()->IsChecked());
    // A new length replaces the lock in one operation.
    Type("7");
    EXPECT_NEAR(Length(segment), 7.0, 1e-9);
    EXPECT_TRUE(window->Measure().LockBox()->IsChecked());
    Type("abc");
    EXPECT_NEAR(Length(segment), 7.0, 1e-9);
    EXPECT_EQ(Box(), "7");
    // Clearing the lock box frees the length.
    window->Measure().LockBox()->SetChecked(false);
    Signal(GeoCmd::kLockBox, 10);
    EXPECT_FALSE(window->Measure().LockBox()->IsChecked());
    EXPECT_FALSE(window->Measure().CurrentMeasurement()->IsFixed(window->Doc().Store()));
    EXPECT_NEAR(Length(segment), 7.0, 1e-9);
}

TEST_F(GeoWindowMeasureTest, TheSelectorOffersTheSegmentsCodesAndTheMeasurementMenuFollowsIt) {
    EXPECT_EQ(window->Measure().CodeSelector(), nullptr);
    EXPECT_FALSE(Enabled(2207));
    SelectedSegment();
    GuiIconButton* selector = window->Measure().CodeSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->CurrentId(), 2070);
    // Each item stands for the code 137 lower: Length, Slope, Direction and
    // Equation fit a segment; angles, area and radius do not.
    const struct {
        std::uint16_t item;
        bool on;
    } items[] = {{2207, true},  {2213, true},  {2203, true},  {2204, true},  {2194, false},
                 {2214, false}, {2196, false}, {2197, false}, {2200, false}, {2211, false}};
    for (const auto& i : items) EXPECT_EQ(Enabled(i.item), i.on) << i.item;
    // Another code switches the measurement and the box follows.
    Signal(2076, 8);
    EXPECT_EQ(window->Measure().CurrentMeasurement()->Property(), GeoProp::Slope);
    EXPECT_EQ(Box(), "1.333333");
    // The animation bar takes the selector's place while it is shown.
    Signal(GeoCmd::kAnimationUi, 8);
    ASSERT_TRUE(window->AnimationBar().AnimationBarShown());
    EXPECT_EQ(window->Measure().CodeSelector(), nullptr);
    Signal(GeoCmd::kAnimationUi, 8);
    ASSERT_NE(window->Measure().CodeSelector(), nullptr);
    window->Services().PickFigure(window->Services().WorldToPixel(BcdPoint(N(-6), N(5))), true, nullptr);
    EXPECT_EQ(window->Measure().CodeSelector(), nullptr);
    for (const auto& i : items) EXPECT_FALSE(Enabled(i.item)) << i.item;
}

TEST_F(GeoWindowMeasureTest, PropertiesItemsFollowWhatIsSelected) {
    // Nothing selected: the commands reach every figure, except Hide.
    window->Doc().Store().Rebuild();
    window->Measure().RefreshSelection();
    EXPECT_EQ(PropertyStates(), "01111111");
    GeoFigure* segment = SelectedSegment();
    // A measured segment: Hide and the geometric items.
    EXPECT_EQ(PropertyStates(), "11111000");
    // Two points and a text have no measurement: only Hide is left.
    window->DeselectAll();
    int points = 0;
    for (GeoFigure* f : window->Doc().Store().List1().Visible())
        if (f->TypeCode() == 7 && points < 2) {
            Select(f);
            ++points;
        }
    auto* text = new GeoTextFigure;
    text->SetFlagsB(static_cast<std::uint16_t>(text->FlagsB() | kGeoBVisible));
    window->Doc().Store().Add(text);
    Select(text);
    window->Measure().RefreshSelection();
    EXPECT_EQ(window->Measure().CurrentMeasurement(), nullptr);
    EXPECT_EQ(PropertyStates(), "10000000");
    // Hide clears the selection and the bar with it.
    window->DeselectAll();
    Select(segment);
    window->Measure().RefreshSelection();
    Signal(GeoCmd::kHide, 8);
    EXPECT_FALSE(segment->IsVisible());
    EXPECT_EQ(segment->IsSelected(), 0);
    EXPECT_EQ(window->Measure().CurrentMeasurement(), nullptr);
}

TEST_F(GeoWindowMeasureTest, AttachedAngleNeedsTwoLines) {
    SelectedSegment();
    Signal(GeoCmd::kAttachedAngle, 8);
    EXPECT_EQ(window->PromptText(), "Need 2 lines selected");
}

// The code chosen again, or a Measurement item, puts the value on the sheet
// as a measurement figure with the code's label, and selects it.
TEST_F(GeoWindowMeasureTest, ChoosingTheCurrentCodeAgainOrAMenuItemMakesAMeasurementFigure) {
    GeoFigure* segment = SelectedSegment();
    const std::uint32_t middle = window->Services().WorldToPixel(BcdPoint(N(3) / 2, N(2)));
    Signal(2070, 8);
    ASSERT_EQ(CountOfType(57), 1);
    GeoMeasureFigure* length = LastMeasureFigure();
    EXPECT_STREQ(length->DisplayText().Text(), "Length: 5");
    EXPECT_NE(length->IsSelected(), 0);
    // The new figure is the selection now: the bar measures it.
    ASSERT_NE(window->Measure().CurrentMeasurement(), nullptr);
    EXPECT_EQ(window->Measure().CurrentMeasurement()->Operand(0), length);
    ASSERT_NE(window->Measure().CodeSelector(), nullptr);
    EXPECT_NE(window->Measure().CodeSelector()->Parent(), nullptr);

    GeoFigure* picked = nullptr;
    window->DeselectAll();
    window->Services().PickFigure(middle, true, &picked);
    ASSERT_EQ(picked, segment);
    Signal(GeoCmd::kFirstMeasureItem + 19, 8);  // Slope
    ASSERT_EQ(CountOfType(57), 2);
    EXPECT_EQ(std::string(LastMeasureFigure()->DisplayText().Text()).rfind("Slope: 1.333333", 0), 0u);
    // The two figures do not share a row.
    BcdPoint a, b;
    length->GetPoint(a);
    LastMeasureFigure()->GetPoint(b);
    EXPECT_FALSE(BcdFallbackRealToDouble(a.y.Real()) == BcdFallbackRealToDouble(b.y.Real()));
    window->Doc().Undo();
    EXPECT_EQ(CountOfType(57), 1);
}

TEST_F(GeoWindowMeasureTest, AttachedAngleOnTwoSegmentsMakesTheMarkAndTheValue) {
    Signal(GeoCmd::kIntegerGrid, 9);
    Signal(GeoCmd::kSegment, 8);
    Tap(0, 0);
    Tap(4, 0);
    Signal(GeoCmd::kSegment, 8);
    Tap(0, 0);
    Tap(0, 3);
    Signal(GeoCmd::kSelectAll, 8);
    // Select All takes the points too: only the two segments stay selected.
    for (GeoFigure* f : window->Doc().Store().List2().Visible())
        if (f->TypeCode() != 10) f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() & ~kGeoBSelected));
    window->Measure().RefreshSelection();
    ASSERT_NE(window->Measure().CurrentMeasurement(), nullptr);
    ASSERT_EQ(window->Measure().CurrentMeasurement()->Kind(), 17);
    Signal(GeoCmd::kAttachedAngle, 8);
    EXPECT_EQ(window->PromptText(), "");
    ASSERT_EQ(CountOfType(57), 2);
    int marks = 0, values = 0;
    for (GeoFigure* f : window->Doc().Store().List2().Visible())
        if (auto* m = dynamic_cast<GeoMeasureFigure*>(f)) {
            marks += m->AttachMode() == kGeoAttachAngleMark ? 1 : 0;
            values += m->AttachMode() == kGeoAttachAngleValue ? 1 : 0;
        }
    EXPECT_EQ(marks, 1);
    EXPECT_EQ(values, 1);
}

// Either half of an attached angle is only ever selected with the other: by
// a pen pick of either half, by the toggle tool on and off, by Select All
// and by a tap on nothing.
TEST_F(GeoWindowMeasureTest, TheHalvesOfAnAttachedAngleAreSelectedTogether) {
    Signal(GeoCmd::kIntegerGrid, 9);
    Signal(GeoCmd::kSegment, 8);
    Tap(0, 0);
    Tap(4, 0);
    Signal(GeoCmd::kSegment, 8);
    Tap(0, 0);
    Tap(0, 3);
    Signal(GeoCmd::kSelectAll, 8);
    for (GeoFigure* f : window->Doc().Store().List2().Visible())
        if (f->TypeCode() != 10) f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() & ~kGeoBSelected));
    window->Measure().RefreshSelection();
    Signal(GeoCmd::kAttachedAngle, 8);
    GeoMeasureFigure* mark = nullptr;
    GeoMeasureFigure* value = nullptr;
    for (GeoFigure* f : window->Doc().Store().List2().Visible())
        if (auto* m = dynamic_cast<GeoMeasureFigure*>(f)) (m->AttachMode() == kGeoAttachAngleMark ? mark : value) = m;
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(value, nullptr);
    window->Redraw();
    // The middle of what the pen picks a half by: the arc's pick square, the
    // value's text.
    auto at = [this](const GeoMeasureFigure* f) {
        const ViewBox& b = f->TextBox();
        EXPECT_NE(b.valid, 0);
        return window->Services().WorldToPixel(BcdPoint((b.xmin + b.xmax) / 2, (b.ymin + b.ymax) / 2));
    };
    auto press = [this](std::uint32_t packed) {
        GuiEvent e;
        e.point = packed;
        GuiToolRef tool;
        window->View()->PeekTool(tool);
        tool->PenDown(e);
        tool->PenUp(e);
    };
    auto selected = [&] { return std::to_string(mark->IsSelected()) + std::to_string(value->IsSelected()); };

    Signal(GeoCmd::kSelect, 8);
    for (GeoMeasureFigure* half : {mark, value}) {
        SCOPED_TRACE(half == mark ? "mark" : "value");
        window->DeselectAll();
        ASSERT_EQ(selected(), "00");
        GeoFigure* picked = nullptr;
        window->Services().PickFigure(at(half), true, &picked);
        EXPECT_EQ(picked, half);
        EXPECT_EQ(selected(), "11");
        Tap(-3, -3);
        EXPECT_EQ(selected(), "00") << "a tap on nothing";
    }
    Signal(GeoCmd::kToggleSelect, 8);
    press(at(value));
    EXPECT_EQ(selected(), "11");
    press(at(mark));
    EXPECT_EQ(selected(), "00");
    Signal(GeoCmd::kSelectAll, 8);
    EXPECT_EQ(selected(), "11");
}

TEST_F(GeoWindowMeasureTest, PinWithNothingSelectedPinsEveryTextAndUnpinFreesThem) {
    auto* a = new GeoTextFigure(BcdPoint(N(1), N(1)));
    auto* b = new GeoTextFigure(BcdPoint(N(2), N(-2)));
    window->Doc().Store().Add(a);
    window->Doc().Store().Add(b);
    window->Measure().RefreshSelection();
    ASSERT_EQ(window->Measure().CurrentMeasurement(), nullptr);
    ASSERT_FALSE(a->IsPinned());
    Signal(GeoCmd::kPin, 8);
    EXPECT_TRUE(a->IsPinned());
    EXPECT_TRUE(b->IsPinned());
    EXPECT_EQ(a->PinPixel().Packed(), window->View()->Canvas()->WorldToPixel(BcdPoint(N(1), N(1))).Packed());
    Signal(GeoCmd::kUnpin, 8);
    EXPECT_FALSE(a->IsPinned());
    EXPECT_FALSE(b->IsPinned());
}

// The selection's common number format, and a new one for every figure
// that carries one.
TEST_F(GeoWindowMeasureTest, NumberFormatOfTheSelectionIsReportedAndSet) {
    GeoFigure* segment = SelectedSegment();
    const std::uint32_t middle = window->Services().WorldToPixel(BcdPoint(N(3) / 2, N(2)));
    Signal(2070, 8);
    Signal(GeoCmd::kSelectAll, 8);
    GeoDocument& doc = window->Doc();
    int kind = 0, digits = 0;
    bool same = false;
    EXPECT_EQ(doc.SelectionNumberFormat(kind, digits, same, false), 1);
    EXPECT_EQ(kind, -999);
    EXPECT_TRUE(same);
    EXPECT_TRUE(doc.SetSelectionNumberFormat(1, 2, false));
    EXPECT_EQ(doc.SelectionNumberFormat(kind, digits, same, false), 1);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(digits, 2);
    window->Redraw();
    EXPECT_STREQ(LastMeasureFigure()->DisplayText().Text(), "Length: 5.00");
    // A second figure in another format: the formats differ.
    GeoFigure* picked = nullptr;
    window->DeselectAll();
    window->Services().PickFigure(middle, true, &picked);
    ASSERT_EQ(picked, segment);
    Signal(2076, 8);
    Signal(2076, 8);
    window->Doc().SelectAll(true);
    EXPECT_EQ(doc.SelectionNumberFormat(kind, digits, same, false), 2);
    EXPECT_FALSE(same);
}

TEST_F(GeoWindowMeasureTest, EmptyingAMathTextsContentsDeletesIt) {
    auto* math = new GeoMathTextFigure(BcdPoint(N(1), N(1)), RefHandle(MthTextBox::FromString(MbString("x+1"))));
    window->Doc().Store().Add(math);
    Select(math);
    window->Measure().RefreshSelection();
    ASSERT_NE(window->Measure().CurrentMeasurement(), nullptr);
    ASSERT_EQ(window->Measure().CurrentMeasurement()->Kind(), 24);
    EXPECT_EQ(Box(), "x+1");
    Type("x+2");
    EXPECT_EQ(CountOfType(59), 1);
    Type("  ");
    EXPECT_EQ(CountOfType(59), 0);
    EXPECT_EQ(window->Measure().CurrentMeasurement(), nullptr);
}

GeoPenRecord Pen(int x, int y) {
    GeoPenRecord pen;
    pen.x = N(x);
    pen.y = N(y);
    pen.tolerance = N(1) / 5;
    pen.precision = N(1) / 100;
    return pen;
}

// Shade On/Off on three segments that close a triangle stores its region,
// and again takes it away; on a circle it turns its shading over.
TEST_F(GeoWindowMeasureTest, ShadeStoresAPolygonsRegionOrShadesACircle) {
    GeoDocument& doc = window->Doc();
    doc.BeginOperation();
    GeoFigure* sides[] = {doc.DrawSegment(Pen(0, 0), Pen(4, 0)), doc.DrawSegment(Pen(4, 0), Pen(0, 3)),
                          doc.DrawSegment(Pen(0, 3), Pen(0, 0))};
    doc.Store().Rebuild();
    for (GeoFigure* f : sides) Select(f);
    window->Measure().RefreshSelection();
    ASSERT_NE(window->Measure().CurrentMeasurement(), nullptr);
    ASSERT_EQ(window->Measure().CurrentMeasurement()->Kind(), 6);
    Signal(GeoCmd::kShade, 8);
    EXPECT_EQ(CountOfType(8), 1);
    Signal(GeoCmd::kShade, 8);
    EXPECT_EQ(CountOfType(8), 0);

    GeoFigure* circle = doc.DrawCircle(Pen(10, 10), Pen(12, 10));
    window->DeselectAll();
    Select(circle);
    window->Measure().RefreshSelection();
    ASSERT_EQ(window->Measure().CurrentMeasurement()->Kind(), 4);
    Signal(GeoCmd::kShade, 8);
    EXPECT_NE(circle->FlagsC() & kGeoCAreaShown, 0);
    EXPECT_EQ(CountOfType(8), 0);
}

// Number Format opens the shared dialog on the selection's common format
// (the Geometry format, -999, for a new figure) and sets the chosen one.
TEST_F(GeoWindowMeasureTest, NumberFormatRunsTheDialogOnTheCommonFormat) {
    struct Seen {
        int mode = 0, digits = 0, calls = 0;
    };
    static Seen seen;
    seen = Seen{};
    GeoFiguresGlobals().measureHooks.numberFormatDialog = [](int& mode, int& digits) {
        seen = {mode, digits, seen.calls + 1};
        mode = 2;
        digits = 3;
        return 1;
    };
    SelectedSegment();
    Signal(2070, 8);
    Signal(GeoCmd::kNumberFormat, 8);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.mode, -999);
    EXPECT_EQ(seen.digits, -999);
    int kind = 0, digits = 0;
    bool same = false;
    EXPECT_EQ(window->Doc().SelectionNumberFormat(kind, digits, same, true), 1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(digits, 3);
    // A selected segment carries no format while measured: nothing opens.
    window->DeselectAll();
    window->Services().PickFigure(window->Services().WorldToPixel(BcdPoint(N(3) / 2, N(2))), true, nullptr);
    ASSERT_NE(window->Measure().CurrentMeasurement(), nullptr);
    Signal(GeoCmd::kNumberFormat, 8);
    EXPECT_EQ(seen.calls, 1);
    GeoFiguresGlobals().measureHooks.numberFormatDialog = nullptr;
}

// A function switched to its definition opens the definition dialog; a
// definition the measurement refuses shows its text under "ERROR!".
TEST_F(GeoWindowMeasureTest, ARefusedDefinitionShowsItsErrorBox) {
    struct Boxes {
        std::vector<std::string> seen;
    };
    static Boxes boxes;
    boxes = Boxes{};
    const auto shownBefore = BaseGlobals().os.messageBox;
    BaseGlobals().os.messageBox = [](const char* title, const char* text, int) -> std::uint16_t {
        boxes.seen.push_back(std::string(title) + "|" + text);
        return 1002;
    };
    GeoFiguresGlobals().measureHooks.curveDefinitionDialog = [](GeoFigure*, RealRange& range) -> GeoFigure* {
        range = RealRange(N(1), N(1));  // empty
        return new GeoFunctionFigure(MbString("x^3"));
    };
    auto* f = new GeoFunctionFigure(MbString("x^2"));
    window->Doc().Store().Add(f);
    window->Doc().Store().Rebuild();
    Select(f);
    window->Measure().RefreshSelection();
    ASSERT_NE(window->Measure().CodeSelector(), nullptr);
    ASSERT_GE(window->Measure().CodeSelector()->FindIndex(2064), 0);
    Signal(2064, 8);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0], "ERROR!|Domain");
    GeoFiguresGlobals().measureHooks.curveDefinitionDialog = nullptr;
    BaseGlobals().os.messageBox = shownBefore;
}

// Name and thickness commands reach the selection, or every figure when
// nothing is selected (the menu enables them then).
TEST_F(GeoWindowMeasureTest, NameAndThicknessCommandsReachEveryFigureWhenNothingIsSelected) {
    GeoFigure* first = SelectedSegment();
    Signal(GeoCmd::kSegment, 8);
    Tap(-5, 0);
    Tap(-5, 3);
    GeoFigure* second = nullptr;
    for (GeoFigure* f : window->Doc().Store().List1().Visible())
        if (f->TypeCode() == 10 && f != first) second = f;
    ASSERT_NE(second, nullptr);
    auto style = [](const GeoFigure* f) { return (f->FlagsB() & kGeoBPenMask) >> kGeoBPenShift; };
    auto named = [this] {
        int n = 0;
        for (GeoFigure* f : window->Doc().Store().List2().Visible()) n += (f->FlagsB() & kGeoBLabelShown) != 0;
        return n;
    };
    int figures = 0;
    for (GeoFigure* f : window->Doc().Store().List2().Visible()) figures += f != nullptr;
    const int pointNames = named();  // points show their names from the start
    ASSERT_GT(figures, pointNames);
    const unsigned before = style(second);
    ASSERT_EQ(style(first), before);

    window->DeselectAll();
    Select(first);
    window->Measure().RefreshSelection();
    Signal(GeoCmd::kThicker, 8);
    EXPECT_EQ(style(first), std::min(before + 2, 4u));
    EXPECT_EQ(style(second), before);
    Signal(GeoCmd::kShowName, 8);
    EXPECT_EQ(named(), pointNames + 1);
    EXPECT_NE(first->FlagsB() & kGeoBLabelShown, 0);
    Signal(GeoCmd::kHideName, 8);
    EXPECT_EQ(named(), pointNames);

    window->DeselectAll();
    window->Measure().RefreshSelection();
    ASSERT_EQ(PropertyStates(), "01111111");
    Signal(GeoCmd::kThinner, 8);
    EXPECT_EQ(style(first), std::max(std::min(before + 2, 4u) - 2, 1u));
    EXPECT_EQ(style(second), std::max(before, 3u) - 2);
    Signal(GeoCmd::kShowName, 8);
    EXPECT_EQ(named(), figures);
    Signal(GeoCmd::kHideName, 8);
    EXPECT_EQ(named(), 0);
    Signal(GeoCmd::kThicker, 8);
    Signal(GeoCmd::kThicker, 8);
    EXPECT_EQ(style(first), 4u);
    EXPECT_EQ(style(second), 4u);
}

// While an expression is typed every expression and measurement figure shows
// its name and value in a widget at its place; a pan moves them, another code
// or selection takes them away.
TEST_F(GeoWindowMeasureTest, ValueWidgetsShowWhileAnExpressionIsTyped) {
    SelectedSegment();
    Signal(2070, 8);
    GeoMeasureFigure* length = LastMeasureFigure();
    ASSERT_NE(length, nullptr);
    EXPECT_TRUE(window->Widgets().ValueWidgets().empty());
    Signal(GeoCmd::kExpression, 8);
    ASSERT_TRUE(window->Widgets().TypingExpression());
    ASSERT_EQ(window->Widgets().ValueWidgets().size(), 2u);
    PlotCanvas* canvas = window->View()->Canvas();
    auto widgetOf = [&](GeoFigure* f) -> GuiPrompt* {
        const GuiPoint at = GeoValueWidgets::WidgetPlace(*canvas, *static_cast<GeoTextFigure*>(f));
        for (GuiPrompt* w : window->Widgets().ValueWidgets())
            if (w->Frame().left == at.x && w->Frame().top == at.y) return w;
        return nullptr;
    };
    GuiPrompt* shown = widgetOf(length);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Parent(), window->View());
    // Beside the figure's text, not over it.
    EXPECT_GT(shown->Frame().left, canvas->WorldToPixel(length->Position()).x);
    EXPECT_EQ(std::string(shown->Text()), std::string(length->LabelText()) + ": Length: 5");
    EXPECT_NE(length->LabelText()[0], '\0');

    // The widgets follow an entered text and a pan.
    const int shownLeft = shown->Frame().left;
    const std::string label = length->LabelText();
    Type(("@" + label + "*2").c_str());
    GeoFigure* expression = nullptr;
    for (GeoFigure* f : window->Doc().Store().List2().Visible())
        if (f->TypeCode() == 15) expression = f;
    ASSERT_NE(expression, nullptr);
    ASSERT_NE(widgetOf(expression), nullptr);
    EXPECT_EQ(std::string(widgetOf(expression)->Text()), std::string(expression->LabelText()) + ": EXPR=10");
    ViewBox box = canvas->GetViewBox();
    box.xmin = box.xmin + N(2);
    box.xmax = box.xmax + N(2);
    window->View()->SetViewBox(box);
    window->Widgets().ValueWidgetsAfterDraw();
    ASSERT_EQ(window->Widgets().ValueWidgets().size(), 2u);
    ASSERT_NE(widgetOf(length), nullptr);
    EXPECT_NE(widgetOf(length)->Frame().left, shownLeft);

    // A selection that measures something else clears them.
    GeoFigure* picked = nullptr;
    window->Services().PickFigure(window->Services().WorldToPixel(BcdPoint(N(3) / 2, N(2))), true, &picked);
    ASSERT_NE(picked, nullptr);
    EXPECT_FALSE(window->Widgets().TypingExpression());
    EXPECT_TRUE(window->Widgets().ValueWidgets().empty());
}

// An object of another window that offers a text while the pen drags it.
class DragSource : public GuiObject {
public:
    DragSource() : GuiObject(GuiRect(0, 0, 10, 10), 1, 0) { AddStatus(GuiStatus::kCanFocus); }
    std::uint16_t Message(GuiMessage& m) override {
        if (m.type == GuiMsg::kDraggedClip) {
            ++asked;
            if (offers)
                *static_cast<std::unique_ptr<OsClipData>*>(m.Pointer0()) = OsClipText::OsClipTextFromString(MbString("7"));
            return 0;
        }
        return GuiObject::Message(m);
    }
    bool offers = true;
    int asked = 0;
};

// Without the focus the view rests in the idle tool, which frames the view
// while another window offers dragged data and hands a drop to the window;
// the focus brings the tool back unless a command put another one in.
TEST_F(GeoWindowMeasureTest, TheIdleToolStandsInWhileTheWindowIsWithoutTheFocus) {
    SelectedSegment();
    auto current = [this] {
        GuiToolRef t;
        window->View()->PeekTool(t);
        return t.Get();
    };
    GuiTool* const segmentTool = current();
    ASSERT_NE(segmentTool, nullptr);
    auto* source = new DragSource;
    window->Parent()->Add(source, false);
    GuiSetFocus(window);
    GuiSetFocus(source);
    ASSERT_EQ(GuiGetPresentationManager()->GetFocusObject(), source);
    auto* idle = dynamic_cast<GeoIdleTool*>(current());
    ASSERT_NE(idle, nullptr);
    // Held past the drop, which gives the view its tool back.
    GuiToolRef held(idle);

    // The pen enters with data offered: the frame shows; it comes up here
    // without having gone down here: a drop, which a text from elsewhere
    // does not change; the window takes the focus and its tool again.
    idle->PenDownDirect(0);
    EXPECT_TRUE(idle->HighlightShown());
    const int figures = window->Doc().Store().Count();
    GuiEvent up;
    up.point = window->Services().WorldToPixel(BcdPoint(N(-3), N(-3)));
    idle->PenUp(up);
    EXPECT_FALSE(idle->HighlightShown());
    EXPECT_EQ(source->asked, 2);
    EXPECT_EQ(window->Doc().Store().Count(), figures);
    EXPECT_EQ(current(), segmentTool);

    // Nothing offered: no frame. A pen that went down here is no drop.
    GuiSetFocus(source);
    idle = dynamic_cast<GeoIdleTool*>(current());
    ASSERT_NE(idle, nullptr);
    held.Assign(idle);
    source->offers = false;
    idle->PenDownDirect(0);
    EXPECT_FALSE(idle->HighlightShown());
    source->asked = 0;
    idle->PenDown(up);
    idle->PenUp(up);
    EXPECT_EQ(source->asked, 0);

    // A command chosen meanwhile keeps its tool when the focus comes back.
    Signal(GeoCmd::kSelect, 8);
    GuiTool* const chosen = current();
    EXPECT_NE(dynamic_cast<GeoSelectTool*>(chosen), nullptr);
    GuiSetFocus(window);
    EXPECT_EQ(current(), chosen);
    window->Parent()->Remove(source, false);
    delete source;
}

}  // namespace
}  // namespace tl
