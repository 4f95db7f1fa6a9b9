// The common window command handler: pen messages to the view's operations,
// the Setup dialogs and what they post, the Variable Manager's change bits,
// and the input dialog.
#include "os/os_window_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/mcs_vars.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_scroll_bar.h"
#include "os/os_dialog.h"
#include "os/os_input_dialog.h"
#include "os/os_state.h"
#include "os_app_fixture.h"

namespace tl {
namespace {

class PenView : public TestView {
public:
    using TestView::TestView;
    void PenDown(uint32_t p) override { pens.push_back({GuiMsg::kPenDown, p}); }
    void PenUp(uint32_t p) override { pens.push_back({GuiMsg::kPenUp, p}); }
    void PenMove(uint32_t p) override { pens.push_back({GuiMsg::kPenMove, p}); }
    std::vector<std::pair<uint16_t, uint32_t>> pens;
};

class WindowCommandTest : public OsAppFixture {
protected:
    WindowCommandTest() {
        GuiGlobals().os.delayMs = [](uint32_t) {};
        view = new PenView(app);
        app->AddWindow(view, false);
    }

    // A dialog with OK and Cancel whose button ends the run.
    static GuiWindow* OkCancelDialog() {
        auto* d = new OsDialog(0, 1, "Setup", 0, GuiBorder::kThin, 0);
        const GuiRect c = d->Client();
        d->Add(new GuiTextButton(GuiRect(c.left, c.top, int16_t(c.left + 39), int16_t(c.top + 12)),
                                 "OK", GuiButtonId::kOk, 0x8080),
               false);
        d->Add(new GuiTextButton(
                   GuiRect(int16_t(c.left + 50), c.top, int16_t(c.left + 89), int16_t(c.top + 12)),
                   "Cancel", GuiButtonId::kCancel, 0x8080),
               false);
        return d;
    }

    uint16_t Command(uint16_t id) {
        GuiMessage m;
        m.type = GuiSignalType(id, 8);
        m.target = view;
        return OsWindowCommand(*view, m);
    }

    // The data words of the queued messages 3841.
    std::vector<uint16_t> AfterLoop() const {
        std::vector<uint16_t> out;
        for (const GuiMessage* m = queue->Head(); m; m = m->link)
            if (m->type == OsMsg::kAfterLoop) out.push_back(m->data);
        return out;
    }

    PenView* view = nullptr;
};

TEST_F(WindowCommandTest, PenMessagesReachTheViewInClientCoordinates) {
    const GuiRect c = view->Client();
    for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenMove, GuiMsg::kPenUp}) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(GuiPackPoint(int16_t(c.left + 10), int16_t(c.top + 4)));
        EXPECT_EQ(OsWindowCommand(*view, m), 0);
    }
    const uint32_t p = GuiPackPoint(10, 4);
    EXPECT_EQ(view->pens, (std::vector<std::pair<uint16_t, uint32_t>>{
                              {GuiMsg::kPenDown, p}, {GuiMsg::kPenMove, p}, {GuiMsg::kPenUp, p}}));
}

TEST_F(WindowCommandTest, AHeldPenNearTheBottomScrollsALineEachTickUntilItIsLifted) {
    const GuiRect f = view->Frame();
    GuiScrollInfo range;
    range.maximum = 100;
    range.step = 1;
    range.visible = 10;
    auto* bar = new GuiVScrollBar(GuiRect(int16_t(f.right - 12), int16_t(f.top + 2),
                                          int16_t(f.right - 2), int16_t(f.bottom - 2)),
                                  range, 77);
    view->Add(bar, false);
    // A bar found first in the window, but not the one the window named.
    auto* decoy = new GuiVScrollBar(GuiRect(int16_t(f.left + 2), int16_t(f.top + 2),
                                            int16_t(f.left + 12), int16_t(f.bottom - 2)),
                                    range, 78);
    view->Add(decoy, false);
    ASSERT_EQ(OsFindVerticalScroller(view), decoy);
    OsWindowSetScroller(*view, bar);
    auto pen = [this](uint16_t type, int y) {
        GuiMessage m;
        m.type = type;
        m.SetWord0(GuiPackPoint(20, int16_t(y)));
        pm->DispatchMessage(pm, m);
    };
    auto tick = [this] {
        GuiMessage m;
        m.type = GuiMsg::kTimer;
        m.data = OsTimerId::kAutoScroll;
        m.target = view;
        return OsWindowCommand(*view, m);
    };
    auto timerSet = [this] {
        for (const GuiTimer* t = queue->Timers(); t; t = t->next)
            if (t->owner == view && t->id == OsTimerId::kAutoScroll) return true;
        return false;
    };
    queue->SetTimer(view, OsTimerId::kAutoScroll, 1, 1);
    pen(GuiMsg::kPenDown, f.bottom - 3);
    tick();
    tick();
    EXPECT_EQ(bar->Range().position, 2);
    // Away from both edges the timer stops.
    pen(GuiMsg::kPenMove, (f.top + f.bottom) / 2);
    tick();
    EXPECT_EQ(bar->Range().position, 2);
    EXPECT_FALSE(timerSet());
    // Near the top it scrolls back; with the pen up it stops.
    queue->SetTimer(view, OsTimerId::kAutoScroll, 1, 1);
    pen(GuiMsg::kPenMove, f.top + 3);
    tick();
    EXPECT_EQ(bar->Range().position, 1);
    pen(GuiMsg::kPenUp, f.top + 3);
    tick();
    EXPECT_EQ(bar->Range().position, 1);
    EXPECT_FALSE(timerSet());
    EXPECT_EQ(decoy->Range().position, 0);
}

