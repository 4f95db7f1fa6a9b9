// The sheet document: storing cells and its bounds, pasting texts and trees,
// inserting and deleting rows and columns, copies that share cells, and the
// messages it posts.
#include <string>
#include <utility>
#include <vector>

#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_parse.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_text_box.h"
#include "os/os_app_view.h"
#include "sheet_fixture.h"

namespace tl::test {
namespace {

class SheetDocumentTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        GuiSetMessageQueue(&queue);
    }
    void TearDown() override {
        GuiSetMessageQueue(nullptr);
        SheetTest::TearDown();
    }

    std::string Edit(int row, int column) {
        const SheetCell* cell = doc.CellAt(row, column);
        return cell ? cell->EditText() : "none";
    }
    // Messages queued since the test began: (type, data).
    static std::vector<std::pair<int, int>> Queued() {
        std::vector<std::pair<int, int>> out;
        GuiMessageQueue* queue = GuiGetMessageQueue();
        GuiMessage m;
        while (queue && queue->Pop(m)) out.emplace_back(m.type, m.data);
        return out;
    }

    GuiMessageQueue queue;
    SheetDocument doc;
};

TEST_F(SheetDocumentTest, ANewSheetHasOneCellAndItsHeaderSizes) {
    EXPECT_EQ(doc.RowsInUse(), 1);
    EXPECT_EQ(doc.ColumnsInUse(), 1);
    EXPECT_EQ(doc.ColumnFormats().SizeAt(0), 20);  // the header column
    EXPECT_EQ(doc.ColumnFormats().SizeAt(3), 40);
    EXPECT_EQ(doc.RowFormats().SizeAt(5), 11);
    EXPECT_FALSE(doc.HasData());
    EXPECT_EQ(doc.FormatAt(4, 4), doc.DefaultCell());
}

TEST_F(SheetDocumentTest, StoringRaisesTheBoundsAndRefusesPositionsOutside) {
    doc.SetCellText("3", 3, 2, 2);
    EXPECT_EQ(doc.RowsInUse(), 3);
    EXPECT_EQ(doc.ColumnsInUse(), 2);
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(doc.HasData());
    EXPECT_EQ(Edit(3, 2), "3");

    doc.PutCell(1000, 1, new SheetCell);
    EXPECT_EQ(doc.PendingMessage(), 1504u);
    EXPECT_EQ(doc.RowsInUse(), 3);
    EXPECT_EQ(doc.CellAt(1000, 1), nullptr);
    doc.PutCell(1, 65, new SheetCell);
    EXPECT_EQ(doc.ColumnsInUse(), 2);
}

TEST_F(SheetDocumentTest, QuotedTextLosesItsQuotesAndModesSetExpressionEntry) {
    doc.SetCellText("\"1+2\"", 1, 1, 0);
    EXPECT_EQ(doc.CellAt(1, 1)->ContentKind(), kSheetText);
    EXPECT_EQ(*doc.CellAt(1, 1)->Text(), "1+2");
    doc.SetCellText("1+2", 2, 1, 0);
    EXPECT_EQ(doc.CellAt(2, 1)->ContentKind(), kSheetValue);
    doc.SetCellText("1+2", 3, 1, 1);
    EXPECT_EQ(doc.CellAt(3, 1)->ContentKind(), kSheetText);
}

TEST_F(SheetDocumentTest, PastedTextFillsRowsAndColumns) {
    doc.PasteText("1.5e3\tx\r\n2\t\t=A1+1", SheetPackPosition(1, 1));
    SheetRecalcAll(&doc);
    EXPECT_EQ(doc.CellAt(1, 1)->ContentKind(), kSheetValue);
    EXPECT_EQ(doc.CellAt(1, 1)->FormatResultText(), "1500");
    EXPECT_EQ(*doc.CellAt(1, 2)->Text(), "x");
    EXPECT_EQ(doc.CellAt(2, 1)->ContentKind(), kSheetValue);
    EXPECT_EQ(doc.CellAt(2, 3)->ContentKind(), kSheetFormula);
    EXPECT_EQ(doc.RowsInUse(), 2);
    EXPECT_EQ(doc.ColumnsInUse(), 3);

    std::string text = "1e3*x";
    EXPECT_FALSE(SheetTextToNumberText(text));  // reads as no real number: kept
    EXPECT_EQ(text, "1e3*x");
    text = "-4e2";
    EXPECT_TRUE(SheetTextToNumberText(text));
    EXPECT_EQ(text, "-4\xEE\x03" "2");
}

TEST_F(SheetDocumentTest, PastedTreesArePlacedDownAndAcross) {
    ExprNode* tree = nullptr;
    ASSERT_EQ(SheetParseCellText("{1,{2,3},A1}", nullptr, &tree), 0);
    doc.PasteTree(tree, 998, 1);
    CasFreeTreeWith(tree, std::free);
    EXPECT_EQ(Edit(998, 1), "1");
    EXPECT_EQ(Edit(999, 1), "2");  // a nested list goes across
    EXPECT_EQ(Edit(999, 2), "3");
    EXPECT_EQ(doc.PendingMessage(), 1504u);  // the third element fell off the sheet

    ASSERT_EQ(SheetParseCellText("[[1,x][A1+1,4]]", nullptr, &tree), 0);
    doc.PasteTree(tree, 1, 3);
    CasFreeTreeWith(tree, std::free);
    EXPECT_EQ(Edit(1, 4), "x");
    EXPECT_EQ(Edit(2, 3), "=A1+1");  // references make a formula
}

