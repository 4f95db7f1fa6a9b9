// Rows broken into lines: wrapping and unwrapping, places and lines, line and
// word selection, clearing, multi-line insertion, the stored form, and the
// rewrap after an edit giving what a wrap from scratch gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/data_in_stream.h"
#include "mathdisplay/mth_check.h"
#include "mathdisplay/mth_stored.h"
#include "mathdisplay/mth_wrap_row_box.h"
#include "mth_box_builders.h"
#include "support/stream_test_support.h"

namespace tl::test {
namespace {

using MthWrapRow = MthBoxFixture;

MthWrapRowBox* Wrapped(const RefHandle& h) {
    return MthAsWrapRow(MthBoxOf(h));
}

std::string Linear(const RefHandle& h) {
    return MthBoxOf(h)->GetLinearText(nullptr).Text();
}

RefHandle WrapText(const std::string& text, int width) {
    RefHandle run = TextRun(text.c_str());
    RefHandle wrapped = MthBoxOf(run)->WrapLines(width);
    Place(wrapped);
    return wrapped;
}

// What each line shows: runs without their hidden character, "#" for any
// other box.
std::vector<std::string> Lines(const MthWrapRowBox* row) {
    std::vector<std::string> lines;
    for (int l = 0; l < row->LineCount(); ++l) {
        std::string shown;
        for (int i = row->LineAt(l).firstChild; i < row->LineEndChild(l); ++i) {
            const MthTextBox* run = MthAsPlainText(row->ChildAt(i));
            if (run == nullptr) {
                shown += "#";
                continue;
            }
            shown += run->Text().Text();
            if (run->HideLast()) shown.pop_back();
        }
        lines.push_back(shown);
    }
    return lines;
}

// Everything that tells two wrapped rows apart: children, hidden flags, lines.
std::string Shape(const MthWrapRowBox* row) {
    std::string shape;
    for (int l = 0; l < row->LineCount(); ++l) {
        shape += "[" + std::to_string(row->LineAt(l).firstOffset) + ":";
        for (int i = row->LineAt(l).firstChild; i < row->LineEndChild(l); ++i) {
            const MthTextBox* run = MthAsPlainText(row->ChildAt(i));
            shape += run == nullptr ? std::string("#") : std::string(run->Text().Text());
            if (run != nullptr && run->HideLast()) shape += "~";
            shape += "|";
        }
        shape += "]";
    }
    return shape;
}

TEST_F(MthWrapRow, BreaksAtTheLastBlankThatFitsAndHidesIt) {
    // The width of "ab cd ": the blank ends the first line and is not shown.
    RefHandle wrapped = WrapText("ab cd ef", 36);
    MthWrapRowBox* row = Wrapped(wrapped);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Lines(row), (std::vector<std::string>{"ab cd", "ef"}));
    EXPECT_TRUE(static_cast<MthTextBox*>(row->ChildAt(0))->HideLast());
    EXPECT_EQ(row->Length(), 8);
    EXPECT_EQ(Linear(wrapped), "ab cd ef");
    // Lines stack with no gap; the widest line gives the width.
    EXPECT_EQ(row->Bounds(), GuiRect(0, 0, 30, 18));
    EXPECT_EQ(row->ChildAt(1)->Bounds(), GuiRect(0, 9, 12, 18));

    RefHandle flat = row->UnwrapLines();
    EXPECT_EQ(MthBoxOf(flat)->Kind(), MthKind::kRow);
    EXPECT_EQ(Linear(flat), "ab cd ef");
    EXPECT_EQ(MthBoxOf(flat)->Length(), 8);
    EXPECT_EQ(MthBoxOf(flat)->LineCount(), 1);

