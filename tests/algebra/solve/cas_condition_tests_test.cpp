#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_condition_tests.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_solve_register.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

class CasConditionTestsTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        CasSolveRegister();
    }
};

using Question = int (*)(const ExprNode*, const ExprNode*);

int Ask(Question q, const char* x, const char* cond) {
    ExprNode* tx = Build(x);
    ExprNode* tc = Build(cond);
    const int r = q(tx, tc);
    EXPECT_EQ(Write(tx), x) << "the question left its argument alone";
    CasFreeTree(tx);
    CasFreeTree(tc);
    return r;
}

int Implies(const char* x, const char* cond, int rel) {
    ExprNode* tx = Build(x);
    ExprNode* tc = Build(cond);
    const int r = CasConditionImplies(tx, tc, rel);
    EXPECT_EQ(Write(tx), x);
    EXPECT_EQ(Write(tc), cond);
    CasFreeTree(tx);
    CasFreeTree(tc);
    return r;
}

struct Case {
    const char* x;
    const char* cond;
    int expected;
};

TEST_F(CasConditionTestsTest, ImplicationAsksWhetherTheConjunctionNarrowsTheCondition) {
    struct RelCase {
        const char* x;
        const char* cond;
        int rel;
        int expected;
    } cases[] = {
        {"x", "gt(x,0)", kExprGreaterEqual, 1},
        {"x", "ge(x,0)", kExprGreater, 0},  // x > 0 narrows x >= 0
        {"x", "gt(x,0)", kExprLessEqual, 0},
        {"x", "gt(x,0)", kExprGreater, 1},
        {"plus(x,-5)", "gt(x,7)", kExprGreater, 1},
        {"plus(5,times(-1,x))", "gt(x,7)", kExprLess, 1},
        {"plus(5,times(-1,x))", "gt(x,3)", kExprLess, 0},
        // A negation node is read as -1 times its argument.
        {"neg(x)", "lt(x,0)", kExprGreater, 1},
        {"neg(x)", "lt(x,0)", kExprLess, 0},
        // A relation decided on its own is implied by any condition.
        {"2", "gt(x,0)", kExprGreaterEqual, 1},
        {"-2", "gt(x,0)", kExprGreaterEqual, 0},
        // Another name is not bounded by the condition.
        {"y", "gt(x,0)", kExprGreaterEqual, 0},
        // Something not real under the condition is never implied.
        {"ln(x)", "gt(x,-1)", kExprLessEqual, 0},
    };
    for (const RelCase& c : cases)
        EXPECT_EQ(Implies(c.x, c.cond, c.rel), c.expected)
            << c.x << " | " << c.cond << " rel " << c.rel;
}

