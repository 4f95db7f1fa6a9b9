#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_factor.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_prime_table.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::CurrentKernelUsage;
using test::Write;

using CasFactorTest = test::KernelTest;

BigInt* Big(const std::string& digits) {
    if (digits[0] != '-') return CasBigFromText(digits.c_str());
    return CasBigNegate(CasBigFromText(digits.c_str() + 1));
}

std::string Text(ExprNode* list) {
    std::string text = Write(list);
    CasFreeTree(list);
    return text;
}

std::string BigText(BigInt* b) {
    char text[700];
    *CasBigToTextPlain(b, text) = '\0';
    CasBigFree(b);
    return text;
}

// "2^3 3^2" as the factor list's notation.
std::string ListText(const std::vector<std::string>& parts) {
    std::string text = "list(";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t caret = parts[i].find('^');
        text += (i ? ",list(" : "list(") + parts[i].substr(0, caret) + "," +
                parts[i].substr(caret + 1) + ")";
    }
    return text + ")";
}

TEST_F(CasFactorTest, PrimeTableAgreesWithTheOracle) {
    std::ifstream in(TL_TEST_DATA_DIR "/factor_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/factor_cases.txt";
    std::vector<std::uint16_t> oracle;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag;
        fields >> tag;
        if (tag != "P") continue;
        for (unsigned p; fields >> p;) oracle.push_back(static_cast<std::uint16_t>(p));
    }
    const auto table = CasPrimeTable();
    ASSERT_EQ(oracle.size(), table.size());
    EXPECT_TRUE(std::equal(table.begin(), table.end(), oracle.begin()));
    EXPECT_EQ(table.size(), 3512u);
    EXPECT_EQ(table.back(), 32749);
}

TEST_F(CasFactorTest, FactorisationsAgreeWithTheOracle) {
    std::ifstream in(TL_TEST_DATA_DIR "/factor_cases.txt");
    ASSERT_TRUE(in);
    CasMemoryReset();
    const auto before = CurrentKernelUsage();
    int cases = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string tag, n;
        fields >> tag >> n;
        if (tag != "F") continue;
        std::vector<std::string> parts;
        for (std::string part; fields >> part;) parts.push_back(part);
        EXPECT_EQ(Text(CasFactorInteger(Big(n))), ListText(parts)) << n;
        ++cases;
    }
    EXPECT_GT(cases, 400);
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasFactorTest, CompleteFactorLists) {
    const std::pair<const char*, const char*> cases[] = {
        {"360", "list(list(2,3),list(3,2),list(5,1))"},
        {"2", "list(list(2,1))"},
        {"1", "list()"},
        {"0", "list()"},
        {"-12", "list(list(2,2),list(3,1))"},
        {"1073938441", "list(list(32771,2))"},  // 32771^2: beyond the table
        {"1000000007", "list(list(1000000007,1))"},
    };
    for (const auto& [n, list] : cases) EXPECT_EQ(Text(CasFactorInteger(Big(n))), list) << n;
}

TEST_F(CasFactorTest, PartialFactorisationsLeaveTheCofactor) {
    // 2 * 257 * 32771^2
    const char* n = "552004358674";
    EXPECT_EQ(Text(CasFactorSmall(Big(n))), "list(list(2,1),list(276002179337,1))");
    EXPECT_EQ(Text(CasFactorTablePrimes(Big(n))), "list(list(2,1),list(257,1),list(1073938441,1))");

    BigInt* cofactor = nullptr;
    EXPECT_EQ(Text(CasFactorSmallPrimes(Big("1000"), &cofactor)), "list(list(2,3),list(5,3))");
    EXPECT_EQ(BigText(cofactor), "1");
    EXPECT_EQ(Text(CasFactorTable(Big("98313"), &cofactor)), "list(list(3,1))");  // 3 * 32771
    EXPECT_EQ(BigText(cofactor), "32771");
    EXPECT_EQ(Text(CasFactorTable(Big("65498"), &cofactor)), "list(list(2,1),list(32749,1))");
    EXPECT_EQ(BigText(cofactor), "1");
}

TEST_F(CasFactorTest, StopAtFirstFactorEndsTheSearchAndIsCleared) {
    // 32771 * 32779 * 32783
    CasSetFactorStopAtFirst(true);
    EXPECT_EQ(Text(CasFactorInteger(Big("35215518564847"))),
              "list(list(32771,1),list(1074593957,1))");
    EXPECT_FALSE(CasFactorStopAtFirst());
    EXPECT_EQ(Text(CasFactorInteger(Big("35215518564847"))),
              "list(list(32771,1),list(32779,1),list(32783,1))");
}

TEST_F(CasFactorTest, TheSearchPollsTheBreakKey) {
    CasServices services{};
    services.pollBreak = [] { return static_cast<int>(kCasBreak); };
    CasSetServices(services);
    EXPECT_EQ(CasWithErrorLevel([] { CasFactorInteger(Big("999999999989")); }), kCasBreak);
}

TEST_F(CasFactorTest, DividingOutOnePrime) {
    ExprNode* entry = nullptr;
    EXPECT_EQ(BigText(CasDivideOutPrime(Big("48"), 2, &entry)), "3");
    EXPECT_EQ(Text(entry), "list(2,4)");
    EXPECT_EQ(BigText(CasDivideOutPrime(Big("7"), 2, &entry)), "7");
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(BigText(CasDivideOutPrime(Big("49"), 7, &entry)), "1");
    EXPECT_EQ(Text(entry), "list(7,2)");
    BigInt* prime = Big("1000000007");
    EXPECT_EQ(BigText(CasDivideOutPrime(Big("3000000042000000147"), prime, &entry)), "3");
    EXPECT_EQ(Text(entry), "list(1000000007,2)");
    EXPECT_EQ(BigText(CasDivideOutPrime(Big("5"), prime, &entry)), "5");
    EXPECT_EQ(entry, nullptr);
    CasBigFree(prime);
}

TEST_F(CasFactorTest, IntegerSquareRootsAndSmallComparisons) {
    const std::pair<const char*, const char*> roots[] = {
        {"1000000000000", "1000000"}, {"99", "9"}, {"0", "0"}, {"1073938441", "32771"},
    };
    for (const auto& [n, root] : roots) {
        int status = -1;
        EXPECT_EQ(BigText(CasBigISqrt(Big(n), &status)), root) << n;
        EXPECT_EQ(status, 0) << n;
    }
    int status = 0;
    EXPECT_EQ(BigText(CasBigISqrt(Big("-4"), &status)), "-4");
    EXPECT_NE(status, 0);

    BigInt* five = Big("-5");
    EXPECT_EQ(CasBigSignCompareShort(five, 3), -1);
    EXPECT_EQ(CasBigSignCompareShort(five, -5), 0);
    EXPECT_EQ(CasBigSignCompareShort(five, -32768), 1);
    CasBigFree(five);
}

}  // namespace
}  // namespace tl