    // A carriage return always ends a line, however wide the line may be.
    for (int width : {6, 30, 1000}) {
        RefHandle cr = WrapText("ab\rcd", width);
        EXPECT_EQ(Lines(Wrapped(cr)), (std::vector<std::string>{"ab", "cd"})) << width;
        EXPECT_TRUE(MthHasLineBreak(MthBoxOf(cr)));
    }
    EXPECT_FALSE(MthHasLineBreak(MthBoxOf(wrapped)));
}

TEST_F(MthWrapRow, WrapAndUnwrapKeepTextAndEveryOffset) {
    std::mt19937 random(79);
    const char alphabet[] = "abcdefg  \r+";
    for (int trial = 0; trial < 300; ++trial) {
        std::string text;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet - 1)];
        const int width = 1 + static_cast<int>(random() % 120);
        SCOPED_TRACE("\"" + text + "\" at " + std::to_string(width));

        RefHandle wrapped = WrapText(text, width);
        MthWrapRowBox* row = Wrapped(wrapped);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(Linear(wrapped), text);
        ASSERT_EQ(row->Length(), length);
        for (const std::string& line : Lines(row)) {
            EXPECT_EQ(line.find('\r'), std::string::npos);
            // Only a line that cannot be broken is wider than the width.
            if (static_cast<int>(line.size()) * kCharW > width) {
                EXPECT_EQ(line.find(' '), std::string::npos) << line;
            }
        }
        for (int offset = 0; offset <= length; ++offset) {
            int local = 0;
            const int child = row->ChildAtOffset(offset, local);
            const MthCursorPos inChild(row->ChildAt(child), local);
            EXPECT_EQ(row->MapPositionToRowOffset(inChild), MthCursorPos(row, offset));
            int line = 0, column = 0;
            row->OffsetToLineOffset(offset, line, column);
            EXPECT_EQ(row->LineOffsetToOffset(line, column), offset);
            if (offset < length) {
                EXPECT_EQ(Linear(row->CopyRange(offset, offset + 1)), text.substr(offset, 1));
            }
        }
        RefHandle flat = row->UnwrapLines();
        EXPECT_EQ(Linear(flat), text);
        EXPECT_EQ(MthBoxOf(flat)->Length(), length);
    }
}

TEST_F(MthWrapRow, RewrapAfterEditsMatchesAWrapFromScratch) {
    std::mt19937 random(2079);
    const char alphabet[] = "abcde   \r";
    for (int trial = 0; trial < 150; ++trial) {
        std::string text;
        for (int i = 0; i < 40 + static_cast<int>(random() % 80); ++i)
            text += alphabet[random() % (sizeof alphabet - 1)];
        const int width = 12 + static_cast<int>(random() % 60);
        RefHandle wrapped = WrapText(text, width);
        for (int edit = 0; edit < 6; ++edit) {
            MthWrapRowBox* row = Wrapped(wrapped);
            const int at = static_cast<int>(random() % (row->Length() + 1));
            MthCursorPos cursor(row, at);
            switch (random() % 4) {
                case 0:
                    wrapped = row->InsertText(cursor, MbString(random() % 2 ? "x" : " "));
                    break;
                case 1:
                    wrapped = row->InsertText(cursor, MbString("yy yyyyy"));
                    break;
                case 2:
                    wrapped = row->DeleteRange(
                        MthRange(row, at,
                                 std::min(row->Length(), at + 1 + static_cast<int>(random() % 9))),
                        cursor);
                    break;
                default:
                    wrapped = row->InsertBox(cursor, Struct({TextRun("zzzz")}));
                    break;
            }
            Place(wrapped);
            MthBoxOf(wrapped)->WrapLines(width);
            Place(wrapped);
            // From scratch: the plain row, wrapped into a new row.
            RefHandle fresh = MthBoxOf(MthBoxOf(wrapped)->UnwrapLines())->WrapLines(width);
            ASSERT_EQ(Shape(Wrapped(wrapped)), Shape(Wrapped(fresh)))
                << "trial " << trial << " edit " << edit;
        }
    }
}

