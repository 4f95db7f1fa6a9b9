// The icon menu: the grid's layout, the "ICONMENP" record, the drop-down
// list, the pop-up menu with its hidden back-end switch, and launching.
#include "os/os_icon_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_vars.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_list_box.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_prompt.h"
#include "numbers/bcd_backend.h"
#include "os/os_keyboard_layout_dialog.h"
#include "os/os_launcher.h"
#include "os/os_version_dialog.h"
#include "os_launch_fixture.h"

namespace tl {
namespace {

class IconMenuTest : public OsLaunchFixture {
protected:
    IconMenuTest() { previousBackend = BcdGetBackend(); }
    ~IconMenuTest() override { BcdSetBackend(previousBackend); }

    OsIconMenu* Launch() {
        EXPECT_EQ(OsLaunchIconMenu(pm), 1);
        return dynamic_cast<OsIconMenu*>(pm->FirstChild());
    }

    void StoreOrder(int32_t mode, int32_t scroll, int32_t reserved) {
        std::uint8_t bytes[12];
        const int32_t words[3] = {mode, scroll, reserved};
        for (int w = 0; w < 3; ++w)
            for (int i = 0; i < 4; ++i)
                bytes[w * 4 + i] = std::uint8_t(uint32_t(words[w]) >> (8 * i));
        McsDeleteVar("@REV3", "ICONMENP");
        ASSERT_EQ(McsStoreVar("@REV3", "ICONMENP", 78, 12, bytes), 0);
    }
    std::vector<int32_t> StoredOrder() {
        std::uint8_t b[12] = {};
        if (McsReadBytes("@REV3", "ICONMENP", 0, 12, b) != 0) return {};
        std::vector<int32_t> words;
        for (int w = 0; w < 3; ++w)
            words.push_back(int32_t(b[w * 4] | b[w * 4 + 1] << 8 | b[w * 4 + 2] << 16 |
                                    uint32_t(b[w * 4 + 3]) << 24));
        return words;
    }

    // A signal as the control with the id sends it.
    void Signal(GuiObject* to, uint16_t id, unsigned n) {
        GuiMessage m;
        m.type = GuiSignalType(id, n);
        m.data = id;
        m.target = to;
        to->Message(m);
    }

    int previousBackend = 0;
};

TEST_F(IconMenuTest, TheMenuShowsTitleListAndAGridOfTwoColumnsAndNineRows) {
    OsIconMenu* menu = Launch();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Title(), nullptr);
    EXPECT_STREQ(menu->Title()->Text(), "MENU");
    EXPECT_EQ(menu->Title()->Frame(), GuiRect(2, 0, 69, 14));
    EXPECT_EQ(menu->Title()->Color(0), 1);
    EXPECT_EQ(menu->Title()->Color(2), 0);
    ASSERT_NE(menu->List(), nullptr);
    EXPECT_EQ(menu->List()->Id(), 100);
    EXPECT_EQ(menu->List()->GetSelectedIndex(), 3);  // "All"

    OsIconGrid* grid = menu->Grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Frame(), GuiRect(0, 16, 159, 228));
    EXPECT_EQ(grid->Columns(), 2);
    EXPECT_EQ(grid->Rows(), 9);
    EXPECT_EQ(grid->IconAreaHeight(), 382);
    GuiScrollInfo range;
    grid->VerticalScrollRange(range);
    EXPECT_EQ(range.maximum, 382);
    EXPECT_LT(range.visible, 382);  // it scrolls

    // Icon i at (left + 75c + 15, top + 42r + 4), once scrolled back to the top.
    grid->SetMode(0, 0);
    const GuiRect c = grid->Client();
    for (int i = 0; i < 17; ++i) {
        const int r = i / 2, col = i % 2;
        const int x = c.left + 75 * col + 15, y = c.top + 42 * r + 4;
        EXPECT_EQ(grid->Button(i)->Frame(),
                  GuiRect(int16_t(x), int16_t(y), int16_t(x + 45), int16_t(y + 28)))
            << i;
        EXPECT_EQ(grid->Button(i)->Id(), 105 + i);
        EXPECT_EQ(grid->Label(i)->Frame(),
                  GuiRect(int16_t(x - 10), int16_t(y + 30), int16_t(x + 54), int16_t(y + 39)))
            << i;
        EXPECT_EQ(std::memcmp(grid->Bitmap(i).data, OsAppRecordAt(i)->bits, 168), 0) << i;
    }
    EXPECT_STREQ(grid->Label(4)->Text(), "Graph&Table");

