// The ready-made boxes: the error maps, what each box shows, the buttons it
// answers with, the error-box guard and clearing all variables.
#include "os/os_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "gui/gui_button.h"
#include "gui/gui_message_window.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "os/os_dialog.h"
#include "os/os_error_maps.h"
#include "os_app_fixture.h"

namespace tl {
namespace {

std::string Str(const char* text) {
    return text ? text : "(null)";
}

TEST(OsErrorMaps, MemoryAndFileCodesGiveTheirMessages) {
    for (int code = 16; code <= 27; ++code) EXPECT_EQ(OsMemoryErrorMessage(code), 353) << code;
    struct Case {
        int code, memory;
    };
    for (const Case c : {Case{0, 0},
                         {64, 370},
                         {200, 415},
                         {95, 353},
                         {83, 353},
                         {49, 388},
                         {66, 358},
                         {96, 32},
                         {114, 470},
                         {113, 415},
                         {15, 415}})
        EXPECT_EQ(OsMemoryErrorMessage(c.code), c.memory) << c.code;
    for (const Case c : {Case{-13, 358},
                         {-12, 353},
                         {-40, 415},
                         {-39, 358},
                         {-1, 370},
                         {-16, 415},
                         {-30, 357},
                         {-2, 399},
                         {-35, 386},
                         {49, 388},
                         {0, 0}})
        EXPECT_EQ(OsFileErrorMessage(c.code), c.memory) << c.code;
}

class BoxTest : public OsAppFixture {
protected:
    BoxTest() {
        GuiGlobals().os.delayMs = [](uint32_t) {};
    }

    // The open box or dialog of the type, front-most first.
    GuiWindow* Open(uint8_t type) {
        for (GuiObject* c = pm->FirstChild(); c; c = c->NextSibling())
            if (c->TypeCode() == type) return static_cast<GuiWindow*>(c);
        return nullptr;
    }
    GuiMessageWindow* OpenBox() {
        return static_cast<GuiMessageWindow*>(Open(GuiType::kMessageWindow));
    }

