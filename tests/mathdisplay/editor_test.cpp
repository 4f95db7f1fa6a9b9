// The math editor under a fake owner window on the headless host: content,
// limits, selection, undo and the caret.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "gui/gui_caret.h"
#include "gui/gui_container.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mathdisplay/mth_visitor.h"
#include "mathdisplay/mth_wrap_row_box.h"
#include "mth_fixture.h"
#include "numbers/bcd_text.h"

namespace tl {
namespace {

using test::MthEditorTest;
using test::Owner;
using test::TestStructBox;
using test::Text;
using test::TextRun;

// Children all laid out on one spot, so a tree of many boxes stays small.
class StackBox : public TestStructBox {
public:
    using TestStructBox::TestStructBox;
    StackBox* Clone() const override { return new StackBox(*this); }
    GuiRect MeasureChildren(MthLayoutContext context) override {
        int width = 0, height = 0;
        for (int i = 0; i < ChildCount(); ++i) {
            MthBox* box = MthBoxOf(ChildAt(i));
            box->Layout(context);
            width = std::max(width, box->Bounds().right - box->Bounds().left);
            height = std::max(height, box->Bounds().bottom - box->Bounds().top);
        }
        return GuiRect(bounds_.left, bounds_.top, GuiClamp16(bounds_.left + width),
                       GuiClamp16(bounds_.top + height));
    }
    void PlaceChildren(GuiPoint origin) override {
        for (int i = 0; i < ChildCount(); ++i) MthBoxOf(ChildAt(i))->MoveTo(origin);
    }
};

// A stack of boxes - 1 runs sharing chars characters.
RefHandle StackOf(int boxes, int chars) {
    std::vector<RefHandle> children;
    const int runs = boxes - 1;
    for (int i = 0; i < runs; ++i) {
        const int n = chars / runs + (i < chars % runs ? 1 : 0);
        children.push_back(TextRun(std::string(size_t(n), 'a').c_str()));
    }
    return RefHandle(new StackBox(std::move(children)));
}

TEST_F(MthEditorTest, ConstructionGivesAnEmptyEditableRun) {
    MthEditor* e = NewEditor();
    EXPECT_EQ(e->TypeCode(), 'X');
    EXPECT_EQ(e->GetStyle(), 256);
    EXPECT_EQ(e->Id(), 7);
    EXPECT_TRUE(e->HasContent());
    EXPECT_EQ(e->Root()->Kind(), MthKind::kText);
    EXPECT_EQ(e->Flags1() & (MthEditorFlag1::kReadOnly | MthEditorFlag1::kPlaceholders),
              MthEditorFlag1::kPlaceholders);
    EXPECT_FALSE(e->History().Snapshot().IsValid());
    EXPECT_EQ(Text(*e), "");
}

TEST_F(MthEditorTest, TreeAtTheLimitsFitsAndOneMoreIsUndoneSilently) {
    MthEditor* e = NewEditor();
    RefHandle tree = StackOf(15360, 15360);
    int32_t counts[2] = {0, 0};
    MthBoxOf(tree)->CountSize(counts);
    ASSERT_EQ(counts[0], 15360);
    ASSERT_EQ(counts[1], 15360);
    ASSERT_TRUE(e->SetExpression(tree, false));
    const std::string before = Text(*e);

    // One more character.
    e->Caret().SetCursor(MthCursorPos(e->Root()->BoxAtIndex(1), 0));
    GuiGetMessageQueue()->PurgeTarget(owner);
    EXPECT_FALSE(e->Editing().TypeChar('z'));
    EXPECT_EQ(Text(*e), before);
    int32_t after[2] = {0, 0};
    e->Root()->CountSize(after);
    EXPECT_EQ(after[1], 15360);

    // One more box, no more characters.
    EXPECT_FALSE(e->Editing().ApplyEdit([](RefHandle& root, MthCursorPos&) {
        std::vector<RefHandle> children;
        auto* stack = static_cast<StackBox*>(MthBoxOf(root));
        for (int i = 0; i < stack->ChildCount(); ++i) children.push_back(stack->ChildAt(i));
        children.push_back(TextRun(""));
        root = RefHandle(new StackBox(std::move(children)));
    }));
    after[0] = after[1] = 0;
    e->Root()->CountSize(after);
    EXPECT_EQ(after[0], 15360);
    EXPECT_EQ(e->History().BoxLimit(), 15360);
    EXPECT_EQ(e->History().TextLimit(), 15360);
}

TEST_F(MthEditorTest, SetExpressionRefusesOverLimitsUnlessRaised) {
    struct Case {
        int boxes, chars;
    };
    for (const Case c : {Case{15361, 15361}, Case{15361, 15360}, Case{100, 15361}}) {
        MthEditor* e = NewEditor();
        ASSERT_TRUE(e->SetText(MbString("keep"), false));
        EXPECT_FALSE(e->SetExpression(StackOf(c.boxes, c.chars), false))
            << c.boxes << " " << c.chars;
        EXPECT_EQ(Text(*e), "keep");
        EXPECT_EQ(e->History().BoxLimit(), 15360);
        EXPECT_TRUE(e->SetExpression(StackOf(c.boxes, c.chars), true));
        EXPECT_EQ(e->History().BoxLimit(), std::max(15360, c.boxes));
        EXPECT_EQ(e->History().TextLimit(), std::max(15360, c.chars));
    }
}

TEST_F(MthEditorTest, NegativeLimitTurnsBothChecksOff) {
    for (const auto& [boxLimit, textLimit] : {std::pair{-1, 10}, std::pair{10, -1}}) {
        MthEditor* e = NewEditor(boxLimit, textLimit);
        EXPECT_TRUE(e->SetExpression(StackOf(50, 60), false));
        e->Caret().SetCursor(MthCursorPos(e->Root()->BoxAtIndex(1), 0));
        EXPECT_TRUE(e->Editing().TypeText(MbString("more")));
        EXPECT_EQ(e->History().BoxLimit(), boxLimit);
    }
}

TEST_F(MthEditorTest, SizeLimitsOfSetExpressionAndOfEdits) {
    MthEditor* e = NewEditor(-1, -1);
    ASSERT_TRUE(e->SetText(MbString("keep"), false));
    e->Caret().SetCursorEnd();
    const MthCursorPos cursor = e->Cursor();
    const int tooWide = CharsForWidth(MthEditor::kMaxSetSize);
    ASSERT_GE(RunWidth(tooWide), 32766);
    ASSERT_LT(RunWidth(tooWide - 1), 32766);
    EXPECT_FALSE(e->SetText(MbString(std::string(size_t(tooWide), 'x').c_str()), false));
    EXPECT_EQ(Text(*e), "keep");
    EXPECT_TRUE(e->Cursor() == cursor);
    EXPECT_TRUE(e->SetText(MbString(std::string(size_t(tooWide - 1), 'x').c_str()), false));

    // A raise for a tree that is then refused for its size raises nothing.
    MthEditor* limited = NewEditor(10, 10);
    EXPECT_FALSE(limited->SetText(MbString(std::string(size_t(tooWide), 'x').c_str()), true));
    EXPECT_EQ(limited->History().TextLimit(), 10);
    EXPECT_EQ(limited->History().BoxLimit(), 10);

    // An edit reaching 32757 pixels is undone; one staying below stands.
    const int editLimit = CharsForWidth(MthEditor::kMaxEditSize);
    ASSERT_TRUE(e->SetText(MbString(std::string(size_t(editLimit - 2), 'x').c_str()), false));
    e->Caret().SetCursorEnd();
    EXPECT_TRUE(e->Editing().TypeChar('x'));
    EXPECT_LT(e->Root()->Bounds().right - e->Root()->Bounds().left, 32757);
    EXPECT_FALSE(e->Editing().TypeChar('x'));
    EXPECT_EQ(e->Root()->Length(), editLimit - 1);
}

TEST_F(MthEditorTest, TextWithAndWithoutTheSelection) {
    MthEditor* e = NewEditor();
    ASSERT_TRUE(e->SetText(MbString(""), false));
    EXPECT_EQ(e->Root()->Kind(), MthKind::kText);
    EXPECT_EQ(e->Root()->Length(), 0);
    EXPECT_EQ(Text(*e), "");

    ASSERT_TRUE(e->SetText(MbString("abcd"), false));
    e->Caret().SetCursor(MthCursorPos(e->GetContent(), 1));
    e->Caret().SetAnchor(MthCursorPos(e->GetContent(), 3));
    ASSERT_TRUE(e->SelectionShown());
    EXPECT_EQ(Text(*e), "abcd");
    EXPECT_NE(Text(*e, true).find("select("), std::string::npos);
    EXPECT_EQ(std::string(MthEditGetText(*e, false).Text()), "abcd");
}

TEST_F(MthEditorTest, GetInputTextUsesTheEvaluatorWhenItAnswers) {
    MthEditorHooks().evalToText = nullptr;  // start-up sets it
    MthEditor* e = NewEditor();
    ASSERT_TRUE(e->SetText(MbString("1+1"), false));
    EXPECT_EQ(std::string(e->GetInputText(false).Text()), "1+1");
    MthEditorHooks().evalToText = [](const MbString& line, MbString& out) {
        if (std::string(line.Text()) != "1+1") return false;
        out = MbString("2");
        return true;
    };
    EXPECT_EQ(std::string(e->GetInputText(false).Text()), "2");
    ASSERT_TRUE(e->SetText(MbString("x"), false));
    EXPECT_EQ(std::string(e->GetInputText(false).Text()), "x");
    MthEditorHooks().evalToText = nullptr;
}

TEST_F(MthEditorTest, RefusedSetExpressionInWrapModeLeavesThePositions) {
    MthEditor* e = NewEditor(-1, -1, 1);
    e->Layout().SetWrapWidth(60);
    ASSERT_TRUE(e->SetText(MbString("one two three four"), false));
    e->Caret().SetCursor(MthCursorPos(e->GetContent(), 5));
    const MthCursorPos cursor = e->Cursor();
    ASSERT_TRUE(cursor.IsIn(e->Root()));
    const int tooWide = CharsForWidth(MthEditor::kMaxSetSize);
    // One word, so wrapping cannot break it below the width.
    EXPECT_FALSE(e->SetText(MbString(std::string(size_t(tooWide), 'x').c_str()), false));
    EXPECT_TRUE(e->Cursor() == cursor);
    EXPECT_TRUE(e->Cursor().IsIn(e->Root()));
    EXPECT_EQ(Text(*e), "one two three four");
    EXPECT_GT(e->Root()->LineCount(), 1);
}

// The first box of a kind in a tree, visited depth first.
class FirstOfKind : public MthVisitor {
public:
    explicit FirstOfKind(int kind) : kind_(kind) {}
    int Test(MthBox* box) override {
        if (found == nullptr && box->Kind() == kind_) found = box;
        return 0;
    }
    MthBox* found = nullptr;

private:
    int kind_;
};

MthBox* FindKind(MthBox* root, int kind) {
    FirstOfKind find(kind);
    find.Visit(root);
    return find.found;
}

// Every text run of a tree.
class AllRuns : public MthVisitor {
public:
    int Test(MthBox* box) override {
        if (MthTextBox* run = MthAsText(box)) runs.push_back(run);
        return 0;
    }
    std::vector<MthTextBox*> runs;
};

TEST_F(MthEditorTest, RewrapAndLayoutFlowsLinesAgainAfterTheirRunsChanged) {
    MthEditor* e = NewEditor(-1, -1, 1);
    e->Layout().SetWrapWidth(60);
    ASSERT_TRUE(e->SetText(MbString("one two three four"), false));
    ASSERT_GT(e->Root()->LineCount(), 1);
    // The runs shrink behind the editor's back (as a font change does): the
    // row is told its lines are stale.
    AllRuns all;
    all.Visit(e->Root());
    ASSERT_FALSE(all.runs.empty());
    for (MthTextBox* run : all.runs) run->SetText(MbString("a"));
    MthWrapRowBox* wrapped = MthAsWrapRow(e->Root());
    ASSERT_NE(wrapped, nullptr);
    wrapped->InvalidateLines();
    e->Layout().RewrapLayout();
    EXPECT_EQ(e->Root()->LineCount(), 1);
    EXPECT_LE(e->Root()->Bounds().right - e->Root()->Bounds().left, 60);

    // Without wrapping only the layout is redone.
    MthEditor* plain = NewEditor();
    ASSERT_TRUE(plain->SetText(MbString("a"), false));
    const int narrow = plain->Root()->Bounds().right;
    static_cast<MthTextBox*>(FindKind(plain->Root(), MthKind::kText))
        ->SetText(MbString("one two three four"));
    plain->Layout().RewrapLayout();
    EXPECT_EQ(plain->Root()->LineCount(), 1);
    EXPECT_GT(plain->Root()->Bounds().right, narrow);
}

TEST_F(MthEditorTest, ValueTextsAreReformattedOnRequest) {
    MthEditor* e = NewEditor();
    // A read-only editor takes a tree as it is, stale value texts included.
    e->SetReadOnly(true);
    BcdReal eighth{};
    BcdFromText("0.125", eighth);
    ASSERT_TRUE(e->SetExpression(
        RefHandle(new MthRowBox(
            TextRun("x="), RefHandle(MthValueTextBox::FromTextAndValue(MbString("o"), eighth)))),
        false));
    auto* value = static_cast<MthValueTextBox*>(FindKind(e->Root(), MthKind::kValueText));
    ASSERT_NE(value, nullptr);
    ASSERT_STREQ(value->Text().Text(), "o");
    const int before = e->Root()->Bounds().right;

    EXPECT_TRUE(e->Layout().RefreshValueTexts(false));
    EXPECT_STREQ(value->Text().Text(), "0.125");
    EXPECT_EQ(e->Root()->Bounds().right, before) << "no refresh asked";
    EXPECT_FALSE(e->Layout().RefreshValueTexts(true)) << "nothing left to change";

    value->SetText(MbString("o"));
    EXPECT_TRUE(e->Layout().RefreshValueTexts(true));
    EXPECT_GT(e->Root()->Bounds().right, before) << "refreshed: laid out again";
}

TEST_F(MthEditorTest, NotificationsReachTheOwner) {
    MthEditor* e = NewEditor();
    GuiGetMessageQueue()->PurgeTarget(owner);
    ASSERT_TRUE(e->SetText(MbString("ab"), false));
    e->Caret().SetCursorEnd();
    e->Caret().SetCursorHome();
    const std::vector<uint16_t> queued = Queued();
    // The changed message is appended; the cursor message replaces its twin.
    EXPECT_EQ(std::count(queued.begin(), queued.end(), MthEditorMsg::kChanged), 1);
    EXPECT_EQ(std::count(queued.begin(), queued.end(), MthEditorMsg::kCursorMoved), 1);

    // Auto-size: the resize message goes straight to the owner.
    auto* sized =
        Make<MthEditor>(owner, GuiRect(10, 70, 20, 80), true, uint16_t(8), false, 0, -1, -1);
    owner->direct.clear();
    ASSERT_TRUE(sized->SetText(MbString("abcdefghij"), false));
    EXPECT_NE(std::find(owner->direct.begin(), owner->direct.end(), MthEditorMsg::kResized),
              owner->direct.end());
    EXPECT_EQ(sized->Client().right - sized->Client().left, sized->Root()->Bounds().right + 1);
}

// The context a modal loop starting over the editor gets from it, as
// GuiWindow::Execute hands out its slot.
std::unique_ptr<GuiModalContext> StartModalLoop(MthEditor* e) {
    GuiModalContext* context = nullptr;
    GuiMessage m;
    m.type = GuiMsg::kModalStart;
    m.target = e;
    m.SetPointer0(&context);
    e->Message(m);
    return std::unique_ptr<GuiModalContext>(context);
}

TEST_F(MthEditorTest, ViewStateSurvivesARebuildOfTheTree) {
    auto build = [](const char* den) {
        return RefHandle(new MthRowBox(TextRun("a"),
                                       RefHandle(new MthFractionBox(TextRun("12"), TextRun(den)))));
    };
    auto denominator = [](MthEditor* e) {
        for (int i = 0; MthBox* box = e->Root()->BoxAtIndex(i); ++i)
            if (box->Kind() == MthKind::kFraction)
                return MthBoxOf(static_cast<MthFractionBox*>(box)->Second());
        return static_cast<MthBox*>(nullptr);
    };
    MthEditor* e = Focused("", 0);
    ASSERT_TRUE(e->SetExpression(build("345"), false));
    e->Caret().SetCursor(MthCursorPos(denominator(e), 2));
    std::unique_ptr<GuiModalContext> owned = StartModalLoop(e);
    GuiModalContext* context = owned.get();
    auto* memento = dynamic_cast<MthEditorMemento*>(context);
    ASSERT_NE(memento, nullptr);
    EXPECT_EQ(memento->State().editor, e);

    // Rebuilt with a shorter denominator: same box, the offset clamped.
    ASSERT_TRUE(e->SetExpression(build("3"), false));
    e->Caret().SetCursorHome();
    context->Finish();
    EXPECT_TRUE(e->Cursor().IsIn(denominator(e)));
    EXPECT_EQ(e->Cursor().Offset(), 1);

    // An unfocused editor's state restores nothing.
    MthEditor* idle = NewEditor();
    EXPECT_EQ(MthEditorViewState::Capture(*idle).editor, nullptr);
}

// The pending font toggle lives in the font collaborator; the editor's second
// flags show it, and a modal loop's memento brings it back after the cursor
// moved in between (which clears it).
TEST_F(MthEditorTest, AModalLoopKeepsThePendingFontToggle) {
    MthEditor* e = Focused("ab", 2);
    e->Fonts().ToggleSecondFont();
    ASSERT_EQ(e->Fonts().PendingFontToggle(), 2);
    EXPECT_EQ(e->Flags2() & MthEditorFlag2::kFontToggleMask, 2 << 3);
    std::unique_ptr<GuiModalContext> owned = StartModalLoop(e);
    GuiModalContext* context = owned.get();
    ASSERT_NE(context, nullptr);

    e->Caret().SetCursorHome();
    EXPECT_EQ(e->Fonts().PendingFontToggle(), 0);
    context->Finish();
    EXPECT_EQ(e->Fonts().PendingFontToggle(), 2);
    EXPECT_EQ(e->Cursor().Offset(), 2);
    // Setting the other flags leaves the toggle as it is.
    e->SetFlags2(uint8_t(e->Flags2() | MthEditorFlag2::kAnswerPrefix));
    EXPECT_EQ(e->Fonts().PendingFontToggle(), 2);
}

}  // namespace
}  // namespace tl