TEST_F(CasConditionTestsTest, RealnessFollowsTheKindsAndTheCondition) {
    const Case cases[] = {
        {"ln(x)", "gt(x,0)", 1},
        {"ln(x)", "gt(x,-1)", 0},
        {"log(x)", "gt(x,0)", 1},
        {"log(x,2)", "lt(x,0)", 0},  // the base is not >= 0
        {"pow(x,rat(1,2))", "gt(x,0)", 1},
        {"pow(x,rat(1,2))", "gt(x,-1)", 0},
        {"pow(x,2)", "gt(x,-1)", 1},  // an integer exponent of a real base
        {"plus(sin(x),times(2,abs(y)),rat(1,3))", "gt(x,0)", 1},
        {"inf(1)", "gt(x,0)", 1},
        {"inf(0)", "gt(x,0)", 0},
        {"exp(x)", "gt(x,0)", 0},
        {"cplx(1,2)", "gt(x,0)", 0},
        {"list(x)", "gt(x,0)", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ask(CasIsRealUnder, c.x, c.cond), c.expected) << c.x << " | " << c.cond;
}

TEST_F(CasConditionTestsTest, OtherNamesAreRealInRealModeOrWhenVariablesAreReal) {
    CasSetComplexCalc(0);
    EXPECT_EQ(Ask(CasIsRealUnder, "y", "gt(x,0)"), 1);
    CasSetComplexCalc(1);
    EXPECT_EQ(Ask(CasIsRealUnder, "y", "gt(x,0)"), 0);
    EXPECT_EQ(Ask(CasIsRealUnder, "x", "gt(x,0)"), 1) << "the condition's variable";
    CasSetVarsReal(1);
    EXPECT_EQ(Ask(CasIsRealUnder, "y", "gt(x,0)"), 1);
}

TEST_F(CasConditionTestsTest, NonRealValuesFromRootsLogsAndInverseFunctions) {
    const Case cases[] = {
        {"pow(plus(5,times(-1,x)),rat(1,2))", "gt(x,7)", 1},
        {"pow(plus(5,times(-1,x)),rat(1,3))", "gt(x,7)", 0},  // a real cube root
        {"pow(plus(5,times(-1,x)),2)", "gt(x,7)", 0},
        {"pow(plus(5,times(-1,x)),rat(1,2))", "gt(x,3)", 0},  // sign of the base unknown
        {"plus(1,pow(plus(5,times(-1,x)),rat(1,2)))", "gt(x,7)", 1},
        {"ln(x)", "lt(x,0)", 1},
        {"ln(x)", "gt(x,-1)", 0},
        {"log(2,x)", "lt(x,0)", 1},
        {"asin(x)", "gt(x,2)", 1},  // asin beyond 1
        {"asin(x)", "lt(x,-2)", 1},
        {"asin(x)", "gt(x,0)", 0},
        {"acosh(x)", "lt(x,0)", 1},  // acosh below 1
        {"acosh(x)", "gt(x,2)", 0},
        {"cplx(1,2)", "gt(x,0)", 1},
        {"x", "lt(x,0)", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ask(CasMayBeNonRealUnder, c.x, c.cond), c.expected) << c.x << " | " << c.cond;

    ExprNode* cond = Build("gt(x,7)");
    ExprNode* r = CasRejectNonRealUnder(Build("pow(plus(5,times(-1,x)),rat(1,2))"), cond);
    EXPECT_EQ(Write(r), "err(17)");
    CasFreeTree(r);
    r = CasRejectNonRealUnder(Build("pow(plus(-5,x),rat(1,2))"), cond);
    EXPECT_EQ(Write(r), "pow(plus(-5,x),rat(1,2))");
    CasFreeTree(r);
    CasFreeTree(cond);
}

TEST_F(CasConditionTestsTest, ZeroFormsAndEquivalentRelations) {
    const std::pair<const char*, const char*> forms[] = {
        {"lt(x,3)", "gt(plus(3,times(-1,x)),0)"},
        {"ge(x,3)", "ge(plus(-3,x),0)"},
        {"le(x,y)", "ge(plus(y,times(-1,x)),0)"},
        {"ne(x,3)", "ne(plus(-3,x),0)"},
        {"plus(x,3)", "plus(x,3)"},
    };
    for (auto& [in, out] : forms) {
        ExprNode* r = CasRelationZeroForm(Build(in));
        EXPECT_EQ(Write(r), out) << in;
        CasFreeTree(r);
    }
    const struct {
        const char* a;
        const char* b;
        int expected;
    } pairs[] = {
        {"gt(x,3)", "lt(3,x)", 1},
        {"gt(x,3)", "gt(x,3)", 1},
        {"gt(x,3)", "ge(x,3)", 0},
        {"gt(x,3)", "lt(x,3)", 0},
        {"x", "x", 1},
    };
    for (const auto& p : pairs) {
        ExprNode* a = Build(p.a);
        ExprNode* b = Build(p.b);
        EXPECT_EQ(CasRelationsEquivalent(a, b), p.expected) << p.a << " ~ " << p.b;
        CasFreeTree(a);
        CasFreeTree(b);
    }
}

TEST_F(CasConditionTestsTest, QuestionsLeaveNoTreesBehind) {
    Ask(CasIsRealUnder, "x", "gt(x,0)");  // the kernel memory exists from here on
    const auto before = test::CurrentKernelUsage();
    Ask(CasMayBeNonRealUnder, "plus(asin(x),log(2,x),pow(plus(5,times(-1,x)),rat(1,2)))", "gt(x,7)");
    Ask(CasIsRealUnder, "times(ln(x),pow(x,rat(1,2)))", "gt(x,0)");
    EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind";
}

}  // namespace
}  // namespace tl
