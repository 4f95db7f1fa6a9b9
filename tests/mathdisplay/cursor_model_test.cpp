// The editor's cursor model, undo stack and key map without a window: a
// line of text with the cursor marked, the keys, and the text after.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cursor_notation.h"
#include "gui/gui_edit_keys.h"
#include "mathdisplay/mth_cursor_model.h"
#include "mathdisplay/mth_key_map.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_undo_stack.h"
#include "mth_box_builders.h"

namespace tl::test {
namespace {

using namespace GuiEditKeys::Key;

struct KeyCase {
    const char* before;
    const char* keys;
    const char* after;
    // The selected content after the keys, when a selection is shown.
    const char* selected = "";
};

// Runs the keys through the key map on the model, the way the editor does
// once the window is taken away: each edit (a delete step, a typed text)
// saves one undo step.
class KeyDriver {
public:
    explicit KeyDriver(MthCursorModel& model) : model_(model) {}

    // Keys: L R U D HOME END BS DEL, S-L S-R S-U S-D (with Shift), UNDO,
    // and 'text' typed at once.
    void Run(const std::string& keys) {
        std::istringstream in(keys);
        std::string token;
        while (in >> token) {
            if (token.front() == '\'') {
                Save();
                const MbString text(token.substr(1, token.size() - 2).c_str());
                model_.Edit([&](RefHandle& root, MthCursorPos& at) {
                    root = MthBoxOf(root)->InsertText(at, text);
                });
            } else if (token == "UNDO") {
                Undo();
            } else {
                const bool shift = token.rfind("S-", 0) == 0;
                Key(KeyCode(shift ? token.substr(2) : token), shift);
            }
        }
    }

private:
    static uint16_t KeyCode(const std::string& name) {
        if (name == "L") return kLeft;
        if (name == "R") return kRight;
        if (name == "U") return kUp;
        if (name == "D") return kDown;
        if (name == "HOME") return kHome;
        if (name == "END") return kEnd;
        if (name == "BS") return kBackspace;
        if (name == "DEL") return kDelete;
        ADD_FAILURE() << "unknown key " << name;
        return 0;
    }

    void Key(uint16_t key, bool shift) {
        key = MthKeyMap::Shifted(key, shift);
        if (MthKeyMap::StartsSelection(key, shift) && !model_.SelectionShown())
            model_.StartSelection();
        const bool selecting = model_.SelectionShown() || MthKeyMap::StartsSelection(key, shift);
        const MthKeyAction action =
            selecting ? MthKeyMap::ForSelection(key, false) : MthKeyMap::ForCaret(key);
        switch (action.kind) {
            case MthKeyAction::kMove: {
                const bool sideways =
                    action.direction == MthDir::kLeft || action.direction == MthDir::kRight;
                model_.Move(action.direction, sideways);
                break;
            }
            case MthKeyAction::kLineEnd:
                model_.MoveToEnd(action.direction == MthDir::kLeft, false);
                break;
            case MthKeyAction::kDelete:
                Save();
                if (!model_.RemoveSelection()) model_.DeleteStep(action.direction);
                break;
            case MthKeyAction::kExtend:
                model_.Extend(action.direction);
                break;
            case MthKeyAction::kCollapse:
                model_.CollapseTo(action.direction == MthDir::kLeft);
                break;
            default:
                ADD_FAILURE() << "key " << key << " does nothing";
                break;
        }
    }

    void Save() { undo_.Push(MthUndoStack::Capture(model_)); }

    void Undo() {
        if (!undo_.CanUndo()) return;
        const MthEditorSnapshot old = undo_.Swap(MthUndoStack::Capture(model_));
        MthUndoStack::Restore(old, model_);
        model_.AnchorToFarEnd();
    }

