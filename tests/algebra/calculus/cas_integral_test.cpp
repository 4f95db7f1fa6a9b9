// The integral command typed and shown, its argument forms and errors, and
// the constants const(n) and constn(n).
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/cas_integral_const.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "calculus_fixture.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

using IntegralTest = CalculusTest;

TEST_F(IntegralTest, PolynomialAndLinearArgumentTerms) {
    ExpectTable({
        {"{EE53}(x^2+sin(x),x)", "?"},
        {"{EE53}((2x+1)^3,x)", "?"},
        {"{EE53}(1/sin(2x),x)", "?"},
        {"{EE53}(sin{EDFC}(2x),x)", "?"},
        {"{EE53}(abs(sin(x)),x)", "?"},
        {"{EE53}(heaviside(-x+1),x)", "?"},
        {"{EE53}(3/x,x)", "?"},
        {"{EE53}(5,x)", "?"},
        {"{EE53}(x,x,k)", "?"},
    });
}

TEST_F(IntegralTest, DerivativeFactorsAndHeavisideProducts) {
    ExpectTable({
        {"{EE53}(2x{EE92}(x^2+1)^5,x)", "?"},
        {"{EE53}(x/(x^2+1),x)", "?"},
        {"{EE53}(x^2{EE92}heaviside(x-1),x)", "?"},
    });
}

TEST_F(IntegralTest, PowerForms) {
    ExpectTable({
        {"{EE53}(cos(3x+1)^-2,x)", "?"},
        {"{EE53}(sin(x)^-2,x)", "?"},
        {"{EE53}(2^(3x),x)", "?"},
        {"{EE53}(abs(2x+1)^-1,x)", "?"},
        {"{EE53}((tan(x)^2+1)^(1/2),x)", "?"},
        {"{EE53}((-1+{EE02}^x)^(-1/2),x)", "?"},
        {"{EE53}((1+{EE02}^(2x))^(-1/2),x)", "?"},
    });
}

TEST_F(IntegralTest, IntegrandsWithoutElementaryAntiderivativesStay) {
    ExpectTable({
        {"{EE53}(sin(x)/x,x)", "?"},
        {"{EE53}(tan(x){EE92}x,x)", "?"},
        {"{EE53}(ln(sin(x)),x)", "?"},
        {"{EE53}(sin(2^x),x)", "?"},
        {"{EE53}(abs(x){EE92}sin(x),x)", "?"},
    });
}

TEST_F(IntegralTest, ArgumentFormsAndErrors) {
    ExpectTable({
        {"{EE53}(sin(x)/x,x,a,a)", "?"},
        {"{EE53}(x,x,0,x)", "?"},
        {"{EE53}(x,x,0,1,a)", "?"},
        {"{EE53}(x,x,0,1)", "?"},
        {"{EE53}(x<1,x)", "?"},
        {"{EE53}({x,1},x)", "?"},
        {"{EE53}([[x,1]],x)", "?"},
        {"{EE53}([[x][1]],x)", "?"},
        {"{EE53}(x,x,x)", "?"},
    });
}

TEST_F(IntegralTest, ConstantsAndTheirRange) {
    ExpectTable({
        {"const(3)", "?"},
        {"const(0)", "?"},
        {"const(-1)", "?"},
        {"const(257)", "?"},
        {"const(1.5)", "?"},
        {"const(a)", "?"},
        {"const(2.)", "?"},
        {"constn(4)", "?"},
    });
}

TEST_F(IntegralTest, ConstantMakersFollowTheCounter) {
    struct Case {
        int counter;
        const char* first;
        const char* third;
    };
    for (const Case& c : {Case{1, "const(1)", "const(3)"}, Case{256, "const(256)", "const(2)"},
                          Case{257, "const(1)", "const(3)"}, Case{255, "const(255)", "const(1)"}}) {
        CasSetConstCounter(c.counter);
        ExprNode* a = CasNewConst();
        ExprNode* b = CasNewConst3();
        EXPECT_EQ(Write(a), c.first) << c.counter;
        EXPECT_EQ(Write(b), c.third) << c.counter;
        CasFreeTree(a);
        CasFreeTree(b);
    }
    CasSetConstCounter(-3);
    ExprNode* e = CasNewConst2();
    EXPECT_EQ(e->kind, kExprError);
    CasFreeTree(e);
    EXPECT_EQ(CasGetIntegrationConstCounter(), -3);  // a failed make leaves it
}

}  // namespace
}  // namespace tl::test
