// ref, rref and rank as typed, and the zero test with its tolerances.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/matrix/cas_row_reduce.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

using RowReduceTest = MatrixTest;

TEST_F(RowReduceTest, ZeroTestHonoursItsTolerance) {
    struct Case {
        const char* real;
        int tol;
        int zero;
    };
    const Case cases[] = {
        {"0.0000001", kCasTolLoose, 1},  {"0.0000001", kCasTolTight, 0}, {"0.00000000001", kCasTolTight, 1},
        {"-0.00000000001", kCasTolTight, 1}, {"0.00000000001", kCasTolExact, 0}, {"0", kCasTolExact, 1},
        {"0.000002", kCasTolLoose, 0},
    };
    for (const Case& c : cases) {
        ExprNode* x = CasBcdToNode(CasRealFromText(c.real));
        EXPECT_EQ(CasIsZeroTol(x, c.tol), c.zero) << c.real << " tol " << c.tol;
        CasFreeTree(x);
    }
    ExprNode* i = CasInteger(0);
    EXPECT_EQ(CasIsZeroTol(i, kCasTolLoose), 1);
    CasFreeTree(i);
}

TEST_F(RowReduceTest, EchelonForms) {
    ExpectTable({
        {"ref([[2,4][1,3]])", "[[1,2],[0,1]]"},
        {"rref([[2,4][1,3]])", "[[1,0],[0,1]]"},
        {"ref([[0,0][0,3]])", "[[0,1],[0,0]]"},
        {"ref([[x]])", "[[1]]"},
        {"ref([[0][5]])", "[[1],[0]]"},
        {"ref([[0][0]])", "[[0],[0]]"},
        {"ref([[1,2,3,4][2,4,7,9][3,6,10,14]])", "[[1,2,3,4],[0,0,1,1],[0,0,0,1]]"},
        {"rref([[1,2,3,4][2,4,7,9][3,6,10,14]])", "[[1,2,0,0],[0,0,1,0],[0,0,0,1]]"},
        {"ref([[a,b][c,d]])", "[[1,b/a],[0,1]]"},
        {"rref([[1,2,3][4,5,6]])", "[[1,0,-1],[0,1,2]]"},
        {"ref([[0,2,4]])", "[[0,1,2]]"},
        {"ref(5)", "ERROR:Wrong Argument Type"},
        {"rref([[1,\"a\"]])", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(RowReduceTest, TinyRemainderAfterEliminationShowsAsZero) {
    ExpectTable({
        {"ref([[1,2][3,6.00000000001]])", "[[1,2],[0,0]]"},
        {"ref([[1,2][3,6.000000001]])", "[[1,2],[0,1]]"},
    });
}

TEST_F(RowReduceTest, Rank) {
    ExpectTable({
        {"rank([[1,2][2,4]])", "1"},
        {"rank([[0.5,1][1,2]])", "1"},
        {"rank([[0,0][0,0]])", "0"},
        {"rank([[1,2,3][4,5,6][7,8,10]])", "3"},
        {"rank([[1,2,3,4][2,4,7,9][3,6,10,14]])", "3"},
        {"rank(\"a\")", "ERROR:Wrong Argument Type"},
        {"rank(7)", "ERROR:Wrong Argument Type"},
    });
}

}  // namespace
}  // namespace tl::test
