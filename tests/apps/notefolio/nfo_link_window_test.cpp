// Geometry link rows in the notebook window: the run button, the field's
// target, and the linked objects the document keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_figure_link.h"
#include "apps/geometry/geo_window.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "gui/gui_message_window.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "nfo_window_fixture.h"

namespace tl {
namespace {

class MeasuredFigure : public OsRefObject {
public:
    int ObjectType() const override { return 1; }
};

// The Geometry side of a link: records the texts it is sent.
class MeasurementPort : public OsRefLink {
public:
    explicit MeasurementPort(StoredCollection* owner) { Init(owner, new MeasuredFigure); }
    int ObjectType() const override { return 77; }
    OsRefItem* Produce() override { return new GeoExprTextItem(MbString("0")); }
    int Accept() override {
        if (auto* item = dynamic_cast<GeoExprTextItem*>(Channel()->Current())) taken.emplace_back(item->text.Text());
        return 0;
    }
    std::vector<std::string> taken;
};

class NfoLinkWindowTest : public NfoWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NE(Launch(), nullptr);
        row = window->Column().NewRow(kNfoLinkRowMarker, false, nullptr);
        editor = NfoLinkEditor(row);
        ASSERT_NE(editor, nullptr);
        Focus(row);
        OsCurrentApplication()->SetInputHandler(nullptr);
    }
    int TextLinks() const {
        int n = 0;
        for (int i = 0; i < window->Doc().Members().Count(); ++i)
            n += dynamic_cast<GeoExprTextLink*>(window->Doc().MemberAt(i)) != nullptr;
        return n;
    }

    GuiObject* row = nullptr;
    NfoMathExprEditor* editor = nullptr;
};

TEST_F(NfoLinkWindowTest, TheRunButtonRefusesABadEntryAndStoresAGoodOneWithUndo) {
    editor->SetText(MbString("1+"), false);
    bool boxShown = false;
    script.Then([&] { Send(Signal(NfoCmd::kRun)); });
    script.Then([&] { boxShown = dynamic_cast<GuiMessageWindow*>(pm->KeyOwner()) != nullptr; });
    script.Key(13);
    Run();
    EXPECT_TRUE(boxShown) << "the error is shown";
    EXPECT_EQ(OsCurrentApplication()->InputHandlerObject(), nullptr) << "no undo record";
    EXPECT_STREQ(editor->Value()->GetText().Text(), "");
    EXPECT_EQ(window->CurrentRow(), row);

    editor->SetText(MbString("x^2"), false);
    Send(Signal(NfoCmd::kRun));
    EXPECT_STREQ(editor->Value()->GetText().Text(), "x^2");
    EXPECT_EQ(window->CurrentRow(), row);
    ASSERT_NE(OsCurrentApplication()->InputHandlerObject(), nullptr);
    OsCurrentApplication()->InputHandlerObject()->Run();
    EXPECT_STREQ(editor->Value()->GetText().Text(), "");
    EXPECT_STREQ(editor->GetText(false).Text(), "");
}

TEST_F(NfoLinkWindowTest, AStoredEntryAndItsUndoGoToTheLinkedMeasurement) {
    NfoDocument sheet;
    auto* port = new MeasurementPort(&sheet);
    auto* link = new GeoExprTextLink(&window->Doc(), editor->Value());
    OsRefLink::AddToList(port, link);
    ASSERT_EQ(link->Peer(), port);
    EXPECT_STREQ(editor->Value()->GetText().Text(), "0") << "joining takes the measurement's text";
    port->taken.clear();
    editor->SetText(MbString("2*a"), false);
    Send(Signal(NfoCmd::kRun));
    EXPECT_EQ(port->taken, (std::vector<std::string>{"2*a"}));
    OsCurrentApplication()->InputHandlerObject()->Run();
    EXPECT_EQ(port->taken, (std::vector<std::string>{"2*a", "0"})) << "the text before the entry goes back too";
    // The notebook's link goes before the sheet does.
    link->MarkChanged();
    window->Doc().ForEachMember();
}

