// Dialog frames: EXE and ESC pressing a dialog's buttons, modal and modeless
// dialogs reporting the button that closed them, and the title bar's
// buttons, system menu and layout.
#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_decorated_window.h"
#include "gui/gui_font_table.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_os_services.h"
#include "gui/gui_probes.h"
#include "gui/gui_raster.h"
#include "gui/gui_spinner.h"
#include "gui/gui_tab_panel.h"
#include "gui/gui_title_bar.h"
#include "gui/gui_widget_paint.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

using Button = Recorder<GuiTextButton>;
using Dialog = Recorder<GuiDecoratedWindow>;

constexpr uint16_t kExe = GuiDialogKeys::kExeCode;
constexpr uint16_t kEsc = GuiDialogKeys::kEscCode;
constexpr uint16_t kEnabled = GuiButtonStyle::kEnabled;

GuiMessage KeyMessage(uint16_t code) {
    GuiMessage m;
    m.type = GuiMsg::kKey;
    m.SetKeyCode(code);
    return m;
}

// Pen down and up at the centre of the object, queued now: for objects placed
// only once the loop runs.
void TapNow(const GuiObject* o) {
    const uint32_t centre = GuiPackPoint(int16_t((o->Client().left + o->Client().right) / 2),
                                         int16_t((o->Client().top + o->Client().bottom) / 2));
    for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(centre);
        GuiGetMessageQueue()->Push(m);
    }
}

struct ListBox : Probe {
    ListBox(const GuiRect& frame) : Probe("list", frame) { type_ = GuiType::kListBox; }
};

int CentreX(const GuiObject* o) {
    return (o->Client().left + o->Client().right) / 2;
}
int CentreY(const GuiObject* o) {
    return (o->Client().top + o->Client().bottom) / 2;
}

class DialogFrame : public GuiLoopFixture {
protected:
    // A thin-bordered dialog titled "Choose" with the buttons of the ids, side
    // by side along its bottom.
    Dialog* MakeDialog(std::vector<uint16_t> ids, GuiObject* notify = nullptr) {
        auto* d = new Dialog(GuiRect(20, 60, 139, 149), "Choose", notify,
                             uint16_t{GuiBorder::kThin});
        int x = 26;
        for (uint16_t id : ids) {
            auto* b = new Button(GuiRect(int16_t(x), 128, int16_t(x + 30), 141), "B", id,
                                 kEnabled);
            b->handler = [this, b](GuiMessage& m, uint16_t&) {
                if (m.type == GuiMsg::kPenDown || m.type == GuiMsg::kPenUp)
                    pen.push_back({b->Id(), m.type, HostTickCount(), m.Point()});
                return swallowPen && (m.type == GuiMsg::kPenDown || m.type == GuiMsg::kPenUp);
            };
            d->Add(b, false);
            x += 34;
        }
        return d;
    }

    struct PenEvent {
        uint16_t button;
        uint16_t type;
        uint32_t tick;
        uint32_t point;
    };
    std::vector<PenEvent> pen;
    // The buttons record the pen but are not pressed by it.
    bool swallowPen = false;
};

// ---- EXE and ESC ----

TEST_F(DialogFrame, ExeAndEscPressOkAndCancelAndEndTheModalRunWithTheirIds) {
    struct Case {
        uint16_t key;
        uint16_t result;
    };
    for (const Case c : {Case{kExe, GuiButtonId::kOk}, Case{kEsc, GuiButtonId::kCancel}}) {
        pen.clear();
        Dialog* d = MakeDialog({GuiButtonId::kCancel, GuiButtonId::kOk});
        const GuiObject* pressed = d->Find(c.result, true);
        // The press's wait runs on the host's clock while this step is the
        // host's next event.
        script.Key(c.key).Ticks(2);
        EXPECT_EQ(script.RunModal(*d), c.result) << c.key;
        ASSERT_EQ(pen.size(), 2u) << c.key;
        EXPECT_EQ(pen[0].button, c.result);
        EXPECT_EQ(pen[0].type, GuiMsg::kPenDown);
        EXPECT_EQ(pen[1].type, GuiMsg::kPenUp);
        EXPECT_EQ(pen[0].point, pen[1].point);
        EXPECT_EQ(pen[0].point, GuiPackPoint(int16_t(CentreX(pressed)), int16_t(CentreY(pressed))));
        EXPECT_GE(pen[1].tick - pen[0].tick, GuiDialogKeys::kPressMs);
        GuiRunModalLoop(queue.get());
    }
}

