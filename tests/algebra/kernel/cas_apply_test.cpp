#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_apply.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_variables.h"
#include "variables_fixture.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

int g_prepared = 0;
int g_simplify = -1;

class CasApplyTest : public test::VariablesTest {
protected:
    void SetUp() override {
        VariablesTest::SetUp();
        g_prepared = 0;
        g_simplify = -1;
        // The display preparation double counts its calls and notes the word.
        CasSetTextServices({.prepareForOutput = [](ExprNode* tree, int simplify) {
            ++g_prepared;
            g_simplify = simplify;
            return tree;
        }});
    }

    // The line prepared inside an error level: its text with the relation
    // flag ("rel" appended when set), or "raised N".
    static std::string Prepare(const char* line) {
        ExprNode* r = nullptr;
        int relation = -1;
        const int code =
            CasWithErrorLevel([&] { r = CasPrepareProgramLine(Build(line), &relation); });
        if (code) return "raised " + std::to_string(code);
        std::string out = Write(r) + (relation ? " rel" : "");
        CasFreeTree(r);
        return out;
    }
};

TEST_F(CasApplyTest, AppliedExpressionsFollowTheResultMode) {
    CasSetDecimalMode(1);
    EXPECT_EQ(Prepare("k179(rat(1,3))"), "0.333333333333333");
    // toFrac at the top keeps the result exact even in decimal mode.
    EXPECT_EQ(Prepare("k179(toFrac(0.5))"), "rat(1,2)");
    EXPECT_EQ(CasApproxRequested(), 0);

    CasSetDecimalMode(0);
    EXPECT_EQ(Prepare("k179(rat(1,3))"), "rat(1,3)");
    EXPECT_EQ(Prepare("k179(approx(rat(1,3)))"), "0.333333333333333");
    EXPECT_EQ(CasApproxRequested(), 1);
    EXPECT_EQ(CasGetDecimalMode(), 0);
}

TEST_F(CasApplyTest, AnApproxOfItsOwnIsNotApproximatedAgain) {
    // The display approximation would make the base 2 a decimal; approx
    // inside the applied expression already approximated what it covers.
    const std::string own = Prepare("k179(plus(approx(rat(1,3)),pow(2,x)))");
    EXPECT_EQ(own, "plus(0.333333333333333,pow(2,x))");
    CasSetDecimalMode(1);
    const std::string decimal = Prepare("k179(plus(rat(1,3),pow(2,x)))");
    EXPECT_NE(decimal, own);
}

TEST_F(CasApplyTest, ApplyTakesExactlyOneArgument) {
    EXPECT_EQ(Prepare("k179(1,2)"), "raised 45");
    EXPECT_EQ(Prepare("plus(x,k179())"), "raised 45");
    // LU or QR below the top of the applied expression.
    EXPECT_EQ(Prepare("k179(plus(LU(m,l,u),1))"), "raised 2");
    EXPECT_EQ(Prepare("k179(times(2,QR(m,q,r)))"), "raised 2");
}

TEST_F(CasApplyTest, ResultsThatCannotBeShown) {
    // A matrix holding a list.
    EXPECT_EQ(Prepare("k179(mat(mat(list(1,2),3)))"), "raised 43");
    // A result that may be non-real, in real mode.
    CasSetComplexMode(1);
    const std::string real = Prepare("k179(pow(-2,rat(1,2)))");
    EXPECT_NE(real.find("err(17)"), std::string::npos) << real;
    CasSetComplexMode(2);
    EXPECT_EQ(Prepare("k179(pow(-2,rat(1,2)))").find("err(17)"), std::string::npos);
}

TEST_F(CasApplyTest, MoveGoesToItsOwnHandler) {
    CasSetKindHandler(215, [](ExprNode* node) {
        CasFreeTree(node);
        return Build("moved");
    });
    EXPECT_EQ(Prepare("k179(move(a,b))"), "moved");
    EXPECT_EQ(g_prepared, 0);
}

