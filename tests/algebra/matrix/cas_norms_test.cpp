// Norms, variance and standard deviation, and the numeric-value helpers the
// whole algebra asks through the kernel.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_numeric_const.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/matrix/cas_numeric_value.h"
#include "matrix_fixture.h"
#include "numbers/bcd_real.h"

namespace tl::test {
namespace {

using NormsTest = MatrixTest;

TEST_F(NormsTest, MatrixNorms) {
    ExpectTable({
        {"norm([[3,4]])", "5"},
        {"norm([[1,2][2,4]])", "5"},
        {"norm([[1][1]])", "2^(1/2)"},
        {"norm({3,4})", "ERROR:Wrong Argument Type"},
        {"colNorm([[1,-2][3,4]])", "6"},
        {"rowNorm([[1,-2][3,4]])", "7"},
        {"colNorm([[x]])", "ERROR:Wrong Argument Type"},
        {"rowNorm([[<EE04>,3]])", "<EE04>+3"},
        {"rowNorm(5)", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(NormsTest, VarianceAndStandardDeviation) {
    ExpectTable({
        {"variance({1,2,3,4})", "5/3"},
        {"variance({5})", "ERROR:Invalid Dimension"},
        {"variance({})", "ERROR:Wrong Argument Type"},
        {"variance({1,x=2})", "ERROR:Wrong Argument Type"},
        {"stdDev({1,3})", "2^(1/2)"},
        {"stdDev({5})", "ERROR:Invalid Dimension"},
    });
    // The typed forms take one argument; the population switch is reached
    // through the call node.
    auto eval = [](ExprNode* t) { return CasEvaluate(t); };
    EXPECT_EQ(OnTree("k154(list(1,2,3,4),1)", eval), "rat(5,4)");
    EXPECT_EQ(OnTree("k154(list(1,2,3,4),1.0)", eval), "rat(5,4)");
    EXPECT_EQ(OnTree("k154(list(1,2),0.5)", eval), "err(43)");
    EXPECT_EQ(OnTree("k153(list(2,4,4,4,5,5,7,9),1)", eval), "2");
}

int IsConst(const char* text) {
    ExprNode* x = Build(text);
    const int answer = CasIsNumericConst(x);
    CasFreeTree(x);
    return answer;
}

std::string Value(const char* text) {
    ExprNode* x = Build(text);
    ExprNode* value = nullptr;
    const int found = CasTryNumericValue(x, &value);
    CasFreeTree(x);
    if (!found) return value ? "value set" : "no";
    std::string written = Write(value);
    CasFreeTree(value);
    return written;
}

TEST_F(NormsTest, NumericConstantsFollowTheStrictSwitch) {
    struct Case {
        const char* x;
        int loose;
        int strict;
    };
    const Case cases[] = {
        {"3", 1, 1},
        {"rat(1,2)", 1, 1},
        {"2.5", 1, 1},
        {"plus(times(2,pi),3)", 1, 0},
        {"times(rat(1,2),pi)", 1, 0},
        {"plus(sqrt(2),1)", 1, 0},
        {"pi", 1, 0},
        {"e", 1, 0},
        {"factorial(3)", 1, 0},
        {"factorial(-3)", 0, 0},
        {"factorial(x)", 0, 0},
        {"list(1,2)", 1, 0},
        {"mat(mat(1,2))", 1, 1},
        {"mat(mat(1,pi))", 1, 0},
        {"plus(x,1)", 0, 0},
        {"k99(1,2)", 0, 0},
        {"k102(1,2)", 0, 0},
        {"k115(7,2)", 0, 0},
        {"k189(1,2,3)", 0, 0},
        {"k97(1)", 0, 0},
        {"inf(1)", 0, 0},
        {"cplx(1,2)", 1, 0},
        {"\"a\"", 0, 0},
        {"list()", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(IsConst(c.x), c.loose);
        CasSetNumericStrict(1);
        EXPECT_EQ(IsConst(c.x), c.strict);
        CasSetNumericStrict(0);
    }
}

TEST_F(NormsTest, NumericValues) {
    EXPECT_EQ(Value("5"), "5.0");
    EXPECT_EQ(Value("rat(1,4)"), "0.25");
    EXPECT_EQ(Value("plus(x,1)"), "no");
    EXPECT_EQ(Value("mat(mat(1.5,2.5))"), "no");
    std::string big = "1";
    for (int i = 0; i < 100; ++i) big = "plus(" + big + ",1)";
    EXPECT_EQ(IsConst(big.c_str()), 1);
    EXPECT_EQ(Value(big.c_str()), "no");
}

TEST_F(NormsTest, TheKernelDefaultsAreReplacedAtStartUp) {
    // Before registration factorials and the strict switch are unknown, and
    // only a decimal approximation counts as a value.
    CasResetServices();
    EXPECT_EQ(IsConst("factorial(3)"), 0);
    EXPECT_EQ(IsConst("plus(pi,1)"), 1);
    CasSetNumericStrict(1);
    EXPECT_EQ(IsConst("pi"), 1);
    CasSetNumericStrict(0);
    EXPECT_EQ(Value("5"), "5.0");
    HandheldRegisterAll();
    EXPECT_EQ(IsConst("factorial(3)"), 1);
    EXPECT_EQ(Value("5"), "5.0");
}

TEST_F(NormsTest, NumberNodesAsDecimals) {
    for (const char* text : {"12345678901234567890", "-7", "2.5"}) {
        ExprNode* n = Build(text);
        BcdReal value{};
        CasNodeToBcd(n, &value);
        CasFreeTree(n);
        ExprNode* back = CasBcdToNode(value);
        const std::string written = Write(back);
        CasFreeTree(back);
        EXPECT_EQ(written, std::string(text) == "12345678901234567890" ? "1.23456789012346E19"
                           : std::string(text) == "-7"                 ? "-7.0"
                                                                       : "2.5")
            << text;
    }
}

}  // namespace
}  // namespace tl::test