TEST_F(DialogFrame, ARepeatedKeyIsPassedOnUntilTheDialogOwnsTheKeysAgain) {
    swallowPen = true;
    Dialog* d = MakeDialog({GuiButtonId::kCancel, GuiButtonId::kOk});
    pm->Add(d, false);
    GuiDialogKeys& keys = d->Keys();
    GuiGlobals().os.delayMs = [](uint32_t) {};
    GuiMessage exe = KeyMessage(kExe);
    GuiMessage esc = KeyMessage(kEsc);
    EXPECT_EQ(keys.HandleKey(exe), 1);
    EXPECT_EQ(keys.HandleKey(exe), 0);
    // The latches are separate.
    EXPECT_EQ(keys.HandleKey(esc), 1);
    EXPECT_EQ(keys.HandleKey(esc), 0);
    GuiMessage owner;
    owner.type = GuiMsg::kMayTakeFocus;
    owner.target = d;
    d->Message(owner);
    EXPECT_EQ(keys.State(), 0);
    EXPECT_EQ(keys.HandleKey(exe), 1);
    GuiMessage other = KeyMessage('A');
    EXPECT_EQ(keys.HandleKey(other), 0);
    GuiRunModalLoop(queue.get());
    EXPECT_EQ(pen.size(), 6u);
}

TEST_F(DialogFrame, ButtonsAreChosenByPriorityAndTheFirstOfTheBestWins) {
    struct Case {
        std::vector<uint16_t> ids;
        uint16_t exe;     // 0: none
        uint16_t cancel;
    };
    const Case cases[] = {
        {{GuiButtonId::kOk, GuiButtonId::kExe, GuiButtonId::kCancel}, GuiButtonId::kExe,
         GuiButtonId::kCancel},
        {{GuiButtonId::kNo, GuiButtonId::kYes, GuiButtonId::kEsc}, GuiButtonId::kYes,
         GuiButtonId::kEsc},
        {{1004, GuiButtonId::kInput, GuiButtonId::kClose, GuiButtonId::kAbort}, 1004,
         GuiButtonId::kAbort},
        // Without a cancel button ESC takes the title's close button (1000).
        {{1030, GuiButtonId::kSet}, GuiButtonId::kSet, GuiButtonId::kClose},
        {{GuiButtonId::kClose, 1031}, 0, GuiButtonId::kClose},
    };
    for (const Case& c : cases) {
        GuiDialogKeys keys;
        Dialog* d = MakeDialog(c.ids);
        keys.FindButtons(d);
        EXPECT_EQ(keys.DefaultButton() ? keys.DefaultButton()->Id() : 0, c.exe) << c.ids[0];
        EXPECT_EQ(keys.CancelButton() ? keys.CancelButton()->Id() : 0, c.cancel) << c.ids[0];
        delete d;
    }
    // Of two equal buttons the first in the walk, a parent before its children.
    auto* d = MakeDialog({GuiButtonId::kOk});
    auto* second = new GuiTextButton(GuiRect(100, 128, 130, 141), "2", GuiButtonId::kOk, kEnabled);
    d->AddToEnd(second, false);
    GuiDialogKeys keys;
    keys.FindButtons(d);
    EXPECT_NE(keys.DefaultButton(), second);
    // A button found once stays until it is deleted.
    GuiObject* first = keys.DefaultButton();
    keys.FindButtons(second);
    EXPECT_EQ(keys.DefaultButton(), first);
    delete first;
    EXPECT_EQ(keys.DefaultButton(), nullptr);
    keys.FindButtons(d);
    EXPECT_EQ(keys.DefaultButton(), second);
    delete d;
}