TEST_F(CasApplyTest, LocalBindingsHoldBeforeTheAppliedPartsInside) {
    ASSERT_EQ(StoreExpr("main", "x", "3"), 0);
    EXPECT_EQ(Prepare("k179(x)"), "3");
    // The binding is made before its body is visited, so x stays a name.
    EXPECT_EQ(Prepare("local(k179(x),x)"), "x");
}

TEST_F(CasApplyTest, OnlyTheOutermostApplyOfANestIsEvaluated) {
    EXPECT_EQ(Prepare("plus(x,k179(k179(plus(2,3))))"), "plus(x,5)");
    // One evaluation, so one display preparation.
    EXPECT_EQ(g_prepared, 1);
    EXPECT_EQ(g_simplify, 1);
    // Separate applies are each evaluated; the rest of the line is not.
    g_prepared = 0;
    EXPECT_EQ(Prepare("list(k179(plus(1,1)),plus(1,1),k179(times(2,3)))"), "list(2,plus(1,1),6)");
    EXPECT_EQ(g_prepared, 2);
}

TEST_F(CasApplyTest, CollectKeepsTheCollectWord) {
    ExprNode* r = nullptr;
    ASSERT_EQ(CasWithErrorLevel([&] { r = CasApplyEval(Build("collect(x)")); }), 0);
    CasFreeTree(r);
    EXPECT_EQ(g_simplify, 0);
}

TEST_F(CasApplyTest, ProgramLinesComeOutInDisplayForm) {
    const struct {
        const char* line;
        const char* prepared;
    } cases[] = {
        {"minus(a,b)", "plus(a,neg(b))"},
        {"sqrt(x)", "pow(x,rat(1,2))"},
        {"rat(1,-2)", "div(1,-2)"},
        {"rat(1,2)", "rat(1,2)"},
        {"plus(eq(a,b),1)", "plus(displayParens(eq(a,b)),1)"},
        {"plus(1,and(a,b),with(x,eq(x,1)))", "plus(1,displayParens(and(a,b)),displayParens(with(x,eq(x,1))))"},
        {"times(eq(a,b),2)", "times(eq(a,b),2)"},  // only sums group their operands
        {"eq(minus(x,1),sqrt(y))", "eq(plus(x,neg(1)),pow(y,rat(1,2))) rel"},
        {"or(lt(x,1),gt(x,2))", "or(lt(x,1),gt(x,2)) rel"},
        {"list(minus(a,sqrt(b)))", "list(plus(a,neg(pow(b,rat(1,2)))))"},
    };
    for (const auto& c : cases) EXPECT_EQ(Prepare(c.line), c.prepared) << c.line;
}

TEST_F(CasApplyTest, AnsIsReplacedByItsValue) {
    ASSERT_EQ(CasSetAnswerText("plus(y,2)"), 0);
    // The value is the evaluated answer; the line itself is not evaluated.
    const std::string value = Eval("plus(y,2)");
    EXPECT_EQ(Prepare("times(k43(),k43())"), "times(" + value + "," + value + ")");
    ASSERT_EQ(CasSetAnswerText("plus(y,"), 0);
    EXPECT_EQ(Prepare("times(k43(),3)"), "err(2)");
}

TEST_F(CasApplyTest, FindAndReplaceStayOutOfHeldParts) {
    ExprNode* t = Build("plus(hold(k179(1)),call(f,list(k179(2))),list(k179(3)))");
    const ExprNode* found = CasFindApply(t);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Write(found), "apply(3)");
    ExprNode* pattern = Build("x");
    ExprNode* repl = Build("plus(y,1)");
    ExprNode* u = Build("times(x,hold(x),sin(x))");
    EXPECT_EQ(CasReplaceNode(&u, pattern, repl), 1);
    EXPECT_EQ(Write(u), "times(plus(y,1),hold(x),sin(plus(y,1)))");
    EXPECT_EQ(CasReplaceNode(&u, pattern, repl), 0);
    for (ExprNode* n : {t, pattern, repl, u}) CasFreeTree(n);
}

}  // namespace
}  // namespace tl