TEST_F(NfoLinkWindowTest, ALinkFieldLinksInTheWindowsDocument) {
    EXPECT_EQ(editor->Target(), &window->Doc());
}

TEST_F(NfoLinkWindowTest, RemovingTheRowOrClearingAllLetsItsLinksGo) {
    GuiObject* other = window->Column().NewRow(kNfoLinkRowMarker, false, nullptr);
    NfoDocument& document = window->Doc();
    ASSERT_TRUE(document.AddMember(new GeoExprTextLink(&document, editor->Value())));
    ASSERT_TRUE(document.AddMember(new GeoExprTextLink(&document, NfoLinkEditor(other)->Value())));
    // A value no row shows any more.
    ASSERT_TRUE(document.AddMember(new GeoExprTextLink(&document, new GeoExprTextValue)));
    window->Column().RemoveRow(row, false, true, false);
    ASSERT_EQ(TextLinks(), 1);
    EXPECT_EQ(static_cast<GeoExprTextLink*>(document.MemberAt(0))->Value(), NfoLinkEditor(other)->Value());
    window->Column().ClearAll(true);
    EXPECT_EQ(TextLinks(), 0);
}

TEST_F(NfoLinkWindowTest, RefittingShowsAValueChangedElsewhereAndLeavesCurrentRowsAlone) {
    editor->SetText(MbString("x"), false);
    Send(Signal(NfoCmd::kRun));
    ASSERT_TRUE(editor->CaretShown());
    window->Editing().RefitLinkRows();
    EXPECT_TRUE(editor->CaretShown()) << "a row showing its value is left as it is";
    editor->Value()->SetText(MbString("[[1][2][3]]"));
    window->DocumentChanged();
    EXPECT_STREQ(editor->GetText(false).Text(), "[[1],[2],[3]]") << "shown as a matrix box";
    EXPECT_FALSE(editor->CaretShown());
}

// A link row copied (with a text row) and pasted: the copy shares the row's
// linked value, so both rows show what the measurement sends.
TEST_F(NfoLinkWindowTest, ACopiedLinkRowSharesItsValueAndFollowsTheSameMeasurement) {
    editor->SetText(MbString("x+1"), false);
    Send(Signal(NfoCmd::kRun));
    GuiObject* text = window->Column().NewRow(kNfoTextRowMarker, false, row);
    NfoRowEditor(text)->SetText(MbString("side"), false);
    std::vector<NfoRowSpan> spans(2);
    spans[0].row = row;
    spans[0].whole = true;
    spans[1].row = text;
    spans[1].whole = true;
    NfoDocument* rows = window->Clipboard().CopyRows(spans);
    ASSERT_NE(rows, nullptr);
    NfoClipData clip(rows);
    ASSERT_EQ(rows->RowCount(), 2);
    ASSERT_TRUE(NfoIsLinkRow(rows->Row(0)));
    EXPECT_EQ(NfoLinkEditor(rows->Row(0))->Value(), editor->Value());
    EXPECT_STREQ(NfoRowEditor(rows->Row(0))->GetText(false).Text(), "x+1");

    ASSERT_TRUE(window->Clipboard().InsertRowsFrom(*rows, text));
    NfoMathExprEditor* pasted = NfoLinkEditor(window->NextRow(text));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Value(), editor->Value());
    EXPECT_STREQ(NfoRowEditor(window->NextRow(window->NextRow(text)))->GetText(false).Text(), "side");
    // The measurement's new text reaches both rows.
    editor->Value()->SetText(MbString("7"));
    window->DocumentChanged();
    EXPECT_STREQ(pasted->GetText(false).Text(), "7");
    EXPECT_STREQ(editor->GetText(false).Text(), "7");
    // Removing one row keeps the value's links for the other.
    ASSERT_TRUE(window->Doc().AddMember(new GeoExprTextLink(&window->Doc(), editor->Value())));
    window->Column().RemoveRow(row, false, true, false);
    EXPECT_EQ(TextLinks(), 1);
}

