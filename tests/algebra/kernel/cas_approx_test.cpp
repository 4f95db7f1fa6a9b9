#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "base/mcs_store.h"
#include "dispatch_counter.h"
#include "kernel_usage.h"
#include "numbers/bcd_backend.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::g_dispatched;
using test::Write;

ExprNode* Raise16(ExprNode* node) {
    CasFreeTree(node);
    CasRaise(kCasDomain);
    return nullptr;
}

class CasApproxTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        ASSERT_EQ(McsInit(), 0);  // the Assistant mode is a setup flag in main memory
        test::CountDispatches({7, 13, 14, 19, 21, 129});  // lists, sums, powers, ln, sin, matrices
    }

    std::string Approx(const char* in, int mode, int* changed = nullptr) {
        int flag = 0;
        ExprNode* r = nullptr;
        const int code = CasWithErrorLevel([&] { r = CasApproxNode(Build(in), &flag, mode); });
        if (code) return "raised " + std::to_string(code);
        if (changed) *changed = flag;
        std::string text = Write(r);
        CasFreeTree(r);
        return text;
    }
};

TEST_F(CasApproxTest, ApproxTurnsExactNumbersAndConstantsIntoReals) {
    struct Case {
        const char* in;
        const char* out;
        int changed;
    };
    const Case cases[] = {
        {"rat(1,3)", "0.333333333333333", 1},
        {"abs(rat(-3,4))", "0.75", 1},
        {"abs(-2.5)", "2.5", 1},
        {"abs(x)", "abs(x)", 0},
        {"x", "x", 0},
        {"2.5", "2.5", 1},  // a real met in mode 0 counts as changed
        {"pi", "3.14159265358979", 1},
        {"e", "2.71828182845904", 1},
        {"cplx(1,rat(1,2))", "cplx(1.0,0.5)", 1},
        {"pow(x,2)", "pow(x,2)", 0},
        {"list(1,err(15),rat(1,2))", "err(15)", 1},
        {"hold(plus(x,rat(1,2)))", "plus(x,0.5)", 1},
        {"hold(sin(rat(1,2)))", "hold(sin(0.5))", 1},
        {"unmerged(2,x)", "times(2.0,x)", 1},
        {"delta(rat(1,2),rat(1,3))", "delta(0.5,rat(1,3))", 1},
    };
    CasMemoryReset();
    const auto before = CurrentKernelUsage();
    for (const Case& c : cases) {
        int changed = -1;
        EXPECT_EQ(Approx(c.in, kCasApproxFull, &changed), c.out) << c.in;
        EXPECT_EQ(changed, c.changed) << c.in;
    }
    CasClearWorkState();
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasApproxTest, TheApproxFunctionApproximatesItsEvaluatedArgument) {
    ExprNode* r = nullptr;
    ASSERT_EQ(CasWithErrorLevel([&] { r = CasEvaluate(Build("approx(rat(1,3))")); }), 0);
    EXPECT_EQ(Write(r), "0.333333333333333");
    CasFreeTree(r);
}

TEST_F(CasApproxTest, ChangedNodesAreEvaluatedAgainExceptLists) {
    EXPECT_EQ(Approx("list(1,rat(1,2))", kCasApproxFull), "list(1.0,0.5)");
    EXPECT_EQ(g_dispatched[7], 0);
    EXPECT_EQ(Approx("plus(x,rat(1,2))", kCasApproxFull), "plus(x,0.5)");
    EXPECT_EQ(g_dispatched[13], 1);
    EXPECT_EQ(Approx("plus(x,y)", kCasApproxFull), "plus(x,y)");  // nothing changed
    EXPECT_EQ(g_dispatched[13], 1);
    EXPECT_EQ(Approx("sin(rat(1,2))", kCasApproxFull), "sin(0.5)");
    EXPECT_EQ(g_dispatched[21], 1);
    // Nodes holding min, max or an integral are left as they are.
    EXPECT_EQ(Approx("plus(min(x,y),rat(1,2))", kCasApproxFull), "plus(min(x,y),0.5)");
    EXPECT_EQ(g_dispatched[13], 1);
    // ln waits while its argument still holds a name.
    EXPECT_EQ(Approx("ln(plus(x,rat(1,2)))", kCasApproxFull), "ln(plus(x,0.5))");
    EXPECT_EQ(g_dispatched[19], 0);
    EXPECT_EQ(Approx("ln(rat(1,2))", kCasApproxFull), "ln(0.5)");
    EXPECT_EQ(g_dispatched[19], 1);
    // Nothing is evaluated again while an application applies its own steps.
    CasSetApplyActive(1);
    EXPECT_EQ(Approx("plus(x,rat(1,2))", kCasApproxFull), "plus(x,0.5)");
    EXPECT_EQ(g_dispatched[13], 2);  // ln's argument above, not this sum
}

