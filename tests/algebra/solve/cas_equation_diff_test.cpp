#include <gtest/gtest.h>

#include "algebra/kernel/cas_services.h"
#include "algebra/solve/cas_equation_diff.h"
#include "algebra/solve/cas_solve_register.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;
using CasEquationDiffTest = test::KernelTest;

TEST_F(CasEquationDiffTest, EquationsBecomeDifferencesThroughListsAndMatrices) {
    const char* cases[][2] = {
        {"list(eq(x,1),lt(y,2))", "list(plus(-1,x),lt(y,2))"},
        {"eq(x,y)", "plus(times(-1,y),x)"},
        {"mat(mat(eq(a,3)))", "mat(mat(plus(-3,a)))"},
        {"sin(eq(x,1))", "sin(eq(x,1))"},
        {"x", "x"},
    };
    for (auto& c : cases) EXPECT_EQ(Write(CasEquationToDiff(Build(c[0]))), c[1]) << c[0];
}

TEST_F(CasEquationDiffTest, RegistrationReplacesTheKernelDefault) {
    EXPECT_EQ(Write(CasGetServices().solve.equationToDiff(Build("eq(x,1)"))), "eq(x,1)");
    CasSolveRegister();
    EXPECT_EQ(Write(CasGetServices().solve.equationToDiff(Build("eq(x,1)"))), "plus(-1,x)");
}

TEST_F(CasEquationDiffTest, SubstituteListReplacesEachVariableAndEvaluates) {
    const char* cases[][3] = {
        {"plus(x,y)", "list(eq(x,1),eq(y,2))", "3"},
        {"plus(x,y,z)", "list(eq(x,plus(y,1)))", "plus(1,z,times(2,y))"},
        {"plus(x,1)", "list()", "plus(1,x)"},
        {"plus(x,y)", "list(eq(x,1),3)", "err(43)"},
        {"plus(x,y)", "eq(x,1)", "err(43)"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Write(CasSubstituteList(Build(c[0]), Build(c[1]))), c[2]) << c[0] << " " << c[1];
}

}  // namespace
}  // namespace tl
