// The Geometry measurement bar through the real program: two points drawn
// with the pen and selected, their distance in the value box, a distance
// typed there and entered, and the points moving apart to keep it; a
// segment's length fixed from the box, its code chosen again to put it on
// the sheet, the Properties and Measurement commands on what is selected,
// and an attached angle picked whole, copied and pasted. The session checks
// after every event that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "apps/geometry/figures/geo_angle_attachment.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_toggle_button.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "numbers/bcd_fallback.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "plot/geo_distance.h"
#include "base/os_clip_data.h"

namespace tl {
namespace {

class GeometryMeasureEndToEnd : public test::HandheldSession {
protected:
    static GeoWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GeoWindow*>(app->WindowOfType(GeoWindow::kWindowType)) : nullptr;
    }
    static std::string Box() {
        const char* t = Window()->Measure().ValueBox()->Text();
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
    static int CountOfType(int code) {
        int n = 0;
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == code) ++n;
        return n;
    }
    static double SegmentLength() {
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == 10) {
                const BcdSegment s = static_cast<const GeoEndedLine*>(f)->GetEndPoints();
                return BcdFallbackRealToDouble(GeoPointDistance(s.start, s.end).Real());
            }
        ADD_FAILURE() << "no segment";
        return 0;
    }
    // The segment's ends on the screen, in pixels apart.
    static int SegmentPixels() {
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == 10) {
                const BcdSegment s = static_cast<const GeoEndedLine*>(f)->GetEndPoints();
                return GuiPackedX(Window()->Services().WorldToPixel(s.end)) - GuiPackedX(Window()->Services().WorldToPixel(s.start));
            }
        return 0;
    }
    static bool Enabled(std::uint16_t command) {
        GuiMenuItem* item = GuiMenuFindItem(Window()->MenuBar(), command);
        return item != nullptr && item->IsEnabled();
    }
    void ClearBoxAndType(const std::string& text) {
        TapOn([] { return static_cast<GuiObject*>(Window()->Measure().ValueBox()); });
        Key(Qt::Key_End);
        for (int i = 0; i < 12; ++i) Key(Qt::Key_Backspace);
        if (!text.empty()) Type(text);
        Key(Qt::Key_Return);
    }
    // The value box as the LCD shows it, row by row from its left edge.
    using Pixels = std::vector<std::vector<bool>>;
    static Pixels BoxPixels() {
        const GuiRaster lcd = LcdRaster();
        const GuiRect& box = Window()->Measure().ValueBox()->Frame();
        Pixels pixels;
        for (int y = box.top + 1; y < box.bottom; ++y) {
            pixels.emplace_back();
            for (int x = box.left + 1; x < box.right; ++x) pixels.back().push_back(((lcd.rows[y][x >> 3] >> (7 - (x & 7))) & 1) != 0);
        }
        return pixels;
    }
    // Only the columns left of the focused box's caret, which is drawn in
    // the column before its cursor point: after an entry the caret follows
    // the text.
    static Pixels LeftOfCaret(Pixels pixels) {
        const GuiEditLine* box = Window()->Measure().ValueBox();
        const std::size_t n = static_cast<std::size_t>(std::max(0, box->CursorPoint().x - 1 - (box->Frame().left + 1)));
        for (auto& row : pixels) row.resize(std::min(n, row.size()));
        return pixels;
    }
    // The button's drop-down opened with its arrow, and the cell that
    // shows the id tapped in its middle.
    void ChooseInGrid(std::function<GuiIconButton*()> button, std::uint16_t id) {
        TapOn([button] { return static_cast<GuiObject*>(button()->Arrow()); });
        Then([this, button, id] {
            GuiIconButton* b = button();
            ASSERT_NE(b->Grid(), nullptr);
            const GuiIconGrid& grid = *b->Grid();
            const int index = b->FindIndex(id);
            const GuiRect& f = grid.Frame();
            int sx = 0, sy = 0, n = 0;
            for (int y = f.top; y <= f.bottom; ++y)
                for (int x = f.left; x <= f.right; ++x)
                    if (grid.CellAt(GuiPackPoint(x, y)) == index) sx += x, sy += y, ++n;
            ASSERT_GT(n, 0);
            Tap(sx / n, sy / n);
        });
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
        EXPECT_EQ(Window()->Measure().CurrentMeasurement(), nullptr);
        EXPECT_EQ(Box(), "");
    });
    TapMenu({"Edit", "Select All"});
    double before = 0;
    Then([&before] {
        ASSERT_NE(Window()->Measure().CurrentMeasurement(), nullptr);
        EXPECT_EQ(Window()->Measure().CurrentMeasurement()->Kind(), 18);
        before = Distance();
        EXPECT_GT(before, 0.5);
        EXPECT_NEAR(std::stod(Box()), before, 1e-3);
        EXPECT_FALSE(Window()->Measure().LockBox()->IsChecked());
    });
    // The bar sits on the tool bar's second page: the page button at the
    // bar's right end shows it.
    Tap(153, 23);
    ExpectScreen("geometry_measure_bar");
    TapOn([] { return static_cast<GuiObject*>(Window()->Measure().ValueBox()); });
    Key(Qt::Key_End);
    for (int i = 0; i < 12; ++i) Key(Qt::Key_Backspace);
    Type("12");
    Then([] { EXPECT_EQ(Box(), "12"); });
    Key(Qt::Key_Return);
    Then([] {
        EXPECT_NEAR(Distance(), 12.0, 1e-6);
        EXPECT_EQ(Box(), "12");
        EXPECT_TRUE(Window()->Measure().LockBox()->IsChecked());
    });
    ASSERT_TRUE(Run());
}

