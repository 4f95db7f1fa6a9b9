// The display-mode pass over a tree's text runs.
#include <gtest/gtest.h>

#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_mode.h"
#include "mth_fixture.h"

namespace tl::test {
namespace {

using MthTextRunMode = MthFixture;

// A row "a", structure holding an empty run, "b".
struct Tree {
    Tree() {
        root = MthJoinRow({TextRun("a"), Struct({TextRun("")}), TextRun("b")});
        auto* row = static_cast<MthRowBox*>(MthBoxOf(root));
        first = MthAsText(row->ChildAt(0));
        last = MthAsText(row->ChildAt(2));
        inner = AsRun(static_cast<TestStructBox*>(row->ChildAt(1))->ChildAt(0));
    }
    RefHandle root;
    MthTextBox* first;
    MthTextBox* last;
    MthTextBox* inner;
};

TEST_F(MthTextRunMode, Passes) {
    struct Case {
        int mode;
        bool descend;
        int before;  // every run's mode before the pass
        int top, inside;
    };
    const Case cases[] = {
        // The input line shows no marker; empty places inside templates do.
        {1, true, 2, 1, 0},
        // Mode 2 always descends.
        {2, false, 0, 2, 2},
        {1, false, 2, 1, 2},
        {0, true, 2, 0, 0},
    };
    for (const Case& c : cases) {
        Tree t;
        for (MthTextBox* run : {t.first, t.last, t.inner}) run->SetMode(c.before);
        MthSetTextMode(t.root, c.mode, c.descend);
        EXPECT_EQ(t.first->Mode(), c.top) << c.mode << c.descend;
        EXPECT_EQ(t.last->Mode(), c.top) << c.mode << c.descend;
        EXPECT_EQ(t.inner->Mode(), c.inside) << c.mode << c.descend;
    }
}

TEST_F(MthTextRunMode, CompactEmptyPlaceCollapses) {
    Tree t;
    MthSetTextMode(t.root, MthTextMode::kCompact, false);
    MthBoxOf(t.root)->Layout(0);
    EXPECT_EQ(t.inner->Bounds().right - t.inner->Bounds().left, 0);
    // A root that is itself a run is changed too; an empty handle is ignored.
    RefHandle run = TextRun("");
    MthSetTextMode(run, MthTextMode::kDisplay, false);
    EXPECT_EQ(AsRun(run)->Mode(), MthTextMode::kDisplay);
    MthSetTextMode(RefHandle(), MthTextMode::kCompact, true);
}

}  // namespace
}  // namespace tl::test
