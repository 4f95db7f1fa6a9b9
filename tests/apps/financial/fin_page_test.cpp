// The calculation page window: fields bound to the record, the commit of
// typed text, the solve protocol's messages and the date rows' order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/financial/fin_page.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "numbers/bcd_text.h"
#include "numbers/bcd_value.h"
#include "os/dialogs/kit/gui_kit_state.h"
#include "os/os_fin_settings.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

BcdReal Real(int n) { return BcdValue::BcdValFromInt(n).Real(); }

class FinPageTest : public GuiLoopFixture {
protected:
    FinPageTest() {
        EXPECT_EQ(McsInit(), 0);
        std::uint8_t flags[kOsSetupFlagCount] = {};
        EXPECT_EQ(OsStoreSetupFlags(flags), 0);
        Events().clear();
        // Stands for the graph library's evaluator: plain numbers only.
        GuiKitGlobals().textToReal = [](const char* text, BcdReal& out, bool) -> int {
            return BcdFromText(text, out) == 1 ? 0 : 2;
        };
        BaseGlobals().os.messageBox = [](const char*, const char* text, int) -> std::uint16_t {
            Events().push_back(std::string("box:") + (text ? text : ""));
            return 1002;
        };
    }
    ~FinPageTest() override {
        while (GuiObject* child = pm->FirstChild()) delete child;
    }

    FinPage* Open(std::int32_t number) {
        page = Make<FinPage>(pm, GuiRect(0, 0, 159, 200), number);
        page->SetOnHelp([this](bool) { Events().push_back("help:" + page->HelpText()); });
        page->Activate(record);
        return page;
    }

    void Signal(std::int32_t id, unsigned n) {
        GuiMessage m;
        m.type = GuiSignalType(std::uint16_t(id), n);
        m.data = std::uint16_t(id);
        page->Message(m);
    }
    void Type(std::int32_t field, const char* text) { page->Field(field)->SetText(text); }
    std::string Shown(std::int32_t field) const {
        const char* t = page->Field(field)->Text();
        return t ? t : "";
    }

    FinPageData record;
    FinPage* page = nullptr;
};

TEST_F(FinPageTest, RowsComeFromTheTablesAndPyCyDefaultToOne) {
    Open(kFinPageCompoundInterest);
    for (std::int32_t f : {kFinFieldN, kFinFieldRate, kFinFieldPv, kFinFieldPmt, kFinFieldFv,
                           kFinFieldPy, kFinFieldCy}) {
        ASSERT_NE(page->Field(f), nullptr) << f;
        EXPECT_EQ(page->Field(f)->Frame().left, 50) << f;
    }
    EXPECT_NE(page->LabelButton(kFinFieldFv), nullptr);
    EXPECT_EQ(page->LabelButton(kFinFieldPy), nullptr);
    EXPECT_EQ(Shown(kFinFieldPy), "1");
    EXPECT_EQ(Shown(kFinFieldN), "");
    ASSERT_NE(record.FirstValue(kFinFieldCy), nullptr);

    // Clearing P/Y and leaving it shows 1 again; clearing PV drops its value.
    Type(kFinFieldPy, "");
    Signal(FinPage::kFieldBase + kFinFieldPy, 12);
    EXPECT_EQ(Shown(kFinFieldPy), "1");
    ASSERT_NE(record.FirstValue(kFinFieldPy), nullptr);
    EXPECT_EQ(BcdValue(*record.FirstValue(kFinFieldPy)), BcdValue(Real(1)));
    Type(kFinFieldPv, "");
    EXPECT_EQ(page->CommitField(kFinFieldPv), 1);
    EXPECT_EQ(record.FirstValue(kFinFieldPv), nullptr);

    // A typed number becomes the field's only value.
    Type(kFinFieldN, "12");
    EXPECT_EQ(page->CommitField(kFinFieldN), 1);
    ASSERT_NE(record.FirstValue(kFinFieldN), nullptr);
    EXPECT_EQ(BcdValue(*record.FirstValue(kFinFieldN)), BcdValue(Real(12)));
}

