// det and the inverse as typed, their cores on trees, and the kernel's
// matrix arithmetic running on them.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/matrix/cas_determinant.h"
#include "algebra/matrix/cas_inverse.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

using DeterminantTest = MatrixTest;

TEST_F(DeterminantTest, DeterminantBySize) {
    ExpectTable({
        {"det([[a,b][c,d]])", "a<EE92>d-b<EE92>c"},
        {"det([[0.5,1][1,4]])", "1"},
        {"det([[7]])", "7"},
        {"det([[1,2,3][4,5,6][7,8,10]])", "-3"},
        {"det([[2,0,0,0][0,3,0,0][0,0,4,0][0,0,0,5]])", "120"},
        {"det([[1,2,3,4,5][2,3,4,5,1][3,4,5,1,2][4,5,1,2,3][5,1,2,3,4]])", "1875"},
        {"det([[1,2,3][4,5,6]])", "ERROR:Invalid Dimension"},
        {"det({1,2})", "ERROR:Wrong Argument Type"},
        {"det([[1,\"a\"][1,2]])", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(DeterminantTest, SixBySixByFractionFreeElimination) {
    const char* regular = "[[2,1,0,0,0,0][1,2,1,0,0,0][0,1,2,1,0,0][0,0,1,2,1,0][0,0,0,1,2,1][0,0,0,0,1,2]]";
    const char* swapped = "[[1,2,1,0,0,0][2,1,0,0,0,0][0,1,2,1,0,0][0,0,1,2,1,0][0,0,0,1,2,1][0,0,0,0,1,2]]";
    const char* zeroColumn = "[[1,0,3,4,5,6][2,0,4,5,6,7][3,0,5,6,7,8][4,0,6,7,8,1][5,0,7,8,1,2][6,0,8,1,2,3]]";
    ExpectTable({
        {(std::string("det(") + regular + ")").c_str(), "7"},
        {(std::string("det(") + swapped + ")").c_str(), "-7"},
        {(std::string("det(") + zeroColumn + ")").c_str(), "0"},
        {"det([[a,0,0,0,0,0][0,1,0,0,0,0][0,0,1,0,0,0][0,0,0,1,0,0][0,0,0,0,1,0][0,0,0,0,0,b]])", "a<EE92>b"},
    });
}

TEST_F(DeterminantTest, InverseExactAndUndefined) {
    auto inverse = [](ExprNode* m) { return CasMatInverse(m); };
    EXPECT_EQ(OnTree("mat(mat(1,2),mat(2,4))", inverse), "Undefined()");
    EXPECT_EQ(OnTree("mat(mat(2))", inverse), "mat(mat(rat(1,2)))");
    EXPECT_EQ(OnTree("mat(mat(1,2),mat(3,4))", inverse), "mat(mat(-2,1),mat(rat(3,2),rat(-1,2)))");
    // Gauss-Jordan on integers stays exact.
    EXPECT_EQ(OnTree("mat(mat(1,2,3),mat(0,1,4),mat(5,6,0))", inverse),
              "mat(mat(-24,18,5),mat(20,-15,-4),mat(-5,4,1))");
    EXPECT_EQ(OnTree("mat(mat(1,2,3),mat(4,5,6),mat(7,8,9))", inverse), "Undefined()");
    EXPECT_EQ(OnTree("mat(mat(2,1,1),mat(1,3,2),mat(1,0,0))", inverse),
              "mat(mat(0,0,1),mat(-2,1,3),mat(3,-1,-5))");
}

TEST_F(DeterminantTest, KernelPowersRunOnTheLibrary) {
    ExpectTable({
        {"[[1,2][3,4]]^-1", "[[-2,1],[3/2,-1/2]]"},
        {"[[1,2][3,4]]^0", "[[1,0],[0,1]]"},
        {"[[1,2][2,4]]^0", "Undefined"},
        {"[[1,2][2,4]]^-1", "Undefined"},
        {"[[a,b][c,d]]^-1", "[[-d/(b<EE92>c-a<EE92>d),b/(b<EE92>c-a<EE92>d)],[c/(b<EE92>c-a<EE92>d),-a/(b<EE92>c-a<EE92>d)]]"},
    });
    for (const auto& [m, s] : {std::pair{"mat(mat(1,2),mat(3,4))", CasSingularity::kRegular},
                               std::pair{"mat(mat(1,2),mat(2,4))", CasSingularity::kSingular},
                               std::pair{"mat(mat(a,0),mat(0,a))", CasSingularity::kRegular}}) {
        ExprNode* tree = Build(m);
        EXPECT_EQ(CasMatrixSingularity(tree), s) << m;
        CasFreeTree(tree);
    }
}

// The Assistant shows the closed forms as built.
TEST_F(DeterminantTest, AssistantKeepsTheClosedForms) {
    CasAllowAssistant();
    CasSetAssistantMode(1);
    ExpectTable({
        {"det([[1,2][3,4]])", "4-6"},
        {"det([[a,b][c,d]])", "a<EE92>d-b<EE92>c"},
        {"det([[1,2,3][4,5,6][7,8,10]])", "50-48-80+84+96-105"},
        {"det([[0.5,1][1,4]])", "2-1"},
    });
}

// In decimal evaluation a determinant of more than 1000 nodes is
// approximated; a small one stays exact.
TEST_F(DeterminantTest, LargeDeterminantsApproximatedInDecimalMode) {
    std::string tree = "mat(";
    std::string typed = "[";
    const char* names = "abcdfghjklmnopqrstuvwxy";
    for (int r = 0; r < 5; ++r) {
        tree += r ? ",mat(" : "mat(";
        typed += "[";
        for (int c = 0; c < 5; ++c) {
            const std::string name(1, names[r * 5 + c < 23 ? r * 5 + c : r + c]);
            const bool third = r == 0 && c == 0;
            tree += (c ? "," : "") + (third ? "plus(pow(" + name + ",2),rat(1,3))" : "pow(" + name + ",2)");
            typed += (c ? "," : "") + name + "^2" + (third ? "+1/3" : "");
        }
        tree += ")";
        typed += "]";
    }
    tree += ")";
    typed += "]";
    // The premise: the determinant as built is past the bound.
    EXPECT_EQ(OnTree(tree.c_str(), [](ExprNode* m) {
                  ExprNode* d = CasMatDeterminant(m);
                  const int size = CasTreeSize(d);
                  CasFreeTree(d);
                  return CasInteger(size > 1000 ? 1 : 0);
              }),
              "1");
    const std::string big = "det(" + typed + ")";
    // Exact fractions, or decimals throughout.
    const std::string exact = EvalText(big);
    EXPECT_NE(exact.find('/'), std::string::npos);
    EXPECT_EQ(exact.find('.'), std::string::npos);
    CasSetApproxRequested(1);
    const std::string approximated = EvalText(big);
    EXPECT_EQ(approximated.find('/'), std::string::npos);
    EXPECT_NE(approximated.find('.'), std::string::npos);
    EXPECT_EQ(EvalText("det([[a+1/3,b][c,d]])"), EvalText(Hex("a<EE92>d+d/3-b<EE92>c")));
    CasSetApproxRequested(0);
}

}  // namespace
}  // namespace tl::test
