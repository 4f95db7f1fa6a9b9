// The scroll container: children added with or without the focus, brought
// into view vertically, and the scroll request of a child.
#include <gtest/gtest.h>

#include "gui/gui_scroll_container.h"
#include "gui/gui_window.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

using GuiScrollContainerTest = GuiLoopFixture;

TEST_F(GuiScrollContainerTest, AddChildScrollsAFocusableChildIntoView) {
    auto* view = Make<GuiScrollContainer>(pm, GuiRect(0, 0, 99, 49), uint16_t(0));
    auto* top = new GuiObject(GuiRect(0, 10, 50, 20), 1, 0);
    view->AddChild(top, false);
    EXPECT_FALSE(top->HasStatus(GuiStatus::kCanFocus));
    // Below the client: a plain child stays where it is ...
    auto* low = new GuiObject(GuiRect(0, 60, 50, 69), 2, 0);
    view->AddChild(low, false);
    EXPECT_EQ(low->Frame().top, 60);
    // ... a focusable one is brought in, and its siblings move with it.
    auto* entry = new GuiObject(GuiRect(0, 70, 50, 79), 3, 0);
    view->AddChild(entry, true);
    EXPECT_TRUE(entry->HasStatus(GuiStatus::kCanFocus));
    EXPECT_EQ(entry->Frame().bottom, view->Client().bottom);
    EXPECT_EQ(top->Frame().top, 10 - 30);
    EXPECT_EQ(low->Frame().top, 60 - 30);

    // A child asks to be shown (message 6): the view answers 1000.
    GuiMessage m;
    m.type = GuiMsg::kScrollChildIntoView;
    m.target = view;
    m.source = top;
    EXPECT_EQ(view->Message(m), GuiButtonId::kClose);
    EXPECT_EQ(top->Frame().top, view->Client().top);
    EXPECT_EQ(entry->Frame().top, 70 - 30 + 20);
}

}  // namespace
}  // namespace tl
