// eigVl as typed: the diagonal shortcut, the numeric solver, cleaning,
// ordering, errors and the modes restored.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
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
