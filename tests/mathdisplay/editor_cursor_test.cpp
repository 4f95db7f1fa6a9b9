// The math editor under a fake owner window on the headless host:
// the caret, the cursor and the selection.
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
using test::Text;
using test::TextRun;

TEST_F(MthEditorTest, CaretKeepsItsScreenPointAcrossSetExpression) {
    MthEditor* e = NewEditor();
    ASSERT_TRUE(e->SetText(MbString("abcdef"), false));
    e->Caret().SetCursor(MthCursorPos(e->GetContent(), 4));
    const GuiPoint before = e->Caret().GetCaretScreenPos();
    ASSERT_TRUE(e->SetText(MbString("uvwxyz12"), false));
    EXPECT_TRUE(e->Cursor().IsIn(e->Root()));
    EXPECT_EQ(e->Cursor().Offset(), 4);
    EXPECT_EQ(e->Caret().GetCaretScreenPos(), before);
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
    e->Caret().SetCursor(MthCursorPos(num, 1));
    e->Caret().SetAnchor(MthCursorPos(den, 1));
    ASSERT_TRUE(e->SelectionShown());
    EXPECT_EQ(e->Selection().Box(), frac);
    EXPECT_EQ(e->Selection().From(), 0);
    EXPECT_EQ(e->Selection().To(), frac->Length());
    EXPECT_NE(Text(*e, true).find("select(((12)/(34)))"), std::string::npos) << Text(*e, true);
}

TEST_F(MthEditorTest, CutToEndAndSplitAtSelection) {
    MthEditor* e = NewEditor();
    ASSERT_TRUE(e->SetText(MbString("abcdef"), false));
    e->Caret().SetCursor(MthCursorPos(e->GetContent(), 2));
    RefHandle before, middle, after;
    e->Caret().SetAnchor(MthCursorPos(e->GetContent(), 4));
    ASSERT_TRUE(e->Editing().SplitAtSelection(before, middle, after, false));
    EXPECT_EQ(test::TextOf(before), "ab");
    EXPECT_EQ(test::TextOf(middle), "cd");
    EXPECT_EQ(test::TextOf(after), "ef");

    e->Caret().SetCursor(MthCursorPos(e->GetContent(), 2));
    RefHandle tail = e->Editing().CutToEnd();
    EXPECT_EQ(test::TextOf(tail), "cdef");
    EXPECT_EQ(Text(*e), "ab");
    e->History().Undo();
    EXPECT_EQ(Text(*e), "abcdef");
}

}  // namespace
}  // namespace tl
