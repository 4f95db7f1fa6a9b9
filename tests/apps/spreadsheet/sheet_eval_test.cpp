// Formulas against a sheet: references replaced by the values of their
// cells, the sheet's functions, and recalculation with its states, cycles
// and breaks.
#include <string>

#include "algebra/kernel/cas_dispatch.h"
#include "apps/spreadsheet/sheet_calc.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_eval.h"
#include "apps/spreadsheet/sheet_formula.h"
#include "apps/spreadsheet/sheet_parse.h"
#include "os/dialogs/kit/gui_progress.h"
#include "sheet_fixture.h"

namespace tl::test {
namespace {

class SheetEvalTest : public SheetTest {
protected:
    static SheetCellRef At(const char* name) {
        SheetCellRef ref;
        EXPECT_EQ(SheetReadCellRef(name, &ref), 1) << name;
        return ref;
    }
    void Set(const char* name, const char* text) {
        const SheetCellRef ref = At(name);
        doc.SetCellText(text, ref.row, ref.column, 2);
    }
    SheetCell* Cell(const char* name) {
        const SheetCellRef ref = At(name);
        return doc.CellAt(ref.row, ref.column);
    }
    // The result as the sheet writes it, or its error mark.
    std::string Shown(const char* name) {
        const SheetCell* cell = Cell(name);
        if (!cell || !cell->Result()) return "none";
        if (SheetTreeErrorCode(cell->Result()) != 0) return cell->FormatResultText();
        std::string text;
        SheetTreeToText(cell->Result(), &text, false);
        return text;
    }
    int State(const char* name) { return Cell(name)->CalcState(); }
    int Code(const char* name) { return SheetTreeErrorCode(Cell(name)->Result()); }

