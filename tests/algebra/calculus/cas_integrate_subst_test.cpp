// Integration by substitution and the half-angle retry, typed and shown,
// and the retries of the step by kind on what the earlier steps left.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "calculus_fixture.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

using SubstIntegralTest = CalculusTest;

TEST_F(SubstIntegralTest, Probe) {
    const char* cases[] = {
        "{EE53}(2x{EE92}cos(x^2),x)",
        "{EE53}(3x{EE92}{EE02}^(x^2),x)",
        "{EE53}(x^3{EE92}(x^4+1)^(-1/2),x)",
        "{EE53}(1/(2+cos(x)),x)",
        "{EE53}(cos(x)^(-4),x)",
        "{EE53}(sin(x)^3,x)",
        "{EE53}(sin(x){EE92}cos(x)^2,x)",
        "{EE53}(cos(x)/(1+sin(x)^2),x)",
        "{EE53}(tan(x),x)",
        "{EE53}({EE02}^x/(1+{EE02}^(2x)),x)",
        "{EE53}(ln(x)/x,x)",
        "{EE53}(sin(x)^2,x)",
        "{EE53}(x{EE92}sin(x^2+1),x)",
        "{EE53}(1/(x{EE92}ln(x)),x)",
        "{EE53}(sin(x)/(2+cos(x)),x)",
        "{EE53}({EE02}^x{EE92}sin(x),x)",
        "{EE53}(1/(1+sin(x)),x)",
        "{EE53}(1/(sin(x)+cos(x)+2),x)",
        "{EE53}(sin(x)/cos(2x),x)",
        "{EE53}(tan(x)^2,x)",
        "{EE53}(x^2{EE92}{EE02}^x,x)",
        "{EE53}(sin(x)/x,x)",
        "{EE53}(((x+1)/(x+2))^(1/2),x)",
        "{EE53}(((1-x)/(x+2))^(1/2),x)",
        "{EE53}(x{EE92}(x+1)^(1/2),x)",
        "{EE53}(sin(2x){EE92}cos(x),x)",
        "{EE53}(cos(x)^3,x)",
        "{EE53}(1/(1+{EE02}^x),x)",
    };
    for (const char* c : cases) std::printf("%s  =>  %s\n", c, EvalText(Bytes(c)).c_str());
}

}  // namespace
}  // namespace tl::test
