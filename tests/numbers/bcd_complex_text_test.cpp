// Texts of complex numbers in rectangular and polar form.
#include <gtest/gtest.h>

#include <string>

#include "number_text_support.h"
#include "numbers/bcd_complex_text.h"
#include "numbers/bcd_format.h"

namespace tl::test {
namespace {

using BcdComplexTextTest = NumberTextTest;

BcdReal R(const char* digits, int e, bool negative = false) {
    return Real(negative, digits, e);
}

BcdReal ErrorValue(int code) {
    BcdReal r{};
    BcdMakeError(code, r);
    return r;
}

BcdReal Undefined() {
    BcdReal r{};
    BcdSetUndefined(r);
    return r;
}

const BcdReal kZero = Real(false, "0", 0);

template <typename F>
std::string Text(F format) {
    char out[kBcdTextCapacity];
    format(out);
    return Spell(out);
}

TEST_F(BcdComplexTextTest, RectangularInTheDisplayFormats) {
    const BcdComplex i{kZero, R("1", 0)};
    const BcdComplex threeMinusTwoI{R("3", 0), R("2", 0, true)};
    const BcdComplex threePlusI{R("3", 0), R("1", 0)};
    const BcdComplex real3{R("3", 0), kZero};
    const BcdComplex imagError{R("3", 0), ErrorValue(16)};
    const BcdComplex minusI{kZero, R("1", 0, true)};

    EXPECT_EQ(Text([&](char* o) { BcdComplexToText(i, o, kBcdNormal1); }), "{i}");
    EXPECT_EQ(Text([&](char* o) { BcdComplexToText(threeMinusTwoI, o, kBcdNormal1); }), "3-2{i}");
    EXPECT_EQ(Text([&](char* o) { BcdComplexToText(real3, o, kBcdNormal1); }), "3");
    EXPECT_EQ(Text([&](char* o) { BcdComplexToText(imagError, o, kBcdNormal1); }), "Error");
    EXPECT_EQ(Text([&](char* o) { BcdComplexToText(minusI, o, kBcdNormal1); }), "-1{i}");
    EXPECT_EQ(Text([&](char* o) { BcdComplexToText(threePlusI, o, kBcdNormal1); }), "3+1{i}");
    EXPECT_EQ(Text([&](char* o) { BcdComplexToTextNormal(threePlusI, o); }), "3{+}{i}");
    EXPECT_EQ(Text([&](char* o) { BcdComplexToTextNormal(threeMinusTwoI, o); }), "3-2{i}");
    EXPECT_EQ(Text([&](char* o) { BcdComplexToTextNormal(i, o); }), "{i}");
    // Fix and Sci keep a coefficient of 1.
    EXPECT_EQ(Text([&](char* o) { BcdComplexToTextB(i, o, 1); }), "1.0{i}");
    EXPECT_EQ(Text([&](char* o) { BcdComplexToTextB(threeMinusTwoI, o, 2); }), "3.00-2.00{i}");
    EXPECT_EQ(Text([&](char* o) { BcdComplexToTextC(threePlusI, o, 2); }),
              "3.0{E}{+}0+1.0{E}{+}0{i}");
    // An undefined real part is all that is shown.
    EXPECT_EQ(Text([&](char* o) {
                  BcdComplexToTextZ({Undefined(), R("1", 0)}, o, kBcdNormal2);
              }),
              "Undefined");
}

TEST_F(BcdComplexTextTest, RectangularInAWidth) {
    const BcdComplex z{R("314159265358979", 0), R("271828182845905", 0, true)};
    EXPECT_EQ(Text([&](char* o) { BcdComplexToTextDigits(z, o, 20, kBcdModeNormal1, 0); }),
              "3.141592654-2.71828{...}");
    EXPECT_EQ(Text([&](char* o) { BcdComplexToTextDigits(z, o, 6, kBcdModeNormal1, 0); }),
              "3.141{...}");
    EXPECT_EQ(Text([&](char* o) {
                  BcdComplexToTextDigits({R("15", 0), R("25", 0)}, o, 12, kBcdModeFix, 2);
              }),
              "1.5+2.5{i}");
    EXPECT_EQ(Text([&](char* o) {
                  BcdComplexToTextDigits({kZero, R("1", 0)}, o, 5, kBcdModeNormal1, 0);
              }),
              "{i}");
    char out[kBcdTextCapacity] = "x";
    EXPECT_EQ(BcdComplexToTextDigits({kZero, R("1", 0)}, out, 5, 9, 0), 0);
    EXPECT_STREQ(out, "");
}

TEST_F(BcdComplexTextTest, Polar) {
    const BcdComplex twoI{kZero, R("2", 0)};
    const BcdComplex onePlusI{R("1", 0), R("1", 0)};
    EXPECT_EQ(
        Text([&](char* o) { BcdComplexToTextPolar(twoI, o, 20, kBcdModeNormal1, 0, kBcdDegrees); }),
        "2{e}90{i}");
    EXPECT_EQ(Text([&](char* o) {
                  BcdComplexToTextPolar({R("2", 0), kZero}, o, 20, kBcdModeNormal1, 0, kBcdDegrees);
              }),
              "2");
    EXPECT_EQ(Text([&](char* o) {
                  BcdComplexToTextPolar(onePlusI, o, 20, kBcdModeNormal1, 0, kBcdDegrees);
              }),
              "1.414213562{e}45{i}");
    EXPECT_EQ(
        Text([&](char* o) {
            BcdComplexToTextPolar({R("2", 0, true), kZero}, o, 20, kBcdModeNormal1, 0, kBcdGrads);
        }),
        "2{e}200{i}");
    EXPECT_EQ(
        Text([&](char* o) {
            BcdComplexToTextPolar({R("3", 0), R("4", 0, true)}, o, 20, kBcdModeFix, 1, kBcdDegrees);
        }),
        "5{e}-53.1{i}");
    // An angle of 1 radian is written as the sign alone in the Normal styles.
    EXPECT_EQ(Text([&](char* o) {
                  BcdComplexToTextPolar({R("540302305868140", -1), R("841470984807896", -1)}, o, 20,
                                        kBcdModeNormal1, 0, kBcdRadians);
              }),
              "1{e}{+}{i}");
    // The modulus and e already fill the width: nothing of the angle is shown.
    EXPECT_EQ(Text([&](char* o) {
                  BcdComplexToTextPolar(onePlusI, o, 6, kBcdModeNormal1, 0, kBcdDegrees);
              }),
              "1.414{...}");
    EXPECT_EQ(Text([&](char* o) {
                  BcdComplexToTextPolar({kZero, kZero}, o, 8, kBcdModeNormal1, 0, kBcdDegrees);
              }),
              "0");
    EXPECT_EQ(Text([&](char* o) {
                  BcdComplexToTextPolar({ErrorValue(17), kZero}, o, 8, kBcdModeNormal1, 0, 0);
              }),
              "Error");
}

}  // namespace
}  // namespace tl::test
