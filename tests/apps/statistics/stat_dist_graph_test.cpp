// The distribution graphs of the wizard's graph button, with the graph
// window's services replaced by a recorder: the factory and the dispatch,
// the shading by condition, the density texts against the engine's own
// densities, the discrete bars and their view, the LinRegTTest and ANOVA
// records. Where a driver reads a result page, the command is run through
// the real wizard first.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "algebra/text/txt_token_table.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_dist_graph.h"
#include "apps/statistics/stat_dist_graph_continuous.h"
#include "apps/statistics/stat_dist_graph_discrete.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "apps/statistics/stat_wizard_window.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "os/os_launcher.h"
#include "os/os_window_factory.h"
#include "stat_app_fixture.h"
#include "stats/stat_binomial.h"
#include "stats/stat_chi_poisson.h"
#include "stats/stat_f.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_t.h"

namespace tl {
namespace {

double ToDouble(const BcdReal& value) {
    std::string text = StatDisplayText(value);
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\xEE\x03", "e"}, {"\xEC\xEB", "-"}})
        for (std::size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, from.size(), to);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end && *end == 0 && !text.empty() ? v : std::nan("");
}

BcdReal Real(const char* text) {
    BcdReal out{};
    BcdFromText(text, out);
    return out;
}

// What the drivers asked of the graph window.
struct Recorder {
    std::vector<std::string> plots;
    std::vector<std::pair<double, double>> shades;
    std::vector<std::string> shadeTexts;
    std::vector<std::pair<std::string, double>> readouts;  // label, value
    std::vector<int> readoutWindows;
    std::vector<std::pair<double, double>> segmentTop;  // x, y of the segment's end
    int viewReads = 0;
    std::vector<GrfViewBlock> views;
    std::vector<std::string> distLists;
    std::unique_ptr<std::array<StatPlotData, 10>> records;
    std::vector<int> signals;
    std::array<StatGraphSetting, 9> settings{};
    int prepareCount = -1;

    void Install() {
        StatDistGraphServices& s = StatDistGraphGlobals();
        s.plot = [this](const std::string& f) {
            plots.push_back(f);
            return 0;
        };
        s.shade = [this](const std::string& text, const BcdReal& lower, const BcdReal& upper) {
            shades.emplace_back(ToDouble(lower), ToDouble(upper));
            shadeTexts.push_back(text);
            return 0;
        };
        s.segment = [this](const BcdReal&, const BcdReal&, const BcdReal& x2, const BcdReal& y2) {
            segmentTop.emplace_back(ToDouble(x2), ToDouble(y2));
            return 0;
        };
        s.readouts = [this](const std::string& l1, const BcdReal& v1, const std::string& l2,
                            const BcdReal& v2, int window) {
            readouts.emplace_back(l1, ToDouble(v1));
            if (!l2.empty()) readouts.emplace_back(l2, ToDouble(v2));
            readoutWindows.push_back(window);
            return 0;
        };
        s.readouts2 = [this](const std::string& l, const BcdReal& v, int window) {
            readouts.emplace_back(l, ToDouble(v));
            readoutWindows.push_back(window);
            return 0;
        };
        s.showDistLists = [this](const std::string& x, const std::string& y) {
            distLists.push_back(x + "," + y);
            return 0;
        };
        s.showRecords = [this](std::unique_ptr<std::array<StatPlotData, 10>> r) {
            records = std::move(r);
            return 0;
        };
        s.readView = [this](GrfViewBlock& view) {
            ++viewReads;
            for (BcdReal& v : view.r) BcdFromInt(7, v);
            return 0;
        };
        s.writeView = [this](const GrfViewBlock& view) {
            views.push_back(view);
            return 0;
        };
        s.signalGraphWindow = [this](int command, bool) { signals.push_back(command); };
        s.prepareGraphs = [this](std::array<StatGraphSetting, 9>& in,
                                 std::array<StatPlotData, 10>& out, bool, int count) {
            settings = in;
            prepareCount = count;
            for (int i = 0; i < 9; ++i)
                if (in[std::size_t(i)].on) out[std::size_t(i) + 1].Type = in[std::size_t(i)].type;
            return 0;
        };
    }
    double View(int i) const { return ToDouble(views.back()[i]); }
    double Readout(const std::string& label) const {
        for (const auto& [l, v] : readouts)
            if (l == label) return v;
        return std::nan("");
    }
};

// A result page of fixed caption-value pairs.
class ValuesPage : public StatWizardPage {
public:
    explicit ValuesPage(const std::vector<std::pair<std::string, std::string>>& values)
        : StatWizardPage(GuiRect(0, 0, 159, 150)), values_(values) {
        std::uint16_t id = 1;
        // The fields keep the texts they are given.
        for (const auto& [caption, text] : values_)
            fields_.push_back(std::make_unique<StatValueField>(
                GuiRect(77, 0, 145, 11), caption.c_str(), text.c_str(), id++, false, false));
    }
    StatWizardField* FieldAt(int row) const override {
        return row >= 0 && row < int(fields_.size()) ? fields_[std::size_t(row)].get() : nullptr;
    }

private:
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::unique_ptr<StatValueField>> fields_;
};

template <typename Base>
struct Probe : Base {
    Probe(int variant, StatWizardPage* page, int condition)
        : Base(variant, nullptr, page), condition(condition) {}
    int Condition() const override { return condition; }
    using Base::StatShadeTails;
    int condition;
};

class StatDistGraphTest : public StatAppFixture {
protected:
    StatDistGraphTest() { rec.Install(); }

