#include <gtest/gtest.h>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/solve/cas_constn.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Write;
using CasConstnTest = test::KernelTest;

TEST_F(CasConstnTest, CounterIsAlwaysBroughtIntoOneTo256) {
    const int cases[][2] = {{1, 1},   {256, 256}, {257, 1}, {300, 44},
                            {512, 256}, {513, 1},  {0, 256}, {-1, 255}};
    for (auto& c : cases) {
        CasSetConstnCounter(c[0]);
        EXPECT_EQ(CasGetConstnCounter(), c[1]) << c[0];
    }
}

TEST_F(CasConstnTest, NewConstnNumbersFromOneAfterEachComputationStart) {
    CasSetConstnCounter(256);
    ExprNode* last = CasNewConstn();
    EXPECT_EQ(Write(last), "constn(256)");
    EXPECT_TRUE(last->flags & kExprFlagEvaluated);
    EXPECT_EQ(CasGetConstnCounter(), 1);
    CasFreeTree(last);

    CasSetConstnCounter(40);
    CasResetComputationModes();
    ExprNode* a = CasNewConstn();
    ExprNode* b = CasNewConstn();
    EXPECT_EQ(Write(a) + Write(b), "constn(1)constn(2)");
    CasFreeTree(a);
    CasFreeTree(b);
}

}  // namespace
}  // namespace tl