TEST_F(FinPageTest, ANonNumberKeepsTheFocusBoxFirstThenTheHelpMessage) {
    Open(kFinPageCompoundInterest);
    Type(kFinFieldRate, "abc");
    Events().clear();
    Signal(FinPage::kFieldBase + kFinFieldRate, 12);
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0].rfind("box:", 0), 0u);
    EXPECT_EQ(Events()[1], "help:Please delete or correct the current input.");
    EXPECT_EQ(page->HelpMessage(), kFinMsgCorrectInput);
    EXPECT_EQ(pm->GetFocusObject(), page->Field(kFinFieldRate));
    EXPECT_EQ(Shown(kFinFieldRate), "abc");
    EXPECT_EQ(record.FirstValue(kFinFieldRate), nullptr);
}

TEST_F(FinPageTest, SolvingShowsMissingInputsOrStoresTheEnginesResult) {
    Open(kFinPageCompoundInterest);
    Signal(FinPage::kButtonBase + kFinFieldFv, 8);
    EXPECT_EQ(page->HelpMessage(), kFinMsgMissingInput);
    EXPECT_EQ(Shown(kFinFieldFv), "");
    EXPECT_EQ(record.FirstValue(kFinFieldFv), nullptr);

    // N = 0 solving I% is the page's own rule.
    Type(kFinFieldN, "0");
    Type(kFinFieldPmt, "0");
    Type(kFinFieldFv, "1100");
    const BcdReal pv = BcdValue::BcdValFromInt(-1000).Real();
    page->SetFieldValue(kFinFieldPv, pv);
    Signal(FinPage::kButtonBase + kFinFieldRate, 8);
    EXPECT_EQ(page->HelpMessage(), 2144);
    EXPECT_EQ(Shown(kFinFieldRate), "");

    // The result equals the window-free solve of the same record.
    Type(kFinFieldN, "10");
    Type(kFinFieldRate, "5");
    Type(kFinFieldPv, "100");
    Type(kFinFieldPmt, "0");
    Type(kFinFieldFv, "");
    Signal(FinPage::kButtonBase + kFinFieldFv, 8);
    ASSERT_NE(record.FirstValue(kFinFieldFv), nullptr);
    const BcdReal solved = *record.FirstValue(kFinFieldFv);
    record.ClearValues(kFinFieldFv);
    FinRecordInputs inputs(record);
    FinSolve(kFinPageCompoundInterest, inputs, kFinFieldFv);
    ASSERT_NE(record.FirstValue(kFinFieldFv), nullptr);
    EXPECT_EQ(BcdValue(solved), BcdValue(*record.FirstValue(kFinFieldFv)));
    EXPECT_EQ(Shown(kFinFieldFv), FinValueText(solved));
    EXPECT_EQ(pm->GetFocusObject(), page->Field(kFinFieldFv));
    // The focus tells the page: the caption as help, "Solve" on the bar.
    GuiMessage queued;
    while (GuiGetMessageQueue()->Pop(queued) == 1)
        if (queued.target != nullptr) queued.target->Message(queued);
    EXPECT_EQ(page->ToolText(FinPage::kToolSolve), "Solve");
    EXPECT_EQ(page->HelpText(), "FV");
}

TEST_F(FinPageTest, DateRowsFollowTheDateFormatAndKeepTheirValues) {
    FinSetSetting(kFinDateFormat, 1);
    Open(kFinPageDayCount);
    const auto x = [this](std::int32_t f) { return page->Field(f)->Frame().left; };
    EXPECT_EQ(x(kFinFieldDay1), 50);
    EXPECT_LT(x(kFinFieldDay1), x(kFinFieldMonth1));
    EXPECT_LT(x(kFinFieldMonth1), x(kFinFieldYear1));
    EXPECT_GT(page->Find(2000, false)->Frame().left, page->Field(kFinFieldDay1)->Frame().right);
    Type(kFinFieldMonth2, "7");
    EXPECT_EQ(page->CommitField(kFinFieldMonth2), 1);

    FinSetSetting(kFinDateFormat, 0);
    page->Activate(record);
    EXPECT_EQ(x(kFinFieldMonth2), 50);
    EXPECT_LT(x(kFinFieldMonth2), x(kFinFieldDay2));
    EXPECT_EQ(Shown(kFinFieldMonth2), "7");

    // A month outside 1-12 is refused.
    Type(kFinFieldMonth1, "13");
    EXPECT_EQ(page->CommitField(kFinFieldMonth1), 0);
}

