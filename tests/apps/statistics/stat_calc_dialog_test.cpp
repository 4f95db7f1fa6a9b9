// The Set Calculation dialog driven through its modal loop: the rows of each
// kind, residuals into `residual` and a chosen list, the Previous Reg graph,
// errors of the residual store, and the dialog and result page against goldens.
#include "apps/statistics/stat_calc_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "algebra/text/txt_token_table.h"
#include "apps/statistics/stat_result_page.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "gui/gui_title_bar.h"
#include "gui/gui_widget_paint.h"
#include "numbers/bcd_text.h"
#include "stat_app_fixture.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

std::string ListName(int k) {
    const std::uint16_t token = TxtLookupToken(("list" + std::to_string(k)).c_str());
    std::string name;
    if (token > 0xFF) name.push_back(char(token >> 8));
    name.push_back(char(token & 0xFF));
    return name;
}

const std::string kResidual = "\xE4\x63";

class StatCalcDialogTest : public StatAppFixture {
protected:
    StatCalcDialogTest() {
        EXPECT_EQ(StatEnsureStatSys(kStatSysRecords), 0);
        EXPECT_TRUE(StatEnsureListSys());
        MakeList("system", ListName(1).c_str(), {"1", "2", "3", "4", "5"});
        MakeList("system", ListName(2).c_str(), {"1", "4", "9", "16", "26"});
    }

    // The dialog of the kind, with the step run on it before OK is pressed;
    // the result page that opens is noted and closed.
    int Run(int kind, const std::function<void(StatCalcDialog&)>& choose, bool expectBox = false) {
        request.kind = std::int16_t(kind);
        auto* d = new StatCalcDialog(0, 0, &request);
        script.Then([d, choose] {
            if (choose) choose(*d);
            PushPress(d->Find(GuiButtonId::kOk, true));
        });
        script.Ticks(2);
        if (expectBox) {
            AnswerBox();
        } else {
            script.Then([this] {
                auto* page = dynamic_cast<StatResultPage*>(pm->FirstChild());
                ASSERT_NE(page, nullptr) << "no result page";
                pageTitle = page->TitleText();
                pageFormula = page->FormulaText();
                pageLabels = page->LabelColumn();
                PushPress(page->Find(GuiButtonId::kOk, true));
            });
            script.Ticks(2);
        }
        script.Execute(*d, true, false);
        const int code = d->LastError();
        shown = d->ShownKind();
        delete d;
        return code;
    }

    static std::vector<double> Values(const char* folder, const std::string& name) {
        std::vector<double> out;
        const int n = StatListLength(folder, name.c_str());
        for (int i = 1; i <= n; ++i) {
            BcdReal v{};
            EXPECT_EQ(StatReadListElement(folder, name.c_str(), i, v), 0);
            char text[40] = {};
            BcdToTextNormalZ(v, text);
            out.push_back(std::atof(text));
        }
        return out;
    }

    static bool Exists(const char* folder, const std::string& name) {
        return McsFindVar(folder, name.c_str(), nullptr, nullptr, nullptr, nullptr) == 0;
    }

    StatCalcRequest request;
    int shown = 0;
    std::string pageTitle, pageFormula, pageLabels;
};

TEST_F(StatCalcDialogTest, RowsFollowTheKind) {
    struct Case {
        int kind;
        bool y, freq, regression;
    } cases[] = {{1, false, true, false}, {2, true, true, false}, {5, true, true, true},
                 {12, true, false, true}, {13, true, false, true}, {3, true, true, true}};
    for (const Case& c : cases) {
        StatCalcRequest r;
        r.kind = std::int16_t(c.kind);
        StatCalcDialog d(0, 0, &r);
        EXPECT_EQ(d.YChoice() != nullptr, c.y) << c.kind;
        EXPECT_EQ(d.FreqChoice() != nullptr, c.freq) << c.kind;
        EXPECT_EQ(d.FormulaChoice() != nullptr, c.regression) << c.kind;
        EXPECT_EQ(d.ResidualChoice() != nullptr, c.regression) << c.kind;
        ASSERT_NE(d.TitleBar(), nullptr);
        EXPECT_STREQ(static_cast<GuiTitleBar*>(d.TitleBar())->Title().Text(), "Set Calculation");
        if (c.y) EXPECT_EQ(d.YChoice()->SelectedIndex(), 1) << "the y list starts at list2";
        if (c.freq) EXPECT_EQ(d.FreqChoice()->Items().front().text, "1");
        if (!c.regression) continue;
        // Off, On, then the lists other than the two first ones.
        EXPECT_EQ(d.ResidualChoice()->SelectedIndex(), 0);
        EXPECT_EQ(d.ResidualChoice()->Lists().front().text, "list3");
        d.FormulaChoice()->SelectByIndex(20);
        EXPECT_EQ(d.FormulaChoice()->Function(), 20) << "y20 is the last";
    }
}

