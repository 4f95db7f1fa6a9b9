// The Format tab's choice lists: what they show, what a change stores and
// tells the page, and the Setup-bar texts that follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/financial/fin_format_window.h"
#include "apps/financial/fin_page_rules.h"
#include "base/mcs_store.h"
#include "gui/gui_item_group.h"
#include "gui/gui_list_box.h"
#include "os/dialogs/setup/os_setup_dialog.h"
#include "os/os_fin_settings.h"
#include "support/gui_loop_fixture.h"

namespace tl {
namespace {

class FinFormatWindowTest : public GuiLoopFixture {
protected:
    // The settings live in main memory.
    FinFormatWindowTest() { EXPECT_EQ(McsInit(), 0); }

    // A Bond Calculation record with its three settings and its Format tab.
    FinFormatWindow* Build() {
        const FinPageLayout* bond = FinPageLayoutOf(kFinPageBond);
        record.BuildFields(bond->fields);
        record.BuildSettings(bond->settings);
        auto* w = Make<FinFormatWindow>(pm, GuiRect(0, 100, 159, 239), &record);
        for (const FinSettingSpec* s = bond->settings; s->position != -1; ++s) w->AddRow(*s);
        w->SetOnChanged([this](int p) {
            changed.push_back(p);
            texts = FinSetupBarTexts(record, FinPageLayoutOf(kFinPageBond)->settings);
        });
        return w;
    }

    FinPageData record;
    std::vector<int> changed;
    std::vector<std::string> texts;
};

TEST_F(FinFormatWindowTest, ListsShowTheRecordsChoicesInTableOrder) {
    FinSetSetting(kFinDaysInYear, 1);
    FinFormatWindow* w = Build();
    ASSERT_NE(w->List(kFinDaysInYear), nullptr);
    EXPECT_EQ(OsSetupListPosition(w->List(kFinDaysInYear)),
              FinSettingToChoice(kFinDaysInYear, 1));
    EXPECT_LT(w->List(kFinDaysInYear)->Frame().top, w->List(kFinCompounding)->Frame().top);
    EXPECT_LT(w->List(kFinCompounding)->Frame().top, w->List(kFinBondInterval)->Frame().top);
    EXPECT_EQ(w->List(kFinPaymentDate), nullptr);
    EXPECT_EQ(FinSetupBarTexts(record, FinPageLayoutOf(kFinPageBond)->settings),
              (std::vector<std::string>{"360", "Annu", "Term"}));
    EXPECT_TRUE(FinSetupBarTexts(record, FinPageLayoutOf(kFinPageDepreciation)->settings).empty());
}

TEST_F(FinFormatWindowTest, ChangingDaysInYearStoresItAndUpdatesTheSetupTextAtOnce) {
    FinSetSetting(kFinDaysInYear, 0);
    FinFormatWindow* w = Build();
    GuiListBox* days = w->List(kFinDaysInYear);
    const int other = 1 - OsSetupListPosition(days);
    OsSetupListSelect(days, other);
    GuiMessage m;
    m.type = GuiSignalType(FinFormatWindow::kListBase + kFinDaysInYear,
                           GuiItemGroup::kChangedSignal);
    w->Message(m);
    EXPECT_EQ(changed, (std::vector<int>{kFinDaysInYear}));
    EXPECT_EQ(record.Setting(kFinDaysInYear), 1);
    EXPECT_EQ(FinGetSetting(kFinDaysInYear), 1);  // the next page starts from it
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "360");

    // A setting toggled elsewhere is shown again on request.
    record.SetSetting(kFinDaysInYear, 0);
    GuiMessage show;
    show.type = kFinShowSetting;
    show.data = kFinDaysInYear;
    w->Message(show);
    EXPECT_EQ(OsSetupListPosition(days), FinSettingToChoice(kFinDaysInYear, 0));
}

TEST_F(FinFormatWindowTest, ResizingStretchesEveryList) {
    FinFormatWindow* w = Build();
    GuiRect r = w->Frame();
    r.right = 139;
    w->Resize(r);
    for (int p : {kFinDaysInYear, kFinCompounding, kFinBondInterval})
        EXPECT_EQ(w->List(p)->Frame().right, 129) << p;
}

}  // namespace
}  // namespace tl
