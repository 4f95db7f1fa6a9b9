// Reading number text and the four display formats.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "number_text_support.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_text.h"

namespace tl::test {
namespace {

using BcdFromTextTest = NumberTextTest;
using BcdDisplayTest = NumberTextTest;

BcdReal Read(std::string_view spelled) {
    BcdReal r;
    std::memset(&r, 0xAB, sizeof r);  // every byte must be written
    const std::string text = Hh(spelled);
    EXPECT_EQ(BcdFromText(text.c_str(), r), 1) << spelled;
    return r;
}

BcdReal Special(void (*make)(BcdReal&)) {
    BcdReal r{};
    make(r);
    return r;
}

BcdReal ErrorValue(int code) {
    BcdReal r{};
    BcdMakeError(code, r);
    return r;
}

TEST_F(BcdFromTextTest, ReadsDigitsPointAndExponent) {
    struct Case {
        const char* text;
        BcdReal want;
    } cases[] = {
        {"123.45", Real(false, "12345", 2)},
        {".5", Real(false, "5", -1)},
        {"0.0012", Real(false, "12", -3)},
        {"-0", Real(false, "0", 0)},
        {"{EXP}5", Real(false, "1", 5)},
        {"0{EXP}5", Real(false, "0", 0)},
        {"12{EXP}-3", Real(false, "12", -2)},
        {"12{EXP}{-}3", Real(false, "12", -2)},
        {"12{EXP}{+}3", Real(false, "12", 4)},
        {"12345678901234567", Real(false, "123456789012345", 16)},  // dropped, not rounded
        {"99999999999999999", Real(false, "999999999999999", 16)},
        {"1{EXP}999", Real(false, "1", 999)},
        {"1{EXP}-1000", Real(false, "0", 0)},
        {"1{EXP}-999", Real(false, "1", -999)},
        {"0.01{EXP}-998", Real(false, "0", 0)},
        {"{-}005", Real(true, "5", 0)},
        {" +7\n", Real(false, "7", 0)},
        {"-0.000250", Real(true, "25", -4)},
        {"1{EXP}0005", Real(false, "1", 5)},
        {"", Real(false, "0", 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(c.text), c.want) << c.text;
}

TEST_F(BcdFromTextTest, ExponentsOutOfRangeGiveInfinityOrZero) {
    // Special values are told by their kind and exponent word alone.
    EXPECT_EQ(BcdClassify(Read("12{EXP}999")), kBcdClassPosInf);
    EXPECT_EQ(BcdClassify(Read("1{EXP}1000")), kBcdClassPosInf);
    EXPECT_EQ(BcdClassify(Read("-1{EXP}1000")), kBcdClassNegInf);
    EXPECT_EQ(BcdClassify(Read("-12{EXP}999")), kBcdClassNegInf);
}

TEST_F(BcdFromTextTest, TokensGiveTheirValues) {
    EXPECT_EQ(BcdClassify(Read("{-}{INF}")), kBcdClassNegInf);
    EXPECT_EQ(BcdClassify(Read("{INF}")), kBcdClassPosInf);
    EXPECT_EQ(Read("12{PI}"), Special(BcdMakePi));
    BcdReal r = Read("{UNDEF}");
    EXPECT_EQ(BcdClassify(r), kBcdClassUndefined);
    r = Read("3{ERR}");
    EXPECT_EQ(BcdClassify(r), kBcdClassError);
    EXPECT_EQ(BcdGetErrorCode(r), kBcdErrErrorToken);
    char text[kBcdTextCapacity];
    BcdFormatSpecial(r, text, 0);
    EXPECT_STREQ(text, "");
}

// Characters outside the number grammar used to become digit nibbles (a letter
// gave the nibble 0x1 past 9, ":" the nibble 10): a forged, malformed value.
TEST_F(BcdFromTextTest, RejectsCharactersOutsideTheGrammar) {
    const char* texts[] = {"1a", ":",         "12?4",  "1{EXP}5x", "1{EXP}2.5",
                           "/",  "1\xE4\x05", "7\xEC", "\xEE\x01"};
    for (const char* spelled : texts) {
        const std::string text = Hh(spelled);
        BcdReal r;
        std::memset(&r, 0, sizeof r);
        EXPECT_EQ(BcdFromText(text.c_str(), r), 0) << spelled;
        EXPECT_EQ(r, ErrorValue(kBcdErrDomain)) << spelled;
    }
    // A lone lead byte at the end of a counted text is not read past.
    BcdReal r;
    EXPECT_EQ(BcdFromText(std::string_view("5\xEE", 2), r), 0);
}

struct FormatCase {
    BcdReal x;
    const char* want;
};

void ExpectTexts(int (*format)(const BcdReal&, char*, int, BcdDisplayDigits&, int), int arg,
                 std::initializer_list<FormatCase> cases) {
    for (const auto& c : cases) {
        char out[kBcdTextCapacity];
        BcdDisplayDigits d;
        EXPECT_EQ(format(c.x, out, arg, d, 0), 1);
        EXPECT_EQ(Spell(out), c.want) << Describe(c.x) << " with " << arg;
    }
}

BcdReal Third() {
    BcdReal a = Real(false, "1", 0);
    BcdDiv(a, Real(false, "3", 0));
    return a;
}

TEST_F(BcdDisplayTest, Normal1AndNormal2) {
    ExpectTexts(BcdToTextStd, kBcdNormal1,
                {{Third(), "0.3333333333"},
                 {Real(false, "1", -3), "1{E}{-}3"},
                 {Real(false, "1", -2), "0.01"},
                 {Real(false, "123456789012", 11), "1.23456789{E}{+}11"},
                 {Real(true, "25", 0), "-2.5"},
                 {Real(false, "0", 0), "0"},
                 {Real(false, "1234567891", 9), "1234567891"},
                 {Real(false, "12345678915", 10), "1.234567892{E}{+}10"},
                 {Real(false, "99999999995", 9), "1{E}{+}10"},
                 {Special(BcdMakeNegInf), "-{inf}"},
                 {Special(BcdSetUndefined), "Undefined"},
                 {Special(BcdMakeTrue), "TRUE"},
                 {ErrorValue(16), "Error"}});
    ExpectTexts(BcdToTextStd, kBcdNormal2,
                {{Real(false, "1", -3), "0.001"},
                 {Real(false, "123456789", -9), "0.00000000123"},
                 {Real(false, "1", -10), "1{E}{-}10"}});
}

TEST_F(BcdDisplayTest, Fix) {
    ExpectTexts(BcdToTextStyled, 2,
                {{Real(false, "1005", 0), "1.01"},
                 {Real(true, "4", -4), "0.00"},
                 {Real(false, "0", 0), "0.00"},
                 {Real(false, "5", -3), "0.01"},
                 {Real(true, "1234", 1), "-12.34"},
                 {Real(false, "1", 10), "1{E}{+}10"},
                 {Special(BcdMakePosInf), "{inf}"}});
    ExpectTexts(BcdToTextStyled, 0, {{Real(false, "5", 0), "5."}, {Real(false, "0", 0), "0."}});
    // Out-of-range decimals from a stored setting stay within the buffer.
    ExpectTexts(BcdToTextStyled, 250, {{Real(false, "0", 0), "0.000000000"}});
}

TEST_F(BcdDisplayTest, Sci) {
    ExpectTexts(BcdToTextSci, 3,
                {{Real(false, "12345", 4), "1.23{E}{+}4"},
                 {Real(false, "0", 0), "0.00{E}{+}0"},
                 {Real(true, "99951", -7), "-1.00{E}{-}6"}});
    ExpectTexts(BcdToTextSci, 0, {{Real(false, "2", 0), "2.000000000{E}{+}0"}});
    ExpectTexts(BcdToTextSci, 1, {{Real(false, "25", 2), "3{E}{+}2"}});
}

TEST_F(BcdDisplayTest, FullPrecisionNormal) {
    ExpectTexts([](const BcdReal& x, char* o, int, BcdDisplayDigits& d,
                   int plus) { return BcdToTextNormal(x, o, d, plus); },
                0,
                {{Real(false, "123456789012345", -2), "0.0123456789012345"},
                 {Real(true, "123456789012345", -3), "-1.23456789012345{E}{-}3"},
                 {Real(false, "31415926535898", 0), "3.1415926535898"}});
}

TEST_F(BcdDisplayTest, PlusFlagAndMantissaStyles) {
    char out[kBcdTextCapacity];
    BcdDisplayDigits d;
    BcdToTextStd(Real(false, "25", 0), out, kBcdNormal1, d, 1);
    EXPECT_STREQ(out, "+2.5");
    BcdFormatSpecial(Special(BcdMakePosInf), out, 1);
    EXPECT_EQ(Spell(out), "+{inf}");

    BcdDisplayDigits rec{};
    rec.digits[0] = 1;
    rec.digits[1] = 2;
    rec.point = 2;  // 120
    BcdFormatMantissa(rec, 3, kBcdStyleTrimPoint, out, 0);
    EXPECT_STREQ(out, "120.");
    BcdFormatMantissa(rec, 5, kBcdStyleDigits, out, 0);
    EXPECT_STREQ(out, "120.00");
    rec.point = -3;
    BcdFormatMantissa(rec, 4, kBcdStyleTrim, out, 0);
    EXPECT_STREQ(out, "0.0012");
}

// Texts written in Normal 2 (and at full precision) read back to the very same
// 12-byte value; the expected texts come from an independent generator.
// Normal 2 rounds through the current back-end: the double-precision fallback
// cannot round beyond the double range, so on it those rows are left out.
int CheckRoundTrips(bool wholeRange) {
    std::ifstream in(TL_TEST_DATA_DIR "/number_text_cases.txt");
    EXPECT_TRUE(in) << "missing tests/data/number_text_cases.txt";
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string mode, sign, digits, text;
        int e = 0;
        row >> mode >> sign >> digits >> e >> text;
        if (mode == "N2" && !wholeRange && (e > 300 || e < -300)) continue;
        const BcdReal x = Real(sign == "-", digits, e);
        char out[kBcdTextCapacity];
        BcdDisplayDigits d;
        if (mode == "N2")
            BcdToTextStd(x, out, kBcdNormal2, d, 0);
        else
            BcdToTextNormal(x, out, d, 0);
        EXPECT_EQ(Spell(out), text) << line;

        char tokens[kBcdTextCapacity];
        EXPECT_EQ(BcdDefaultToTokens(out, tokens, kBcdTextCapacity), 0);
        BcdReal back;
        BcdFromText(tokens, back);
        EXPECT_EQ(back, x) << line;
        if (::testing::Test::HasFailure()) break;
        ++rows;
    }
    return rows;
}

TEST_F(BcdDisplayTest, GeneratedTextsRoundTrip) {
    EXPECT_GT(CheckRoundTrips(false), 1000);
}

TEST_F(BcdDisplayTest, GeneratedTextsRoundTripOnHandheldArithmetic) {
    ASSERT_TRUE(HandheldArithmeticWorks());
    BcdBackendScope scope;
    EXPECT_GT(CheckRoundTrips(true), 1500);
}

}  // namespace
}  // namespace tl::test
