// Menu bars and pop-ups from the keys and the pen: building from tables,
// cursor moves, choosing, check and select entries, placement at the screen's
// edges and the look of an open menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/gui_font_table.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_probes.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

using namespace GuiMenuFlag;

constexpr GuiMenuEntry kEnd = {nullptr, -1, 0, 0, nullptr};

// Tables list their entries bottom (or right) first.
const GuiMenuEntry kMore[] = {
    {"Beta", -1, 31, kEnabled, nullptr},
    {"Alpha", -1, 30, kEnabled, nullptr},
    kEnd,
};
const GuiMenuEntry kEdit[] = {
    {"Disabled", -1, 24, kCheck, nullptr},
    {"Large", -1, 23, kSelect | kEnabled, nullptr},
    {"Small", -1, 22, kSelect | kSelected | kEnabled, nullptr},
    {nullptr, -1, 0, kSeparator, nullptr},
    {"Grid", -1, 21, kCheck | kChecked | kEnabled, nullptr},
    {"More", -1, 0, kEnabled, kMore},
    {"Copy", -1, 20, kEnabled, nullptr},
    kEnd,
};
const GuiMenuEntry kFile[] = {
    {"Nothing", -1, 0, kEnabled, nullptr},
    {"Quit", -1, 11, kEnabled, nullptr},
    {"Open", -1, 10, kEnabled, nullptr},
    kEnd,
};
const GuiMenuEntry kBar[] = {
    {"Edit", -1, 0, kEnabled, kEdit},
    {"File", -1, 0, kEnabled, kFile},
    kEnd,
};

// A bar whose one entry builds its pop-up only while it is open.
const GuiMenuEntry kDeferredBar[] = {
    {"Later", -1, kGuiMenuDeferredCommand, kEnabled, kMore},
    kEnd,
};

class GuiMenus : public GuiLoopFixture {
protected:
    // A window with the bar; the window gets the signals.
    GuiMenuBar* AddBar(const GuiRect& frame, const GuiMenuEntry* table = kBar) {
        window = Make<ProbeWindow>(root.get(), frame, uint16_t{0});
        return Make<GuiMenuBar>(window, table, GuiType::kMenuBar);
    }
    static GuiMenuItem* Entry(GuiObject* menu, const char* text) {
        return GuiMenuFindItemByText(menu, text);
    }
    // Text of the entry with the cursor ("" for none).
    std::string Cursor() const {
        GuiMenuItem* e = GuiMenuCursorEntry(bar);
        return e && e->Text() ? e->Text() : "";
    }
    std::vector<GuiMenu*> Popups() const {
        std::vector<GuiMenu*> out;
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (c->TypeCode() == GuiType::kMenu) out.push_back(static_cast<GuiMenu*>(c));
        return out;
    }
    void Key(uint16_t code) {
        script.Key(code).Then([this] { cursors.push_back(Cursor()); });
    }
    // A tap at the middle of whatever the finder answers when the step runs.
    void TapOn(std::function<GuiObject*()> find) {
        auto point = std::make_shared<GuiRect>();
        script.Then([find, point] { *point = find()->Frame(); });
        auto pen = [point](uint16_t type) {
            GuiMessage m;
            m.type = type;
            m.SetWord0(GuiPackPoint(int16_t((point->left + point->right) / 2),
                                    int16_t((point->top + point->bottom) / 2)));
            if (GuiMessageQueue* q = GuiGetMessageQueue()) q->Push(m);
        };
        script.Then([pen] { pen(GuiMsg::kPenDown); }).Then([pen] { pen(GuiMsg::kPenUp); });
    }
    int Signals(uint16_t command, unsigned n) const {
        return window->Count(GuiSignalType(command, n));
    }

    ProbeWindow* window = nullptr;
    GuiMenuBar* bar = nullptr;
    std::vector<std::string> cursors;
};

TEST_F(GuiMenus, ATableStartingWithTheTerminatorGivesAnEmptyMenu) {
    const GuiMenuEntry empty[] = {kEnd};
    GuiMenu menu(empty, false, false);
    EXPECT_EQ(menu.FirstChild(), nullptr);
    bar = AddBar(GuiRect(0, 0, 159, 100), empty);
    EXPECT_EQ(bar->FirstChild(), nullptr);
    pm->CaptureKeys(bar);
    Key(650);
    script.Run(*pm);
    EXPECT_EQ(cursors, std::vector<std::string>{""});
}

