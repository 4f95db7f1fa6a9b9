// Application views: their counted references, the bars they lend the
// application, the merged menus, and the tool panels with their two pages.
#include <gtest/gtest.h>

#include <vector>

#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_icon_button.h"
#include "gui/gui_menu.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "gui/gui_prompt.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "os_app_fixture.h"

namespace tl {
namespace {

class ViewTest : public OsAppFixture {};

constexpr GuiMenuEntry kEnd{nullptr, -1, 0, 0, nullptr};

TEST_F(ViewTest, TheSettingsMenuIsStoredBottomFirst) {
    const GuiMenuEntry* top = OsDefaultSettingsMenu();
    EXPECT_EQ(top[0].messageId, 39);
    EXPECT_EQ(top[0].command, OsCommand::kSettings);
    EXPECT_TRUE(top[1].IsTerminator());
    // Display order: message id and command, 0 for a separator.
    const std::pair<int32_t, uint16_t> shown[] = {
        {154, 1904},  {155, 1905},  {-1, 0},      {220, 1911}, {221, 1910}, {222, 1909},
        {1679, 1953}, {1631, 1952}, {1568, 1950}, {10, 1908},  {11, 1912},  {223, 1907},
        {-1, 0},      {984, 46},    {-1, 0},      {40, 3845},
    };
    const GuiMenuEntry* items = top[0].submenu;
    const size_t n = std::size(shown);
    for (size_t i = 0; i < n; ++i) {
        const GuiMenuEntry& e = items[n - 1 - i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.messageId, shown[i].first);
        EXPECT_EQ(e.command, shown[i].second);
        const uint32_t word = uint32_t(e.flags) << 16 | e.command;
        EXPECT_EQ(word, shown[i].second ? 0x80000000u | shown[i].second : 0x1000000u);
    }
    EXPECT_TRUE(items[n].IsTerminator());
}

TEST_F(ViewTest, AMergedMenuIsTheCloseItemTheViewsMenusAndTheApplications) {
    static const GuiMenuTextEntry kSub[] = {{"Deep", 7001, 0x8000, nullptr},
                                            {nullptr, 0, 0, nullptr}};
    static const GuiMenuTextEntry kCompact[] = {{"Edit", 7000, 0x8000, kSub},
                                                {nullptr, 0, 0, nullptr}};
    TestView* view = NewView();
    view->compactMenu = kCompact;
    OsMergedMenu merged;
    OsMergeMenus(*view, *app, merged);
    ASSERT_EQ(merged.entries.size(), 4u);
    EXPECT_STREQ(merged.entries[0].text, "x");
    EXPECT_EQ(merged.entries[0].messageId, -1);
    EXPECT_EQ(merged.entries[0].command, OsCommand::kCloseItem);
    EXPECT_EQ(merged.entries[0].flags, GuiMenuFlag::kEnabled);
    EXPECT_STREQ(merged.entries[1].text, "Edit");
    const GuiMenuEntry* sub = merged.entries[1].submenu;
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub[0].command, 7001);
    EXPECT_TRUE(sub[1].IsTerminator());
    EXPECT_EQ(sub[1].messageId, -1);
    EXPECT_EQ(merged.entries[2].command, OsCommand::kSettings);
    EXPECT_TRUE(merged.entries[3].IsTerminator());
    EXPECT_EQ(merged.converted.size(), 2u);

