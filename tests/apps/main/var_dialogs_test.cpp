// The Variable Manager, its folder dialog and its pick dialog, run modally
// on the real start-up registration.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "apps/main/var_manager_window.h"
#include "apps/main/var_pick_dialog.h"
#include "base/gui_bitmap.h"
#include "base/mcs_store.h"
#include "base/setup_snapshot.h"
#include "gui/gui_bar_window.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_item_group.h"
#include "gui/gui_list_box.h"
#include "gui/gui_picture.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_raster.h"
#include "gui/gui_scroll_container.h"
#include "gui/gui_widget_paint.h"
#include "main_fixture.h"
#include "os/main_list_folders.h"
#include "os/os_ending_picture.h"
#include "os/os_ending_screen_dialog.h"
#include "os/os_off_screen.h"
#include "os/os_window_command.h"
#include "os/os_window_holder.h"
#include "os/os_window_registry.h"
#include "os/var_folder_dialog.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

constexpr std::uint16_t kAfterLoop = 3841;

class VarDialogsTest : public MainFixture {
protected:
    // A pen press in the middle of the window's button, once the loop runs
    // (a null window: the open pick dialog).
    void PressLater(GuiObject* window, std::uint16_t id) {
        script.Then([this, window, id]() mutable {
            if (!window)
                for (GuiObject* c = pm->FirstChild(); c && !window; c = c->NextSibling())
                    if (dynamic_cast<VarPickDialog*>(c)) window = c;
            ASSERT_NE(window, nullptr);
            // Id 0: the title bar's close button (a drop-down list's button
            // has the close id too).
            GuiObject* button = id ? window->Find(id, true) : CloseButton(window);
            ASSERT_NE(button, nullptr) << id;
            const GuiRect& f = button->Frame();
            for (std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                GuiMessage m;
                m.type = type;
                m.SetWord0(GuiPackPoint(std::int16_t((f.left + f.right) / 2),
                                        std::int16_t((f.top + f.bottom) / 2)));
                GuiGetMessageQueue()->Push(m);
            }
        });
    }
    static GuiObject* CloseButton(GuiObject* window) {
        auto* bar = dynamic_cast<GuiTitleBar*>(static_cast<GuiBarWindow*>(window)->TitleBar());
        return bar ? bar->CloseButton() : nullptr;
    }
    // A message to the window, queued once the loop runs.
    void PostLater(GuiObject* window, std::uint16_t type, std::uint16_t data) {
        GuiMessage m;
        m.type = type;
        m.data = data;
        m.target = window;
        script.Post(m);
    }
    // Runs the window as the callers do: its answer. Every scripted step
    // must have run.
    std::uint16_t RunModal(GuiWindow* window) {
        OsWindowHolder holder(window);
        const std::uint16_t answer = holder.Execute();
        holder.DestroyWindow();
        EXPECT_TRUE(script.UsedUp());
        return answer;
    }
    static void Folder(const char* name) {
        int index = 0;
        ASSERT_EQ(McsCreateFolder(name, &index), 0) << name;
    }
    static void Var(const char* folder, const char* name, std::uint8_t type = 1,
                    std::uint32_t size = 4) {
        const std::vector<std::uint8_t> bytes(size, 7);
        ASSERT_EQ(McsStoreVar(folder, name, type, size, bytes.data()), 0) << name;
    }
    // The number of items, found by selecting them in turn.
    static int Items(GuiItemGroup* group) {
        int n = 0;
        while (group->SelectByIndex(std::uint16_t(n))) ++n;
        return n;
    }
    std::vector<std::uint16_t> AfterLoop() const {
        std::vector<std::uint16_t> out;
        for (const GuiMessage* m = GuiGetMessageQueue()->Head(); m; m = m->link)
            if (m->type == kAfterLoop) out.push_back(m->data);
        return out;
    }
};

// ---- the pick dialog and the picture view ----

