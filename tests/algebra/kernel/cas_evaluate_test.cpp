#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_node_surgery.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_services.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Write;

// Test handlers count their calls by kind.
std::array<int, 256> g_calls;

// Counts and finishes the node as it is.
ExprNode* Finish(ExprNode* node) {
    ++g_calls[node->kind];
    node->flags |= kExprFlagEvaluated;
    return node;
}

// Counts and gives Domain.
ExprNode* Fail16(ExprNode* node) {
    ++g_calls[node->kind];
    return CasFreeAndError(node, kCasDomain);
}

// Counts and gives the integer 7.
ExprNode* Seven(ExprNode* node) {
    ++g_calls[node->kind];
    CasFreeTree(node);
    return CasIntegerFromByte(7);
}

class CasEvaluateTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        ASSERT_EQ(McsInit(), 0);  // the setup flags live in main memory
        g_calls.fill(0);
    }
    static std::string Eval(const char* text) { return Write(CasEvaluate(Build(text))); }
};

TEST_F(CasEvaluateTest, AnEvaluatedNodeComesBackAsItIsWithItsTouchedBitCleared) {
    ExprNode* node = Build("sin(x)");
    CasSetKindHandler(21, Finish);
    node->flags |= kExprFlagEvaluated | kExprFlagTouched;
    EXPECT_EQ(CasEvaluate(node), node);
    EXPECT_EQ(node->flags & kExprFlagTouched, 0);
    EXPECT_EQ(g_calls[21], 0);
    EXPECT_EQ(CasEvaluate(nullptr), nullptr);
    EXPECT_EQ(CasDispatch(nullptr), nullptr);
}

TEST_F(CasEvaluateTest, AKindWithoutHandlerComesBackWithItsArgumentsEvaluated) {
    CasSetKindHandler(21, Seven);
    ExprNode* result = CasEvaluate(Build("k250(sin(x),list(sin(1)))"));
    EXPECT_EQ(Write(result), "k250(7,list(7))");
    EXPECT_EQ(result->flags & kExprFlagEvaluated, 0);
    // Unregistered library kinds too: factor is the solve library's.
    EXPECT_EQ(Eval("factor(sin(2))"), "factor(7)");
}

TEST_F(CasEvaluateTest, AnErrorInAnArgumentTakesTheNodeOverAndStopsTheWalk) {
    CasSetKindHandler(21, Finish);
    CasSetKindHandler(22, Fail16);
    CasSetKindHandler(23, Finish);
    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    ExprNode* result = CasEvaluate(Build("times(sin(1),cos(2),tan(3))"));
    EXPECT_EQ(Write(result), "err(16)");
    EXPECT_EQ(g_calls[21], 1);
    EXPECT_EQ(g_calls[22], 1);
    EXPECT_EQ(g_calls[23], 0);
    CasFreeTree(result);
    EXPECT_EQ(CurrentKernelUsage(), before);
    // Results that are not errors do not take the node over.
    EXPECT_EQ(Eval("k250(err(18),err(106),err(246))"), "k250(err(18),err(106),err(246))");
}

TEST_F(CasEvaluateTest, DispatchRunsTheHandlerOfTheKind) {
    CasRegisterHandlers(std::vector<CasHandlerEntry>{{21, Seven}, {22, Finish}});
    EXPECT_EQ(Write(CasDispatch(Build("sin(x)"))), "7");
    EXPECT_EQ(Write(CasNewNode1Eval(21, Build("x"))), "7");
    ExprNode* cosine = Build("cos(x)");
    cosine->flags |= kExprFlagTouched;
    EXPECT_EQ(CasDispatch(cosine), cosine);
    EXPECT_EQ(cosine->flags & (kExprFlagTouched | kExprFlagEvaluated), kExprFlagEvaluated);
    // Error nodes are never handed to a handler.
    CasSetKindHandler(kExprError, Seven);
    EXPECT_EQ(Write(CasDispatch(Build("err(16)"))), "err(16)");
    EXPECT_EQ(g_calls[kExprError], 0);
}

TEST_F(CasEvaluateTest, ResettingTheTableKeepsOnlyTheKernelsOwnHandlers) {
    const CasHandler list = CasKindHandler(kExprList);
    ASSERT_NE(list, nullptr);
    CasSetKindHandler(21, Seven);
    CasSetKindHandler(kExprList, Seven);
    CasResetDispatchTable();
    EXPECT_EQ(CasKindHandler(21), nullptr);
    EXPECT_EQ(CasKindHandler(kExprList), list);
    CasSetKindHandler(0, Seven);  // no such kind
    EXPECT_EQ(CasKindHandler(0), nullptr);
}

