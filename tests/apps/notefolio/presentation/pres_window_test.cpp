// The Presentation window: its rows after launch, naming, choosing and
// deleting files, importing a picture as a page and the chooser of a play.
#include "apps/notefolio/presentation/pres_window.h"

#include <gtest/gtest.h>

#include "apps/notefolio/presentation/pres_import.h"
#include "apps/notefolio/presentation/pres_player.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_prompt.h"
#include "gui/gui_toggle_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_list_box.h"
#include "gui/gui_state.h"
#include "base/mcs_vars.h"
#include "os/dialogs/setup/os_setup_graph.h"
#include "os/os_app_view.h"
#include "os/os_keyboard.h"
#include "os/os_launcher.h"
#include "pres_fixture.h"
#include "support/gui_tap.h"

namespace tl {
namespace {

std::string Str(const char* text) {
    return text ? text : "";
}

class PresWindowTest : public test::PresFixture {
protected:
    PresWindow* Launch() {
        UseFakeKeyboard();
        EXPECT_EQ(OsLaunchPresentation(pm), 1);
        OsApplication* running = OsCurrentApplication();
        return running ? dynamic_cast<PresWindow*>(running->MainWindow()) : nullptr;
    }
    static void Signal(PresMainView* view, std::uint16_t id, unsigned n) {
        GuiMessage m;
        m.type = GuiSignalType(id, n);
        view->PresMainHandler(m);
    }
    static void Send(GuiObject* to, std::uint16_t type) {
        GuiMessage m;
        m.type = type;
        m.target = to;
        to->Message(m);
    }
    // A picture variable of the size with ink in its corners.
    static void StorePicture(const char* name, int width, int height) {
        GuiPicture picture(width, height);
        GuiBitmap* b = picture.Bitmap();
        ASSERT_NE(b, nullptr);
        const int stride = (width + 7) / 8;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{width - 1, height - 1}})
            b->data[y * stride + x / 8] |= std::uint8_t(0x80 >> (x % 8));
        ASSERT_TRUE(GuiPictureToVariable(picture, name, "main"));
    }
};

TEST_F(PresWindowTest, TheWindowListsTheFilesAndTheirPageCounts) {
    MakeFile("TALK", 0);
    Capture(2);
    MakeFile("EMPTY", 2);
    PresWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TypeCode(), kPresWindowType);
    PresMainView* v = w->View();
    EXPECT_EQ(Str(v->NameLine(0)->Text()), "TALK");
    EXPECT_EQ(Str(v->CountPrompt(0)->Text()), "2");
    EXPECT_EQ(Str(v->NameLine(2)->Text()), "EMPTY");
    EXPECT_EQ(Str(v->CountPrompt(2)->Text()), "0");
    EXPECT_EQ(Str(v->NameLine(1)->Text()), "");
    // The current file is the one named last.
    EXPECT_TRUE(v->Radio(2)->IsSelected());
    EXPECT_FALSE(v->Disabled()->IsSelected());
    // The first free slot takes the focus.
    GuiRunModalLoop(GuiGetMessageQueue());
    v->PresFocusFreeSlot();
    EXPECT_EQ(pm->GetFocusObject(), v->NameLine(1));
}

TEST_F(PresWindowTest, ANameConfirmedInAnEmptyRowCreatesTheFileAndSelectsIt) {
    PresWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    PresMainView* v = w->View();
    EXPECT_TRUE(v->Disabled()->IsSelected());
    v->NameLine(3)->SetText("NEW");
    Signal(v, PresId::kFirstName + 3, 13);
    EXPECT_TRUE(OsIsFileFolder("NEW"));
    EXPECT_EQ(Slot(3), "NEW");
    EXPECT_EQ(Current(), 3);
    EXPECT_TRUE(v->Radio(3)->IsSelected());
    // Text typed into a row and left without confirming goes.
    v->NameLine(5)->SetText("DRAFT");
    Signal(v, PresId::kFirstName + 5, 10);
    EXPECT_EQ(Str(v->NameLine(5)->Text()), "");
    EXPECT_FALSE(OsIsFileFolder("DRAFT"));
    // Choosing an empty row's button selects nothing.
    Signal(v, PresId::kFirstRadio + 6, 11);
    EXPECT_EQ(Current(), kOsNoPresentationFile);
    EXPECT_EQ(pm->GetFocusObject(), v->NameLine(6));
    // "Disabled" selects none; a row in use selects its file.
    Signal(v, PresId::kFirstRadio + 3, 11);
    EXPECT_EQ(Current(), 3);
    Send(v, PresMsg::kDisabledChosen);
    EXPECT_EQ(Current(), kOsNoPresentationFile);
}