TEST_F(VarDialogsTest, ThePictureViewShowsTheEndingPictureUnderItsTitleAndOkAnswers1002) {
    GuiBitmap ending;
    ending.flags = GuiBitmap::kNotOwned;
    ending.width = kOsOffScreenWidth;
    ending.height = kOsOffScreenHeight;
    ending.data = const_cast<std::uint8_t*>(kOsEndingPicture);
    const auto& make = OsWindows().pictureView;
    ASSERT_TRUE(make);
    auto* dialog = dynamic_cast<VarPickDialog*>(make(ending, "Default"));
    ASSERT_NE(dialog, nullptr);
    auto* view = dynamic_cast<VarPictureView*>(dialog->Content());
    ASSERT_NE(view, nullptr);
    // The dialog keeps its own rows.
    EXPECT_NE(view->Bitmap()->data, ending.data);

    script.Then([&] {
        GuiRepaint(pm);
        EXPECT_TRUE(test::MatchesGolden(Raster(), "var_picture_view"));
        // The area shows the picture's top rows pixel for pixel.
        const GuiRect a = dialog->Area()->Client();
        int differing = 0;
        for (int y = a.top; y <= a.bottom; ++y)
            for (int x = a.left; x <= a.right; ++x) {
                const int px = x - a.left, py = y - a.top;
                const int bit = (kOsEndingPicture[py * 20 + px / 8] >> (7 - px % 8)) & 1;
                differing += GuiRasterGetPixel(Raster(), x, y) != bit;
            }
        EXPECT_EQ(differing, 0);
    });
    PressLater(dialog, GuiButtonId::kOk);
    EXPECT_EQ(RunModal(dialog), GuiButtonId::kOk);
}

TEST_F(VarDialogsTest, TheEndingScreenDialogsViewOpensThePictureView) {
    auto* ending = new OsEndingScreenDialog;
    PostLater(ending, GuiSignalType(OsEndingScreenDialog::kViewCommand, 8), 0);
    std::string title;
    script.Then([&] {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* view = dynamic_cast<VarPickDialog*>(c)) {
                auto* bar = dynamic_cast<GuiTitleBar*>(view->TitleBar());
                title = bar ? bar->Title().Text() : "";
            }
    });
    PressLater(nullptr, GuiButtonId::kOk);  // the picture view's OK
    PressLater(ending, GuiButtonId::kCancel);
    EXPECT_EQ(RunModal(ending), GuiButtonId::kCancel);
    EXPECT_EQ(title, "Default");
}

TEST_F(VarDialogsTest, APickDialogClosedByItsTitleBarAnswers1000) {
    auto* content = new GuiObject(GuiRect(0, 0, 59, 19), 0, 0);
    auto* dialog = new VarPickDialog("List", content);
    // The content keeps its size at the top-left of the scrolling area.
    const GuiRect a = dialog->Area()->Client();
    EXPECT_EQ(content->Parent(), dialog->Area());
    EXPECT_EQ(content->Frame(),
              GuiRect(a.left, a.top, std::int16_t(a.left + 59), std::int16_t(a.top + 19)));
    PressLater(dialog, 0);
    EXPECT_EQ(RunModal(dialog), GuiButtonId::kClose);
}

TEST_F(VarDialogsTest, TheDownAndUpKeysScrollAPictureTallerThanTheAreaToItsEnds) {
    GuiPicture tall(40, 300);
    auto* dialog = VarMakePictureView(*tall.Bitmap(), "Tall");
    const GuiRect a = dialog->Area()->Client();
    GuiObject* content = dialog->Content();
    struct Step {
        std::uint16_t key;
        int presses;
        int expectedTop;
    };
    const int lowest = a.bottom - 299;  // the picture's last row at the area's bottom
    for (const Step s : {Step{607, 1, a.top - 8}, Step{607, 100, lowest}, Step{606, 1, lowest + 8},
                         Step{606, 100, a.top}}) {
        for (int i = 0; i < s.presses; ++i) script.Key(s.key);
        script.Then([&, s] { EXPECT_EQ(content->Frame().top, s.expectedTop) << s.key; });
    }
    PressLater(dialog, GuiButtonId::kOk);
    EXPECT_EQ(RunModal(dialog), GuiButtonId::kOk);
}

// ---- the folder dialog ----