    struct Seen {
        std::string title, sub, text;
        std::vector<std::string> buttons;
    };
    // What the open message box shows, taken while it runs.
    void Record(Seen& seen) {
        script.Then([this, &seen] {
            GuiMessageWindow* box = OpenBox();
            ASSERT_NE(box, nullptr);
            if (box->TitleBar()) seen.title = Str(box->TitleBar()->Title().Text());
            if (box->SubTextBox()) seen.sub = Str(box->SubTextBox()->Text());
            if (box->MessageBox()) seen.text = Str(box->MessageBox()->Text());
            std::vector<std::pair<int, std::string>> row;
            for (GuiObject* c = box->FirstChild(); c; c = c->NextSibling())
                if (c->TypeCode() == GuiType::kTextButton)
                    row.emplace_back(c->Frame().left, Str(static_cast<GuiTextButton*>(c)->Text()));
            std::sort(row.begin(), row.end());
            for (const auto& b : row) seen.buttons.push_back(b.second);
        });
    }
    void TapButton(uint16_t id) {
        script.Then([id] {
            GuiObject* b = nullptr;
            for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c && !b;
                 c = c->NextSibling())
                if (c->TypeCode() >= GuiType::kWindow) b = c->Find(id, true);
            ASSERT_NE(b, nullptr);
            const GuiRect& f = b->Frame();
            for (uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                GuiMessage m;
                m.type = type;
                m.SetWord0(
                    GuiPackPoint(int16_t((f.left + f.right) / 2), int16_t((f.top + f.bottom) / 2)));
                GuiGetMessageQueue()->Push(m);
            }
        });
        script.Ticks(2);
    }
};

TEST_F(BoxTest, TheErrorBoxShowsTheCodesMessageAndAnswersItsButton) {
    // Code 0 shows nothing: with nothing scripted a box would throw.
    EXPECT_EQ(OsErrorBox(0, false), GuiButtonId::kOk);

    Seen plain;
    Record(plain);
    TapButton(GuiButtonId::kOk);
    EXPECT_EQ(OsErrorBox(200, false), GuiButtonId::kOk);
    EXPECT_EQ(plain.title, "ERROR!");
    EXPECT_EQ(plain.text, "Exception Error Occurred.");
    EXPECT_EQ(plain.buttons, std::vector<std::string>{"OK"});

    Seen withGoto;
    Record(withGoto);
    TapButton(GuiButtonId::kGoto);
    EXPECT_EQ(OsErrorBox(43, true), GuiButtonId::kGoto);
    EXPECT_EQ(withGoto.buttons.size(), 2u);
    EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(BoxTest, AnErrorBoxRaisedUnderAnOpenOneAnswersAtOnceAndLeavesTheFirstOpen) {
    uint16_t inner = 0;
    bool firstStillOpen = false;
    script.Then([&] {
        inner = OsErrorBox(43, false);
        firstStillOpen = OpenBox() != nullptr;
    });
    TapButton(GuiButtonId::kOk);
    EXPECT_EQ(OsErrorBox(200, false), GuiButtonId::kOk);
    EXPECT_EQ(inner, GuiButtonId::kOk);
    EXPECT_TRUE(firstStillOpen);
    // The guard is down again: the next box shows.
    Seen next;
    Record(next);
    TapButton(GuiButtonId::kOk);
    OsErrorBox(200, false);
    EXPECT_EQ(next.title, "ERROR!");
}

TEST_F(BoxTest, TheExceptionBoxShowsTheCodeInHexadecimal) {
    EXPECT_EQ(OsExceptionBox(0), 0);
    for (const auto& [code, digits] : std::vector<std::pair<uint32_t, std::string>>{
             {255, "000000FF"}, {42, "0000002A"}, {0xDEADBEEF, "DEADBEEF"}}) {
        Seen seen;
        Record(seen);
        TapButton(GuiButtonId::kOk);
        EXPECT_EQ(OsExceptionBox(code), GuiButtonId::kOk);
        EXPECT_EQ(seen.sub, "ErrorCode = 0x" + digits);
        EXPECT_EQ(seen.text, "Exception Error Occurred.");
    }
}

TEST_F(BoxTest, TheNameBoxSaysWhyANameIsRefused) {
    EXPECT_EQ(OsCheckVarNameBox("abc"), 0);
    Seen tooLong;
    Record(tooLong);
    TapButton(GuiButtonId::kOk);
    EXPECT_EQ(OsCheckVarNameBox("abcdefghij"), 1);
    EXPECT_EQ(tooLong.title, "Invalid Name");
    EXPECT_EQ(tooLong.sub, "abcdefghij");
    EXPECT_EQ(tooLong.text, "Name is up to 8 bytes.");
    Seen empty;
    Record(empty);
    TapButton(GuiButtonId::kOk);
    EXPECT_EQ(OsCheckVarNameBox(""), 1);
    EXPECT_EQ(empty.text, "Invalid Name");
}

TEST_F(BoxTest, MessageAndConfirmBoxesAnswerTheirButtons) {
    Seen standard;
    Record(standard);
    TapButton(GuiButtonId::kOk);
    EXPECT_EQ(OsMessageBox("Note", "Saved.", true), GuiButtonId::kOk);
    EXPECT_EQ(standard.text, "Saved.");
    TapButton(GuiButtonId::kOk);
    EXPECT_EQ(OsMessageBox("Note", "Saved.", false), GuiButtonId::kOk);
    // The base library's hook is this box.
    TapButton(GuiButtonId::kOk);
    EXPECT_EQ(BaseGlobals().os.messageBox("Note", "Saved.", 1), GuiButtonId::kOk);

    Seen clearAll;
    Record(clearAll);
    TapButton(GuiButtonId::kCancel);
    EXPECT_EQ(OsConfirmClearAll(), GuiButtonId::kCancel);
    EXPECT_EQ(clearAll.title, "Clear All");
    EXPECT_EQ(clearAll.text, "Are you sure?");
    EXPECT_EQ(clearAll.buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(BoxTest, ClearingAllVariablesDeletesDataAndKeepsProgramsPicturesAndTheSystemsFiles) {
    const uint8_t real[12] = {};
    struct Var {
        const char* folder;
        const char* name;
        uint8_t type;
        bool kept;
    };
    ASSERT_EQ(McsCreateFolder("Presystm", nullptr), 0);
    ASSERT_EQ(McsCreateFolder("work", nullptr), 0);
    const Var vars[] = {
        {"main", "a", 1, false},       {"main", "b", 5, false},       {"main", "c", 10, false},
        {"main", "d", 71, true},       {"main", "e", 77, true},       {"main", "f", 78, true},
        {"main", "FilKanri", 1, true}, {"main", "FilNumbr", 2, true}, {"main", "g", 18, false},
        {"Presystm", "x", 1, true},    {"work", "y", 2, false},       {"work", "z", 12, false},
        {"work", "w", 6, false},
    };
    for (const Var& v : vars)
        ASSERT_EQ(McsStoreVar(v.folder, v.name, v.type, sizeof real, real), 0) << v.name;

    TapButton(GuiButtonId::kCancel);
    EXPECT_FALSE(OsConfirmClearAllVariables());
    for (const Var& v : vars) EXPECT_EQ(OsVarExists(v.folder, v.name), 1) << v.name;

    Seen seen;
    Record(seen);
    TapButton(GuiButtonId::kOk);
    EXPECT_TRUE(OsConfirmClearAllVariables());
    EXPECT_EQ(seen.title, "Clear All Variables");
    for (const Var& v : vars) EXPECT_EQ(OsVarExists(v.folder, v.name), v.kept ? 1 : 0) << v.name;
}

TEST_F(BoxTest, TheSaveErrorBoxOffersMemoryUsage) {
    struct Case {
        int32_t code;
        const char* first;
    };
    for (const Case c : {Case{0, "Insufficient Memory"}, Case{-13, "Insufficient Memory"},
                         Case{66, "This name already exists."}, Case{200, "Insufficient Memory"}}) {
        std::string title, text;
        std::vector<std::string> buttons;
        script.Then([&] {
            GuiWindow* d = Open(GuiType::kDecoratedWindow);
            ASSERT_NE(d, nullptr);
            title = Str(
                static_cast<GuiTitleBar*>(static_cast<OsDialog*>(d)->TitleBar())->Title().Text());
            text = Str(static_cast<GuiTextBox*>(d->Find(1000, false))->Text());
            for (uint16_t id : {GuiButtonId::kOk, GuiButtonId::kRetry, GuiButtonId::kCancel})
                if (GuiObject* b = d->Find(id, false))
                    buttons.push_back(Str(static_cast<GuiTextButton*>(b)->Text()));
        });
        TapButton(GuiButtonId::kRetry);
        EXPECT_EQ(OsSaveErrorBox(c.code), GuiButtonId::kRetry);
        EXPECT_EQ(title, "WARNING!");
        EXPECT_EQ(text, std::string(c.first) +
                            "\r\rCannot save changes. Press MEM to view memory usage or OK to exit "
                            "without saving.");
        EXPECT_EQ(buttons, (std::vector<std::string>{"OK", "MEM", "Cancel"}));
        EXPECT_EQ(OsDialogNesting(), 0);
    }
    // The toolkit's close request reaches it through its hook.
    TapButton(GuiButtonId::kCancel);
    EXPECT_EQ(GuiGlobals().os.saveErrorBox(0), GuiButtonId::kCancel);
}

}  // namespace
}  // namespace tl
