// Typed matrix arithmetic, from the parser to the shown result, with the
// equation library registered and no matrix library yet.
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "support/expect_eval.h"

namespace tl::test {
namespace {

class MatrixEvalTest : public DisplayTest {};

TEST_F(MatrixEvalTest, TypedMatrixArithmetic) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"[[1,2][3,4]]+1", "ERROR:Wrong Argument Type"},
        {"2*[[1,2][3,4]]", "[[2,4],[6,8]]"},
        {"[[1,2]]+[[1,2,3]]", "ERROR:Invalid Dimension"},
        {"[[1,2][3,4]]*[[1,2][3,4]]", "[[7,10],[15,22]]"},
        {"[[1,2][3,4]]^2", "[[7,10],[15,22]]"},
        {"[[1,2][3,4]]-[[1,2][3,4]]", "[[0,0],[0,0]]"},
        {"[[1,2][3,4]]^32768", "error 4"},
        {"[[1,2][3,4]]^[[1,2][3,4]]", "ERROR:Wrong Argument Type"},
        {"[[x,0][0,1]]^(1/2)", "ERROR:Domain"},
        {"[[4,0][0,8]]^(1/3)", "[[1.587401052,0],[0,2]]"},
        // These wait for the matrix library's determinant and eigen data.
        {"[[1,2][3,4]]^0", "[[1,2],[3,4]]^0"},
        {"[[5,4][4,5]]^(1/2)", "[[5,4],[4,5]]^(1/2)"},
        {"sin([[1,2][3,4]])", "sin([[1,2],[3,4]])"},
    };
    for (const auto& c : cases) ExpectEval(c.typed, c.shown);
}

}  // namespace
}  // namespace tl::test