TEST_F(CasEvaluateTest, TheKernelsBuiltInKinds) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"group(plus(x,1))", "plus(1,x)"},  // parentheses as typed
        {"k93(x)", "k93(x)"},              // the parser's forms around one name
        {"k94(3)", "err(2)"},
        {"k95(plus(x,1))", "err(2)"},
        {"hold(x)", "hold(x)"},  // hold
    };
    for (const auto& c : cases) EXPECT_EQ(Eval(c.in), c.out) << c.in;

    ExprNode* list = CasEvaluate(Build("list(1,2)"));
    EXPECT_EQ(list->flags & kExprFlagNumeric, 0);  // a list is never numeric
    ExprNode* held = CasEvaluate(Build("heldFactor(2)"));
    EXPECT_NE(held->flags & kExprFlagNumeric, 0);  // numeric from its argument
    ExprNode* marker = CasEvaluate(Build("k94(x)"));
    EXPECT_EQ(marker->flags & kExprFlagNumeric, 0);
}

TEST_F(CasEvaluateTest, TheNoSymbolicSwitchHoldsBackTheSymbolicCommands) {
    for (int kind : {21, 37, 61, 65}) CasSetKindHandler(kind, Finish);
    // x is bound: in this mode an undefined variable would raise.
    ASSERT_EQ(CasBindName("x"), 0);
    CasSetNoSymbolicMode(1);
    ExprNode* taylor = CasEvaluate(Build("taylor(sin(x),x,0,3)"));
    EXPECT_EQ(Write(taylor), "taylor(sin(x),x,0,3)");
    EXPECT_EQ(g_calls[21], 1);  // its argument was evaluated
    EXPECT_EQ(g_calls[37], 0);
    EXPECT_EQ(taylor->flags & kExprFlagEvaluated, 0);

    // expand and simplify are held back only while no call context is set.
    CasEvaluate(Build("expand(x)"));
    EXPECT_EQ(g_calls[61], 0);
    CasSetCallContext(1);
    CasEvaluate(Build("expand(x)"));
    CasEvaluate(Build("taylor(x,x,0,3)"));
    EXPECT_EQ(g_calls[61], 1);
    EXPECT_EQ(g_calls[37], 0);

    CasSetNoSymbolicMode(0);
    CasSetCallContext(0);
    CasEvaluate(Build("simplify(x)"));
    CasEvaluate(Build("taylor(x,x,0,3)"));
    EXPECT_EQ(g_calls[65], 1);
    EXPECT_EQ(g_calls[37], 1);
}

TEST_F(CasEvaluateTest, NameLeavesAreLeftAloneWhileAssistantModeIsOn) {
    CasSetKindHandler(kExprName, Seven);
    OsSetSetupFlag(kFlagAssistant, 1);
    EXPECT_EQ(Eval("x"), "7");  // Assistant mode not allowed: flag 5 does not count
    CasAllowAssistant();
    ExprNode* name = Build("x");
    EXPECT_EQ(CasEvaluate(name), name);
    EXPECT_EQ(Eval("plus(x,y)"), "plus(y,x)");
    OsSetSetupFlag(kFlagAssistant, 0);
    EXPECT_EQ(Eval("plus(x,y)"), "14");
}

TEST_F(CasEvaluateTest, ReplaceHasItsResultEvaluatedAgain) {
    CasSetKindHandler(52, [](ExprNode* node) {
        ++g_calls[52];
        CasFreeTree(node);
        return Build("sin(x)");
    });
    CasSetKindHandler(21, Seven);
    EXPECT_EQ(Eval("replace(x)"), "7");
    EXPECT_EQ(g_calls[52], 1);
}

// What each context mark was when a recording handler ran.
struct Marks {
    int log, solve, solveArgs, iter, with;
};
std::vector<Marks> g_marks;

ExprNode* RecordMarks(ExprNode* node) {
    g_marks.push_back(
        {CasInLogArg(), CasInSolve(), CasInSolveArgs(), CasInIterArgs(), CasInWithArgs()});
    return Finish(node);
}

