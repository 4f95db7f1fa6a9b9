// diff typed and shown, and the derivative as the other libraries call it.
#include <gtest/gtest.h>

#include "calculus_fixture.h"

namespace tl::test {
namespace {

using DiffTest = CalculusTest;

TEST_F(DiffTest, Explore) {
    ExpectTable({
        {"diff(x^x,x)", "?"},
        {"diff(sin(x),x,0)", "?"},
        {"diff({EE02},x,101)", "?"},
        {"diff(x^2,x,-1)", "?"},
        {"diff(x^2,x,1/2)", "?"},
        {"diff(abs(x),x)", "?"},
        {"diff({EE05},x)", "?"},
        {"diff(-{EE05},x)", "?"},
        {"diff(diff(f(x),x),x,3)", "?"},
        {"diff(f(g(x)),x)", "?"},
        {"diff(x^2=y,x)", "?"},
        {"diff(abs(x),x,1,0)", "?"},
        {"diff(sin(x)^2,x)", "?"},
        {"diff(ln(x),x)", "?"},
        {"diff(tan(x),x)", "?"},
        {"diff(x^3,x,2,1)", "?"},
    });
}

}  // namespace
}  // namespace tl::test