TEST_F(MthWrapRow, WideBoxStandsAloneAndTextAfterItStartsALine) {
    // 1 + 4 * 6 pixels: wider than the 20 of a line.
    RefHandle row35 = MthJoinRow({TextRun("ab "), Struct({TextRun("wide")}), TextRun("cd e")});
    Place(row35);
    RefHandle wrapped = MthBoxOf(row35)->WrapLines(20);
    Place(wrapped);
    EXPECT_EQ(Lines(Wrapped(wrapped)), (std::vector<std::string>{"ab ", "#", "cd", "e"}));
    EXPECT_EQ(Linear(wrapped), Linear(row35));
    // A box that fits follows text on its line.
    RefHandle narrow = MthJoinRow({TextRun("a"), Struct({TextRun("b")}), TextRun("c")});
    Place(narrow);
    RefHandle one = MthBoxOf(narrow)->WrapLines(40);
    EXPECT_EQ(Lines(Wrapped(one)), (std::vector<std::string>{"a#c"}));
}

TEST_F(MthWrapRow, PlacesAndCursorFollowTheLines) {
    RefHandle wrapped = WrapText("ab cd ef", 36);
    MthWrapRowBox* row = Wrapped(wrapped);
    // A line's first offset is the start of that line, the hidden blank's
    // place the end of the line before.
    EXPECT_EQ(row->CaretSegment(6), (GuiSegment{0, 9, 0, 18}));
    EXPECT_EQ(row->CaretSegment(5), (GuiSegment{30, 0, 30, 9}));
    EXPECT_EQ(row->LineOfOffset(6), 1);
    EXPECT_EQ(row->LineOfOffset(5), 0);
    EXPECT_EQ(row->OffsetNearest(GuiPoint{8, 12}), 7);
    EXPECT_EQ(row->OffsetNearest(GuiPoint{100, 2}), 5);
    EXPECT_EQ(row->OffsetBefore(GuiPoint{100, 2}), -1);

    MthCursorPos pos(row, 1);
    EXPECT_EQ(row->MoveCursor(pos, MthDir::kDown, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(row, 7));
    EXPECT_EQ(row->MoveCursor(pos, MthDir::kDown, false), MthMove::kAtEdge);
    EXPECT_EQ(row->MoveCursor(pos, MthDir::kUp, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(row, 1));
    EXPECT_EQ(row->MoveCursor(pos, MthDir::kUp, false), MthMove::kAtEdge);
    pos = MthCursorPos(row, 5);
    EXPECT_EQ(row->MoveCursor(pos, MthDir::kRight, false), MthMove::kMoved);
    EXPECT_EQ(pos, MthCursorPos(row, 6));

    EXPECT_LT(row->CompareOffsets(5, 6), 0);
    EXPECT_EQ(row->CompareOffsets(6, 6), 0);
    EXPECT_GT(row->CompareOffsets(7, 6), 0);
    EXPECT_LT(MthBoxOf(TextRun("ab"))->CompareOffsets(2, 1), 0);
}

TEST_F(MthWrapRow, SelectionGivesOneRectanglePerLine) {
    RefHandle wrapped = WrapText("ab cd ef", 36);
    const MthRange across(wrapped, 1, 7);
    bool last = true;
    EXPECT_EQ(across.GetLineRect(0, last), GuiRect(6, 0, 30, 9));
    EXPECT_FALSE(last);
    EXPECT_EQ(across.GetLineRect(1, last), GuiRect(0, 9, 6, 18));
    EXPECT_TRUE(last);
    EXPECT_TRUE(across.ContainsPoint(GuiPoint{3, 12}));
    EXPECT_FALSE(across.ContainsPoint(GuiPoint{20, 12}));

    const MthRange inLine(wrapped, 1, 3);
    EXPECT_EQ(inLine.GetLineRect(0, last), GuiRect(6, 0, 18, 9));
    EXPECT_TRUE(last);
    // Up to the hidden blank: the first line only.
    const MthRange firstLine(wrapped, 0, 6);
    EXPECT_EQ(firstLine.GetLineRect(0, last), GuiRect(0, 0, 30, 9));
    EXPECT_TRUE(last);
}

TEST_F(MthWrapRow, LineAndWordSelection) {
    RefHandle wrapped = WrapText("ab cd ef", 36);
    MthBox* row = MthBoxOf(wrapped);
    EXPECT_EQ(row->SelectWordAt(MthCursorPos(row, 4)), MthRange(row, 3, 5));
    EXPECT_EQ(row->SelectLineAt(MthCursorPos(row, 7)), MthRange(row, 6, 8));
    EXPECT_EQ(row->SelectLineAt(MthCursorPos(row, 2)), MthRange(row, 0, 6));
    // A place in a run of the row counts as the row's offset.
    MthBox* second = Wrapped(wrapped)->ChildAt(1);
    EXPECT_EQ(row->SelectLineAt(MthCursorPos(second, 0)), MthRange(row, 6, 8));

    // Operators end a word too, in a plain row as well; a structure is a word.
    RefHandle plain = MthJoinRow({TextRun("x+yz*"), Struct({TextRun("q")}), TextRun("w")});
    MthBox* flat = MthBoxOf(plain);
    EXPECT_EQ(flat->SelectWordAt(MthCursorPos(flat, 3)), MthRange(flat, 2, 4));
    EXPECT_EQ(flat->SelectWordAt(MthCursorPos(flat, 5)), MthRange(flat, 5, 6));
    EXPECT_EQ(flat->SelectLineAt(MthCursorPos(flat, 3)), MthRange(flat, 0, 7));
    // Other kinds: the whole box.
    RefHandle run = TextRun("ab cd");
    EXPECT_EQ(MthBoxOf(run)->SelectWordAt(MthCursorPos(run, 1)), MthRange(run, 0, 5));
}

TEST_F(MthWrapRow, ClearAtCursorClearsTheLineOfAWrappedRowAndAllOfOthers) {
    RefHandle wrapped = WrapText("ab cd ef", 36);
    MthCursorPos cursor(wrapped, 7);
    RefHandle after = MthBoxOf(wrapped)->ClearAtCursor(cursor);
    EXPECT_EQ(Linear(after), "ab cd ");
    EXPECT_EQ(MthBoxOf(after)->LineCount(), 1);
    EXPECT_EQ(cursor, MthCursorPos(after, 6));
    MthBoxOf(after)->WrapLines(36);
    EXPECT_EQ(Lines(Wrapped(after)), (std::vector<std::string>{"ab cd "}));

    RefHandle plain = MthJoinRow({TextRun("ab"), Struct({TextRun("q")}), TextRun("cd")});
    MthCursorPos at(plain, 1);
    RefHandle cleared = MthBoxOf(plain)->ClearAtCursor(at);
    EXPECT_EQ(MthBoxOf(cleared)->Length(), 0);
    EXPECT_EQ(Linear(cleared), "");

    RefHandle wrappedAgain = WrapText("ab cd ef", 36);
    MthCursorPos any(wrappedAgain, 2);
    RefHandle emptied = MthBoxOf(wrappedAgain)->DeleteContent(any);
    EXPECT_EQ(MthBoxOf(emptied)->Length(), 0);
    EXPECT_EQ(MthBoxOf(emptied)->LineCount(), 1);
}

TEST_F(MthWrapRow, InsertTextLinesAtAFractionRoot) {
    RefHandle root = Make<MthFractionBox>(TextRun("1"), TextRun("2"));
    MthCursorPos cursor(root, 1);
    ASSERT_TRUE(MthBoxOf(root)->CanTakeLinesAt(cursor));
    RefHandle result = MthInsertTextLines(root, cursor, MbString("x\ry"), nullptr);
    const MthRowBox* row = MthAsRow(MthBoxOf(result));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->ChildCount(), 2);
    EXPECT_EQ(row->ChildAt(0), MthBoxOf(root));
    EXPECT_EQ(static_cast<MthTextBox*>(row->ChildAt(1))->Text().Text(), std::string("x\ry"));
    EXPECT_EQ(cursor, MthCursorPos(const_cast<MthRowBox*>(row), 4));
    // Wrapped, the break starts a line.
    RefHandle wrapped = MthBoxOf(result)->WrapLines(100);
    EXPECT_EQ(Lines(Wrapped(wrapped)), (std::vector<std::string>{"#x", "y"}));

    // In a numerator there are no lines: the break becomes a blank.
    RefHandle other = Make<MthFractionBox>(TextRun("1"), TextRun("2"));
    auto* fraction = static_cast<MthFractionBox*>(MthBoxOf(other));
    MthCursorPos inside(fraction->First(), 1);
    EXPECT_FALSE(MthBoxOf(other)->CanTakeLinesAt(inside));
    RefHandle same = MthInsertTextLines(other, inside, MbString("x\ry"), nullptr);
    EXPECT_EQ(AsRun(static_cast<MthFractionBox*>(MthBoxOf(same))->First())->Text().Text(),
              std::string("1x y"));
}

TEST_F(MthWrapRow, EditsKeepTheLinesUsableUntilTheRewrap) {
    RefHandle wrapped = WrapText("ab cd ef gh", 30);
    ASSERT_EQ(Lines(Wrapped(wrapped)), (std::vector<std::string>{"ab cd", "ef gh"}));
    // At a line's first offset the text goes to the start of that line, not
    // behind the hidden blank.
    MthCursorPos cursor(wrapped, 6);
    wrapped = MthBoxOf(wrapped)->InsertText(cursor, MbString("X"));
    EXPECT_EQ(Linear(wrapped), "ab cd Xef gh");
    EXPECT_EQ(MthBoxOf(wrapped)->MapPositionToRowOffset(cursor), MthCursorPos(wrapped, 7));
    Place(wrapped);
    EXPECT_EQ(Lines(Wrapped(wrapped)), (std::vector<std::string>{"ab cd", "Xef gh"}));
    MthBoxOf(wrapped)->WrapLines(30);
    Place(wrapped);
    EXPECT_EQ(Lines(Wrapped(wrapped)), (std::vector<std::string>{"ab cd", "Xef", "gh"}));
    // A copy hides nothing.
    RefHandle copy = MthBoxOf(wrapped)->CopyRange(0, 7);
    EXPECT_FALSE(AsRun(copy)->HideLast());
    EXPECT_EQ(TextOf(copy), "ab cd X");
}

TEST_F(MthWrapRow, InsertBoxAtAPlaceInNoTreeOnlyTidiesRows) {
    RefHandle inner = MthJoinRow({TextRun("x"), Struct({TextRun("y")})});
    RefHandle plain = MthJoinRow({TextRun("ab"), Struct({TextRun("q")}), TextRun("cd")});
    RefHandle wrapped = MthJoinRow({TextRun("ef"), Struct({TextRun("r")})});
    Place(wrapped);
    wrapped = MthBoxOf(wrapped)->WrapLines(100);
    for (const RefHandle& row : {plain, wrapped}) {
        // A run emptied in place behind the row's back.
        auto* rowBox = static_cast<MthRowBox*>(MthBoxOf(row));
        MthBox* last = rowBox->ChildAt(rowBox->ChildCount() - 1);
        if (MthAsPlainText(last) == nullptr) {
            MthCursorPos end(row, rowBox->Length());
            rowBox->InsertText(end, MbString("gh"));
            last = rowBox->ChildAt(rowBox->ChildCount() - 1);
        }
        const int children = rowBox->ChildCount();
        last->CutRange(0, last->Length());
        MthCursorPos nowhere(TextRun("z"), 0);
        EXPECT_EQ(MthBoxOf(rowBox->InsertBox(nowhere, inner)), rowBox);
        EXPECT_EQ(rowBox->ChildCount(), children - 1);
        EXPECT_EQ(rowBox->Length(), rowBox->ChildStart(children - 1));
    }
}

TEST_F(MthWrapRow, TextFlowIsAnsweredByTheChildThatHoldsThePlace) {
    RefHandle wrapped = WrapText("ab cd ef", 36);
    MthWrapRowBox* row = Wrapped(wrapped);
    const GuiFont* font = nullptr;
    EXPECT_TRUE(row->FontAtPosition(MthCursorPos(row, 7), font));
    EXPECT_EQ(font, &FakeFont());
    EXPECT_TRUE(row->IsPositionHere(MthCursorPos(row, 7)));
    EXPECT_TRUE(row->IsRangeHere(MthRange(row, 6, 8)));
    EXPECT_FALSE(row->IsRangeHere(MthRange(row, 4, 7)));
    EXPECT_TRUE(row->IsPlainFlow());
    EXPECT_EQ(row->LastChar(), static_cast<std::uint32_t>('f'));

    // A font over part of a line: the lines follow, and a rewrap keeps the text.
    const GuiFont* alt = GuiGetFont(kMthAltFontId);
    MthRange range(row, 1, 3);
    EXPECT_EQ(MthBoxOf(row->SetFontOverRange(&range, alt)), row);
    EXPECT_EQ(row->Kind(), MthKind::kWrapRow);
    EXPECT_EQ(Linear(wrapped), "ab cd ef");
    EXPECT_TRUE(row->FontInRange(range, font));
    EXPECT_EQ(font, alt);
    Place(wrapped);
    row->WrapLines(1000);
    EXPECT_EQ(row->LineCount(), 1);
    EXPECT_EQ(Linear(wrapped), "ab cd ef");
    EXPECT_EQ(MthCheckTree(wrapped), 1);
}

TEST_F(MthWrapRow, ARowTakesTheChildrenOfAWrappedRowWithoutHiddenCharacters) {
    RefHandle wrapped = WrapText("ab cd ef", 36);
    MthCursorPos cursor(Wrapped(wrapped)->ChildAt(1), 1);
    RefHandle joined = MthJoinRow({TextRun("x"), wrapped}, &cursor);
    const MthRowBox* row = MthAsRow(MthBoxOf(joined));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Linear(joined), "xab cd ef");
    ASSERT_EQ(row->ChildCount(), 1);
    EXPECT_FALSE(MthAsPlainText(row->ChildAt(0))->HideLast());
    EXPECT_EQ(cursor, MthCursorPos(const_cast<MthRowBox*>(row), 8));
    // The wrapped row itself is left as it was.
    EXPECT_EQ(Lines(Wrapped(wrapped)), (std::vector<std::string>{"ab cd", "ef"}));
}