// A segment tapped with the select tool: its length in the box, a typed
// length that fixes it (the drawing follows), a refused text, the code chosen
// again in the selector that puts the length on the sheet, and Pin with
// nothing selected.
TEST_F(GeometryMeasureEndToEnd, ASegmentsLengthIsFixedFromTheBoxAndPutOnTheSheet) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(40, 120);
    Tap(80, 120);
    TapMenu({"View", "Select"});
    Tap(60, 120);
    double before = 0;
    int pixels = 0;
    Then([&] {
        ASSERT_NE(Window()->Measure().CurrentMeasurement(), nullptr);
        EXPECT_EQ(Window()->Measure().CurrentMeasurement()->Kind(), 1);
        ASSERT_NE(Window()->Measure().CodeSelector(), nullptr);
        EXPECT_EQ(Window()->Measure().CodeSelector()->CurrentId(), 2070);
        before = SegmentLength();
        pixels = SegmentPixels();
        EXPECT_NEAR(std::stod(Box()), before, 1e-3);
        EXPECT_TRUE(Enabled(2207));
        EXPECT_FALSE(Enabled(2194));
    });
    Tap(153, 23);
    ExpectScreen("geometry_measure_segment");
    ClearBoxAndType("6");
    Then([&] {
        EXPECT_NEAR(SegmentLength(), 6.0, 1e-6);
        EXPECT_EQ(Box(), "6");
        EXPECT_TRUE(Window()->Measure().LockBox()->IsChecked());
        // Without an anchor the whole sheet is scaled and the view with it:
        // the segment keeps its pixels.
        EXPECT_EQ(SegmentPixels(), pixels);
    });
    ExpectScreen("geometry_measure_fixed");
    ClearBoxAndType("abc");
    Then([] {
        EXPECT_NEAR(SegmentLength(), 6.0, 1e-6);
        EXPECT_EQ(Box(), "6");
    });
    // The code already shown, chosen again: the length goes on the sheet.
    TapOn([] { return static_cast<GuiObject*>(Window()->Measure().CodeSelector()->Face()); });
    Then([] {
        ASSERT_EQ(CountOfType(57), 1);
        ASSERT_NE(Window()->Measure().CodeSelector(), nullptr);
        EXPECT_TRUE(Window()->Measure().CodeSelector()->IsShown());
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (auto* m = dynamic_cast<GeoMeasureFigure*>(f)) EXPECT_STREQ(m->DisplayText().Text(), "Length: 6.00");
    });
    ExpectScreen("geometry_measure_figure");
    // Nothing selected: Pin takes every text.
    Tap(100, 200);
    Then([] { EXPECT_EQ(Window()->Measure().CurrentMeasurement(), nullptr); });
    TapMenu({"Edit", "Properties", "Pin"});
    Then([] {
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (f->TypeCode() == 57) EXPECT_TRUE(f->IsPinned());
    });
    ASSERT_TRUE(Run());
}

