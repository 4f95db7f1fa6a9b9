// seq, sum and prod, cuml, the delta list, percent, subList, rotate, shift
// and polyEval.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

using ListBuildTest = MatrixTest;

ExprNode* Eval(ExprNode* t) {
    return CasEvaluate(t);
}

TEST_F(ListBuildTest, Seq) {
    ExpectTable({
        {"seq(k^2,k,1,4)", "{1,4,9,16}"},
        {"seq(k,k,5,1,-2)", "{5,3,1}"},
        {"seq(k,k,1,5,-1)", "ERROR:Domain"},
        {"seq(k,k,1,2,0)", "ERROR:Domain"},
        {"seq(k,k,0,1,0.25)", "{0,1/4,1/2,3/4,1}"},
        {"seq(k,k,1,2,0.3)", "{1,13/10,8/5,19/10}"},
        {"seq(k,k,1,0,0.5)", "ERROR:Domain"},
        {"seq(k,k,3,2,-0.5)", "{3,5/2,2}"},
        {"seq(k,k,a,a+3b,b)", "{a,a+b,a+2<EE92>b,a+3<EE92>b}"},
        {"seq(k,k,1,3,<EE05>)", "{1}"},
        {"seq(k,k,3,1,<EE05>)", "ERROR:Domain"},
        {"seq(k,k,3,1,-<EE05>)", "{3}"},
        {"seq(k,k,1,2,{1})", "ERROR:Wrong Argument Type"},
        {"seq(k,3,1,2)", "ERROR:Wrong Argument Type"},
        {"seq(k=1,k,1,2)", "ERROR:Wrong Argument Type"},
        {"seq({k},k,1,2)", "ERROR:Wrong Argument Type"},
        {"seq(k,k,x,1)", "ERROR:Domain"},
    });
    EXPECT_EQ(OnTree("seq(k,k,1,4,1.0)", Eval), "list(1,2,3,4)");
}

TEST_F(ListBuildTest, SumProdCumlAndDeltaList) {
    ExpectTable({
        {"sum({1,2,3})", "6"},
        {"sum({x,2,x})", "2<EE92>x+2"},
        {"sum({1,2},{3,0})", "3"},
        {"sum({1,2},{0,0})", "Undefined"},
        {"sum({1,2},{1/2,2})", "9/2"},
        {"sum({1,2},{1,-1})", "ERROR:Domain"},
        {"sum({1,2},{1,<EE01>})", "ERROR:Non-Real in Calc"},
        {"sum({1,2},{1})", "ERROR:Invalid Dimension"},
        {"sum({})", "ERROR:Wrong Argument Type"},
        {"sum({1,x=1})", "ERROR:Wrong Argument Type"},
        {"prod({2,3,4})", "24"},
        {"prod({2,3},{2,1})", "12"},
        {"prod({2,3},{0,2})", "9"},
        {"cuml({1,2,3})", "{1,3,6}"},
        {"cuml({})", "{}"},
        {"cuml({x,1})", "{x,x+1}"},
        {"cuml({1,{2}})", "ERROR:Wrong Argument Type"},
        {"<EE78>list({1,4,9})", "{3,5}"},
        {"<EE78>list({1})", "ERROR:Invalid Dimension"},
        {"<EE78>list({})", "ERROR:Wrong Argument Type"},
    });
    CasSetComplexMode(2);
    ExpectEval(Hex("sum({1,2},{1,<EE01>})"), "ERROR:Domain");
}

TEST_F(ListBuildTest, PercentAndSubList) {
    ExpectTable({
        {"percent({1,3})", "{25,75}"},
        {"percent({0,0})", "Undefined"},
        {"percent({-1,2})", "ERROR:Domain"},
        {"percent({x,1})", "ERROR:Domain"},
        {"percent({1,<EE05>})", "ERROR:Domain"},
        {"percent({})", "ERROR:Wrong Argument Type"},
        {"subList({1,2,3,4},2,3)", "{2,3}"},
        {"subList({1,2,3,4},2)", "{2,3,4}"},
        {"subList({1,2,3,4})", "{1,2,3,4}"},
        {"subList({1,2,3,4},2.0,2)", "{2}"},
        {"subList({1,2},3)", "ERROR:Domain"},
        {"subList({1,2,3},3,2)", "ERROR:Domain"},
        {"subList({1,2,3},0)", "ERROR:Domain"},
        {"subList({1,2,3},1.5)", "ERROR:Domain"},
        {"subList({1,2,3},{1})", "ERROR:Wrong Argument Type"},
        {"subList({},1)", "ERROR:Wrong Argument Type"},
        {"subList({1,2+<EE01>},1)", "ERROR:Non-Real in Calc"},
    });
}

TEST_F(ListBuildTest, RotateAndShift) {
    ExpectTable({
        {"rotate({1,2,3})", "{3,1,2}"},
        {"rotate({1,2,3},1)", "{2,3,1}"},
        {"rotate({1,2,3},-4)", "{3,1,2}"},
        {"rotate({1,2,3},-1)", "{3,1,2}"},
        {"rotate({1,2,3},3)", "{1,2,3}"},
        {"rotate({1,2,3},100000000000000000000)", "{2,3,1}"},
        {"rotate({},2)", "{}"},
        {"rotate({1,2},0.5)", "ERROR:Domain"},
        {"rotate({1,2},{1})", "ERROR:Wrong Argument Type"},
        {"rotate(5,1)", "ERROR:Wrong Argument Type"},
        {"shift({1,2,3})", "{Undefined,1,2}"},
        {"shift({1,2,3},1)", "{2,3,Undefined}"},
        {"shift({1,2,3},-2)", "{Undefined,Undefined,1}"},
        {"shift({1,2,3},0)", "{1,2,3}"},
        {"shift({1,2,3},5)", "{Undefined,Undefined,Undefined}"},
        {"shift({1,2,3},-3)", "{Undefined,Undefined,Undefined}"},
        {"shift({1,2},x)", "ERROR:Domain"},
    });
}

TEST_F(ListBuildTest, PolyEvalAndTheEmptyListCode) {
    ExpectTable({
        {"polyEval({1,2,3})", "x^2+2<EE92>x+3"},
        {"polyEval({1,2},{0,1})", "{2,3}"},
        {"polyEval({7},{1,2})", "{7,7}"},
        {"polyEval({7},y)", "7"},
        {"polyEval({1,0,-1},2)", "3"},
        {"polyEval({1,2},x=1)", "ERROR:Wrong Argument Type"},
        {"polyEval({1,2},{1,{2}})", "ERROR:Wrong Argument Type"},
        {"polyEval({})", "ERROR:Wrong Argument Type"},
    });
    EXPECT_EQ(OnTree("k138(list(1,2))", Eval), "list()");
}

}  // namespace
}  // namespace tl::test
