#include <gtest/gtest.h>

#include <cstdint>

#include "apps/main/prob_parse_int.h"

namespace tl {
namespace {

struct ParseCase {
    const char* text;
    std::int32_t value;
    int status;
};

TEST(ProbParseInt, ReadsSignedDecimalsAndRefusesStrayCharacters) {
    const ParseCase cases[] = {
        {" +42", 42, 0},
        {"\t-7", -7, 0},
        {"0", 0, 0},
        {"-0", 0, 0},
        {" \t 007", 7, 0},
        {"12a", 0, 43},
        {"", 0, 43},
        {"   ", 0, 43},
        {"+", 0, 43},
        {"+-3", 0, 43},
        {"3 ", 0, 43},  // digits run to the end: a trailing
                        // blank is stray
        {"1.5", 0, 43},
        {"1e3", 0, 43},
        {"x", 0, 43},
    };
    for (const ParseCase& c : cases) {
        int status = -1;
        EXPECT_EQ(ProbParseInt(c.text, &status), c.value) << '"' << c.text << '"';
        EXPECT_EQ(status, c.status) << '"' << c.text << '"';
    }
}

TEST(ProbParseInt, SaturatesAtThe32BitLimitsInsteadOfWrapping) {
    const ParseCase cases[] = {
        {"2147483647", 2147483647, 0},
        {"-2147483648", INT32_MIN, 0},
        {"2147483648", 2147483647, 0},
        {"-2147483649", INT32_MIN, 0},
        // Wraps to 14 in 32 bits; saturated it stays far out of any range.
        {"4294967310", 2147483647, 0},
        {"99999999999999999999999999", 2147483647, 0},
        {"-99999999999999999999999999", INT32_MIN, 0},
        {"99999999999999999999x", 0, 43},
    };
    for (const ParseCase& c : cases) {
        int status = -1;
        EXPECT_EQ(ProbParseInt(c.text, &status), c.value) << c.text;
        EXPECT_EQ(status, c.status) << c.text;
    }
}

TEST(ProbParseInt, ANullTextIsRefused) {
    int status = 0;
    EXPECT_EQ(ProbParseInt(nullptr, &status), 0);
    EXPECT_EQ(status, 43);
    EXPECT_EQ(ProbParseInt("5", nullptr), 5);
}

}  // namespace
}  // namespace tl
