// The Financial window: its history across openings, page switching, the
// panel in half-screen layouts, the edit commands, the Cash list and the
// screen it shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "apps/financial/fin_app_window.h"
#include "apps/financial/fin_list_chooser.h"
#include "apps/financial/fin_page.h"
#include "apps/financial/fin_tab_panel.h"
#include "base/base_state.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_bottom_bar.h"
#include "gui/gui_button.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_message_window.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_text_box.h"
#include "handheld/handheld.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"
#include "os/dialogs/kit/gui_kit_state.h"
#include "os/os_fin_settings.h"
#include "os/os_screen_halves.h"
#include "support/gui_loop_fixture.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

// What the stand-in message box saw and answers.
int boxes = 0;
std::string boxText;
std::uint16_t answer = GuiButtonId::kOk;

class FinAppWindowTest : public GuiLoopFixture {
protected:
    FinAppWindowTest() {
        HandheldRegisterAll();
        EXPECT_EQ(McsInit(), 0);
        CasMemoryReset();
        CasTextBufferOpen();
        std::uint8_t flags[kOsSetupFlagCount] = {};
        EXPECT_EQ(OsStoreSetupFlags(flags), 0);
        GuiKitGlobals().textToReal = [](const char* text, BcdReal& out, bool) -> int {
            return BcdFromText(text, out) == 1 ? 0 : 2;
        };
        boxes = 0;
        answer = GuiButtonId::kOk;
        BaseGlobals().os.messageBox = [](const char*, const char* text, int) -> std::uint16_t {
            ++boxes;
            boxText = text != nullptr ? text : "";
            return answer;
        };
        FinAppGlobals().chooseList = [this](std::string& folder, std::string& name) {
            folder = chosenFolder;
            name = chosenName;
            return !name.empty();
        };
    }
    ~FinAppWindowTest() override {
        while (GuiObject* child = pm->FirstChild()) delete child;
        CasTextBufferClose();
    }

    FinAppWindow* Open(const GuiRect& rect = OsFullAppRect()) {
        window = Make<FinAppWindow>(pm, rect, nullptr, nullptr, nullptr);
        window->BuildBars();
        return window;
    }
    void Close() {
        delete window;
        window = nullptr;
    }
    void Command(std::uint16_t command) {
        GuiMessage m;
        m.type = GuiSignalType(command, 8);
        m.data = command;
        window->Message(m);
    }
    void Click(GuiObject* object) {
        ASSERT_NE(object, nullptr);
        GuiMessage m;
        m.type = GuiSignalType(object->Id(), 8);
        m.data = object->Id();
        object->Parent()->Message(m);
    }
    // The command runs through the event loop; the question it asks is
    // answered with the button.
    void CommandAnswering(std::uint16_t command, std::uint16_t button) {
        GuiMessage m;
        m.type = GuiSignalType(command, 8);
        m.data = command;
        m.target = window;
        GuiGetMessageQueue()->Push(m);
        script.Then([this, button] {
            GuiObject* box = nullptr;
            for (GuiObject* c = pm->FirstChild(); c && !box; c = c->NextSibling())
                if (c->TypeCode() == GuiType::kMessageWindow) box = c;
            ASSERT_NE(box, nullptr) << "no question";
            ++boxes;
            GuiObject* pressed = box->Find(button, true);
            ASSERT_NE(pressed, nullptr);
            const GuiRect& f = pressed->Frame();
            for (std::uint16_t type : {GuiMsg::kPenDown, GuiMsg::kPenUp}) {
                GuiMessage pen;
                pen.type = type;
                pen.SetWord0(GuiPackPoint(std::int16_t((f.left + f.right) / 2),
                                          std::int16_t((f.top + f.bottom) / 2)));
                GuiGetMessageQueue()->Push(pen);
            }
        });
        script.Ticks(2);
        script.Run(*pm);
    }
    FinPage& Page() { return *window->CurrentPage(); }
    void Type(std::int32_t field, const char* text) {
        ASSERT_NE(Page().Field(field), nullptr) << field;
        Page().Field(field)->SetText(text);
    }
    std::string Shown(std::int32_t field) {
        const char* t = Page().Field(field)->Text();
        return t ? t : "";
    }
    std::string CashText() {
        const char* t = static_cast<GuiTextButton*>(Page().CashButton())->Text();
        return t ? t : "";
    }
    static bool Enabled(GuiBitmapButton* icon) {
        return icon != nullptr && (icon->GetStyle() & GuiButtonStyle::kEnabled) != 0;
    }
    static bool VariableExists() {
        return McsFindVar("system", "finance", nullptr, nullptr, nullptr, nullptr) == 0;
    }
    static void MakeList(const char* folder, const char* name, const std::vector<std::string>& values) {
        char f[9] = {}, n[9] = {};
        std::snprintf(f, sizeof f, "%s", folder);
        std::snprintf(n, sizeof n, "%s", name);
        McsDeleteVar(folder, name);
        ASSERT_EQ(OsCreateList(f, n, 12, static_cast<int>(values.size()), 1), 0);
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::uint8_t bytes[kOsRealBytes];
            OsRealTextToBytes(values[i].c_str(), bytes);
            ASSERT_EQ(OsSetListElement(folder, name, kOsRealBytes, static_cast<int>(i), 1, bytes), 0);
        }
    }
    void Draw() {
        window->InvalidateClient();
        window->Draw();
    }

    FinAppWindow* window = nullptr;
    std::string chosenFolder = "main";
    std::string chosenName;
};

