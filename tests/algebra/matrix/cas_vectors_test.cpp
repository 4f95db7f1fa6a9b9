// crossP, dotP, unitV, angle and conjg as typed.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_modes.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

using VectorsTest = MatrixTest;

TEST_F(VectorsTest, CrossAndDotProducts) {
    ExpectTable({
        {"crossP([[1,0,0]],[[0,1,0]])", "[[0,0,1]]"},
        {"crossP([[1,2]],[[3,4]])", "[[0,0,-2]]"},
        {"crossP([[1][2][3]],[[4,5,6]])", "[[-3],[6],[-3]]"},
        {"crossP([[1][2][3][4]],[[1][2][3][4]])", "ERROR:Invalid Dimension"},
        {"crossP([[1,2,3]],[[1,2]])", "ERROR:Invalid Dimension"},
        {"crossP({1,2,3},[[1,2,3]])", "ERROR:Wrong Argument Type"},
        {"dotP([[1,2]],[[3][4]])", "11"},
        {"dotP([[a,b]],[[c,d]])", "a<EE92>c+b<EE92>d"},
        {"dotP([[1,2]],[[1,2,3]])", "ERROR:Invalid Dimension"},
        {"dotP([[1,2][3,4]],[[1,2][3,4]])", "ERROR:Invalid Dimension"},
    });
}

TEST_F(VectorsTest, UnitVectorsAndAngles) {
    ExpectTable({
        {"unitV([[3,4]])", "[[3/5,4/5]]"},
        {"unitV([[3][4]])", "[[3/5],[4/5]]"},
        {"unitV([[0,0]])", "[[Undefined,Undefined]]"},
        {"unitV([[1,2][3,4]])", "ERROR:Wrong Argument Type"},
        {"angle([[1,0]],[[0,1]])", "90"},
        {"angle([[1,0]],[[-1,0]])", "180"},
        {"angle([[1,1]],[[1,1]])", "0"},
        {"angle([[1,0]],[[1,0,0]])", "ERROR:Invalid Dimension"},
    });
    CasSetAngleMode(kCasAngleRadian);
    ExpectTable({
        {"angle([[1,0]],[[0,1]])", "<EE04>/2"},
        {"angle([[1,0]],[[-2,0]])", "<EE04>"},
    });
    CasSetAngleMode(kCasAngleGrad);
    ExpectTable({{"angle([[1,0]],[[-1,0]])", "200"}});
}

TEST_F(VectorsTest, ConjugatesInRealMode) {
    ExpectTable({
        {"conjg(x)", "x"},
        {"conjg(x=y)", "x=y"},
        {"conjg(x<1)", "ERROR:Wrong Argument Type"},
        {"conjg(\"a\")", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(VectorsTest, ConjugatesInComplexMode) {
    CasSetComplexMode(2);
    ExpectTable({
        {"conjg({1+<EE01>,2})", "{1-<EE01>,2}"},
        {"conjg(sin(1+<EE01>))", "sin(1-<EE01>)"},
        {"conjg(x)", "conjg(x)"},
        {"dotP([[<EE01>]],[[<EE01>]])", "1"},
    });
    ExpectEval(Hex("conjg(3+4<EE01>)"), EvalText(Hex("3-4<EE01>")));
}

}  // namespace
}  // namespace tl::test
