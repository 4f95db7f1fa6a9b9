// The kernel's matrix powers, singularity test and functions of matrices
// running on the matrix library's real determinant, inverse, eigenvalues and
// eigenvectors: the cases the kernel's own tests run on stand-ins.
#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_matrix_function.h"
#include "algebra/kernel/cas_matrix_shape.h"
#include "algebra/kernel/cas_node.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

using MatrixKernelTest = MatrixTest;

constexpr const char* kM = "mat(mat(1,2),mat(3,4))";

std::string Evaluated(const std::string& tree) {
    return OnTree(tree.c_str(), [](ExprNode* t) { return CasEvaluate(t); });
}

TEST_F(MatrixKernelTest, ZeroNegativeAndFractionalPowers) {
    const std::string m = kM;
    const struct {
        std::string in;
        const char* out;
    } cases[] = {
        {"pow(" + m + ",0)", "mat(mat(1,0),mat(0,1))"},
        {"pow(mat(mat(1,2),mat(2,4)),0)", "err(201)"},
        {"pow(" + m + ",-1)", "mat(mat(-2,1),mat(rat(3,2),rat(-1,2)))"},
        {"pow(" + m + ",-2)", "mat(mat(rat(11,2),rat(-5,2)),mat(rat(-15,4),rat(7,4)))"},
        {"pow(mat(mat(1,2,3),mat(0,1,4),mat(5,6,0)),-1)", "mat(mat(-24,18,5),mat(20,-15,-4),mat(-5,4,1))"},
        {"pow(mat(mat(4,0),mat(0,9)),rat(1,2))", "mat(mat(2.0,0.0),mat(0.0,3.0))"},
        {"pow(mat(mat(4,0),mat(0,9)),x)", "err(16)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Evaluated(c.in), c.out) << c.in;
    // Through unit eigenvectors: decimals, shown to ten digits.
    ExpectTable({
        {"[[5,4][4,5]]^(1/2)", "[[2,1],[1,2]]"},
        {"2^([[5,4][4,5]])", "[[257,255],[255,257]]"},
        {"[[1,1][0,1]]^(1/2)", "Undefined"},
    });
}

TEST_F(MatrixKernelTest, SingularityOnTheRealDeterminant) {
    const struct {
        const char* m;
        int singular;
    } cases[] = {
        {"mat(mat(1,2),mat(2,4))", 1},
        {kM, 0},
        {"mat(mat(1,2,3),mat(4,5,6),mat(7,8,9))", 1},
        {"mat(mat(2,1,0,0,0,0),mat(1,2,1,0,0,0),mat(0,1,2,1,0,0),mat(0,0,1,2,1,0),mat(0,0,0,1,2,1),mat(0,0,0,0,1,2))", 0},
        {"mat(mat(1,2))", 1},
    };
    for (const auto& c : cases) {
        ExprNode* m = Build(c.m);
        EXPECT_EQ(CasIsSingularMatrix(m), c.singular) << c.m;
        CasFreeTree(m);
    }
}

TEST_F(MatrixKernelTest, FunctionsOfMatricesThroughEigenvectors) {
    const auto function = [](ExprNode* t) { return CasMatrixFunction(t); };
    EXPECT_EQ(OnTree("ln(mat(mat(1,0)))", function), "err(9)");
    EXPECT_EQ(OnTree("ln(mat(mat(x,0),mat(0,1)))", function), "err(16)");
    // A defective matrix has too few eigenvectors.
    EXPECT_EQ(OnTree("ln(mat(mat(1,1),mat(0,1)))", function), "err(201)");
    // ln of [[5,4],[4,5]]: eigenvalues 9 and 1 in the basis [[1,-1],[1,1]],
    // so the result is ln(9)/2 * [[1,1],[1,1]].
    ExpectEval(Hex("ln([[5,4][4,5]])"), Hex("[[1.098612289,1.098612289],[1.098612289,1.098612289]]"));
    ExpectEval(Hex("2^([[0,0][0,0]])"), Hex("[[1,0],[0,1]]"));
}

}  // namespace
}  // namespace tl::test
