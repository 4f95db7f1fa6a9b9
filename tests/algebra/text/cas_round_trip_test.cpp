// Parsing and writing back: a typed text parsed in structure mode and written
// gives the writer's form of the same expression.
#include <gtest/gtest.h>

#include "support/parse_text.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::ExpectParseText;
using test::kParseStructure;

using RoundTripTest = test::TextTest;

TEST_F(RoundTripTest, TypedTextsComeBackInTheWritersForm) {
    const char* cases[][2] = {
        {"a+b*c",
         "a+b\xEE\x92"
         "c"},
        {"(a+b)*c",
         "(a+b)\xEE\x92"
         "c"},
        {"a/(b*c)",
         "a/(b\xEE\x92"
         "c)"},
        {"a/b^2", "a/b^2"},
        {"x^(a+b)", "x^(a+b)"},
        {"x^(-1)", "x^(-1)"},
        {"a-b", "a-b"},
        {"a-b-c", "a-b-c"},
        {"a-(b-c)", "a-(b-c)"},
        {"a-(b+c)", "a-(b+c)"},
        {"sin(x)", "sin(x)"},
        {"{1,2,3}", "{1,2,3}"},
        {"a or b and c", "a or b and c"},
        {"(a or b) and c", "(a or b) and c"},
        {"f(x,y)", "f(x,y)"},
        {"x=2", "x=2"},
        {"((x))", "x"},
        {"2x", "2\xEE\x92x"},
    };
    for (auto& c : cases) ExpectParseText(c[0], kParseStructure, c[1]);
}

}  // namespace
}  // namespace tl