// Two points and a pasted text selected have no measurement: only Hide is
// left among the Properties; Attached Angle asks for two lines; the math
// text alone, emptied in the value box, is deleted.
TEST_F(GeometryMeasureEndToEnd, PropertiesOfAMixedSelectionAndAnEmptiedMathText) {
    Open();
    TapMenu({"Draw", "Point"});
    Tap(40, 150);
    Tap(90, 150);
    Then([] { OsCurrentApplication()->SetClipboard(std::make_unique<OsClipText>("hello")); });
    TapMenu({"Edit", "Paste"});
    Then([] { EXPECT_EQ(CountOfType(59), 1); });
    TapMenu({"Edit", "Select All"});
    Then([] {
        EXPECT_EQ(Window()->Measure().CurrentMeasurement(), nullptr);
        EXPECT_TRUE(Enabled(GeoCmd::kHide));
        for (std::uint16_t c : {GeoCmd::kShowName, GeoCmd::kHideName, GeoCmd::kThicker, GeoCmd::kThinner,
                                GeoCmd::kPin, GeoCmd::kUnpin, GeoCmd::kNumberFormat})
            EXPECT_FALSE(Enabled(c)) << c;
    });
    TapMenu({"Draw", "Attached Angle"});
    Then([] { EXPECT_EQ(Window()->PromptText(), "Need 2 lines selected"); });
    // The points go; the math text alone is measured by its contents.
    TapMenu({"Edit", "Select All"});
    Then([] {
        for (GeoFigure* f : Window()->Doc().Store().List2().Visible())
            if (f->TypeCode() == 7) f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() & ~kGeoBSelected));
        Window()->Measure().RefreshSelection();
        ASSERT_NE(Window()->Measure().CurrentMeasurement(), nullptr);
        EXPECT_EQ(Window()->Measure().CurrentMeasurement()->Kind(), 24);
        EXPECT_EQ(Box(), "hello");
    });
    Tap(153, 23);
    ClearBoxAndType("");
    Then([] {
        EXPECT_EQ(CountOfType(59), 0);
        EXPECT_EQ(CountOfType(7), 2);
    });
    ASSERT_TRUE(Run());
}

// An attached angle on two segments from one end: a tap on its arc selects
// both halves (the LCD shows the arc's mark and the value framed), and Copy
// and Paste bring the angle across once, as the fixed text of its value.
TEST_F(GeometryMeasureEndToEnd, AnAttachedAngleIsPickedWholeAndPastedAsItsValue) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(40, 150);
    Tap(100, 150);
    TapMenu({"Draw", "Line Segment"});
    Tap(40, 150);
    Tap(40, 100);
    TapMenu({"View", "Select"});
    Tap(70, 150);
    Tap(40, 125);
    Then([] {
        ASSERT_NE(Window()->Measure().CurrentMeasurement(), nullptr);
        EXPECT_EQ(Window()->Measure().CurrentMeasurement()->Kind(), 17);
    });
    TapMenu({"Draw", "Attached Angle"});
    Then([] { EXPECT_EQ(CountOfType(57), 2); });
    // Nothing selected, then the arc's middle, 20 pixels up the bisector.
    Tap(120, 200);
    Tap(54, 136);
    std::string shown;
    Then([&shown] {
        int selected = 0;
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (auto* m = dynamic_cast<GeoMeasureFigure*>(f)) {
                selected += m->IsSelected();
                if (m->AttachMode() == kGeoAttachAngleValue) shown = m->DisplayText().Text();
            }
        EXPECT_EQ(selected, 2);
        EXPECT_EQ(shown, "90.00");
    });
    ExpectScreen("geometry_attached_angle_picked");
    TapMenu({"Edit", "Copy"});
    Then([&shown] {
        MbString text;
        OsCurrentApplication()->GetClipboard()->Dispatch(&text, OsClipKind::kText);
        EXPECT_EQ(std::string(text.Text()), shown);
    });
    TapMenu({"Edit", "Paste"});
    Then([&shown] {
        EXPECT_EQ(CountOfType(57), 2);
        ASSERT_EQ(CountOfType(59), 1);
        for (GeoFigure* f : Window()->Doc().Store().List1().Visible())
            if (auto* text = dynamic_cast<GeoMathTextFigure*>(f)) EXPECT_EQ(std::string(text->BoxText().Text()), shown);
    });
    ExpectScreen("geometry_attached_angle_pasted");
    ASSERT_TRUE(Run());
}

