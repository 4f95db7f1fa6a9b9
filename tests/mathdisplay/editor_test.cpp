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
#include "mth_fixture.h"

namespace tl {
namespace {

using test::MthEditorTest;
using test::Owner;
using test::TestStructBox;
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

std::string Text(const MthEditor& e, bool withSelection = false) {
    return e.GetText(withSelection).Text();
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
    EXPECT_FALSE(e->Snapshot().IsValid());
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
    e->SetCursor(MthCursorPos(e->Root()->BoxAtIndex(1), 0));
    GuiGetMessageQueue()->PurgeTarget(owner);
    EXPECT_FALSE(e->TypeChar('z'));
    EXPECT_EQ(Text(*e), before);
    int32_t after[2] = {0, 0};
    e->Root()->CountSize(after);
    EXPECT_EQ(after[1], 15360);

    // One more box, no more characters.
    EXPECT_FALSE(e->ApplyEdit([](RefHandle& root, MthCursorPos&) {
        std::vector<RefHandle> children;
        auto* stack = static_cast<StackBox*>(MthBoxOf(root));
        for (int i = 0; i < stack->ChildCount(); ++i) children.push_back(stack->ChildAt(i));
        children.push_back(TextRun(""));
        root = RefHandle(new StackBox(std::move(children)));
    }));
    after[0] = after[1] = 0;
    e->Root()->CountSize(after);
    EXPECT_EQ(after[0], 15360);
    EXPECT_EQ(e->BoxLimit(), 15360);
    EXPECT_EQ(e->TextLimit(), 15360);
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
        EXPECT_EQ(e->BoxLimit(), 15360);
        EXPECT_TRUE(e->SetExpression(StackOf(c.boxes, c.chars), true));
        EXPECT_EQ(e->BoxLimit(), std::max(15360, c.boxes));
        EXPECT_EQ(e->TextLimit(), std::max(15360, c.chars));
    }
}

TEST_F(MthEditorTest, NegativeLimitTurnsBothChecksOff) {
    for (const auto& [boxLimit, textLimit] : {std::pair{-1, 10}, std::pair{10, -1}}) {
        MthEditor* e = NewEditor(boxLimit, textLimit);
        EXPECT_TRUE(e->SetExpression(StackOf(50, 60), false));
        e->SetCursor(MthCursorPos(e->Root()->BoxAtIndex(1), 0));
        EXPECT_TRUE(e->TypeText(MbString("more")));
        EXPECT_EQ(e->BoxLimit(), boxLimit);
    }
}

TEST_F(MthEditorTest, SizeLimitsOfSetExpressionAndOfEdits) {
    MthEditor* e = NewEditor(-1, -1);
    ASSERT_TRUE(e->SetText(MbString("keep"), false));
    e->SetCursorEnd();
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
    EXPECT_EQ(limited->TextLimit(), 10);
    EXPECT_EQ(limited->BoxLimit(), 10);

    // An edit reaching 32757 pixels is undone; one staying below stands.
    const int editLimit = CharsForWidth(MthEditor::kMaxEditSize);
    ASSERT_TRUE(e->SetText(MbString(std::string(size_t(editLimit - 2), 'x').c_str()), false));
    e->SetCursorEnd();
    EXPECT_TRUE(e->TypeChar('x'));
    EXPECT_LT(e->Root()->Bounds().right - e->Root()->Bounds().left, 32757);
    EXPECT_FALSE(e->TypeChar('x'));
    EXPECT_EQ(e->Root()->Length(), editLimit - 1);
}

TEST_F(MthEditorTest, TextWithAndWithoutTheSelection) {
    MthEditor* e = NewEditor();
    ASSERT_TRUE(e->SetText(MbString(""), false));
    EXPECT_EQ(e->Root()->Kind(), MthKind::kText);
    EXPECT_EQ(e->Root()->Length(), 0);
    EXPECT_EQ(Text(*e), "");

    ASSERT_TRUE(e->SetText(MbString("abcd"), false));
    e->SetCursor(MthCursorPos(e->GetContent(), 1));
    e->SetAnchor(MthCursorPos(e->GetContent(), 3));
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

TEST_F(MthEditorTest, TwoUndosReturnToTheStateBeforeTheFirst) {
    MthEditor* e = NewEditor();
    ASSERT_TRUE(e->SetText(MbString("ab"), false));
    e->SetCursorEnd();
    ASSERT_TRUE(e->TypeChar('c'));
    EXPECT_EQ(Text(*e), "abc");
    EXPECT_EQ(e->Cursor().Offset(), 3);
    e->Undo();
    EXPECT_EQ(Text(*e), "ab");
    EXPECT_EQ(e->Cursor().Offset(), 2);
    EXPECT_TRUE(e->Cursor().IsIn(e->Root()));
    e->Undo();
    EXPECT_EQ(Text(*e), "abc");
    EXPECT_EQ(e->Cursor().Offset(), 3);
    EXPECT_TRUE(e->Cursor().IsIn(e->Root()));
    // The application's clear drops the snapshot: nothing more to undo.
    e->Finish();
    e->Undo();
    EXPECT_EQ(Text(*e), "abc");
}

TEST_F(MthEditorTest, TypingReplacesTheSelectionAndUndoBringsItBack) {
    MthEditor* e = Focused("abcd", 0);
    e->SelectAll();
    EXPECT_TRUE(e->IsAllSelected());
    EXPECT_TRUE(e->Flags1() & MthEditorFlag1::kAllSelected);
    ASSERT_TRUE(e->TypeChar('z'));
    EXPECT_EQ(Text(*e), "z");
    e->Undo();
    EXPECT_EQ(Text(*e), "abcd");
    EXPECT_TRUE(e->SelectionShown());
    EXPECT_EQ(e->Selection().From(), 0);
    EXPECT_EQ(e->Selection().To(), 4);
}

TEST_F(MthEditorTest, CaretKeepsItsScreenPointAcrossSetExpression) {
    MthEditor* e = NewEditor();
    ASSERT_TRUE(e->SetText(MbString("abcdef"), false));
    e->SetCursor(MthCursorPos(e->GetContent(), 4));
    const GuiPoint before = e->GetCaretScreenPos();
    ASSERT_TRUE(e->SetText(MbString("uvwxyz12"), false));
    EXPECT_TRUE(e->Cursor().IsIn(e->Root()));
    EXPECT_EQ(e->Cursor().Offset(), 4);
    EXPECT_EQ(e->GetCaretScreenPos(), before);
    EXPECT_TRUE(GuiCaretOwnedBy(e));
}

TEST_F(MthEditorTest, SelectionFromNumeratorToDenominatorTakesTheFraction) {
    MthEditor* e = NewEditor();
    RefHandle fraction(new MthFractionBox(TextRun("12"), TextRun("34")));
    RefHandle row(new MthRowBox(TextRun("a"), fraction));
    ASSERT_TRUE(e->SetExpression(row, false));
    MthBox* root = e->Root();
    MthBox* frac = nullptr;
    for (int i = 0; (frac = root->BoxAtIndex(i)) != nullptr; ++i)
        if (frac->Kind() == MthKind::kFraction) break;
    ASSERT_NE(frac, nullptr);
    MthBox* num = MthBoxOf(static_cast<MthFractionBox*>(frac)->First());
    MthBox* den = MthBoxOf(static_cast<MthFractionBox*>(frac)->Second());
    e->SetCursor(MthCursorPos(num, 1));
    e->SetAnchor(MthCursorPos(den, 1));
    ASSERT_TRUE(e->SelectionShown());
    EXPECT_EQ(e->Selection().Box(), frac);
    EXPECT_EQ(e->Selection().From(), 0);
    EXPECT_EQ(e->Selection().To(), frac->Length());
    EXPECT_NE(Text(*e, true).find("select(((12)/(34)))"), std::string::npos) << Text(*e, true);
}

TEST_F(MthEditorTest, RefusedSetExpressionInWrapModeLeavesThePositions) {
    MthEditor* e = NewEditor(-1, -1, 1);
    e->SetWrapWidth(60);
    ASSERT_TRUE(e->SetText(MbString("one two three four"), false));
    e->SetCursor(MthCursorPos(e->GetContent(), 5));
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

TEST_F(MthEditorTest, NotificationsReachTheOwner) {
    MthEditor* e = NewEditor();
    GuiGetMessageQueue()->PurgeTarget(owner);
    ASSERT_TRUE(e->SetText(MbString("ab"), false));
    e->SetCursorEnd();
    e->SetCursorHome();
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

TEST_F(MthEditorTest, CutToEndAndSplitAtSelection) {
    MthEditor* e = NewEditor();
    ASSERT_TRUE(e->SetText(MbString("abcdef"), false));
    e->SetCursor(MthCursorPos(e->GetContent(), 2));
    RefHandle before, middle, after;
    e->SetAnchor(MthCursorPos(e->GetContent(), 4));
    ASSERT_TRUE(e->SplitAtSelection(before, middle, after, false));
    EXPECT_EQ(test::TextOf(before), "ab");
    EXPECT_EQ(test::TextOf(middle), "cd");
    EXPECT_EQ(test::TextOf(after), "ef");

    e->SetCursor(MthCursorPos(e->GetContent(), 2));
    RefHandle tail = e->CutToEnd();
    EXPECT_EQ(test::TextOf(tail), "cdef");
    EXPECT_EQ(Text(*e), "ab");
    e->Undo();
    EXPECT_EQ(Text(*e), "abcdef");
}

TEST_F(MthEditorTest, AnswerPrefixOnAnOperatorInAnEmptyLine) {
    struct Case {
        int echo;  // -1: the setting is missing
        const char* text;
        uint16_t key;
        bool shift;
        uint32_t word;
        const char* expected;
    };
    const uint32_t other = 0x87u << 16, minus = uint32_t('-') << 16;
    const Case cases[] = {
        {-1, "", '+', false, uint32_t('+') << 16, "ans+"},
        {1, "", '^', false, uint32_t('^') << 16, "ans^"},
        {1, "x", '+', false, uint32_t('+') << 16, "x+"},
        {0, "", '+', false, uint32_t('+') << 16, "+"},
        {1, "", 'a', false, uint32_t('a') << 16, "a"},
        {1, "", '-', false, minus, "ans-"},
        {1, "", '-', false, 0, "ans-"},
        {1, "", '-', false, other, "-"},
        {1, "", '-', true, 1 | other, "ans-"},
        {1, "", '-', true, 1 | minus, "-"},
    };
    for (const Case& c : cases) {
        if (c.echo >= 0)
            MthEditorHooks().echoAns = [v = c.echo] { return v; };
        else
            MthEditorHooks().echoAns = nullptr;
        MthEditor* e = Focused(c.text, int(std::string(c.text).size()));
        e->SetFlags2(e->Flags2() | MthEditorFlag2::kAnswerPrefix);
        GuiMessage m;
        m.type = GuiMsg::kKey;
        m.target = e;
        m.data = c.key;
        m.SetWord0(c.word | (c.shift ? 1u : 0u));
        EXPECT_EQ(e->Message(m), 1);
        EXPECT_EQ(Text(*e), c.expected) << c.text << " key " << c.key << " word " << c.word;
    }
    MthEditorHooks().echoAns = nullptr;
}

TEST_F(MthEditorTest, ShiftKeysSelectAndSelectAllJumps) {
    MthEditor* e = Focused("abcd", 1);
    Key(e, 609, true);
    ASSERT_TRUE(e->SelectionShown());
    EXPECT_EQ(e->Selection().From(), 1);
    EXPECT_EQ(e->Selection().To(), 2);
    Key(e, 609, true);
    EXPECT_EQ(e->Selection().To(), 3);
    Key(e, 608, true);
    EXPECT_EQ(e->Selection().To(), 2);

    MthEditor* f = Focused("abcd", 3);
    Key(f, 606, true);  // Shift+up is the start key
    EXPECT_EQ(f->Cursor().Offset(), 0);
    EXPECT_FALSE(f->SelectionShown());

    for (const auto& [key, offset] : {std::pair<uint16_t, int>{608, 0}, {609, 4}}) {
        MthEditor* g = Focused("abcd", 2);
        g->SelectAll();
        Key(g, key);
        EXPECT_EQ(Text(*g), "abcd");
        EXPECT_FALSE(g->SelectionShown());
        EXPECT_EQ(g->Cursor().Offset(), offset);
        EXPECT_TRUE(g->CaretShown());
    }
}

TEST_F(MthEditorTest, ExeTypesALineBreakOrSignalsTheOwner) {
    MthEditor* row = Focused("ab", 2, 1);
    row->SetStyle(0);
    EXPECT_EQ(Key(row, 13), 1);
    EXPECT_EQ(row->Root()->Length(), 3);
    EXPECT_EQ(std::string(row->GetText(false).Text()).back(), '\r');

    MthEditor* entry = Focused("ab", 2);
    owner->AddStatus(GuiStatus::kShown);
    GuiGetMessageQueue()->PurgeTarget(owner);
    EXPECT_EQ(Key(entry, 13), 1);
    EXPECT_EQ(Text(*entry), "ab");
    const std::vector<uint16_t> queued = Queued();
    EXPECT_NE(std::find(queued.begin(), queued.end(), uint16_t(128 + 7 * 16 + 8)), queued.end());
}

TEST_F(MthEditorTest, EscapeReturnsToTheAnchorOnlyWithASelection) {
    MthEditor* e = Focused("abcd", 3);
    EXPECT_EQ(Key(e, 27), 0);
    e->SetAnchor(MthCursorPos(e->GetContent(), 1));
    ASSERT_TRUE(e->SelectionShown());
    EXPECT_EQ(Key(e, 27), 1);
    EXPECT_FALSE(e->SelectionShown());
    EXPECT_TRUE(e->CaretShown());
    EXPECT_EQ(e->Cursor().Offset(), 1);
    EXPECT_EQ(Text(*e), "abcd");
}

TEST_F(MthEditorTest, KeysAtTheEdgesReachTheOwner) {
    MthEditor* e = Focused("ab", 0);
    owner->keys.clear();
    Key(e, 606);
    Key(e, 608);
    EXPECT_EQ(e->Cursor().Offset(), 0);
    Key(e, 609);
    Key(e, 609);
    EXPECT_EQ(e->Cursor().Offset(), 2);
    Key(e, 609);
    EXPECT_EQ(owner->keys, (std::vector<uint16_t>{606, 608, 609}));
}

TEST_F(MthEditorTest, TheVisibleAreaQueryAnswersTheCaretInThePayload) {
    // The window command handler asks with the payload words and reads them
    // back; nothing travels as a pointer.
    MthEditor* e = Focused("abcd", 2);
    GuiMessage ask;
    ask.type = 61;
    ask.target = e;
    ask.SetPayloadRect(e->Client());
    EXPECT_EQ(e->Message(ask), 1);
    EXPECT_EQ(ask.PayloadRect(), e->CursorRect());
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
    e->SetCursor(MthCursorPos(denominator(e), 2));
    // The modal loop's context slot, as GuiWindow::Execute hands it out.
    GuiModalContext* context = nullptr;
    GuiMessage m;
    m.type = GuiMsg::kModalStart;
    m.target = e;
    m.SetPointer0(&context);
    e->Message(m);
    std::unique_ptr<GuiModalContext> owned(context);
    auto* memento = dynamic_cast<MthEditorMemento*>(context);
    ASSERT_NE(memento, nullptr);
    EXPECT_EQ(memento->State().editor, e);

    // Rebuilt with a shorter denominator: same box, the offset clamped.
    ASSERT_TRUE(e->SetExpression(build("3"), false));
    e->SetCursorHome();
    context->Finish();
    EXPECT_TRUE(e->Cursor().IsIn(denominator(e)));
    EXPECT_EQ(e->Cursor().Offset(), 1);

    // An unfocused editor's state restores nothing.
    MthEditor* idle = NewEditor();
    EXPECT_EQ(MthEditorViewState::Capture(*idle).editor, nullptr);
}

GuiEvent Pen(uint32_t type, int x, int y) {
    GuiEvent event;
    event.type = type;
    event.point = GuiPoint{int16_t(x), int16_t(y)}.Packed();
    return event;
}

TEST_F(MthEditorTest, PenTapPlacesAndDragSelects) {
    MthEditor* e = Focused("abcdef", 0);
    const int y = e->Root()->Bounds().top + 3;
    e->OnPenDown(Pen(GuiEventType::kPenDown, test::kCharW * 1 + 2, y));
    const int start = e->Cursor().Offset();
    EXPECT_GT(start, 0);
    EXPECT_FALSE(e->SelectionShown());
    e->OnPenMove(Pen(GuiEventType::kPenMove, test::kCharW * 4 + 2, y));
    e->OnPenUp(Pen(GuiEventType::kPenUp, test::kCharW * 4 + 2, y));
    ASSERT_TRUE(e->SelectionShown());
    EXPECT_EQ(e->Selection().From(), start);
    EXPECT_GT(e->Selection().To(), start + 2);
    EXPECT_FALSE(e->HoldsPen());
    // The next event makes the selection tool current.
    GuiToolRef tool;
    e->GetTool(tool);
    EXPECT_EQ(tool->Kind(), MthSelectTool::kKind);
}

TEST_F(MthEditorTest, CursorFromPointTellsTheWindowUnderTheApplication) {
    MthEditor* e = Focused("abcdef", 0);
    e->SetCursorFromPoint(
        GuiPoint{int16_t(test::kCharW * 3 + 2), int16_t(e->Root()->Bounds().top + 3)});
    EXPECT_GT(e->Cursor().Offset(), 0);
    EXPECT_TRUE(e->CaretShown());
    const GuiTimer* timer = GuiGetMessageQueue()->Timers();
    while (timer != nullptr && !(timer->owner == owner && timer->id == 1011)) timer = timer->next;
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->ticksLeft, 9);
    EXPECT_EQ(timer->period, 4);
}

TEST_F(MthEditorTest, DragPastTheOwnersLeftEdgeScrolls) {
    auto* narrow = Make<Owner>(pm, GuiRect(20, 0, 79, 239), uint16_t(0));
    auto* e =
        Make<MthEditor>(narrow, GuiRect(-40, 20, 149, 59), false, uint16_t(9), false, 0, -1, -1);
    GuiMessage focus;
    focus.type = GuiMsg::kGainFocus;
    focus.target = e;
    e->Message(focus);
    ASSERT_TRUE(e->SetText(MbString("abcdefghijklmnopqrstuvwxyz"), false));
    const int y = 3;
    // Down inside the owner's visible part, then out past its left edge.
    e->OnPenDown(Pen(GuiEventType::kPenDown, 80 - e->Client().left, y));
    ASSERT_TRUE(e->HoldsPen());
    GuiGetMessageQueue()->PurgeTarget(narrow);
    e->OnPenMove(Pen(GuiEventType::kPenMove, 10 - e->Client().left, y));
    const GuiTimer* timer = GuiGetMessageQueue()->Timers();
    while (timer != nullptr && !(timer->owner == e && timer->id == MthEditor::kScrollTimer))
        timer = timer->next;
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->ticksLeft, 9);
    EXPECT_EQ(timer->period, 9);
    auto queuedFor = [&] {
        std::vector<uint16_t> out;
        for (const GuiMessage* m = GuiGetMessageQueue()->Head(); m; m = m->link)
            if (m->target == narrow) out.push_back(m->type);
        return out;
    };
    EXPECT_EQ(queuedFor(), (std::vector<uint16_t>{MthEditorMsg::kScrollLeft}));
    EXPECT_TRUE(e->Flags1() & MthEditorFlag1::kScrollLeft);

    // A tick moves the selection toward the hidden part.
    GuiMessage tick;
    tick.type = GuiMsg::kTimer;
    tick.data = MthEditor::kScrollTimer;
    tick.target = e;
    EXPECT_EQ(e->Message(tick), 1);
    EXPECT_TRUE(e->SelectionShown());
    // 40 pixels left of the owner's edge, left of where the pen went down.
    EXPECT_LT(e->Anchor().Offset(), e->Cursor().Offset());

    e->OnPenMove(Pen(GuiEventType::kPenMove, 50 - e->Client().left, y));
    const std::vector<uint16_t> after = queuedFor();
    EXPECT_NE(std::find(after.begin(), after.end(), MthEditorMsg::kScrollStopped), after.end());
    EXPECT_FALSE(e->Flags1() & (MthEditorFlag1::kScrollLeft | MthEditorFlag1::kScrollRight));
    timer = GuiGetMessageQueue()->Timers();
    while (timer != nullptr && !(timer->owner == e && timer->id == MthEditor::kScrollTimer))
        timer = timer->next;
    EXPECT_EQ(timer, nullptr);
    e->OnPenUp(Pen(GuiEventType::kPenUp, 50 - e->Client().left, y));
}

}  // namespace
}  // namespace tl
