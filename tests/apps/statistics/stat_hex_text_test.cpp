#include "apps/statistics/stat_hex_text.h"

#include <gtest/gtest.h>

#include "base/setup_flags.h"
#include "stat_app_fixture.h"

namespace tl {
namespace {

class StatHexTest : public StatAppFixture {};

struct HexCase {
    const char* input;
    const char* decimal;
    const char* hex;  // shown with Auto and NoSpace
};

TEST_F(StatHexTest, ConvertsTheIntegerPartToTwosComplementDigits) {
    const HexCase cases[] = {
        {"255", "255", "0FF"},
        {"-1", "-1", "F"},
        {"-16", "-16", "F0"},
        {"2.9", "2", "2"},
        {"-2.9", "-2", "E"},
        {"0", "0", "0"},
        {"7", "7", "7"},
        {"8", "8", "08"},
        {"-8", "-8", "8"},
        {"-9", "-9", "F7"},
        {"65535", "65535", "0FFFF"},
        // Past ten digits the decimal line shows an exponent.
        {"10^13-1", nullptr, "0918 4E72 9FFF"},
        {"-10^13+1", nullptr, "F6E7 B18D 6001"},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.input);
        StatHexConversion r = StatHexConvertText(c.input);
        ASSERT_EQ(r.error, 0);
        EXPECT_TRUE(r.valid);
        if (c.decimal) EXPECT_EQ(r.decimal, c.decimal);
        const bool grouped = std::string(c.hex).find(' ') != std::string::npos;
        EXPECT_EQ(StatHexFormat(r.digits, r.negative, kStatHexDigitsAuto,
                                grouped ? 203 : kStatHexNoGrouping),
                  c.hex);
    }
}

TEST_F(StatHexTest, ValuesWithoutHexadecimalDigitsShowAMessage) {
    StatHexConversion big = StatHexConvertText("10^13");
    EXPECT_EQ(big.error, 0);
    EXPECT_FALSE(big.valid);
    EXPECT_EQ(big.message, "Overflow");
    EXPECT_EQ(big.digits, "");
    EXPECT_EQ(StatHexConvertText("-10^13").message, "Overflow");

    StatHexConversion r = StatHexConvertText("1/0");
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.decimal, "Undefined");
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.message, "NonNumerical ERROR");
}

TEST_F(StatHexTest, ErrorsLeaveBothOutputsEmpty) {
    struct ErrorCase {
        const char* input;
        int code;
    };
    const ErrorCase cases[] = {
        {"1+2\xEE\x01", 17},  // a complex number
        {"{1,2}", 32},  // a list is no number
    };
    OsSetSetupFlag(kFlagComplex, 1);
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.input);
        StatHexConversion r = StatHexConvertText(c.input);
        EXPECT_EQ(r.error, c.code);
        EXPECT_EQ(r.decimal, "");
        EXPECT_EQ(r.digits, "");
    }
    StatHexConversion syntax = StatHexConvertText("2+)");
    EXPECT_NE(syntax.error, 0);
    EXPECT_GE(syntax.errorPos, 0);
}

TEST_F(StatHexTest, DigitCountPadsOrCutsAndGroupingCountsFromTheRight) {
    struct FormatCase {
        const char* digits;
        bool negative;
        int count;
        int grouping;
        const char* shown;
    };
    const FormatCase cases[] = {
        {"F", true, 304, 200, "FFFF"},
        {"0FFFF", false, 308, 203, "0000 FFFF"},
        {"0FF", false, 301, 200, "F"},
        {"0FF", false, 302, 200, "FF"},
        {"F0", true, 313, 200, "FFFFFFFFFFFF0"},
        {"12345", false, 300, 201, "1 23 45"},
        {"123456", false, 300, 201, "12 34 56"},
        {"123456", false, 300, 205, "123456"},
        {"1234567", false, 300, 205, "1 234567"},
        {"12345", false, 299, 206, "12345"},  // ids outside the menus change nothing
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(StatHexFormat(c.digits, c.negative, c.count, c.grouping), c.shown);
    }
}

}  // namespace
}  // namespace tl
