// finCalc and getFinVal typed into Main: the text goes through the entry row's
// own evaluation and the answer comes back as the row shows it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <string_view>

#include "algebra/kernel/cas_modes.h"
#include "base/setup_flags.h"
#include "main_fixture.h"

namespace tl {
namespace {

class MainFinCalcTest : public MainFixture {
protected:
    MainFinCalcTest() {
        OsDefaultSetupFlags();
        area_ = Launch();
    }

    std::string Eval(std::string_view typed) {
        if (area_ == nullptr) return "no Main";
        MthLineField* entry = area_->Row(0);
        entry->GetEditor()->SetText(MbString(std::string(typed).c_str()), false);
        MbString result;
        if (!entry->Evaluate(result, false, false)) return "";
        return result.Text() ? result.Text() : "";
    }

    // The code of a line that ends in an error.
    static int Code(std::string_view typed) {
        MbString text;
        int position = 0;
        return MthFieldGlobals().services.evalLine(MbString(std::string(typed).c_str()), text,
                                                   &position);
    }

    MainWorkArea* area_ = nullptr;
};

// The answers are the engine's: simple interest 1000 x 10% x 100 / 365 (and
// / 360), the payment of a 30-year loan of 100000 at 6%, the price of a
// 10-period bond at a 6% yield with a 5% coupon, straight-line and
// sum-of-the-years' depreciation of 1000 over 5 years, the break-even
// quantity 400 / (10 - 6).
TEST_F(MainFinCalcTest, TypedCallsGiveTheEngineAnswers) {
    const std::pair<const char*, const char*> cases[] = {
        {"finCalc(\"si\",\"si\",{100,10,1000})", "-27.39726027397"},
        {"finCalc(0,0,{100,10,1000},{\"360\"})", "-27.77777777778"},
        {"finCalc(\"CI\",\"Pmt\",{360,6,100000,0,0,12,12})", "-599.550525152753"},
        {"finCalc(1,3,{360,6,100000,0,0,12,12})", "-599.550525152753"},
        {"finCalc(8,0,{0,0,10,100,5,0,6},{\"365\",\"annual\",\"term\"})", "-92.6399129486"},
        {"finCalc(7,0,{5,0,1000,0,1,12})", "{200,800,1}"},
        {"finCalc(7,2,{5,0,1000,0,1,12})", "{333.333333333333,666.666666666667,1}"},
        {"finCalc(9,4,{10,6,400,0,0,0,0},{\"profit\"})", "100"},
        // A list member runs element by element, the options applying to each.
        {"finCalc(0,0,{100,{10,20},1000},{\"360\"})", "{-27.77777777778,-55.55555555556}"},
        // A distribution the statistics engine has no form for stays as typed.
        {"finCalc(98,20,{1,2,3,4})", "finCalc(98,20,{1,2,3,4})"},
    };
    for (const auto& [typed, expected] : cases) EXPECT_EQ(Eval(typed), expected) << typed;
    // The yield back from the rounded price.
    const std::string yield =
        Eval("finCalc(8,1,{0,0,10,100,5,-92.639913,0},{\"365\",\"annual\",\"term\"})");
    EXPECT_NEAR(std::stod(yield), 6.0, 1e-6) << yield;
    EXPECT_NEAR(std::stod(Eval("finCalc(98,6,{-1,1,1,0})")), 0.682689492137, 1e-9);
}

TEST_F(MainFinCalcTest, FailingCallsGiveTheirError) {
    const std::pair<const char*, int> cases[] = {
        {"finCalc(9,0,{1,2,3,4,5,6})", 45},
        {"finCalc(9,0,{1,2,3,4,5,6,7,8})", 43},
        {"finCalc(0,0,{{1,2},{3,4,5},1})", 9},
        {"finCalc(0,0,{{},1,1})", 9},
        {"finCalc(17,0,{1,2,3})", 16},
        {"finCalc(0,0,5)", 43},
        {"finCalc(0,0,{100,10,1000},{\"366\"})", 16},
        {"getFinVal(8)", 16},
        {"getFinVal(0,2)", 16},
        {"getFinVal(1,2,3)", 45},
    };
    for (const auto& [typed, code] : cases) EXPECT_EQ(Code(typed), code) << typed;
}

TEST_F(MainFinCalcTest, GetFinValReadsAndStoresSettings) {
    EXPECT_EQ(Eval("getFinVal(7,2)"), "0");
    EXPECT_EQ(Eval("getFinVal(7)"), "2");
    // The stored 360-day year reaches a three-argument call.
    EXPECT_EQ(Eval("getFinVal(1,1)"), "0");
    EXPECT_EQ(Eval("finCalc(\"si\",\"si\",{100,10,1000})"), "-27.77777777778");
}

// Binomial n = 10, p = 0.5: P(X <= 4) = 0.376953125, so 0.377 needs 5 and
// 0.376 only 4; the note shows both. 0.6 and 0.5 both need 5: no note.
TEST_F(MainFinCalcTest, InverseCountNotesTheLowerProbability) {
    char note[256] = {};
    CasResetResultNote(1);
    ASSERT_EQ(Code("finCalc(99,3,{0.377,10,0.5})"), 0);
    ASSERT_NE(CasGetResultNote(note, sizeof note), 0);
    EXPECT_STREQ(note,
                 "     prob = 0.377\n     xInv = 5\n--------------------\n"
                 "prob-1\xEE\x03\xEC\xEB"
                 "3 = 0.376\n    *xInv = 4");
    CasResetResultNote(1);
    ASSERT_EQ(Code("finCalc(99,3,{0.6,10,0.5})"), 0);
    EXPECT_EQ(CasGetResultNote(note, sizeof note), 0);
    EXPECT_EQ(CasResultNoteValue(), 1);
    // Notes not wanted: none is made.
    CasResetResultNote(0);
    ASSERT_EQ(Code("finCalc(99,3,{0.377,10,0.5})"), 0);
    EXPECT_EQ(CasGetResultNote(note, sizeof note), 0);
}

}  // namespace
}  // namespace tl
