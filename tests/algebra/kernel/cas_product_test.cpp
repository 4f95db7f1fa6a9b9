#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_distribute.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_held_factors.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_product_merge.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Write;

class CasProductTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        CasFreeTree(CasZero());  // the pools exist before usage is measured
    }
};

std::string Text(ExprNode* r) {
    std::string text = Write(r);
    CasFreeTree(r);
    return text;
}

std::string Times(const char* text) {
    return Text(CasEvalTimes(Build(text)));
}

// Approximation stands in for the number engine: every numeric tree is
// taken to be worth the value the test sets.
const char* gApproxValue = "0";
ExprNode* FixedApprox(ExprNode* node) {
    CasFreeTree(node);
    return Build(gApproxValue);
}

struct Case {
    const char* in;
    const char* out;
};

TEST_F(CasProductTest, NormalForms) {
    const Case cases[] = {
        {"times(x,1)", "x"},
        {"times(0,x)", "0"},
        {"times(2,x,3)", "times(6,x)"},
        {"times(x,times(y,2),3)", "times(6,y,x)"},
        {"times(2.5,2)", "5.0"},
        {"times(x,x)", "pow(x,2)"},
        {"times(pow(x,2),x)", "pow(x,3)"},
        {"times(pow(x,2),pow(x,-2))", "1"},
        {"times(pow(x,2),pow(x,-2),y)", "y"},
        {"times(pow(x,a),pow(x,b))", "pow(x,plus(b,a))"},
        {"times(3,pow(3,-1))", "1"},
        {"times(pow(2,rat(1,2)),pow(3,rat(1,2)))", "pow(6,rat(1,2))"},
        {"times(pow(2,times(-1,x)),pow(3,x))", "pow(rat(3,2),x)"},
        {"times(rat(2,3),pow(2,x))", "times(rat(1,3),pow(2,plus(1,x)))"},
        {"times(rat(2,3),x)", "times(rat(2,3),x)"},
        {"times(-1,plus(a,b))", "plus(times(-1,b),times(-1,a))"},
        {"times(plus(-1,times(-1,a)),b)", "times(-1,plus(1,a),b)"},
        {"times(x)", "x"},
        {"times()", "1"},
        {"sin(x)", "sin(x)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const test::KernelUsage before = CurrentKernelUsage();
        EXPECT_EQ(Times(c.in), c.out);
        EXPECT_EQ(CurrentKernelUsage(), before);
    }
}

TEST_F(CasProductTest, InfinitiesAndErrors) {
    const Case cases[] = {
        {"times(0,inf(0))", "err(201)"},
        {"times(inf(1),0)", "err(201)"},
        {"times(0,ln(inf(1)))", "err(201)"},
        {"times(inf(1),2)", "inf(1)"},
        {"times(inf(1),-3)", "inf(-1)"},
        {"times(inf(1),inf(-1))", "inf(-1)"},
        {"times(inf(0),2)", "inf(0)"},
        {"times(inf(1),times(-1,x@2))", "inf(-1)"},
        {"times(inf(1),x@2,y@4)", "inf(-1)"},
        {"times(inf(1),cplx(0,1))", "inf(cplx(0,1))"},
        {"times(inf(1),cplx(0,-2))", "inf(cplx(0,-1))"},
        {"times(inf(1),x)", "times(inf(1),x)"},
        {"times(inf(1),pow(x,2))", "times(inf(1),pow(x,2))"},
        {"times(list(1,2),mat(mat(1,2)))", "err(43)"},
        {"times(err(16),3)", "err(16)"},
        {"times(list(1,2),3,x)", "list(times(3,x),times(6,x))"},
        {"times(\"a\",2)", "err(43)"},
        {"times(eq(x,1),2)", "eq(times(2,x),2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const test::KernelUsage before = CurrentKernelUsage();
        EXPECT_EQ(Times(c.in), c.out);
        EXPECT_EQ(CurrentKernelUsage(), before);
    }
}

TEST_F(CasProductTest, NumericFactorsBesideAnInfinityGoByTheirApproximation) {
    // The power of numbers decides its own sign.
    EXPECT_EQ(Times("times(inf(1),pow(2,rat(1,2)))"), "inf(1)");
    CasSetKindHandler(56, FixedApprox);
    gApproxValue = "1.4142135623731";
    EXPECT_EQ(Times("times(inf(1),pow(2,rat(1,2)))"), "inf(1)");
    gApproxValue = "-1.4142135623731";
    EXPECT_EQ(Times("times(inf(1),pow(2,rat(1,2)))"), "inf(-1)");
    gApproxValue = "cplx(0.0,3.0)";
    EXPECT_EQ(Times("times(inf(1),pow(-9,rat(1,2)))"), "inf(cplx(0,1))");
    // Too close to 0 to trust: the factor's signum decides, here -1.
    gApproxValue = "-1.0E-9";
    CasSetKindHandler(kExprSignum, [](ExprNode* node) {
        CasFreeTree(node);
        return CasMinusOne();
    });
    EXPECT_EQ(Times("times(inf(1),sin(1))"), "inf(-1)");
}

TEST_F(CasProductTest, TheHandlerIsRegisteredAndDivisionInverts) {
    EXPECT_EQ(Text(CasEvaluate(Build("times(2,x,3)"))), "times(6,x)");
    EXPECT_EQ(Text(CasMul(Build("x"), Build("x"))), "pow(x,2)");
    EXPECT_EQ(Text(CasDiv(Build("x"), Build("2"))), "times(rat(1,2),x)");
    EXPECT_EQ(Text(CasDiv(Build("x"), Build("x"))), "1");
    EXPECT_EQ(Text(CasDiv(Build("times(6,x)"), Build("4"))), "times(rat(3,2),x)");
}

TEST_F(CasProductTest, NormalizingAndSortedNodes) {
    EXPECT_EQ(Text(CasNormalizeProduct(Build("times()"))), "0");
    EXPECT_EQ(Text(CasNormalizeProduct(Build("times(y)"))), "y");
    EXPECT_EQ(Text(CasNormalizeProduct(Build("times(3,2)"))), "6");
    EXPECT_EQ(Text(CasNormalizeProduct(Build("plus(3,2)"))), "plus(3,2)");
    EXPECT_EQ(Text(CasNewSortedAssoc(Build("times(c,a)"), Build("times(2,b)"), kExprTimes)),
              "times(2,c,b,a)");
}

TEST_F(CasProductTest, Distribution) {
    EXPECT_EQ(Text(CasMulDistribute(Build("2"), Build("plus(x,3)"))), "plus(6,times(2,x))");
    EXPECT_EQ(Text(CasMulDistribute(Build("plus(x,3)"), Build("y"))),
              "plus(times(3,y),times(y,x))");
    const test::KernelUsage before = CurrentKernelUsage();
    // The factors after the 0 are freed unused.
    EXPECT_EQ(Text(CasMulDistributeList(CasDetachArgs(Build("list(2,0,plus(a,b))")))), "0");
    EXPECT_EQ(Text(CasMulDistributeList(CasDetachArgs(Build("list(2,plus(a,3))")))),
              "plus(6,times(2,a))");
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasProductTest, SignTestsThatMultiply) {
    ExprNode* x = Build("pow(-4,rat(1,2))");
    EXPECT_EQ(CasHasPositiveRealPart(x), 0);
    CasFreeTree(x);
    x = Build("pow(x@2,rat(1,3))");
    EXPECT_EQ(CasHasPositiveRealPart(x), 1);
    CasFreeTree(x);
    x = Build("times(x@2,pow(y,rat(1,3)))");
    EXPECT_EQ(CasHasPositiveRealPart(x), 1);  // every factor positive but one
    EXPECT_EQ(CasHasNegativeRealPart(x), 0);
    CasFreeTree(x);
    x = Build("times(-1,x@2)");
    EXPECT_EQ(CasHasNegativeRealPart(x), 1);
    CasFreeTree(x);
    EXPECT_EQ(Text(CasFactorOutMinusOne(Build("plus(x,-1)"))), "times(-1,plus(1,times(-1,x)))");
    EXPECT_EQ(Text(CasFactorOutMinusOne(Build("rat(-2,3)"))), "times(-1,rat(2,3))");
    EXPECT_EQ(Text(CasFactorOutMinusOne(Build("times(-2,x,plus(y,-1))"))),
              "times(-1,times(2,plus(-1,y),x))");
    EXPECT_EQ(Text(CasFactorOutMinusOne(Build("plus(x,1)"))), "plus(x,1)");
}

TEST_F(CasProductTest, HeldFactorsAreReleased) {
    const char* tree = "list(unmerged(2,heldFactor(3),x),heldFactor(unmerged(x,x)),heldFactor(plus(y,0)))";
    EXPECT_EQ(Text(CasReleaseHeldFactors(Build(tree))), "list(times(2,3,x),times(x,x),plus(y,0))");
    EXPECT_EQ(Text(CasResolveImplicitTimes(Build(tree))), "list(times(6,x),pow(x,2),y)");
}

TEST_F(CasProductTest, CombiningFactors) {
    const Case cases[] = {
        // An exact root is looked for when the product of the bases has a
        // square factor; the root itself comes with the powers of numbers.
        {"times(pow(2,rat(1,2)),pow(6,rat(1,2)))", "times(2,pow(3,rat(1,2)))"},
        {"times(abs(x),abs(x))", "pow(abs(x),2)"},
        {"times(pow(x,-1),pow(x,2),2)", "times(2,x)"},
        {"times(pow(2,-1),pow(x,2),2)", "pow(x,2)"},
        {"times(pow(times(2,x),3),pow(times(3,x),-1))", "times(rat(8,3),pow(x,2))"},
        // Coefficients of opposite signs keep the factors apart.
        {"times(pow(times(2,x),rat(1,2)),pow(times(-3,x),rat(1,2)))",
         "times(pow(3,rat(1,2)),pow(2,rat(1,2)),pow(times(-1,x),rat(1,2)),pow(x,rat(1,2)))"},
        {"times(pow(-1,x),pow(-1,y))", "pow(-1,plus(y,x))"},
        // Numbers to opposite exponents make one power of their quotient.
        {"times(pow(2,x),pow(3,times(-1,x)))", "pow(rat(2,3),x)"},
        // A power that is the base of another power is merged as a whole.
        {"times(pow(x,2),pow(pow(x,2),y))", "pow(pow(x,2),plus(1,y))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const test::KernelUsage before = CurrentKernelUsage();
        EXPECT_EQ(Times(c.in), c.out);
        EXPECT_EQ(CurrentKernelUsage(), before);
    }
}

TEST_F(CasProductTest, SignsOfNegativeSumsMoveToTheFront) {
    EXPECT_EQ(Text(CasPullOutSigns(Build("times(2,times(x,y))"))), "times(2,x,y)");
    EXPECT_EQ(Text(CasPullOutSigns(Build("times(y,plus(x,-1),plus(z,-2))"))),
              "times(y,plus(1,times(-1,x)),plus(2,times(-1,z)))");
    EXPECT_EQ(Text(CasPullOutSigns(Build("times(y,plus(x,-1))"))),
              "times(-1,y,plus(1,times(-1,x)))");
    // A sum marked to keep its order keeps its sign, unless it comes first.
    ExprNode* kept = Build("times(y,plus(x,-1))");
    kept->args.rest->node->flags |= kExprFlagKeepOrder;
    EXPECT_EQ(Text(CasPullOutSigns(kept)), "times(y,plus(x,-1))");
    ExprNode* first = Build("times(plus(x,-1),y)");
    first->args.first->flags |= kExprFlagKeepOrder;
    EXPECT_EQ(Text(CasPullOutSigns(first)), "times(-1,plus(1,times(-1,x)),y)");
}

// Roots of -i and fourth roots of negative numbers coming out of signum are
// written as re + im i.
TEST_F(CasProductTest, SignumOfAFactor) {
    EXPECT_EQ(Text(CasSignumOfFactor(Build("x"))), "signum(x)");
    static const char* signum = "";
    CasSetKindHandler(kExprSignum, [](ExprNode* node) {
        CasFreeTree(node);
        return Build(signum);
    });
    CasSetSolveServices({.complexExpandTree = [](ExprNode* e) {
        CasFreeTree(e);
        return Build("plus(a,b)");
    }});
    for (const Case& c :
         {Case{"pow(cplx(0,-1),rat(1,2))", "plus(b,a)"}, Case{"pow(-2,rat(1,4))", "plus(b,a)"},
          Case{"pow(-2,rat(1,2))", "pow(-2,rat(1,2))"}, Case{"pow(2,rat(1,4))", "pow(2,rat(1,4))"},
          Case{"-1", "-1"}}) {
        SCOPED_TRACE(c.in);
        signum = c.in;
        EXPECT_EQ(Text(CasSignumOfFactor(Build("x"))), c.out);
    }
}

TEST_F(CasProductTest, LargestExponentOfAFactorList) {
    auto largest = [](const char* text) {
        ExprNode* list = Build(text);
        std::string answer = Text(CasLargestExponentAboveOne(list));
        CasFreeTree(list);
        return answer;
    };
    EXPECT_EQ(largest("list(list(2,2),list(3,5),list(7,1))"), "5");
    EXPECT_EQ(largest("list(list(2,1),list(3,1))"), "null");
    EXPECT_EQ(largest("list()"), "null");
}

}  // namespace
}  // namespace tl
