// Texts fitted to a width, mode-driven texts and the fit plan behind them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "number_text_support.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_format.h"
#include "numbers/number_fit_plan.h"

namespace tl::test {
namespace {

using BcdToTextFullTest = NumberTextTest;
using BcdFormatByModeTest = NumberTextTest;
using TxtNumberToTextTest = NumberTextTest;

BcdReal Special(void (*make)(BcdReal&)) {
    BcdReal r{};
    make(r);
    return r;
}

std::string Full(const BcdReal& x, int w, int f, int g, int plus = 0) {
    char out[kBcdTextCapacity];
    EXPECT_EQ(BcdToTextFull(x, out, w, f, g, plus), 1);
    return Spell(out);
}

TEST_F(BcdToTextFullTest, FitsRealsToTheWidth) {
    struct Case {
        BcdReal x;
        int w, f, g;
        const char* want;
    } cases[] = {
        {Real(false, "314159265358979", 0), 6, kBcdModeNormal1, 0, "3.1416"},
        {Real(false, "15", 0), 10, kBcdModeFix, 3, "1.5"},  // Fix zeros go when the text fits
        {Real(false, "1", 5), 6, kBcdModeNormal1, 0, "100000"},
        {Real(false, "1234567", 6), 6, kBcdModeNormal1, 0, "1.2{E}{+}6"},
        {Real(false, "123456", -4), 8, kBcdModeNormal2, 0, "1.234{E}{-}4"},
        {Real(false, "1", -3), 10, kBcdModeFix, 2, "0"},  // 0.00 reads back as 0
        {Real(false, "12345", 2), 10, kBcdModeFix, 2, "123.45"},
        {Real(false, "1", 2), 10, kBcdModeFix, 2, "100"},                // integer digits stay
        {Real(true, "1234567", 6), 6, kBcdModeNormal1, 0, "-1{E}{+}6"},  // the sign takes a place
        {Real(false, "123456", 5), 6, kBcdModeNormal1, 0, "123460"},     // exactly fills the width
        {Real(false, "12345678", 7), 8, kBcdModeFix, 2, "12345680"},  // seven digits fill the width
        {Real(false, "123456789", 2), 7, kBcdModeNormal1, 0, "123.457"},
        {Real(true, "5", -1), 2, kBcdModeNormal1, 0, "0"},  // "-0" is not shown
        {Real(false, "25", 20), 7, kBcdModeSci, 4, "2.5{E}{+}20"},
        {Real(false, "1", -120), 6, kBcdModeNormal1, 0, "1{E}{-}120"},
        // No room left for a mantissa: the exponent part alone remains.
        {Real(true, "1", -120), 5, kBcdModeNormal1, 0, "{E}{-}120"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Full(c.x, c.w, c.f, c.g), c.want)
            << Describe(c.x) << " w=" << c.w << " f=" << c.f;
}

TEST_F(BcdToTextFullTest, SpecialValuesAreCutWithTheEllipsis) {
    EXPECT_EQ(Full(Special(BcdSetUndefined), 5, kBcdModeNormal1, 0), "Unde{...}");
    EXPECT_EQ(Full(Special(BcdSetUndefined), 9, kBcdModeNormal1, 0), "Undefined");
    EXPECT_EQ(Full(Special(BcdMakeNegInf), 5, kBcdModeFix, 2), "-{inf}");
    EXPECT_EQ(Full(Special(BcdMakePosInf), 1, kBcdModeSci, 2, 1), "{...}");
}

TEST_F(BcdToTextFullTest, CuttingNeverSplitsATwoByteCharacter) {
    // "-1.5E-7": the cut falls on the marker, which goes whole.
    char text[kBcdTextCapacity];
    std::strcpy(text, Hh("-1.5{E}{-}7").c_str());
    BcdTextCutToWidth(text, 5);
    EXPECT_EQ(Spell(text), "-1.5{...}");
    std::strcpy(text, Hh("{inf}{inf}{inf}").c_str());
    BcdTextCutToWidth(text, 2);
    EXPECT_EQ(Spell(text), "{inf}{...}");
    EXPECT_EQ(BcdTextCharCount(text), 2);
    std::strcpy(text, "abc");
    BcdTextCutToWidth(text, 3);
    EXPECT_STREQ(text, "abc");
    BcdTextCutToWidth(text, 3, true);
    EXPECT_EQ(Spell(text), "ab{...}");
}

TEST_F(BcdToTextFullTest, UnknownStyleWritesNothing) {
    char out[kBcdTextCapacity] = "keep";
    EXPECT_EQ(BcdToTextFull(Real(false, "5", 0), out, 6, 4, 0, 0), kBcdClassFinite);
    EXPECT_STREQ(out, "keep");
    BcdToTextFullZ(Real(false, "5", 0), out, 6, 7, 0);
    EXPECT_STREQ(out, "");
}

TEST_F(BcdToTextFullTest, FixReadsItsTextBackThroughTheTokenizerHook) {
    // A tokenizer that fails leaves the rounded value as it was.
    static int calls = 0;
    calls = 0;
    BcdTextHooks hooks{};
    hooks.toTokens = [](const char*, char*, int) { return ++calls, 41; };
    BcdSetTextHooks(hooks);
    EXPECT_EQ(Full(Real(false, "1", -3), 10, kBcdModeFix, 2), "1{E}{-}3");
    EXPECT_EQ(calls, 1);
    BcdResetTextHooks();
    EXPECT_EQ(Full(Real(false, "1", -3), 10, kBcdModeFix, 2), "0");
}

TEST_F(BcdFormatByModeTest, WidthChoosesModeAndDigits) {
    struct Case {
        BcdReal x;
        int w, mode, g;
        const char* want;
    } cases[] = {
        {Real(false, "123456789", 2), 3, kBcdModeFix, 2, "123.46"},  // Fix ignores the width
        {Real(false, "15", 0), 8, kBcdModeNormal1, 0, "1.5"},
        {Real(false, "123456789", 2), 6, kBcdModeNormal1, 0, "123.46"},
        {Real(false, "999996", 0), 6, kBcdModeNormal1, 0, "10.000"},
        {Real(false, "12345678", 7), 6, kBcdModeNormal1, 0, "1.2{E}{+}7"},
        {Real(false, "123456", -5), 8, kBcdModeNormal1, 0, "1.235{E}{-}5"},
        {Real(true, "25", 0), 8, kBcdModeSci, 0, "-2.50{E}{+}0"},
        {Real(false, "25", 0), 8, kBcdModeSci, 2, "2.5{E}{+}0"},
        {Real(false, "3", 0), 3, kBcdModeNormal2, 0, "3"},
        {Special(BcdSetUndefined), 3, kBcdModeNormal1, 0, "Undefined"},
        // A column's width: 1/3 takes the decimals that fit; 9.996 is whole at
        // 5 places, and at 4 rounding to two decimals would carry into 10.00,
        // so it shows one; an exponent past 9 goes to Sci with what fits.
        {Real(false, "3333333333", -1), 6, kBcdModeNormal1, 0, "0.3333"},
        {Real(false, "9996", 0), 5, kBcdModeNormal1, 0, "9.996"},
        {Real(false, "9996", 0), 4, kBcdModeNormal1, 0, "10.0"},
        {Real(false, "123456789012", 11), 8, kBcdModeNormal1, 0, "1.23{E}{+}11"},
        {Real(false, "9996", 0), 2, kBcdModeFix, 3, "9.996"},
    };
    for (const auto& c : cases) {
        char out[kBcdTextCapacity];
        EXPECT_EQ(BcdFormatByMode(c.x, out, c.w, c.mode, c.g), 0);
        EXPECT_EQ(Spell(out), c.want) << Describe(c.x) << " w=" << c.w << " mode=" << c.mode;
    }
}

TEST(NumberFitPlanTest, AnalyzesCarryAndExponentLength) {
    NumberFitPlan plan;
    NumberFitPlan::Analyze(plan, Real(true, "999960", 9));
    EXPECT_TRUE(plan.valid);
    EXPECT_EQ(plan.sign, 1);
    EXPECT_EQ(plan.exponentDigits, 1);
    EXPECT_EQ(plan.significant, 5);
    EXPECT_EQ(plan.carryPosition, 4);  // four 9s, then a 6
    EXPECT_EQ(plan.carryDecimals, -6);
    EXPECT_EQ(plan.exponentLengthChange, 1);

    NumberFitPlan::Analyze(plan, Real(false, "9940", -10));
    EXPECT_EQ(plan.carryPosition, 1);  // only rounding to one digit carries
    EXPECT_EQ(plan.exponentLengthChange, -1);
    EXPECT_EQ(plan.exponentDigits, 2);

    NumberFitPlan::Analyze(plan, Real(false, "12", 0));
    EXPECT_EQ(plan.carryPosition, -1000);
    NumberFitPlan::Analyze(plan, Special(BcdMakePosInf));
    EXPECT_FALSE(plan.valid);
    int mode = 2, digits = 0;
    NumberFitPlan::Fit(plan, mode, digits, 3, 0);
    EXPECT_EQ(mode, 2);
}

TEST(NumberFitPlanTest, FollowsTheWidthRules) {
    struct Case {
        BcdReal x;
        int width, mode, digits, noSwitch;
        int wantMode, wantDigits;
    } cases[] = {
        // Six integer digits in five places: not even the integer part fits.
        {Real(false, "12", 5), 5, 2, 0, 0, 1, 1},
        // The same without switching stays as it was.
        {Real(false, "12", 5), 5, 2, 0, 1, 2, 0},
        // 9.96E-10 at two digits carries to 1.0E-9: the exponent loses a place,
        // so two digits fit in seven.
        {Real(false, "996", -10), 7, 1, 0, 0, 1, 2},
        // A value between the limits that fits is left alone.
        {Real(false, "25", 0), 8, 3, 5, 0, 3, 5},
    };
    for (const Case& c : cases) {
        NumberFitPlan plan;
        NumberFitPlan::Analyze(plan, c.x);
        int mode = c.mode, digits = c.digits;
        NumberFitPlan::Fit(plan, mode, digits, c.width, c.noSwitch);
        EXPECT_EQ(mode, c.wantMode) << Describe(c.x) << " w=" << c.width;
        EXPECT_EQ(digits, c.wantDigits) << Describe(c.x) << " w=" << c.width;
    }
}

TEST(NumberFitPlanTest, SciLosesADigitWhenACarryLengthensTheExponent) {
    // 9.9996E9 at three digits is 1.00E10: the exponent takes two places.
    NumberFitPlan plan;
    NumberFitPlan::Analyze(plan, Real(false, "99996", 9));
    int mode = 1, digits = 0;
    NumberFitPlan::Fit(plan, mode, digits, 7, 0);
    EXPECT_EQ(digits, 2);
}

TEST_F(TxtNumberToTextTest, FollowsTheNumberFormatSetting) {
    static int flags[2];
    BcdTextHooks hooks{};
    hooks.setupFlag = [](int n) { return flags[n]; };
    BcdSetTextHooks(hooks);
    const BcdReal x = Real(false, "1", -3);
    const struct {
        int format, digits;
        const char* want;
    } cases[] = {{0, 0, "1{E}{-}3"}, {0, 2, "0.001"}, {1, 4, "0.0010"}, {2, 2, "1.0{E}{-}3"}};
    for (const auto& c : cases) {
        flags[0] = c.format;
        flags[1] = c.digits;
        char out[kBcdTextCapacity];
        TxtNumberToText(x, out);
        EXPECT_EQ(Spell(out), c.want) << c.format << "/" << c.digits;
    }
    BcdResetTextHooks();
    char out[kBcdTextCapacity];
    TxtNumberToText(x, out);
    EXPECT_EQ(Spell(out), "1{E}{-}3");  // the default setting is Normal 1
}

}  // namespace
}  // namespace tl::test