// A tab panel's spinner carries the Close id but is the panel's own part:
// ESC must still find the title's close button, not scroll the tabs.
TEST_F(DialogFrame, EscLeavesATabPanelsSpinnerAlone) {
    Dialog* d = MakeDialog({1030, GuiButtonId::kSet});
    auto* panel = new GuiTabPanel(GuiRect(22, 74, 137, 124), GuiTabPanelStyle::kTextTabs, 9, 0);
    for (int i = 0; i < 9; ++i) panel->SetTabText(i, "Tab");
    d->Add(panel, false);
    panel->LayoutTabs();
    ASSERT_NE(panel->Spinner(), nullptr);
    GuiDialogKeys keys;
    keys.FindButtons(d);
    ASSERT_NE(keys.CancelButton(), nullptr);
    EXPECT_EQ(keys.CancelButton()->Id(), GuiButtonId::kClose);
    EXPECT_NE(keys.CancelButton(), panel->Spinner());
    delete d;
}

TEST_F(DialogFrame, AHiddenDefaultButtonIsNotPressedAndTheKeyGoesOn) {
    auto* app = Make<Recorder<GuiWindow>>(pm, GuiRect(0, 0, 159, 239), uint16_t{0});
    Dialog* d = MakeDialog({GuiButtonId::kOk});
    app->Add(d, false);
    GuiObject* ok = d->Find(GuiButtonId::kOk, true);
    GuiMessage hide;
    hide.type = GuiMsg::kHide;
    hide.target = ok;
    ok->Message(hide);
    GuiMessage exe = KeyMessage(kExe);
    exe.target = d;
    d->Message(exe);
    EXPECT_EQ(queue->Count(), 0u);
    EXPECT_TRUE(pen.empty());
    // Not handled: the window passed it to its parent.
    EXPECT_EQ(app->Count(GuiMsg::kKey), 1);
}

TEST_F(DialogFrame, TheWaitOfAPressIsTheDelayHookOnceTheOsRegistersIt) {
    std::vector<uint32_t> waits;
    GuiGlobals().os.delayMs = [&](uint32_t ms) { waits.push_back(ms); };
    Dialog* d = MakeDialog({GuiButtonId::kOk});
    pm->Add(d, false);
    const uint32_t before = HostTickCount();
    GuiMessage exe = KeyMessage(kExe);
    EXPECT_EQ(d->Keys().HandleKey(exe), 1);
    EXPECT_EQ(waits, std::vector<uint32_t>{GuiDialogKeys::kPressMs});
    EXPECT_EQ(HostTickCount(), before);
    GuiRunModalLoop(queue.get());
}

TEST_F(DialogFrame, TheDefaultWaitEndsOnAHostWhoseClockStandsStill) {
    HostResetCurrent();
    GuiOsDelayMs(100);
    HostSetCurrent(&host);
    const uint32_t before = HostTickCount();
    GuiOsDelayMs(100);
    EXPECT_GE(HostTickCount() - before, 100u);
}

// ---- modal and modeless ends ----

TEST_F(DialogFrame, AModelessDialogReportsItsClosingButtonAndDestroysItself) {
    auto* notify = Make<Probe>(pm, "notify", GuiRect(0, 0, 9, 9));
    bool deleted = false;
    Dialog* d = MakeDialog({GuiButtonId::kOk, 1004}, notify);
    d->deleted = &deleted;
    pm->Add(d, false);
    GuiObject* report = d->Find(1004, true);
    GuiObject* ok = d->Find(GuiButtonId::kOk, true);
    script.Tap(CentreX(report), CentreY(report));
    script.Run(*pm);
    ASSERT_EQ(notify->Count(GuiMsg::kDialogClosed), 1);
    EXPECT_EQ(notify->Last(GuiMsg::kDialogClosed)->data, 1004);
    EXPECT_EQ(notify->Last(GuiMsg::kDialogClosed)->source, static_cast<GuiObject*>(d));
    EXPECT_FALSE(deleted);
    EXPECT_EQ(d->Parent(), pm);

    script.Tap(CentreX(ok), CentreY(ok));
    script.Run(*pm);
    EXPECT_TRUE(deleted);
    ASSERT_EQ(notify->Count(GuiMsg::kDialogClosed), 2);
    EXPECT_EQ(notify->Last(GuiMsg::kDialogClosed)->data, GuiButtonId::kOk);
}

