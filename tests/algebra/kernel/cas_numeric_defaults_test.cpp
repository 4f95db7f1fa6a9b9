#include <gtest/gtest.h>

#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;

using CasNumericDefaultsTest = test::KernelTest;

const CasSolveServices& Solve() {
    return CasGetServices().solve;
}

TEST_F(CasNumericDefaultsTest, SignDecidesPlainNumbersOnly) {
    const std::pair<const char*, int> cases[] = {
        {"rat(-3,4)", 2}, {"x", 3},    {"pi", 1},        {"e", 1},         {"0", 0},
        {"-2.5", 2},      {"17", 1},   {"cplx(1,2)", 3}, {"plus(x,1)", 3}, {"inf(1)", 3},
    };
    for (const auto& [text, sign] : cases) {
        ExprNode* t = Build(text);
        EXPECT_EQ(Solve().sign(t), sign) << text;
        EXPECT_EQ(Solve().isNonNegative(t), sign == 0 || sign == 1 ? 1 : 0) << text;
        CasFreeTree(t);
    }
}

TEST_F(CasNumericDefaultsTest, ComparisonsAreExactAndUndecidedBeyondNumbers) {
    struct Case {
        const char* a;
        const char* b;
        int order;
        int orderAbs;
    };
    const Case cases[] = {
        {"rat(1,3)", "0.333", 1, 1},
        {"-5", "3", 2, 1},
        {"pi", "e", 1, 1},
        {"pi", "pi", 0, 0},
        {"pi", "rat(22,7)", 2, 2},
        {"-4", "pi", 2, 1},
        {"pi", "3.14159265358979", 3, 3},  // pi agrees with its decimal to 15 digits only
        {"x", "x", 3, 3},
        {"cplx(1,1)", "1", 3, 3},
    };
    for (const Case& c : cases) {
        ExprNode* a = Build(c.a);
        ExprNode* b = Build(c.b);
        EXPECT_EQ(Solve().compare(a, b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(Solve().compareNumeric(a, b, 0), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(Solve().compareNumeric(Build(c.a), Build(c.b), 1), c.orderAbs)
            << c.a << " vs " << c.b;
    }
    const std::pair<const char*, int> withOne[] = {
        {"1.0", 0}, {"rat(3,2)", 1}, {"0", 2}, {"e", 1}, {"y", 3},
    };
    for (const auto& [text, order] : withOne) {
        ExprNode* t = Build(text);
        EXPECT_EQ(Solve().compareWithOne(t), order) << text;
        EXPECT_EQ(Solve().compareWithOneApprox(t), order) << text;
        CasFreeTree(t);
    }
}

}  // namespace
}  // namespace tl
