// The math editor under a fake owner window on the headless host:
// undo: each edit can be taken back, the selection with it.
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

TEST_F(MthEditorTest, TwoUndosReturnToTheStateBeforeTheFirst) {
    MthEditor* e = NewEditor();
    ASSERT_TRUE(e->SetText(MbString("ab"), false));
    e->Caret().SetCursorEnd();
    ASSERT_TRUE(e->Editing().TypeChar('c'));
    EXPECT_EQ(Text(*e), "abc");
    EXPECT_EQ(e->Cursor().Offset(), 3);
    e->History().Undo();
    EXPECT_EQ(Text(*e), "ab");
    EXPECT_EQ(e->Cursor().Offset(), 2);
    EXPECT_TRUE(e->Cursor().IsIn(e->Root()));
    e->History().Undo();
    EXPECT_EQ(Text(*e), "abc");
    EXPECT_EQ(e->Cursor().Offset(), 3);
    EXPECT_TRUE(e->Cursor().IsIn(e->Root()));
    // The application's clear drops the snapshot: nothing more to undo.
    e->Finish();
    e->History().Undo();
    EXPECT_EQ(Text(*e), "abc");
}

TEST_F(MthEditorTest, TypingReplacesTheSelectionAndUndoBringsItBack) {
    MthEditor* e = Focused("abcd", 0);
    e->Caret().SelectAll();
    EXPECT_TRUE(e->Caret().IsAllSelected());
    EXPECT_TRUE(e->Flags1() & MthEditorFlag1::kAllSelected);
    ASSERT_TRUE(e->Editing().TypeChar('z'));
    EXPECT_EQ(Text(*e), "z");
    e->History().Undo();
    EXPECT_EQ(Text(*e), "abcd");
    EXPECT_TRUE(e->SelectionShown());
    EXPECT_EQ(e->Selection().From(), 0);
    EXPECT_EQ(e->Selection().To(), 4);
}

}  // namespace
}  // namespace tl
