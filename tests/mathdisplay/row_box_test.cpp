// Rows: where a boundary offset belongs, normalisation that keeps cursors on
// their character, baseline layout, cursor steps across children, ranges and
// edits passed to the child that holds the place.
#include <gtest/gtest.h>

#include "mathdisplay/mth_check.h"
#include "mathdisplay/mth_cursor_pos.h"
#include "mathdisplay/mth_row_box.h"
#include "mth_fixture.h"
#include "support/pbm_golden.h"

namespace tl::test {
namespace {

using MthRow = MthFixture;

MthRowBox* AsRow(const RefHandle& h) {
    return MthAsRow(MthBoxOf(h));
}

// The texts of a row's children; a structure shows as "#".
std::string Children(const RefHandle& h) {
    std::string out;
    const MthRowBox* row = AsRow(h);
    for (int i = 0; i < row->ChildCount(); ++i) {
        if (i > 0) out += "|";
        const MthTextBox* run = MthAsText(row->ChildAt(i));
        out += run != nullptr ? run->Text().Text() : "#";
    }
    return out;
}

TEST_F(MthRow, BoundaryOffsetsBelongToTheLeftRunElseTheRightChild) {
    // "ab" | structure | structure | "cd"
    RefHandle row = MthJoinRow({TextRun("ab"), Struct({TextRun("")}), Struct({TextRun("")}), TextRun("cd")});
    MthRowBox* r = AsRow(row);
    ASSERT_EQ(r->ChildCount(), 4);
    struct Case {
        int offset, child, local;
    };
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 1},
        {2, 0, 2},  // the end of the run on the left
        {3, 2, 0},  // between two structures: the start of the right one
        {4, 3, 0}, {6, 3, 2},
    };
    for (const Case& c : cases) {
        int local = -1;
        EXPECT_EQ(r->ChildAtOffset(c.offset, local), c.child) << c.offset;
        EXPECT_EQ(local, c.local) << c.offset;
    }
    EXPECT_EQ(r->Length(), 6);
}

TEST_F(MthRow, JoiningNormalises) {
    RefHandle inner = MthJoinRow(TextRun("b"), Struct({TextRun("")}));
    RefHandle row = MthJoinRow({TextRun("a"), TextRun(""), inner, TextRun("c"), TextRun("d")});
    EXPECT_EQ(Children(row), "ab|#|cd");
    EXPECT_EQ(AsRow(row)->Length(), 5);
    // Runs of another mode stay apart; a run whose last character is hidden
    // does not take a neighbour behind it.
    RefHandle hidden(MthTextBox::FromStringStyledFlags(MbString("e"), 0, true));
    EXPECT_EQ(Children(MthJoinRow({TextRun("a"), TextRun("b", 1), hidden, TextRun("f")})), "a|b|e|f");
    // A row never stands empty.
    RefHandle empty = MthJoinRow(TextRun(""), TextRun(""));
    EXPECT_EQ(AsRow(empty)->ChildCount(), 1);
    EXPECT_EQ(AsRow(empty)->Length(), 0);
    // A row held elsewhere gives copies of its children.
    RefHandle again = MthJoinRow(inner, TextRun("x"));
    EXPECT_NE(AsRow(again)->ChildAt(1), AsRow(inner)->ChildAt(1));
}

