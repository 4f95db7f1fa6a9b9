// Text runs: measuring with the fake 6 x 8 font, hit tests, cursor steps and
// edits, among them inserting a box into a run.
#include <gtest/gtest.h>

#include "base/mb_string.h"
#include "mathdisplay/mth_cursor_pos.h"
#include "mathdisplay/mth_row_box.h"
#include "mth_fixture.h"

namespace tl::test {
namespace {

using MthTextRun = MthFixture;

int W(const MthBox* box) {
    return box->Bounds().right - box->Bounds().left;
}

MthTextBox* Laid(const RefHandle& h, GuiPoint at = {0, 0}) {
    MthBox* box = MthBoxOf(h);
    box->Layout(0);
    box->MoveTo(at);
    return AsRun(h);
}

TEST_F(MthTextRun, Sizes) {
    struct Case {
        const char* text;
        int mode;
        bool hideLast;
        GuiRect bounds;
    };
    const Case cases[] = {
        {"ab", 0, false, GuiRect(0, 0, 12, 9)},
        // The hidden last character is neither measured nor drawn.
        {"ab", 0, true, GuiRect(0, 0, 6, 9)},
        // An empty run takes the size of "d" (plus the pixel under the text)...
        {"", 0, false, GuiRect(0, 0, 6, 9)},
        {"", 1, false, GuiRect(0, 0, 6, 9)},
        // ... except in compact display.
        {"", 2, false, GuiRect(0, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        RefHandle h(MthTextBox::FromStringStyledFlags(MbString(c.text), c.mode, c.hideLast));
        EXPECT_EQ(Laid(h)->Bounds(), c.bounds) << c.text << " mode " << c.mode;
        EXPECT_EQ(MthBoxOf(h)->Length(), MbString(c.text).CharCount());
        EXPECT_EQ(MthBoxOf(h)->Descent(), 1);
    }
}

TEST_F(MthTextRun, ARemeasureFollowsEveryChangeOfTextHiddenEndOrFont) {
    // A wider second font, so that a change of font shows in the width.
    static const GuiFont wide = [] {
        GuiFont f = FakeFont();
        f.width = 2 * kCharW;
        return f;
    }();
    GuiSetFontEntry(kMthAltFontId, &wide);
    RefHandle h(MthTextBox::FromString(MbString("ab")));
    MthTextBox* run = Laid(h);
    EXPECT_EQ(W(run), 2 * kCharW);
    MthCursorPos cursor(h, 2);
    run->InsertTextAt(MbString("cd"), 2, cursor);
    EXPECT_EQ(W(Laid(h)), 4 * kCharW);
    run->CutRange(0, 3);
    EXPECT_EQ(W(Laid(h)), kCharW);
    run->SetText(MbString("xyz"));
    EXPECT_EQ(W(Laid(h)), 3 * kCharW);
    run->SetHideLast(1);
    EXPECT_EQ(W(Laid(h)), 2 * kCharW);
    run->SetHideLast(0);
    run->UseAltFont(true);
    EXPECT_EQ(W(Laid(h)), 6 * kCharW);
    // A copy keeps the measure and still follows its own changes.
    RefHandle copy(run->Clone());
    EXPECT_EQ(W(Laid(copy)), 6 * kCharW);
    AsRun(copy)->SetText(MbString("q"));
    EXPECT_EQ(W(Laid(copy)), 2 * kCharW);
    EXPECT_EQ(W(Laid(h)), 6 * kCharW);
}

TEST_F(MthTextRun, DrawingShowsTextOrThePlaceholderFrame) {
    RecordingMathView view(32, 16);
    view.SetOrigin({2, 1});
    RefHandle text(MthTextBox::FromStringStyledFlags(MbString("ab"), 0, true));
    Laid(text, {3, 2})->Draw(view, 5);
    ASSERT_EQ(view.texts.size(), 1u);
    EXPECT_EQ(view.texts[0], (RecordingMathView::TextCall{{6, 4}, "ab", 1, &FakeFont()}));

    RefHandle editing = TextRun("", MthTextMode::kEditing);
    RefHandle display = TextRun("", MthTextMode::kDisplay);
    Laid(display, {20, 2})->Draw(view, 0);
    Laid(editing, {3, 2})->Draw(view, 0);
    // The frame runs from (left + 1, top + 2) to (right - 1, bottom - 2): view
    // (4, 4) to (8, 9), shifted by the origin.
    const char* expected[] = {
        "......", "......", "......", "......", "......", ".#####",
        ".#...#", ".#...#", ".#...#", ".#...#", ".#####", "......",
    };
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(view.Pixel(x + 5, y), expected[y][x] == '#' ? 1 : 0) << x << "," << y;
    for (int y = 0; y < 16; ++y)
        for (int x = 20; x < 32; ++x) EXPECT_EQ(view.Pixel(x, y), 0);
    EXPECT_EQ(view.texts.size(), 1u);
}

TEST_F(MthTextRun, TabsBecomeBlanks) {
    RefHandle h = TextRun("a\tb");
    EXPECT_EQ(TextOf(h), "a b");
    MthCursorPos cursor(h, 0);
    MthBoxOf(h)->InsertTextAt(MbString("\t"), 0, cursor);
    EXPECT_EQ(TextOf(h), " a b");
}

TEST_F(MthTextRun, HitTests) {
    RefHandle h = TextRun("ab");
    MthTextBox* run = Laid(h, {10, 0});
    struct Case {
        int d, nearest;
    };
    // Rounds at half a character: 3 of 6 pixels still stands before the character.
    for (const Case& c : {Case{-5, 0}, Case{2, 0}, Case{3, 0}, Case{4, 1}, Case{9, 1}, Case{10, 2},
                          Case{40, 2}}) {
        EXPECT_EQ(run->OffsetNearest({static_cast<std::int16_t>(10 + c.d), 3}), c.nearest) << c.d;
    }
    EXPECT_EQ(run->OffsetBefore({9, 3}), -1);
    EXPECT_EQ(run->OffsetAfter({9, 3}), 0);
    EXPECT_EQ(run->OffsetBefore({15, 3}), 0);
    EXPECT_EQ(run->OffsetBefore({16, 3}), 1);
    EXPECT_EQ(run->OffsetAfter({16, 3}), 1);
    EXPECT_EQ(run->OffsetBefore({22, 3}), 2);
    EXPECT_EQ(run->PositionAt({17, 3}), MthCursorPos(run, 1));

    RefHandle hidden(MthTextBox::FromStringStyledFlags(MbString("ab"), 0, true));
    EXPECT_EQ(Laid(hidden)->OffsetNearest({11, 3}), 1);
    // A compact empty run has no width and no nearest offset.
    RefHandle compact = TextRun("", MthTextMode::kCompact);
    EXPECT_EQ(Laid(compact)->OffsetNearest({0, 0}), -1);
    EXPECT_EQ(AsRun(compact)->PositionAt({0, 0}).Offset(), 0);
    RefHandle allHidden(MthTextBox::FromStringStyledFlags(MbString("a"), 2, true));
    EXPECT_EQ(Laid(allHidden)->OffsetNearest({0, 0}), 0);
}

TEST_F(MthTextRun, CaretAndRangeGeometry) {
    RefHandle h = TextRun("abc");
    MthTextBox* run = Laid(h, {10, 20});
    EXPECT_EQ(run->CaretSegment(0), (GuiSegment{10, 20, 10, 29}));
    EXPECT_EQ(run->CaretSegment(3), (GuiSegment{28, 20, 28, 29}));
    EXPECT_EQ(run->RangeRect(1, 3), GuiRect(16, 20, 28, 29));
    RefHandle empty = TextRun("");
    // The placeholder frame grown by one pixel.
    EXPECT_EQ(Laid(empty, {10, 20})->RangeRect(0, 0), GuiRect(10, 21, 16, 28));
}

TEST_F(MthTextRun, CursorSteps) {
    RefHandle h = TextRun("ab");
    MthTextBox* run = AsRun(h);
    MthCursorPos pos(h, 0);
    EXPECT_EQ(run->MoveCursor(pos, MthDir::kLeft, false), MthMove::kAtEdge);
    EXPECT_EQ(run->MoveCursor(pos, MthDir::kRight, false), MthMove::kMoved);
    EXPECT_EQ(run->MoveCursor(pos, MthDir::kRight, true), MthMove::kMoved);
    EXPECT_EQ(pos.Offset(), 2);
    EXPECT_EQ(run->MoveCursor(pos, MthDir::kRight, false), MthMove::kAtEdge);
    EXPECT_EQ(run->MoveCursor(pos, MthDir::kUp, false), MthMove::kAtEdge);
    RefHandle other = TextRun("x");
    MthCursorPos elsewhere(other, 0);
    EXPECT_EQ(run->MoveCursor(elsewhere, MthDir::kRight, false), MthMove::kNotHere);
}

TEST_F(MthTextRun, TextEditsInPlace) {
    RefHandle h = TextRun("abcd");
    MthTextBox* run = AsRun(h);
    MthCursorPos cursor(h, 1);
    EXPECT_EQ(MthBoxOf(run->InsertTextAt(MbString("xy"), 1, cursor)), run);
    EXPECT_EQ(TextOf(h), "axybcd");
    EXPECT_EQ(cursor.Offset(), 3);
    EXPECT_EQ(run->Length(), 6);
    EXPECT_EQ(MthBoxOf(run->CutRange(1, 3)), run);
    EXPECT_EQ(TextOf(h), "abcd");
    EXPECT_EQ(run->Length(), 4);
    MthCursorPos after;
    EXPECT_EQ(MthBoxOf(run->DeleteRange(MthRange(h, 3, 1), after)), run);
    EXPECT_EQ(TextOf(h), "ad");
    EXPECT_EQ(after, MthCursorPos(run, 1));

    // The string limit refuses the insert and leaves the run as it was.
    RefHandle full = TextRun(std::string(MbString::kMaxBytes, 'z').c_str());
    MthCursorPos end(full, 3);
    AsRun(full)->InsertTextAt(MbString("q"), 3, end);
    EXPECT_EQ(MthBoxOf(full)->Length(), MbString::kMaxBytes);
    EXPECT_EQ(end.Offset(), 3);
}

TEST_F(MthTextRun, CopyRangeKeepsModeFontAndHiddenEnd) {
    RefHandle h(MthTextBox::FromStringStyledFlags(MbString("abcd"), 1, true));
    RefHandle tail = AsRun(h)->CopyRange(2, 4);
    EXPECT_EQ(TextOf(tail), "cd");
    EXPECT_TRUE(AsRun(tail)->HideLast());
    EXPECT_EQ(AsRun(tail)->Mode(), 1);
    // Laid out before it is handed back.
    EXPECT_EQ(MthBoxOf(tail)->Bounds(), GuiRect(0, 0, 6, 9));
    RefHandle head = AsRun(h)->CopyRange(0, 2);
    EXPECT_FALSE(AsRun(head)->HideLast());
    EXPECT_EQ(AsRun(h)->Length(), 4);
}

TEST_F(MthTextRun, InsertingABox) {
    // Inside the run: the row "a", box, "b" with the cursor after the box.
    RefHandle ab = TextRun("ab");
    MthCursorPos cursor;
    RefHandle box = Struct({TextRun("n")});
    RefHandle row = MthBoxOf(ab)->InsertBoxAt(box, 1, cursor);
    auto* r = static_cast<MthRowBox*>(MthBoxOf(row));
    ASSERT_EQ(r->Kind(), MthKind::kRow);
    ASSERT_EQ(r->ChildCount(), 3);
    EXPECT_EQ(TextOf(RefHandle(r->ChildAt(0))), "a");
    EXPECT_EQ(r->ChildAt(1), MthBoxOf(box));
    EXPECT_EQ(TextOf(RefHandle(r->ChildAt(2))), "b");
    EXPECT_EQ(cursor, MthCursorPos(r, 2));

    // A run of the same font goes in as characters, in place.
    RefHandle in = TextRun("ab");
    cursor = MthCursorPos();
    EXPECT_EQ(MthBoxOf(MthBoxOf(in)->InsertBoxAt(TextRun("c"), 1, cursor)), MthBoxOf(in));
    EXPECT_EQ(TextOf(in), "acb");
    EXPECT_EQ(cursor, MthCursorPos(in, 2));

    // At either end, and into an empty run (which gives way to the box).
    struct Case {
        const char* text;
        int offset;
        int children;
        int cursorOffset;
    };
    for (const Case& c : {Case{"ab", 0, 2, 1}, Case{"ab", 2, 2, 3}}) {
        RefHandle run = TextRun(c.text);
        RefHandle made = MthBoxOf(run)->InsertBoxAt(Struct({TextRun("")}), c.offset, cursor);
        ASSERT_EQ(MthBoxOf(made)->Kind(), MthKind::kRow);
        EXPECT_EQ(static_cast<MthRowBox*>(MthBoxOf(made))->ChildCount(), c.children);
        EXPECT_EQ(cursor, MthCursorPos(made, c.cursorOffset));
    }
    RefHandle empty = TextRun("");
    RefHandle structure = Struct({TextRun("")});
    EXPECT_EQ(MthBoxOf(MthBoxOf(empty)->InsertBoxAt(structure, 0, cursor)), MthBoxOf(structure));
    EXPECT_EQ(cursor, MthCursorPos(structure, 1));
}

TEST_F(MthTextRun, RunsOfTheOtherFontStaySeparate) {
    RefHandle ab = TextRun("ab");
    RefHandle other = TextRun("c");
    AsRun(other)->SetFont(GuiGetFont(kMthAltFontId));
    ASSERT_TRUE(AsRun(other)->UsesAltFont());
    MthCursorPos cursor;
    RefHandle row = MthBoxOf(ab)->InsertBoxAt(other, 1, cursor);
    EXPECT_EQ(static_cast<MthRowBox*>(MthBoxOf(row))->ChildCount(), 3);
    EXPECT_EQ(TextOf(other), "\xEF\x01" "c\xEF\x02");
    // A clone keeps the font.
    RefHandle copy(MthBoxOf(other)->Clone());
    EXPECT_TRUE(AsRun(copy)->UsesAltFont());
}

TEST_F(MthTextRun, LinearTextWithASelection) {
    RefHandle h = TextRun("abcd");
    const MthRange selection(h, 1, 3);
    EXPECT_STREQ(MthBoxOf(h)->GetLinearText(&selection).Text(), "aselect(bc)d");
    EXPECT_STREQ(MthBoxOf(h)->GetLinearText(nullptr).Text(), "abcd");
    RefHandle empty = TextRun("");
    EXPECT_STREQ(MthBoxOf(empty)->GetLinearTextOrZero().Text(), "0");
}

}  // namespace
}  // namespace tl::test
