// The size, construction, slicing and row functions as typed.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

using MatShapeTest = MatrixTest;

TEST_F(MatShapeTest, Sizes) {
    ExpectTable({
        {"dim({})", "0"},
        {"dim({a,b,c})", "3"},
        {"dim([[1,2]])", "{1,2}"},
        {"dim([[1,2][3,4][5,6]])", "{3,2}"},
        {"dim(5)", "ERROR:Wrong Argument Type"},
        {"rowDim([[1,2][3,4][5,6]])", "3"},
        {"colDim([[1,2][3,4][5,6]])", "2"},
        {"rowDim({1,2})", "ERROR:Wrong Argument Type"},
        {"rowDim([[1,\"a\"]])", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(MatShapeTest, SizesOfDecimalContainersAreDecimal) {
    // The display writes integral reals without their point, so the trees
    // are compared.
    auto eval = [](ExprNode* t) { return CasEvaluate(t); };
    EXPECT_EQ(OnTree("k132(mat(mat(1.5,2)))", eval), "list(1.0,2.0)");
    EXPECT_EQ(OnTree("k132(mat(mat(1,2)))", eval), "list(1,2)");
    EXPECT_EQ(OnTree("k141(mat(mat(1.5,2)))", eval), "2.0");
    EXPECT_EQ(OnTree("k132(list(1,2.5,3))", eval), "3.0");
}

TEST_F(MatShapeTest, TransposeAugmentIdentityAndDiagonal) {
    ExpectTable({
        {"trn([[1,2][3,4]])", "[[1,3],[2,4]]"},
        {"trn([[a,b,c]])", "[[a],[b],[c]]"},
        {"trn(5)", "ERROR:Wrong Argument Type"},
        {"augment({},{1})", "{1}"},
        {"augment({1,2},{})", "{1,2}"},
        {"augment({1,2},{3})", "{1,2,3}"},
        {"augment([[1][2]],[[3,4][5,6]])", "[[1,3,4],[2,5,6]]"},
        {"augment([[1][2]],[[3][4][5]])", "ERROR:Invalid Dimension"},
        {"augment({1},[[1]])", "ERROR:Wrong Argument Type"},
        {"ident(2)", "[[1,0],[0,1]]"},
        {"ident(2.)", "[[1,0],[0,1]]"},
        {"ident(0)", "ERROR:Domain"},
        {"ident(1/2)", "ERROR:Domain"},
        {"ident({2})", "ERROR:Wrong Argument Type"},
        {"ident(40000)", "error 15"},
        {"diag([[1,2][3,4]])", "[[1,4]]"},
        {"diag([[1,2,3][4,5,6]])", "ERROR:Invalid Dimension"},
    });
}

TEST_F(MatShapeTest, FillInItsFourForms) {
    ExpectTable({
        {"fill(7,{1,2,3})", "{7,7,7}"},
        {"fill(7,{})", "{}"},
        {"fill({a,b},{2,0})", "{a,a}"},
        {"fill({a,b},{1,2.})", "{a,b,b}"},
        {"fill({a,b},{1})", "ERROR:Invalid Dimension"},
        {"fill({a,b},{1,-1})", "ERROR:Domain"},
        {"fill({a},{32768})", "ERROR:Insufficient Memory"},
        {"fill(x,[[1,2][3,4]])", "[[x,x],[x,x]]"},
        {"fill(x,3)", "{x,x,x}"},
        {"fill(x,0)", "ERROR:Domain"},
        {"fill(x,2.5)", "ERROR:Domain"},
        {"fill(x,2,3)", "[[x,x,x],[x,x,x]]"},
        {"fill(x,{1,2},3)", "ERROR:Incorrect Number of Arguments"},
        {"fill(\"a\",2,3)", "ERROR:Wrong Argument Type"},
        {"fill(x,0,3)", "ERROR:Domain"},
    });
}

TEST_F(MatShapeTest, SlicesAndLists) {
    ExpectTable({
        {"subMat([[1,2,3][4,5,6][7,8,9]])", "[[1,2,3],[4,5,6],[7,8,9]]"},
        {"subMat([[1,2,3][4,5,6][7,8,9]],2)", "[[4,5,6],[7,8,9]]"},
        {"subMat([[1,2,3][4,5,6][7,8,9]],2,2)", "[[5,6],[8,9]]"},
        {"subMat([[1,2,3][4,5,6][7,8,9]],1,2,2,3)", "[[2,3],[5,6]]"},
        {"subMat([[1,2,3][4,5,6][7,8,9]],2,2,1)", "ERROR:Domain"},
        {"subMat([[1,2,3][4,5,6][7,8,9]],0)", "ERROR:Domain"},
        {"subMat([[1,2,3][4,5,6][7,8,9]],1,1,4)", "ERROR:Domain"},
        {"subMat([[1,2,3][4,5,6][7,8,9]],1.5)", "ERROR:Domain"},
        {"subMat([[1,2,3][4,5,6][7,8,9]],{1})", "ERROR:Wrong Argument Type"},
        {"matToList([[1,2][3,4]],2)", "{2,4}"},
        {"matToList([[1,2][3,4]],3)", "ERROR:Domain"},
        {"matToList([[1,2][3,4]],x=1)", "ERROR:Wrong Argument Type"},
        {"listToMat({1,2},{3,4})", "[[1,3],[2,4]]"},
        {"listToMat({1,2})", "[[1],[2]]"},
        {"listToMat({1,2},{3})", "ERROR:Invalid Dimension"},
        {"listToMat({})", "ERROR:Wrong Argument Type"},
        {"listToMat({1,{2}})", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(MatShapeTest, RowOperations) {
    ExpectTable({
        {"swap([[1,2][3,4][5,6]],1,3)", "[[5,6],[3,4],[1,2]]"},
        {"swap([[1,2][3,4][5,6]],3,1)", "[[5,6],[3,4],[1,2]]"},
        {"swap([[1,2][3,4]],2,2)", "[[1,2],[3,4]]"},
        {"swap([[1,2][3,4]],0,1)", "ERROR:Domain"},
        {"swap([[1,2][3,4]],1,3)", "ERROR:Domain"},
        {"mRow(k,[[1,2][3,4]],2)", "[[1,2],[3<EE92>k,4<EE92>k]]"},
        {"mRow(2,[[1,2][3,4]],3)", "ERROR:Domain"},
        {"mRow({2},[[1,2][3,4]],1)", "ERROR:Wrong Argument Type"},
        {"mRowAdd(2,[[1,2][3,4]],1,2)", "[[1,2],[5,8]]"},
        {"mRowAdd(k,[[1,2][3,4]],1,1)", "[[k+1,2<EE92>k+2],[3,4]]"},
        {"rowAdd([[1,2][3,4]],2,1)", "[[4,6],[3,4]]"},
        {"rowAdd([[1,2][3,4]],0,1)", "ERROR:Domain"},
        {"rowAdd({1,2},1,1)", "ERROR:Wrong Argument Type"},
    });
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

// The Assistant shows the steps: sums and quotients stay as built.
TEST_F(MatShapeTest, TheAssistantKeepsTheBuiltForms) {
    CasAllowAssistant();
    CasSetAssistantMode(1);
    EXPECT_EQ(EvalText("mRow(2,[[1,2][3,4]],1)"), "[[2,4],[3,4]]");
    EXPECT_EQ(EvalText("rowAdd([[1,2][3,4]],1,2)"), "[[1,2],[3+1,4+2]]");
    EXPECT_EQ(EvalText("dms(1,2,3)"), "3/60^2+2/60+1");
    EXPECT_EQ(EvalText("variance({1,2,3})"),
              "((3-(1+2+3)/3)^2+(2-(1+2+3)/3)^2+(-1+(1+2+3)/3)^2)/2");
    EXPECT_EQ(EvalText("norm([[3,4]])"), "(4^2+3^2)^(1/2)");
    EXPECT_EQ(EvalText("crossP([[1,2]],[[3,4]])"), "[[0,0,4-6]]");
}

}  // namespace
}  // namespace tl::test