TEST_F(MthRow, NormalisingKeepsTheCursorOnItsCharacter) {
    RefHandle a = TextRun("ab");
    RefHandle b = TextRun("cd");
    RefHandle empty = TextRun("");
    RefHandle box = Struct({TextRun("")});
    struct Case {
        MthCursorPos cursor;
        const char* text;
        int offset;
    };
    const Case cases[] = {
        {MthCursorPos(a, 1), "abcd", 1},
        {MthCursorPos(b, 1), "abcd", 3},  // in the run merged into its neighbour
        {MthCursorPos(empty, 0), "abcd", 4},  // in the dropped run: the end of the merged run
    };
    for (Case c : cases) {
        RefHandle row = MthJoinRow({a, b, empty, box}, &c.cursor);
        EXPECT_EQ(Children(row), "abcd|#");
        ASSERT_NE(MthAsText(c.cursor.Box()), nullptr);
        EXPECT_EQ(TextOf(c.cursor.BoxHandle()), c.text);
        EXPECT_EQ(c.cursor.Offset(), c.offset);
        EXPECT_TRUE(MthBoxOf(row)->ContainsBox(c.cursor.Box()));
    }
    // A cursor on a dropped run before a structure goes to the structure.
    MthCursorPos cursor(empty, 0);
    RefHandle row = MthJoinRow({box, empty, Struct({TextRun("")})}, &cursor);
    EXPECT_EQ(cursor, MthCursorPos(AsRow(row)->ChildAt(1), 0));
}

TEST_F(MthRow, LayoutAlignsBaselines) {
    // A structure 11 high (descent 0) between runs 9 high (descent 1).
    RefHandle row = MthJoinRow({TextRun("a"), Struct({TextRun("bc")}), TextRun("d")});
    MthRowBox* r = AsRow(row);
    r->Layout(0);
    r->MoveTo({5, 7});
    EXPECT_EQ(r->Bounds(), GuiRect(5, 7, 5 + 6 + 15 + 6, 7 + 12));
    EXPECT_EQ(r->Descent(), 1);
    EXPECT_EQ(r->ChildAt(0)->Bounds(), GuiRect(5, 10, 11, 19));
    EXPECT_EQ(r->ChildAt(1)->Bounds(), GuiRect(11, 7, 26, 18));
    EXPECT_EQ(r->ChildAt(2)->Bounds(), GuiRect(26, 10, 32, 19));
    EXPECT_EQ(r->CaretSegment(1), r->ChildAt(0)->CaretSegment(1));
    EXPECT_EQ(r->CaretSegment(2), r->ChildAt(2)->CaretSegment(0));
    EXPECT_EQ(r->RangeRect(0, 3), GuiRect(5, 7, 32, 19));
    EXPECT_EQ(r->OffsetNearest({0, 12}), 0);
    EXPECT_EQ(r->OffsetNearest({30, 12}), 3);
    EXPECT_EQ(r->OffsetBefore({28, 12}), 2);
    EXPECT_EQ(r->OffsetBefore({40, 12}), -1);
    EXPECT_EQ(r->PositionAt({30, 12}), MthCursorPos(r->ChildAt(2), 1));
    // Inside the structure the point reaches its child.
    EXPECT_EQ(r->PositionAt({19, 12}).Box()->Kind(), MthKind::kText);
}

TEST_F(MthRow, DrawingGolden) {
    // The structure's line along its top, its empty place's frame; text is recorded.
    RefHandle row = MthJoinRow({TextRun("a"), Struct({TextRun(""), TextRun("b")}), TextRun("")});
    MthBoxOf(row)->Layout(0);
    MthBoxOf(row)->MoveTo({2, 2});
    RecordingMathView view(40, 16);
    MthBoxOf(row)->Draw(view, 0);
    EXPECT_TRUE(MatchesGolden(view.Raster(), "math_row_frames"));
    ASSERT_EQ(view.texts.size(), 2u);
    EXPECT_EQ(view.texts[0].text, "a");
    EXPECT_EQ(view.texts[1].text, "b");
    // Drawing from an offset skips what lies before it.
    RecordingMathView from(40, 16);
    MthBoxOf(row)->Draw(from, 2);
    EXPECT_TRUE(from.texts.empty());
}

