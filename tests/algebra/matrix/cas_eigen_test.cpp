// eigVl as typed: the diagonal shortcut, the numeric solver, cleaning,
// ordering, errors and the modes restored.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/matrix/cas_mat_elements.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/matrix/cas_eigen_numeric.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

using EigenTest = MatrixTest;

// The display writes integral reals without their point: {3.,2.} shows as
// {3,2}.
TEST_F(EigenTest, EigenvaluesSortedDescending) {
    ExpectTable({
        {"eigVl([[2,0][0,3]])", "{3,2}"},
        {"eigVl([[1,1][0,1]])", "{1,1}"},
        {"eigVl([[5]])", "{5}"},
        {"eigVl([[2,1][1,2]])", "{3,1}"},
        {"eigVl([[4,1,0][1,4,1][0,1,4]])", "{5.414213562,4,2.585786438}"},
        {"eigVl([[2,0,0,0,0,0,0][0,5,0,0,0,0,0][0,0,1,0,0,0,0][0,0,0,7,0,0,0][0,0,0,0,3,0,0][0,0,0,0,0,6,0][0,0,0,0,0,0,4]])",
         "{7,6,5,4,3,2,1}"},
        {"eigVl([[0,-1][1,0]])", "ERROR:Non-Real in Calc"},
        {"eigVl([[1,x][0,1]])", "ERROR:Wrong Argument Type"},
        {"eigVl([[1,2,3][4,5,6]])", "ERROR:Invalid Dimension"},
        {"eigVl(5)", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(EigenTest, EigenvectorsAreUnitColumnsInValueOrder) {
    ExpectTable({
        {"eigVc([[2,0][0,3]])", "[[0,1],[1,0]]"},
        {"eigVc([[5]])", "[[1]]"},
        {"eigVc([[2,1][1,2]])", "[[0.7071067812,-0.7071067812],[0.7071067812,0.7071067812]]"},
        {"eigVc([[1,0][0,1]])", "[[1,0],[0,1]]"},
        {"eigVc({1,2})", "ERROR:Wrong Argument Type"},
        {"eigVc([[1,x][0,1]])", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(EigenTest, KernelFunctionsOfMatricesRunOnEigenvectors) {
    ExpectTable({
        {"[[5,4][4,5]]^(1/2)", "[[2,1],[1,2]]"},
    });
}

TEST_F(EigenTest, ComplexModeListsPlusIFirst) {
    CasSetComplexMode(2);
    ExpectTable({{"eigVl([[0,-1][1,0]])", "{<EE01>,-<EE01>}"}});
}

TEST_F(EigenTest, AngleUnitIsRestored) {
    for (int unit : {kCasAngleDegree, kCasAngleGrad, kCasAngleRadian}) {
        CasSetAngleMode(unit);
        EvalText("eigVl([[4,1,0][1,4,1][0,1,4]])");
        EXPECT_EQ(CasGetAngleMode(), unit);
    }
}

TEST_F(EigenTest, CleaningSnapsNearIntegersFromBothSides) {
    ExpectTable({{"eigVl([[2.0000001,0][0,1.9999999]])", "{2,2}"},
                 {"eigVl([[2.0001,0][0,1.9999]])", "{2.0001,1.9999}"}});
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

using NumericEigenTest = MatrixTest;

// The rotation scales by the larger magnitude: a negative entry keeps its
// length, and entries whose squares would overflow still rotate.
TEST_F(NumericEigenTest, GivensRotationScalesByTheLargerMagnitude) {
    const struct {
        const char* a;
        const char* b;
        const char* c;
        const char* s;
        const char* r;
    } cases[] = {
        {"-3", "0", "-1", "0", "3"},
        {"0", "-2", "0", "-1", "2"},
        {"3", "4", "0.6", "0.8", "5"},
        {"3E600", "-4E600", "0.6", "-0.8", "5E600"},
        {"-3E-600", "4E-600", "-0.6", "0.8", "5E-600"},
        {"0", "0", "1", "0", "0"},
    };
    // m, or m times a power of ten written E.
    const auto real = [](std::string text) {
        const std::size_t e = text.find('E');
        if (e == std::string::npos) return CasRealFromText(text.c_str());
        int status = 0;
        const BcdReal power = CasRealPower(CasRealFromText("10"), CasRealFromText(text.substr(e + 1).c_str()), &status);
        return CasRealMul(CasRealFromText(text.substr(0, e).c_str()), power, &status);
    };
    for (const auto& k : cases) {
        ExprNode* a = CasBcdToNode(real(k.a));
        ExprNode* b = CasBcdToNode(real(k.b));
        ExprNode *c = nullptr, *s = nullptr, *r = nullptr;
        CasGivensRotation(a, b, &c, &s, &r);
        for (auto [node, want] : {std::pair{c, k.c}, std::pair{s, k.s}, std::pair{r, k.r}}) {
            ASSERT_EQ(node->kind, kExprReal) << k.a << "," << k.b;
            EXPECT_TRUE(CasRealEqual(node->real, real(want)))
                << k.a << "," << k.b << ": " << ToDouble(node->real) << " for " << want;
            CasFreeTree(node);
        }
        CasFreeTree(a);
        CasFreeTree(b);
    }
}

// A symmetric 8 x 8 matrix needs several steps per deflation: with a
// bound of 2 the iteration stops on its counter and says so instead of
// answering with a short list; with the normal bound all eight come.
TEST_F(NumericEigenTest, CounterStopIsAnErrorNotAShortList) {
    ExprNode* m = CasNewMatrixNode();
    for (int r = 1; r <= 8; ++r) {
        ExprNode* row = CasNewMatrixNode();
        for (int c = 1; c <= 8; ++c) CasAppendArg(row, CasInteger(static_cast<std::int16_t>((r * c + r + c) % 7 - 3)));
        CasAppendArg(m, row);
    }
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c < r; ++c) CasMatSetElement(m, CasMatGetElement(m, c, r), r, c);
    ExprNode* stopped = CasEigenValuesNumeric(m, 8, 2);
    EXPECT_EQ(Write(stopped), "err(27)");
    CasFreeTree(stopped);
    ExprNode* values = CasEigenValuesNumeric(m, 8);
    ASSERT_EQ(values->kind, kExprList);
    EXPECT_EQ(values->argc, 8);
    CasFreeTree(values);
    CasFreeTree(m);
}

// Exact roots for sizes 2 to 6, repeated by multiplicity; the numeric
// solver takes over beyond.
TEST_F(EigenTest, ExactRootsWithMultiplicities) {
    ExpectTable({
        {"eigVl([[2,1][-1,4]])", "{3,3}"},
        {"eigVl([[1,2][3,4]])", "{5.372281323,-0.3722813233}"},
        {"eigVl([[2,1,1][1,2,1][1,1,2]])", "{4,1,1}"},
        {"eigVl([[0,1,0][0,0,1][8,-12,6]])", "{2,2,2}"},
        {"eigVl([[5,4,2,1][0,1,-1,-1][-1,-1,3,0][1,1,-1,2]])", "{4,4,2,1}"},
        {"eigVl([[0,0,0,1][1,0,0,0][0,1,0,0][0,0,1,0]])", "ERROR:Non-Real in Calc"},
    });
}

// Rotation-like blocks of a 7 x 7 matrix (P J P^-1 for integer P) come
// off the numeric solver as conjugate pairs.
constexpr const char* kRotations7 =
    "eigVl([[0,1,2,4,3,3,-3][-1,-4,0,0,-1,-5,1][2,2,1,-5,-1,1,1][0,0,2,3,2,0,-2][1,3,0,0,4,3,-1]"
    "[2,6,0,-1,1,6,-1][3,5,2,-1,4,4,-1]])";

TEST_F(EigenTest, ComplexModeListsConjugatePairs) {
    ExpectTable({{kRotations7, "ERROR:Non-Real in Calc"}});
    CasSetComplexMode(2);
    ExpectTable({
        {"eigVl([[0,0,0,1][1,0,0,0][0,1,0,0][0,0,1,0]])", "{1,<EE01>,-<EE01>,-1}"},
        {kRotations7, "{3,2+<EE01>,2-<EE01>,1+2<EE92><EE01>,1-2<EE92><EE01>,<EE01>,-<EE01>}"},
    });
}

}  // namespace
}  // namespace tl::test