TEST_F(StatCalcDialogTest, QuadRegStoresResidualsIntoResidualAndTheChosenList) {
    MakeList("main", "res", {"0"});
    ASSERT_TRUE(StatSetColumnList(7, "main", "res"));
    ASSERT_EQ(Run(kStatKindQuad, [](StatCalcDialog& d) {
                  d.XChoice()->SelectByIndex(0);
                  d.RebuildResidualPicker();
                  ASSERT_TRUE(d.ResidualChoice()->SelectNumber(7));
                  d.FormulaChoice()->SelectByIndex(3);
              }),
              0);
    EXPECT_EQ(pageTitle, "Quadratic Reg");
    const std::vector<double> residuals = Values("system", kResidual);
    ASSERT_EQ(residuals.size(), 5u);
    EXPECT_EQ(Values("main", "res"), residuals);
    double sum = 0;
    for (double r : residuals) sum += r;
    EXPECT_NEAR(sum, 0, 1e-9) << "least squares with a constant term";
    EXPECT_NE(residuals[4], 0);
    // Previous Reg points at the lists with the quadratic curve.
    StatGraphSetting graph;
    ASSERT_EQ(graph.Read(0), 0);
    EXPECT_EQ(graph.on, 1);
    EXPECT_EQ(graph.type, kStatGraphQuadR);
    EXPECT_STREQ(graph.xFolder, "system");
    EXPECT_EQ(std::string(graph.xName), ListName(1));
    EXPECT_EQ(std::string(graph.yName), ListName(2));
    EXPECT_TRUE(Exists("system", "y3")) << "the formula went to y3";

    // On: residual alone; then Off deletes it.
    ASSERT_EQ(Run(kStatKindQuad, [](StatCalcDialog& d) { d.ResidualChoice()->SelectByIndex(1); }), 0);
    EXPECT_EQ(Values("system", kResidual).size(), 5u);
    ASSERT_EQ(Run(kStatKindQuad, nullptr), 0);
    EXPECT_FALSE(Exists("system", kResidual));
}

TEST_F(StatCalcDialogTest, ALockedResidualTargetGives47AndClearsTheResults) {
    MakeList("main", "res", {"0"});
    ASSERT_TRUE(StatSetColumnList(7, "main", "res"));
    ASSERT_EQ(McsLockVar("main", "res"), 0);
    EXPECT_EQ(Run(kStatKindQuad,
                  [](StatCalcDialog& d) { ASSERT_TRUE(d.ResidualChoice()->SelectNumber(7)); }, true),
              47);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Locked"), std::string::npos) << boxes[0];
    std::uint8_t type = 0;
    EXPECT_FALSE(StatResultVarExists(StatResultCode(StatResult::kACoef), &type));
    EXPECT_FALSE(Exists("system", kResidual));
    StatGraphSetting graph;
    ASSERT_EQ(graph.Read(0), 0);
    EXPECT_EQ(graph.on, 0) << "Previous Reg stays off after an error";
}

TEST_F(StatCalcDialogTest, StatisticsRunsSwitchPreviousRegOffAndKeepStatGraph1) {
    std::uint32_t size = 0;
    ASSERT_EQ(McsFindVar("system", kStatSysName, nullptr, nullptr, nullptr, &size), 0);
    std::vector<std::uint8_t> before(size), now(size);
    ASSERT_EQ(McsReadBytes("system", kStatSysName, 0, size, before.data()), 0);
    OsSetSetupFlag(kFlagRegression, 0);
    ASSERT_EQ(Run(kStatKindLinear, nullptr), 0);
    EXPECT_EQ(shown, kStatKindLinear);
    StatGraphSetting graph;
    ASSERT_EQ(graph.Read(0), 0);
    EXPECT_EQ(graph.on, 1);
    EXPECT_EQ(graph.type, kStatGraphLinearR);
    ASSERT_EQ(McsReadBytes("system", kStatSysName, 0, size, now.data()), 0);
    const std::uint32_t record1 = kStatSysHeaderBytes + kStatGraphRecordBytes;
    EXPECT_TRUE(std::equal(now.begin() + record1, now.end(), before.begin() + record1));

    for (int kind : {kStatKindOneVar, kStatKindTwoVar}) {
        ASSERT_EQ(Run(kind, nullptr), 0) << kind;
        ASSERT_EQ(graph.Read(0), 0);
        EXPECT_EQ(graph.on, 0) << kind;
    }
    EXPECT_EQ(pageTitle, "Two-Variable");

    OsSetSetupFlag(kFlagRegression, 1);
    ASSERT_EQ(Run(kStatKindLinear, nullptr), 0);
    EXPECT_EQ(shown, kStatKindLinearAB);
    EXPECT_EQ(request.kind, kStatKindLinearAB);
    OsSetSetupFlag(kFlagRegression, 0);
}

TEST_F(StatCalcDialogTest, LogisticRunsWithoutFrequencies) {
    request.kind = kStatKindLogistic;
    StatCalcDialog d(0, 0, &request);
    EXPECT_EQ(d.FreqChoice(), nullptr);
    d.RunCalculation();
    ASSERT_NE(d.Setup(), nullptr);
    EXPECT_STREQ(d.Setup()->freqName, "");
}

TEST_F(StatCalcDialogTest, DialogAndQuadRegPageMatchTheirGoldens) {
    request.kind = kStatKindQuad;
    auto* d = new StatCalcDialog(0, 0, &request);
    script.Then([this, d] {
        GuiRepaint(pm);
        EXPECT_TRUE(test::MatchesGolden(Raster(), "stat_calc_dialog_quad"));
        d->ResidualChoice()->SelectByIndex(1);
        PushPress(d->Find(GuiButtonId::kOk, true));
    });
    script.Ticks(2);
    script.Then([this] {
        GuiRepaint(pm);
        EXPECT_TRUE(test::MatchesGolden(Raster(), "stat_calc_quad_result"));
        auto* page = dynamic_cast<StatResultPage*>(pm->FirstChild());
        ASSERT_NE(page, nullptr);
        PushPress(page->Find(GuiButtonId::kOk, true));
    });
    script.Ticks(2);
    script.Execute(*d, true, false);
    EXPECT_EQ(d->LastError(), 0);
    delete d;
}

}  // namespace
}  // namespace tl