// One circle's rim selected, and its measures chosen one after another in
// the bar's selector: each shows its own value at once, never the value of
// the measure chosen before it.
TEST_F(GeometryMeasureEndToEnd, EachChosenMeasureOfACircleShowsItsOwnValue) {
    Open();
    TapMenu({"Draw", "Circle"});
    Tap(80, 120);
    Tap(105, 120);
    TapMenu({"View", "Select"});
    Tap(80, 95);
    double radius = 0;
    Then([&radius] {
        ASSERT_NE(Window()->Measure().CurrentMeasurement(), nullptr);
        ASSERT_EQ(Window()->Measure().CurrentMeasurement()->Kind(), 4);
        BcdValue x, y, r;
        Window()->Measure().CurrentMeasurement()->Operand(0)->GetCircle(x, y, r);
        radius = BcdFallbackRealToDouble(r.Real());
        ASSERT_GT(radius, 0.5);
    });
    Tap(153, 23);
    const double pi = 3.14159265358979;
    struct Case {
        GeoProp code;
        double (*value)(double r, double pi);
    };
    const Case cases[] = {
        {GeoProp::Area, [](double r, double p) { return p * r * r; }},
        {GeoProp::Perimeter, [](double r, double p) { return 2 * p * r; }},
        {GeoProp::Radius, [](double r, double) { return r; }},
    };
    for (const Case& c : cases) {
        ChooseInGrid([] { return Window()->Measure().CodeSelector(); }, static_cast<std::uint16_t>(c.code));
        Then([&radius, c, pi] {
            ASSERT_EQ(Window()->Measure().CurrentMeasurement()->Property(), c.code);
            EXPECT_NEAR(std::stod(Box()), c.value(radius, pi), 0.01) << static_cast<int>(c.code);
        });
        // What the LCD shows in the box, not only what the box holds.
        ExpectScreen("geometry_measure_circle_" + std::to_string(static_cast<int>(c.code)));
    }
    Screenshot("geometry-measure-circle");
    ASSERT_TRUE(Run());
}

// After an entry the box shows the value with the caret after it, where the
// next keys go: a Backspace and a digit there make a new length.
TEST_F(GeometryMeasureEndToEnd, AfterAnEntryTheNextKeysEditTheEndOfTheValue) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(40, 120);
    Tap(80, 120);
    TapMenu({"View", "Select"});
    Tap(60, 120);
    Tap(153, 23);
    ClearBoxAndType("10");
    Then([] {
        GuiEditLine* box = Window()->Measure().ValueBox();
        ASSERT_TRUE(box->HasStatus(GuiStatus::kInFocusChain));
        EXPECT_EQ(Box(), "10");
        EXPECT_EQ(box->Cursor(), 2);
    });
    ExpectScreen("geometry_measure_entered_caret");
    Key(Qt::Key_Backspace);
    Type("2");
    Key(Qt::Key_Return);
    Then([] {
        EXPECT_NEAR(SegmentLength(), 12.0, 1e-6);
        EXPECT_EQ(Box(), "12");
    });
    ASSERT_TRUE(Run());
}

// A triangle's side measured with the bar open, then another side tapped:
// the box on the LCD shows the new side's length at once, without a tap on
// the box.
TEST_F(GeometryMeasureEndToEnd, SelectingAnotherSideShowsItsLengthOnTheLcd) {
    Open();
    TapMenu({"Draw", "Special Shape", "Triangle"});
    Drag(40, 70, 120, 170);
    TapMenu({"View", "Select"});
    Tap(20, 210);
    Tap(60, 170);
    // The pen's press empties the status line; its lift names the selection.
    Then([] { EXPECT_EQ(Window()->PromptText(), "Length"); });
    Tap(152, 22);
    Then([] { EXPECT_EQ(Box(), "5.16129"); });
    Tap(20, 215);
    Then([] {
        EXPECT_EQ(Window()->Measure().CurrentMeasurement(), nullptr);
        EXPECT_EQ(Window()->PromptText(), "");
    });
    Tap(54, 147);
    Then([] {
        EXPECT_EQ(Box(), "7.394348");
        EXPECT_EQ(Window()->PromptText(), "Length");
    });
    ExpectScreen("geometry_measure_side_ab");
    Screenshot("geometry-measure-side");
    ASSERT_TRUE(Run());
}