    StatWizardWindow* Wizard() {
        if (!wizard_) {
            EXPECT_EQ(OsLaunchStatistics(pm), 1);
            wizard_ = dynamic_cast<StatWizardWindow*>(OsOpenWindowOfType(3200, 0, 1));
        }
        return wizard_;
    }
    static void Signal(GuiObject* to, std::uint16_t id, unsigned n) {
        GuiMessage m;
        m.type = GuiSignalType(id, n);
        m.data = id;
        m.target = to;
        to->Message(m);
    }
    // Runs the command through the wizard with the fields typed (a choice
    // field by its item number) and presses the graph button.
    void RunAndGraph(int command, const std::map<std::string, std::string>& typed,
                     int choice = -1) {
        StatWizardWindow* w = Wizard();
        ASSERT_NE(w, nullptr);
        while (w->State() != StatWizardState::kCommand) Signal(w, StatWizardId::kBack, 8);
        Signal(w->CommandPage(), StatWizardId::kVariable, 11);
        for (int category = 0; category < 4; ++category)
            for (int i = 0; i < StatCategoryCount(category); ++i)
                if (StatCategoryCommand(category, i) == command) {
                    w->CommandPage()->ChooseCategory(category);
                    w->CommandPage()->ChooseCommand(i);
                }
        Signal(w, StatWizardId::kNext, 8);
        StatInputPage* page = w->InputPage();
        ASSERT_NE(page, nullptr);
        if (choice >= 0) page->FieldAt(0)->SelectItem(choice);
        for (const auto& [caption, text] : typed) {
            StatWizardField* f = StatFindFieldByCaption(*page, caption);
            ASSERT_NE(f, nullptr) << caption;
            f->SetText(text);
        }
        Signal(w, StatWizardId::kNext, 8);
        ASSERT_EQ(w->State(), StatWizardState::kResult) << page->CommandText(0);
        Signal(w, StatWizardId::kGraph, 8);
    }
    // A list of "system" named by its token (list1 to list6).
    void FillList(const char* list, const std::vector<std::string>& values) {
        const std::uint16_t token = TxtLookupToken(list);
        const char name[3] = {char(token >> 8), char(token & 0xFF), 0};
        MakeList("system", name, values);
    }
    std::vector<double> List(const char* name) {
        std::vector<double> out;
        const int n = StatListLength("system", name);
        for (int i = 1; i <= n; ++i) {
            BcdReal v{};
            StatReadListElement("system", name, i, v);
            out.push_back(ToDouble(v));
        }
        return out;
    }
    // The formula's value at x (the texts name no other x).
    static double At(const std::string& formula, const char* x) {
        return ToDouble(StatEvalText(StatReplaceChar(formula, 'x', std::string("(") + x + ")")));
    }

