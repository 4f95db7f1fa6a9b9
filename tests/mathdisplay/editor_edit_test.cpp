// The math editor's content edits: deleting, templates, box insertion, grid
// paste, the font toggle and the size limits of pastes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "gui/gui_caret.h"
#include "gui/gui_presentation_manager.h"
#include "mathdisplay/mth_big_op_box.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_template_table.h"
#include "mathdisplay/mth_unary_box.h"
#include "mathdisplay/mth_visitor.h"
#include "gui/gui_menu_table.h"
#include "os/os_app_view.h"
#include "os/os_command_text.h"
#include "os/os_state.h"

namespace tl {
namespace {

using test::Text;
using test::TextRun;

class KindFinder : public MthVisitor {
public:
    explicit KindFinder(int kind) : kind_(kind) {}
    int Test(MthBox* box) override {
        if (box->Kind() != kind_) return 0;
        box_ = box;
        return 1;
    }
    MthBox* box_ = nullptr;

private:
    int kind_;
};

MthBox* FindKind(MthBox* root, int kind) {
    KindFinder finder(kind);
    finder.Visit(root);
    return finder.box_;
}

// The first text run whose text is the given one.
class RunFinder : public MthVisitor {
public:
    explicit RunFinder(const char* text) : text_(text) {}
    int Test(MthBox* box) override {
        if (box->Kind() != MthKind::kText || box->GetLinearTextPlain().Text() != text_) return 0;
        box_ = box;
        return 1;
    }
    MthBox* box_ = nullptr;

private:
    std::string text_;
};

MthBox* FindRun(MthBox* root, const char* text) {
    RunFinder finder(text);
    finder.Visit(root);
    return finder.box_;
}

RefHandle Fraction(const char* num, const char* den) {
    return RefHandle(new MthFractionBox(TextRun(num), TextRun(den)));
}

// A grid whose cells are runs named by row and column ("p00", "p01", ...).
RefHandle NamedGrid(int rows, int columns, char prefix) {
    auto* grid = new MthGridBox(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::string name = std::string(1, prefix) + char('0' + r) + char('0' + c);
            grid->SetCell(r, c, TextRun(name.c_str()));
        }
    return RefHandle(grid);
}

std::string CellText(MthGridBox* grid, int r, int c) {
    return grid->CellAt(r, c)->GetLinearTextPlain().Text();
}

class MthEditorEditTest : public test::MthEditorTest {
protected:
    // A focused editor holding the tree, the cursor at the end of its root.
    MthEditor* FocusedOn(const RefHandle& tree, int wrap = 0) {
        MthEditor* e = Focused("", 0, wrap);
        EXPECT_TRUE(e->SetExpression(tree, false));
        e->Caret().SetCursor(MthCursorPos(e->GetContent(), e->Root()->Length()));
        return e;
    }
    size_t Count(const std::vector<uint16_t>& messages, uint16_t type) {
        return size_t(std::count(messages.begin(), messages.end(), type));
    }
};

// ---- deleting ----

TEST_F(MthEditorEditTest, BackspaceNextToAFractionSelectsItAndASecondDeletesIt) {
    MthEditor* e = FocusedOn(MthJoinRow(TextRun("1"), Fraction("a", "b")));
    const std::string before = Text(*e);
    Key(e, 8);
    EXPECT_TRUE(e->SelectionShown());
    EXPECT_EQ(Text(*e), before);
    EXPECT_EQ(MthBoxOf(e->Selection().CopyContent())->Kind(), MthKind::kFraction);
    Key(e, 8);
    EXPECT_FALSE(e->SelectionShown());
    EXPECT_EQ(Text(*e), "1");
    EXPECT_EQ(e->Cursor().Offset(), e->Cursor().Box()->Length());
    // Forward over a fraction the same way.
    MthEditor* f = FocusedOn(MthJoinRow(Fraction("a", "b"), TextRun("1")));
    f->Caret().SetCursor(MthCursorPos(f->GetContent(), 0));
    Key(f, 600);
    EXPECT_TRUE(f->SelectionShown());
    Key(f, 600);
    EXPECT_EQ(Text(*f), "1");
}

TEST_F(MthEditorEditTest, BackspaceInAnEmptyNumeratorDissolvesOrStepsOut) {
    // Over "2": the fraction gives way to "2", the cursor at its end.
    MthEditor* e = FocusedOn(Fraction("", "2"));
    auto* frac = static_cast<MthFractionBox*>(FindKind(e->Root(), MthKind::kFraction));
    e->Caret().SetCursor(MthCursorPos(frac->First(), 0));
    Key(e, 8);
    EXPECT_EQ(Text(*e), "2");
    EXPECT_EQ(std::string(e->Cursor().Box()->GetLinearTextPlain().Text()), "2");
    EXPECT_EQ(e->Cursor().Offset(), 1);
    EXPECT_EQ(FindKind(e->Root(), MthKind::kFraction), nullptr);

    // Both parts empty: nothing goes, the cursor steps out to the left.
    MthEditor* g = FocusedOn(MthJoinRow(TextRun("1"), Fraction("", "")));
    const std::string before = Text(*g);
    frac = static_cast<MthFractionBox*>(FindKind(g->Root(), MthKind::kFraction));
    g->Caret().SetCursor(MthCursorPos(frac->First(), 0));
    Key(g, 8);
    EXPECT_EQ(Text(*g), before);
    ASSERT_NE(FindKind(g->Root(), MthKind::kFraction), nullptr);
    frac = static_cast<MthFractionBox*>(FindKind(g->Root(), MthKind::kFraction));
    EXPECT_FALSE(frac->ContainsBox(g->Cursor().Box()));
    EXPECT_LE(g->Cursor().GetPoint().x, frac->Bounds().left);
}

TEST_F(MthEditorEditTest, DeletingPlainTextAndKeysAtTheEdgesGoToTheOwner) {
    MthEditor* e = Focused("abcd", 2);
    Key(e, 8);
    EXPECT_EQ(Text(*e), "acd");
    EXPECT_EQ(e->Cursor().Offset(), 1);
    Key(e, 600);
    EXPECT_EQ(Text(*e), "ad");
    e->History().Undo();
    EXPECT_EQ(Text(*e), "acd");

    owner->keys.clear();
    e->Caret().SetCursor(MthCursorPos(e->GetContent(), 0));
    Key(e, 8);
    e->Caret().SetCursor(MthCursorPos(e->GetContent(), e->Root()->Length()));
    Key(e, 600);
    EXPECT_EQ(owner->keys, (std::vector<uint16_t>{8, 600}));
    EXPECT_EQ(Text(*e), "acd");
}

// The editing tool's keys by the editor's own functions: each moves or
// deletes one step, and a step the cursor cannot take sends its key to the
// owner (up and down on a single line too).
TEST_F(MthEditorEditTest, MoveAndDeleteFunctionsStepOrForwardTheirKey) {
    struct Case {
        const char* name;
        void (MthEditor::*step)();
        const char* text;
        int offset;
        const char* after;
        int afterOffset;
        uint16_t forwarded;  // 0: none
    };
    const Case cases[] = {
        {"MoveLeft", &MthEditor::MoveLeft, "abc", 2, "abc", 1, 0},
        {"MoveLeft", &MthEditor::MoveLeft, "abc", 0, "abc", 0, 608},
        {"MoveRight", &MthEditor::MoveRight, "abc", 1, "abc", 2, 0},
        {"MoveRight", &MthEditor::MoveRight, "abc", 3, "abc", 3, 609},
        {"MoveUp", &MthEditor::MoveUp, "abc", 1, "abc", 1, 606},
        {"MoveDown", &MthEditor::MoveDown, "abc", 1, "abc", 1, 607},
        {"Backspace", &MthEditor::Backspace, "abcd", 2, "acd", 1, 0},
        {"Backspace", &MthEditor::Backspace, "abcd", 0, "abcd", 0, 8},
        {"DeleteForward", &MthEditor::DeleteForward, "abcd", 2, "abd", 2, 0},
        {"DeleteForward", &MthEditor::DeleteForward, "abcd", 4, "abcd", 4, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.offset));
        MthEditor* e = Focused(c.text, c.offset);
        owner->keys.clear();
        (e->*c.step)();
        EXPECT_EQ(Text(*e), c.after);
        EXPECT_EQ(e->Cursor().Offset(), c.afterOffset);
        EXPECT_EQ(owner->keys,
                  c.forwarded ? std::vector<uint16_t>{c.forwarded} : std::vector<uint16_t>{});
    }