TEST_F(GuiMenus, ALongPopupKeepsTheEntriesWhoseRunningTotalStaysBelow216) {
    std::vector<GuiMenuEntry> table;
    for (uint16_t i = 0; i < 60; ++i) table.push_back({"Entry", -1, uint16_t(100 + i), kEnabled, nullptr});
    table.push_back(kEnd);
    GuiMenu menu(table.data(), false, false);
    const int h = GuiFontTextHeight(GuiGetFont(GuiMenuItem::kPopupFont), "Entry") - 1;
    int kept = 0;
    for (int total = 5 + h; total < 216; total += h) ++kept;
    EXPECT_EQ(int(Children(menu).size()), kept);
    // The kept ones are the table's first, shown at the bottom.
    EXPECT_EQ(menu.LastChild()->Id(), 100);
    EXPECT_EQ(menu.FirstChild()->Id(), 100 + kept - 1);
}

TEST_F(GuiMenus, KeysOpenMoveChooseAndPostTheCommandToTheWindow) {
    bar = AddBar(GuiRect(0, 0, 159, 100));
    pm->CaptureKeys(bar);
    Key(650);  // File
    Key(607);  // opens, Open
    Key(607);  // Quit
    Key(606);  // Open
    Key(606);  // wraps: Nothing
    Key(607);  // Open
    Key(607);  // Quit
    script.Then([this] { EXPECT_EQ(Popups().size(), 1u); });
    Key(13);
    script.Run(*pm);
    EXPECT_EQ(cursors, (std::vector<std::string>{"File", "Open", "Quit", "Open", "Nothing", "Open",
                                                 "Quit", ""}));
    ASSERT_EQ(Signals(11, 8), 1);
    EXPECT_EQ(window->Last(GuiSignalType(11, 8))->data, 11);
    EXPECT_EQ(window->Count(GuiSignalType(10, 8)), 0);
    EXPECT_TRUE(Popups().empty());
    EXPECT_NE(pm->KeyOwner(), bar);
}

TEST_F(GuiMenus, UpAndDownSkipSeparatorsDisabledEntriesAndTheIconEntry) {
    bar = AddBar(GuiRect(0, 0, 159, 100));
    pm->CaptureKeys(bar);
    Key(650);
    Key(609);  // Edit opens
    Key(607);  // Copy
    for (int i = 0; i < 6; ++i) Key(607);
    Key(606);
    script.Run(*pm);
    EXPECT_EQ(cursors, (std::vector<std::string>{"File", "Edit", "Copy", "More", "Grid", "Small",
                                                 "Large", "Copy", "More", "Copy"}));

    const GuiMenuEntry sole[] = {
        {"Off", -1, 41, 0, nullptr},
        {nullptr, -1, 0, kSeparator, nullptr},
        {"Icon", -1, kGuiMenuIconCommand, kEnabled, nullptr},
        {"Only", -1, 40, kEnabled, nullptr},
        kEnd,
    };
    GuiMenu menu(sole, false, false);
    GuiMenuItem* only = Entry(&menu, "Only");
    EXPECT_EQ(GuiMenuStep(only, true), only);
    EXPECT_EQ(GuiMenuStep(only, false), only);
}

TEST_F(GuiMenus, EscapeClosesOneLevelAtATimeThenReleasesTheKeyboard) {
    bar = AddBar(GuiRect(0, 0, 159, 100));
    pm->CaptureKeys(bar);
    std::vector<size_t> open;
    auto note = [&] { open.push_back(Popups().size()); };
    Key(650);
    Key(609);  // Edit
    Key(607);  // Copy
    Key(607);  // More
    Key(609);  // More opens, Alpha
    script.Then(note);
    Key(27);  // back to More
    script.Then(note);
    Key(27);  // back to Edit
    script.Then(note);
    script.Then([&] { EXPECT_EQ(pm->KeyOwner(), bar); });
    Key(27);  // leaves the bar
    script.Run(*pm);
    EXPECT_EQ(open, (std::vector<size_t>{2, 1, 0}));
    EXPECT_EQ(cursors, (std::vector<std::string>{"File", "Edit", "Copy", "More", "Alpha", "More",
                                                 "Edit", ""}));
    EXPECT_NE(pm->KeyOwner(), bar);
}