// The toggle tool of the tool bar's first button: a tap on a segment adds it
// to the selection, and the bar and the status line show it; a second tap
// takes it out, and both empty again.
TEST_F(GeometryMeasureEndToEnd, TheToggleToolShowsTheSelectionItChanges) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(40, 120);
    Tap(100, 120);
    ChooseInGrid([] { return Window()->Tools().ToolButton(0); }, GeoCmd::kToggleSelect);
    Tap(153, 23);
    Tap(70, 120);
    Then([] {
        ASSERT_NE(Window()->Measure().CurrentMeasurement(), nullptr);
        EXPECT_NEAR(std::stod(Box()), SegmentLength(), 1e-5);
        EXPECT_EQ(Window()->PromptText(), "Length");
    });
    ExpectScreen("geometry_toggle_selected");
    Tap(70, 120);
    Then([] {
        EXPECT_EQ(CountOfType(10), 1);
        EXPECT_EQ(Window()->Measure().CurrentMeasurement(), nullptr);
        EXPECT_EQ(Box(), "");
        EXPECT_EQ(Window()->PromptText(), "");
    });
    ASSERT_TRUE(Run());
}

// A length typed and entered, then undone: the bar shows the length the
// segment has again, unlocked, and Enter does not bring the undone one back.
TEST_F(GeometryMeasureEndToEnd, UndoShowsTheUndoneLengthInTheBar) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(40, 120);
    Tap(80, 120);
    TapMenu({"View", "Select"});
    Tap(60, 120);
    std::string before;
    Then([&before] {
        ASSERT_NE(Window()->Measure().CurrentMeasurement(), nullptr);
        before = Box();
    });
    Tap(153, 23);
    // The box as the LCD shows it before the edit: the same after Undo.
    Pixels shownBefore;
    Then([&shownBefore] { shownBefore = BoxPixels(); });
    ClearBoxAndType("10");
    Then([&shownBefore] {
        EXPECT_NEAR(SegmentLength(), 10.0, 1e-6);
        EXPECT_TRUE(Window()->Measure().LockBox()->IsChecked());
        EXPECT_TRUE(LeftOfCaret(BoxPixels()) != LeftOfCaret(shownBefore));
    });
    TapMenu({"Edit", "Undo/Redo"});
    Then([&before, &shownBefore] {
        EXPECT_NEAR(SegmentLength(), std::stod(before), 1e-3);
        EXPECT_EQ(Box(), before);
        EXPECT_FALSE(Window()->Measure().LockBox()->IsChecked());
        EXPECT_TRUE(LeftOfCaret(BoxPixels()) == LeftOfCaret(shownBefore)) << "the LCD's box still shows the undone length";
        EXPECT_EQ(Window()->PromptText(), "Length");
    });
    ExpectScreen("geometry_measure_undone");
    TapOn([] { return static_cast<GuiObject*>(Window()->Measure().ValueBox()); });
    Key(Qt::Key_Return);
    Then([&before] { EXPECT_NEAR(SegmentLength(), std::stod(before), 1e-3); });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// Back in the sheet from the other half: the bar and the status line show
// the selection again, though main memory did not change meanwhile.
TEST_F(GeometryMeasureEndToEnd, BackFromTheOtherHalfTheSelectionIsShownAgain) {
    Open();
    TapMenu({"Draw", "Line Segment"});
    Tap(40, 80);
    Tap(100, 80);
    TapMenu({"View", "Select"});
    Tap(70, 80);
    Tap(153, 23);
    std::string length;
    Then([&length] {
        ASSERT_NE(Window()->Measure().CurrentMeasurement(), nullptr);
        length = Box();
        EXPECT_FALSE(length.empty());
    });
    TapMenu({"Edit", "Animate", "Edit Animations"});
    Then([] {
        ASSERT_NE(OsCurrentApplication()->ActiveWindow(), Window());
        EXPECT_EQ(Window()->PromptText(), "");
    });
    // The sheet's half takes the focus again.
    Click(HostCmd::kSwap);
    Then([&length] {
        ASSERT_EQ(OsCurrentApplication()->ActiveWindow(), Window());
        EXPECT_EQ(Box(), length);
        EXPECT_EQ(Window()->PromptText(), "Length");
        // The status line's text is on the LCD, not only in its field.
        const GuiRaster lcd = LcdRaster();
        int ink = 0;
        for (int y = 231; y < lcd.height; ++y)
            for (int x = 0; x < 100; ++x) ink += (lcd.rows[y][x >> 3] >> (7 - (x & 7))) & 1;
        EXPECT_GT(ink, 20);
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
