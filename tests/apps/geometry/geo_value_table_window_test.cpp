// The animation table through the Geometry window: the table command measures
// along a run into the window of the other half, reuses that window, and the
// window's view and Edit commands act on the selected columns.
#include "apps/geometry/geo_value_table_window.h"

#include <gtest/gtest.h>

#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/geo_window.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "numbers/bcd_fallback.h"
#include "os/os_app_fixture.h"
#include "os/os_application.h"

namespace tl {
namespace table_window_test {

BcdValue Int(int n) { return BcdValue::BcdValFromInt(n); }

GeoPenRecord PenAt(int x, int y) {
    GeoPenRecord pen;
    pen.x = Int(x);
    pen.y = Int(y);
    pen.tolerance = Int(1) / 5;
    pen.precision = Int(1) / 100;
    return pen;
}

double AsDouble(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

class GeoValueTableWindowTest : public OsAppFixture {
protected:
    GeoValueTableWindowTest() {
        window = new GeoWindow(OsFullAppRect(), app, nullptr, true);
        app->AddWindow(window, true);
    }
    void Command(GuiObject* target, std::uint16_t command) {
        GuiMessage m;
        m.type = GuiSignalType(command, 8);
        m.target = target;
        target->Message(m);
    }
    static void Choose(std::initializer_list<GeoFigure*> figures, GeoDocument& doc) {
        doc.Store().List1().MarkAll(false);
        for (GeoFigure* f : figures) f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() | kGeoBSelected));
    }
    // A point driven once round a circle of radius 2 about the origin, in
    // three steps, and the segment from (-4, 0) to it selected: its length
    // runs 6, 2, 6.
    void AnimatedSegment() {
        GeoDocument& doc = window->Doc();
        auto* circle = new GeoCircle(Int(0), Int(0), Int(2));
        doc.Store().Insert(circle);
        GeoFigure* point = doc.DrawPoint(PenAt(2, 0));
        ASSERT_NE(point, nullptr);
        Choose({point, circle}, doc);
        Command(window, 2009);
        ASSERT_EQ(doc.Animation().Count(), 1);
        ASSERT_TRUE(doc.Animation().SetSteps(3));
        GeoFigure* segment = doc.DrawSegment(PenAt(-4, 0), PenAt(2, 0));
        ASSERT_NE(segment, nullptr);
        ASSERT_EQ(segment->TypeCode(), 10);
        Choose({segment}, doc);
        window->Measure().RefreshSelection();
        ASSERT_NE(window->Measure().CurrentMeasurement(), nullptr);
    }
    GeoValueTableWindow* TableWindow() {
        OsAppView* other = app->OtherWindow(window);
        return other != nullptr && other->TypeCode() == GeoValueTableWindow::kWindowType
                   ? static_cast<GeoValueTableWindow*>(other)
                   : nullptr;
    }
    GeoWindow* window = nullptr;
};

TEST_F(GeoValueTableWindowTest, TheTableMeasuresAlongARunAndReusesItsWindow) {
    Command(window, GeoCmd::kTable);
    EXPECT_EQ(TableWindow(), nullptr) << "no animation, no table";
    AnimatedSegment();
    Command(window, GeoCmd::kTable);
    GeoValueTableWindow* table = TableWindow();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->IsDependent());
    ASSERT_EQ(table->Table().ColumnCount(), 1);
    const GeoValueColumn& column = *table->Table().ColumnAt(0).column;
    ASSERT_EQ(column.Count(), 3);
    EXPECT_NEAR(AsDouble(column.Value(0)), 6.0, 1e-9);
    EXPECT_NEAR(AsDouble(column.Value(1)), 2.0, 1e-9);
    EXPECT_NEAR(AsDouble(column.Value(2)), 6.0, 1e-9);
    // The two halves: the table in the one the sheet does not use.
    EXPECT_EQ(app->UpperWindow() == window ? app->LowerWindow() : app->UpperWindow(), table);

    Command(window, GeoCmd::kTable);
    EXPECT_EQ(TableWindow(), table);
    EXPECT_EQ(table->Table().ColumnCount(), 2);
}