TEST_F(FinAppWindowTest, OpensOnTheTopicListWithTheHistoryIconsDisabled) {
    Open();
    EXPECT_FALSE(window->LoadPending());
    ASSERT_NE(window->CurrentPage(), nullptr);
    EXPECT_EQ(Page().PageNumber(), kFinTopicListPage);
    EXPECT_FALSE(Enabled(window->BackIcon()));
    EXPECT_FALSE(Enabled(window->ForwardIcon()));
    EXPECT_TRUE(window->Panel()->Collapsed());
    // The topic list's buttons open their pages; the menu's commands too.
    Click(Page().TopicButton(kFinPageCompoundInterest));
    EXPECT_EQ(Page().PageNumber(), kFinPageCompoundInterest);
    EXPECT_TRUE(Enabled(window->BackIcon()) == false);  // the topic list is replaced
    Command(2900 + kFinPageCashFlow);
    EXPECT_EQ(Page().PageNumber(), kFinPageCashFlow);
    EXPECT_TRUE(Enabled(window->BackIcon()));
    EXPECT_FALSE(Enabled(window->ForwardIcon()));
    Command(FinCommand::kBack);
    EXPECT_EQ(Page().PageNumber(), kFinPageCompoundInterest);
    EXPECT_TRUE(Enabled(window->ForwardIcon()));
    Command(FinCommand::kForward);
    EXPECT_EQ(Page().PageNumber(), kFinPageCashFlow);
}

TEST_F(FinAppWindowTest, TheHistoryOutlivesTheWindowAndTheVariableStaysWhileOpen) {
    EXPECT_FALSE(VariableExists());
    Open();
    Command(2900 + kFinPageCompoundInterest);
    Type(kFinFieldN, "10");
    Type(kFinFieldRate, "5");
    Type(kFinFieldPv, "-100");
    Type(kFinFieldPmt, "0");
    Click(Page().LabelButton(kFinFieldFv));
    const std::string fv = Shown(kFinFieldFv);
    EXPECT_FALSE(fv.empty());
    Command(2900 + kFinPageBreakEven);
    Command(FinCommand::kBack);
    // A save that does not close (power off) leaves later edits saved too.
    GuiMessage off;
    off.type = GuiMsg::kPowerOff;
    window->Message(off);
    EXPECT_TRUE(VariableExists());
    EXPECT_FALSE(window->Closed());
    Type(kFinFieldN, "20");
    EXPECT_EQ(Page().CommitField(kFinFieldN), 1);
    Close();
    EXPECT_TRUE(VariableExists());

    Open();
    EXPECT_TRUE(VariableExists());  // loading keeps it
    EXPECT_EQ(window->Doc().Count(), 2);
    EXPECT_EQ(window->Doc().CurrentIndex(), 0);
    EXPECT_EQ(Page().PageNumber(), kFinPageCompoundInterest);
    EXPECT_EQ(Shown(kFinFieldFv), fv);
    EXPECT_EQ(Shown(kFinFieldN), "20");
    EXPECT_TRUE(Enabled(window->ForwardIcon()));
    EXPECT_FALSE(Enabled(window->BackIcon()));
}