    // Up and down between numerator and denominator; with a selection shown
    // they go to the owner.
    MthEditor* f = FocusedOn(Fraction("12", "34"));
    auto* frac = static_cast<MthFractionBox*>(FindKind(f->Root(), MthKind::kFraction));
    const auto inPart = [](const RefHandle& part, MthBox* box) {
        return box == MthBoxOf(part) || MthBoxOf(part)->ContainsBox(box);
    };
    f->Caret().SetCursor(MthCursorPos(frac->First(), 1));
    owner->keys.clear();
    f->MoveDown();
    EXPECT_TRUE(inPart(frac->Second(), f->Cursor().Box()));
    f->MoveUp();
    EXPECT_TRUE(inPart(frac->First(), f->Cursor().Box()));
    f->Caret().SelectAll();
    f->MoveDown();
    EXPECT_EQ(owner->keys, (std::vector<uint16_t>{607}));
}

TEST_F(MthEditorEditTest, DeleteBetweenTakesTextSelectsAStructureOrOnlyMovesTheCursor) {
    // Plain text between the two positions goes, the cursor at its start.
    MthEditor* e = Focused("abcd", 3);
    e->DeleteBetween(MthCursorPos(e->GetContent(), 1), MthCursorPos(e->GetContent(), 3),
                     MthDir::kLeft);
    EXPECT_EQ(Text(*e), "ad");
    EXPECT_EQ(e->Cursor().Offset(), 1);

    // A structure between them is selected, not deleted.
    MthEditor* f = FocusedOn(MthJoinRow(TextRun("1"), Fraction("a", "b")));
    const std::string before = Text(*f);
    const MthCursorPos end = f->Cursor();
    f->DeleteBetween(MthCursorPos(f->GetContent(), 1), end, MthDir::kLeft);
    EXPECT_EQ(Text(*f), before);
    EXPECT_TRUE(f->SelectionShown());
    EXPECT_EQ(MthBoxOf(f->Selection().CopyContent())->Kind(), MthKind::kFraction);

    // Positions in different boxes: the cursor goes to the left one.
    MthEditor* g = FocusedOn(MthJoinRow(TextRun("1"), Fraction("a", "b")));
    auto* frac = static_cast<MthFractionBox*>(FindKind(g->Root(), MthKind::kFraction));
    const MthCursorPos inNumerator(frac->First(), 0);
    g->Caret().SetCursor(inNumerator);
    const MthCursorPos left(g->GetContent(), 1);
    g->DeleteBetween(left, inNumerator, MthDir::kLeft);
    EXPECT_EQ(Text(*g), before);
    EXPECT_FALSE(g->SelectionShown());
    EXPECT_EQ(g->Cursor().Box(), left.Box());
    EXPECT_EQ(g->Cursor().Offset(), 1);
}

TEST_F(MthEditorEditTest, ClearDeletesEverythingOrTheLineInWrapMode) {
    MthEditor* e = Focused("abc", 1);
    e->Editing().Clear();
    EXPECT_EQ(Text(*e), "");
    e->History().Undo();
    EXPECT_EQ(Text(*e), "abc");

    MthEditor* w = Focused("", 0, 1);
    w->Layout().SetWrapWidth(400);
    w->Editing().TypeText(MbString("one\rtwo"));
    w->Caret().SetCursor(MthCursorPos(w->GetContent(), 1));
    w->Editing().Clear();
    EXPECT_EQ(Text(*w).find("one"), std::string::npos);
    EXPECT_NE(Text(*w).find("two"), std::string::npos);
}

// ---- inserting ----

TEST_F(MthEditorEditTest, InsertBoxPlacesTheCursorAfterOrKeepsItInFront) {
    MthEditor* e = Focused("ab", 1);
    EXPECT_TRUE(e->Editing().InsertBox(TextRun("XY")));
    EXPECT_EQ(Text(*e), "aXYb");
    EXPECT_EQ(e->Cursor().Offset(), 3);
    EXPECT_TRUE(e->Editing().InsertBoxKeepCursor(TextRun("Z")));
    EXPECT_EQ(Text(*e), "aXYZb");
    EXPECT_EQ(e->Cursor().Offset(), 3);

    // Wrapping the selection; nothing without one.
    MthEditor* w = Focused("xaby", 1);
    EXPECT_FALSE(w->Editing().WrapSelection(MbString("("), MbString(")")));
    w->Caret().SetAnchor(MthCursorPos(w->GetContent(), 3));
    EXPECT_TRUE(w->Editing().WrapSelection(MbString("("), MbString(")")));
    EXPECT_EQ(Text(*w), "x(ab)y");
}

TEST_F(MthEditorEditTest, EditsBreakingALimitAreUndoneSilently) {
    MthEditor* e = NewEditor(15360, 5);
    GuiMessage focus;
    focus.type = GuiMsg::kGainFocus;
    e->Message(focus);
    e->SetText(MbString("abc"), false);
    e->Caret().SetCursor(MthCursorPos(e->GetContent(), 3));
    EXPECT_FALSE(e->Editing().InsertBox(TextRun("xyz")));
    EXPECT_EQ(Text(*e), "abc");
    EXPECT_EQ(e->Clipboard().PasteBox(TextRun("xyz")), 1);
    EXPECT_EQ(Text(*e), "abc");
    EXPECT_EQ(e->Clipboard().PasteBox(TextRun("de")), 1);
    EXPECT_EQ(Text(*e), "abcde");
    // The width an edit may not reach.
    MthEditor* w = Focused("", 0);
    const std::string wide(size_t(CharsForWidth(MthEditor::kMaxEditSize)), 'x');
    EXPECT_EQ(w->Clipboard().PasteBox(TextRun(wide.c_str())), 1);
    EXPECT_EQ(Text(*w), "");
}

// ---- templates ----

TEST_F(MthEditorEditTest, EveryTemplateCommandPutsTheSelectionInItsSlot) {
    struct Case {
        uint16_t command;
        int kind;
        bool cursorInInput;  // else in a new empty part of the template
    };
    const Case cases[] = {
        {3862, MthKind::kPower, true},       {3863, MthKind::kFraction, false},
        {3864, MthKind::kDeriv, false},      {3865, MthKind::kIntegral, true},
        {3866, MthKind::kLimit, true},       {3867, MthKind::kBracket, true},
        {3868, MthKind::kBracket, true},     {3869, MthKind::kParen, true},
        {3870, MthKind::kAbs, true},         {3871, MthKind::kPower, true},
        {3872, MthKind::kProduct, true},     {3873, MthKind::kRoot, false},
        {3874, MthKind::kSimulEq, true},     {3875, MthKind::kSqrt, true},
        {3876, MthKind::kSum, true},         {3877, MthKind::kBracket, true},
        {3878, MthKind::kLogBase, false},    {3879, MthKind::kBrace, true},
        {3880, MthKind::kPower, true},       {3890, MthKind::kFourier, false},
        {3891, MthKind::kInvFourier, false}, {3892, MthKind::kLaplace, false},
        {3893, MthKind::kInvLaplace, false}, {3894, MthKind::kHeaviside, true},
        {3895, MthKind::kDelta, true},       {3896, MthKind::kDeltaOrder, false},
        {3897, MthKind::kGamma, true},       {3898, MthKind::kNthDeriv, false},
        {3899, MthKind::kPiecewise, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // With a selection: the content goes into the slot.
        MthEditor* e = Focused("x", 0);
        e->Caret().SelectAll();
        owner->direct.clear();
        EXPECT_EQ(e->Editing().InsertTemplateCommand(c.command), 1);
        MthBox* made = FindKind(e->Root(), c.kind);
        ASSERT_NE(made, nullptr);
        MthBox* input = FindRun(e->Root(), "x");
        ASSERT_NE(input, nullptr);
        EXPECT_TRUE(made->ContainsBox(input));
        EXPECT_FALSE(e->SelectionShown());
        if (c.cursorInInput) {
            EXPECT_EQ(e->Cursor(), MthCursorPos(input, 0));
        } else {
            EXPECT_EQ(e->Cursor().Box()->Length(), 0);
            EXPECT_TRUE(made->ContainsBox(e->Cursor().Box()));
        }
        if (c.kind == MthKind::kFraction || c.kind == MthKind::kRoot || c.kind == MthKind::kDeriv ||
            c.kind == MthKind::kLogBase) {
            EXPECT_EQ(MthBoxOf(static_cast<MthBinaryBox*>(made)->First()), input);
        }
        if (MthGridBox* grid = made->AsGrid()) {
            EXPECT_EQ(grid->CellAt(0, 0), input);
        }
        EXPECT_EQ(Count(owner->direct, MthEditorMsg::kTemplateShown), 1u);

        // Without one: the slot is a new empty run and holds the cursor,
        // except where the template names another place.
        MthEditor* bare = Focused("", 0);
        EXPECT_EQ(bare->Editing().InsertTemplateCommand(c.command), 1);
        made = FindKind(bare->Root(), c.kind);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(bare->Cursor().Box()->Length(), 0);
        EXPECT_TRUE(made->ContainsBox(bare->Cursor().Box()));
        if (c.kind == MthKind::kFraction) {
            EXPECT_EQ(bare->Cursor().Box(), MthBoxOf(static_cast<MthBinaryBox*>(made)->First()));
        }
    }
    // The commands between are left to the default handling.
    MthEditor* e = Focused("x", 1);
    for (uint16_t command = 3881; command <= 3889; ++command)
        EXPECT_EQ(e->Editing().InsertTemplateCommand(command), 0) << command;
    EXPECT_EQ(e->Editing().InsertTemplateCommand(3861), 0);
    EXPECT_EQ(e->Editing().InsertTemplateCommand(3900), 0);
    EXPECT_EQ(Text(*e), "x");
}

TEST_F(MthEditorEditTest, TemplatesArriveAsSignalsAndUndoInOneStep) {
    MthEditor* e = Focused("ab", 2);
    GuiEvent signal;
    signal.type = GuiEventType::kSignal;
    signal.code = 3875;
    EXPECT_EQ(e->HandleEvent(signal), 1);
    ASSERT_NE(FindKind(e->Root(), MthKind::kSqrt), nullptr);
    e->History().Undo();
    EXPECT_EQ(Text(*e), "ab");
    // The soft keyboard's template keys send the same commands as messages.
    GuiMessage message;
    message.type = GuiSignalType(3875, 8);
    message.data = 3875;
    EXPECT_EQ(e->Message(message), 1);
    ASSERT_NE(FindKind(e->Root(), MthKind::kSqrt), nullptr);
    e->History().Undo();
    EXPECT_EQ(Text(*e), "ab");
    // A read-only editor takes no template.
    e->SetReadOnly(true);
    e->Editing().InsertTemplateCommand(3875);
    EXPECT_EQ(FindKind(e->Root(), MthKind::kSqrt), nullptr);
}

// Each editor holds the toolkit's shared caret while it exists.
TEST_F(MthEditorEditTest, TheSharedCaretLivesWhileAnyEditorDoes) {
    ASSERT_FALSE(GuiCaretExists());
    MthEditor* first = NewEditor();
    MthEditor* second = NewEditor();
    EXPECT_TRUE(GuiCaretExists());
    delete first;
    EXPECT_TRUE(GuiCaretExists());
    delete second;
    EXPECT_FALSE(GuiCaretExists());
}

TEST_F(MthEditorEditTest, GridTemplatesGrowTheMatrixOrSystemHoldingTheCursor) {
    for (const uint16_t command : {uint16_t(3867), uint16_t(3874)}) {
        SCOPED_TRACE(command);
        const RefHandle holder =
            command == 3867 ? RefHandle(new MthBracketBox(NamedGrid(2, 2, 'm')))
                            : RefHandle(new MthSimulEqBox(NamedGrid(2, 1, 'm'), TextRun("")));
        MthEditor* e = FocusedOn(holder);
        MthGridBox* grid = FindKind(e->Root(), MthKind::kGrid)->AsGrid();
        const int cells = grid->RowCount() * grid->ColumnCount();
        e->Caret().SetCursor(MthCursorPos(grid->CellAt(1, 0), 1));
        EXPECT_EQ(e->Editing().InsertTemplateCommand(command), 1);
        // Still one matrix or system, not a new one nested in a cell.
        grid = FindKind(e->Root(), MthKind::kGrid)->AsGrid();
        EXPECT_GT(grid->RowCount() * grid->ColumnCount(), cells);
        EXPECT_EQ(CellText(grid, 1, 0), "m10");
        for (int r = 0; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColumnCount(); ++c)
                EXPECT_EQ(FindKind(grid->CellAt(r, c), MthKind::kGrid), nullptr);
        EXPECT_TRUE(grid->ContainsBox(e->Cursor().Box()) || grid == e->Cursor().Box());
    }
}

// ---- grid paste ----

TEST_F(MthEditorEditTest, GridPasteReplacesTheCellsFromTheCursorOrTheSelectedBlock) {
    struct Case {
        int rows, columns;            // the matrix in the editor
        int srcRows, srcColumns;      // the pasted grid
        int row, column;              // the cursor's cell
        int blockRows, blockColumns;  // a selected block from the cursor's cell; 0: none
    };
    const Case cases[] = {
        {2, 3, 2, 2, 0, 0, 2, 3},  // a 2 x 2 grid over a selected 2 x 3 block
        {3, 3, 2, 2, 1, 1, 0, 0},  // the cursor in (1, 1) of a 3 x 3 matrix
        {2, 2, 3, 3, 1, 1, 0, 0},  // a 3 x 3 grid into (1, 1) of a 2 x 2 matrix
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rows << "x" << c.columns << " <- " << c.srcRows << "x" << c.srcColumns);
        MthEditor* e = FocusedOn(RefHandle(new MthBracketBox(NamedGrid(c.rows, c.columns, 'm'))));
        MthGridBox* grid = FindKind(e->Root(), MthKind::kGrid)->AsGrid();
        e->Caret().SetCursor(MthCursorPos(grid->CellAt(c.row, c.column), 0));
        if (c.blockRows > 0) {
            MthBox* last = grid->CellAt(c.row + c.blockRows - 1, c.column + c.blockColumns - 1);
            e->Caret().SetAnchor(MthCursorPos(last, last->Length()));
            ASSERT_TRUE(e->SelectionShown());
            ASSERT_EQ(e->Selection().Box()->Kind(), MthKind::kGridSlice);
        }
        EXPECT_EQ(e->Clipboard().PasteBox(NamedGrid(c.srcRows, c.srcColumns, 's')), 1);
        grid = FindKind(e->Root(), MthKind::kGrid)->AsGrid();
        ASSERT_EQ(grid->RowCount(), c.rows);
        ASSERT_EQ(grid->ColumnCount(), c.columns);
        for (int r = 0; r < c.rows; ++r) {
            for (int col = 0; col < c.columns; ++col) {
                const int sr = r - c.row, sc = col - c.column;
                const bool replaced = sr >= 0 && sc >= 0 && sr < c.srcRows && sc < c.srcColumns;
                const std::string expected =
                    replaced ? std::string("s") + char('0' + sr) + char('0' + sc)
                             : std::string("m") + char('0' + r) + char('0' + col);
                EXPECT_EQ(CellText(grid, r, col), expected) << r << "," << col;
            }
        }
    }
}

TEST_F(MthEditorEditTest, ABoxHoldingAMatrixIsRefusedInACell) {
    MthEditor* e = FocusedOn(RefHandle(new MthBracketBox(NamedGrid(2, 2, 'm'))));
    MthGridBox* grid = FindKind(e->Root(), MthKind::kGrid)->AsGrid();
    e->Caret().SetCursor(MthCursorPos(grid->CellAt(0, 0), 1));
    const std::string before = Text(*e);
    const RefHandle sum(new MthFourArgBox(RefHandle(new MthBracketBox(NamedGrid(1, 2, 'q'))),
                                          TextRun("k"), TextRun("1"), TextRun("n")));
    EXPECT_EQ(e->Clipboard().CanInsert(sum), 0);
    EXPECT_EQ(e->Clipboard().CanInsert(TextRun("z")), 2);
    EXPECT_EQ(e->Clipboard().CanInsert(RefHandle(new MthBracketBox(NamedGrid(1, 1, 'g')))), 1);
    e->Clipboard().PasteBox(sum);
    EXPECT_EQ(Text(*e), before);
    // The snapshot was taken all the same.
    EXPECT_TRUE(e->History().Snapshot().IsValid());
    // Outside a grid the same box goes in whole.
    MthEditor* plain = Focused("a", 1);
    EXPECT_EQ(plain->Clipboard().CanInsert(sum), 2);
    plain->Clipboard().PasteBox(sum);
    EXPECT_NE(FindKind(plain->Root(), MthKind::kSum), nullptr);
}

TEST_F(MthEditorEditTest, AGridPastedOutsideAMatrixBecomesAMatrix) {
    MthEditor* e = Focused("a", 1);
    EXPECT_EQ(e->Clipboard().PasteBox(NamedGrid(2, 2, 'g')), 1);
    MthBox* bracket = FindKind(e->Root(), MthKind::kBracket);
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(CellText(bracket->AsGrid(), 1, 1), "g11");
    EXPECT_EQ(Text(*e).substr(0, 1), "a");
}

// ---- fonts ----

TEST_F(MthEditorEditTest, APendingSecondFontStaysWhileTypingUntilTheCursorMoves) {
    const GuiFont* alt = GuiGetFont(kMthAltFontId);
    MthEditor* e = Focused("ab", 2);
    EXPECT_TRUE(e->Fonts().CanTakeFont());
    EXPECT_FALSE(e->Fonts().IsSecondFontCurrent());
    e->Fonts().ToggleSecondFont();
    EXPECT_EQ(e->Fonts().PendingFontToggle(), 2);
    EXPECT_TRUE(e->Fonts().IsSecondFontCurrent());
    Key(e, 'c');
    Key(e, 'd');
    EXPECT_EQ(e->Fonts().PendingFontToggle(), 2);
    EXPECT_EQ(Text(*e), "abcd");
    const GuiFont* font = nullptr;
    e->Root()->FontAtPosition(e->Cursor(), font);
    EXPECT_EQ(font, alt);
    Key(e, 608);
    EXPECT_EQ(e->Fonts().PendingFontToggle(), 0);
    // A second toggle before typing clears the first.
    e->Fonts().ToggleSecondFont();
    e->Fonts().ToggleSecondFont();
    EXPECT_EQ(e->Fonts().PendingFontToggle(), 0);

    // Over a selection the runs take the other font at once.
    MthEditor* s = Focused("xy", 0);
    s->Caret().SetAnchor(MthCursorPos(s->GetContent(), 2));
    s->Fonts().ToggleSecondFont();
    font = nullptr;
    ASSERT_TRUE(s->Root()->FontAtPosition(MthCursorPos(s->GetContent(), 1), font));
    EXPECT_EQ(font, alt);
    EXPECT_FALSE(s->SelectionShown());
}

TEST_F(MthEditorEditTest, UndoGivesTheEditorTheFocus) {
    MthEditor* e = Focused("ab", 2);
    e->Editing().TypeText(MbString("c"));
    GuiMessage lose;
    lose.type = GuiMsg::kLoseFocus;
    e->Message(lose);
    ASSERT_FALSE(e->IsFocusedEditor());
    e->History().Undo();
    EXPECT_EQ(Text(*e), "ab");
    EXPECT_EQ(GuiGetPresentationManager()->KeyOwner(), e);
    EXPECT_TRUE(e->IsFocusedEditor());
    EXPECT_TRUE(e->CaretShown());
}

// ---- catalog insertion ----

// A window whose menu holds the catalog item 300.
class CatalogWindow : public OsAppView {
public:
    CatalogWindow() : OsAppView(GuiRect(0, 0, 159, 239), nullptr, nullptr, nullptr) {}
    const GuiMenuEntry* MenuDescription() override {
        static const GuiMenuEntry kItems[] = {{"abs", -1, 300, GuiMenuFlag::kEnabled, nullptr},
                                              {nullptr, 0, 0, 0, nullptr}};
        static const GuiMenuEntry kMenus[] = {{"Action", -1, kGuiMenuDeferredCommand, GuiMenuFlag::kEnabled, kItems},
                                              {nullptr, 0, 0, 0, nullptr}};
        return kMenus;
    }
};

TEST_F(MthEditorEditTest, CatalogInsertionTypesTheItemTextAtTheCursor) {
    MthEditor* e = Focused("x", 1);
    CatalogWindow window;
    GuiObject* parent = e->Parent();
    parent->Remove(e, false);
    window.Add(e, false);
    OsFormatCommandText(e, 300 * 16 + 136);  // item 300 opens its parenthesis
    EXPECT_EQ(Text(*e), "xabs(");
    window.Remove(e, false);
    parent->Add(e, false);
}

}  // namespace
}  // namespace tl