TEST_F(PresWindowTest, ANameLineLeftForSomethingOutsideTheListKeepsItsText) {
    PresWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    PresMainView* v = w->View();
    pm->MoveFocusTo(v->NameLine(4));
    v->NameLine(4)->SetText("DRAFT");
    // A box or the menu bar takes the keys: the typed name stays.
    auto* outside = Make<GuiEditLine>(pm, GuiRect(0, 0, 40, 10), "", std::uint16_t(9), GuiEditLine::kEditable, 8,
                                      true);
    pm->MoveFocusTo(outside);
    Signal(v, PresId::kFirstName + 4, 10);
    EXPECT_EQ(Str(v->NameLine(4)->Text()), "DRAFT");
    // Another row of the list takes them: it goes.
    pm->MoveFocusTo(v->NameLine(5));
    Signal(v, PresId::kFirstName + 4, 10);
    EXPECT_EQ(Str(v->NameLine(4)->Text()), "");
}

TEST_F(PresWindowTest, TheTabTitleIsInFont18) {
    // In font set 1 font 18 is the small font and 13 the regular one.
    GuiGlobals().os.fontSet = [] { return 1; };
    PresWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    const char* title = w->View()->TabText(0);
    ASSERT_NE(title, nullptr);
    const int small = GuiFontTextWidth(GuiGetFont(18), title);
    ASSERT_NE(small, GuiFontTextWidth(GuiGetFont(GuiTabPanel::kFont), title));
    EXPECT_EQ(w->View()->TabWidth(), small);
    GuiGlobals().os.fontSet = nullptr;
}

TEST_F(PresWindowTest, AddChoosesThePictureInTheDataSelectionDialog) {
    MakeFile("DEMO");
    StorePicture("small", 100, 50);
    // The dialog opens on the current folder.
    ASSERT_EQ(McsSetCurrentFolder("main", nullptr, nullptr), 0);
    PresWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    bool asked = false;
    script.Then([w] { Send(w, PresMsg::kAdd); });
    script.Then([&asked] {
        for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c != nullptr; c = c->NextSibling())
            if (auto* d = dynamic_cast<OsSelectDataDialog*>(c)) {
                asked = true;
                GuiObject* ok = d->Find(GuiButtonId::kOk, true);
                ASSERT_NE(ok, nullptr);
                test::QueueTapOn(*ok);
            }
    });
    script.Ticks(2);
    script.Run(*pm);
    EXPECT_TRUE(asked);
    EXPECT_EQ(Pages("DEMO"), std::vector<std::string>{"P1"});
}

TEST_F(PresWindowTest, DeleteWithoutASelectedFileShowsBox124) {
    MakeFile("KEEP", 0);
    PresWindow* w = Launch();
    ASSERT_NE(w, nullptr);
    PresWritePreFilNo(kOsNoPresentationFile);
    Send(w, PresMsg::kDelete);
    EXPECT_EQ(boxes, std::vector<int>{124});
    EXPECT_TRUE(OsIsFileFolder("KEEP"));
    // With the file selected, OK deletes it.
    PresWritePreFilNo(0);
    Send(w, PresMsg::kDelete);
    EXPECT_EQ(questions, std::vector<std::string>{"Delete"});
    EXPECT_FALSE(OsIsFileFolder("KEEP"));
    EXPECT_EQ(Str(w->View()->NameLine(0)->Text()), "");
    EXPECT_TRUE(w->View()->Disabled()->IsSelected());
}