TEST_F(GuiMenus, PenChoosesEntriesThroughTheBar) {
    bar = AddBar(GuiRect(0, 0, 159, 100));
    // Command 0: chosen without a signal.
    TapOn([this] { return Entry(bar, "File"); });
    TapOn([this] { return Entry(bar, "Nothing"); });
    script.Then([this] { EXPECT_TRUE(Popups().empty()); });
    TapOn([this] { return Entry(bar, "File"); });
    TapOn([this] { return Entry(bar, "Open"); });
    script.Run(*pm);
    EXPECT_EQ(Signals(10, 8), 1);
    int signals = 0;
    for (const GuiMessage& m : window->received) signals += m.type >= GuiMsg::kFirstSignal ? 1 : 0;
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_NE(pm->KeyOwner(), bar);
}

TEST_F(GuiMenus, CheckAndSelectEntriesFromThePen) {
    bar = AddBar(GuiRect(0, 0, 159, 100));
    GuiMenuItem* grid = Entry(bar, "Grid");
    GuiMenuItem* small = Entry(bar, "Small");
    GuiMenuItem* large = Entry(bar, "Large");
    GuiMenuItem* disabled = Entry(bar, "Disabled");
    // A disabled check entry: nothing chosen, but the keyboard is released.
    TapOn([this] { return Entry(bar, "Edit"); });
    script.Then([this] { EXPECT_EQ(pm->KeyOwner(), bar); });
    TapOn([=] { return disabled; });
    script.Then([this] { EXPECT_NE(pm->KeyOwner(), bar); });
    TapOn([this] { return Entry(bar, "Edit"); });
    TapOn([=] { return grid; });
    TapOn([this] { return Entry(bar, "Edit"); });
    TapOn([=] { return large; });
    script.Run(*pm);
    EXPECT_FALSE(disabled->IsChecked());
    EXPECT_EQ(Signals(24, 9), 0);
    EXPECT_FALSE(grid->IsChecked());
    EXPECT_EQ(Signals(21, 10), 1);
    EXPECT_TRUE(large->IsSelected());
    EXPECT_FALSE(small->IsSelected());
    EXPECT_EQ(Signals(23, 11), 1);
    // Deselecting is held back by the select entry's mask.
    EXPECT_EQ(Signals(22, 12), 0);
}

TEST_F(GuiMenus, QuietSettersChangeStateWithoutASignalAndKeepTheMask) {
    bar = AddBar(GuiRect(0, 0, 159, 100));
    GuiMenuItem* grid = Entry(bar, "Grid");
    GuiMenuItem* small = Entry(bar, "Small");
    const uint16_t gridMask = grid->SignalMask();
    const uint16_t smallMask = small->SignalMask();
    bar->CheckItemQuiet(21, false);
    bar->SelectItemQuiet(22, false);
    bar->SetItemText(20, "Duplicate");
    script.Run(*pm);
    EXPECT_FALSE(grid->IsChecked());
    EXPECT_FALSE(small->IsSelected());
    EXPECT_EQ(grid->SignalMask(), gridMask);
    EXPECT_EQ(small->SignalMask(), smallMask);
    EXPECT_STREQ(GuiMenuFindItem(bar, 20)->Text(), "Duplicate");
    for (const GuiMessage& m : window->received) EXPECT_LT(m.type, GuiMsg::kFirstSignal);
    // The loud setter signals.
    grid->SetChecked(true);
    script.Run(*pm);
    EXPECT_EQ(Signals(21, 9), 1);
}

