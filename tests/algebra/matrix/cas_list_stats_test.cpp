// max and min, mean, median, the quartiles, percentile and mode, plain and
// weighted, with their errors.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/matrix/cas_list_stats.h"
#include "base/setup_flags.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

using ListStatsTest = MatrixTest;

ExprNode* Eval(ExprNode* t) {
    return CasEvaluate(t);
}

TEST_F(ListStatsTest, MaxAndMin) {
    ExpectTable({
        {"max({3,7,7})", "7"},
        {"min({2,1})", "1"},
        {"max(2,{1,5})", "{2,5}"},
        {"min({1,5},{3,2})", "{1,2}"},
        {"max({1,2},{3})", "ERROR:Invalid Dimension"},
        {"max(x,1)", "max(x,1)"},
        {"max({x})", "x"},
        {"max({x,1,2})", "max(max(x,1),2)"},
        {"max(x)", "x"},
        {"max([[1,2]])", "ERROR:Wrong Argument Type"},
        {"max({1},[[1]])", "ERROR:Wrong Argument Type"},
        {"max({})", "ERROR:Wrong Argument Type"},
        {"max(x=1)", "ERROR:Wrong Argument Type"},
        {"max({1,{2}})", "ERROR:Wrong Argument Type"},
        {"max({1,\"a\"})", "ERROR:Wrong Argument Type"},
        {"max({1,2+<EE01>})", "ERROR:Non-Real in Calc"},
    });
    // A tie: max keeps the first, min takes the second.
    EXPECT_EQ(OnTree("max(list(1,1.0))", Eval), "1");
    EXPECT_EQ(OnTree("min(list(1,1.0))", Eval), "1.0");
}

TEST_F(ListStatsTest, MeanMedianAndQuartiles) {
    ExpectTable({
        {"mean({1,2,3,4})", "5/2"},
        {"mean({1,2},{1,3})", "7/4"},
        {"mean({x,y})", "(x+y)/2"},
        {"mean({1,2},{1,2,3})", "ERROR:Invalid Dimension"},
        {"mean({1,2},{1,-1})", "ERROR:Domain"},
        {"mean({1,2},{1,{1}})", "ERROR:Wrong Argument Type"},
        {"mean({})", "ERROR:Wrong Argument Type"},
        {"median({1,2,3,4})", "5/2"},
        {"median({3,1,2})", "2"},
        {"median({1,2,3},{1,0,2})", "3"},
        {"median({1,2,3},{1,1,2})", "5/2"},
        {"median({1,2},{0,0})", "Undefined"},
        {"median({1,2},{1,1.5})", "ERROR:Domain"},
        {"median({1,2},{1,-1})", "ERROR:Domain"},
        {"median({x,1})", "ERROR:Domain"},
        {"median({1,2},{1})", "ERROR:Invalid Dimension"},
        {"median(5)", "ERROR:Wrong Argument Type"},
        {"Q<ECF1>({1,2,3,4,5,6,7,8})", "5/2"},
        {"Q<ECF3>({1,2,3,4,5,6,7,8})", "13/2"},
        {"Q<ECF1>({1,2,3,4,5,6,7})", "2"},
        {"Q<ECF3>({1,2,3,4,5,6,7})", "6"},
        {"Q<ECF1>({4})", "4"},
        {"Q<ECF3>({4},{3})", "4"},
        // weighted: {1,1,2,3,3,3} has halves {1,1,2} and {3,3,3}
        {"Q<ECF1>({3,1,2},{3,2,1})", "1"},
        {"Q<ECF3>({3,1,2},{3,2,1})", "3"},
    });
    OsSetSetupFlag(34, 1);
    ExpectTable({
        {"Q<ECF1>({1,2,3,4,5,6,7,8})", "2"},
        {"Q<ECF3>({1,2,3,4,5,6,7,8})", "6"},
        {"Q<ECF1>({1,2,3,4,5,6,7})", "2"},
        {"Q<ECF3>({1,2,3,4,5,6,7})", "6"},
        {"Q<ECF1>({1,2},{20000,20000})", "ERROR:Overflow"},
    });
    OsSetSetupFlag(34, 0);
    // Setting 0 checks the total only for Q3.
    ExpectTable({
        {"Q<ECF1>({1,2},{20000,20000})", "1"},
        {"Q<ECF3>({1,2},{20000,20000})", "ERROR:Overflow"},
        {"median({1,2},{20000,20000})", "3/2"},
    });
}

TEST_F(ListStatsTest, Percentile) {
    ExpectTable({
        {"percentile({10,20,30,40},50)", "25"},
        {"percentile({10,20,30,40,50},25)", "20"},
        {"percentile({40,10,30,20},0)", "10"},
        {"percentile({10,20,30,40},100)", "40"},
        {"percentile({10,20,30,40},50.)", "25"},
        {"percentile({7},30)", "7"},
        {"percentile({10,20,30,40},101)", "ERROR:Domain"},
        {"percentile({10,20,30,40},-1)", "ERROR:Domain"},
        {"percentile({10,20,30,40},2.5)", "ERROR:Wrong Argument Type"},
        {"percentile({10,20},x)", "ERROR:Wrong Argument Type"},
        {"percentile({1,2},{20000,20000},50)", "ERROR:Overflow"},
        {"percentile({10,20},{1,3},50)", "20"},
        {"percentile({10,20},{2,2},50)", "15"},
        {"percentile({10,20},{0,0},50)", "Undefined"},
    });
}

TEST_F(ListStatsTest, Mode) {
    ExpectTable({
        {"mode({1,2,2,3,3})", "{2,3}"},
        {"mode({4,1})", "{4,1}"},
        {"mode({5,5.0,6})", "5"},
        {"mode({3,1,2},{1,2,2})", "{1,2}"},
        {"mode({1,2},{0,0})", "Undefined"},
        {"mode({1,2},{1,<EE05>})", "ERROR:Domain"},
        {"mode({1,2},{1,-1})", "ERROR:Domain"},
        {"mode({1,2},{1})", "ERROR:Invalid Dimension"},
        {"mode({1,2},{1,x=1})", "ERROR:Wrong Argument Type"},
        {"mode({1,2},{1,x})", "ERROR:Domain"},
    });
}

TEST_F(ListStatsTest, WrongArgumentCountsAreAttached) {
    EXPECT_EQ(OnTree("k100(list(1),list(1),list(1))", Eval), "err(45)");
    EXPECT_EQ(OnTree("k101(list(1),list(1),list(1))", Eval), "err(45)");
    EXPECT_EQ(OnTree("k223(list(1))", Eval), "err(45)");
    EXPECT_EQ(OnTree("k178(list(1),list(1),list(1))", Eval), "err(45)");
}

}  // namespace
}  // namespace tl::test
