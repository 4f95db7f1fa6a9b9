// The simplifier's passes and driver on trees.
#include <gtest/gtest.h>

#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_simplify_cost.h"
#include "algebra/solve/cas_simplify_roots.h"
#include "algebra/solve/cas_simplify_trig.h"
#include "solve_fixture.h"

namespace tl::test {
namespace {

using SimplifyTest = SolveTest;

TEST_F(SimplifyTest, Explore) {
    for (const char* t : {"plus(k24(x),k25(x))", "pow(plus(1,times(-1,pow(sin(x),2))),rat(1,2))",
                          "pow(plus(1,pow(2,rat(1,2))),-1)", "pow(plus(3,times(2,pow(2,rat(1,2)))),rat(1,2))",
                          "pow(x,pow(ln(x),-1))"}) {
        std::printf("%s\n  eval  %s\n  simp  %s\n  trig  %s\n  rat   %s\n  ext %s\n", t, Eval(t).c_str(),
                    RunStep(CasSimplifyExpr, t).c_str(), RunStep(CasTrigIdentityPass, t).c_str(),
                    RunStep(CasRationalizeDenominators, t).c_str(), RunStep(CasExtractRootFactors, t).c_str());
    }
}

}  // namespace
}  // namespace tl::test