    // A wider grid takes more columns.
    grid->Relayout(GuiRect(0, 16, 319, 228));
    EXPECT_EQ(grid->Columns(), 4);
    EXPECT_EQ(grid->Rows(), 5);
    EXPECT_EQ(grid->Button(5)->Frame().left, grid->Client().left + 75 + 15);
}

TEST_F(IconMenuTest, AMissingRecordReadsItsDefaultsAndShowingTheGridCreatesIt) {
    OsIconOrder order;
    order.mode = 9;
    OsIconMenu::LoadOrder(order);
    EXPECT_EQ(order.mode, 0);
    EXPECT_EQ(order.scroll, 1);
    EXPECT_EQ(order.reserved, 1);
    OsIconMenu* menu = Launch();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Grid()->ScrollPosition(), 1);
    EXPECT_EQ(StoredOrder(), (std::vector<int32_t>{0, 1, 1}));
}

TEST_F(IconMenuTest, TheScrollPositionSurvivesLeavingAndComingBack) {
    StoreOrder(0, 0, 77);
    OsIconMenu* menu = Launch();
    ASSERT_NE(menu, nullptr);
    OsIconGrid* grid = menu->Grid();
    const int top = grid->Button(0)->Frame().top;
    // The scroll bar reports the old and the new position.
    GuiMessage scroll;
    scroll.type = GuiMsg::kScrollVertical;
    scroll.data = 0;
    scroll.SetWord0(84);
    scroll.target = grid;
    grid->Message(scroll);
    EXPECT_EQ(grid->ScrollPosition(), 84);
    EXPECT_EQ(grid->Button(0)->Frame().top, top - 84);
    // The end of the run saves the grid before the document is saved.
    GuiMessage close;
    close.type = GuiMsg::kClose;
    close.target = menu;
    menu->Message(close);
    EXPECT_EQ(StoredOrder(), (std::vector<int32_t>{0, 84, 77}));
    StoreOrder(0, 0, 77);
    delete menu;  // and so does leaving the menu
    EXPECT_EQ(StoredOrder(), (std::vector<int32_t>{0, 84, 77}));

    menu = Launch();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Grid()->ScrollPosition(), 84);
    EXPECT_EQ(menu->Grid()->Button(0)->Frame().top, top - 84);
    // Past the end of the icon area the position stops at the last full view.
    GuiScrollInfo range;
    menu->Grid()->VerticalScrollRange(range);
    menu->Grid()->SetMode(0, 5000);
    EXPECT_EQ(menu->Grid()->ScrollPosition(), 382 - range.visible);
}

TEST_F(IconMenuTest, AStoredModeStillOpensOnAllAndTheListAlwaysReturnsToAll) {
    StoreOrder(3, 1, 1);
    OsIconMenu* menu = Launch();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->List()->GetSelectedIndex(), 3);
    EXPECT_EQ(menu->Grid()->Mode(), 0);

    // Any choice in the drop-down list shows "Unavailable" and goes back to "All".
    for (uint16_t item : {0, 1}) {
        // As the pen chooses it: the item takes the focus.
        script.Then([menu, item] {
            menu->List()->SetSelected(menu->List()->Find(uint16_t(item + 1), false));
        });
        AnswerUnavailable();
    }
    script.Run(*pm);
    EXPECT_EQ(unavailable, 2);
    EXPECT_EQ(menu->List()->GetSelectedIndex(), 3);
    EXPECT_TRUE(recorder.requests.empty());
}

TEST_F(IconMenuTest, PressingAnIconRestartsIntoItsApplicationUnlessInDeleteMode) {
    RegisterFake(208, 208);
    OsIconMenu* menu = Launch();
    ASSERT_NE(menu, nullptr);
    OsIconGrid* grid = menu->Grid();
    grid->SetMode(0, 0);
    // A tap on icon 4 (Graph & Table) through the event loop.
    const GuiRect b = grid->Button(4)->Frame();
    script.Tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    script.Run(*pm);
    EXPECT_EQ(recorder.requests, std::vector<std::string>{"application 5"});

    recorder.requests.clear();
    grid->SaveState(true);
    Signal(grid, 105 + 4, 8);
    EXPECT_TRUE(recorder.requests.empty());
    // Mode 2 launches nothing either.
    grid->SaveState(false);
    grid->SetMode(2, 0);
    Signal(grid, 105 + 4, 8);
    EXPECT_TRUE(recorder.requests.empty());
    grid->SetMode(1, 0);
    Signal(grid, 105 + 4, 8);
    EXPECT_EQ(recorder.requests, std::vector<std::string>{"application 5"});
}

