// The measurement bar of the Geometry window: the selected figure's value in
// the value box, a typed value that moves the figures, and the lock box.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_message.h"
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
    std::string Box() const { return window->ValueBox()->Text() != nullptr ? window->ValueBox()->Text() : ""; }
    void Type(const char* text) {
        window->ValueBox()->SetText(text);
        Signal(GeoCmd::kValueBox, 13);
    }
    void Tap(int x, int y) {
        GuiEvent e;
        e.point = window->WorldToPixel(BcdPoint(N(x), N(y)));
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
        window->PickFigure(window->WorldToPixel(BcdPoint(N(3) / 2, N(2))), true, &picked);
        EXPECT_EQ(picked, segment);
        return segment;
    }
    GeoWindow* window = nullptr;
};

TEST_F(GeoWindowMeasureTest, TheBarIsGreyWithoutASelectionAndShowsTheSelectedSegmentsLength) {
    ASSERT_NE(window->ValueBox(), nullptr);
    EXPECT_EQ(window->ValueBox()->GetStyle() & GuiEditLine::kEditable, 0);
    EXPECT_EQ(Box(), "");
    GeoFigure* segment = SelectedSegment();
    ASSERT_NE(window->CurrentMeasurement(), nullptr);
    EXPECT_EQ(window->CurrentMeasurement()->Kind(), 1);
    EXPECT_EQ(window->CurrentMeasurement()->Operand(0), segment);
    EXPECT_NE(window->ValueBox()->GetStyle() & GuiEditLine::kEditable, 0);
    EXPECT_EQ(Box(), "5");
    EXPECT_FALSE(window->LockBox()->IsChecked());
    // A press on nothing deselects: the bar empties and greys again.
    window->PickFigure(window->WorldToPixel(BcdPoint(N(-6), N(5))), true, nullptr);
    EXPECT_EQ(window->CurrentMeasurement(), nullptr);
    EXPECT_EQ(Box(), "");
    EXPECT_EQ(window->ValueBox()->GetStyle() & GuiEditLine::kEditable, 0);
}

TEST_F(GeoWindowMeasureTest, ATypedLengthFixesTheSegmentAndARefusedOneChangesNothing) {
    GeoFigure* segment = SelectedSegment();
    Type("10");
    EXPECT_NEAR(Length(segment), 10.0, 1e-9);
    EXPECT_EQ(Box(), "10");
    EXPECT_TRUE(window->LockBox()->IsChecked());
    // A new length replaces the lock in one operation.
    Type("7");
    EXPECT_NEAR(Length(segment), 7.0, 1e-9);
    EXPECT_TRUE(window->LockBox()->IsChecked());
    Type("abc");
    EXPECT_NEAR(Length(segment), 7.0, 1e-9);
    EXPECT_EQ(Box(), "7");
    // Clearing the lock box frees the length.
    window->LockBox()->SetChecked(false);
    Signal(GeoCmd::kLockBox, 10);
    EXPECT_FALSE(window->LockBox()->IsChecked());
    EXPECT_FALSE(window->CurrentMeasurement()->IsFixed(window->Doc().Store()));
    EXPECT_NEAR(Length(segment), 7.0, 1e-9);
}

}  // namespace
}  // namespace tl