TEST_F(PresWindowTest, AddTakesPicturesWithinTheSizeAtTheTopLeftOfAWhitePage) {
    MakeFile("DEMO");
    DrawSomething();
    StorePicture("big", 200, 900);
    EXPECT_EQ(PresImportPicture("main", "big"), 1);
    EXPECT_EQ(boxes, std::vector<int>{9});
    EXPECT_TRUE(Pages("DEMO").empty());

    StorePicture("small", 100, 50);
    EXPECT_EQ(PresImportPicture("main", "small"), 0);
    ASSERT_EQ(Pages("DEMO"), std::vector<std::string>{"P1"});
    GuiPicture page;
    ASSERT_TRUE(GuiPictureFromVariable(page, "P1", "DEMO"));
    ASSERT_EQ(page.Width(), 160);
    ASSERT_EQ(page.Height(), 229);
    const GuiBitmap& b = *page.Bitmap();
    int ink = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) ink += (b.data[y * 20 + x / 8] >> (7 - x % 8)) & 1;
    EXPECT_EQ(ink, 2);
    EXPECT_EQ(b.data[0] & 0x80, 0x80);
    EXPECT_NE(b.data[49 * 20 + 99 / 8] & (0x80 >> (99 % 8)), 0);
}

TEST_F(PresWindowTest, PlayWithNothingToPlayShowsBox124AndNoChooser) {
    MakeFile("EMPTY");
    PresWritePreFilNo(kOsNoPresentationFile);
    PresOpenPlayer(nullptr, kPresAutoPlay);
    EXPECT_EQ(boxes, std::vector<int>{124});
    EXPECT_EQ(Current(), kOsNoPresentationFile);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

class PresChooserTest : public PresWindowTest {
protected:
    // A pen tap on the button of the front-most window that has it.
    void TapButton(std::uint16_t id) {
        script.Then([id] {
            GuiObject* b = nullptr;
            for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c && !b;
                 c = c->NextSibling())
                if (c->TypeCode() >= GuiType::kWindow) b = c->Find(id, true);
            ASSERT_NE(b, nullptr);
            test::QueueTapOn(*b);
        });
        script.Ticks(2);
    }
};

TEST_F(PresChooserTest, AFileChosenForAPlayIsCurrentOnlyWhileItPlays) {
    MakeFile("EMPTY", 0);
    MakeFile("SHOW", 1);
    Capture(2);
    PresWritePreFilNo(kOsNoPresentationFile);
    std::uint8_t during = 0;
    TapButton(GuiButtonId::kOk);
    script.Then([&during] { OsReadPreFilNo(&during); });
    script.Key(PresPlayerKey::kEsc);
    PresOpenPlayer(nullptr, kPresManualPlay);
    EXPECT_TRUE(script.UsedUp());
    EXPECT_EQ(during, 1);
    EXPECT_EQ(Current(), kOsNoPresentationFile);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PresChooserTest, TheChooserCentresItselfAgainWhenTheKeyboardChangesTheSpace) {
    MakeFile("SHOW", 1);
    Capture(1);
    PresWritePreFilNo(kOsNoPresentationFile);
    // The space above the soft keyboard: the whole box fits in it.
    const GuiRect space = OsKeyboardAppRect();
    GuiRect after;
    script.Then([&] {
        for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c != nullptr; c = c->NextSibling())
            if (c->Find(kPresChooserListId, true) != nullptr) {
                GuiMessage m;
                m.type = OsMsg::kKeyboardState;
                m.SetPayloadRect(space);
                c->Message(m);
                after = c->Frame();
            }
    });
    TapButton(GuiButtonId::kCancel);
    PresOpenPlayer(nullptr, kPresManualPlay);
    EXPECT_FALSE(after.IsEmpty());
    EXPECT_NEAR((after.top + after.bottom) / 2, (space.top + space.bottom) / 2, 1);
    EXPECT_NEAR((after.left + after.right) / 2, (space.left + space.right) / 2, 1);
    EXPECT_GE(after.top, space.top);
    EXPECT_LE(after.bottom, space.bottom);
    EXPECT_EQ(Current(), kOsNoPresentationFile);
}

}  // namespace
}  // namespace tl