TEST_F(MthWrapRow, JoinLinesGivesAPlainRow) {
    RefHandle wrapped = WrapText("ab\rcd ef", 30);
    MthCursorPos cursor(Wrapped(wrapped)->ChildAt(1), 1);
    RefHandle joined = MthBoxOf(wrapped)->JoinLines(cursor);
    EXPECT_EQ(MthBoxOf(joined)->Kind(), MthKind::kRow);
    EXPECT_EQ(Linear(joined), "ab cd ef");
    EXPECT_EQ(MthBoxOf(joined)->LineCount(), 1);
    EXPECT_EQ(cursor, MthCursorPos(joined, 4));
}

TEST_F(MthWrapRow, StoredFormReadsBackAsOneFlatRow) {
    RefHandle row35 = MthJoinRow(
        {TextRun("ab cd "), Make<MthFractionBox>(TextRun("1"), TextRun("2")), TextRun("ef gh ij")});
    Place(row35);
    RefHandle wrapped = MthBoxOf(row35)->WrapLines(30);
    Place(wrapped);
    ASSERT_GT(MthBoxOf(wrapped)->LineCount(), 2);
    EXPECT_EQ(MthCheckTree(wrapped), 1);

    TwoPassResult stored = WriteTwoPass([&](DataOutStream& out) { MthBoxOf(wrapped)->Write(out); });
    ASSERT_EQ(stored.error, 0);
    EXPECT_EQ(stored.bytes.front(), MthKind::kRowCode);
    DataInStream in;
    ReaderOver(in, stored.bytes);
    RefHandle back = MthReadBox(in);
    ASSERT_EQ(in.GetError(), 0);
    const MthRowBox* flat = MthAsRow(MthBoxOf(back));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->ChildCount(), 3);
    EXPECT_EQ(Linear(back), Linear(row35));
    for (int i = 0; i < flat->ChildCount(); ++i) {
        if (const MthTextBox* run = MthAsPlainText(flat->ChildAt(i))) {
            EXPECT_FALSE(run->HideLast());
        }
    }
}

}  // namespace
}  // namespace tl::test