TEST_F(GuiMenus, FindItemByTextSkipsDeferredEntries) {
    const GuiMenuEntry deferredBar[] = {
        {"Later", -1, kGuiMenuDeferredCommand, kEnabled, kMore},
        {"Now", -1, 0, kEnabled, kMore},
        kEnd,
    };
    GuiMenuBar b(deferredBar, GuiType::kMenuBar);
    GuiMenuItem* alpha = b.FindItemByText("Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->Parent(), Entry(&b, "Now")->Submenu());
    EXPECT_EQ(Entry(&b, "Later")->Submenu(), nullptr);
    EXPECT_EQ(b.FindItemByText("Gamma"), nullptr);
}

TEST_F(GuiMenus, ADeferredEntryBuildsItsPopupWhileOpen) {
    bar = AddBar(GuiRect(0, 0, 159, 100), kDeferredBar);
    GuiMenuItem* later = Entry(bar, "Later");
    TapOn([=] { return later; });
    script.Then([=] { ASSERT_NE(later->Submenu(), nullptr); });
    TapOn([=] { return GuiMenuFindItemByText(later->Submenu(), "Beta"); });
    script.Run(*pm);
    EXPECT_EQ(Signals(31, 8), 1);
    EXPECT_EQ(later->Submenu(), nullptr);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(GuiMenus, AClosedDeferredPopupGoesLaterEvenWhenItsEntryGoesFirst) {
    bar = AddBar(GuiRect(0, 0, 159, 100), kDeferredBar);
    GuiMenuItem* later = Entry(bar, "Later");
    bar->SetActive(1);
    later->OpenSubmenu();
    ASSERT_TRUE(later->IsSubmenuOpen());
    later->CloseSubmenu();
    EXPECT_EQ(later->Submenu(), nullptr);
    delete window;
    // The queued deletion of the pop-up runs now, after its entry is gone.
    script.Run(*pm);
    EXPECT_TRUE(Popups().empty());
}

// Checks and greyed entries set from code, or by a choice, reach a pop-up
// that is built only while open, nested ones too, and outlive its closing.
TEST_F(GuiMenus, ADeferredPopupKeepsTheStatesSetWhileItWasClosedOrOpen) {
    const GuiMenuEntry deferredEdit[] = {
        {"Edit", -1, kGuiMenuDeferredCommand, kEnabled, kEdit},
        kEnd,
    };
    bar = AddBar(GuiRect(0, 0, 159, 100), deferredEdit);
    GuiMenuItem* edit = Entry(bar, "Edit");
    const auto open = [&] {
        bar->SetActive(1);
        edit->OpenSubmenu();
        EXPECT_TRUE(edit->IsSubmenuOpen());
        return edit->Submenu();
    };
    const auto close = [&] {
        edit->CloseSubmenu();
        script.Run(*pm);
        EXPECT_EQ(edit->Submenu(), nullptr);
    };
    const auto state = [](GuiObject* menu, uint16_t command) {
        const GuiMenuItem* e = GuiMenuFindItem(menu, command);
        return e ? std::string(e->IsEnabled() ? "on" : "grey") + (e->IsChecked() ? "+check" : "") +
                       (e->IsSelected() ? "+select" : "")
                 : std::string("none");
    };

    // Set while closed: the grid's check goes, Copy greys, Large is chosen,
    // and Beta, one pop-up deeper, greys.
    GuiMenuSetItemState(bar, 21, GuiMenuState::kChecked, false);
    GuiMenuSetItemState(bar, 20, GuiMenuState::kEnabled, false);
    GuiMenuSelectItemQuiet(bar, 23, true);
    GuiMenuSetItemState(bar, 31, GuiMenuState::kEnabled, false);
    GuiMenu* popup = open();
    EXPECT_EQ(state(popup, 21), "on");
    EXPECT_EQ(state(popup, 20), "grey");
    EXPECT_EQ(state(popup, 23), "on+select");
    EXPECT_EQ(state(popup, 22), "on+select");  // a quiet setter leaves the group
    GuiMenuItem* more = GuiMenuFindItemByText(popup, "More");
    ASSERT_NE(more, nullptr);
    more->OpenSubmenu();
    EXPECT_EQ(state(more->Submenu(), 31), "grey");
    EXPECT_EQ(state(more->Submenu(), 30), "on");

    // Set while open: at once on the shown entry, and still there next time.
    bar->CheckItemQuiet(21, true);
    EXPECT_EQ(state(popup, 21), "on+check");
    GuiMenuSetItemState(bar, 31, GuiMenuState::kEnabled, true);
    EXPECT_EQ(state(more->Submenu(), 31), "on");
    close();
    popup = open();
    EXPECT_EQ(state(popup, 21), "on+check");
    EXPECT_EQ(state(popup, 20), "grey");

    // A choice toggles the check with its signal; the pop-up built next keeps it.
    GuiMenuFindItem(popup, 21)->Activate();
    close();
    EXPECT_EQ(Signals(21, 10), 1);
    popup = open();
    EXPECT_EQ(state(popup, 21), "on");
    more = GuiMenuFindItemByText(popup, "More");
    more->OpenSubmenu();
    EXPECT_EQ(state(more->Submenu(), 31), "on");
    close();
    // Only the pop-ups' signals reached the window: the quiet setters sent none.
    EXPECT_EQ(Signals(21, 9), 0);
}

TEST_F(GuiMenus, ABarFromTextEntriesUsesTheBarFontAndBuildsItsSubmenus) {
    const GuiMenuTextEntry sub[] = {{"Two", 2, kEnabled, nullptr}, {"One", 1, kEnabled, nullptr},
                                    {nullptr, 0, 0, nullptr}};
    const GuiMenuTextEntry top[] = {{"Menu", 0, kEnabled, sub}, {nullptr, 0, 0, nullptr}};
    GuiMenuBar b(top, GuiType::kCompactMenuBar);
    GuiMenuItem* menu = Entry(&b, "Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Holder().GetFont(), GuiGetFont(GuiMenuItem::kBarFont));
    EXPECT_EQ(b.Frame().bottom, GuiFontHeight(GuiMenuItem::kBarFont) + 3);
    ASSERT_NE(menu->Submenu(), nullptr);
    EXPECT_STREQ(static_cast<GuiMenuItem*>(menu->Submenu()->FirstChild())->Text(), "One");
    EXPECT_EQ(GuiMenuFindItem(&b, 2), Entry(&b, "Two"));
}

TEST_F(GuiMenus, ABarPopupNearTheBottomGoesAboveOnlyWhenItFits) {
    // A pop-up of 20 entries is taller than the room above a bar at y 100, not
    // than the room above one at y 200; both would reach the screen's bottom.
    std::vector<GuiMenuEntry> entries(20, GuiMenuEntry{"Entry", -1, 5, kEnabled, nullptr});
    entries.push_back(kEnd);
    const GuiMenuEntry table[] = {{"Long", -1, 0, kEnabled, entries.data()}, kEnd};
    for (const int top : {200, 100}) {
        SCOPED_TRACE(top);
        bar = AddBar(GuiRect(0, int16_t(top), 159, 239), table);
        GuiMenuItem* entry = Entry(bar, "Long");
        bar->SetActive(1);
        entry->OpenSubmenu();
        GuiMenu* popup = entry->Submenu();
        ASSERT_TRUE(popup->IsShown());
        const GuiRect& e = entry->Frame();
        const int height = popup->Frame().bottom - popup->Frame().top;
        ASSERT_GE(e.bottom + 2 + height, 239 - 10);
        if (height < e.top - 1) {
            EXPECT_EQ(top, 200);
            EXPECT_EQ(popup->Frame().bottom, e.top - 2);
        } else {
            EXPECT_EQ(top, 100);
            EXPECT_EQ(popup->Frame().top, e.bottom + 2);
        }
        delete window;
    }
}

TEST_F(GuiMenus, ANestedPopupFlipsToTheLeftAtTheRightEdge) {
    bar = AddBar(GuiRect(60, 0, 159, 100));
    GuiMenuItem* edit = Entry(bar, "Edit");
    bar->SetActive(1);
    edit->OpenSubmenu();
    GuiMenuItem* more = Entry(bar, "More");
    more->OpenSubmenu();
    ASSERT_TRUE(more->IsSubmenuOpen());
    const GuiRect& e = more->Frame();
    ASSERT_GT(e.right + more->Submenu()->Size().right, 159);
    const GuiRect& nested = more->Submenu()->Frame();
    EXPECT_EQ(nested.right, e.left - 3);
    EXPECT_EQ(nested.top, e.top - 1);
}

TEST_F(GuiMenus, AStandAloneContextMenuTakesTheKeyboard) {
    GuiMenu* menu = new GuiMenu(kFile, true, false);
    auto* target = Make<Probe>(root.get(), "target", GuiRect(0, 0, 159, 239));
    menu->SetTarget(target);
    menu->ShowAt(20, 30);
    EXPECT_EQ(menu->Frame().left, 20);
    EXPECT_EQ(menu->Frame().top, 30);
    EXPECT_EQ(pm->KeyOwner(), menu);
    // Focus put the cursor on the top entry.
    EXPECT_STREQ(GuiMenuCursorEntry(menu)->Text(), "Open");
    script.Key(607).Key(13);
    script.Run(*pm);
    EXPECT_EQ(target->Count(GuiSignalType(11, 8)), 1);
    EXPECT_EQ(menu->Parent(), nullptr);
    EXPECT_EQ(pm->ModalCount(), 0);
    delete menu;
}

TEST_F(GuiMenus, AnOpenBarMatchesTheGolden) {
    bar = AddBar(GuiRect(0, 0, 159, 120));
    Entry(bar, "Disabled")->SetCheckedQuiet(true);
    pm->CaptureKeys(bar);
    Key(650);
    Key(609);  // Edit
    Key(607);  // Copy
    Key(607);  // More
    Key(609);  // Alpha
    script.Run(*pm);
    EXPECT_EQ(Popups().size(), 2u);
    GuiMessage redraw;
    redraw.type = GuiMsg::kRedraw;
    pm->Message(redraw);
    EXPECT_TRUE(test::MatchesGolden(Raster(), "menu_bar_open"));
}

}  // namespace
}  // namespace tl