TEST_F(VarDialogsTest, AChoiceCopiesTheFolderNameNulPaddedAndCancelLeavesTheBuffer) {
    struct Case {
        std::vector<std::uint16_t> choices;  // items chosen in turn (40189)
        std::uint16_t button;
        const char expected[8];
    };
    const Case cases[] = {
        {{1}, GuiButtonId::kOk, {'a', 'b', 'c', 0, 0, 0, 0, 0}},
        {{2, 1}, GuiButtonId::kOk, {'a', 'b', 'c', 0, 0, 0, 0, 0}},
        {{1, 2}, GuiButtonId::kOk, {'m', 'a', 'i', 'n', 0, 0, 0, 0}},
        {{}, GuiButtonId::kCancel, {'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z'}},
        // Items that are not in the list change nothing.
        {{0, 3}, GuiButtonId::kOk, {'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z'}},
    };
    for (const Case& c : cases) {
        char buffer[9] = "zzzzzzzz";
        auto* dialog = new VarFolderDialog("Move", "Move to folder:", buffer);
        dialog->SetFolders({"abc", "main"});
        ASSERT_EQ(GuiSignalType(VarFolderDialog::kListId, 13), 40189);
        for (std::uint16_t item : c.choices) PostLater(dialog, 40189, item);
        PressLater(dialog, c.button);
        EXPECT_EQ(RunModal(dialog), c.button);
        EXPECT_EQ(std::memcmp(buffer, c.expected, 8), 0) << std::string(buffer, 8);
        EXPECT_EQ(buffer[8], '\0');
    }
}

TEST_F(VarDialogsTest, TheFolderDialogTakesTheMainMemorysFolderRecords) {
    Folder("abc");
    Folder("longname");
    std::uint8_t records[kMainFolderRecords * kMainFolderRecordBytes] = {};
    const int count = MainListFolders(records, 1);
    char buffer[8] = {};
    VarFolderDialog dialog("Move", "", buffer);
    dialog.SetFolderRecords(records, count);
    ASSERT_EQ(dialog.Folders().size(), std::size_t(count));
    for (int i = 0; i < count; ++i) {
        GuiMessage m;
        m.type = GuiSignalType(VarFolderDialog::kListId, 13);
        m.data = std::uint16_t(i + 1);
        dialog.Message(m);
        EXPECT_EQ(std::memcmp(buffer, records + i * kMainFolderRecordBytes, 8), 0) << i;
    }
    EXPECT_EQ(std::string(buffer, 8), "longname");
}

// ---- the Variable Manager ----

TEST_F(VarDialogsTest, TheManagerListsFoldersAndTheChosenFoldersVariables) {
    Folder("abc");
    Var("main", "x", 12, 12);
    Var("abc", "p", 77, 4);
    Var("abc", "q", 3, 24);
    VarManagerWindow manager;
    EXPECT_EQ(manager.Folders(), (std::vector<std::string>{"main", "abc"}));
    EXPECT_EQ(manager.Folder(), "main");
    ASSERT_EQ(manager.Variables().size(), 1u);

    GuiMessage m;
    m.type = GuiSignalType(VarManagerWindow::kFolderListId, 13);
    m.data = 2;
    manager.Message(m);
    EXPECT_EQ(manager.Folder(), "abc");
    ASSERT_EQ(manager.Variables().size(), 2u);
    std::vector<std::string> rows;
    for (const auto& v : manager.Variables())
        rows.push_back(v.name + " " + std::to_string(v.type) + " " + std::to_string(v.size));
    EXPECT_EQ(rows, (std::vector<std::string>{"p 77 4", "q 3 24"}));
    EXPECT_EQ(Items(manager.VariableList()), 2);
}

TEST_F(VarDialogsTest, ClosedAtOnceTheManagerAnswers1000AndChangesNothing) {
    Var("main", "abc");
    McsClearChanged();
    const McsChangeGuard before;
    // The path of command 1904 / 30600: the registered manager, run modally.
    ASSERT_TRUE(OsWindows().variableManager);
    script.Then([this] {
        GuiObject* manager = nullptr;
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (dynamic_cast<VarManagerWindow*>(c)) manager = c;
        ASSERT_NE(manager, nullptr);
        GuiObject* close = CloseButton(manager);
        ASSERT_NE(close, nullptr);
        const GuiRect& f = close->Frame();
        for (std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
            GuiMessage m;
            m.type = type;
            m.SetWord0(GuiPackPoint(std::int16_t((f.left + f.right) / 2),
                                    std::int16_t((f.top + f.bottom) / 2)));
            GuiGetMessageQueue()->Push(m);
        }
    });
    OsOpenMemoryUsage();
    EXPECT_TRUE(script.UsedUp());
    EXPECT_TRUE(AfterLoop().empty());
    EXPECT_TRUE(McsChangeGuard().Equals(before));
}

