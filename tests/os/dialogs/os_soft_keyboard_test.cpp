// The soft keyboard's frame: where it and the application go, the factory and
// controller rules, topmost modes, and the clipboard buttons.
#include <gtest/gtest.h>

#include "keyboard_fixture.h"
#include "os/dialogs/keyboard/os_soft_keyboard.h"
#include "os/os_state.h"

namespace tl {

namespace {

class SoftKeyboardFrame : public KeyboardFixture {};

// Places the keyboard somewhere else, to tell a rebuilt window by.
class OtherFactory : public OsDefaultKeyboardFactory {
public:
    OsKeyboardController* MakeController() override {
        return new OsDefaultKeyboardController(KeyboardRect());
    }
    GuiRect KeyboardRect() const override { return GuiRect(0, 100, 159, 200); }
};

TEST_F(SoftKeyboardFrame, KeyboardAndApplicationRectanglesOnTheHandheldScreen) {
    EXPECT_EQ(OsKeyboardRect(), GuiRect(0, 131, 159, 228));
    EXPECT_EQ(OsKeyboardAppRect(), GuiRect(1, 33, 158, 128));
    ASSERT_NE(OsKeyboardWindow(), nullptr);
    EXPECT_EQ(OsKeyboardWindow()->Frame(), GuiRect(0, 131, 159, 228));
    EXPECT_EQ(OsKeyboardIsShown(), 0);
    OsKeyboardShow();
    EXPECT_EQ(OsKeyboardIsShown(), 1);
    EXPECT_EQ(OsKeyboardWindow()->Parent(), pm);
    OsKeyboardHide();
    EXPECT_EQ(OsKeyboardIsShown(), 0);
}

TEST_F(SoftKeyboardFrame, TabsAreTheFourPagesAndTheClipboardButtonsSitInTheTabStrip) {
    GuiTabPanel* keyboard = Keyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_STREQ(keyboard->TabText(0), "mth");
    EXPECT_STREQ(keyboard->TabText(1), "abc");
    EXPECT_STREQ(keyboard->TabText(2), "cat");
    EXPECT_STREQ(keyboard->TabText(3), "2D");
    for (int tab = 0; tab < 4; ++tab) EXPECT_NE(keyboard->PageAt(tab), nullptr) << tab;
    const GuiRect expected[3] = {GuiRect(107, 132, 123, 142), GuiRect(125, 132, 141, 142),
                                 GuiRect(143, 132, 159, 142)};
    for (int i = 0; i < 3; ++i) {
        GuiObject* button = keyboard->Find(uint16_t(1026 + i), false);
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->Frame(), expected[i]) << i;
    }
    // Nothing on it takes the focus.
    EXPECT_FALSE(keyboard->HasStatus(GuiStatus::kCanFocus));
    EXPECT_TRUE(keyboard->HasStatus(GuiStatus::kTopmost));
}

TEST_F(SoftKeyboardFrame, CopyButtonCopiesFromTheFocusedFieldWithoutTakingTheFocus) {
    OsKeyboardShow();
    Drain();
    for (uint16_t id : {uint16_t(1027), uint16_t(1026), uint16_t(1028)})
        TapObject(Keyboard()->Find(id, false));
    const std::vector<Received> got = Take();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, GuiMsg::kCopy);
    EXPECT_EQ(got[1].type, GuiMsg::kCut);
    EXPECT_EQ(got[2].type, GuiMsg::kPaste);
    EXPECT_EQ(pm->KeyOwner(), field);
}

TEST_F(SoftKeyboardFrame, SameFactoryChangesNothingAndANewOneRebuildsTheWindow) {
    OsKeyboardController* controller = OsKeyboardControllerGet();
    ASSERT_NE(controller, nullptr);
    OsSetKeyboardFactory(OsGlobals().keyboardFactory);
    EXPECT_EQ(OsGlobals().keyboardController, controller);

    OsSetKeyboardFactory(new OtherFactory);
    EXPECT_EQ(OsGlobals().keyboardController, nullptr);
    EXPECT_EQ(OsKeyboardIsShown(), 0);
    ASSERT_NE(OsKeyboardWindow(), nullptr);
    EXPECT_EQ(OsKeyboardWindow()->Frame(), GuiRect(0, 100, 159, 200));
    EXPECT_EQ(OsKeyboardWindow()->Parent(), nullptr);
}

TEST_F(SoftKeyboardFrame, TopmostModes) {
    OsKeyboardWindow()->RemoveStatus(GuiStatus::kTopmost);
    OsKeyboardShowTopmost(0);
    EXPECT_EQ(OsKeyboardIsShown(), 1);
    EXPECT_FALSE(OsKeyboardWindow()->HasStatus(GuiStatus::kTopmost));
    OsKeyboardShowTopmost(1);
    EXPECT_TRUE(OsKeyboardWindow()->HasStatus(GuiStatus::kTopmost));
    OsKeyboardHideTopmost(-1);
    EXPECT_EQ(OsKeyboardIsShown(), 0);
    EXPECT_FALSE(OsKeyboardWindow()->HasStatus(GuiStatus::kTopmost));
}

TEST_F(SoftKeyboardFrame, FlipShowsAndHidesThroughShowAndHide) {
    OsKeyboardFlip();
    EXPECT_EQ(OsKeyboardIsShown(), 1);
    OsKeyboardFlip();
    EXPECT_EQ(OsKeyboardIsShown(), 0);
}

TEST_F(SoftKeyboardFrame, AWindowDeletedByItsParentTakesTheControllerWithIt) {
    OsKeyboardShow();
    delete OsKeyboardWindow();
    EXPECT_EQ(OsGlobals().keyboardController, nullptr);
    // The next access builds both anew.
    ASSERT_NE(OsKeyboardWindow(), nullptr);
    EXPECT_EQ(OsKeyboardIsShown(), 0);
}

TEST_F(SoftKeyboardFrame, TheHostsWindowMakerBuildsTheSameKeyboard) {
    OsKeyboardWindowMaker make = OsGlobals().keyboardWindowMaker;
    ASSERT_NE(make, nullptr);
    GuiObject* window = make(GuiRect(0, 143, 160, 240));
    ASSERT_NE(dynamic_cast<OsSoftKeyboard*>(window), nullptr);
    EXPECT_EQ(window->Frame(), GuiRect(0, 143, 160, 240));
    delete window;
}

}  // namespace

}  // namespace tl
