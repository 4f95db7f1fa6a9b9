// Range commands and undo records: sorting, formats over whole columns and
// the whole sheet, searching, filling, bounds, tidying, column widths, the
// cell's shown text, and Undo that is Redo when run again.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/spreadsheet/sheet_bounds_commands.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_fill_commands.h"
#include "apps/spreadsheet/sheet_format_commands.h"
#include "apps/spreadsheet/sheet_parse.h"
#include "apps/spreadsheet/sheet_range_ref.h"
#include "apps/spreadsheet/sheet_search_command.h"
#include "apps/spreadsheet/sheet_sort_command.h"
#include "apps/spreadsheet/sheet_undo.h"
#include "gui/gui_font_table.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "sheet_fixture.h"

namespace tl::test {
namespace {

class SheetCommandTest : public SheetTest {
protected:
    void Set(int row, int column, const char* text) { doc.SetCellText(text, row, column, 2); }
    std::string Edit(int row, int column) const {
        const SheetCell* cell = doc.CellAt(row, column);
        return cell ? cell->EditText() : "";
    }
    std::vector<std::string> ColumnTexts(int column, int rows) const {
        std::vector<std::string> out;
        for (int r = 1; r <= rows; ++r) out.push_back(Edit(r, column));
        return out;
    }
    int CellCount() const {
        int n = 0;
        for (int c = 1; c <= doc.EntryCount(); ++c)
            if (const SheetColumn* column = doc.ColumnAt(c))
                for (int r = 1; r <= column->EntryCount(); ++r) n += column->CellAtRow(r) != nullptr;
        return n;
    }