TEST_F(IconMenuTest, TheTitleOpensThePopUpAndItsChoicesShowUnavailable) {
    // The OS's own dialogs, without the System application's.
    OsWindows().initializeDialog = nullptr;
    OsWindows().versionDialog = [] { return new OsVersionDialog; };
    OsIconMenu* menu = Launch();
    ASSERT_NE(menu, nullptr);
    script.Tap(20, 7);
    script.Then([menu] {
        ASSERT_TRUE(menu->MenuIsOpen());
        EXPECT_EQ(menu->PopupMenu()->Frame().left, 1);
        EXPECT_EQ(menu->PopupMenu()->Frame().top, 2);
        // "Delete Application" is greyed in the normal mode.
        GuiMenuItem* remove = GuiMenuFindItem(menu->PopupMenu(), OsIconMenuId::kDeleteApplication);
        ASSERT_NE(remove, nullptr);
        EXPECT_FALSE(remove->IsEnabled());
        menu->CloseMenu();
        EXPECT_FALSE(menu->MenuIsOpen());
    });
    for (uint16_t command : {OsIconMenuId::kMoveIcon, OsIconMenuId::kSwapIcon,
                             OsIconMenuId::kTouchPanel, OsIconMenuId::kInitialize}) {
        script.Then([this, menu, command] { Signal(menu, command, 8); });
        AnswerUnavailable();
    }
    // "Version" shows the version screen, which "OK" closes.
    int versions = 0;
    script.Then([this, menu] { Signal(menu, OsIconMenuId::kVersion, 8); });
    script.Then([this, &versions] {
        OsVersionDialog* dialog = nullptr;
        for (GuiObject* c = pm->FirstChild(); c && !dialog; c = c->NextSibling())
            dialog = dynamic_cast<OsVersionDialog*>(c);
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->VersionLine(), "Version TL:Type1");
        ++versions;
        GuiObject* ok = dialog->Find(GuiButtonId::kOk, true);
        ASSERT_NE(ok, nullptr);
        const GuiRect& f = ok->Frame();
        for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
            GuiMessage m;
            m.type = type;
            m.SetWord0(
                GuiPackPoint(int16_t((f.left + f.right) / 2), int16_t((f.top + f.bottom) / 2)));
            GuiGetMessageQueue()->Push(m);
        }
    });
    script.Ticks(2);
    script.Then([this] {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            EXPECT_EQ(dynamic_cast<OsVersionDialog*>(c), nullptr);
    });
    script.Run(*pm);
    EXPECT_EQ(unavailable, 4);
    EXPECT_EQ(versions, 1);
    EXPECT_TRUE(recorder.requests.empty());
}

TEST_F(IconMenuTest, InitializeResetsTheFlashStoreOnlyWhenItsDialogEndsWithOk) {
    // A dialog that ends with the answer when told to.
    constexpr uint16_t kEnd = 3999;
    struct AnswerDialog : GuiWindow {
        AnswerDialog() : GuiWindow(GuiRect(10, 10, 100, 100), 0) {}
        uint16_t Message(GuiMessage& m) override {
            return m.type == kEnd ? m.data : GuiWindow::Message(m);
        }
    };
    OsWindows().initializeDialog = []() -> GuiWindow* { return new AnswerDialog; };
    OsIconMenu* menu = Launch();
    ASSERT_NE(menu, nullptr);
    for (uint16_t answer : {GuiButtonId::kCancel, GuiButtonId::kOk}) {
        script.Then([this, menu] { Signal(menu, OsIconMenuId::kInitialize, 8); });
        script.Then([this, answer] {
            auto* dialog = dynamic_cast<AnswerDialog*>(pm->FirstChild());
            ASSERT_NE(dialog, nullptr);
            GuiMessage end;
            end.type = kEnd;
            end.data = answer;
            end.target = dialog;
            queue->Push(end);
        });
    }
    script.Run(*pm);
    EXPECT_EQ(recorder.requests, std::vector<std::string>{"reset flash"});
}

