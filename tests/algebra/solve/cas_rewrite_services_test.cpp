#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "algebra/kernel/cas_assume.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_diff_integral.h"
#include "algebra/solve/cas_merge_powers.h"
#include "algebra/solve/cas_solve_register.h"
#include "base/mcs_store.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

class CasRewriteServicesTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        ASSERT_EQ(McsInit(), 0);
        CasSolveRegister();
    }
};

std::string Apply(ExprNode* (*fn)(ExprNode*), ExprNode* in) {
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        ExprNode* r = fn(in);
        out = Write(r);
        CasFreeTree(r);
    });
    return raised ? "raised " + std::to_string(raised) : out;
}

using Table = std::initializer_list<std::pair<const char*, const char*>>;

// Inputs are taken as built (kept as typed, as in Assistant mode), or
// evaluated first; every case checks that no algebra memory is left in use.
void ExpectTable(ExprNode* (*fn)(ExprNode*), Table cases, bool evaluate) {
    Apply(CasEvaluate, Build("1"));
    for (auto& [in, out] : cases) {
        const auto before = test::CurrentKernelUsage();
        ExprNode* tree = Build(in);
        if (evaluate) tree = CasEvaluate(tree);
        EXPECT_EQ(Apply(fn, tree), out) << in;
        EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind by " << in;
    }
}

TEST_F(CasRewriteServicesTest, EqualRationalPowersJoinUnderOneRoot) {
    ExpectTable(
        CasMergeEqualRationalPowers,
        {
            {"times(pow(2,rat(1,2)),pow(3,rat(1,2)))", "pow(6,rat(1,2))"},
            {"times(pow(2,rat(1,2)),pow(x,rat(1,2)))", "pow(times(2,x),rat(1,2))"},
            {"times(pow(2,rat(1,2)),pow(8,rat(1,2)))", "4"},
            // Two bases of unknown sign stay apart: sqrt(-1) sqrt(-1) is
            // not sqrt(1).
            {"times(pow(x,rat(1,2)),pow(y,rat(1,2)))", "times(pow(x,rat(1,2)),pow(y,rat(1,2)))"},
            {"times(pow(x,rat(1,2)),pow(2,rat(1,2)),pow(y,rat(1,2)))",
             "times(pow(times(2,x),rat(1,2)),pow(y,rat(1,2)))"},
            {"times(pow(x@2,rat(1,2)),pow(y@2,rat(1,2)))", "pow(times(y@2,x@2),rat(1,2))"},
            // Only equal rational exponents join.
            {"times(pow(2,rat(1,3)),pow(5,rat(1,2)),pow(3,rat(1,3)))",
             "times(pow(5,rat(1,2)),pow(6,rat(1,3)))"},
            {"times(pow(2,rat(1,3)),pow(3,rat(1,2)))", "times(pow(2,rat(1,3)),pow(3,rat(1,2)))"},
            {"times(pow(2,x),pow(3,x))", "times(pow(2,x),pow(3,x))"},
            {"plus(1,times(a,pow(2,rat(1,2)),pow(3,rat(1,2))))",
             "plus(1,times(pow(6,rat(1,2)),a))"},
            {"hold(times(pow(2,rat(1,2)),pow(3,rat(1,2))))",
             "hold(times(pow(2,rat(1,2)),pow(3,rat(1,2))))"},
        },
        false);
}

TEST_F(CasRewriteServicesTest, DerivativeOfAnIntegralInTheSameVariable) {
    ExpectTable(CasCancelDiffOfIntegral,
                {
                    {"plus(a,diff(integral(pow(x,2),x),x))", "plus(a,pow(x,2))"},
                    {"diff(integral(sin(t),t),t,1)", "sin(t)"},
                    // Only the first one met is replaced.
                    {"list(diff(integral(x,x),x),diff(integral(y,y),y))", "list(x,diff(integral(y,y),y))"},
                    {"plus(a,diff(integral(pow(x,2),x),y))", "null"},
                    {"diff(integral(x,x),x,2)", "null"},
                    {"diff(integral(x,x,0,1),x)", "null"},
                    {"diff(integral(x,x),x,1,3)", "null"},
                    {"plus(a,b)", "null"},
                },
                false);
}

}  // namespace
}  // namespace tl