    SheetDocument doc;
};

TEST_F(SheetCommandTest, SortPutsNumbersThenTextsAndEmptyRowsLast) {
    const char* keys[] = {"3", "\"b\"", "", "1", "\"a\""};
    struct Case {
        bool ascending;
        std::vector<std::string> want;
    } cases[] = {
        {true, {"1", "3", "a", "b", ""}},
        {false, {"b", "a", "3", "1", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ascending);
        doc.ClearAll();
        doc.EnsureFirstCell();
        for (int r = 0; r < 5; ++r) {
            if (*keys[r]) Set(r + 1, 1, keys[r]);
            Set(r + 1, 2, std::to_string(r + 1).c_str());  // where the row came from
        }
        SheetRecalcAll(&doc);
        SortCommand sort(doc, SheetRange::Make(1, 1, 5, 2), c.ascending, 1);
        sort.Execute();
        EXPECT_EQ(ColumnTexts(1, 5), c.want);
        // The rows moved whole.
        const std::vector<std::string> from = ColumnTexts(2, 5);
        for (int r = 0; r < 5; ++r) {
            const int was = std::stoi(from[static_cast<std::size_t>(r)]) - 1;
            const std::string key = *keys[was] == '"' ? std::string(keys[was] + 1, 1) : keys[was];
            EXPECT_EQ(c.want[static_cast<std::size_t>(r)], key);
        }
    }
}

TEST_F(SheetCommandTest, SortIsStableAndMovesRelativeReferencesWithTheirCells) {
    // Equal keys in rows 1 and 3 (and 2 and 4) keep their order both ways.
    for (bool ascending : {true, false}) {
        doc.ClearAll();
        doc.EnsureFirstCell();
        const char* keys[] = {"1", "2", "1", "2"};
        for (int r = 0; r < 4; ++r) {
            Set(r + 1, 1, keys[r]);
            Set(r + 1, 2, std::to_string(r + 1).c_str());
        }
        SheetRecalcAll(&doc);
        SortCommand(doc, SheetRange::Make(1, 1, 4, 2), ascending, 1).Execute();
        const std::vector<std::string> want =
            ascending ? std::vector<std::string>{"1", "3", "2", "4"} : std::vector<std::string>{"2", "4", "1", "3"};
        EXPECT_EQ(ColumnTexts(2, 4), want) << ascending;
    }

    doc.ClearAll();
    doc.EnsureFirstCell();
    const char* keys[] = {"1", "3", "4", "5", "2"};
    for (int r = 0; r < 5; ++r) Set(r + 1, 1, keys[r]);
    Set(5, 3, "=A4");
    Set(5, 4, "=$A$4");
    SheetRecalcAll(&doc);
    SortCommand(doc, SheetRange::Make(1, 1, 5, 4), true, 1).Execute();
    EXPECT_EQ(Edit(2, 3), "=A1");
    EXPECT_EQ(Edit(2, 4), "=$A$4");
    EXPECT_EQ(Edit(5, 3), "");
    EXPECT_EQ(doc.CellAt(2, 3)->CalcState(), kSheetCalcDirty);

    // A key column outside the range leaves the rows in order.
    SortCommand(doc, SheetRange::Make(1, 1, 5, 2), false, 9).Execute();
    EXPECT_EQ(ColumnTexts(1, 5), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(SheetCommandTest, AFontOnAWholeColumnReachesItsCellsAndCrossingsOnly) {
    Set(1, 1, "y");
    Set(2, 2, "x");
    auto* row = doc.NewFormat();
    row->SetAlignment(3);
    doc.RowFormats().SetEntry(3, row);
    SetFontCommand(doc, 28).Run(SheetRange::Make(1, 2, kSheetRows, 2));
    ASSERT_NE(doc.ColumnFormats().Entry(2), nullptr);
    EXPECT_EQ(doc.ColumnFormats().Entry(2)->Font(), 28);
    EXPECT_EQ(doc.CellAt(2, 2)->Font(), 28);
    ASSERT_NE(doc.CellAt(3, 2), nullptr);  // the crossing with row 3
    EXPECT_EQ(doc.CellAt(3, 2)->Font(), 28);
    EXPECT_EQ(doc.CellAt(3, 2)->Alignment(), 3);
    EXPECT_EQ(doc.CellAt(1, 1)->Font(), 27);
    EXPECT_EQ(CellCount(), 3);
}

TEST_F(SheetCommandTest, WholeRowsTakeTheFormatAndMergeItIntoColumnCrossings) {
    auto* column = doc.NewFormat();
    column->SetFont(28);
    column->SetAlignment(1);
    doc.ColumnFormats().SetEntry(3, column);
    Set(2, 1, "\"1+2\"");
    SetAlignmentCommand(doc, 2).Run(SheetRange::Make(2, 1, 2, kSheetColumns));
    ASSERT_NE(doc.RowFormats().Entry(2), nullptr);
    EXPECT_EQ(doc.RowFormats().Entry(2)->Alignment(), 2);
    EXPECT_EQ(doc.RowFormats().Entry(2)->Size(), 11);  // a row's height
    ASSERT_NE(doc.CellAt(2, 3), nullptr);  // the crossing: the row's alignment first
    EXPECT_EQ(doc.CellAt(2, 3)->Alignment(), 2);
    EXPECT_EQ(doc.CellAt(2, 3)->Font(), 28);
    EXPECT_EQ(doc.CellAt(2, 1)->Alignment(), 2);
    EXPECT_EQ(doc.CellAt(1, 3), nullptr);

    // Expression entry switched on enters the texts again; decimal marks dirty.
    SetEntryModeCommand(doc, true).Run(SheetRange::Make(2, 1, 2, 1));
    EXPECT_EQ(doc.CellAt(2, 1)->ContentKind(), kSheetValue);
    SheetRecalcAll(&doc);
    SetDecimalCommand(doc, false).Run(SheetRange::Make(2, 1, 2, 1));
    EXPECT_FALSE(doc.CellAt(2, 1)->Decimal());
    EXPECT_EQ(doc.CellAt(2, 1)->CalcState(), kSheetCalcDirty);
}

TEST_F(SheetCommandTest, ANumberFormatOnTheWholeSheetMakesNoEntries) {
    Set(1, 1, "1.5");
    Set(4, 3, "x");
    auto* column = doc.NewFormat();
    doc.ColumnFormats().SetEntry(2, column);
    const int cells = CellCount();
    const int columnFormats = doc.ColumnFormats().EntryCount();
    const int rowFormats = doc.RowFormats().EntryCount();
    SetNumberFormatCommand(doc, 1, 3).Run(SheetRange::WholeSheet());
    EXPECT_EQ(CellCount(), cells);
    EXPECT_EQ(doc.ColumnFormats().EntryCount(), columnFormats);
    EXPECT_EQ(doc.RowFormats().EntryCount(), rowFormats);
    EXPECT_EQ(doc.DefaultCell()->Mode(), 1);
    EXPECT_EQ(doc.DefaultCell()->Digits(), 3);
    EXPECT_EQ(doc.ColumnFormats().Entry(2)->Mode(), 1);
    EXPECT_EQ(doc.CellAt(1, 1)->Mode(), 1);
    EXPECT_EQ(doc.CellAt(4, 3)->Digits(), 3);
}

TEST_F(SheetCommandTest, SearchFindsTextsByOptionsAndEndsAfterTheLastCell) {
    Set(3, 3, "\"xAbY\"");
    struct Case {
        bool entire, matchCase;
        int row, column;
    } cases[] = {{false, false, 3, 3}, {true, false, -1, -1}, {false, true, -1, -1}};
    for (const Case& c : cases) {
        SearchCommand search(doc, SheetRange::WholeSheet(), SheetPackPosition(1, 1));
        search.SetEntireCell(c.entire);
        search.SetMatchCase(c.matchCase);
        const std::uint32_t at = search.FindNext("ab");
        EXPECT_EQ(SheetPackedRow(at), c.row);
        EXPECT_EQ(SheetPackedColumn(at), c.column);
    }
    SearchCommand fromEnd(doc, SheetRange::WholeSheet(), SheetPackPosition(kSheetRows, kSheetColumns));
    fromEnd.SetContinue(true);
    EXPECT_EQ(SheetPackedRow(fromEnd.FindNext("ab")), -1);

    // Continuing after a match finds the next one, by rows as well.
    Set(3, 5, "\"ab\"");
    SearchCommand byRows(doc, SheetRange::WholeSheet(), SheetPackPosition(1, 1));
    byRows.SetByColumns(false);
    EXPECT_EQ(SheetPackedColumn(byRows.FindNext("ab")), 3);
    byRows.SetContinue(true);
    EXPECT_EQ(SheetPackedColumn(byRows.FindNext("ab")), 5);
    EXPECT_EQ(SheetPackedRow(byRows.FindNext("ab")), -1);
}

TEST_F(SheetCommandTest, FillingFromAListGoesDownColumnsAndStopsWhenUsedUp) {
    Set(3, 2, "9");
    ExprNode* list = nullptr;
    ASSERT_EQ(SheetParseCellText("{1,2,3,4,5}", nullptr, &list), 0);
    FillListCommand fill(doc, SheetPackPosition(1, 1), list);
    CasFreeTreeWith(list, std::free);
    fill.Run(SheetRange::Make(1, 1, 3, 2));
    EXPECT_EQ(ColumnTexts(1, 3), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(ColumnTexts(2, 3), (std::vector<std::string>{"4", "5", "9"}));
    EXPECT_TRUE(fill.Stopped());
    EXPECT_TRUE(doc.CellAt(1, 2)->ExpressionEntry());
}

TEST_F(SheetCommandTest, FillingFromATextCopiesWithMovedReferences) {
    doc.FillRangeFromText(SheetRange::Make(2, 2, 3, 3), "=A1+$A$1");
    EXPECT_EQ(Edit(2, 2), "=A1+$A$1");
    EXPECT_EQ(Edit(3, 2), "=A2+$A$1");
    EXPECT_EQ(Edit(3, 3), "=B2+$A$1");
    doc.FillRangeFromText(SheetRange::Make(5, 5, 6, 6), "=(");  // does not read
    EXPECT_EQ(doc.CellAt(5, 5), nullptr);
}

TEST_F(SheetCommandTest, ClearingEmptiesCellsWithContentOnly) {
    Set(1, 1, "x");
    Set(2, 1, "=A1");
    ClearContentsCommand clear(doc);
    clear.Run(SheetRange::Make(1, 1, 5, 3));
    EXPECT_TRUE(clear.Changed());
    EXPECT_EQ(doc.CellAt(1, 1)->ContentKind(), kSheetEmpty);
    EXPECT_EQ(doc.CellAt(2, 1)->ContentKind(), kSheetEmpty);
    EXPECT_EQ(CellCount(), 2);
}

TEST_F(SheetCommandTest, DataBoundsNarrowWholeColumnsToTheirContent) {
    Set(4, 2, "x");
    Set(7, 3, "1");
    doc.SetModified(false);
    SheetRange r = SheetRange::Make(1, 2, kSheetRows, 3);
    EXPECT_FALSE(SheetFindDataBounds(doc, r));
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(r.ToText(), "B4:C7");
    SheetRange block = SheetRange::Make(1, 1, 2, 2);
    EXPECT_FALSE(SheetFindDataBounds(doc, block));  // not looked at
    EXPECT_EQ(block.ToText(), "A1:B2");
    SheetRange empty = SheetRange::Make(1, 5, kSheetRows, 6);
    EXPECT_TRUE(SheetFindDataBounds(doc, empty));
    EXPECT_EQ(empty.ToText(), "E1");
    SheetRange any = SheetRange::Make(1, 1, 5, 3);
    EXPECT_FALSE(SheetFindUsedBounds(doc, any));
    EXPECT_EQ(any.ToText(), "B4");
}

TEST_F(SheetCommandTest, TidyDropsTrailingEmptyCellsRowsAndColumns) {
    Set(2, 2, "x");
    Set(6, 4, "y");
    doc.PutCell(8, 6, doc.NewCellAt(SheetPackPosition(8, 6)));  // empty, default format
    doc.CellAt(6, 4)->ClearContent();
    auto* formatted = doc.NewCellAt(SheetPackPosition(5, 2));
    formatted->SetFont(28);
    doc.PutCell(5, 2, formatted);
    doc.Tidy();
    EXPECT_EQ(doc.RowsInUse(), 5);
    EXPECT_EQ(doc.ColumnsInUse(), 2);
    EXPECT_EQ(doc.CellAt(6, 4), nullptr);
    EXPECT_EQ(doc.CellAt(8, 6), nullptr);
    EXPECT_EQ(Edit(2, 2), "x");
    EXPECT_NE(doc.CellAt(5, 2), nullptr);
}

TEST_F(SheetCommandTest, ColumnWidthsAreSetAndFittedToTheWidestText) {
    SheetColumnWidthCommand widths(doc);
    widths.SetWidths(2, 3, 55);
    EXPECT_EQ(doc.ColumnFormats().SizeAt(2), 55);
    EXPECT_EQ(doc.ColumnFormats().SizeAt(3), 55);
    widths.SetWidths(4, 4, 0);
    EXPECT_EQ(doc.ColumnFormats().Entry(4), nullptr);
    Set(1, 1, "\"a longer text\"");
    Set(2, 1, "\"ab\"");
    const int wide = doc.CellAt(1, 1)->PreferredWidth();
    EXPECT_EQ(wide, GuiTextWidth("a longer text", 27) + 4);
    widths.AutoFit(SheetRange::Make(1, 1, kSheetRows, 1));
    EXPECT_EQ(doc.ColumnFormats().SizeAt(1), wide);
    EXPECT_EQ(SheetCell().PreferredWidth(), 0);
}

TEST_F(SheetCommandTest, ADecimalResultIsFittedToItsBox) {
    Set(1, 1, "=1/3");
    doc.CellAt(1, 1)->SetDecimal(true);
    SheetRecalcAll(&doc);
    const SheetCell* cell = doc.CellAt(1, 1);
    const int zero = GuiTextWidth("0", cell->Font());
    ASSERT_GT(zero, 0);
    GuiPrompt painter(GuiRect(0, 0, static_cast<std::int16_t>(6 * zero + 1), 10), "", 0, 0);
    cell->DrawText(painter);
    EXPECT_STREQ(painter.Text(), "0.3333");  // six characters
    EXPECT_EQ(cell->ShownText(3 * zero + 2), "0.3");
    Set(2, 1, "\"t\"");
    EXPECT_EQ(doc.CellAt(2, 1)->ShownText(2), "t");  // texts are not fitted
    // The painter keeps the pointer it is given: a text too long for a string's
    // inline buffer is on the heap.
    Set(3, 1, "\"a text longer than sixteen\"");
    doc.CellAt(3, 1)->DrawText(painter);
    EXPECT_STREQ(painter.Text(), "a text longer than sixteen");
}

TEST_F(SheetCommandTest, UndoRestoresAndRunAgainRedoes) {
    Set(1, 1, "1");
    SheetUndoRecord undo(doc);
    ASSERT_TRUE(undo.HasCopy());
    Set(1, 1, "2");
    Set(2, 1, "3");
    undo.Run();
    EXPECT_EQ(Edit(1, 1), "1");
    EXPECT_EQ(Edit(2, 1), "");
    undo.Run();
    EXPECT_EQ(Edit(1, 1), "2");
    EXPECT_EQ(Edit(2, 1), "3");
}

TEST_F(SheetCommandTest, ASnapshotIsRegisteredWithTheRunningApplication) {
    // Without a running application nothing keeps the record.
    EXPECT_FALSE(doc.TakeUndoSnapshot());
    std::unique_ptr<OsClientHook> held;
    GuiGlobals().os.setInputHandler = [&](OsClientHook* h) {
        if (held.get() != h) {
            if (held) held->Finish();
            held.reset(h);
        }
    };
    GuiGlobals().os.inputHandler = [&] { return held.get(); };
    Set(1, 1, "1");
    ASSERT_TRUE(doc.TakeUndoSnapshot());
    Set(1, 1, "2");
    held->Run();
    EXPECT_EQ(Edit(1, 1), "1");
    held.reset();
    GuiGlobals().os.setInputHandler = nullptr;
    GuiGlobals().os.inputHandler = nullptr;
}

TEST_F(SheetCommandTest, ARangeRefMovesToOriginClampsAndMakesAPrivateCopy) {
    auto* shared = new SheetDocument;
    const ObjRef keep(static_cast<StoredCollection*>(shared));
    shared->SetCellText("7", 3, 2, 2);
    shared->SetCellText("8", 4, 3, 2);
    SheetRangeRef ref(shared, SheetRange::Make(4, 3, 2, 2));  // normalised
    EXPECT_EQ(ref.Range().ToText(), "B2:C4");
    EXPECT_EQ(ref.AtOrigin().ToText(), "A1:B3");
    EXPECT_EQ(ref.ClampRows(2), 4);   // raised to the rows in use
    EXPECT_EQ(ref.ClampRows(9), 3);   // cut to the range
    EXPECT_EQ(ref.ClampColumns(1), 3);
    ASSERT_TRUE(ref.MakePrivateCopy());
    EXPECT_NE(ref.Document(), shared);
    EXPECT_EQ(ref.Document()->CellAt(2, 1)->EditText(), "7");
    EXPECT_EQ(ref.Document()->CellAt(3, 2)->EditText(), "8");
    EXPECT_EQ(shared->RefCount(), 1);  // let go by the range
}

class FakeChartWindow : public ChartUndoTarget {
public:
    explicit FakeChartWindow(SheetDocument& doc) : doc_(doc) {}
    SheetDocument& ChartDocument() override { return doc_; }
    void RestoreChart(ChartSettings* settings, int orientation) override {
        doc_.SetChart(settings);
        doc_.SetSeriesOrientation(orientation);
    }

private:
    SheetDocument& doc_;
};

TEST_F(SheetCommandTest, ChartUndoExchangesSettingsAndOrientation) {
    doc.SetChart(new ChartSettings);
    doc.Chart()->kind = 5;
    FakeChartWindow window(doc);
    ChartUndoRecord undo(window);
    EXPECT_NE(undo.Saved().Get(), doc.Chart());  // a private copy
    ChartSettingsRef changed(doc.Chart());
    changed.MakeUnique();
    changed->kind = 11;
    doc.SetChart(changed.Get());
    doc.SetSeriesOrientation(1);
    undo.Run();
    EXPECT_EQ(doc.Chart()->kind, 5);
    EXPECT_EQ(doc.SeriesOrientation(), 0);
    undo.Run();
    EXPECT_EQ(doc.Chart()->kind, 11);
    EXPECT_EQ(doc.SeriesOrientation(), 1);
}

}  // namespace
}  // namespace tl::test