TEST_F(DialogFrame, AModelessDialogNotifiesTheParentItWasShownInByDefault) {
    auto* app = Make<Recorder<GuiWindow>>(pm, GuiRect(0, 0, 159, 239), uint16_t{0});
    Dialog* d = MakeDialog({GuiButtonId::kCancel});
    app->Add(d, false);
    EXPECT_EQ(d->NotifyTarget(), app);
    GuiObject* cancel = d->Find(GuiButtonId::kCancel, true);
    script.Tap(CentreX(cancel), CentreY(cancel));
    script.Run(*pm);
    ASSERT_EQ(app->Count(GuiMsg::kDialogClosed), 1);
    EXPECT_EQ(app->Last(GuiMsg::kDialogClosed)->data, GuiButtonId::kCancel);
}

TEST_F(DialogFrame, TheCloseButtonOfTheTitleEndsAModalRunWith1000) {
    Dialog* d = MakeDialog({GuiButtonId::kOk});
    auto* bar = static_cast<GuiTitleBar*>(d->TitleBar());
    ASSERT_NE(bar, nullptr);
    script.Then([&] { TapNow(bar->CloseButton()); });
    EXPECT_EQ(script.RunModal(*d), GuiButtonId::kClose);
    GuiRunModalLoop(queue.get());
}

TEST_F(DialogFrame, InTheResizableDisplayADialogFollowsHalfTheScreensChange) {
    struct Case {
        bool resizable;
        GuiRect client;
        int left, top;
    };
    for (const Case c : {Case{true, GuiRect(0, 0, 199, 279), 40, 80},
                         Case{true, GuiRect(0, 0, 59, 39), 0, 0},
                         Case{false, GuiRect(0, 0, 199, 279), 20, 60}}) {
        host.SetResizableMode(c.resizable);
        pm->Resize(GuiRect(0, 0, 159, 239));
        Dialog* d = MakeDialog({GuiButtonId::kOk});
        pm->Add(d, false);
        pm->Resize(c.client);
        EXPECT_EQ(d->Frame().left, c.left) << c.client.right;
        EXPECT_EQ(d->Frame().top, c.top) << c.client.right;
        EXPECT_EQ(d->Frame().Width(), 120);
        // The title bar went along.
        EXPECT_EQ(d->TitleBar()->Frame().left, c.left + 2);
        delete d;
    }
}

// ---- focus ----

TEST_F(DialogFrame, TheFocusGoesToTheTargetWhileItIsInsideElseToTheDefault) {
    Dialog* d = MakeDialog({GuiButtonId::kOk});
    auto* first = new Probe("first", GuiRect(26, 80, 60, 90));
    auto* second = new Probe("second", GuiRect(26, 95, 60, 105));
    d->AddToEnd(first, false);
    d->AddToEnd(second, false);
    EXPECT_EQ(d->DelegatesFocus(), 1);
    EXPECT_EQ(d->FocusTarget(), first);
    d->SetFocusTarget(second);
    EXPECT_EQ(d->FocusTarget(), second);
    d->Remove(second, false);
    EXPECT_EQ(d->FocusTarget(), first);
    delete second;

    // A list box inside keeps the focus.
    auto* list = new ListBox(GuiRect(70, 80, 130, 120));
    auto* line = new Probe("line", GuiRect(70, 80, 130, 90));
    list->AddToEnd(line, false);
    d->AddToEnd(list, false);
    d->SetFocusTarget(line);
    EXPECT_EQ(d->DelegatesFocus(), 0);
    delete d;
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// ---- title bar ----

constexpr uint16_t kFullTitle = GuiTitleStyle::kSystemMenu | GuiTitleStyle::kSizeButtons |
                                GuiTitleStyle::kCloseButton | GuiTitleStyle::kOwnText;

class TitleBarTest : public GuiLoopFixture {
protected:
    // A thin-bordered window at (10, 30)-(149, 129) with a title bar of the style.
    GuiTitleBar* MakeBar(uint16_t style, const char* title = "Graph") {
        window = Make<Recorder<GuiBarWindow>>(pm, GuiRect(10, 30, 149, 129),
                                              uint16_t{GuiBorder::kThin});
        window->handler = [](GuiMessage& m, uint16_t&) {
            // The window stays, whatever its bar asks.
            return m.type == GuiMsg::kClose;
        };
        auto* bar = new GuiTitleBar(title, style);
        window->AddDecoration(bar, false);
        GuiMessage show;
        show.type = GuiMsg::kShow;
        bar->Message(show);
        return bar;
    }

    Recorder<GuiBarWindow>* window = nullptr;
};

TEST_F(TitleBarTest, ThePenOnTheBarStartsAMoveAndItsButtonsAskTheWindow) {
    GuiTitleBar* bar = MakeBar(kFullTitle);
    const int barY = bar->Frame().top + 5;
    script.PenDown(70, barY).PenUp(70, barY);
    script.Then([&] { TapNow(bar->CloseButton()); });
    script.Run(*pm);
    const GuiMessage* drag = window->Last(GuiMsg::kStartFrameDrag);
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->data, GuiDragEdge::kMove);
    EXPECT_EQ(drag->Point(), GuiPackPoint(70, int16_t(barY)));
    EXPECT_EQ(window->Count(GuiMsg::kClose), 1);
    EXPECT_EQ(window->Count(GuiMsg::kStartFrameDrag), 1);
}

