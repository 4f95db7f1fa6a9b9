// The OS dialog base: its frames, the nesting count and the keyboard it
// shows, moves above and puts back, at every nesting level.
#include "os/os_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "gui/gui_button.h"
#include "gui/gui_message_window.h"
#include "os/os_boxes.h"
#include "os/os_window_holder.h"
#include "os_app_fixture.h"

namespace tl {
namespace {

// A keyboard with pages: the dialogs choose one.
class TabKeyboardController : public FakeKeyboardController {
public:
    int Tab() const override { return tab; }
    void SelectTab(int t) override { tab = t; }
    int tab = 0;
};

class TabKeyboardFactory : public FakeKeyboardFactory {
public:
    OsKeyboardController* MakeController() override { return new TabKeyboardController; }
};

class DialogTest : public OsAppFixture {
protected:
    DialogTest() {
        GuiGlobals().os.delayMs = [](uint32_t) {};
        OsSetKeyboardFactory(new TabKeyboardFactory);
    }

    TabKeyboardController& Keyboard() {
        return *static_cast<TabKeyboardController*>(OsKeyboardControllerGet());
    }
    bool KeyboardShown() { return OsKeyboardIsShown() != 0; }

    // A dialog with OK and Cancel, ready to run.
    OsDialog* NewDialog(int mode, int size = 0, int placement = 0) {
        auto* d = new OsDialog(size, placement, "Test", 0, GuiBorder::kThin, mode);
        const GuiRect c = d->Client();
        d->Add(new GuiTextButton(GuiRect(c.left + 2, int16_t(c.bottom - 14), int16_t(c.left + 41),
                                         int16_t(c.bottom - 2)),
                                 "OK", GuiButtonId::kOk, 0x8080),
               false);
        d->Add(new GuiTextButton(GuiRect(c.left + 50, int16_t(c.bottom - 14), int16_t(c.left + 89),
                                         int16_t(c.bottom - 2)),
                                 "Cancel", GuiButtonId::kCancel, 0x8080),
               false);
        return d;
    }
};

TEST_F(DialogTest, SizedFramesFollowTheGeometryTable) {
    struct Case {
        int size, placement;
        GuiRect frame;
    };
    const Case cases[] = {
        {1, 1, GuiRect(5, 50, 154, 179)},  {1, 2, GuiRect(5, 100, 154, 229)},
        {0, 1, GuiRect(5, 65, 154, 130)},  {2, 1, GuiRect(5, 25, 154, 204)},
        {3, 1, GuiRect(0, 0, 159, 225)},   {1, 0, GuiRect(5, 0, 154, 129)},
        {0, 2, GuiRect(5, 164, 154, 229)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OsDialogFrame(c.size, c.placement), c.frame) << c.size << "/" << c.placement;
        // Mode 0 leaves the dialog where the table puts it.
        OsDialog d(c.size, c.placement, "T", 7, GuiBorder::kThin, OsKeyboardMode::kLeave);
        EXPECT_EQ(d.Frame(), c.frame);
        EXPECT_EQ(d.Id(), 7);
    }
    // On the desktop the manager's frame is the whole desktop-sized screen and
    // its client area the LCD at the top left: the dialogs stay on the LCD.
    pm->GuiObject::Resize(GuiRect(0, 0, 799, 799));
    pm->Resize(GuiRect(0, 0, 159, 239));
    for (const Case& c : cases)
        EXPECT_EQ(OsDialogFrame(c.size, c.placement), c.frame) << c.size << "/" << c.placement;
    EXPECT_EQ(GuiGetScreenOffset().dx, 0);
    EXPECT_EQ(GuiGetScreenOffset().dy, 0);
}

TEST_F(DialogTest, AHiddenKeyboardIsShownOnTheModesTabAndHiddenWhenTheDialogCloses) {
    Keyboard().tab = 2;
    OsDialog* d = NewDialog(3);
    EXPECT_TRUE(KeyboardShown());
    EXPECT_EQ(Keyboard().tab, 0);
    EXPECT_TRUE(d->ShowedKeyboard());
    EXPECT_EQ(OsDialogNesting(), 1);
    EXPECT_EQ(OsDialogStateWord(1), 2u);  // showed it; it was hidden and topmost was off
    bool shownDuringRun = false;
    script.Then([&] { shownDuringRun = KeyboardShown(); }).Key(GuiDialogKeys::kEscCode).Ticks(2);
    {
        OsWindowHolder holder(d);
        EXPECT_EQ(holder.Execute(), GuiButtonId::kCancel);
        // The loop's end put the keyboard back before the dialog went.
        EXPECT_FALSE(KeyboardShown());
        EXPECT_EQ(Keyboard().tab, 2);
    }
    EXPECT_TRUE(shownDuringRun);
    EXPECT_EQ(OsDialogNesting(), 0);
}

TEST_F(DialogTest, AShownKeyboardChangesTabForTheDialogAndGetsItsTabBackWithoutHiding) {
    OsKeyboardShow();
    Keyboard().tab = 1;
    {
        OsDialog d(0, 0, "T", 0, GuiBorder::kThin, 3);
        EXPECT_EQ(Keyboard().tab, 0);
        EXPECT_TRUE(KeyboardShown());
        EXPECT_FALSE(d.ShowedKeyboard());
        EXPECT_EQ(d.OpeningTab(), 1);
        EXPECT_EQ(OsDialogStateWord(1), 0x100u);  // was shown
    }
    EXPECT_EQ(Keyboard().tab, 1);
    EXPECT_TRUE(KeyboardShown());
}

TEST_F(DialogTest, ModeTwoTakesTopmostAwayAndTheCloseGivesItBack) {
    OsKeyboardShowTopmost(1);
    GuiObject* keyboard = OsKeyboardWindow();
    {
        OsDialog d(0, 0, "T", 0, GuiBorder::kThin, OsKeyboardMode::kBeside);
        EXPECT_FALSE(keyboard->HasStatus(GuiStatus::kTopmost));
        EXPECT_EQ(OsDialogStateWord(1), 0x10100u);
    }
    EXPECT_TRUE(keyboard->HasStatus(GuiStatus::kTopmost));
    EXPECT_TRUE(KeyboardShown());
}

TEST_F(DialogTest, OnlyTheFirstFourLevelsKeepKeyboardState) {
    for (int level : {4, 5}) {
        std::vector<std::unique_ptr<OsDialog>> outer;
        for (int i = 1; i < level; ++i)
            outer.push_back(std::make_unique<OsDialog>(0, 0, "T", 0, GuiBorder::kThin, 0));
        auto inner = std::make_unique<OsDialog>(0, 0, "T", 0, GuiBorder::kThin, 3);
        EXPECT_EQ(OsDialogNesting(), level);
        EXPECT_EQ(inner->Level(), level);
        EXPECT_TRUE(KeyboardShown()) << level;
        EXPECT_EQ(OsDialogStateWord(level), level == 4 ? 2u : 0u);
        inner.reset();
        // The fourth hides the keyboard it showed; the fifth has no record of it.
        EXPECT_EQ(KeyboardShown(), level == 5) << level;
        EXPECT_EQ(OsDialogNesting(), level - 1);
        outer.clear();
        EXPECT_EQ(OsDialogNesting(), 0);
        OsKeyboardHide();
    }
}

TEST_F(DialogTest, ADialogUnderTheKeyboardMovesUpByTheOverlapButNotAboveTheScreen) {
    const int keyboardTop = OsKeyboardWindow()->Frame().top;
    struct Case {
        int size, placement;
    };
    for (const Case c : {Case{0, 2}, Case{2, 1}, Case{0, 0}}) {
        const GuiRect home = OsDialogFrame(c.size, c.placement);
        OsDialog d(c.size, c.placement, "T", 0, GuiBorder::kThin, OsKeyboardMode::kShow);
        const int overlap = std::max(0, home.bottom - keyboardTop);
        const int expectedTop = std::max(0, home.top - overlap);
        EXPECT_EQ(d.Frame().top, expectedTop) << c.size << "/" << c.placement;
        EXPECT_EQ(d.Frame().Height(), home.Height());
        OsKeyboardHide();
    }
    // The cases cover a plain move, one stopped at row 0 and none at all.
    EXPECT_GT(OsDialogFrame(0, 2).top - (OsDialogFrame(0, 2).bottom - keyboardTop), 0);
    EXPECT_LT(OsDialogFrame(2, 1).top - (OsDialogFrame(2, 1).bottom - keyboardTop), 0);
}

TEST_F(DialogTest, TheKeyboardKeyHidesWhatTheDialogShowedAndThenTogglesThroughTheApplication) {
    auto key = [](OsDialog& d) {
        GuiMessage m;
        m.type = GuiMsg::kSoftKeyboardCommand;
        m.target = &d;
        return d.Message(m);
    };
    {
        OsDialog d(0, 0, "T", 0, GuiBorder::kThin, OsKeyboardMode::kShow);
        ASSERT_TRUE(KeyboardShown());
        EXPECT_EQ(key(d), 0);
        EXPECT_FALSE(KeyboardShown());
        EXPECT_FALSE(d.ShowedKeyboard());
        // Now the user's: the application shows it, and the dialog's end
        // leaves it shown.
        EXPECT_EQ(key(d), 0);
        EXPECT_TRUE(KeyboardShown());
        EXPECT_TRUE(OsKeyboardWindow()->HasStatus(GuiStatus::kTopmost));
    }
    EXPECT_TRUE(KeyboardShown());
}

TEST_F(DialogTest, PenPointsInTheFrameOrOnTheShownKeyboardBelongToTheDialog) {
    OsDialog d(0, 0, "T", 0, GuiBorder::kThin, OsKeyboardMode::kLeave);
    const GuiRect kb = OsKeyboardWindow()->Frame();
    const uint32_t onKeyboard = GuiPackPoint(int16_t(kb.left + 5), int16_t(kb.top + 5));
    const uint32_t outside = GuiPackPoint(155, int16_t(d.Frame().bottom + 3));
    EXPECT_TRUE(d.PointTest(GuiPackPoint(int16_t(d.Frame().left + 1), int16_t(d.Frame().top + 1))));
    EXPECT_FALSE(d.PointTest(outside));
    EXPECT_FALSE(d.PointTest(onKeyboard));
    OsKeyboardShow();
    EXPECT_TRUE(d.PointTest(onKeyboard));
    EXPECT_FALSE(d.PointTest(outside));
}

// Records the pen messages that reach it.
class PenRecorder : public GuiObject {
public:
    explicit PenRecorder(const GuiRect& r) : GuiObject(r, 0, 0) {}
    uint16_t Message(GuiMessage& m) override {
        if (m.type >= GuiMsg::kPenMove && m.type <= GuiMsg::kPenUp2) pens.push_back(m.type);
        return GuiObject::Message(m);
    }
    std::vector<uint16_t> pens;
};

TEST_F(DialogTest, WhileADialogRunsOnlyItsFrameAndTheShownKeyboardTakeThePen) {
    TestView* view = NewView();
    app->AddWindow(view, false);
    OsKeyboardShow();
    GuiObject* keyboard = OsKeyboardWindow();
    const GuiRect kb = keyboard->Frame();
    auto* onKeyboard = new PenRecorder(GuiRect(int16_t(kb.left + 2), int16_t(kb.top + 2),
                                               int16_t(kb.left + 30), int16_t(kb.top + 20)));
    keyboard->Add(onKeyboard, false);
    OsDialog* d = NewDialog(OsKeyboardMode::kLeave);
    const GuiRect c = view->Client();
    const int y = std::max(d->Frame().bottom + 3, c.top + 2);
    ASSERT_LT(y + 10, std::min<int>(kb.top, c.bottom));
    auto* onView = new PenRecorder(
        GuiRect(int16_t(c.left + 2), int16_t(y), int16_t(c.left + 30), int16_t(y + 10)));
    view->Add(onView, false);
    GuiMessage cancel;
    cancel.type = GuiSignalType(GuiButtonId::kCancel, 8);
    cancel.data = GuiButtonId::kCancel;
    cancel.target = d;
    script.Tap(c.left + 10, y + 5).Tap(kb.left + 10, kb.top + 10).Post(cancel);
    OsWindowHolder holder(d);
    EXPECT_EQ(holder.Execute(), GuiButtonId::kCancel);
    EXPECT_TRUE(onView->pens.empty());
    ASSERT_FALSE(onKeyboard->pens.empty());
    EXPECT_EQ(onKeyboard->pens.front(), GuiMsg::kPenDown);
    EXPECT_EQ(onKeyboard->pens.back(), GuiMsg::kPenUp);
}

TEST_F(DialogTest, ABoxWhoseRunUnwindsLeavesNoDialogCountedAndNoErrorBoxOpen) {
    // Nothing is scripted: the host throws from the box's loop.
    EXPECT_THROW(OsSaveErrorBox(0), std::logic_error);
    EXPECT_EQ(OsDialogNesting(), 0);
    EXPECT_FALSE(KeyboardShown());
    EXPECT_THROW(OsErrorBox(43, false), std::logic_error);
    EXPECT_EQ(OsGlobals().errorBoxOpen, 0);
}

}  // namespace
}  // namespace tl
