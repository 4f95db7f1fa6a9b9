// The pairwise maximum and minimum: ties, undecidable orders and the values
// that have no order at all.
#include <gtest/gtest.h>

#include "algebra/matrix/cas_max_pair.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

using MaxPairTest = MatrixTest;

std::string Pair(ExprNode* (*fn)(ExprNode*, ExprNode*), const char* a, const char* b) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* r = fn(Build(a), Build(b));
        out = Write(r);
        CasFreeTree(r);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

TEST_F(MaxPairTest, PicksByOrderAndKeepsTheNodeWhenUndecidable) {
    struct Case {
        const char* a;
        const char* b;
        const char* max;
        const char* min;
    };
    const Case cases[] = {
        {"3", "7", "7", "3"},
        {"rat(1,3)", "0.3", "rat(1,3)", "0.3"},
        // A tie: the maximum keeps the first, the minimum takes the second.
        {"1", "1.0", "1", "1.0"},
        {"inf(1)", "5", "inf(1)", "5"},
        {"inf(-1)", "5", "5", "inf(-1)"},
        {"x", "1", "max(x,1)", "min(x,1)"},
        {"cplx(1,1)", "1", "max(cplx(1,1),1)", "min(cplx(1,1),1)"},
        // No order: Undefined and errors are shown as the unsigned infinity.
        {"inf(0)", "1", "max(inf(0),1)", "min(inf(0),1)"},
        {"err(201)", "2", "max(inf(0),2)", "min(inf(0),2)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pair(CasMaxPair, c.a, c.b), c.max) << c.a << ", " << c.b;
        EXPECT_EQ(Pair(CasMinPair, c.a, c.b), c.min) << c.a << ", " << c.b;
    }
}

TEST_F(MaxPairTest, OrderPairReadsTheApproximatedDifference) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"2", "2", 1},       {"pi", "3", 1},      {"3", "pi", -1},
        {"inf(1)", "0", 1},  {"0", "inf(1)", -1}, {"x", "x", 1},
        {"y", "x", 0},       {"inf(0)", "0", 0},  {"cplx(0,1)", "0", 0},
    };
    for (const Case& c : cases) {
        int order = 9;
        ASSERT_EQ(CasWithErrorLevel([&] { order = CasOrderPair(Build(c.a), Build(c.b)); }), 0);
        EXPECT_EQ(order, c.order) << c.a << " - " << c.b;
    }
}

}  // namespace
}  // namespace tl::test