GeoPenRecord SheetPen(int x, int y) {
    GeoPenRecord pen;
    pen.x = BcdValue::BcdValFromInt(x);
    pen.y = BcdValue::BcdValFromInt(y);
    pen.tolerance = BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(5);
    pen.precision = BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(100);
    return pen;
}

TEST_F(NfoLinkWindowTest, ASegmentsLengthLinkedToARowFollowsTheSegment) {
    GeoDocument sheet;
    sheet.BeginOperation();
    auto* segment = dynamic_cast<GeoEndedLine*>(sheet.DrawSegment(SheetPen(0, 0), SheetPen(2, 0)));
    ASSERT_NE(segment, nullptr);
    auto* port = new GeoValueLink(&sheet, segment);
    auto* link = new GeoExprTextLink(&window->Doc(), editor->Value());
    OsRefLink::AddToList(port, link);
    ASSERT_EQ(link->Peer(), port);
    EXPECT_STREQ(editor->Value()->GetText().Text(), "2");
    Drain();
    EXPECT_STREQ(editor->GetText(false).Text(), "2") << "the arriving text refits the row";

    sheet.DragPoint(segment->EndB(), BcdPoint(BcdValue::BcdValFromInt(1), BcdValue::BcdValFromInt(0)),
                    BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(100));
    port->Offer();
    Drain();
    EXPECT_STREQ(editor->Value()->GetText().Text(), "3");
    EXPECT_STREQ(editor->GetText(false).Text(), "3");
    link->MarkChanged();
    window->Doc().ForEachMember();
    port->MarkChanged();
    sheet.ForEachMember();
}

// A point driven round a circle in the Geometry strip below: each step of
// the run reaches the row linked to the point.
TEST_F(NfoLinkWindowTest, AnAnimationStepInTheGeometryStripUpdatesALinkedRow) {
    auto* strip = static_cast<NfoStripRow*>(window->Column().NewRow(206, false, row));
    Drain();
    ASSERT_EQ(window->Strips().OpenStrip(strip), 0);
    Drain();
    auto* geometry = dynamic_cast<GeoWindow*>(OsCurrentApplication()->LowerWindow());
    ASSERT_NE(geometry, nullptr);
    GeoDocument& sheet = geometry->Doc();
    sheet.BeginOperation();
    GeoFigure* circle = sheet.DrawCircle(SheetPen(0, 0), SheetPen(2, 0));
    GeoFigure* point = sheet.NewLabelledPoint(BcdValue::BcdValFromInt(-2), BcdValue::BcdValFromInt(0), 1, true);
    auto* relation = new GeoDependent53(point, circle, BcdValue::BcdValFromInt(0), BcdValue::BcdValFromInt(0),
                                        BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(2));
    ASSERT_EQ(sheet.Store().Add(relation), nullptr);
    sheet.Animation().AddAnimated(relation);
    ASSERT_TRUE(sheet.Animation().SetSteps(4));
    ASSERT_EQ(sheet.Store().Rebuild(), 0);
    auto* port = new GeoValueLink(&sheet, point);
    auto* link = new GeoExprTextLink(&window->Doc(), editor->Value());
    OsRefLink::AddToList(port, link);
    Drain();
    const std::string before = editor->Value()->GetText().Text();
    const std::string shownBefore = editor->GetText(false).Text();
    ASSERT_FALSE(before.empty());

    geometry->Runner().Go(0);
    ASSERT_TRUE(geometry->Runner().Running());
    ASSERT_STREQ(editor->Value()->GetText().Text(), before.c_str()) << "Go alone moves nothing";
    GuiMessage tick;
    tick.type = GuiMsg::kTimer;
    tick.data = GeoAnimationRunner::kTimer;
    tick.target = geometry;
    geometry->Message(tick);
    ASSERT_TRUE(geometry->Runner().Running());
    Drain();
    EXPECT_STRNE(editor->Value()->GetText().Text(), before.c_str());
    EXPECT_TRUE(editor->ShowsValue()) << "the row shows the step";
    EXPECT_NE(editor->GetText(false).Text(), shownBefore);
    geometry->Runner().StopAnimation();
}

}  // namespace
}  // namespace tl