TEST_F(CasEvaluateTest, ContextMarksAreSetExactlyWhileTheArgumentsAreEvaluated) {
    const struct {
        const char* text;
        Marks inArgument;  // k230's handler
        Marks inHandler;   // the outer node's own handler
    } cases[] = {
        {"ln(k230())", {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"log(k230())", {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"solve(k230())", {0, 1, 1, 0, 0}, {0, 1, 0, 0, 0}},
        {"fMin(k230())", {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}},
        {"seq(k230())", {0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}},
        {"piProduct(k230())", {0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}},
        {"with(k230())", {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}},
        {"sin(k230())", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (int kind : {19, 20, 21, 39, 66, 79, 113, 199, 230}) CasSetKindHandler(kind, RecordMarks);
    const auto same = [](const Marks& a, const Marks& b) {
        return a.log == b.log && a.solve == b.solve && a.solveArgs == b.solveArgs &&
               a.iter == b.iter && a.with == b.with;
    };
    for (const auto& c : cases) {
        g_marks.clear();
        CasEvaluate(Build(c.text));
        ASSERT_EQ(g_marks.size(), 2u) << c.text;
        EXPECT_TRUE(same(g_marks[0], c.inArgument)) << c.text;
        EXPECT_TRUE(same(g_marks[1], c.inHandler)) << c.text;
    }
    // A nested ln leaves the mark set for the rest of the outer ln's argument.
    g_marks.clear();
    CasEvaluate(Build("ln(k250(ln(k230()),k230()))"));
    ASSERT_EQ(g_marks.size(), 4u);
    EXPECT_EQ(g_marks[2].log, 1);
    EXPECT_EQ(CasInLogArg(), 0);
    // A raise leaves the marks as it found them.
    CasSetKindHandler(230, [](ExprNode*) -> ExprNode* {
        CasRaise(kCasDomain);
        return nullptr;
    });
    EXPECT_EQ(CasWithErrorLevel([] { CasEvaluate(Build("solve(ln(k230()))")); }), kCasDomain);
    EXPECT_EQ(CasInLogArg() + CasInSolve() + CasInSolveArgs(), 0);
}

TEST_F(CasEvaluateTest, HooksAnswerBeforeTheEvaluatorAndTheDispatcher) {
    CasSetKindHandler(21, Seven);
    CasSetEvaluateHook([](ExprNode* node) -> ExprNode* {
        if (node->kind != kExprName) return nullptr;
        CasFreeTree(node);
        return CasIntegerFromByte(1);
    });
    EXPECT_EQ(Eval("plus(x,sin(y))"), "8");
    CasSetEvalHook([](ExprNode* node) -> ExprNode* {
        return node->kind == 21 ? CasFreeAndError(node, kCasDomain) : nullptr;
    });
    EXPECT_EQ(Eval("sin(y)"), "err(16)");
    EXPECT_NE(CasGetEvaluateHook(), nullptr);
    EXPECT_NE(CasGetEvalHook(), nullptr);
    CasClearEvalHooks();
    EXPECT_EQ(Eval("plus(x,sin(y))"), "plus(7,x)");
}

TEST_F(CasEvaluateTest, ABreakStopsTheEvaluation) {
    CasServices services{};
    services.pollBreak = [] { return static_cast<int>(kCasBreak); };
    CasSetServices(services);
    EXPECT_EQ(CasWithErrorLevel([] { CasEvaluate(Build("plus(x,1)")); }), kCasBreak);
}

// --- the preparation steps -----------------------------------------------------------

TEST_F(CasEvaluateTest, ACallPreparedToAFinishedValueKeepsItsArgumentsForItself) {
    CasSetKindHandler(21, Seven);
    CasSetKindHandler(kExprCall, Finish);
    CasEvalSteps steps{};
    steps.call = [](ExprNode* node) {
        // Finished, but still a call: only its argument list is evaluated.
        node->flags |= kExprFlagEvaluated | kExprFlagTouched;
        return node;
    };
    CasSetEvalSteps(steps);
    ExprNode* call = CasEvaluate(Build("call(sin(x),list(sin(1)))"));
    EXPECT_EQ(Write(call), "call(sin(x),list(7))");
    EXPECT_EQ(call->flags & kExprFlagTouched, 0);
    EXPECT_EQ(g_calls[kExprCall], 0);

    // An unfinished result goes on to have its arguments evaluated.
    steps.call = [](ExprNode* node) { return node; };
    CasSetEvalSteps(steps);
    EXPECT_EQ(Eval("call(f,sin(1))"), "call(f,7)");
    EXPECT_EQ(g_calls[kExprCall], 1);
    steps.call = [](ExprNode* node) { return CasFreeAndError(node, kCasWrongArgumentType); };
    CasSetEvalSteps(steps);
    EXPECT_EQ(Eval("call(f,sin(1))"), "err(43)");
}

TEST_F(CasEvaluateTest, WithoutTheirStepsCallsBindingsAndWithNodesPassOn) {
    CasSetKindHandler(21, Seven);
    CasSetKindHandler(kExprWith, nullptr);  // only the steps are looked at here
    CasEvalSteps steps{};
    CasSetEvalSteps(steps);
    EXPECT_EQ(Eval("call(f,sin(1))"), "call(f,7)");
    EXPECT_EQ(Eval("local(sin(1),x)"), "local(7,x)");
    EXPECT_EQ(Eval("with(sin(1),gt(x,0))"), "with(7,gt(x,0))");
    steps.localBinding = CasUnwrap;
    steps.withPrepare = CasUnwrap;
    CasSetEvalSteps(steps);
    EXPECT_EQ(Eval("local(sin(1),x)"), "7");
    EXPECT_EQ(Eval("with(sin(1),gt(x,0))"), "7");
}

TEST_F(CasEvaluateTest, APiecewiseNodeGoesThroughItsHandlerFirst) {
    CasSetKindHandler(21, Seven);
    CasSetKindHandler(kExprPiecewise, [](ExprNode* node) {
        ++g_calls[kExprPiecewise];
        // Decided: the branch; undecided (a name as the condition): kept.
        if (node->args.first->kind == kExprTrue) {
            ExprNode* branch = CasCopyTree(node->args.rest->node);
            CasFreeTree(node);
            branch->flags |= kExprFlagEvaluated;
            return branch;
        }
        return node;
    });
    EXPECT_EQ(Eval("piecewise(TRUE(),sin(1),sin(2))"), "sin(1)");
    EXPECT_EQ(g_calls[kExprPiecewise], 1);
    EXPECT_EQ(Eval("piecewise(c,sin(1),sin(2))"), "piecewise(c,7,7)");
    EXPECT_EQ(g_calls[kExprPiecewise], 3);  // before and after its arguments
}

// --- re-evaluation after a substitution --------------------------------------------

ExprNode* Touched(ExprNode* node) {
    node->flags |= kExprFlagTouched;
    return node;
}

TEST_F(CasEvaluateTest, OnlyTheTouchedPathsAreDispatchedAgain) {
    for (int kind : {13, 21, 22, 23}) CasSetKindHandler(kind, Finish);
    ExprNode* tree = CasEvaluate(Build("plus(sin(x),cos(tan(y)))"));
    g_calls.fill(0);
    // A substitution replaced y by z.
    ExprNode* cosine = tree->args.rest->node;
    ExprNode* tangent = cosine->args.first;
    CasFreeTree(tangent->args.first);
    tangent->args.first = Touched(Build("z"));
    tree = CasReevaluateTouched(tree);
    EXPECT_EQ(Write(tree), "plus(sin(x),cos(tan(z)))");
    EXPECT_EQ(g_calls[13], 1);
    EXPECT_EQ(g_calls[21], 0);
    EXPECT_EQ(g_calls[22], 1);
    EXPECT_EQ(g_calls[23], 1);
    EXPECT_EQ(tree->args.rest->node->args.first->args.first->flags & kExprFlagTouched, 0);

    // Nothing touched: nothing dispatched.
    g_calls.fill(0);
    tree = CasReevaluateTouched(tree);
    EXPECT_EQ(g_calls[13] + g_calls[21] + g_calls[22] + g_calls[23], 0);
}

TEST_F(CasEvaluateTest, ReevaluationKeepsAPiecewiseNodeUnderTheKeepSwitch) {
    for (int kind : {13, 21, 206}) CasSetKindHandler(kind, Finish);
    ExprNode* tree = Build("plus(piecewise(c,sin(x),1),2)");
    ExprNode* sine = tree->args.first->args.rest->node;
    Touched(sine);
    CasGlobals().modes.piecewiseKeep = true;
    tree = CasReevaluateTouched(tree);
    EXPECT_EQ(g_calls[21], 1);
    EXPECT_EQ(g_calls[kExprPiecewise], 0);
    EXPECT_EQ(g_calls[13], 1);  // above a touched node

    CasGlobals().modes.piecewiseKeep = false;
    Touched(sine);
    CasReevaluateTouched(tree);
    EXPECT_EQ(g_calls[kExprPiecewise], 1);
}

TEST_F(CasEvaluateTest, ReevaluationLetsAnArgumentsErrorTakeItsNodeOver) {
    CasSetKindHandler(21, Fail16);
    CasSetKindHandler(13, Finish);
    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    ExprNode* tree = Build("list(plus(sin(x),y),3)");
    Touched(tree->args.first->args.first);
    tree = CasReevaluateTouched(tree);
    EXPECT_EQ(Write(tree), "err(16)");
    EXPECT_EQ(g_calls[13], 0);
    CasFreeTree(tree);
    EXPECT_EQ(CurrentKernelUsage(), before);
}

}  // namespace
}  // namespace tl
