// Result pages by kind: the lines each kind shows, the Mode lines, the linear
// form switch, the number format, the sink of the result window and the
// "Stat Calculation" dialog against a golden.
#include "apps/statistics/stat_result_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_list.h"
#include "base/setup_flags.h"
#include "gui/gui_list_box.h"
#include "gui/gui_widget_paint.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"
#include "stat_app_fixture.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"
#include "support/pbm_golden.h"

namespace tl {
namespace {

// A page's lines as "label|value" with the relation sign in front of the value.
std::vector<std::string> Lines(const StatResultPage& page) {
    std::vector<std::string> out;
    const std::string& l = page.LabelColumn();
    const std::string& v = page.ValueColumn();
    if (l.empty() && v.empty()) return out;
    std::size_t li = 0, vi = 0;
    while (true) {
        const std::size_t le = l.find('\r', li), ve = v.find('\r', vi);
        out.push_back(l.substr(li, le - li) + "|" + v.substr(vi, ve - vi));
        if (le == std::string::npos || ve == std::string::npos) break;
        li = le + 1;
        vi = ve + 1;
    }
    return out;
}

std::vector<std::string> Labels(const StatResultPage& page) {
    std::vector<std::string> out;
    const std::string& l = page.LabelColumn();
    if (l.empty()) return out;
    for (std::size_t i = 0;;) {
        const std::size_t e = l.find('\r', i);
        out.push_back(l.substr(i, e - i));
        if (e == std::string::npos) break;
        i = e + 1;
    }
    return out;
}

class RecordingSink : public StatResultLineSink {
public:
    void BeginPage(const char* title, const char* formula) override {
        begun.push_back(std::string(title) + "/" + (formula ? formula : "(none)"));
    }
    void AddLine(const char* label, int relation, const char* value) override {
        lines.push_back(std::string(label) + "|" + std::to_string(relation) + "|" + value);
    }
    std::vector<std::string> begun;
    std::vector<std::string> lines;
};

class StatResultPageTest : public StatAppFixture {
protected:
    static BcdReal Real(const char* text) { return OsRealFromText(text); }
    // Reals 0, 1, 2... from `first` on.
    static void Fill(StatCalcSetup& s, int offset, const std::vector<const char*>& reals) {
        for (std::size_t i = 0; i < reals.size(); ++i)
            s.values.SetAt(offset + int(i) * kStatSlotBytes, Real(reals[i]));
    }
    static void Header(StatCalcSetup& s, std::uint8_t a, std::uint8_t b, int alternative) {
        std::uint8_t* p = s.values.Bytes();
        p[0] = a;
        p[1] = b;
        for (int i = 0; i < 4; ++i) p[4 + i] = std::uint8_t(alternative >> (8 * i));
    }
    // The page of the set-up, kept alive by the fixture's tree.
    StatResultPage* Page(const StatCalcSetup& s) {
        StatResultPage* page = StatResultPage::CreateDialog(s);
        pm->GuiObject::Add(page, false);
        return page;
    }
    static std::string Value(const BcdReal& x) {
        char text[kBcdTextCapacity] = {};
        BcdToTextNormalZ(x, text);
        return text;
    }
    static std::string ResultVar(StatResult r) {
        BcdReal x{};
        if (!StatReadResultVar(StatResultCode(r), x)) return "missing";
        return Value(x);
    }
    // A one-variable run on 1..n of folder main.
    void RunOneVariable(int n, StatCalcSetup& s) {
        std::vector<std::string> data;
        for (int i = 1; i <= n; ++i) data.push_back(std::to_string(i));
        MakeList("main", "data", data);
        s.SetXList("main", "data", true);
        s.SetYList("main", "", false);
        s.SetFreq(nullptr, nullptr, 1, false);
        s.SetKind(kStatKindOneVar, false);
        ASSERT_EQ(s.Run(true), 0);
    }
};

TEST_F(StatResultPageTest, EightyModesShowOneLineThatPointsAtModeStat) {
    for (int n : {79, 80}) {
        SCOPED_TRACE(n);
        StatCalcSetup s;
        RunOneVariable(n, s);
        ASSERT_EQ(StatResultListLength(StatResultCode(StatResult::kModeList)), n);
        StatResultPage* page = Page(s);
        EXPECT_EQ(page->BuildError(), 0);
        EXPECT_EQ(page->TitleText(), "One-Variable");
        std::vector<std::string> modes;
        for (const std::string& line : Lines(*page))
            if (line.rfind("Mode|", 0) == 0) modes.push_back(line);
        if (n == 80) {
            EXPECT_EQ(modes, std::vector<std::string>{"Mode|= \xEE\x86 ModeStat"});
        } else {
            ASSERT_EQ(modes.size(), 79u);
            EXPECT_EQ(modes.front(), "Mode|=1");
            EXPECT_EQ(modes.back(), "Mode|=79");
        }
        const std::vector<std::string> labels = Labels(*page);
        ASSERT_GE(labels.size(), 13u);
        EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 11),
                  (std::vector<std::string>{"\xEE\x0C", "\xEC\x78x", "\xEC\x78x\xED\xF2",
                                            "\xED\x78\xED\xE6", "s\xED\xE6", "n", "minX",
                                            "Q\xEC\xF1", "Med", "Q\xEC\xF3", "maxX"}));
        EXPECT_EQ(labels[labels.size() - 2], "ModeN");
        EXPECT_EQ(labels.back(), "ModeF");
        delete page;
    }
}