    Recorder rec;
    StatWizardWindow* wizard_ = nullptr;
};

// ---- the factory and the dispatch ----

class Dispatch : public StatDistGraph {
public:
    explicit Dispatch(int variant) : StatDistGraph(1, variant, nullptr, nullptr) {}
    void Test() override { ran = "Test"; }
    void Density() override { ran = "Density"; }
    void Cumulative() override { ran = "Cumulative"; }
    void OnePropInterval() override { ran = "OnePropInterval"; }
    void TwoPropInterval() override { ran = "TwoPropInterval"; }
    void OneSampleInterval() override { ran = "OneSampleInterval"; }
    void TwoSampleInterval() override { ran = "TwoSampleInterval"; }
    void InverseNormal() override { ran = "InverseNormal"; }
    void LinRegTTest() override { ran = "LinRegTTest"; }
    std::string ran;
};

TEST_F(StatDistGraphTest, FactoryMakesTheFamilysDriverAndNoneOutside) {
    for (int family : {0, 10, -1})
        EXPECT_EQ(StatDistGraphFactory(family, 0, nullptr, nullptr), nullptr);
    for (int family = 1; family <= 9; ++family) {
        auto g = StatDistGraphFactory(family, 0, nullptr, nullptr);
        ASSERT_NE(g, nullptr) << family;
        EXPECT_EQ(g->Family(), family);
    }
    EXPECT_NE(dynamic_cast<StatChiDistGraph*>(StatDistGraphFactory(3, 2, nullptr, nullptr).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<StatAnovaGraph*>(StatDistGraphFactory(8, 0, nullptr, nullptr).get()),
              nullptr);
    // A command without a graph draws nothing.
    StatDrawDistGraph(StatCmd::kTwoWayAnova, nullptr, nullptr);
    EXPECT_TRUE(rec.plots.empty());
    EXPECT_EQ(rec.viewReads, 0);
}

TEST_F(StatDistGraphTest, ShowRunsTheVariantsOperationAfterTheDefaultView) {
    const char* names[] = {"Test",
                           "Test",
                           "Density",
                           "Cumulative",
                           "OnePropInterval",
                           "TwoPropInterval",
                           "OneSampleInterval",
                           "TwoSampleInterval",
                           "InverseNormal",
                           "LinRegTTest"};
    for (int variant = 0; variant <= 11; ++variant) {
        rec.views.clear();
        Dispatch d(variant);
        d.Show();
        EXPECT_EQ(d.ran, variant <= 9 ? names[variant] : "Test") << variant;
        // Variant 9 sets its own view.
        ASSERT_EQ(rec.views.size(), variant == 9 ? 0u : 1u) << variant;
        if (variant == 9) continue;
        const double want[] = {-4, 4, 1, 1, -0.15, 0.5, 0.1, 0.1, 7, 7, 7};
        for (int i = 0; i < kGrfViewValues; ++i) EXPECT_DOUBLE_EQ(rec.View(i), want[i]) << i;
    }
}

// ---- shading ----

TEST_F(StatDistGraphTest, TailsShadedByCondition) {
    struct Case {
        int condition;
        const char* v;
        std::vector<std::pair<double, double>> shaded;
    };
    const Case cases[] = {
        {0, "-1.5", {{-4, -1.5}, {1.5, 4}}},
        {0, "1.5", {{-4, -1.5}, {1.5, 4}}},
        {1, "-1.5", {{-4, -1.5}}},
        {52, "-1.5", {{-4, -1.5}}},
        {2, "-1.5", {{-1.5, 4}}},
        {54, "-1.5", {{-1.5, 4}}},
        {53, "-1.5", {{-4, -1.5}, {-1.5, 4}}},
        {7, "-1.5", {}},
        // A left end above the statistic leaves that side empty.
        {1, "-5", {}},
        {0, "5", {}},
    };
    for (const Case& c : cases) {
        ValuesPage page(std::vector<std::pair<std::string, std::string>>{{"z", c.v}});
        Probe<StatNormDistGraph> g(0, &page, c.condition);
        rec.shades.clear();
        g.StatShadeTails("f(x)", "z", c.condition, "-4", "4");
        EXPECT_EQ(rec.shades, c.shaded) << c.condition << " " << c.v;
    }
    EXPECT_EQ(rec.shadeTexts.back(), "{0,f(x)}");
}

TEST_F(StatDistGraphTest, FTestShadesBothTailsThroughTheReciprocal) {
    struct Case {
        int condition;
        const char* f;
        std::vector<std::pair<double, double>> shaded;
    };
    const Case cases[] = {
        {0, "0.5", {{0, 0.5}, {2, 5}}},
        {0, "2", {{0, 0.5}, {2, 5}}},
        {1, "0.5", {{0, 0.5}}},
        {2, "0.5", {{0.5, 5}}},
        {3, "0.5", {}},
    };
    for (const Case& c : cases) {
        ValuesPage page(std::vector<std::pair<std::string, std::string>>{{"F", c.f}});
        struct FProbe : StatFDistGraph {
            FProbe(StatWizardPage* p) : StatFDistGraph(1, nullptr, p) {}
            using StatFDistGraph::StatShadeFTails;
        } g(&page);
        rec.shades.clear();
        g.StatShadeFTails("f", c.condition);
        EXPECT_EQ(rec.shades, c.shaded) << c.condition << " " << c.f;
    }
}

// ---- continuous densities ----

TEST_F(StatDistGraphTest, DensityTextsEqualTheEnginesDensities) {
    struct Case {
        std::string formula;
        double x;
        double want;
    };
    auto tpd = [](const char* x, const char* df) {
        StatTArgs a{};
        a.x = Real(x);
        a.df = Real(df);
        StatTPD(a);
        return ToDouble(a.density);
    };
    auto chipd = [](const char* x, const char* df) {
        StatChiArgs a{};
        a.x = Real(x);
        a.df = Real(df);
        StatChiPD(a);
        return ToDouble(a.density);
    };
    auto fpd = [](const char* x, const char* n, const char* d) {
        BcdReal out{};
        StatFPDValue(Real(x), Real(n), Real(d), out);
        return ToDouble(out);
    };
    const double normal = std::exp(-0.5 * 1.3 * 1.3) / std::sqrt(2 * M_PI);
    const Case cases[] = {
        {StatStandardNormalText(), 1.3, normal},
        {StatNormalDensityText("1", "2"), 3.6, normal / 2},
        {StatTDensityText("5"), 1.3, tpd("1.3", "5")},
        {StatChiDensityText("3"), 2, chipd("2", "3")},
        {StatChiDensityText("1"), 2, chipd("2", "1")},
        {StatFDensityText("3", "4"), 1.5, fpd("1.5", "3", "4")},
        {StatFDensityText("1.0", "4.0"), 1.5, fpd("1.5", "1", "4")},
        {StatFDensityText("1.0", "1.0"), 1.5, fpd("1.5", "1", "1")},
    };
    for (const Case& c : cases) {
        const double got = At(c.formula, std::to_string(c.x).c_str());
        EXPECT_NEAR(got, c.want, 2e-4 * c.want) << c.formula;
    }
}

// What the graph window is given must tokenise.
TEST_F(StatDistGraphTest, DrawnFormulasTokenise) {
    const std::string texts[] = {
        StatStandardNormalText(),
        StatNormalDensityText("1", "2"),
        StatTDensityText("5"),
        StatChiDensityText("3") + StatChiSuffix(),
        "{0," + StatChiDensityText("3") + "}",
        StatFDensityText("3", "4") + StatFSuffix(),
        StatFDensityText("1.0", "4.0") + StatFSuffix(),
    };
    for (const std::string& text : texts) {
        MbString tokens;
        int error = -1;
        GrfStrTokenize(tokens, MbString(text.c_str()), &error);
        EXPECT_EQ(error, 0) << text;
    }
}

TEST_F(StatDistGraphTest, FixedNormalisersForChiDfOneAndLargeT) {
    EXPECT_EQ(StatChiDensityText("1").rfind("(1/2.506628268)*", 0), 0u);
    EXPECT_EQ(StatChiDensityText("3").find("2.506628268"), std::string::npos);
    EXPECT_EQ(StatTDensityText("150").rfind("0.397946187*", 0), 0u);
    EXPECT_EQ(StatTDensityText("100").rfind("0.397946187*", 0), 0u);
    EXPECT_EQ(StatTDensityText("99").rfind("(1/", 0), 0u);
    EXPECT_NEAR(ToDouble(StatChiRightEnd("3")), 3 * 1.1571458 + 14.735396, 1e-9);
}

TEST_F(StatDistGraphTest, ChiPdWithOneDegreeUsesTheFixedNormaliserAndTheEnginesValue) {
    RunAndGraph(22, {{"x", "0.5"}, {"df", "1"}});
    ASSERT_EQ(rec.plots.size(), 1u);
    EXPECT_EQ(rec.plots[0].rfind("(1/2.506628268)*", 0), 0u) << rec.plots[0];
    EXPECT_NE(rec.plots[0].find(StatChiSuffix()), std::string::npos);
    StatChiArgs a{};
    a.x = Real("0.5");
    a.df = Real("1");
    StatChiPD(a);
    EXPECT_NEAR(rec.Readout("y="), ToDouble(a.density), 1e-8);
    EXPECT_DOUBLE_EQ(rec.Readout("x="), 0.5);
    ASSERT_EQ(rec.segmentTop.size(), 1u);
    EXPECT_NEAR(rec.segmentTop[0].second, ToDouble(a.density), 1e-8);
    // The chi-square view: 0 to the right end, y -0.15 to 0.5.
    EXPECT_DOUBLE_EQ(rec.View(kGrfXMin), 0);
    EXPECT_NEAR(rec.View(kGrfXMax), 1.1571458 + 14.735396, 1e-9);
    EXPECT_DOUBLE_EQ(rec.View(kGrfYMin), -0.15);
}

TEST_F(StatDistGraphTest, TpdWithLargeDfUsesTheFixedPrefix) {
    RunAndGraph(20, {{"x", "1"}, {"df", "150"}});
    ASSERT_EQ(rec.plots.size(), 1u);
    EXPECT_EQ(rec.plots[0].rfind("0.397946187*", 0), 0u) << rec.plots[0];
    StatTArgs a{};
    a.x = Real("1");
    a.df = Real("150");
    StatTPD(a);
    EXPECT_NEAR(rec.Readout("y="), ToDouble(a.density), 1e-8);
}

TEST_F(StatDistGraphTest, ChiCdShadesBetweenTheBoundsWithTheEnginesArea) {
    RunAndGraph(23, {{"Lower", "1"}, {"Upper", "4"}, {"df", "3"}});
    ASSERT_EQ(rec.plots.size(), 1u);
    EXPECT_NE(rec.plots[0].find(StatChiSuffix()), std::string::npos);
    ASSERT_EQ(rec.shades.size(), 1u);
    EXPECT_EQ(rec.shades[0], std::make_pair(1.0, 4.0));
    // The shaded relation has no suffix.
    EXPECT_EQ(rec.shadeTexts[0].find('|'), std::string::npos);
    StatChiArgs a{};
    a.lower = Real("1");
    a.upper = Real("4");
    a.df = Real("3");
    StatChiCD(a);
    EXPECT_NEAR(rec.Readout("p="), ToDouble(a.probability), 1e-8);
    EXPECT_DOUBLE_EQ(rec.Readout("Lower="), 1);
    EXPECT_DOUBLE_EQ(rec.Readout("Upper="), 4);
}

TEST_F(StatDistGraphTest, TwoTailedZTestShadesBothTailsAndReadsOut) {
    FillList("list1", {"-1", "0.5", "-2", "-0.3", "0.1", "-1.2", "0.4", "-0.9"});
    RunAndGraph(StatCmd::kOneSampleZTest,
                {{"\xED\x72\xEC\xF0", "0"}, {"\xED\x78", "1"}, {"\xEE\x0C", "-0.8"}, {"n", "8"}},
                0);
    ASSERT_EQ(rec.plots.size(), 1u);
    EXPECT_EQ(rec.plots[0], StatStandardNormalText());
    const double z = -0.8 * std::sqrt(8.0);
    ASSERT_EQ(rec.shades.size(), 2u);
    EXPECT_DOUBLE_EQ(rec.shades[0].first, -4);
    EXPECT_NEAR(rec.shades[0].second, z, 1e-8);
    EXPECT_NEAR(rec.shades[1].first, -z, 1e-8);
    EXPECT_DOUBLE_EQ(rec.shades[1].second, 4);
    EXPECT_NEAR(rec.Readout("z="), z, 1e-8);
    EXPECT_NEAR(rec.Readout("p="), std::erfc(-z / std::sqrt(2.0)), 1e-9);
}

TEST_F(StatDistGraphTest, InvNormCdLeftShadesFromFourSigmasBelowTheMean) {
    RunAndGraph(StatCmd::kInvNormCD, {{"prob", "0.3"}, {"\xED\x78", "2"}, {"\xED\x72", "1"}}, 1);
    ASSERT_EQ(rec.plots.size(), 1u);
    ASSERT_EQ(rec.shades.size(), 1u);
    EXPECT_DOUBLE_EQ(rec.shades[0].first, 1 - 4 * 2);
    const double x1 = rec.Readout("x1=");
    EXPECT_NEAR(x1, 1 + 2 * -0.524400513, 1e-6);
    EXPECT_DOUBLE_EQ(rec.shades[0].second, x1);
    // The normal view: mu +- 4 sigma and the peak's y range.
    EXPECT_DOUBLE_EQ(rec.View(kGrfXMin), -7);
    EXPECT_DOUBLE_EQ(rec.View(kGrfXMax), 9);
    EXPECT_NEAR(rec.View(kGrfYMax), 1.25 / (2 * std::sqrt(2 * M_PI)), 1e-8);
}

// ---- discrete ----

TEST_F(StatDistGraphTest, BinomialPdBarsAndView) {
    RunAndGraph(26, {{"x", "3"}, {"Numtrial", "10"}, {"pos", "0.3"}});
    const std::vector<double> xs = List("DistX");
    const std::vector<double> ys = List("DistY");
    ASSERT_EQ(xs.size(), 12u);
    ASSERT_EQ(ys.size(), 12u);
    EXPECT_DOUBLE_EQ(xs[0], 3);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_DOUBLE_EQ(xs[std::size_t(i) + 1], i);
        BcdReal p{};
        StatBinomialPDValue(Real(std::to_string(i).c_str()), Real("10"), Real("0.3"), p);
        EXPECT_NEAR(ys[std::size_t(i) + 1], ToDouble(p), 1e-9) << i;
    }
    EXPECT_NEAR(ys[0], ys[4], 1e-12);
    EXPECT_DOUBLE_EQ(rec.View(kGrfXMin), 0);
    EXPECT_DOUBLE_EQ(rec.View(kGrfXMax), 12);
    EXPECT_NEAR(rec.View(kGrfYMax), 1.25 * ys[4], 1e-9);  // P(3) is the largest bar
    EXPECT_EQ(rec.distLists, std::vector<std::string>{"DistX,DistY"});
    EXPECT_NEAR(rec.Readout("p="), ys[0], 1e-9);
    EXPECT_EQ(rec.readoutWindows.back(), kStatGraphVariant);
    // The histogram the graph window gets: each bar starts at its integer,
    // so bars 0 to 10 lie whole inside the view from 0 to 12.
    StatPlotData bars;
    ASSERT_TRUE(StatLoadDistListPair("DistX", "DistY", bars));
    EXPECT_EQ(bars.Type, kStatGraphHistogram);
    ASSERT_EQ(bars.X.size(), 12u);
    EXPECT_DOUBLE_EQ(ToDouble(bars.X[0]), 3);
    EXPECT_DOUBLE_EQ(ToDouble(bars.X[1]), 0);
    EXPECT_DOUBLE_EQ(ToDouble(bars.Width), 0.5);
}

TEST_F(StatDistGraphTest, DiscreteRangesAtCreation) {
    struct Case {
        int family;
        int variant;
        std::vector<std::pair<std::string, std::string>> values;
        int first, end, count;
    };
    const Case cases[] = {
        {5, 2, {{"x", "3"}, {"Numtrial", "10"}, {"pos", "0.3"}}, 0, 12, 12},
        {6, 2, {{"x", "20"}, {"\xED\x71", "18"}}, 5, 38, 42},
        {6, 2, {{"x", "-2"}, {"\xED\x71", "3"}}, -2, -1, 1},
        {6, 2, {{"x", "600"}, {"\xED\x71", "3"}}, 585, 618, 1000},
        // Cumulative: Upper - Lower, or the trials beyond Lower when more.
        {6, 3, {{"Lower", "2"}, {"Upper", "5"}, {"\xED\x71", "3"}}, 2, 7, 5},
        {5, 3, {{"Lower", "2"}, {"Upper", "5"}, {"Numtrial", "10"}, {"pos", "0.3"}}, 2, 12, 10},
    };
    for (const Case& c : cases) {
        ValuesPage page(c.values);
        auto g = StatDistGraphFactory(c.family, c.variant, nullptr, &page);
        auto* d = dynamic_cast<StatDiscreteDistGraph*>(g.get());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->first, c.first) << c.family << c.values[0].second;
        EXPECT_EQ(d->end, c.end) << c.family << c.values[0].second;
        EXPECT_EQ(d->count, c.count) << c.family << c.values[0].second;
    }
}

TEST_F(StatDistGraphTest, PoissonDensityBarsAndLargestInTheView) {
    ValuesPage page({{"x", "20"}, {"\xED\x71", "18"}, {"prob", "0.08"}});
    StatDistGraphFactory(6, 2, nullptr, &page)->Show();
    const std::vector<double> xs = List("DistX");
    ASSERT_EQ(xs.size(), 42u);
    EXPECT_DOUBLE_EQ(xs[0], 20);
    EXPECT_DOUBLE_EQ(xs[1], 0);  // bars from 0 upward
    EXPECT_DOUBLE_EQ(xs[41], 40);
    EXPECT_DOUBLE_EQ(rec.View(kGrfXMin), 5);
    EXPECT_DOUBLE_EQ(rec.View(kGrfXMax), 38);
    const std::vector<double> ys = List("DistY");
    StatDiscreteArgs a{};
    a.x = Real("17");
    a.parameter = Real("18");
    StatPoissonPD(a);
    EXPECT_NEAR(ys[18], ToDouble(a.result), 1e-9);
    EXPECT_NEAR(rec.View(kGrfYMax), 1.25 * ToDouble(a.result), 1e-9);
    EXPECT_EQ(rec.signals.back(), 3008);
}

TEST_F(StatDistGraphTest, PoissonDensityBelowZeroStoresOnlyItsOwnPair) {
    ValuesPage page({{"x", "-2"}, {"\xED\x71", "3"}});
    StatDistGraphFactory(6, 2, nullptr, &page)->Show();
    EXPECT_EQ(List("DistX"), std::vector<double>{-2});
    EXPECT_EQ(List("DistY"), std::vector<double>{0});
}

TEST_F(StatDistGraphTest, TheBreakKeyStopsTheBarsWithBreak) {
    ValuesPage page({{"x", "5"}, {"\xED\x71", "3"}});
    script.Then([&] {
        // The key is held down after a few integers: the evaluations it
        // meets fail, and the poll after the integer ends the filling.
        for (int i = 0; i < 400; ++i) host.QueueBreak(i < 300 ? 0 : 1);
        auto g = StatDistGraphFactory(6, 2, nullptr, &page);
        const std::size_t before = host.PollCount();
        g->Show();
        EXPECT_LT(host.PollCount() - before, 400u);
        EXPECT_TRUE(static_cast<StatDiscreteDistGraph*>(g.get())->broken);
    });
    AnswerBox();
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Break"), std::string::npos) << boxes[0];
    // Nothing is drawn after a break; the lists keep what was filled.
    EXPECT_TRUE(rec.distLists.empty());
    EXPECT_TRUE(rec.signals.empty());
    EXPECT_EQ(List("DistX").size(), 12u);
    EXPECT_DOUBLE_EQ(List("DistX")[1], 0);
    EXPECT_DOUBLE_EQ(List("DistX")[11], 0);  // never written
}

TEST_F(StatDistGraphTest, CumulativeBarsGrowToTheRangesTotal) {
    ValuesPage page({{"Lower", "2"}, {"Upper", "5"}, {"\xED\x71", "3"}, {"prob", "0.6"}});
    StatDistGraphFactory(6, 3, nullptr, &page)->Show();
    const std::vector<double> xs = List("DistX"), ys = List("DistY");
    ASSERT_EQ(xs.size(), 5u);
    BcdReal total{};
    const BcdReal lower = Real("2");
    StatPoissonCD(&lower, Real("5"), Real("3"), total);
    EXPECT_DOUBLE_EQ(xs[0], 5);
    EXPECT_NEAR(ys[0], ToDouble(total), 1e-12);
    for (std::size_t i = 1; i < xs.size(); ++i) {
        EXPECT_DOUBLE_EQ(xs[i], double(i) + 1);
        if (i > 1) {
            EXPECT_GT(ys[i], ys[i - 1]);
        }
    }
    EXPECT_NEAR(ys[4], ToDouble(total), 1e-12);  // i = 5
    EXPECT_DOUBLE_EQ(rec.View(kGrfXMin), 2);
    EXPECT_DOUBLE_EQ(rec.View(kGrfXMax), 7);
}

TEST_F(StatDistGraphTest, DensityTemplatesEqualTheEngine) {
    struct Case {
        int family;
        std::vector<std::pair<std::string, std::string>> values;
        const char* i;
        double want;
    };
    const Case cases[] = {
        {5, {{"x", "1"}, {"Numtrial", "10"}, {"pos", "0.3"}}, "4", 0.2001209489},
        {5, {{"x", "1"}, {"Numtrial", "10"}, {"pos", "0.3"}}, "10", 5.9049e-6},
        {6, {{"x", "5"}, {"\xED\x71", "2.5"}}, "3", 0.2137630172},
        {7, {{"x", "5"}, {"pos", "0.25"}}, "3", 0.140625},
        {7, {{"x", "5"}, {"pos", "0.25"}}, "0", 0},
        {9, {{"x", "5"}, {"M", "10"}, {"N", "20"}, {"n", "5"}}, "2", 0.3482972136},
    };
    for (const Case& c : cases) {
        ValuesPage page(c.values);
        auto g = StatDistGraphFactory(c.family, 2, nullptr, &page);
        std::string text;
        if (auto* b = dynamic_cast<StatBinomialDistGraph*>(g.get())) text = b->ProbabilityText();
        if (auto* p = dynamic_cast<StatPoissonDistGraph*>(g.get())) text = p->ProbabilityText();
        if (auto* q = dynamic_cast<StatGeoDistGraph*>(g.get())) text = q->ProbabilityText();
        if (auto* h = dynamic_cast<StatHypergeoDistGraph*>(g.get())) text = h->ProbabilityText();
        ASSERT_FALSE(text.empty());
        g->Show();
        // The bar of i from the lists.
        const std::vector<double> xs = List("DistX"), ys = List("DistY");
        double got = std::nan("");
        for (std::size_t k = 1; k < xs.size(); ++k)
            if (xs[k] == std::atof(c.i)) got = ys[k];
        EXPECT_NEAR(got, c.want, 1e-9) << c.family << " " << c.i << " " << text;
    }
}

// ---- LinRegTTest and ANOVA ----

TEST_F(StatDistGraphTest, LinRegTTestHandsALineAndItsPointsWithItsOwnView) {
    FillList("list1", {"0", "1", "2", "3", "10"});
    FillList("list2", {"1", "3", "5", "7", "21"});
    RunAndGraph(StatCmd::kLinRegTTest, {}, 0);
    ASSERT_NE(rec.records, nullptr);
    const StatPlotData& line = (*rec.records)[0];
    EXPECT_EQ(line.Type, kStatGraphLinearR);
    EXPECT_EQ(line.Formula, "2*x+1");
    EXPECT_EQ(line.Name, "y=2\xEE\x10x+1");
    EXPECT_EQ((*rec.records)[1].Type, kStatGraphScatter);
    EXPECT_EQ((*rec.records)[1].PointCount(), 5);
    // Only its own view: x 0..10 widened by a tenth, y 1..21 by a fifth.
    ASSERT_EQ(rec.views.size(), 1u);
    EXPECT_DOUBLE_EQ(rec.View(kGrfXMin), -1);
    EXPECT_DOUBLE_EQ(rec.View(kGrfXMax), 11);
    EXPECT_NEAR(rec.View(kGrfXDot), 12.0 / 154, 1e-10);
    EXPECT_DOUBLE_EQ(rec.View(kGrfYMin), -3);
    EXPECT_DOUBLE_EQ(rec.View(kGrfYMax), 25);
}

TEST_F(StatDistGraphTest, AnovaWithThreeFactorListsMakesThreeBoxes) {
    FillList("list1", {"1", "2", "3"});
    FillList("list2", {"2", "3", "5"});
    FillList("list3", {"4", "4", "6"});
    StatWizardWindow* w = Wizard();
    ASSERT_NE(w, nullptr);
    Signal(w->CommandPage(), StatWizardId::kList, 11);
    for (int i = 0; i < StatCategoryCount(0); ++i)
        if (StatCategoryCommand(0, i) == StatCmd::kOneWayAnova) {
            w->CommandPage()->ChooseCategory(0);
            w->CommandPage()->ChooseCommand(i);
        }
    Signal(w, StatWizardId::kNext, 8);
    StatInputPage* page = w->InputPage();
    ASSERT_NE(page, nullptr);
    for (int k = 0; k < 3; ++k) page->AnovaField(k)->SelectItem(k + 1);
    Signal(w, StatWizardId::kNext, 8);
    ASSERT_EQ(w->State(), StatWizardState::kResult);
    Signal(w, StatWizardId::kGraph, 8);
    EXPECT_EQ(rec.prepareCount, 6);
    for (int k = 0; k < 9; ++k) {
        const StatGraphSetting& s = rec.settings[std::size_t(k)];
        EXPECT_EQ(s.on, k < 3 ? 1 : 0) << k;
        if (k >= 3) continue;
        EXPECT_EQ(s.type, kStatGraphMedBox);
        EXPECT_EQ(std::string(s.xName), std::string(s.yName));
        EXPECT_EQ(std::string(s.freqName), "1");
    }
    ASSERT_NE(rec.records, nullptr);
    int boxes = 0;
    for (const StatPlotData& r : *rec.records) boxes += r.Type == kStatGraphMedBox;
    EXPECT_EQ(boxes, 3);
    EXPECT_EQ((*rec.records)[1].Type, kStatGraphMedBox);
    EXPECT_EQ((*rec.records)[3].Type, kStatGraphMedBox);
}

}  // namespace
}  // namespace tl