    SheetDocument doc;
};

TEST_F(SheetEvalTest, ReferencesAndSheetFunctionsGiveTheirValues) {
    Set("A1", "2");
    struct Case { const char* cell; const char* formula; const char* shown; };
    const Case cases[] = {
        {"D1", "=A1+A2", "2"},                  // an empty cell counts 0
        {"D2", "=count(A1:B3)", "6"},           // empty cells count too
        {"D3", "=dim(A1:B3)", "{3,2}"},
        {"D4", "=row($C$7)", "7"},
        {"D5", "=col($C$7)", "3"},
        {"D6", "=cellIf(A1>1,5,6)", "5"},
        {"D7", "=count(A1)", "1"},
        {"D8", "=dim(C1)", "{1,1}"},
        {"D9", "=sum(E1:E5)+1", "1"},           // a range of empty cells is {0}
        {"D10", "=A1^2+row(A1)", "5"},
    };
    for (const Case& c : cases) Set(c.cell, c.formula);
    SheetRecalcAll(&doc);
    for (const Case& c : cases) EXPECT_EQ(Shown(c.cell), c.shown) << c.formula;
    EXPECT_EQ(CasGetEvaluateHook(), nullptr);  // installed only while a result is evaluated
}

TEST_F(SheetEvalTest, ErrorsShowTheirMarks) {
    struct Case { const char* cell; const char* formula; int code; const char* mark; };
    const Case cases[] = {
        {"E1", "=cellIf(1<2,3)", 45, "#ERR"},
        {"E2", "=row(3)", 43, "#ERR"},
        {"E3", "=count(3)", 16, "#ERR"},
        {"E4", "=count(A1,A2)", 43, "#ERR"},
    };
    for (const Case& c : cases) Set(c.cell, c.formula);
    SheetRecalcAll(&doc);
    for (const Case& c : cases) {
        EXPECT_EQ(Code(c.cell), c.code) << c.formula;
        EXPECT_EQ(Cell(c.cell)->DisplayText(), c.mark) << c.formula;
    }
}

TEST_F(SheetEvalTest, AStringCellTakesPartAsTheAlgebraDecides) {
    Set("A1", "2");
    Set("A2", "x");
    Set("B1", "=A1+A2");
    Set("C1", "=2+\"x\"");
    SheetRecalcAll(&doc);
    EXPECT_EQ(Shown("B1"), Shown("C1"));
    EXPECT_NE(Shown("B1"), "none");
}

TEST_F(SheetEvalTest, CommandsAreRefusedInCells) {
    SheetCell cell;
    EXPECT_EQ(cell.SetFromText("=strToExp(\"1\")", nullptr, false, false), 1454);
    EXPECT_EQ(cell.SetFromText("=A1\xEE\x0Fx", nullptr, false, false), 1454);
    EXPECT_EQ(cell.SetFromText("=LU([[1,2][3,4]],l,u)", nullptr, false, false), 1454);
    // A name bound locally may not be a reference.
    EXPECT_EQ(cell.SetFromText("=LU([[1,2][3,4]],a1,u)", nullptr, false, false), 43);
}

TEST_F(SheetEvalTest, CyclesAreMarkedAndRetriedOnTheNextPass) {
    Set("A1", "=B1");
    Set("B1", "=A1");
    Set("C1", "=A1+1");
    SheetRecalcAll(&doc);
    for (const char* n : {"A1", "B1", "C1"}) {
        EXPECT_EQ(Code(n), 75) << n;
        EXPECT_EQ(Cell(n)->DisplayText(), "#REF") << n;
        EXPECT_EQ(State(n), 5) << n;
    }
    Set("B1", "5");
    SheetRecalcAll(&doc);
    EXPECT_EQ(Shown("A1"), "5");
    EXPECT_EQ(Shown("B1"), "5");
    EXPECT_EQ(Shown("C1"), "6");
}

TEST_F(SheetEvalTest, InvalidReferencesShowRef) {
    Set("A2", "=A3*2");
    Set("A3", "4");
    Set("B1", "=count(A3)");
    doc.DeleteRows(SheetRange::Make(3, 1, 3, kSheetColumns));
    EXPECT_EQ(Cell("A2")->EditText(), "=??\xEE\x92" "2");
    SheetRecalcAll(&doc);
    EXPECT_EQ(Code("A2"), 33);
    EXPECT_EQ(Code("B1"), 33);  // count of an invalid cell
    EXPECT_EQ(State("A2"), 6);
    EXPECT_EQ(Cell("A2")->DisplayText(), "#REF");
}

TEST_F(SheetEvalTest, UnchangedFormulasKeepTheirResults) {
    Set("A1", "=B1+1");  // refers to an empty cell
    SheetRecalcAll(&doc);
    EXPECT_EQ(State("A1"), 4);
    EXPECT_EQ(Shown("A1"), "1");
    SheetRecalcAll(&doc);
    EXPECT_EQ(State("A1"), 1);  // nothing changed: old result kept
    EXPECT_EQ(Shown("A1"), "1");
    Set("B1", "4");
    SheetRecalcAll(&doc);
    EXPECT_EQ(State("A1"), 4);
    EXPECT_EQ(Shown("A1"), "5");
}

TEST_F(SheetEvalTest, ABreakLeavesTheCellDirtyAndMakesTheNextPassFull) {
    for (int r = 1; r <= 12; ++r) doc.SetCellText(std::to_string(r), r, 1, 2);
    SheetRecalcAll(&doc);
    // Nothing to evaluate: the walk's own poll after each cell is the only
    // one, and the third cell visited is broken off.
    host.QueueBreaks({0, 0, 1});
    SheetRecalcAll(&doc);
    EXPECT_TRUE(doc.RecalcInterrupted());
    EXPECT_EQ(State("A3"), 2);
    EXPECT_EQ(State("A4"), 0);  // not reached
    SheetRecalcAll(&doc);
    EXPECT_FALSE(doc.RecalcInterrupted());
    for (int r = 1; r <= 12; ++r) EXPECT_EQ(doc.CellAt(r, 1)->CalcState(), 4) << r;  // full pass
    EXPECT_EQ(SheetCurrentSheet(), nullptr);
}

// A reference converted for list export inside the algebra memory; the
// notation of the outcome and what was reported missing.
struct Converted {
    std::string notation;
    int missing = 0;
};
Converted Convert(const char* reference, int mode) {
    static int missing;
    missing = 0;
    ExprNode* tree = nullptr;
    EXPECT_EQ(SheetParseCellText(reference, nullptr, &tree), 0);
    ExprNode* out = CasApplyBinarySafe(tree, mode, [](ExprNode* t, std::intptr_t m) {
        const bool range = SheetReferenceKind(t) == kSheetRefRange;
        if (m == 1) return range ? SheetRangeToMatrix(t, &missing) : SheetCellToMatrix(t, &missing);
        return range ? SheetRangeToList(t, &missing) : SheetCellToList(t, &missing);
    });
    ExprNode* view = CasCopyTree(out);
    Converted c{Write(view), missing};
    CasFreeTree(view);
    CasFreeTreeWith(out, std::free);
    return c;
}

TEST_F(SheetEvalTest, RangesConvertToListsAndMatricesForExport) {
    Set("A1", "1");
    Set("A2", "x");
    Set("B1", "2");
    Set("B2", "=A1+1");
    SheetRecalcAll(&doc);
    SheetSetCurrentSheet(&doc);
    const Converted list = Convert("A1:B2", 0);
    EXPECT_EQ(list.notation, "list(1.0,\"x\",2.0,2.0)");
    EXPECT_EQ(list.missing, 1);  // the text in A2
    const Converted matrix = Convert("A1:B2", 1);
    EXPECT_EQ(matrix.notation, "mat(mat(1.0,2.0),mat(err(201),2.0))");
    EXPECT_EQ(matrix.missing, 1);  // a text cell has no result
    EXPECT_EQ(Convert("B1", 0).notation, "list(2.0)");
    EXPECT_EQ(Convert("B1", 1).notation, "mat(mat(2.0))");
    EXPECT_EQ(Convert("D5:E9", 0).notation, "list(0)");  // outside the data: {0}
    SheetSetCurrentSheet(nullptr);
    EXPECT_EQ(Convert("A1:B2", 0).notation, "list()");
}

TEST_F(SheetEvalTest, ExportedTreesAreStoredAsVariables) {
    ExprNode* list = nullptr;
    ASSERT_EQ(SheetParseCellText("{1,2,5}", nullptr, &list), 0);
    EXPECT_EQ(SheetStoreTreeAs(list, "main", "sx"), 0);
    CasFreeTreeWith(list, std::free);
    Set("A1", "=sum(sx)");
    SheetRecalcAll(&doc);
    EXPECT_EQ(Shown("A1"), "8");
}

TEST_F(SheetEvalTest, AChainThroughTheWholeSheetNeedsNoDeepStack) {
    // Each cell is the next one (in the walk's order) plus 1, so the first
    // cell visited pulls all the others: 63,935 links deep.
    ExprNode* pattern = nullptr;
    ASSERT_EQ(SheetParseCellText("A2+1", nullptr, &pattern), 0);
    ExprNode* leaf = pattern->args.first;
    ASSERT_EQ(SheetReferenceKind(leaf), kSheetRefCell);
    for (int c = 1; c <= kSheetColumns; ++c) {
        for (int r = 1; r <= kSheetRows; ++r) {
            if (c == kSheetColumns && r == kSheetRows) {
                doc.SetCellText("1", r, c, 2);
                continue;
            }
            const int nr = r == kSheetRows ? 1 : r + 1;
            const int nc = r == kSheetRows ? c + 1 : c;
            SheetMakeCellRefLeaf(leaf, SheetCellRef::Make(nr, nc));
            doc.SetCellFormula(pattern, r, c);
        }
    }
    CasFreeTreeWith(pattern, std::free);
    SheetRecalcAll(&doc);
    EXPECT_EQ(Shown("A1"), "63936");
    EXPECT_EQ(Shown("B1"), "62937");
    EXPECT_EQ(State("A1"), 4);
}

}  // namespace
}  // namespace tl::test
