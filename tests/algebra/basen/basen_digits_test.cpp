// Reading digits in the four bases under the word rules, and writing values
// back as digits and with their letters.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_arith.h"
#include "algebra/basen/basen_digits.h"
#include "algebra/basen/basen_eval.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

class BaseNDigitsTest : public test::KernelTest {};

// "code" on failure, else the value as a decimal (or "overflow").
std::string Read(BcdBaseNBig (*reader)(std::string_view, int&), const char* digits) {
    int code = 0;
    const BcdBaseNBig v = reader(digits, code);
    if (!v) return "code " + std::to_string(code);
    if (CasBigIsSpecial(v.get())) return "overflow";
    return std::to_string(CasBigToInt32(v.get()));
}

TEST_F(BaseNDigitsTest, ReadersApplyTheWordToPatternsOnly) {
    const struct {
        BcdBaseNBig (*reader)(std::string_view, int&);
        const char* digits;
        const char* want;
    } cases[] = {
        {BcdBaseNHexToBig, "7fffffff", "2147483647"},
        {BcdBaseNHexToBig, "80000000", "-2147483648"},
        {BcdBaseNHexToBig, "FFFFFFFFh", "-1"},
        {BcdBaseNHexToBig, "0000000000FFFFFFFF", "-1"},
        {BcdBaseNHexToBig, "100000000", "code 28"},
        {BcdBaseNHexToBig, "FG", "code 2"},
        {BcdBaseNHexToBig, "h", "code 2"},
        {BcdBaseNBinToBig, "101B", "5"},
        {BcdBaseNBinToBig, "102", "code 2"},
        {BcdBaseNBinToBig, "101h", "code 2"},
        {BcdBaseNOctToBig, "37777777777", "-1"},
        {BcdBaseNOctToBig, "40000000000", "code 28"},
        {BcdBaseNOctToBig, "8", "code 2"},
        {BcdBaseNDecimalToBig, "4294967295D", "-1"},  // taken as written: its low word
        {BcdBaseNDecimalToBig, "12a", "code 2"},
        {BcdBaseNDecimalToBig, "", "code 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(c.reader, c.digits), c.want) << c.digits;

    int code = 0;
    const BcdBaseNBig big = BcdBaseNDecimalToBig("4294967295", code);
    EXPECT_TRUE(BcdBaseNOutsideWord(big.get()));
    EXPECT_EQ(Read(BcdBaseNDecimalToBig, std::string(700, '9').c_str()), "overflow");
}

TEST_F(BaseNDigitsTest, WritersShowSignedDecimalsAndPatterns) {
    const struct {
        std::int32_t value;
        int base;
        const char* digits;
        const char* formatted;
    } cases[] = {
        {-1, 2, "11111111111111111111111111111111", "11111111111111111111111111111111b"},
        {-1, 8, "37777777777", "37777777777o"},
        {-1, 10, "-1", "-1d"},
        {-1, 16, "FFFFFFFF", "FFFFFFFFh"},
        {-2147483647 - 1, 10, "-2147483648", "-2147483648d"},
        {0, 16, "0", "0h"},
        {255, 3, "100110", ""},
        {35, 16, "23", "23h"},
    };
    for (const auto& c : cases) {
        const BcdBaseNBig v(CasBigFromLong(c.value));
        char out[kBcdBaseNOutputBytes];
        EXPECT_EQ(BcdBaseNToDigits(v.get(), out, c.base), 0);
        EXPECT_STREQ(out, c.digits);
        EXPECT_EQ(BcdBaseNFormat(v.get(), out, c.base), c.formatted[0] ? 0 : 2) << c.base;
        if (c.formatted[0]) {
            EXPECT_STREQ(out, c.formatted);
        }
    }
    char out[kBcdBaseNOutputBytes];
    const BcdBaseNBig outside(CasBigFromLong(1));
    const BcdBaseNBig sum(CasBigAdd(CasBigFromLong(2147483647), CasBigFromLong(1)));
    EXPECT_EQ(BcdBaseNToDigits(sum.get(), out, 16), 28);
    EXPECT_EQ(BcdBaseNFormat(sum.get(), out, 10), 28);
    EXPECT_EQ(BcdBaseNToDigits(outside.get(), nullptr, 10), 2);
    EXPECT_EQ(BcdBaseNToDigits(outside.get(), out, 17), 2);
}

TEST_F(BaseNDigitsTest, OperatorsOnExactIntegers) {
    const struct {
        std::int32_t a, b;
        int op;
        const char* operand;
        const char* want;
    } cases[] = {
        {7, -2, kBcdBaseNDiv, "2", "-3"},
        {-7, 2, kBcdBaseNDiv, "2", "-3"},
        {7, 0, kBcdBaseNDiv, "0", "code 14"},
        {0, 0, kBcdBaseNPow, "0", "code 14"},
        {5, -1, kBcdBaseNPow, "1", "0"},
        {-2, 31, kBcdBaseNPow, "31", "-2147483648"},
        {12, 10, kBcdBaseNAnd, "A", "8"},
        {-1, 1, kBcdBaseNXor, "1", "-2"},
        {9, 5, kBcdBaseNNot, "5", "-6"},
        {9, 0, kBcdBaseNSub, "", "9"},  // an empty operand acts as 0
        {9, 0, kBcdBaseNMul, "", "code 2"},
    };
    for (const auto& c : cases) {
        int code = 0;
        const BcdBaseNBig r = BcdBaseNApply(BcdBaseNBig(CasBigFromLong(c.a)),
                                            BcdBaseNBig(CasBigFromLong(c.b)), c.op, code, c.operand);
        const std::string got = r ? std::to_string(CasBigToInt32(r.get())) : "code " + std::to_string(code);
        EXPECT_EQ(got, c.want) << c.a << " op " << c.op << " " << c.b;
    }
}

TEST_F(BaseNDigitsTest, NextOperatorFollowsALetter) {
    EXPECT_EQ(BcdBaseNNextOperator("h", 1), 0);
    EXPECT_EQ(BcdBaseNNextOperator("h  + 1", 1), 1);
    EXPECT_EQ(BcdBaseNNextOperator("h xor 1", 1), 8);
    EXPECT_EQ(BcdBaseNNextOperator("h OR 1", 1), 7);
    EXPECT_EQ(BcdBaseNNextOperator("h\xEE\x15" "2", 1), 4);
    EXPECT_EQ(BcdBaseNNextOperator("h3", 1), -1);
    EXPECT_EQ(BcdBaseNNextOperator("h not(1)", 1), -1);
}

}  // namespace
}  // namespace tl
