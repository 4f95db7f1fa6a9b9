#include <gtest/gtest.h>

#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/text/cas_display_order.h"
#include "support/tree_text.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using DisplayOrderTest = test::TextTest;

struct Case {
    const char* tree;
    const char* ordered;
};

void Expect(ExprNode* (*order)(ExprNode*), std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(Write(order(Build(c.tree))), c.ordered) << c.tree;
}

TEST_F(DisplayOrderTest, FactorsGoNumbersFirstAndCoordinateNamesLast) {
    Expect(CasSortForDisplayLevel1, {
        {"times(x,2,a)", "times(2,a,x)"},
        {"times(y,x)", "times(x,y)"},
        {"times(b,a)", "times(a,b)"},
        {"times(pow(x,2),x)", "times(x,pow(x,2))"},
        {"times(pow(x,-1),x)", "times(pow(x,-1),x)"},
        {"times(x,pow(x,-1))", "times(pow(x,-1),x)"},
        {"times(pow(x,3),pow(x,2))", "times(pow(x,2),pow(x,3))"},
        {"times(3,2)", "times(2,3)"},
        {"times(2,3)", "times(2,3)"},
        {"times(cplx(0,1),5,rat(1,2))", "times(rat(1,2),5,cplx(0,1))"},
        {"times(x,inf(1),2)", "times(2,inf(1),x)"},
        {"times(x,neg(a))", "times(neg(a),x)"},
        {"times(sin(x),a)", "times(a,sin(x))"},
        {"list(times(y,x),plus(times(b,a),1))", "list(times(x,y),plus(times(a,b),1))"},
    });
}

TEST_F(DisplayOrderTest, AtLevelZeroEqualNumbersSwap) {
    Expect(CasSortForDisplay, {
        {"times(2,3)", "times(3,2)"},
        {"times(3,2)", "times(2,3)"},
    });
    EXPECT_EQ(CasGetEvalLevel(), 0);
}

TEST_F(DisplayOrderTest, SumsGoByTheCanonicalOrderDescending) {
    Expect(CasSortForDisplayLevel1, {
        {"plus(1,x,pow(x,2))", "plus(pow(x,2),x,1)"},
        {"plus(group(a),b)", "plus(b,group(a))"},
    });
    CasGlobals().modes.termOrder = 1;
    Expect(CasSortForDisplayLevel1, {{"plus(pow(x,2),1,x)", "plus(1,x,pow(x,2))"}});
}

TEST_F(DisplayOrderTest, MinusBecomesASumOfNegatedTerms) {
    Expect(CasSortForDisplayLevel1, {
        {"minus(a,b,c)", "plus(a,times(-1,b),times(-1,c))"},
        {"minus(z,times(y,x),a)", "plus(z,times(-1,x,y),times(-1,a))"},
        {"minus(a)", "minus(a)"},
    });
}

TEST_F(DisplayOrderTest, HeldTreesKeepTheirOrder) {
    ExprNode* held = Build("times(b,a,times(d,c))");
    held->flags |= kExprFlagKeepOrder;
    EXPECT_EQ(Write(CasSortForDisplayLevel1(held)), "times(b,a,times(d,c))");

    ExprNode* inside = Build("plus(times(b,a),times(d,c))");
    inside->args.first->flags |= kExprFlagKeepOrder;
    EXPECT_EQ(Write(CasSortForDisplayLevel1(inside)), "plus(times(b,a),times(c,d))");

    CasSetDisplayHeld(1);
    EXPECT_EQ(Write(CasSortForDisplayLevel1(Build("times(b,a)"))), "times(b,a)");
}

TEST_F(DisplayOrderTest, ArrangeTurnsReciprocalsIntoDivisions) {
    Expect(CasArrangeOrder, {
        {"times(a,pow(b,-1),pow(c,-1))", "div(div(a,b),c)"},
        {"times(a,pow(b,-1),c)", "times(c,div(a,b))"},
        {"times(pow(b,-1),a)", "times(a,pow(b,-1))"},
        {"times(b,a,pow(c,2))", "times(a,b,pow(c,2))"},
        {"plus(1,x,pow(x,2))", "plus(pow(x,2),x,1)"},
        {"plus(neg(x),times(-1,x))", "plus(times(-1,x),neg(x))"},
    });
    ExprNode* held = Build("times(a,pow(b,-1))");
    held->args.rest->node->flags |= kExprFlagKeepOrder;
    EXPECT_EQ(Write(CasArrangeOrder(held)), "times(a,pow(b,-1))");
    EXPECT_EQ(CasGetEvalLevel(), 0);
}

}  // namespace
}  // namespace tl