TEST_F(MthRow, CursorStepsAcrossChildren) {
    RefHandle row = MthJoinRow({TextRun("a"), Struct({TextRun("x")}), TextRun("b")});
    MthRowBox* r = AsRow(row);
    MthBox* inner = MthBoxOf(static_cast<TestStructBox*>(r->ChildAt(1))->ChildAt(0));
    MthCursorPos pos(r, 0);
    const int stepsOver[] = {1, 2, 3};
    for (const int expected : stepsOver) {
        EXPECT_EQ(r->MoveCursor(pos, MthDir::kRight, false), MthMove::kMoved);
        EXPECT_EQ(pos, MthCursorPos(r, expected));
    }
    EXPECT_EQ(r->MoveCursor(pos, MthDir::kRight, false), MthMove::kAtEdge);
    // Entering the structure from either side.
    pos = MthCursorPos(r, 1);
    EXPECT_EQ(r->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(inner, 0));
    EXPECT_EQ(r->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(r->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(r->ChildAt(1), 1));
    // From the end of a run into the next child.
    pos = MthCursorPos(r->ChildAt(0), 1);
    EXPECT_EQ(r->MoveCursor(pos, MthDir::kRight, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(r, 2));
    pos = MthCursorPos(r->ChildAt(2), 0);
    EXPECT_EQ(r->MoveCursor(pos, MthDir::kLeft, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(r, 1));
    RefHandle other = TextRun("q");
    pos = MthCursorPos(other, 0);
    EXPECT_EQ(r->MoveCursor(pos, MthDir::kLeft, false), MthMove::kNotHere);
}

TEST_F(MthRow, SpanRange) {
    RefHandle row = MthJoinRow({TextRun("ab"), Struct({TextRun("xy")}), TextRun("cd")});
    MthRowBox* r = AsRow(row);
    MthBox* inner = MthBoxOf(static_cast<TestStructBox*>(r->ChildAt(1))->ChildAt(0));
    MthRange out;
    // A place inside the structure takes the whole structure.
    EXPECT_EQ(r->SpanRange(MthCursorPos(r->ChildAt(0), 1), MthCursorPos(inner, 1), out), MthSpan::kBoth);
    EXPECT_EQ(out, MthRange(r, 1, 3));
    EXPECT_EQ(r->SpanRange(MthCursorPos(r, 5), MthCursorPos(inner, 0), out), MthSpan::kBoth);
    EXPECT_EQ(out, MthRange(r, 2, 5));
    EXPECT_EQ(r->SpanRange(MthCursorPos(inner, 0), MthCursorPos(inner, 2), out), MthSpan::kBoth);
    EXPECT_EQ(out, MthRange(inner, 0, 2));
    RefHandle other = TextRun("q");
    EXPECT_EQ(r->SpanRange(MthCursorPos(other, 0), MthCursorPos(inner, 2), out), MthSpan::kCursor);
}

TEST_F(MthRow, CopyCutAndDelete) {
    RefHandle row = MthJoinRow({TextRun("ab"), Struct({TextRun("xy")}), TextRun("cd")});
    MthRowBox* r = AsRow(row);
    RefHandle copy = r->CopyRange(1, 4);
    EXPECT_EQ(Children(copy), "b|#|c");
    EXPECT_NE(AsRow(copy)->ChildAt(1), r->ChildAt(1));
    EXPECT_EQ(TextOf(r->CopyRange(0, 1)), "a");
    EXPECT_EQ(MthBoxOf(r->CopyRange(2, 2))->Length(), 0);
    EXPECT_TRUE(r->IsTextRange(0, 2));
    EXPECT_TRUE(r->IsTextRange(3, 5));
    EXPECT_FALSE(r->IsTextRange(1, 4));

    MthCursorPos cursor;
    EXPECT_EQ(MthBoxOf(r->DeleteRange(MthRange(r, 1, 4), cursor)), r);
    EXPECT_EQ(Children(row), "ad");
    EXPECT_EQ(cursor, MthCursorPos(r, 1));
    EXPECT_EQ(MthBoxOf(r->CutRange(0, 2)), r);
    EXPECT_EQ(r->Length(), 0);
    EXPECT_EQ(r->ChildCount(), 1);
}

TEST_F(MthRow, EditsGoToTheChildThatHoldsThePlace) {
    RefHandle row = MthJoinRow(TextRun("ab"), Struct({TextRun("")}));
    MthRowBox* r = AsRow(row);
    // At the boundary the run on the left takes the text.
    MthCursorPos cursor(r, 2);
    EXPECT_EQ(MthBoxOf(r->InsertText(cursor, MbString("c"))), r);
    EXPECT_EQ(Children(row), "abc|#");
    EXPECT_EQ(TextOf(cursor.BoxHandle()), "abc");
    EXPECT_EQ(cursor.Offset(), 3);
    // A box inserted into the run splits it; the nested row is spliced in.
    cursor = MthCursorPos(r->ChildAt(0), 1);
    r->InsertBox(cursor, Struct({TextRun("")}));
    EXPECT_EQ(Children(row), "a|#|bc|#");
    EXPECT_EQ(cursor, MthCursorPos(r, 2));
    // Text after the last structure becomes a new run at the end.
    cursor = MthCursorPos(r, r->Length());
    r->InsertText(cursor, MbString("z"));
    EXPECT_EQ(Children(row), "a|#|bc|#|z");
    EXPECT_EQ(cursor, MthCursorPos(r, 6));
    // Text inserted before a row-level cursor moves it along.
    r->InsertTextAt(MbString("yy"), 0, cursor);
    EXPECT_EQ(Children(row), "yya|#|bc|#|z");
    EXPECT_EQ(cursor, MthCursorPos(r, 8));
    // Text typed into a structure's empty place.
    auto* last = static_cast<TestStructBox*>(r->ChildAt(3));
    cursor = MthCursorPos(last->ChildAt(0), 0);
    r->InsertText(cursor, MbString("k"));
    EXPECT_EQ(TextOf(last->ChildAt(0)), "k");
    EXPECT_EQ(cursor.Offset(), 1);
    std::int32_t counts[2] = {0, 0};
    r->CountSize(counts);
    EXPECT_EQ(counts[0], 8);
    EXPECT_EQ(counts[1], 7);
}

TEST_F(MthRow, CloneIsDeep) {
    RefHandle row = MthJoinRow(TextRun("ab"), Struct({TextRun("x")}));
    RefHandle copy(MthBoxOf(row)->Clone());
    EXPECT_EQ(Children(copy), "ab|#");
    EXPECT_NE(AsRow(copy)->ChildAt(0), AsRow(row)->ChildAt(0));
    EXPECT_NE(AsRow(copy)->ChildAt(1), AsRow(row)->ChildAt(1));
    EXPECT_STREQ(MthBoxOf(copy)->GetLinearText(nullptr).Text(), MthBoxOf(row)->GetLinearText(nullptr).Text());
}

TEST_F(MthRow, LineBreaksAreFoundThroughRowsOnly) {
    struct Case {
        RefHandle box;
        bool expected;
    };
    const Case cases[] = {
        {TextRun("ab\r"), true},
        {TextRun("a\rb"), false},
        {MthJoinRow(Struct({TextRun("")}), TextRun("c\r")), true},
        {MthJoinRow(TextRun("c"), Struct({TextRun("d\r")})), false},
        {Struct({TextRun("\r")}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(MthHasLineBreak(MthBoxOf(c.box)), c.expected);
    EXPECT_FALSE(MthHasLineBreak(nullptr));
}

TEST_F(MthRow, CheckTree) {
    EXPECT_EQ(MthCheckTree(RefHandle()), 0);
    EXPECT_EQ(MthCheckTree(MthJoinRow(TextRun("a"), Struct({TextRun("b")}))), 1);
    // Kinds that never stand in a tree.
    EXPECT_EQ(MthCheckTree(MthJoinRow(TextRun("a"), Struct({TextRun("b")}, MthKind::kBinary))), 0);
    EXPECT_EQ(MthCheckTree(Struct({TextRun("b")}, 22)), 0);
}

}  // namespace
}  // namespace tl::test
