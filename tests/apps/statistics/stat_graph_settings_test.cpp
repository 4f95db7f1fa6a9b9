// "Set StatGraphs": the page's rows by graph type, its events, and what the
// dialog writes.
#include "apps/statistics/stat_graph_settings_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/text/txt_token_table.h"
#include "apps/statistics/stat_list_choice.h"
#include "gui/gui_message.h"
#include "gui/gui_toggle_button.h"
#include "numbers/os_real_bytes.h"
#include "stat_app_fixture.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_sys_vars.h"

namespace tl {
namespace {

class StatGraphSettingsTest : public StatAppFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(StatEnsureListSys());
        ASSERT_EQ(StatSysReset(10), 0);
        for (int i = 1; i <= 6; ++i) {
            char name[3] = {};
            OsCodeName(TxtLookupToken(("list" + std::to_string(i)).c_str()), name);
            MakeList("system", name, {"1"});
        }
    }
    static void Signal(GuiObject* target, std::uint16_t id, unsigned n) {
        GuiMessage m;
        m.type = GuiSignalType(id, n);
        target->Message(m);
    }
    static std::vector<std::string> Rows(StatGraphSettingsPage* page) {
        return {page->RowCaption(4), page->RowCaption(5), page->RowCaption(6)};
    }
};

TEST_F(StatGraphSettingsTest, TypesMapToTheirListPositionsAndRows) {
    EXPECT_EQ(StatGraphTypePosition(kStatGraphModBox), StatGraphTypePosition(kStatGraphMedBox));
    EXPECT_EQ(StatGraphTypePosition(4), 3);
    EXPECT_EQ(StatGraphTypePosition(7), 5);
    EXPECT_EQ(StatGraphTypeAt(5), 7);
    EXPECT_EQ(StatGraphTypeAt(17), 19);
    for (int t = 1; t <= 19; ++t)
        if (t != 6) EXPECT_EQ(StatGraphTypeAt(StatGraphTypePosition(t)), t) << t;
    EXPECT_STREQ(StatGraphRowsOf(1), "YFM");
    EXPECT_STREQ(StatGraphRowsOf(6), "FO");
    EXPECT_STREQ(StatGraphRowsOf(12), "YF");
    EXPECT_STREQ(StatGraphRowsOf(19), "Y");
    EXPECT_EQ(StatGraphRowsOf(20), nullptr);
}

TEST_F(StatGraphSettingsTest, AModBoxOpensAsMedBoxWithShowOutliersChecked) {
    StatGraphSetting s;
    s.Read(1);
    s.type = kStatGraphModBox;
    ASSERT_EQ(s.Write(1), 0);
    auto* d = new StatGraphSettingsDialog();
    pm->GuiObject::Add(d, false);
    StatGraphSettingsPage* page = d->Page();
    EXPECT_EQ(page->TypeList()->SelectedIndex(), StatGraphTypePosition(kStatGraphMedBox));
    ASSERT_NE(page->Outliers(), nullptr);
    EXPECT_TRUE(page->Outliers()->IsChecked());
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"Freq:", "Show Outliers", ""}));
    // The check box's own notifications: 10 cleared, 9 set.
    page->Outliers()->SetChecked(false);
    Signal(page, StatGraphSettingsPage::kOutliersId, 10);
    EXPECT_EQ(d->Copy(0).type, kStatGraphMedBox);
    page->Outliers()->SetChecked(true);
    Signal(page, StatGraphSettingsPage::kOutliersId, 9);
    EXPECT_EQ(d->Copy(0).type, kStatGraphModBox);
    delete d;
}

TEST_F(StatGraphSettingsTest, HistogramRowsAndAConstantFrequencyAreWrittenOnSet) {
    auto* d = new StatGraphSettingsDialog();
    pm->GuiObject::Add(d, false);
    d->ShowTab(2);
    StatGraphSettingsPage* page = d->Page();
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"YList:", "Freq:", "Mark:"}));
    page->TypeList()->SelectByIndex(std::uint16_t(StatGraphTypePosition(kStatGraphHistogram)));
    Signal(page, StatGraphSettingsPage::kTypeId, 13);
    EXPECT_EQ(d->Copy(2).type, kStatGraphHistogram);
    EXPECT_EQ(Rows(page), (std::vector<std::string>{"Freq:", "", ""}));
    // "1" comes first in the frequency picker.
    StatListChoice* freq = page->ListPicker(StatGraphSettingsPage::kFreqId);
    ASSERT_NE(freq, nullptr);
    std::snprintf(d->Copy(2).freqName, 9, "x");
    freq->SelectByIndex(0);
    Signal(page, StatGraphSettingsPage::kFreqId, 13);
    EXPECT_STREQ(d->Copy(2).freqFolder, "");
    EXPECT_STREQ(d->Copy(2).freqName, "");
    // Nothing is written until Set.
    StatGraphSetting stored;
    stored.Read(3);
    EXPECT_EQ(stored.type, kStatGraphScatter);
    d->WriteCopies();
    stored.Read(3);
    EXPECT_EQ(stored.type, kStatGraphHistogram);
    EXPECT_STREQ(stored.freqName, "");
    delete d;
}

}  // namespace
}  // namespace tl