TEST_F(StatResultPageTest, AModeStatOfAnotherTypeFailsTheOneVariablePage) {
    StatCalcSetup s;
    RunOneVariable(3, s);
    // A matrix where the modes belong.
    char folder[9] = "system", name[9] = {};
    OsCodeName(StatResultCode(StatResult::kModeList), name);
    McsDeleteVar(folder, name);
    ASSERT_EQ(OsCreateMatrix(folder, name, 12, 1, 1, 1), 0);
    script.Then([&s] {
        StatResultPage* page = StatResultPage::CreateDialog(s);
        EXPECT_EQ(page->BuildError(), 32);
        EXPECT_EQ(Labels(*page).back(), "maxX");  // no ModeN, no ModeF
        EXPECT_EQ(page->RunUnlessFailed(), 0);    // destroyed, not run
    });
    AnswerBox();
    script.Run(*pm);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(StatResultPageTest, SwitchingTheLinearFormExchangesAAndBAndRewritesTheResults) {
    StatCalcSetup s;
    s.SetKind(kStatKindLinearAB, false);
    // slope, intercept, ... r, r², MSe
    Fill(s, 0, {"2", "5", "0", "0", "0", "0.9", "0.81", "0.25"});
    StatResultPage* page = Page(s);
    EXPECT_EQ(OsGetSetupFlag(kFlagRegression), 1);
    EXPECT_EQ(Lines(*page), (std::vector<std::string>{"a|=5", "b|=2", "r|=0.9", "r\xED\xF2|=0.81",
                                                      "MSe|=0.25"}));
    EXPECT_EQ(ResultVar(StatResult::kACoef), "5");
    EXPECT_EQ(ResultVar(StatResult::kBCoef), "2");
    ASSERT_NE(page->FormList(), nullptr);
    EXPECT_EQ(page->FormList()->SelectedIndex(), 1);

    GuiMessage m;
    m.type = GuiSignalType(StatResultPage::kFormListId, 13);
    m.data = 1;  // "y=a·x+b"
    page->Message(m);
    EXPECT_EQ(Lines(*page), (std::vector<std::string>{"a|=2", "b|=5", "r|=0.9", "r\xED\xF2|=0.81",
                                                      "MSe|=0.25"}));
    EXPECT_EQ(StatReadCalcKind(), kStatKindLinear);
    EXPECT_EQ(StatReadCalcFlags(), 0u);
    EXPECT_EQ(ResultVar(StatResult::kACoef), "2");
    EXPECT_EQ(ResultVar(StatResult::kBCoef), "5");
    EXPECT_EQ(OsGetSetupFlag(kFlagRegression), 0);
    EXPECT_EQ(page->FormList()->SelectedIndex(), 0);
    // Picking the form already shown changes nothing.
    page->Message(m);
    EXPECT_EQ(ResultVar(StatResult::kACoef), "2");
    delete page;

    // Another kind's page does not answer the form list.
    StatCalcSetup other;
    other.SetKind(kStatKindMedMed, false);
    StatResultPage* medmed = Page(other);
    m.data = 2;
    medmed->Message(m);
    EXPECT_EQ(StatReadCalcKind(), kStatKindLinear);
    EXPECT_EQ(medmed->FormulaText(), "y=a\xEE\x92x+b");
    delete medmed;
}

TEST_F(StatResultPageTest, ValuesFollowTheNumberFormatAndErrorsShowEmpty) {
    struct FormatCase {
        int mode, digits;
        const char* value;
        const char* shown;
    };
    const FormatCase cases[] = {
        {1, 2, "0.5", "=0.50"},
        {1, 2, "3", "=3.00"},
        {0, 0, "0.123456789012", "=0.123456789"},  // nine significant digits
        {0, 0, "2", "=2"},
        {2, 3, "1234", "=1.23\xEE\x03\xEC\xEA" "3"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.shown);
        OsSetSetupFlag(kFlagNumberMode, std::uint8_t(c.mode));
        OsSetSetupFlag(kFlagNumberDetail, std::uint8_t(c.digits));
        StatCalcSetup s;
        s.SetKind(118, false);
        Fill(s, 0, {c.value});
        StatResultPage* page = Page(s);
        EXPECT_EQ(Lines(*page), std::vector<std::string>{std::string("prob|") + c.shown});
        delete page;
    }
    OsSetSetupFlag(kFlagNumberMode, 0);
    StatCalcSetup s;
    s.SetKind(119, false);
    Fill(s, 0, {"0.5", "1", "2"});
    BcdReal undefined{};
    BcdMakeError(14, undefined);
    s.values.Set(1, undefined);
    StatResultPage* page = Page(s);
    EXPECT_EQ(Lines(*page), (std::vector<std::string>{"prob|=0.5", "zLower|=", "zUpper|=2"}));
    delete page;
}

TEST_F(StatResultPageTest, KindsWithoutAPageBuildNothing) {
    for (int kind : {0, 15, 20, 99, 123, 144}) {
        SCOPED_TRACE(kind);
        StatCalcSetup s;
        s.SetKind(kind, false);
        StatResultPage* page = Page(s);
        EXPECT_EQ(page->TitleText(), "");
        EXPECT_TRUE(Lines(*page).empty());
        EXPECT_EQ(page->BuildError(), 0);
        delete page;
    }
}

TEST_F(StatResultPageTest, TestPagesShowTheirFormAlternativeAndOptionalLines) {
    struct TestCase {
        int kind;
        std::uint8_t flagA, flagB;
        int alternative;
        const char* formula;
        std::vector<std::string> labels;
        const char* firstLine;
    };
    const TestCase cases[] = {
        {100, 1, 0, 2, "Data=Variable", {"\xED\x72", "z", "prob", "\xEE\x0C", "n"}, "\xED\x72|>0"},
        {100, 0, 0, 1, "Data=List", {"\xED\x72", "z", "prob", "\xEE\x0C", "s\xED\xE6", "n"},
         "\xED\x72|\xEE\x11" "0"},
        {104, 1, 0, 3, "Data=Variable", {"\xED\x72", "t", "prob", "\xEE\x0C", "s\xED\xE6", "n"},
         "\xED\x72|<0"},
        {105, 0, 1, 1, "Data=List",
         {"\xED\x72\xEC\xF1", "t", "prob", "df", "\xEE\x0C\xEC\xF1", "\xEE\x0C\xEC\xF2",
          "s\xED\xE6\xEC\xF1", "s\xED\xE6\xEC\xF2", "sp\xED\xE6", "n\xEC\xF1", "n\xEC\xF2"},
         "\xED\x72\xEC\xF1|\xEE\x11\xED\x72\xEC\xF2"},
        {105, 0, 0, 1, "Data=List",
         {"\xED\x72\xEC\xF1", "t", "prob", "df", "\xEE\x0C\xEC\xF1", "\xEE\x0C\xEC\xF2",
          "s\xED\xE6\xEC\xF1", "s\xED\xE6\xEC\xF2", "n\xEC\xF1", "n\xEC\xF2"},
         nullptr},
        {117, 1, 1, 0, "Data=Variable",
         {"Lower", "Upper", "df", "\xEE\x0C\xEC\xF1", "\xEE\x0C\xEC\xF2", "s\xED\xE6\xEC\xF1",
          "s\xED\xE6\xEC\xF2", "sp\xED\xE6", "n\xEC\xF1", "n\xEC\xF2"},
         "Lower|=0"},
        {120, 0, 0, 0, "", {"x\xEC\xF1InvN", "x\xEC\xF2InvN"}, nullptr},
        {120, 1, 0, 0, "", {"x\xEC\xF1InvN"}, nullptr},
        {143, 0, 0, 0, "", {"\xED\x7C\xED\xF2", "prob", "df"}, nullptr},
        {111, 0, 0, 0, "",
         {"A df", "A MS", "A SS", "A F", "A p", "B df", "B MS", "B SS", "B F", "B p", "Errdf",
          "ErrMS", "ErrSS"},
         nullptr},
    };
    for (const TestCase& c : cases) {
        SCOPED_TRACE(c.kind);
        StatCalcSetup s;
        s.SetKind(c.kind, false);
        Header(s, c.flagA, c.flagB, c.alternative);
        const int lead = (c.kind == 120 || c.kind == 117) ? 4 : (c.kind >= 109 && c.kind != 143 ? 0 : 8);
        if (c.kind != 143 && c.kind != 111) Fill(s, lead, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
        StatResultPage* page = Page(s);
        EXPECT_EQ(page->FormulaText(), c.formula);
        EXPECT_EQ(Labels(*page), c.labels);
        if (c.firstLine) EXPECT_EQ(Lines(*page).front(), c.firstLine);
        delete page;
    }
}

TEST_F(StatResultPageTest, TheLinRegTTestHypothesisFollowsTheAlternative) {
    const struct {
        int alternative;
        const char* line;
    } cases[] = {
        {1, "\xED\x68\xEE\x11" "0 &|\xED\x77\xEE\x11" "0"},
        {2, "\xED\x68>0 &|\xED\x77>0"},
        {3, "\xED\x68<0 &|\xED\x77<0"},
        {7, "\xED\x68\xEE\x11" "0 &|\xED\x77\xEE\x11" "0"},
    };
    for (const auto& c : cases) {
        StatCalcSetup s;
        s.SetKind(106, false);
        for (int i = 0; i < 4; ++i) s.values.Bytes()[i] = std::uint8_t(c.alternative >> (8 * i));
        Fill(s, 4, {"1.5", "0.2", "8", "1", "2", "0.3", "0.9", "0.81", "0.1"});
        StatResultPage* page = Page(s);
        const std::vector<std::string> lines = Lines(*page);
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[0], c.line);
        EXPECT_EQ(lines[1], "t|=1.5");
        EXPECT_EQ(lines[9], "SEb|=0.1");
        EXPECT_EQ(page->FormulaText(), "\xED\x5B=a+b\xEE\x92x");
        delete page;
    }
}

TEST_F(StatResultPageTest, ASinkTakesTheLinesInsteadOfWidgets) {
    RecordingSink sink;
    StatResultPage page(&sink);
    EXPECT_EQ(page.PageType(), StatResultPageType::kSheet);
    StatCalcSetup s;
    s.SetKind(102, false);
    s.values.Bytes()[0] = 3;
    Fill(s, 4, {"0.5", "1.25", "0.2", "0.6", "40"});
    page.Build(s, false);
    EXPECT_EQ(sink.begun, std::vector<std::string>{"One-Prop ZTest/(none)"});
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"Prop|3|0.5", "z|0|1.25", "prob|0|0.2",
                                                     "\xEE\x0E|0|0.6", "n|0|40"}));
    EXPECT_EQ(page.Find(GuiButtonId::kOk, true), nullptr);
}

TEST_F(StatResultPageTest, TheOneVariableDialogMatchesItsGolden) {
    StatCalcSetup s;
    RunOneVariable(8, s);
    StatResultPage* page = StatResultPage::CreateDialog(s);
    script.Then([this] {
        GuiRepaint(pm);
        EXPECT_TRUE(test::MatchesGolden(Raster(), "stat_result_one_variable"));
    });
    script.Then([page] { PushPress(page->Find(GuiButtonId::kOk, true)); });
    script.Ticks(2);
    EXPECT_EQ(script.RunModal(*page), GuiButtonId::kOk);
}

}  // namespace
}  // namespace tl
