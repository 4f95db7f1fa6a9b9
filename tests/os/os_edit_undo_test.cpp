// The application's undo command reaching a drag-and-drop edit line through
// the input handler that the field registers when it is edited.
#include <gtest/gtest.h>

#include <string>

#include "gui/gui_edit_line_ex.h"
#include "os_app_fixture.h"

namespace tl {
namespace {

using EditUndoTest = OsAppFixture;

TEST_F(EditUndoTest, UndoTwiceGivesTheOldTextThenTheNewOneAgain) {
    TestView* view = NewView();
    app->AddWindow(view, false);
    auto* field = new GuiEditLineEx(GuiRect(10, 40, 129, 53), "abc", 5,
                                    GuiEditLine::kEditable | 0x2000 | GuiBorder::kThin, 3072);
    view->GuiObject::Add(field, false);
    pm->SetKeyOwner(field);
    script.Key('7');
    script.Run(*pm);
    ASSERT_TRUE(script.UsedUp());
    auto text = [field] { return std::string(field->Text() ? field->Text() : ""); };
    ASSERT_EQ(text(), "7");
    ASSERT_EQ(app->InputHandlerObject(), field);
    Send(OsMsg::kActivateInputHandler);
    EXPECT_EQ(text(), "abc");
    Send(OsMsg::kActivateInputHandler);
    EXPECT_EQ(text(), "7");
    // The application drops the field without deleting it, which ends its undo.
    app->SetInputHandler(nullptr);
    EXPECT_STREQ(field->PreviousText().Text(), "");
    Send(OsMsg::kActivateInputHandler);
    EXPECT_EQ(text(), "7");
}

}  // namespace
}  // namespace tl
