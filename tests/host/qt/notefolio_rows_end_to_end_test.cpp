// The notebook's rows as a person types in them and moves between them,
// through the real program: what deleting leaves on the LCD, the scroll bar
// while Return adds rows, and the cursor keys on a strip's row.
#include <gtest/gtest.h>

#include <string>

#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_window.h"
#include "mathdisplay/mth_editor.h"
#include "notefolio_session.h"

namespace tl {
namespace {

class NotefolioRowsEndToEnd : public test::NotefolioSession {
protected:
    static std::string FocusedText() {
        const MthEditor* editor = NfoRowEditor(Window()->FocusedRow());
        return editor != nullptr ? editor->GetText(false).Text() : "<no editor>";
    }
};

// A text row gets shorter by Backspace at its end, Backspace and Del in its
// middle and a cut: the columns it leaves are paper again.
TEST_F(NotefolioRowsEndToEnd, DeletedCharactersLeaveATextRow) {
    OpenNotefolio();
    Type("abcdef");
    Key(Qt::Key_Backspace);
    Then([] { EXPECT_EQ(FocusedText(), "abcde"); });
    ExpectNothingStray("Backspace at the end");
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Delete);
    Then([] { EXPECT_EQ(FocusedText(), "abe"); });
    ExpectNothingStray("Backspace and Del in the middle");
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    Then([] { EXPECT_EQ(FocusedText(), "ae"); });
    ExpectNothingStray("a cut");
    Key(Qt::Key_Right);
    ExpectScreen("notefolio_text_deleted");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