TEST_F(IconMenuTest, TheNextSignalRunsTheLanguageDialogAndThenTheKeyboardLayout) {
    // Without the System application the signal only shows "Unavailable".
    OsWindows().languageDialog = nullptr;
    OsIconMenu* menu = Launch();
    ASSERT_NE(menu, nullptr);
    script.Then([this, menu] { Signal(menu, kOsNextDialogId, 8); });
    AnswerUnavailable();
    // With it, the language dialog comes first; the layout choice follows
    // once it has closed, whatever its answer.
    constexpr uint16_t kEnd = 3999;
    struct LanguageStandIn : GuiWindow {
        LanguageStandIn() : GuiWindow(GuiRect(10, 10, 100, 100), 0) {}
        uint16_t Message(GuiMessage& m) override {
            return m.type == kEnd ? m.data : GuiWindow::Message(m);
        }
    };
    std::vector<std::string> seen;
    script.Then([this, menu] {
        OsWindows().languageDialog = []() -> GuiWindow* { return new LanguageStandIn; };
        Signal(menu, kOsNextDialogId, 8);
    });
    script.Then([this, &seen] {
        auto* language = dynamic_cast<LanguageStandIn*>(pm->FirstChild());
        ASSERT_NE(language, nullptr);
        seen.push_back("language");
        GuiMessage end;
        end.type = kEnd;
        end.data = GuiButtonId::kCancel;
        end.target = language;
        queue->Push(end);
    });
    script.Then([this, &seen] {
        OsKeyboardLayoutDialog* layout = nullptr;
        for (GuiObject* c = pm->FirstChild(); c && !layout; c = c->NextSibling())
            layout = dynamic_cast<OsKeyboardLayoutDialog*>(c);
        ASSERT_NE(layout, nullptr);
        seen.push_back("layout");
        GuiMessage close;
        close.type = GuiSignalType(GuiButtonId::kCancel, 8);
        close.data = GuiButtonId::kCancel;
        close.target = layout;
        queue->Push(close);
    });
    script.Ticks(2);
    script.Then([this] {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            EXPECT_EQ(dynamic_cast<OsKeyboardLayoutDialog*>(c), nullptr);
    });
    script.Run(*pm);
    EXPECT_EQ(unavailable, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"language", "layout"}));
    OsWindows().languageDialog = nullptr;
}

TEST_F(IconMenuTest, TheHiddenSequenceSwitchesTheArithmeticBackEnd) {
    BcdSetBackend(kBcdBackendHandheld);
    OsWindows().initializeDialog = nullptr;
    OsIconMenu* menu = Launch();
    ASSERT_NE(menu, nullptr);
    auto choose = [&](uint16_t command) {
        script.Then([this, menu, command] { Signal(menu, command, 8); });
        AnswerUnavailable();
    };
    // Out of sequence: the counter starts again.
    for (uint16_t c :
         {kOsBackendSwitchSequence[0], kOsBackendSwitchSequence[1], OsIconMenuId::kInitialize})
        choose(c);
    script.Then([menu] { EXPECT_EQ(menu->SwitchState(), 0); });
    for (uint16_t c : kOsBackendSwitchSequence) choose(c);
    script.Then([] { EXPECT_EQ(BcdGetBackend(), kBcdBackendFallback); });
    for (uint16_t c : kOsBackendSwitchSequence) choose(c);
    script.Run(*pm);
    EXPECT_EQ(BcdGetBackend(), kBcdBackendHandheld);
    EXPECT_EQ(unavailable, 11);
}

TEST_F(IconMenuTest, EscapeSavesTheGridAndTheCursorKeysWalkTheIcons) {
    OsIconMenu* menu = Launch();
    ASSERT_NE(menu, nullptr);
    OsIconGrid* grid = menu->Grid();
    grid->SaveState(true);
    GuiMessage key;
    key.type = GuiMsg::kKey;
    key.data = 27;
    key.target = menu;
    menu->Message(key);
    EXPECT_FALSE(grid->DeleteMode());
    EXPECT_EQ(grid->Selected(), -1);
    const int columns = grid->Columns();
    ASSERT_GE(columns, 2);
    struct Step {
        uint16_t key;
        int selected;
    };
    // The first key chooses icon 0; left and right run on across rows, up
    // and down stop at the edges.
    const Step steps[] = {{609, 0}, {608, 0}, {609, 1}, {607, 1 + columns},
                          {606, 1}, {606, 1}, {608, 0}, {609, 1}};
    for (const Step& step : steps) {
        key.data = step.key;
        key.target = grid;
        EXPECT_EQ(grid->Message(key), 0) << step.key;
        EXPECT_EQ(grid->Selected(), step.selected) << step.key;
    }
    // The last icon, scrolled into view.
    grid->Select(OsAppCount() - 1);
    const int top = (OsAppCount() - 1) / columns * OsIconGrid::kCellHeight;
    EXPECT_GT(grid->ScrollPosition(), 0);
    EXPECT_GE(top, grid->ScrollPosition());
    EXPECT_LE(top + OsIconGrid::kCellHeight + 4, grid->ScrollPosition() + grid->Client().Height());
    // Back to the first: scrolled up again.
    grid->Select(0);
    EXPECT_EQ(grid->ScrollPosition(), 0);
}

}  // namespace
}  // namespace tl