TEST_F(GeoValueTableWindowTest, TapsSelectColumnsAndTheEditMenuCopiesPastesAndMoves) {
    AnimatedSegment();
    Command(window, GeoCmd::kTable);
    Command(window, GeoCmd::kTable);
    GeoValueTableWindow* table = TableWindow();
    ASSERT_NE(table, nullptr);
    GeoValueTableView* view = table->View();
    GuiToolRef tool;
    view->PeekTool(tool);
    ASSERT_TRUE(tool);
    const auto tap = [&](int x) {
        GuiEvent e;
        e.point = GuiPackPoint(static_cast<std::int16_t>(x), 20);
        tool->PenDown(e);
        tool->PenUp(e);
    };
    tap(2 * GeoValueTableView::kColumnWidth + 3);  // right of the last column
    EXPECT_FALSE(table->Table().ColumnAt(0).Selected() || table->Table().ColumnAt(1).Selected());
    tap(GeoValueTableView::kColumnWidth + 3);
    EXPECT_TRUE(table->Table().ColumnAt(1).Selected());

    Command(table, GeoTableCmd::kCopy);
    const OsClipData* clip = app->GetClipboard();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsKind(GeoClipKind::kValueColumns));
    Command(table, GeoTableCmd::kPaste);
    ASSERT_EQ(table->Table().ColumnCount(), 3);
    EXPECT_FALSE(table->Table().ColumnAt(2).Selected());
    EXPECT_GE(view->Frame().Width(), 3 * GeoValueTableView::kColumnWidth) << "the view grows with its columns";

    Command(table, GeoTableCmd::kMoveToFront);
    EXPECT_TRUE(table->Table().ColumnAt(0).Selected());
    Command(table, GeoTableCmd::kCut);
    EXPECT_EQ(table->Table().ColumnCount(), 2);
    Command(table, GeoTableCmd::kSelectAll);
    Command(table, GeoTableCmd::kDelete);
    EXPECT_EQ(table->Table().ColumnCount(), 0);
    Command(table, GeoTableCmd::kPaste);
    Command(table, GeoTableCmd::kPaste);
    EXPECT_EQ(table->Table().ColumnCount(), 2);
    Command(table, GeoTableCmd::kClear);
    EXPECT_EQ(table->Table().ColumnCount(), 0);
}

// Dragging from the table: while the pen holds the view, the drag data
// request gets the selected columns in place of what it held.
TEST_F(GeoValueTableWindowTest, TheDragDataRequestTakesTheSelectedColumnsWhileThePenHoldsTheView) {
    AnimatedSegment();
    Command(window, GeoCmd::kTable);
    GeoValueTableWindow* table = TableWindow();
    ASSERT_NE(table, nullptr);
    const auto ask = [&] {
        std::unique_ptr<OsClipData> slot = std::make_unique<OsClipText>("before");
        GuiMessage m;
        m.type = GuiMsg::kDraggedClip;
        m.target = table;
        m.SetPointer0(&slot);
        table->Message(m);
        return slot;
    };
    GuiToolRef tool;
    table->View()->PeekTool(tool);
    GuiEvent e;
    e.point = GuiPackPoint(3, 20);
    tool->PenDown(e);
    EXPECT_EQ(dynamic_cast<GeoValueTableClip*>(ask().get()), nullptr) << "nothing selected yet";
    tool->PenUp(e);
    tool->PenDown(e);
    const std::unique_ptr<OsClipData> dragged = ask();
    ASSERT_NE(dynamic_cast<GeoValueTableClip*>(dragged.get()), nullptr);
    EXPECT_EQ(static_cast<GeoValueTableClip*>(dragged.get())->Columns().size(), 1u);
    tool->PenUp(e);
    GuiSetPointerOwner(nullptr);
    EXPECT_EQ(dynamic_cast<GeoValueTableClip*>(ask().get()), nullptr) << "the pen is elsewhere";
}

// New and Clear All close the table: it belongs to the sheet that goes.
TEST_F(GeoValueTableWindowTest, ClearingTheSheetClosesTheTable) {
    AnimatedSegment();
    Command(window, GeoCmd::kTable);
    ASSERT_NE(TableWindow(), nullptr);
    window->Files().ClearSheet();
    EXPECT_EQ(TableWindow(), nullptr);
    EXPECT_EQ(window->Doc().Animation().Count(), 0);
}

TEST(GeoValueTableCells, CellsShowNormalTextInEightCharactersAndUndefinedForNoValue) {
    BcdValue undefined;
    undefined.BcdValSetKind(0);
    EXPECT_EQ(GeoValueTableView::CellText(undefined), "Undefined");
    EXPECT_EQ(GeoValueTableView::CellText(BcdValue::BcdValFromInt(-12)), "-12");
    const std::string third = GeoValueTableView::CellText(BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(3));
    EXPECT_LE(third.size(), 8u) << third;
    EXPECT_EQ(third.rfind("0.333", 0), 0u) << third;
}

}  // namespace table_window_test
}  // namespace tl
