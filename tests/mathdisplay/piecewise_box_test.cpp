// Piecewise boxes: nested linear text, movement through the rows, the
// template that adds a row, and the brace drawing.
#include <gtest/gtest.h>

#include "base/data_in_stream.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_piecewise_box.h"
#include "mathdisplay/mth_stored.h"
#include "mth_box_builders.h"
#include "support/pbm_golden.h"
#include "support/stream_test_support.h"

namespace tl::test {
namespace {

using MthPiecewise = MthBoxFixture;

// Rows of value and condition.
RefHandle Piecewise(std::vector<std::pair<const char*, const char*>> rows) {
    std::vector<RefHandle> cells;
    for (const auto& [value, condition] : rows) {
        cells.push_back(TextRun(value));
        cells.push_back(TextRun(condition));
    }
    const int n = static_cast<int>(rows.size());
    return RefHandle(new MthPiecewiseBox(RefHandle(MthGridBox::InitEmpty(std::move(cells), n, 2))));
}

std::string Linear(const RefHandle& box) {
    return MthBoxOf(box)->GetLinearText(nullptr).Text();
}

TEST_F(MthPiecewise, LinearTextNestsTheRows) {
    struct Case {
        RefHandle box;
        const char* text;
    };
    const Case cases[] = {
        {Piecewise({{"a", "p"}, {"b", "q"}, {"c", ""}}), "piecewise(p,a,piecewise(q,b,c))"},
        {Piecewise({{"a", "p"}, {"b", ""}}), "piecewise(p,a,b)"},
        {Piecewise({{"a", "p"}, {"b", "q"}}), "piecewise(p,a,piecewise(q,b,1/0))"},
        {Piecewise({{"a", "p"}}), "piecewise(p,a,)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Linear(c.box), c.text);
        const auto bytes =
            WriteTwoPass([&](DataOutStream& out) { MthBoxOf(c.box)->Write(out); }).bytes;
        DataInStream in;
        ReaderOver(in, bytes);
        const RefHandle back = MthReadBox(in);
        ASSERT_TRUE(back.IsSet());
        EXPECT_EQ(Linear(back), c.text);
    }
}

TEST_F(MthPiecewise, CursorMovesThroughTheRows) {
    const RefHandle box = Piecewise({{"a", "p"}, {"b", "q"}});
    MthBox* p = Place(box);
    MthGridBox* grid = p->AsGrid();
    MthCursorPos pos(p, 0);
    ASSERT_EQ(p->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(grid->CellAt(0, 0), 0));
    ASSERT_EQ(p->MoveCursor(pos, MthDir::kDown, true), MthMove::kMoved);
    EXPECT_EQ(pos.Box(), grid->CellAt(1, 0));
    pos = MthCursorPos(grid->CellAt(1, 1), 1);
    ASSERT_EQ(p->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(p, 1));
    // The grid stands right of the brace.
    EXPECT_GE(grid->Bounds().left, p->Bounds().left + 7);
}

TEST_F(MthPiecewise, TemplateAddsARowOrWrapsTheInput) {
    const RefHandle box = Piecewise({{"a", "p"}, {"b", "q"}});
    MthCursorPos cursor(MthBoxOf(box)->AsGrid()->CellAt(0, 1), 1);
    MthPiecewiseTemplate builder;
    bool shown = false;
    MthRange selection;
    builder.Prepare(*MthBoxOf(box), shown, selection, cursor);
    ASSERT_TRUE(shown);
    builder.TakeInput(selection.BoxHandle());
    const RefHandle grown = builder.Build(cursor);
    ASSERT_EQ(MthBoxOf(grown)->Kind(), MthKind::kPiecewise);
    MthGridBox* grid = MthBoxOf(grown)->AsGrid();
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(cursor, MthCursorPos(grid->CellAt(2, 0), 0));
    EXPECT_EQ(Linear(grown), "piecewise(p,a,piecewise(q,b,))");
    // Plain input goes into the first value of a new 2 x 2 piecewise box.
    MthPiecewiseTemplate fresh;
    fresh.TakeInput(TextRun("x"));
    EXPECT_EQ(Linear(fresh.Build(cursor)), "piecewise(,x,)");
}

TEST_F(MthPiecewise, BraceDraws) {
    const RefHandle tall = Piecewise({{"a", "p"}, {"b", "q"}});
    const RefHandle shortOne = Piecewise({{"a", "p"}});
    MthBox* t = Place(tall, GuiPoint{1, 1});
    MthBox* s = Place(shortOne, GuiPoint{static_cast<std::int16_t>(W(t) + 4), 1});
    RecordingMathView view(W(t) + W(s) + 6, H(t) + 2);
    t->Draw(view, 0);
    s->Draw(view, 0);
    EXPECT_TRUE(MatchesGolden(view.Raster(), "mth_piecewise"));
}

}  // namespace
}  // namespace tl::test