TEST_F(VarDialogsTest, Command30600OfTheMainWindowRunsTheManagerModally) {
    MainWorkArea* area = Launch();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(GuiSignalType(OsSettingsCommand::kMemoryUsage, 8), 30600);
    GuiMessage command;
    command.type = 30600;
    command.target = area;
    script.Post(command);
    bool open = false;
    script.Then([&] {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (auto* manager = dynamic_cast<VarManagerWindow*>(c)) {
                open = true;
                const GuiRect& f = CloseButton(manager)->Frame();
                for (std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                    GuiMessage m;
                    m.type = type;
                    m.SetWord0(GuiPackPoint(std::int16_t((f.left + f.right) / 2),
                                            std::int16_t((f.top + f.bottom) / 2)));
                    GuiGetMessageQueue()->Push(m);
                }
            }
    });
    script.Ticks(2);
    Run();
    EXPECT_TRUE(open);
    for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
        EXPECT_EQ(dynamic_cast<VarManagerWindow*>(c), nullptr);
}

TEST_F(VarDialogsTest, ChoosingAVariableFillsTheFocusedFieldAndAnswers1002) {
    // A dialog with an edit field stands in for the spreadsheet's import
    // dialog: it empties its name field and opens the manager.
    Folder("abc");
    Var("main", "abc");
    Var("main", "def");
    Var("abc", "zz");
    auto* owner = new OsDialog(1, 0, "Import", 0, GuiBorder::kThin, 0);
    const GuiRect c = owner->Client();
    auto* field = new GuiEditLine(
        GuiRect(c.left, c.top, std::int16_t(c.left + 100), std::int16_t(c.top + 12)), "old", 5,
        GuiEditLine::kEditable, 17, false);
    owner->Add(field, false);
    pm->Add(owner, false);
    pm->SetKeyOwner(field);
    ASSERT_EQ(pm->GetFocusObject(), field);
    field->SetText("");

    auto* manager = new VarManagerWindow;
    manager->SelectVariable(1);
    // OK without the folder's variable chosen first stays open: choose,
    // then OK.
    PressLater(manager, GuiButtonId::kOk);
    EXPECT_EQ(RunModal(manager), GuiButtonId::kOk);
    EXPECT_STREQ(field->Text(), "main\\abc");
}

// ESC as the PC and the keypad send it, with the folder list focused: the
// manager closes (1000) and changes nothing.
TEST_F(VarDialogsTest, EscClosesTheManagerWhileItsFolderListHasTheFocus) {
    Var("main", "abc");
    for (const std::uint32_t payload : {0u, 149u << 16}) {
        McsClearChanged();
        const McsChangeGuard before;
        auto* manager = new VarManagerWindow;
        GuiListBox* list = manager->FolderList();
        script.Then([list] { GuiSetFocus(list); });
        GuiMessage esc;
        esc.type = GuiMsg::kKey;
        esc.data = 27;
        esc.SetWord0(payload);
        // A press of the list's drop button would open it and answer nothing.
        script.Post(esc);
        EXPECT_EQ(RunModal(manager), GuiButtonId::kClose) << payload;
        EXPECT_TRUE(McsChangeGuard().Equals(before)) << payload;
    }
}

TEST_F(VarDialogsTest, OkWithoutAVariableKeepsTheManagerOpen) {
    Folder("empty");
    auto* manager = new VarManagerWindow;
    PostLater(manager, GuiSignalType(VarManagerWindow::kFolderListId, 13), 2);
    PressLater(manager, GuiButtonId::kOk);
    PressLater(manager, 0);
    EXPECT_EQ(RunModal(manager), GuiButtonId::kClose);
}

TEST_F(VarDialogsTest, EightyNineFoldersAndThreeHundredVariablesListWhole) {
    for (int i = 1; i < kMainFolderRecords + 5; ++i)
        if (McsCreateFolder(("f" + std::to_string(i)).c_str(), nullptr) != 0) break;
    for (int i = 0; i < 300; ++i) Var("f1", ("v" + std::to_string(i)).c_str(), 1, 4);
    VarManagerWindow manager;
    // The 89 records keep one empty record as the end of the list.
    ASSERT_EQ(manager.Folders().size(), std::size_t(kMainFolderRecords - 1));
    EXPECT_EQ(manager.Folders().front(), "main");
    EXPECT_EQ(manager.Folders().back(), "f87");
    EXPECT_EQ(Items(manager.FolderList()), kMainFolderRecords - 1);
    manager.ShowFolder("f1");
    ASSERT_EQ(manager.Variables().size(), 300u);
    std::set<std::string> names, expected;
    for (const auto& v : manager.Variables()) names.insert(v.name);
    for (int i = 0; i < 300; ++i) expected.insert("v" + std::to_string(i));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(Items(manager.VariableList()), 300);
}

}  // namespace
}  // namespace tl