// A history the window cannot read (cut short as a stopped transfer leaves
// it, or a variable of another type under its name) is shown as an error and
// stays as it was through closing, until a calculation is entered; the
// variable of another type is not written over even then.
TEST_F(FinAppWindowTest, AHistoryThatDoesNotReadStaysUntilACalculationIsEntered) {
    std::vector<std::uint8_t> history;
    {
        FinDocument doc;
        for (int page = 0; page < 8; ++page) doc.AppendPage(page);
        ASSERT_EQ(FinDocumentSave(doc), 0);
        McsAddr data = 0;
        std::uint32_t size = 0;
        ASSERT_EQ(McsFindVar("system", "finance", nullptr, nullptr, &data, &size), 0);
        const std::uint8_t* p = McsPtr(data, size);
        history.assign(p, p + size);
        ASSERT_EQ(McsDeleteVar("system", "finance"), 0);
    }
    std::vector<std::uint8_t> cut(history.begin(), history.begin() + history.size() / 2 / 4 * 4);
    const std::uint8_t picture[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char* what;
        std::uint8_t type;
        std::vector<std::uint8_t> bytes;
        bool replaced;  // by a calculation entered: another type never is
    };
    const Case cases[] = {
        {"cut short", 78, cut, true},
        {"of another type", 77, std::vector<std::uint8_t>(picture, picture + 8), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        McsDeleteVar("system", "finance");
        ASSERT_EQ(McsStoreVar("system", "finance", c.type, std::uint32_t(c.bytes.size()), c.bytes.data()), 0);
        const auto stored = [] {
            std::uint8_t type = 0;
            McsAddr data = 0;
            std::uint32_t size = 0;
            if (McsFindVar("system", "finance", &type, nullptr, &data, &size) != 0) return std::vector<std::uint8_t>{};
            const std::uint8_t* p = McsPtr(data, size);
            std::vector<std::uint8_t> bytes(p, p + size);
            bytes.push_back(type);
            return bytes;
        };
        const std::vector<std::uint8_t> before = stored();
        boxes = 0;
        Open();
        EXPECT_EQ(boxes, 1);  // the error is shown
        EXPECT_EQ(boxText, "Unknown Data Type");
        EXPECT_EQ(Page().PageNumber(), kFinTopicListPage);
        EXPECT_TRUE(window->KeepsStoredData());
        GuiMessage close;
        close.type = GuiMsg::kClose;
        window->Message(close);
        Close();
        EXPECT_EQ(stored(), before);

        // Browsing the empty history changes nothing; a calculation is saved.
        Open();
        Command(FinCommand::kDeletePage);
        Close();
        EXPECT_EQ(stored(), before);
        Open();
        Command(2900 + kFinPageDayCount);
        Close();
        if (!c.replaced) {
            EXPECT_EQ(stored(), before);
            continue;
        }
        Open();
        EXPECT_FALSE(window->KeepsStoredData());
        EXPECT_EQ(Page().PageNumber(), kFinPageDayCount);
        Close();
    }
}

TEST_F(FinAppWindowTest, HalfScreenTopicsCollapseThePanelOntoHelp) {
    Open(OsLowerHalfRect());
    window->Panel()->ShowTab(FinAppWindow::kFormatTab);
    EXPECT_FALSE(window->Panel()->Collapsed());
    Command(2900 + kFinPageBreakEven);
    EXPECT_TRUE(window->Panel()->Collapsed());
    EXPECT_EQ(window->Panel()->CurrentTab(), FinAppWindow::kHelpTab);
    EXPECT_EQ(window->PageHost()->Frame().bottom, window->Panel()->Frame().top - 1);
    Close();

    Open();
    window->Panel()->ShowTab(FinAppWindow::kFormatTab);
    Command(2900 + kFinPageBreakEven);
    EXPECT_FALSE(window->Panel()->Collapsed());
    EXPECT_EQ(window->Panel()->CurrentTab(), FinAppWindow::kFormatTab);
}

TEST_F(FinAppWindowTest, ClearAllAsksAndDeletePageLeavesTheTopicList) {
    Open();
    Command(FinCommand::kDeletePage);  // on the topic list: nothing
    EXPECT_EQ(window->Doc().Count(), 1);
    EXPECT_EQ(Page().PageNumber(), kFinTopicListPage);
    Command(2900 + kFinPageSimpleInterest);
    Command(2900 + kFinPageDayCount);
    CommandAnswering(FinCommand::kClearAll, GuiButtonId::kCancel);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(window->Doc().Count(), 2);
    EXPECT_EQ(Page().PageNumber(), kFinPageDayCount);
    Command(FinCommand::kDeletePage);
    EXPECT_EQ(window->Doc().Count(), 1);
    EXPECT_EQ(Page().PageNumber(), kFinPageSimpleInterest);
    Command(2900 + kFinPageBond);
    CommandAnswering(FinCommand::kClearAll, GuiButtonId::kOk);
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(window->Doc().Count(), 1);
    EXPECT_EQ(Page().PageNumber(), kFinTopicListPage);
    EXPECT_FALSE(Enabled(window->BackIcon()));
    EXPECT_TRUE(window->Panel()->Collapsed());
}

TEST_F(FinAppWindowTest, CashComesFromAListOfAtMostEightyRealNumbers) {
    Open();
    Command(2900 + kFinPageCashFlow);
    EXPECT_EQ(CashText(), "<empty>");
    std::vector<std::string> hundred;
    for (int i = 0; i < 100; ++i) hundred.push_back(std::to_string(i % 2 == 0 ? -i : i));
    MakeList("main", "flows", hundred);
    chosenName = "flows";
    Click(Page().CashButton());
    EXPECT_EQ(CashText(), "80 entries");
    ASSERT_NE(Page().Record()->FindField(kFinCashField), nullptr);
    EXPECT_EQ(Page().Record()->FindField(kFinCashField)->values.size(), 80u);
    // An empty list, or a missing one, leaves Cash as it was.
    MakeList("main", "none", {});
    chosenName = "none";
    Click(Page().CashButton());
    EXPECT_EQ(CashText(), "80 entries");
    EXPECT_EQ(Page().HelpMessage(), FinPage::kMsgCashHelp);
    // IRR on 100, 200 fails with the same-sign message; -100, 0, 50 solves.
    MakeList("main", "same", {"100", "200"});
    EXPECT_EQ(Page().TakeCashList("main", "same"), 0);
    EXPECT_EQ(CashText(), "2 entries");
    Type(kFinFieldRate, "");
    Click(Page().LabelButton(kFinFieldIrr));
    EXPECT_EQ(Page().HelpMessage(), kFinMsgMissingInput);
    Type(kFinFieldRate, "8");
    Click(Page().LabelButton(kFinFieldIrr));
    EXPECT_EQ(Page().HelpMessage(), 2147);
    EXPECT_EQ(window->HelpBox()->Text(), std::string("All reciepts and payments in Cash have the same sign."));
    EXPECT_FALSE(window->Panel()->Collapsed());
    MakeList("main", "flows", {"-100", "0", "50"});
    EXPECT_EQ(Page().TakeCashList("main", "flows"), 0);
    Click(Page().LabelButton(kFinFieldIrr));
    EXPECT_NEAR(std::stod(Shown(kFinFieldIrr)), -29.2893218813, 1e-7);
    Draw();
    EXPECT_TRUE(test::MatchesGolden(Raster(), "fin_cash_flow_irr"));
}

TEST_F(FinAppWindowTest, TheListChooserListsUserListsThenTheBuiltInOnes) {
    MakeList("main", "flows", {"1"});
    char folder[9] = "system";
    char name[9] = {};
    name[0] = static_cast<char>(0xE4);
    name[1] = 0x5E;  // list2
    ASSERT_EQ(OsCreateList(folder, name, 12, 0, 1), 0);
    const std::vector<FinListItem> items = FinListItems();
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items.front().text, "main\\flows");
    EXPECT_EQ(items.back().text, "list2");
    EXPECT_EQ(items.back().folder, "system");
}

TEST_F(FinAppWindowTest, ScreensOfTheTopicListAndACollapsedBreakEvenPage) {
    Open();
    Draw();
    EXPECT_TRUE(test::MatchesGolden(Raster(), "fin_topic_list"));
    Command(2900 + kFinPageBreakEven);
    window->Panel()->CollapseTab(FinAppWindow::kHelpTab);
    Draw();
    EXPECT_TRUE(test::MatchesGolden(Raster(), "fin_break_even_collapsed"));
}

}  // namespace
}  // namespace tl