TEST_F(TitleBarTest, TheSystemMenuAsksToMaximizeMinimizeAndClose) {
    GuiTitleBar* bar = MakeBar(kFullTitle);
    GuiMenu* menu = bar->SystemMenu();
    ASSERT_NE(menu, nullptr);
    struct Case {
        const char* entry;
        uint16_t message;
    };
    for (const Case c : {Case{"Maximize", GuiMsg::kMaximize}, Case{"Minimize", GuiMsg::kMinimize},
                         Case{"Close", GuiMsg::kClose}}) {
        window->received.clear();
        script.Then([&] { TapNow(bar->SystemMenuButton()); });
        script.Then([&] {
            // Shown under the bar, at its left edge.
            EXPECT_EQ(menu->Parent(), pm);
            EXPECT_EQ(menu->Frame().left, bar->Frame().left);
            EXPECT_EQ(menu->Frame().top, bar->Frame().bottom + 2);
            TapNow(menu->FindItemByText(c.entry));
        });
        script.Run(*pm);
        EXPECT_EQ(window->Count(c.message), 1) << c.entry;
        EXPECT_EQ(menu->Parent(), nullptr) << c.entry;
    }
}

TEST_F(TitleBarTest, MenuEntriesOfMissingButtonsAreDisabled) {
    struct Case {
        uint16_t style;
        bool close, size;
    };
    for (const Case c : {Case{kFullTitle, true, true},
                         Case{GuiTitleStyle::kSystemMenu | GuiTitleStyle::kCloseButton, true, false},
                         Case{GuiTitleStyle::kSystemMenu | GuiTitleStyle::kSizeButtons, false, true}}) {
        GuiTitleBar bar("T", c.style);
        GuiMenu* menu = bar.SystemMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->FindItemByText("Close")->IsEnabled(), c.close) << c.style;
        EXPECT_EQ(menu->FindItemByText("Maximize")->IsEnabled(), c.size) << c.style;
        EXPECT_EQ(menu->FindItemByText("Minimize")->IsEnabled(), c.size) << c.style;
        EXPECT_EQ(bar.CloseButton() != nullptr, c.close);
        EXPECT_EQ(bar.MaximizeButton() != nullptr, c.size);
    }
}

TEST_F(TitleBarTest, AnInvertedBarHasNoSystemMenuNorSizeButtonsAndIsLower) {
    GuiTitleBar inverted("T", kFullTitle | GuiTitleStyle::kInverted);
    EXPECT_EQ(inverted.SystemMenuButton(), nullptr);
    EXPECT_EQ(inverted.SystemMenu(), nullptr);
    EXPECT_EQ(inverted.MaximizeButton(), nullptr);
    EXPECT_EQ(inverted.MinimizeButton(), nullptr);
    EXPECT_NE(inverted.CloseButton(), nullptr);
    EXPECT_EQ(inverted.HeightWord(), 10);
    EXPECT_EQ(inverted.Frame().bottom - inverted.Frame().top, 10);
    EXPECT_EQ(inverted.Color(0), 1);
    EXPECT_EQ(inverted.Color(2), 0);
    GuiTitleBar plain("T", kFullTitle);
    EXPECT_EQ(plain.HeightWord(), 13);
    EXPECT_EQ(plain.Color(0), 0);
    EXPECT_EQ(plain.Color(2), 1);
}