    MthCursorModel& model_;
    MthUndoStack undo_;
};

class MthCursorModelTest : public MthBoxFixture {
protected:
    void Check(const KeyCase& c) {
        SCOPED_TRACE(std::string(c.before) + "  [" + c.keys + "]");
        MthCursorModel model;
        ASSERT_TRUE(CursorNotation::Read(c.before, model));
        // The notation reads back as it was written.
        ASSERT_EQ(CursorNotation::Write(model), c.before);
        KeyDriver(model).Run(c.keys);
        EXPECT_EQ(CursorNotation::Write(model), c.after);
        EXPECT_EQ(CursorNotation::Selected(model), c.selected);
    }
};

TEST_F(MthCursorModelTest, ArrowsMoveThroughTextAndInAndOutOfStructures) {
    const KeyCase cases[] = {
        {"ab|c", "L L", "|abc"},
        {"|abc", "L", "|abc"},  // at the start nothing moves (the key goes to the owner)
        {"abc|", "R", "abc|"},
        {"a|((12)/(34))", "R", "a((|12)/(34))"},  // right enters the numerator
        {"a((12|)/(34))", "R", "a((12)/(34))|"},  // and leaves the fraction after it
        {"a((12)/(34))|", "L", "a((12|)/(34))"},  // left enters the numerator's end
        {"a((|12)/(34))", "L", "a|((12)/(34))"},
        {"a((1|2)/(34))", "D", "a((12)/(3|4))"},  // down from numerator to denominator
        {"a((12)/(3|4))", "U", "a((1|2)/(34))"},
        {"x|sqrt(2)+1", "R R R", "xsqrt(2)|+1"},  // into the root, over 2, out
        {"x^(|2)", "L", "x|^(2)"},               // out of an exponent to its base
        {"a+b|", "HOME", "|a+b"},
        {"a+((1)/(|2))", "END", "a+((1)/(2))|"},
    };
    for (const KeyCase& c : cases) Check(c);
}

TEST_F(MthCursorModelTest, DeletingStepsAcrossBoxes) {
    const KeyCase cases[] = {
        {"ab|c", "BS", "a|c"},
        {"ab|c", "DEL", "ab|"},
        {"|abc", "BS", "|abc"},  // nothing before: nothing deleted
        // Backspace after a structure selects it; the next one deletes it.
        {"a((1)/(2))|", "BS", "a#((1)/(2))|", "((1)/(2))"},
        {"a((1)/(2))|", "BS BS", "a|"},
        // Backspace at the start of a slot with content only leaves it.
        {"a((|1)/(2))", "BS", "a|((1)/(2))"},
        // Backspace in an empty slot dissolves its structure: the other
        // slot's content stays, the cursor after it.
        {"a((|)/(2))", "BS", "a2|"},
        {"x+sqrt(|)", "BS", "x+|sqrt()"},  // an empty root only lets the cursor out
    };
    for (const KeyCase& c : cases) Check(c);
}

TEST_F(MthCursorModelTest, ShiftExtendsTheSelectionFromTheCursor) {
    const KeyCase cases[] = {
        {"ab|cd", "S-R S-R", "ab|cd#", "cd"},
        {"ab|cd", "S-L", "a#b|cd", "b"},
        {"ab|cd", "S-R S-L", "ab|cd"},  // back where it started: nothing selected
        // From the numerator the selection widens to the whole fraction.
        {"a((1|2)/(34))", "S-R D", "a((1|2)/(34#))", "((12)/(34))"},
        {"a|b((1)/(2))", "S-R S-R", "a|b((1)/(2))#", "b((1)/(2))"},
        // A delete takes the selection out whole.
        {"ab|cd", "S-R BS", "ab|d"},
        {"ab|cd", "S-R 'X'", "abX|d"},
    };
    for (const KeyCase& c : cases) Check(c);
}

TEST_F(MthCursorModelTest, UndoTakesBackOneEditAndASecondUndoRedoesIt) {
    const KeyCase cases[] = {
        {"ab|", "'cde' UNDO", "ab|"},               // a typed text is one step
        {"ab|", "'c' 'd' UNDO", "abc|"},            // each text its own
        {"ab|", "'cd' UNDO UNDO", "abcd|"},         // undo twice: redone
        {"ab|c", "BS UNDO", "ab|c"},
        {"a((1)/(2))|", "BS BS UNDO", "a#((1)/(2))|", "((1)/(2))"},  // back to the selected fraction
        {"ab|cd", "S-R BS UNDO", "ab|c#d", "c"},
        {"ab|", "L L UNDO", "|ab"},  // moves alone leave nothing to undo
    };
    for (const KeyCase& c : cases) Check(c);
}

TEST_F(MthCursorModelTest, RebasePositionsRepointsOnlyWhatStoodInTheOldRoot) {
    const RefHandle numerator = TextRun("1");
    const RefHandle fraction = Make<MthFractionBox>(numerator, TextRun("2"));
    const RefHandle oldRoot = MthJoinRow(TextRun("a"), fraction);
    MthCursorModel model;
    model.Tree() = oldRoot;
    model.Cursor() = MthCursorPos(oldRoot, 1);
    model.Anchor() = MthCursorPos(numerator, 1);
    model.Selection() = MthRange(oldRoot, 0, 1);
    // A new root around the same deeper boxes, as wrapping lines makes.
    const RefHandle newRoot = MthJoinRow(TextRun("b"), fraction);
    model.Tree() = newRoot;
    model.RebasePositions(MthBoxOf(oldRoot), newRoot);
    EXPECT_EQ(model.Cursor().Box(), MthBoxOf(newRoot));
    EXPECT_EQ(model.Cursor().Offset(), 1);
    EXPECT_EQ(model.Selection().Box(), MthBoxOf(newRoot));
    EXPECT_EQ(model.Selection().From(), 0);
    EXPECT_EQ(model.Selection().To(), 1);
    EXPECT_EQ(model.Anchor().Box(), MthBoxOf(numerator));
    EXPECT_EQ(model.Anchor().Offset(), 1);
}

TEST(MthKeyMapTest, KeysMapToTheirActions) {
    const struct {
        uint16_t key;
        bool selection;
        bool allSelected;
        MthKeyAction action;
    } cases[] = {
        {kLeft, false, false, {MthKeyAction::kMove, MthDir::kLeft}},
        {kUp, false, false, {MthKeyAction::kMove, MthDir::kUp}},
        {kHome, false, false, {MthKeyAction::kLineEnd, MthDir::kLeft}},
        {kEnd, false, false, {MthKeyAction::kLineEnd, MthDir::kRight}},
        {kBackspace, false, false, {MthKeyAction::kDelete, MthDir::kLeft}},
        {kDelete, false, false, {MthKeyAction::kDelete, MthDir::kRight}},
        {'a', false, false, {MthKeyAction::kType, 0}},
        {27, false, false, {MthKeyAction::kForward, 0}},
        {0xEE10, false, false, {MthKeyAction::kForward, 0}},
        {kUp, true, false, {MthKeyAction::kExtend, MthDir::kUp, true}},
        {kRight, true, false, {MthKeyAction::kExtend, MthDir::kRight}},
        {kLeft, true, true, {MthKeyAction::kCollapse, MthDir::kLeft}},
        {kRight, true, true, {MthKeyAction::kCollapse, MthDir::kRight}},
        {kBackspace, true, false, {MthKeyAction::kDelete, MthDir::kLeft}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const MthKeyAction got = c.selection ? MthKeyMap::ForSelection(c.key, c.allSelected)
                                             : MthKeyMap::ForCaret(c.key);
        EXPECT_EQ(got, c.action);
    }
    EXPECT_EQ(MthKeyMap::Shifted(kUp, true), kHome);
    EXPECT_EQ(MthKeyMap::Shifted(kDown, true), kEnd);
    EXPECT_EQ(MthKeyMap::Shifted(kUp, false), kUp);
    EXPECT_TRUE(MthKeyMap::StartsSelection(kLeft, true));
    EXPECT_FALSE(MthKeyMap::StartsSelection(kLeft, false));
    EXPECT_FALSE(MthKeyMap::StartsSelection(kUp, true));
}

TEST(MthKeyMapTest, OperatorsOnAnEmptyLineContinueTheAnswer) {
    const uint32_t minusWord = uint32_t('-') << 16;
    const struct {
        uint16_t key;
        uint32_t word;
        bool shift;
        bool operatorKey;
    } cases[] = {
        {'+', 0, false, true},
        {'^', 0, false, true},
        {0xEE92, 0, false, true},
        {'a', 0, false, false},
        {'(', 0, false, false},
        // The minus key: a typed minus, or Shift held on the keyboard's minus.
        {'-', 0, false, true},
        {'-', minusWord, false, true},
        {'-', 5, false, false},
        {'-', 1, true, true},
        {'-', minusWord | 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(MthKeyMap::IsAnswerOperator(c.key, c.word, c.shift), c.operatorKey);
    }
}

}  // namespace
}  // namespace tl::test
