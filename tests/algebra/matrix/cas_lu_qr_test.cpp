// LU and QR as typed: the stored factors, the error order, and the
// factors' defining properties.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_node.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

std::string Shown(const char* name) {
    return StoredShown(name);
}

class LuQrTest : public MatrixTest {
protected:
    // The command answers done, and each name holds its factor.
    static void ExpectFactors(const char* typed, const char* first, const char* second,
                              const char* n1 = "l", const char* n2 = "u") {
        ExpectEval(Hex(typed), "done");
        if (first) EXPECT_EQ(Shown(n1), Hex(first)) << typed;
        if (second) EXPECT_EQ(Shown(n2), Hex(second)) << typed;
    }
    // The product of the two stored factors.
    static void ExpectProduct(const char* typed, const char* product, const char* n1 = "l",
                              const char* n2 = "u") {
        ExpectEval(Hex(typed), "done");
        ExpectEval(Shown(n1) + Hex("<EE92>") + Shown(n2), Hex(product));
    }
};

TEST_F(LuQrTest, LuStoresBothFactors) {
    ExpectFactors("LU([[1,2][3,4]],l,u)", "[[1,0],[3,1]]", "[[1,2],[0,-2]]");
    ExpectFactors("LU([[0,1][1,0]],l,u)", "[[1,0],[0,1]]", "[[1,0],[0,1]]");
    ExpectProduct("LU([[a,b][c,d]],l,u)", "[[a,b],[c,d]]");
    // A pivot that vanishes mid-way exchanges rows and restarts: l*u is the
    // matrix with its rows in that order (no permutation is returned).
    ExpectProduct("LU([[1,2,3][2,4,7][1,3,5]],l,u)", "[[1,2,3],[1,3,5],[2,4,7]]");
    ExpectProduct("LU([[2,1,1,0][4,3,3,1][8,7,9,5][6,7,9,8]],l,u)", "[[2,1,1,0],[4,3,3,1],[8,7,9,5],[6,7,9,8]]");
}

TEST_F(LuQrTest, ErrorsInTheirOrder) {
    ExpectTable({
        {"LU([[1,2,3][4,5,6]],l,u)", "ERROR:Invalid Dimension"},
        {"LU([[l,2][3,4]],l,u)", "ERROR:Dependent Value"},
        {"LU([[1,2][3,1/0]],l,u)", "ERROR:Domain"},
        {"LU(5,l,u)", "ERROR:Wrong Argument Type"},
        {"LU([[1,2][3,4]],2,u)", "ERROR:Wrong Argument Type"},
        {"QR([[1,2][3,q]],q,r)", "ERROR:Dependent Value"},
        {"QR({1,2},q,r)", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(LuQrTest, QrShapesAndUnitaryQ) {
    ExpectFactors("QR([[3,4]],q,r)", "[[1]]", "[[3,4]]", "q", "r");
    ExpectFactors("QR([[0,0][0,0]],q,r)", "[[1,0],[0,1]]", "[[0,0],[0,0]]", "q", "r");
    ExpectFactors("QR([[3,0][4,5]],q,r)", "[[3/5,-4/5],[4/5,3/5]]", "[[5,4],[0,3]]", "q", "r");
    ExpectProduct("QR([[1,2][3,4][5,6]],q,r)", "[[1,2],[3,4],[5,6]]", "q", "r");
    ExpectEval("dim(" + Shown("q") + ")", "{3,3}");
    ExpectEval("dim(" + Shown("r") + ")", "{3,2}");
    ExpectEval("trn(" + Shown("q") + ")" + Hex("<EE92>") + Shown("q"), "[[1,0,0],[0,1,0],[0,0,1]]");
    // A dependent column makes Q complete itself.
    ExpectProduct("QR([[1,2][2,4][2,4]],q,r)", "[[1,2],[2,4],[2,4]]", "q", "r");
    ExpectEval("trn(" + Shown("q") + ")" + Hex("<EE92>") + Shown("q"), "[[1,0,0],[0,1,0],[0,0,1]]");
    ExpectFactors("QR([[0,1][0,1]],q,r)", nullptr, nullptr, "q", "r");
    EXPECT_EQ(Shown("r"), "[[0,2^(1/2)],[0,0]]");
}

}  // namespace
}  // namespace tl::test
