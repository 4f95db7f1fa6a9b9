// Template builds: where the input goes, where the cursor waits, and grid
// templates that extend the matrix or system they are applied in.
#include <gtest/gtest.h>

#include "mathdisplay/mth_big_op_box.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_templates.h"
#include "mth_box_builders.h"

namespace tl::test {
namespace {

using MthTemplates = MthBoxFixture;

std::string Linear(const RefHandle& box) {
    return MthBoxOf(box)->GetLinearText(nullptr).Text();
}

RefHandle Matrix3x3() {
    std::vector<RefHandle> cells;
    for (const char* t : {"a", "b", "c", "d", "e", "f", "g", "h", "i"}) cells.push_back(TextRun(t));
    return Make<MthBracketBox>(RefHandle(MthGridBox::InitEmpty(std::move(cells), 3, 3)));
}

// Runs the editor's steps: prepare with the cursor in the tree, take the
// selection the builder chose, build.
RefHandle Apply(MthTemplateBuilder& builder, const RefHandle& root, MthCursorPos& cursor) {
    bool shown = false;
    MthRange selection;
    builder.Prepare(*MthBoxOf(root), shown, selection, cursor);
    if (shown) builder.TakeInput(selection.BoxHandle());
    return builder.Build(cursor);
}

TEST_F(MthTemplates, FractionRootDerivAndLogPlaceInputAndCursor) {
    const RefHandle sum(new MthFourArgBox(TextRun("k"), TextRun("k"), TextRun("1"), TextRun("n")));
    MthFractionTemplate fraction(true);
    fraction.TakeInput(sum);
    MthCursorPos cursor;
    RefHandle built = fraction.Build(cursor);
    auto* f = static_cast<MthFractionBox*>(MthBoxOf(built));
    EXPECT_EQ(MthBoxOf(f->First()), MthBoxOf(sum));
    EXPECT_EQ(cursor, MthCursorPos(f->Second(), 0));
    EXPECT_EQ(MthBoxOf(f->Second())->Length(), 0);
    // Without input and with the input to the denominator side.
    MthFractionTemplate bare(true);
    bare.Build(cursor);
    EXPECT_EQ(cursor.Box(),
              MthBoxOf(static_cast<MthFractionBox*>(MthBoxOf(bare.Build(cursor)))->First()));
    MthFractionTemplate below(false);
    below.TakeInput(TextRun("x"));
    built = below.Build(cursor);
    EXPECT_EQ(Linear(built), "(()/(x))");
    EXPECT_EQ(cursor, MthCursorPos(static_cast<MthFractionBox*>(MthBoxOf(built))->First(), 0));

    struct Case {
        MthTemplateBuilder* builder;
        const char* text;
    };
    MthRootTemplate root;
    MthDerivTemplate deriv;
    MthLogBaseTemplate log;
    for (const Case& c :
         {Case{&root, "((x)^(1/2))"}, Case{&deriv, " diff(x)"}, Case{&log, " log(,x)"}}) {
        const RefHandle input = TextRun("x");
        c.builder->TakeInput(input);
        built = c.builder->Build(cursor);
        EXPECT_EQ(Linear(built), c.text);
        // The cursor waits in the new empty part, not in the input.
        auto* two = static_cast<MthBinaryBox*>(MthBoxOf(built));
        EXPECT_EQ(MthBoxOf(two->First()), MthBoxOf(input)) << c.text;
        EXPECT_EQ(cursor, MthCursorPos(two->Second(), 0)) << c.text;
    }
}

TEST_F(MthTemplates, OperatorTemplatesPutTheCursorInTheInput) {
    MthSumTemplate sum;
    MthIntegralTemplate integral;
    MthLimitTemplate limit;
    MthExpTemplate exp;
    struct Case {
        MthTemplateBuilder* builder;
        const char* text;
    };
    for (const Case& c : {Case{&sum, "\xEE\x51(x,,,)"}, Case{&integral, "\xEE\x53(x)"},
                          Case{&limit, " lim(x,,)"}, Case{&exp, "\xEE\x02^(x)"}}) {
        const RefHandle input = TextRun("x");
        c.builder->TakeInput(input);
        MthCursorPos cursor;
        EXPECT_EQ(Linear(c.builder->Build(cursor)), c.text);
        EXPECT_EQ(cursor, MthCursorPos(input, 0)) << c.text;
    }
}

TEST_F(MthTemplates, MatrixTemplatesExtendTheMatrixTheCursorIsIn) {
    struct Case {
        int rows, columns;  // the template's size
        int newRows, newColumns;
        int cursorRow, cursorColumn;
    };
    for (const Case c : {Case{2, 1, 4, 3, 3, 0}, Case{1, 2, 3, 4, 0, 3}, Case{2, 2, 4, 4, 0, 3}}) {
        const RefHandle matrix = Matrix3x3();
        MthCursorPos cursor(MthBoxOf(matrix)->AsGrid()->CellAt(1, 1), 0);
        MthMatrixTemplate builder(c.rows, c.columns);
        const RefHandle built = Apply(builder, matrix, cursor);
        ASSERT_EQ(MthBoxOf(built)->Kind(), MthKind::kBracket);
        MthGridBox* grid = MthBoxOf(built)->AsGrid();
        ASSERT_EQ(grid->RowCount(), c.newRows);
        ASSERT_EQ(grid->ColumnCount(), c.newColumns);
        EXPECT_EQ(cursor, MthCursorPos(grid->CellAt(c.cursorRow, c.cursorColumn), 0));
        // Every old cell keeps its content in place; new cells are empty.
        for (int r = 0; r < c.newRows; ++r) {
            for (int col = 0; col < c.newColumns; ++col) {
                const std::string want =
                    r < 3 && col < 3 ? std::string(1, static_cast<char>('a' + r * 3 + col)) : "";
                EXPECT_EQ(grid->CellAt(r, col)->GetLinearText(nullptr).Text(), want)
                    << r << "," << col;
            }
        }
    }
}

TEST_F(MthTemplates, MatrixAndSystemTemplatesOnPlainInput) {
    MthMatrixTemplate matrix(2, 2);
    const RefHandle a = TextRun("a");
    matrix.TakeInput(a);
    MthCursorPos cursor;
    const RefHandle built = matrix.Build(cursor);
    EXPECT_EQ(Linear(built), "[[a,],[,]]");
    EXPECT_EQ(cursor, MthCursorPos(a, 0));
    // The system template: a new system, then one more row inside it.
    MthSimulEqTemplate system;
    system.TakeInput(TextRun("x+y=1"));
    const RefHandle eq = system.Build(cursor);
    EXPECT_EQ(Linear(eq), "solve({x+y=1,},{})");
    MthCursorPos inside(MthBoxOf(eq)->AsGrid()->CellAt(1, 0), 0);
    MthSimulEqTemplate again;
    const RefHandle grown = Apply(again, eq, inside);
    ASSERT_EQ(MthBoxOf(grown)->Kind(), MthKind::kSimulEq);
    EXPECT_EQ(MthBoxOf(grown)->AsGrid()->RowCount(), 3);
    EXPECT_EQ(inside, MthCursorPos(MthBoxOf(grown)->AsGrid()->CellAt(2, 0), 0));
    EXPECT_EQ(Linear(grown), "solve({x+y=1,,},{})");
}

}  // namespace
}  // namespace tl::test