TEST_F(SheetDocumentTest, InsertingRowsMovesCellsAndReferences) {
    doc.SetCellText("=sum(A1:A5)", 1, 2, 2);
    doc.SetCellText("=A3", 2, 2, 2);
    doc.SetCellText("7", 3, 1, 2);
    doc.InsertRows(SheetRange::Make(2, 1, 2, kSheetColumns));
    EXPECT_EQ(Edit(1, 2), "=sum(A1:A6)");
    EXPECT_EQ(Edit(3, 2), "=A4");
    EXPECT_EQ(Edit(4, 1), "7");
    EXPECT_EQ(doc.CellAt(2, 2), nullptr);
    EXPECT_EQ(doc.RowsInUse(), 4);

    doc.DeleteRows(SheetRange::Make(2, 1, 2, kSheetColumns));
    EXPECT_EQ(Edit(2, 2), "=A3");
    EXPECT_EQ(Edit(1, 2), "=sum(A1:A5)");
    doc.DeleteRows(SheetRange::Make(3, 1, 3, kSheetColumns));
    EXPECT_EQ(Edit(2, 2), "=??");

    doc.SetCellText("=$B1", 1, 1, 2);
    doc.InsertColumns(SheetRange::Make(1, 1, kSheetRows, 1));
    EXPECT_EQ(Edit(1, 2), "=$C1");
    EXPECT_EQ(doc.ColumnsInUse(), 3);
}

TEST_F(SheetDocumentTest, InsertionBeyondTheLimitIsCutAndAnnounced) {
    doc.PutCell(998, 1, new SheetCell);
    Queued();
    doc.InsertRows(SheetRange::Make(2, 1, 6, kSheetColumns));
    EXPECT_EQ(doc.RowsInUse(), 999);
    const auto messages = Queued();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], std::make_pair(3888, 1505));
    EXPECT_EQ(messages[1].first, static_cast<int>(OsMsg::kDocumentChanged));
}

TEST_F(SheetDocumentTest, AnnouncingPostsTheChangeThenThePendingMessage) {
    doc.PutCell(1, 70, new SheetCell);
    Queued();
    doc.AnnounceChange();
    const auto messages = Queued();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].first, static_cast<int>(OsMsg::kDocumentChanged));
    EXPECT_EQ(messages[1], std::make_pair(3889, 1504));
    EXPECT_EQ(doc.PendingMessage(), 0u);
}

TEST_F(SheetDocumentTest, CopiesShareCellsUntilOneSideChanges) {
    doc.SetCellText("5", 1, 1, 2);
    doc.SetCellText("=A1*2", 2, 1, 2);
    SheetDocument copy(0, 0);
    ASSERT_TRUE(copy.CopyFrom(doc));
    EXPECT_EQ(copy.CellAt(1, 1), doc.CellAt(1, 1));
    copy.SetCellText("6", 1, 1, 2);
    EXPECT_NE(copy.CellAt(1, 1), doc.CellAt(1, 1));
    EXPECT_EQ(Edit(1, 1), "5");

    SheetDocument part(0, 0);
    part.CopyRange(doc, SheetRange::Make(2, 1, 2, 1));
    EXPECT_EQ(part.RowsInUse(), 1);
    EXPECT_EQ(part.CellAt(1, 1), doc.CellAt(2, 1));

    // Pasting a sheet moves relative references by the offset from where
    // the cells were copied to the target.
    doc.PasteSheet(part, SheetPackPosition(4, 2), SheetPackPosition(2, 1));
    EXPECT_EQ(Edit(4, 2), "=B3\xEE\x92" "2");  // A1 moved by (2, 1)
    doc.PasteSheet(part, SheetPackPosition(4, 3));
    EXPECT_EQ(Edit(4, 3), "=C4\xEE\x92" "2");  // cells copied from A1: (3, 2)
}

TEST_F(SheetDocumentTest, ClearingAndTheFirstCell) {
    doc.SetCellText("5", 2, 2, 2);
    doc.ClearAll();
    EXPECT_EQ(doc.RowsInUse(), 0);
    EXPECT_EQ(doc.CellAt(2, 2), nullptr);
    doc.EnsureFirstCell();
    EXPECT_EQ(doc.RowsInUse(), 1);
    EXPECT_EQ(doc.ColumnsInUse(), 1);
    EXPECT_NE(doc.ColumnAt(1), nullptr);
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

TEST_F(SheetDocumentTest, PastingAGridEntersEachCellsTextAndCutsAtTheEdge) {
    std::vector<RefHandle> cells;
    for (const char* t : {"1.5", "ab", "2", "=3"})
        cells.emplace_back(MthTextBox::FromString(MbString(t)));
    RefHandle grid(MthGridBox::InitEmpty(std::move(cells), 2, 2));
    const auto& box = static_cast<const MthGridBox&>(*grid.Get());
    doc.PasteGrid(box, SheetPackPosition(2, 3));
    EXPECT_EQ(Edit(2, 3), "1.5");
    EXPECT_EQ(Edit(2, 4), "ab");
    EXPECT_EQ(Edit(3, 3), "2");
    EXPECT_EQ(Edit(3, 4), "=3");
    EXPECT_EQ(doc.PendingMessage(), 0u);
    doc.PasteGrid(box, SheetPackPosition(kSheetRows, kSheetColumns));
    EXPECT_EQ(Edit(kSheetRows, kSheetColumns), "1.5");
    EXPECT_EQ(doc.PendingMessage(), static_cast<std::uint32_t>(kSheetMsgDataOutsideRange));
}

}  // namespace
}  // namespace tl::test