TEST_F(TitleBarTest, ButtonsAreLaidOutFromTheRightAndTheBarIsPlacedLikeAMenuBar) {
    GuiTitleBar* bar = MakeBar(kFullTitle);
    // Thin window (10, 30)-(149, 129): left and top + 2, right - 2.
    EXPECT_EQ(bar->Frame(), GuiRect(12, 32, 147, 45));
    EXPECT_EQ(bar->CloseButton()->Frame(), GuiRect(138, 32, 146, 40));
    EXPECT_EQ(bar->MaximizeButton()->Frame(), GuiRect(126, 32, 136, 40));
    EXPECT_EQ(bar->MinimizeButton()->Frame(), GuiRect(115, 32, 125, 40));
    EXPECT_EQ(bar->SystemMenuButton()->Frame(), GuiRect(14, 34, 22, 42));
    EXPECT_EQ(bar->Client().right, 111);
    // Without a close button the size buttons sit 2 rows lower and reach
    // 2 pixels from the edge.
    GuiTitleBar* sized = MakeBar(GuiTitleStyle::kSizeButtons);
    EXPECT_EQ(sized->MaximizeButton()->Frame(), GuiRect(135, 34, 145, 44));
    EXPECT_EQ(sized->MinimizeButton()->Frame(), GuiRect(124, 34, 134, 44));
    GuiTitleBar* bare = MakeBar(0);
    EXPECT_EQ(bare->Client().right, 143);
}

TEST_F(TitleBarTest, PlacingTheBarPutsBackTheMaximizeButtonAndEntry) {
    GuiTitleBar* bar = MakeBar(kFullTitle);
    // The application showed its window maximized: the button and entry restore.
    bar->MaximizeButton()->SetId(GuiTitleId::kRestore);
    bar->MaximizeButton()->SetBitmap(nullptr);
    GuiMenuItem* entry = bar->SystemMenu()->FindItemByText("Maximize");
    entry->SetText("Restore");
    entry->SetId(GuiTitleId::kRestore);
    GuiSendParentResized(window);
    EXPECT_EQ(bar->MaximizeButton()->Id(), GuiTitleId::kMaximize);
    EXPECT_NE(bar->MaximizeButton()->Bitmap(), nullptr);
    EXPECT_STREQ(entry->Text(), "Maximize");
    EXPECT_EQ(entry->Command(), GuiTitleId::kMaximize);
}

TEST_F(TitleBarTest, RemovingTheCloseButtonDeletesIt) {
    GuiTitleBar* bar = MakeBar(kFullTitle);
    GuiObject* close = bar->CloseButton();
    bar->RemoveCloseButton();
    EXPECT_EQ(bar->CloseButton(), nullptr);
    for (GuiObject* c = bar->FirstChild(); c; c = c->NextSibling()) EXPECT_NE(c, close);
}

// Leftmost ink column in the rows, or -1.
int LeftmostInk(const GuiRaster& r, int left, int right, int top, int bottom) {
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if (GuiRasterGetPixel(r, x, y)) return x;
    return -1;
}

TEST_F(TitleBarTest, ALongTitleStartsAtTheLeftAndStopsAtTheClientEdge) {
    const char* title = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    const char* probeText = "W";
    GuiTitleBar* bar = MakeBar(GuiTitleStyle::kCloseButton, title);
    ASSERT_GT(GuiFontTextWidth(bar->Title().GetFont(), title), bar->Frame().Width());
    GuiRepaint(window);
    const GuiRect f = bar->Frame();
    const GuiRect c = bar->Client();
    // Where the first glyph's ink starts when drawn at x = 0.
    screen->BeginDraw(nullptr);
    screen->Invalidate(GuiRect(0, 200, 159, 239));
    screen->DrawText(pm, 0, 210, probeText, GuiPen{1, 0, 0}, bar->Title().GetFont());
    screen->EndDraw();
    const int glyphOffset = LeftmostInk(Raster(), 0, 20, 210, 225);
    ASSERT_GE(glyphOffset, 0);
    EXPECT_EQ(LeftmostInk(Raster(), f.left + 1, f.right - 1, f.top + 1, f.bottom - 1),
              f.left + 1 + glyphOffset);
    // Nothing between the client edge and the close button.
    EXPECT_EQ(LeftmostInk(Raster(), c.right + 1, bar->CloseButton()->Frame().left - 1, f.top + 1,
                          f.bottom - 1),
              -1);
}

}  // namespace
}  // namespace tl
