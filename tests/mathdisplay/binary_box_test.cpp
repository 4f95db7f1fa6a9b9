// Two-child boxes: layout of the fraction, root, derivative, logarithm and
// equation system; moving between the children; dissolving a fraction.
#include <gtest/gtest.h>

#include "mathdisplay/mth_cursor_pos.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mth_box_builders.h"
#include "support/pbm_golden.h"

namespace tl::test {
namespace {

using MthBinary = MthBoxFixture;

// A grid of cells row by row, with no layout of its own.
class TestGrid : public MthGridBox {
public:
    TestGrid(int rows, int columns, std::vector<RefHandle> cells)
        : rows_(rows), columns_(columns), cells_(std::move(cells)) {}
    TestGrid(const TestGrid& other)
        : MthGridBox(other), rows_(other.rows_), columns_(other.columns_), cells_(other.cells_) {
        CloneChildrenFrom(other);
    }
    int Kind() const override { return MthKind::kGrid; }
    TestGrid* Clone() const override { return new TestGrid(*this); }
    int RowCount() const override { return rows_; }
    int ColumnCount() const override { return columns_; }
    MthBox* CellAt(int row, int column) const override {
        return MthBoxOf(cells_[static_cast<std::size_t>(row * columns_ + column)]);
    }
    int ChildCount() const override { return static_cast<int>(cells_.size()); }
    RefHandle& ChildAt(int index) override { return cells_[static_cast<std::size_t>(index)]; }
    GuiRect MeasureChildren(MthLayoutContext) override { return bounds_; }
    void PlaceChildren(GuiPoint) override {}
    MthCursorPos ChildPositionAt(GuiPoint) override { return MthCursorPos(this, 0); }

private:
    int rows_, columns_;
    std::vector<RefHandle> cells_;
};

TEST_F(MthBinary, FractionCentresTheNarrowerPart) {
    struct Case {
        const char* num;
        const char* den;
        int numLeft, denLeft;
    };
    // Content left is 1; the wider part sits at content left + 1.
    const Case cases[] = {
        {"abc", "d", 2, 2 + (18 - 6) / 2},
        {"a", "bcd", 2 + (18 - 6) / 2, 2},
        {"ab", "cd", 2, 2},
    };
    for (const Case& c : cases) {
        const RefHandle num = TextRun(c.num), den = TextRun(c.den);
        const RefHandle fracHeld = Make<MthFractionBox>(num, den);
        MthBox* frac = Place(fracHeld);
        EXPECT_EQ(MthBoxOf(num)->Bounds().left, c.numLeft) << c.num;
        EXPECT_EQ(MthBoxOf(den)->Bounds().left, c.denLeft) << c.num;
        EXPECT_EQ(MthBoxOf(den)->Bounds().top, 9 + 2);
        EXPECT_EQ(W(frac), std::max(W(MthBoxOf(num)), W(MthBoxOf(den))) + 4);
        EXPECT_EQ(H(frac), 9 + 9 + 2);
        // Half a letter below the bar.
        EXPECT_EQ(frac->Descent(), 9 - 8 / 2 + 1);
    }
}

TEST_F(MthBinary, FractionMovesUpAndDownAtTheCaretX) {
    const RefHandle num = TextRun("abc"), den = TextRun("de");
    const RefHandle frac = Make<MthFractionBox>(num, den);
    MthBox* f = Place(frac);
    // The denominator starts at x 5; its offset 1 lies at x 11, which is
    // offset 1 of the numerator (starting at x 2).
    MthCursorPos pos(den, 1);
    EXPECT_EQ(f->MoveCursor(pos, MthDir::kUp, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(num, 1));
    EXPECT_EQ(f->MoveCursor(pos, MthDir::kUp, false), MthMove::kAtEdge);
    EXPECT_EQ(pos, MthCursorPos(num, 1));
    // x 8 lies halfway between offsets 0 and 1 of the denominator.
    EXPECT_EQ(f->MoveCursor(pos, MthDir::kDown, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(den, 0));
    EXPECT_EQ(f->MoveCursor(pos, MthDir::kDown, false), MthMove::kAtEdge);
    // Sideways out of either part leaves the fraction.
    pos = MthCursorPos(den, 0);
    EXPECT_EQ(f->MoveCursor(pos, MthDir::kLeft, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(frac, 0));
    pos = MthCursorPos(num, 3);
    EXPECT_EQ(f->MoveCursor(pos, MthDir::kRight, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(frac, 1));
    // Entering takes the wider part.
    pos = MthCursorPos(frac, 1);
    EXPECT_EQ(f->MoveCursor(pos, MthDir::kLeft, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(num, 3));
}

TEST_F(MthBinary, FractionDissolvesAroundAnEmptyPart) {
    {
        const RefHandle num = TextRun(""), den = TextRun("2");
        const RefHandle frac = Make<MthFractionBox>(num, den);
        MthCursorPos cursor;
        int status = -1;
        const RefHandle result =
            MthBoxOf(frac)->RemoveEmptyAt(MthCursorPos(num, 0), MthDir::kLeft, cursor, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(MthBoxOf(result), MthBoxOf(den));
        EXPECT_EQ(cursor, MthCursorPos(den, 1));
    }
    {
        const RefHandle num = TextRun("12"), den = TextRun("");
        const RefHandle frac = Make<MthFractionBox>(num, den);
        MthCursorPos cursor;
        int status = -1;
        const RefHandle result =
            MthBoxOf(frac)->RemoveEmptyAt(MthCursorPos(den, 0), MthDir::kRight, cursor, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(MthBoxOf(result), MthBoxOf(num));
        EXPECT_EQ(cursor, MthCursorPos(num, 0));
    }
    {
        const RefHandle num = TextRun(""), den = TextRun("");
        const RefHandle frac = Make<MthFractionBox>(num, den);
        MthCursorPos cursor;
        int status = -1;
        const RefHandle result =
            MthBoxOf(frac)->RemoveEmptyAt(MthCursorPos(num, 0), MthDir::kLeft, cursor, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(MthBoxOf(result), MthBoxOf(frac));
    }
    {
        // A part with content is never dropped.
        const RefHandle num = TextRun("5"), den = TextRun("2");
        const RefHandle frac = Make<MthFractionBox>(num, den);
        MthCursorPos cursor;
        int status = -1;
        const RefHandle result =
            MthBoxOf(frac)->RemoveEmptyAt(MthCursorPos(num, 0), MthDir::kLeft, cursor, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(MthBoxOf(result), MthBoxOf(frac));
    }
    {
        // Deeper places are passed on: an inner fraction dissolves in its slot.
        const RefHandle inner = TextRun("");
        const RefHandle innerFrac = Make<MthFractionBox>(inner, TextRun("3"));
        const RefHandle outer = Make<MthFractionBox>(TextRun("1"), innerFrac);
        MthCursorPos cursor;
        int status = -1;
        const RefHandle result =
            MthBoxOf(outer)->RemoveEmptyAt(MthCursorPos(inner, 0), MthDir::kLeft, cursor, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(MthBoxOf(result), MthBoxOf(outer));
        EXPECT_EQ(TextOf(outer), "((1)/(3))");
    }
}

TEST_F(MthBinary, RootEntersTheIndexFromTheLeftAndTheRadicandFromTheRight) {
    const RefHandle radicand = TextRun("x"), index = TextRun("3");
    const RefHandle root = Make<MthRootBox>(radicand, index);
    MthBox* r = Place(root);
    MthCursorPos pos(root, 0);
    EXPECT_EQ(r->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(index, 0));
    pos = MthCursorPos(index, 1);
    EXPECT_EQ(r->MoveCursor(pos, MthDir::kRight, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(radicand, 0));
    EXPECT_EQ(r->MoveCursor(pos, MthDir::kLeft, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(index, 1));
    pos = MthCursorPos(root, 1);
    EXPECT_EQ(r->MoveCursor(pos, MthDir::kLeft, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(radicand, 1));
    EXPECT_EQ(r->MoveCursor(pos, MthDir::kUp, false), MthMove::kAtEdge);
}

TEST_F(MthBinary, RootGeometry) {
    // Index "3" (6 x 9), radicand "x" (6 x 9): a = 14, b = 17, the radicand
    // moves down by 1 and the box is b high.
    const RefHandle radicand = TextRun("x"), index = TextRun("3");
    const RefHandle rHeld = Make<MthRootBox>(radicand, index);
    MthBox* r = Place(rHeld);
    EXPECT_EQ(W(r), 6 + 6 + 10 + 2);
    EXPECT_EQ(H(r), 17);
    EXPECT_EQ(MthBoxOf(index)->Bounds().left, 1);
    EXPECT_EQ(MthBoxOf(index)->Bounds().top, 0);
    EXPECT_EQ(MthBoxOf(radicand)->Bounds().left, 1 + 6 + 5);
    EXPECT_EQ(MthBoxOf(radicand)->Bounds().top, 3 + 1);
    EXPECT_EQ(r->Descent(), 17 - (4 + 9) + 1);
    // A tall radicand lowers the index to 8 pixels above the bottom.
    const RefHandle tallIndex = TextRun("n");
    const RefHandle tallHeld =
        Make<MthRootBox>(Make<MthFractionBox>(TextRun("1"), TextRun("2")), tallIndex);
    MthBox* tall = Place(tallHeld);
    EXPECT_EQ(H(tall), 20 + 5);
    EXPECT_EQ(tall->Bounds().bottom - MthBoxOf(tallIndex)->Bounds().bottom, 8);
}

TEST_F(MthBinary, EquationSystemKeepsRoomBelowForShortVariableLists) {
    struct Case {
        RefHandle vars;
        int below;
    };
    const Case cases[] = {
        {TextRun("", MthTextMode::kCompact), 3},  // 1 high
        {TextRun("x"), 3},                        // 9 high: 9 - 6
        {Make<MthFractionBox>(TextRun("x"), TextRun("y")), 20 - 6},
    };
    for (const Case& c : cases) {
        const RefHandle eqs = TextRun("x=1");
        const RefHandle sysHeld = Make<MthSimulEqBox>(eqs, c.vars);
        MthBox* sys = Place(sysHeld);
        const MthBox* e = MthBoxOf(eqs);
        EXPECT_EQ(e->Bounds().top, 3);
        EXPECT_EQ(e->Bounds().left, 1 + 8);
        EXPECT_EQ(sys->Bounds().bottom - e->Bounds().bottom, c.below);
        EXPECT_EQ(sys->Descent(), c.below + 1);
        EXPECT_EQ(MthBoxOf(c.vars)->Bounds().top, e->Bounds().bottom - 6);
        EXPECT_EQ(MthBoxOf(c.vars)->Bounds().left, 1 + 16 + 18);
    }
}

TEST_F(MthBinary, EquationSystemCrossesFromEquationsToVariables) {
    const RefHandle eqs = TextRun("x=1"), vars = TextRun("x");
    const RefHandle sys = Make<MthSimulEqBox>(eqs, vars);
    MthBox* s = Place(sys);
    MthCursorPos pos(sys, 0);
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(eqs, 0));
    pos = MthCursorPos(eqs, 3);
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kRight, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(vars, 0));
    pos = MthCursorPos(sys, 1);
    EXPECT_EQ(s->MoveCursor(pos, MthDir::kLeft, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(vars, 1));
}

TEST_F(MthBinary, GridContentsAreEnteredAndWrittenCellByCell) {
    const RefHandle a = TextRun("x+y=1"), b = TextRun("x-y=3");
    const RefHandle grid(new TestGrid(2, 1, {a, b}));
    const RefHandle sys = Make<MthSimulEqBox>(grid, TextRun("x,y"));
    EXPECT_EQ(TextOf(sys), "solve({x+y=1,x-y=3},{x,y})");
    EXPECT_EQ(MthBoxOf(sys)->AsGrid(), MthBoxOf(grid));
    // Offsets of the separators stand for the ends of the cells.
    EXPECT_EQ(MthBoxOf(sys)->PositionFromTextOffset(12, false), MthCursorPos(a, 5));
    EXPECT_EQ(MthBoxOf(sys)->PositionFromTextOffset(18, false), MthCursorPos(b, 5));

    // A matrix: entering its brackets goes on into the grid's first cell.
    const RefHandle matrix = Make<MthBracketBox>(grid);
    EXPECT_EQ(MthBoxOf(matrix)->AsGrid(), MthBoxOf(grid));
    MthCursorPos pos(matrix, 0);
    EXPECT_EQ(MthBoxOf(matrix)->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(a, 0));
    // Other content ends at the content.
    const RefHandle plain = TextRun("t");
    const RefHandle list = Make<MthBracketBox>(plain);
    pos = MthCursorPos(list, 0);
    EXPECT_EQ(MthBoxOf(list)->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(plain, 0));
}

TEST_F(MthBinary, DerivativeLaysOutDOverDVariableThenTheFunction) {
    const RefHandle function = TextRun("f"), variable = TextRun("xy");
    const RefHandle deriv = Make<MthDerivBox>(function, variable);
    auto* d = static_cast<MthDerivBox*>(Place(deriv));
    const MthParenBox* parens = d->Parenthesized();
    const MthBox* v = MthBoxOf(variable);
    // The stack: "d" (9), the bar (1), then "d" and the variable (9), all
    // centred on the bar, which is the denominator line (18) plus 2 wide. As
    // for a fraction the baseline lies half a letter height (4) below the bar,
    // less one: 6 above the bottom, so the parentheses (top 5) stand level
    // with the bar at row 9 and fit within the stack's height.
    EXPECT_EQ(H(d), 19);
    EXPECT_EQ(d->Descent(), 9 - 4 + 1);
    EXPECT_EQ(v->Bounds().top, 10);
    EXPECT_EQ(v->Bounds().left, 1 + 1 + 6);
    EXPECT_EQ(parens->Bounds().left, 1 + 20);
    EXPECT_EQ(parens->Bounds().top, 5);
    EXPECT_TRUE(parens->HasChild(MthBoxOf(function)));
    EXPECT_EQ(MthBoxOf(function)->Bounds().left, parens->Bounds().left + 1 + 4);
    RecordingMathView view(60, 30);
    d->Draw(view, 0);
    ASSERT_EQ(view.texts.size(), 4u);  // f, xy and the two "d"s
    EXPECT_EQ(view.texts[2].text, "d");
    EXPECT_EQ(view.texts[2].font, nullptr);
    EXPECT_EQ(view.texts[2].at, (GuiPoint{1 + 7, 0 + 1}));
    EXPECT_EQ(view.texts[3].at, (GuiPoint{1 + 1, 10 + 1}));
    // The bar runs under the numerator "d", over "d" and the variable.
    EXPECT_EQ(view.Pixel(1, 9), 1);
    EXPECT_EQ(view.Pixel(1 + 6 + 12, 9), 1);
    EXPECT_EQ(view.Pixel(1 + 6 + 12 + 1, 9), 0);
    // Entering from the left goes to the variable, from the right to the function.
    MthCursorPos pos(deriv, 0);
    EXPECT_EQ(d->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(variable, 0));
    pos = MthCursorPos(variable, 2);
    EXPECT_EQ(d->MoveCursor(pos, MthDir::kRight, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(function, 0));
    EXPECT_EQ(d->PositionAt(GuiPoint{10, 17}), MthCursorPos(variable, 0));
    EXPECT_EQ(d->PositionAt(GuiPoint{30, 4}).Box(), MthBoxOf(function));
}

TEST_F(MthBinary, ParenthesesFollowAReplacedFirstChild) {
    const RefHandle function = TextRun("");
    const RefHandle deriv = Make<MthDerivBox>(function, TextRun("x"));
    auto* d = static_cast<MthDerivBox*>(MthBoxOf(deriv));
    // Typing a structure into the empty function replaces the child.
    MthCursorPos cursor(function, 0);
    const RefHandle kept = d->InsertBox(cursor, Make<MthSqrtBox>(TextRun("2")));
    ASSERT_EQ(MthBoxOf(kept), d);
    ASSERT_NE(MthBoxOf(d->First()), MthBoxOf(function));
    Place(deriv);
    EXPECT_TRUE(d->Parenthesized()->HasChild(MthBoxOf(d->First())));
    EXPECT_GT(MthBoxOf(d->First())->Bounds().left, d->Parenthesized()->Bounds().left);
    EXPECT_EQ(TextOf(deriv), " diff(\xEE\x50(2),x)");
    // A clone has parentheses over its own function.
    const RefHandle clone(d->Clone());
    auto* c = static_cast<MthDerivBox*>(MthBoxOf(clone));
    EXPECT_TRUE(c->Parenthesized()->HasChild(MthBoxOf(c->First())));
    EXPECT_NE(MthBoxOf(c->First()), MthBoxOf(d->First()));
}

TEST_F(MthBinary, LogarithmLowersItsBase) {
    const RefHandle argument = TextRun("8"), base = TextRun("2");
    const RefHandle log = Make<MthLogBaseBox>(argument, base);
    auto* l = static_cast<MthLogBaseBox*>(Place(log));
    // "log" is 18 x 8: its item 19 x 8 with descent 1; the parentheses
    // (ascent 8) set the baseline, so "log" starts 1 down and the base 4
    // below that.
    EXPECT_EQ(l->LogOrigin().y, 1);
    EXPECT_EQ(MthBoxOf(base)->Bounds().top, 5);
    EXPECT_EQ(MthBoxOf(base)->Bounds().left, 1 + 19);
    EXPECT_EQ(l->Parenthesized()->Bounds().left, 1 + 19 + 6 + 1);
    RecordingMathView view(60, 30);
    l->Draw(view, 0);
    ASSERT_FALSE(view.texts.empty());
    EXPECT_EQ(view.texts[0].text, "log");
    EXPECT_EQ(view.texts[0].at.x, 2);
    EXPECT_EQ(l->PositionAt(GuiPoint{21, 6}), MthCursorPos(base, 0));
    EXPECT_EQ(l->PositionAt(GuiPoint{40, 6}).Box(), MthBoxOf(argument));
    EXPECT_EQ(l->PositionAt(GuiPoint{3, 6}), MthCursorPos(log, 0));
}

// Every two-child decoration once: fraction bar, radical, derivative bar,
// the brace and bar of an equation system.
TEST_F(MthBinary, DecorationsDraw) {
    const RefHandle row = MthJoinRow({
        Make<MthFractionBox>(TextRun("ab"), TextRun("c")),
        Make<MthRootBox>(TextRun("x"), TextRun("3")),
        Make<MthDerivBox>(TextRun("f"), TextRun("x")),
        Make<MthLogBaseBox>(TextRun("8"), TextRun("2")),
        Make<MthSimulEqBox>(Make<MthFractionBox>(TextRun("a"), TextRun("b")), TextRun("x")),
    });
    MthBox* box = Place(row, GuiPoint{1, 1});
    RecordingMathView view(W(box) + 2, H(box) + 2);
    box->Draw(view, 0);
    EXPECT_TRUE(MatchesGolden(view.Raster(), "mth_two_child_boxes"));
}

}  // namespace
}  // namespace tl::test