TEST_F(CasApproxTest, ChangedSumsComeBackDecimalThroughTheirHandler) {
    CasResetDispatchTable();
    EXPECT_EQ(Approx("plus(rat(1,2),rat(1,3))", kCasApproxFull), "0.833333333333333");
    // The sum's own order puts the number first.
    EXPECT_EQ(Approx("plus(x,rat(1,2))", kCasApproxFull), "plus(0.5,x)");
}

TEST_F(CasApproxTest, ChangedRootsComeBackAsTheirValues) {
    CasResetDispatchTable();
    // On the fallback back-end a value carries 13 digits; a computation runs
    // on the handheld routines, which carry 15.
    EXPECT_EQ(Approx("pow(2,rat(1,2))", kCasApproxFull), "1.414213562373");
    BcdBackendScope handheld;
    EXPECT_EQ(Approx("pow(2,rat(1,2))", kCasApproxFull), "1.4142135623731");
    EXPECT_EQ(Approx("plus(rat(1,3),pow(2,rat(1,2)),0.5)", kCasApproxFull), "2.24754689570643");
}

TEST_F(CasApproxTest, PowersAreDispatchedAgainWhenChanged) {
    EXPECT_EQ(Approx("pow(2,rat(1,2))", kCasApproxFull), "pow(2.0,0.5)");
    EXPECT_EQ(g_dispatched[14], 1);
    EXPECT_EQ(Approx("pow(x,3)", kCasApproxFull), "pow(x,3)");
    EXPECT_EQ(g_dispatched[14], 1);
    // The square root is dispatched again even in the Assistant's display mode.
    CasAllowAssistant();
    CasSetAssistantMode(1);
    EXPECT_EQ(Approx("pow(x,rat(1,2))", kCasApproxDisplay), "pow(x,0.5)");
    EXPECT_EQ(Approx("pow(2,x)", kCasApproxDisplay), "pow(2.0,x)");
    EXPECT_EQ(g_dispatched[14], 2);
}