TEST_F(WindowCommandTest, ASetupDialogPostsItsCommandOnlyWhenConfirmed) {
    OsGlobals().windows.setupDialogs[OsSettingsCommand::kPresentation] = OkCancelDialog;
    script.Key(GuiDialogKeys::kEscCode).Ticks(2);
    EXPECT_EQ(Command(OsSettingsCommand::kPresentation), 0);
    EXPECT_TRUE(AfterLoop().empty());
    EXPECT_EQ(OsDialogNesting(), 0);

    script.Key(GuiDialogKeys::kExeCode).Ticks(2);
    EXPECT_EQ(Command(OsSettingsCommand::kPresentation), 0);
    EXPECT_EQ(AfterLoop(), std::vector<uint16_t>{1908});

    // A Setup dialog nothing registered is no dialog.
    OsGlobals().windows.setupDialogs.erase(OsSettingsCommand::kBasicFormat);
    EXPECT_EQ(OsRunSetupDialog(nullptr, OsSettingsCommand::kBasicFormat), 0);
    EXPECT_EQ(Command(OsSettingsCommand::kBasicFormat), 0);
    EXPECT_EQ(AfterLoop(), std::vector<uint16_t>{1908});
}

TEST_F(WindowCommandTest, TheVariableManagerReportsItsChangesAndKeepsEarlierOnes) {
    const uint8_t real[12] = {};
    bool changes = false;
    OsGlobals().windows.variableManager = OkCancelDialog;
    struct Case {
        bool pendingBefore;
        bool changes;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        OsDrainQueue();
        McsClearChanged();
        if (c.pendingBefore) McsMarkAllChanged();
        changes = c.changes;
        // The change happens while the manager runs.
        script.Then([&] {
            if (changes) McsStoreVar("main", "v", 1, sizeof real, real);
        });
        script.Key(GuiDialogKeys::kEscCode).Ticks(2);
        EXPECT_EQ(Command(OsSettingsCommand::kMemoryUsage), 0);
        EXPECT_EQ(AfterLoop(), c.changes ? std::vector<uint16_t>{1904} : std::vector<uint16_t>{});
        // Bits pending before the manager opened are still there; none new
        // stay from a run that changed nothing.
        EXPECT_EQ(McsTestAndClearChanged(5), c.pendingBefore || c.changes ? 1 : 0);
    }
}

TEST_F(WindowCommandTest, TheInputDialogIgnoresOkOnAnEmptyLine) {
    char buffer[9] = "keep";
    auto* dialog = new OsInputDialog("Name", "Name:", buffer, 8, 0);
    GuiEditLine* edit = dialog->EditLine();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Id(), OsInputDialog::kEditId);
    bool openAfterEmptyOk = false;
    auto pressOk = [dialog] {
        GuiMessage ok;
        ok.type = GuiSignalType(GuiButtonId::kOk, 8);
        ok.data = GuiButtonId::kOk;
        ok.target = dialog;
        GuiGetMessageQueue()->Push(ok);
    };
    script.Then(pressOk).Then([&] { openAfterEmptyOk = dialog->IsShown(); });
    script.Then([edit] { edit->SetText("abc"); }).Then(pressOk).Ticks(2);
    EXPECT_EQ(script.RunModal(*dialog), GuiButtonId::kOk);
    EXPECT_TRUE(openAfterEmptyOk);
    EXPECT_STREQ(buffer, "abc");
}

}  // namespace
}  // namespace tl