TEST_F(FinPageTest, SetupBarTextsAndToggle) {
    FinSetSetting(kFinDaysInYear, 0);
    Open(kFinPageBond);
    Signal(FinPage::kFieldBase + kFinFieldPrc, 1);
    EXPECT_EQ(page->ToolText(FinPage::kToolSolve), "Solve");
    Signal(FinPage::kFieldBase + kFinFieldN, 1);
    EXPECT_EQ(page->ToolText(FinPage::kToolSolve), "");
    EXPECT_EQ(page->HelpText(), "N");
    const std::string before = page->ToolText(2201);
    page->ToolClicked(2201);
    EXPECT_EQ(record.Setting(kFinDaysInYear), 1);
    EXPECT_EQ(FinGetSetting(kFinDaysInYear), 1);
    EXPECT_NE(page->ToolText(2201), before);
}

TEST_F(FinPageTest, EqualsInASolvableFieldClicksItsLabelButton) {
    Open(kFinPageCompoundInterest);
    Type(kFinFieldN, "10");
    Type(kFinFieldRate, "5");
    Type(kFinFieldPv, "100");
    Type(kFinFieldPmt, "0");
    GuiMessage queued;
    while (GuiGetMessageQueue()->Pop(queued) == 1) {
    }
    GuiMessage key;
    key.type = GuiMsg::kKey;
    key.SetKeyCode('=');
    key.target = page->Field(kFinFieldFv);
    page->Field(kFinFieldFv)->Message(key);
    ASSERT_EQ(GuiGetMessageQueue()->Pop(queued), 1);
    EXPECT_EQ(queued.type, GuiSignalType(FinPage::kButtonBase + kFinFieldFv, 8));
    EXPECT_EQ(queued.target, page);
    page->Message(queued);
    ASSERT_NE(record.FirstValue(kFinFieldFv), nullptr);
    EXPECT_EQ(Shown(kFinFieldFv), FinValueText(*record.FirstValue(kFinFieldFv)));

    // A field that cannot be solved takes "=" as a character.
    key.target = page->Field(kFinFieldPy);
    page->Field(kFinFieldPy)->Message(key);
    while (GuiGetMessageQueue()->Pop(queued) == 1)
        EXPECT_NE(queued.type, GuiSignalType(FinPage::kButtonBase + kFinFieldPy, 8));
}

TEST_F(FinPageTest, FocusScrollsTheHostAndThePanelsMoveRefitsThePage) {
    auto* host = Make<GuiWindow>(pm, GuiRect(0, 0, 159, 60), std::uint16_t{0});
    host->SetScrollMode(GuiScrollMode::kAutoVertical);
    page = new FinPage(GuiRect(0, 0, 159, 59), kFinPageAmortization);
    host->GuiObject::Add(page, false);
    page->Activate(record);
    // The last row lies below the host's bottom until it is focused.
    const std::int32_t last = kFinFieldSumPrn;
    ASSERT_GT(page->Field(last)->Frame().bottom, host->Frame().bottom);
    const int before = page->Field(last)->Frame().top;
    page->FocusField(last);
    EXPECT_LT(page->Field(last)->Frame().top, before);
    EXPECT_LE(page->Field(last)->Frame().bottom, host->Frame().bottom);
    EXPECT_GE(page->LabelButton(last)->Frame().top, host->Frame().top);
    EXPECT_EQ(pm->GetFocusObject(), page->Field(last));

    // The panel's change signal resizes only when its last word is set.
    GuiRect frame = host->Frame();
    frame.bottom = 239;
    host->GuiObject::Resize(frame);
    const int height = page->Frame().bottom - page->Frame().top;
    GuiMessage moved;
    moved.type = GuiSignalType(FinPage::kPanelId, 8);
    page->Message(moved);
    EXPECT_EQ(page->Frame().bottom - page->Frame().top, height);
    moved.payload1 = 1;
    page->Message(moved);
    EXPECT_EQ(page->Frame().bottom - page->Frame().top, 238);
}

}  // namespace
}  // namespace tl