TEST_F(CasApproxTest, DisplayModeKeepsIntegerExponentsAndMarksWhatItDoesNotRecompute) {
    EXPECT_EQ(Approx("pow(x,2)", kCasApproxDisplay), "pow(x,2)");
    EXPECT_EQ(Approx("pow(2,x)", kCasApproxDisplay), "pow(2.0,x)");
    EXPECT_EQ(Approx("pow(2,3)", kCasApproxDisplay), "pow(2.0,3)");
    EXPECT_EQ(Approx("pow(2,3)", kCasApproxFull), "pow(2.0,3.0)");
    int changed = -1;
    EXPECT_EQ(Approx("2.5", kCasApproxDisplay, &changed), "2.5");
    EXPECT_EQ(changed, 0);
    // A held subtree is approximated without being evaluated again.
    EXPECT_EQ(Approx("hold(plus(x,rat(1,2)))", kCasApproxDisplay), "hold(plus(x,0.5))");
    EXPECT_EQ(g_dispatched[13], 0);

    int flag = 0;
    ExprNode* r = CasApproxNode(Build("and(x,y)"), &flag, kCasApproxDisplay);
    EXPECT_TRUE(r->flags & kExprFlagEvaluated);
    EXPECT_TRUE(r->args.first->flags & kExprFlagEvaluated);  // names too
    CasFreeTree(r);

    // A matrix holding an angle sign keeps its form for display.
    EXPECT_EQ(Approx("mat(mat(rat(1,2),angleSign(x)))", kCasApproxDisplay), "mat(mat(0.5,angleSign(x)))");
    EXPECT_EQ(g_dispatched[129], 0);
    EXPECT_EQ(Approx("mat(mat(rat(1,2),x))", kCasApproxDisplay), "mat(mat(0.5,x))");
    EXPECT_EQ(g_dispatched[129], 2);  // the row and the matrix

    EXPECT_EQ(Approx("compToPol(cplx(1,2))", kCasApproxFull), "compToPol(cplx(1,2))");
    EXPECT_EQ(CasToFracRequested(), 0);
    EXPECT_EQ(Approx("compToPol(cplx(1,2))", kCasApproxDisplay), "cplx(1,2)");
    EXPECT_EQ(CasToFracRequested(), 1);
}

TEST_F(CasApproxTest, DecimalInputModeKeepsPiAndIsNotEvaluatedAgain) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"sin(times(pi,rat(1,6)))", "sin(times(pi,rat(1,6)))"},
        {"sin(rat(1,2))", "sin(0.5)"},
        {"plus(pi,rat(1,2))", "plus(pi,0.5)"},
        {"e", "e"},
        {"integral(times(rat(1,2),x),x,0,rat(1,3))", "integral(times(0.5,x),x,0,rat(1,3))"},
    };
    for (const Case& c : cases) EXPECT_EQ(Approx(c.in, kCasApproxInput), c.out) << c.in;
    EXPECT_EQ(g_dispatched[21] + g_dispatched[13], 0);
    EXPECT_EQ(CasNameIsBound("x"), 0);
}

TEST_F(CasApproxTest, BinderVariablesStayBoundSymbols) {
    EXPECT_EQ(Approx("diff(pow(x,2),x)", kCasApproxFull), "diff(pow(x,2),x)");
    EXPECT_EQ(CasNameIsBound("x"), 1);
    // An already bound variable is not bound again.
    EXPECT_EQ(Approx("integral(times(rat(1,2),x),x)", kCasApproxFull), "integral(times(0.5,x),x)");
    EXPECT_EQ(CasUnbindName("x"), 1);
}

TEST_F(CasApproxTest, DisplayModeSelectsTheHandheldRoutinesAndRestoresTheBackend) {
    ASSERT_EQ(BcdGetBackend(), kBcdBackendFallback);
    ExprNode* r = CasApproxKeepMode(Build("rat(1,3)"));
    EXPECT_EQ(Write(r), "0.333333333333333");
    CasFreeTree(r);
    EXPECT_EQ(BcdGetBackend(), kBcdBackendFallback);

    CasSetKindHandler(14, Raise16);
    EXPECT_EQ(Approx("pow(2,x)", kCasApproxFull), "raised 16");
    EXPECT_EQ(BcdGetBackend(), kBcdBackendFallback);
}

TEST_F(CasApproxTest, ApproxFloorGivesTheIntegerPart) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"rat(7,2)", "3.0"},  {"-3.5", "-4.0"}, {"cplx(2.5,1.0E-9)", "2.0"}, {"5", "5.0"},
        {"pi", "3.0"},        {"1.0E-7", "0.0"}, {"err(16)", "err(16)"},    {"x", "raised 15"},
    };
    for (const Case& c : cases) {
        ExprNode* r = nullptr;
        const int code = CasWithErrorLevel([&] { r = CasApproxFloor(Build(c.in)); });
        EXPECT_EQ(code ? "raised " + std::to_string(code) : Write(r), c.out) << c.in;
        CasFreeTree(r);
    }
}

}  // namespace
}  // namespace tl
