// FFT and IFFT: the transform, the three scalings, the exact quarter-point
// twiddles, vectors as lists and the errors.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/matrix/cas_fft.h"
#include "base/setup_flags.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

class FftTest : public MatrixTest {
protected:
    void SetUp() override {
        MatrixTest::SetUp();
        CasSetComplexMode(2);
    }
};

ExprNode* Eval(ExprNode* t) {
    return CasEvaluate(t);
}

TEST_F(FftTest, TransformsAndScales) {
    ExpectTable({
        {"FFT({1,1,1,1})", "{4,0,0,0}"},
        {"FFT({0,1,0,0})", "{1,-<EE01>,-1,<EE01>}"},
        {"IFFT({0,1,0,0},0)", "{0.25,0.25<EE92><EE01>,-0.25,-0.25<EE92><EE01>}"},
        {"IFFT({4,0,0,0},0)", "{1,1,1,1}"},
        {"FFT({1,1,1,1},1)", "{2,0,0,0}"},
        {"IFFT({4,0,0,0},1)", "{2,2,2,2}"},
        {"FFT({1,1,1,1},2)", "{1,0,0,0}"},
        {"IFFT({1,0,0,0},2)", "{1,1,1,1}"},
        {"FFT({1,<EE01>,0,0})", "{1+<EE01>,2,1-<EE01>,0}"},
        {"FFT({5})", "{5}"},
        {"FFT([[1][0]])", "{1,1}"},
        {"FFT([[1,2]])", "{3,-1}"},
        {"FFT([[1,2][3,4]])", "ERROR:Invalid Dimension"},
        {"FFT({1,2,3})", "ERROR:Invalid Dimension"},
        {"FFT({1,2},3)", "ERROR:Domain"},
        {"FFT({1,2},0.5)", "error 16"},
        {"FFT({})", "ERROR:Wrong Argument Type"},
        {"FFT({x,y})", "ERROR:Wrong Argument Type"},
        {"FFT({x,1})", "error 43"},
        {"FFT(3)", "ERROR:Wrong Argument Type"},
    });
    // The scaling setting applies when no argument gives one.
    OsSetSetupFlag(36, 2);
    ExpectEval(Hex("FFT({1,1,1,1})"), "{1,0,0,0}");
    EXPECT_EQ(OnTree("k224(list(1),list(1),list(1))", Eval), "err(45)");
}

TEST_F(FftTest, CancellingElementsAreStoredAsReals) {
    // Every element of the result is a real leaf: the quarter-point twiddles
    // are exact, so the zero imaginary parts are exact too.
    EXPECT_EQ(OnTree("k224(list(1,-1,1,-1))", Eval), "list(0.0,0.0,4.0,0.0)");
    EXPECT_EQ(OnTree("k224(list(cplx(1,1),cplx(1,-1)))", Eval), "list(2.0,cplx(0.0,2.0))");
}

TEST_F(FftTest, TwiddlesAtTheQuarterPointsAreExact) {
    const CasComplexPair d = CasNodeToComplexPair(Build("cplx(3.0,5.0)"));
    struct Case {
        int k;
        int direction;
        const char* out;
    };
    const Case cases[] = {
        {0, kCasFftForward, "cplx(3.0,5.0)"},  {4, kCasFftForward, "cplx(-3.0,-5.0)"},
        {2, kCasFftForward, "cplx(5.0,-3.0)"},  {2, kCasFftInverse, "cplx(-5.0,3.0)"},
        {6, kCasFftForward, "cplx(-5.0,3.0)"},  {6, kCasFftInverse, "cplx(5.0,-3.0)"},
    };
    for (const Case& c : cases) {
        ExprNode* z = CasStoreComplexPair(CasFftTwiddleMul(d, c.k, 8, c.direction));
        EXPECT_EQ(Write(z), c.out) << c.k;
        CasFreeTree(z);
    }
}

}  // namespace
}  // namespace tl::test