    // A view's own menu in the toolkit's form is taken as it is.
    static const GuiMenuEntry kOwn[] = {{"File", -1, 7100, 0x8000, nullptr}, kEnd};
    view->menu = kOwn;
    OsMergeMenus(*view, *app, merged);
    EXPECT_EQ(merged.entries[1].command, 7100);
    EXPECT_TRUE(merged.converted.empty());
    delete view;
}

TEST_F(ViewTest, AnActiveViewLendsItsBarsAndTheDefaultMenuBarGoes) {
    ASSERT_NE(app->DefaultMenuBar(), nullptr);
    EXPECT_EQ(app->MenuBar(), app->DefaultMenuBar());
    TestView* view = NewView();
    app->AddWindow(view, false);
    ASSERT_NE(view->MenuBar(), nullptr);
    EXPECT_EQ(view->MenuBar()->TypeCode(), GuiType::kMenuBar);
    EXPECT_EQ(app->DefaultMenuBar(), nullptr);
    EXPECT_EQ(app->MenuBar(), view->MenuBar());
    ASSERT_NE(view->IconPanel(), nullptr);
    EXPECT_EQ(view->IconPanel()->Parent(), app);
    EXPECT_EQ(view->IconPanel()->Frame(), app->IconAreaRect());
    EXPECT_TRUE(view->IconPanel()->HasStatus(GuiStatus::kNonClient));
    ASSERT_NE(view->BottomBar(), nullptr);
    EXPECT_EQ(app->BottomBar(), view->BottomBar());
    ASSERT_NE(view->BottomBar()->FindField(1), nullptr);

    // The second view takes the menu-bar slot while it is active.
    TestView* other = NewView();
    app->AddLowerWindow(other, false);
    app->ActivateWindow(other);
    EXPECT_EQ(app->MenuBar(), other->MenuBar());
    EXPECT_EQ(view->IconPanel()->Parent(), nullptr);
    EXPECT_FALSE(view->IsActiveView());
    EXPECT_TRUE(other->IsActiveView());

    // Message 3889 shows a message text in field 1 of the active bottom bar.
    Send(OsMsg::kBottomBarText, 40);
    EXPECT_STREQ(other->BottomBar()->FindField(1)->Text(), OsGetMessage(40));
}

TEST_F(ViewTest, GainingTheFocusActivatesTheViewAndSetsItsCloseItems) {
    TestView* main = NewView();
    app->AddWindow(main, false);
    app->SetMainWindow(main);
    TestView* other = NewView();
    app->AddLowerWindow(other, false);
    auto closeItems = [](OsAppView* v) {
        return std::pair(GuiMenuFindItem(v->MenuBar(), OsCommand::kCloseItem),
                         GuiMenuFindItem(v->MenuBar(), OsMsg::kCloseWindow));
    };
    GuiMessage focus;
    focus.type = GuiMsg::kGainFocus;
    main->Message(focus);
    auto [x, close] = closeItems(main);
    ASSERT_NE(x, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(x->IsEnabled());
    EXPECT_FALSE(close->IsEnabled());

    other->Message(focus);
    EXPECT_EQ(app->ActiveWindow(), other);
    auto [x2, close2] = closeItems(other);
    EXPECT_TRUE(x2->IsEnabled());
    EXPECT_TRUE(close2->IsEnabled());
}

TEST_F(ViewTest, MenuItemsAreChangedByIdAnywhereInTheTree) {
    TestView* view = NewView();
    app->AddWindow(view, false);
    EXPECT_EQ(view->SetMenuItemFlag(1904, true), 1);
    GuiMenuItem* item = GuiMenuFindItem(view->MenuBar(), 1904);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->GetStyle() & 0x400);
    EXPECT_EQ(view->SetMenuItemFlag(1904, false), 1);
    EXPECT_FALSE(item->GetStyle() & 0x400);
    EXPECT_EQ(view->SetMenuItemFlag(4242, true), 0);
    view->SetMenuItemState(1904, false);
    EXPECT_FALSE(item->IsEnabled());
    view->SetMenuItemText(1904, "Vars");
    EXPECT_STREQ(item->Text(), "Vars");
    EXPECT_EQ(OsFindMenuEntry(view->MenuBar(), 1907)->Id(), 1907);
    EXPECT_EQ(OsFindMenuEntry(view->MenuBar(), 4242), nullptr);
}

TEST_F(ViewTest, AnOwnerLivesUntilItsLastReferenceGoes) {
    bool ownerGone = false, viewGone = false;
    TestView* owner = NewView(nullptr, &ownerGone);
    OsWindowRef held(owner);
    TestView* view = NewView(owner, &viewGone);
    EXPECT_EQ(owner->UseCount(), 2);
    OsWindowRef same(owner);
    same = owner;  // the same window: nothing changes
    EXPECT_EQ(owner->UseCount(), 3);
    EXPECT_TRUE(same == held);
    same.Release();
    held.Release();
    EXPECT_FALSE(ownerGone);
    OsWindowRef last(view);
    last.Release();
    EXPECT_TRUE(viewGone);
    EXPECT_TRUE(ownerGone);
}

std::vector<uint16_t> IconIds(const GuiObject* page) {
    std::vector<uint16_t> ids;
    for (const GuiObject* c = page->LastChild(); c; c = c->PrevSibling()) ids.push_back(c->Id());
    return ids;
}

GuiBitmapButton* Icon(uint16_t id) {
    return new GuiBitmapButton(GuiRect(0, 0, 30, 30), nullptr, id, 0x8000, GuiType::kBitmapButton,
                               false);
}

TEST_F(ViewTest, NineToolIconsFillPageOneUpToThePageButton) {
    auto* panel = new OsAppToolPanel(app->IconAreaRect());
    app->GuiObject::Add(panel, false);
    EXPECT_EQ(panel->PageButton()->Frame(), GuiRect(147, 15, 158, 30));
    for (uint16_t id = 1; id <= 9; ++id) panel->AppendAtRight(Icon(id), false);
    EXPECT_EQ(IconIds(panel->Page1()), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(IconIds(panel->Page2()), (std::vector<uint16_t>{7, 8, 9}));
    const GuiObject* second = panel->Page1()->LastChild()->PrevSibling();
    EXPECT_EQ(second->TypeCode(), GuiType::kToolBarButton);
    EXPECT_FALSE(second->HasStatus(GuiStatus::kCanFocus));
    EXPECT_EQ(second->Frame(), GuiRect(22, 15, 43, 29));

    GuiMessage toggle;
    toggle.type = OsToolPanel::kToggleSignal;
    panel->Message(toggle);
    EXPECT_EQ(panel->CurrentPage(), 1);
    EXPECT_EQ(panel->Page2()->Parent(), panel);
    EXPECT_EQ(panel->Page1()->Parent(), nullptr);
    panel->Message(toggle);
    EXPECT_EQ(panel->CurrentPage(), 0);
    EXPECT_EQ(panel->Page1()->Parent(), panel);

    // Narrower: the icons flow again in their order, the rest to page 2.
    GuiSendResize(panel, GuiRect(0, 15, 99, 30));
    EXPECT_EQ(panel->PageButton()->Frame().left, 83);
    EXPECT_EQ(IconIds(panel->Page1()), (std::vector<uint16_t>{1, 2, 3}));
    EXPECT_EQ(IconIds(panel->Page2()), (std::vector<uint16_t>{4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(panel->PageButton()->GetStyle() & OsToolPanel::kButtonEnabled);
}

TEST_F(ViewTest, APanelWithoutASecondPageDisablesItsButton) {
    auto* panel = new OsAppToolPanel(app->IconAreaRect());
    panel->AppendAtRight(Icon(1), false);
    app->GuiObject::Add(panel, false);  // shown
    EXPECT_FALSE(panel->PageButton()->GetStyle() & OsToolPanel::kButtonEnabled);
    GuiMessage toggle;
    toggle.type = OsToolPanel::kToggleSignal;
    panel->Message(toggle);
    EXPECT_EQ(panel->CurrentPage(), 0);
    panel->HidePages();
    EXPECT_EQ(panel->CurrentPage(), -1);
    EXPECT_EQ(panel->Page1()->Parent(), nullptr);
}

TEST_F(ViewTest, AFittedPanelShowsBothPagesSideBySideWhenTheyFit) {
    auto* panel = new OsAppToolPanelFitted(app->IconAreaRect());
    panel->AddToolIcon(Icon(1), false, 0);
    panel->AddToolIcon(Icon(2), false, 1);
    app->GuiObject::Add(panel, false);
    EXPECT_EQ(panel->Page1()->Parent(), panel);
    EXPECT_EQ(panel->Page2()->Parent(), panel);
    EXPECT_EQ(panel->Page2()->LastChild()->Frame().left, 22);
    EXPECT_FALSE(panel->PageButton()->GetStyle() & OsToolPanel::kButtonEnabled);
}

TEST_F(ViewTest, ChoiceControlsOfTheViewAndOfBothPanelPagesShowTheirChoiceAgain) {
    static uint8_t rows[2][8] = {{0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF},
                                 {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}};
    GuiBitmap pictures[2];
    for (int i = 0; i < 2; ++i) {
        pictures[i].flags = GuiBitmap::kNotOwned;
        pictures[i].width = 8;
        pictures[i].height = 8;
        pictures[i].data = rows[i];
    }
    const GuiIconChoice table[] = {{&pictures[0], 11}, {&pictures[1], 12}, {nullptr, 0}};

    TestView* view = NewView();
    app->AddWindow(view, false);
    OsAppToolPanel* panel = view->IconPanel();
    ASSERT_NE(panel, nullptr);
    // One choice in the view, one on each page, each on its second choice
    // while its face shows something else.
    std::vector<GuiIconButton*> choices;
    for (GuiWindow* parent :
         {static_cast<GuiWindow*>(view), static_cast<GuiWindow*>(panel->Page1()),
          static_cast<GuiWindow*>(panel->Page2())}) {
        auto* choice = new GuiIconButton(1, 40, table, 2, false, 0);
        parent->GuiObject::Add(choice, false);
        choice->ClampIndex(1);
        choice->Face()->SetBitmap(&pictures[0]);
        choices.push_back(choice);
    }
    // Only direct children count: a choice inside another window of the
    // view stays as it is.
    auto* inner = new GuiWindow(GuiRect(1, 60, 50, 80), 1);
    view->GuiObject::Add(inner, false);
    auto* nested = new GuiIconButton(1, 60, table, 2, false, 0);
    inner->GuiObject::Add(nested, false);
    nested->ClampIndex(1);
    nested->Face()->SetBitmap(&pictures[0]);

    view->PanelsChanged();
    EXPECT_EQ(choices[0]->Face()->Bitmap(), &pictures[0]);
    EXPECT_EQ(choices[1]->Face()->Bitmap(), &pictures[1]);
    EXPECT_EQ(choices[2]->Face()->Bitmap(), &pictures[1]);
    view->ClampChoices();
    EXPECT_EQ(choices[0]->Face()->Bitmap(), &pictures[1]);
    EXPECT_EQ(choices[0]->CurrentIndex(), 1);
    EXPECT_EQ(nested->Face()->Bitmap(), &pictures[0]);
}

TEST_F(ViewTest, AppendedObjectsFollowTheContentToTheRight) {
    TestView* view = NewView();
    view->AppendAtRight(Icon(1), false);
    view->AppendAtRight(new GuiObject(GuiRect(0, 0, 9, 9), 2, 0), false);
    const GuiObject* icon = view->LastChild();
    EXPECT_EQ(icon->TypeCode(), GuiType::kToolBarButton);
    EXPECT_EQ(icon->Frame(), GuiRect(1, 33, 22, 47));
    EXPECT_EQ(view->FirstChild()->Frame(), GuiRect(23, 33, 32, 42));
    EXPECT_EQ(OsContentRect(*view), GuiRect(1, 33, 32, 47));
    EXPECT_EQ(OsScrollToObject(*view, nullptr), 0);
    delete view;
}

TEST_F(ViewTest, TheViewRemembersTheChildThatHadTheKeyWhenTheFocusLeaves) {
    TestView* view = NewView();
    app->AddWindow(view, false);
    auto* child = new GuiObject(GuiRect(5, 40, 20, 50), 1, 0);
    view->GuiObject::Add(child, false);
    auto* outside = new GuiObject(GuiRect(0, 0, 4, 4), 2, 0);
    app->GuiObject::Add(outside, false);
    GuiMessage leave;
    leave.type = GuiMsg::kMayLoseFocus;
    leave.target = child;
    leave.SetPointer0(child);  // inside: not remembered
    view->Message(leave);
    EXPECT_EQ(view->FocusChild(), nullptr);
    leave.SetPointer0(outside);
    view->Message(leave);
    EXPECT_EQ(view->FocusChild(), child);
    EXPECT_EQ(view->FocusTarget(), child);
    view->Remove(child, false);
    EXPECT_EQ(view->FocusChild(), nullptr);
    delete child;
}

}  // namespace
}  // namespace tl
