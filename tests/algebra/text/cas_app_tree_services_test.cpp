// The protected tree entries for applications: results as C-allocated copies,
// failures as values, and the switches they borrow put back.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/text/cas_app_tree_services.h"
#include "base/mcs_store.h"
#include "base/os_busy_guard.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "service_fixture.h"

namespace tl::test {
namespace {

class AppTreeTest : public ServiceTest {
protected:
    // A C-allocated copy of a tree written in the test notation.
    static ExprNode* AppTree(std::string_view notation) {
        return CasCopyTreeWith(Build(notation), std::malloc, std::free);
    }
    // The notation of a C-allocated result, which is freed.
    static std::string Out(ExprNode* tree) {
        if (!tree) return "null";
        ExprNode* view = CasCopyTree(tree);
        std::string text = Write(view);
        CasFreeTree(view);
        CasFreeTreeWith(tree, std::free);
        return text;
    }
    static BcdReal Real(double v) {
        ExprNode* leaf = Build(std::to_string(v));
        return leaf->real;
    }
    static double Value(const BcdReal& r) { return std::stod(Out(CasRealNodeFromBcd(r))); }

    // Runs `call` with all ten error levels in use: anything that entered a
    // level of its own would fail with 4.
    static void AtFullDepth(const std::function<void()>& call, int depth = 10) {
        if (depth == 0) {
            call();
            return;
        }
        EXPECT_EQ(CasWithErrorLevel([&] { AtFullDepth(call, depth - 1); }), 0);
    }
};

TEST_F(AppTreeTest, LeafEntriesGiveCAllocatedNodes) {
    EXPECT_EQ(Out(CasIntegerSafe(-70000)), "-70000");
    EXPECT_EQ(Out(CasPlusInfinitySafe()), "inf(1)");
    EXPECT_EQ(Out(CasMinusInfinitySafe()), "inf(-1)");
    EXPECT_EQ(Out(CasUndefinedSafe()), "err(201)");
    EXPECT_EQ(Out(CasNameNodeSafe("abcdefghij")), "abcdefgh");
    ExprNode* real = CasRealNodeFromBcd(Real(2.5));
    EXPECT_EQ(real->flags, kExprFlagEvaluated | kExprFlagNumeric);
    EXPECT_EQ(Out(real), "2.5");
}

TEST_F(AppTreeTest, EntriesWithoutKernelWorkEnterNoLevel) {
    ExprNode* leaf = AppTree("2.5");
    ExprNode* x = AppTree("x");
    const int heldBefore = CasGetDisplayHeld();
    AtFullDepth([&] {
        EXPECT_EQ(Value(CasNumericAtNoCode(leaf, x, Real(7))), 2.5);
        ExprNode* copy = CasApproximateCopy(leaf);
        EXPECT_NE(copy, leaf);
        EXPECT_EQ(Value(copy->real), 2.5);
        CasFreeTreeWith(copy, std::free);
        EXPECT_EQ(CasBuildNode2Safe(kExprPlus, x, nullptr), nullptr);
    });
    EXPECT_EQ(CasGetDisplayHeld(), heldBefore);
    CasFreeTreeWith(leaf, std::free);
    CasFreeTreeWith(x, std::free);
}

TEST_F(AppTreeTest, NumericAtValues) {
    struct Case {
        const char* tree;
        double at;
        double value;
    };
    const Case cases[] = {
        {"pow(x,2)", 3, 9},
        {"neg(x)", 2.5, -2.5},
        {"plus(times(2,x),rat(1,2))", 1, 2.5},
    };
    ExprNode* x = AppTree("x");
    for (const Case& c : cases) {
        ExprNode* tree = AppTree(c.tree);
        int code = -1;
        EXPECT_EQ(Value(CasNumericAt(tree, x, Real(c.at), &code)), c.value) << c.tree;
        EXPECT_EQ(code, 0) << c.tree;
        CasFreeTreeWith(tree, std::free);
    }
    int code = 0;
    const BcdReal missing = CasNumericAt(nullptr, x, Real(1), &code);
    EXPECT_EQ(code, 4);
    EXPECT_EQ(BcdGetErrorCode(missing), 4);
    EXPECT_EQ(BcdGetErrorCode(CasNumericAt(x, nullptr, Real(1), &code)), 4);
    CasFreeTreeWith(x, std::free);
}

// The busy form runs the binary callback with the OS busy state held and puts
// the state back afterwards.
TEST_F(AppTreeTest, BinaryApplyUnderTheBusyState) {
    static int busySeen;
    busySeen = -1;
    const CasTreeFnArg round = [](ExprNode* tree, std::intptr_t digits) {
        busySeen = OsSetupGlobals().busy;
        return CasRoundReals(tree, static_cast<int>(digits));
    };
    OsSetupGlobals().busy = 0;
    EXPECT_EQ(Out(CasApplyBinaryBusy(AppTree("plus(x,2.123456)"), 3, round)), "plus(x,2.12)");
    EXPECT_EQ(busySeen, 1);
    EXPECT_EQ(OsSetupGlobals().busy, 0);
    busySeen = -1;
    EXPECT_EQ(CasApplyBinaryBusy(nullptr, 3, round), nullptr);
    EXPECT_EQ(busySeen, -1);
}

TEST_F(AppTreeTest, NumericAtModeForcingRealPutsFlagAndBitmapBack) {
    ASSERT_EQ(OsSetSetupFlag(3, 2), 0);
    std::uint8_t before[16];
    McsGetChangeBits(before);
    ExprNode* tree = AppTree("sqrt(x)");
    ExprNode* x = AppTree("x");
    int code = 0;
    CasNumericAtMode(tree, x, Real(-4), 1, &code);
    EXPECT_NE(code, 0);  // not a real number in real mode
    EXPECT_EQ(OsGetSetupFlag(3), 2);
    std::uint8_t after[16];
    McsGetChangeBits(after);
    EXPECT_EQ(std::memcmp(before, after, 16), 0);
    CasFreeTreeWith(tree, std::free);
    CasFreeTreeWith(x, std::free);
}

TEST_F(AppTreeTest, EvaluateAndApproximateCopies) {
    ExprNode* sum = AppTree("plus(x,x)");
    EXPECT_EQ(Out(CasEvaluateCopy(sum, std::malloc, std::free)), "times(2,x)");
    host.QueueBreak(1);
    EXPECT_EQ(Out(CasEvaluateCopy(sum, std::malloc, std::free)), "err(1)");
    EXPECT_EQ(CasEvaluateCopy(nullptr, std::malloc, std::free), nullptr);
    ExprNode* half = AppTree("rat(1,2)");
    EXPECT_EQ(Out(CasApproximateCopy(half)), "0.5");
    EXPECT_EQ(Out(CasApproximateSafe(AppTree("plus(x,rat(1,4))"))), "plus(x,0.25)");
    for (ExprNode* t : {sum, half}) CasFreeTreeWith(t, std::free);
}

TEST_F(AppTreeTest, NumericVariants) {
    ExprNode* tree = AppTree("plus(x,times(2,y))");
    ExprNode* x = AppTree("x");
    ExprNode* y = AppTree("y");
    int code = -1;
    EXPECT_EQ(Value(CasNumericAt2(tree, x, Real(1), y, Real(3), 0, &code)), 7);
    EXPECT_EQ(code, 0);
    ExprNode* square = AppTree("pow(x,2)");
    EXPECT_EQ(Value(CasNumericAtSolve(square, x, Real(4))), 16);
    EXPECT_EQ(Value(CasNumericAtSolveMode(square, x, Real(-3), 1)), 9);
    EXPECT_EQ(Value(CasNumericAtModeNoCode(square, x, Real(-3), 1)), 9);
    ASSERT_EQ(OsSetSetupFlag(3, 2), 0);
    EXPECT_EQ(Value(CasNumericAtModeNoCode(square, x, Real(4), 1)), 16);
    EXPECT_EQ(OsGetSetupFlag(3), 2) << "the forced real mode is put back";
    EXPECT_EQ(CasGlobals().modes.numericSolve, 0);
    EXPECT_EQ(BcdGetErrorCode(CasNumericAtSolve(nullptr, x, Real(1))), 4);
    for (ExprNode* t : {tree, x, y, square}) CasFreeTreeWith(t, std::free);
}

TEST_F(AppTreeTest, ApplyFunctionWithABreakPendingGivesBreakAndFreesItsInput) {
    host.QueueBreak(1);
    // The sanitizer reports the input if it is not freed.
    EXPECT_EQ(Out(CasApplyFunctionSafe(AppTree("plus(x,1)"), CasRationalsToReals)), "err(1)");
    EXPECT_EQ(Out(CasApplyFunctionSafe(AppTree("plus(x,rat(1,2))"), CasRationalsToReals)),
              "plus(x,0.5)");
}

TEST_F(AppTreeTest, MapArgsAppliesToTheArgumentsOfACopy) {
    ExprNode* list = AppTree("list(rat(1,2),x)");
    EXPECT_EQ(Out(CasMapArgsSafe(list, CasRationalsToReals)), "list(0.5,x)");
    EXPECT_EQ(Write(CasCopyTree(list)), "list(rat(1,2),x)");  // the input is borrowed
    host.QueueBreak(1);
    EXPECT_EQ(Out(CasMapArgsSafe(list, CasRationalsToReals)), "err(1)");
    CasFreeTreeWith(list, std::free);
}

TEST_F(AppTreeTest, CompareThatFailsIsUndecidableNotEqual) {
    ExprNode* a = AppTree("x");
    EXPECT_EQ(CasCompareSafe(a, a), 0);
    host.QueueBreak(1);
    EXPECT_EQ(CasCompareSafe(a, a), 3);
    CasFreeTreeWith(a, std::free);
}

TEST_F(AppTreeTest, BuildAndSubstitute) {
    ExprNode* a = AppTree("2");
    ExprNode* b = AppTree("3");
    ExprNode* x = AppTree("x");
    EXPECT_EQ(Out(CasBuildNode2Safe(kExprPlus, a, b)), "5");
    EXPECT_EQ(Out(CasBuildNode3Safe(kExprPlus, a, b, a)), "7");
    ExprNode* minus3 = AppTree("-3");
    EXPECT_EQ(Out(CasBuildNode1Safe(kExprNegate, minus3)), "3");
    EXPECT_EQ(Out(CasBuildNode4Safe(kExprPlus, a, b, a, b)), "10");
    EXPECT_EQ(CasBuildNode4Safe(kExprPlus, a, b, a, nullptr), nullptr);
    CasFreeTreeWith(minus3, std::free);
    ExprNode* tree = AppTree("plus(x,1)");
    EXPECT_EQ(Out(CasSubstituteSafe(tree, x, a)), "plus(2,1)");
    EXPECT_EQ(Out(CasReplaceEvaluateSafe(tree, x, a)), "3");
    EXPECT_EQ(Out(CasSubstituteSafe(tree, x, nullptr)), "null");
    EXPECT_EQ(CasContainsKindsSafe(tree, kExprPlus, 0, 0), 1);
    EXPECT_EQ(CasContainsKindsSafe(tree, kExprTimes, kExprPower, 0), 0);
    for (ExprNode* t : {a, b, x, tree}) CasFreeTreeWith(t, std::free);
}

TEST_F(AppTreeTest, ReadStoredAndRename) {
    const std::uint8_t* held = Stored("x+1", false);
    ASSERT_NE(held, nullptr);
    const std::size_t size = held[0] | (held[1] << 8);
    const std::vector<std::uint8_t> stored(held, held + size);
    EXPECT_EQ(Out(CasReadStoredSafe(stored.data(), stored.size())), "plus(x,1)");
    EXPECT_EQ(Out(CasReadStoredCheckedSafe(stored.data(), stored.size())), "plus(x,1)");
    const std::uint8_t broken[] = {8, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(Out(CasReadStoredSafe(broken, sizeof broken)).rfind("err(", 0), 0u);
    EXPECT_EQ(Out(CasReadStoredCheckedSafe(broken, sizeof broken)), "null");

    ExprNode* tree = AppTree("plus(x,x,y)");
    EXPECT_EQ(Out(CasRenameVariableSafe(tree, "x", "y", 0)), "plus(y,y,y)");
    EXPECT_EQ(Out(CasRenameVariableSafe(tree, "x", "y", 1)), "times(3,y)");
    CasFreeTreeWith(tree, std::free);
}

TEST_F(AppTreeTest, CopyNameFillsTheFieldAndReportsAFullName) {
    char field[8];
    std::memset(field, 'z', 8);
    EXPECT_EQ(CasCopyName(field, "AB"), 0);
    EXPECT_EQ(std::memcmp(field, "AB\0\0\0\0\0\0", 8), 0);
    EXPECT_EQ(CasCopyName(field, "ABCDEFGH"), 8);
    EXPECT_EQ(std::memcmp(field, "ABCDEFGH", 8), 0);
    EXPECT_EQ(CasCopyName(field, "ABCDEFGHIJ"), 8);
}

TEST_F(AppTreeTest, PlainOperationsWorkInPlace) {
    ExprNode* tree = Build("plus(ab,sin(ab),c)");
    char old[8] = {'a', 'b'};
    CasRenameInTree(tree, old, "xy");
    EXPECT_EQ(Write(tree), "plus(xy,sin(xy),c)");
    EXPECT_EQ(Write(CasRoundReals(Build("list(1.23456,x)"), 3)), "list(1.23,x)");
    EXPECT_EQ(Write(CasRealsToScaled(Build("list(1234.5,0.0)"))),
              "list(times(1.2345,pow(10,3)),0)");
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

class AppEvalTest : public ServiceTest {
protected:
    static std::string Eval(std::string_view notation, int approximate, int* flags = nullptr) {
        ExprNode* tree = CasCopyTreeWith(Build(notation), std::malloc, std::free);
        ExprNode* result = CasEvalForAppSafe(tree, approximate);
        if (!result) return "null";
        if (flags) *flags = result->flags;
        ExprNode* view = CasCopyTree(result);
        std::string text = Write(view);
        CasFreeTreeWith(result, std::free);
        return text;
    }
};

TEST_F(AppEvalTest, EvaluatesFormulasForApplications) {
    EXPECT_EQ(Eval("plus(1,rat(1,2))", 0), "rat(3,2)");
    EXPECT_EQ(Eval("plus(1,rat(1,2))", 1), "1.5");
    EXPECT_EQ(OsGetSetupFlag(4), 0);  // the decimal mode is put back
}

TEST_F(AppEvalTest, LUIsOnlyAllowedAtTheTop) {
    const std::string below = Eval("plus(k162(mat(mat(1,2),mat(3,4))),1)", 0);
    EXPECT_EQ(below, "err(2)");
    const std::string top = Eval("k162(mat(mat(1,2),mat(3,4)))", 0);
    EXPECT_EQ(top.rfind("LU(", 0), 0u) << top;  // evaluated: no handler here keeps it
}

TEST_F(AppEvalTest, CollectAtTheTopComesBackHeld) {
    int flags = 0;
    const std::string out = Eval("k57(plus(times(a,x),times(b,x)),x)", 0, &flags);
    EXPECT_NE(out.rfind("err", 0), 0u) << out;
    EXPECT_NE(flags & kExprFlagKeepOrder, 0);
    Eval("plus(x,1)", 0, &flags);
    EXPECT_EQ(flags & kExprFlagKeepOrder, 0);
}

}  // namespace
}  // namespace tl::test
