// The series expansion core as term lists, and the taylor command typed and
// shown.
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/cas_limit.h"
#include "algebra/calculus/cas_series.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_node.h"
#include "calculus_fixture.h"
#include "oracle_values.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

class SeriesTest : public CalculusTest {
protected:
    void SetUp() override {
        CalculusTest::SetUp();
        if (!CasTextBuffer()) ASSERT_GT(CasTextBufferOpen(), 0);
    }

    // The term list of the typed expression about 0 through exponent n, or
    // "undetermined".
    static std::string Terms(const char* typed, int n, int direction = 0) {
        std::string failure;
        ExprNode* e = EvalTyped(Bytes(typed), &failure);
        EXPECT_NE(e, nullptr) << typed << ": " << failure;
        int flag = 0;
        ExprNode* s = CasSeriesCore(CasNewSeriesRequest(CasNewName("x"), CasZero(), e, direction), n, &flag);
        const std::string out = CasIsUndetermined(s) ? "undetermined" : Write(CasNthArg(s, kSeriesTermsArg));
        CasFreeTree(s);
        return out;
    }
};

TEST_F(SeriesTest, TermListsAboutZero) {
    EXPECT_EQ(Terms("sin(x)", 5), "list(list(5,rat(1,120)),list(3,rat(-1,6)),list(1,1))");
    EXPECT_EQ(Terms("ln(1+x)", 3), "list(list(3,rat(1,3)),list(2,rat(-1,2)),list(1,1))");
    // The power recurrence, and a fractional leading power factored out.
    EXPECT_EQ(Terms("(1+x)^(1/2)", 2), "list(list(2,rat(-1,8)),list(1,rat(1,2)),list(0,1))");
    EXPECT_EQ(Terms("x^(1/2)", 3), "list(list(rat(1,2),1))");
    // A Laurent polynomial is taken as it stands.
    EXPECT_EQ(Terms("x^-2+3x", 4), "list(list(1,3),list(-2,1))");
}

TEST_F(SeriesTest, WhatCannotBeExpandedIsUndetermined) {
    // An essential singularity, a logarithm of a zero, an absolute value.
    EXPECT_EQ(Terms("{EE02}^(1/x)", 3), "undetermined");
    EXPECT_EQ(Terms("ln(x)", 3), "undetermined");
    EXPECT_EQ(Terms("abs(x)", 3), "undetermined");
}

TEST_F(SeriesTest, TaylorPolynomials) {
    ExpectTable({
        {"taylor({EE02}^x,x,3)", "x^3/6+x^2/2+x+1"},
        {"taylor(sin(x),x,5)", "x^5/120-x^3/6+x"},
        {"taylor(1/(1-x),x,4)", "x^4+x^3+x^2+x+1"},
        // A polynomial about a point is re-expanded in powers of x - a, cut
        // at the order; orders of 256 and more are accepted for it.
        {"taylor(x^3-2x,x,2,1)", "3{EE92}(x-1)^2+x-2"},
        {"taylor(x^3,x,300,1)", "(x-1)^3+3{EE92}(x-1)^2+3{EE92}(x-1)+1"},
        {"taylor({7B}sin(x),cos(x){7D},x,2)", "{7B}x,-x^2/2+1{7D}"},
    });
}

TEST_F(SeriesTest, TaylorLeftUnevaluated) {
    ExpectTable({
        {"taylor(sin(x),x,300)", "taylor(sin(x),x,300,0)"},
        {"taylor(1/x,x,3,0)", "taylor(1/x,x,3,0)"},
        {"taylor(x^(1/2),x,3,0)", "taylor(x^(1/2),x,3,0)"},
        {"taylor(sin(x),x,3,x)", "taylor(sin(x),x,3,x)"},
        {"taylor(sin(x),x,-1)", "taylor(sin(x),x,-1,0)"},
    });
}

}  // namespace
}  // namespace tl::test
