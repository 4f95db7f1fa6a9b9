// NumSolve's work on the headless host: the equation's variables, the
// bounds and their defaults, committing typed values (locked variables,
// lists), the convergence setting, and solves against mpmath's roots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../graph/graph_app_fixture.h"
#include "apps/graphfamily/num_solve_model.h"
#include "apps/graphfamily/num_solve_window.h"
#include "base/mcs_vars.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_toggle_button.h"
#include "mathdisplay/mth_line_field.h"
#include "numbers/bcd_real.h"
#include "numbers/os_real_bytes.h"
#include "os/os_messages.h"

namespace tl {
namespace {

class NumSolveTest : public GraphAppFixture {
protected:
    static void Store(const char* name, int value) {
        std::string shown;
        ASSERT_EQ(NumSolveCommitValue(1, name, std::to_string(value), shown), 0);
    }
    static double Value(const char* name) {
        std::string text;
        EXPECT_EQ(NumSolveValueText(name, text), 0);
        return text.empty() ? NAN : std::stod(text);
    }
};

TEST_F(NumSolveTest, VariablesInOrderOfFirstUseUpTo99) {
    std::vector<std::string> names;
    ASSERT_EQ(NumSolveListVariables("b+a*b=c", names), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(NumSolveListVariables("3=3", names), 20);
    std::string eq;
    for (int i = 1; i <= 99; ++i) eq += (i > 1 ? "+v" : "v") + std::to_string(i);
    ASSERT_EQ(NumSolveListVariables(eq + "=0", names), 0);
    EXPECT_EQ(names.size(), 99u);
    EXPECT_EQ(NumSolveListVariables(eq + "+w=0", names), 74);
}

TEST_F(NumSolveTest, MissingBoundsAreResetAndUsed) {
    McsDeleteVar("system", "SolveLwr");
    BcdReal lower{}, upper{};
    ASSERT_EQ(NumSolveReadBounds(lower, upper), 0);
    BcdReal big = Real("9E999");
    EXPECT_TRUE(GrfSameBytes(upper, big)) << Text(upper);
    BcdNegate(big);
    EXPECT_TRUE(GrfSameBytes(lower, big)) << Text(lower);
}

TEST_F(NumSolveTest, ConvergenceAcceptsOneToThirteen) {
    BcdReal t = NumSolveTolerance(10);
    EXPECT_EQ(NumSolveConvergenceDigits(t), 10);
    for (int n : {1, 7, 13}) {
        ASSERT_EQ(NumSolveReadConvergence(std::to_string(n), t), 0);
        EXPECT_EQ(NumSolveConvergenceDigits(t), n);
    }
    EXPECT_EQ(NumSolveReadConvergence("0", t), 16);
    EXPECT_EQ(NumSolveReadConvergence("14", t), 16);
    EXPECT_EQ(NumSolveReadConvergence("1a", t), 43);
    ASSERT_EQ(NumSolveReadConvergence("", t), 0);
    EXPECT_EQ(NumSolveConvergenceDigits(t), 13);
}

TEST_F(NumSolveTest, SolvesFromTheStartValue) {
    const BcdReal tol = NumSolveTolerance(10);
    Store("x", 1);
    NumSolveOutcome out;
    int store = -1;
    ASSERT_EQ(NumSolveRun("x^2=2", "x", tol, out, store), 0);
    EXPECT_EQ(out.code, 0);
    EXPECT_EQ(store, 0);
    EXPECT_EQ(out.lineA, "x=1.41421356");
    EXPECT_EQ(out.lineB.rfind("Left-Right=", 0), 0u);
    EXPECT_LT(std::fabs(std::stod(Text(out.left)) - std::stod(Text(out.right))), 1e-10);
    EXPECT_NEAR(Value("x"), std::sqrt(2.0), 1e-9);
    // Without "=" the expression is solved as = 0; from -1 the other root.
    Store("x", -1);
    ASSERT_EQ(NumSolveRun("x^2-2", "x", tol, out, store), 0);
    EXPECT_EQ(out.lineA, "x=-1.41421356");
    // Another variable without a value.
    McsDeleteVar("main", "y");
    const int code = NumSolveRun("x+y=2", "x", tol, out, store);
    EXPECT_TRUE(code == 65 || out.code == 65) << code << " " << out.code;
}

TEST_F(NumSolveTest, LockedAndListValues) {
    Store("x", 3);
    char folder[9] = {}, name[9] = "x";
    ASSERT_EQ(OsResolveVar(folder, name), 0);
    ASSERT_EQ(McsLockVar(folder, "x"), 0);
    std::string shown;
    // The stored value's own text is passed over; another text is refused.
    EXPECT_EQ(NumSolveCommitValue(1, "x", "3", shown), 0);
    EXPECT_EQ(NumSolveCommitValue(1, "x", "4", shown), 47);
    EXPECT_DOUBLE_EQ(Value("x"), 3);
    NumSolveOutcome out;
    int store = 0;
    EXPECT_EQ(NumSolveRun("x^2=2", "x", NumSolveTolerance(10), out, store), 47);
    EXPECT_DOUBLE_EQ(Value("x"), 3);
    EXPECT_EQ(NumSolveCommitValue(1, "y", "{1,2}", shown), 32);
    EXPECT_EQ(NumSolveCommitValue(kNumSolveLowerRow, "", "-5", shown), 0);
    EXPECT_EQ(shown, "-5");
}

TEST_F(NumSolveTest, WindowSolvesAndKeepsTheChosenVariable) {
    Store("x", 1);
    Store("y", 2);
    auto* w = new NumSolveWindow(OsFullAppRect(), app);
    app->AddWindow(w, false);
    w->Equation()->SetLinearText(MbString("y*x^2=4"), false, false);
    ASSERT_EQ(w->StoreEquation(), 0);
    // The box's linear text, products and powers written out.
    EXPECT_EQ(NumSolveReadEquation(), "y\xEE\x92x^(2)=4");
    w->BuildRows(false);
    ASSERT_EQ(w->VariableRows(), 2);
    EXPECT_STREQ(w->ValueLine(0)->Text(), "2");
    EXPECT_STREQ(w->ValueLine(1)->Text(), "1");
    // Choose x (the second row after y) and solve from 1.
    w->Radio(1)->Select(true);
    bool again = true;
    script.Then([&] { again = w->Solve(); });
    AnswerBox();
    script.Run(*pm);
    EXPECT_FALSE(again);
    EXPECT_NEAR(Value("x"), std::sqrt(2.0), 1e-9);
    EXPECT_EQ(w->ChosenName(), "x");
    EXPECT_EQ(w->LastResult().rfind("x=1.41421356\r", 0), 0u);
    w->BuildRows(false);
    EXPECT_TRUE(w->Radio(1)->IsSelected());
    EXPECT_FALSE(w->Radio(0)->IsSelected());
    // A changed text for a locked variable stops the commit with 47.
    char folder[9] = {}, name[9] = "y";
    ASSERT_EQ(OsResolveVar(folder, name), 0);
    ASSERT_EQ(McsLockVar(folder, "y"), 0);
    w->BuildRows(false);
    w->ValueLine(0)->SetText("5");
    EXPECT_EQ(w->CommitAllValues(), 47);
    EXPECT_EQ(pm->KeyOwner(), w->ValueLine(0));
    EXPECT_DOUBLE_EQ(Value("y"), 2);
}

// A root that cannot be stored is not reported as found: the store's error
// is shown in place of the Result box, and the variable keeps its value.
TEST_F(NumSolveTest, RootThatCannotBeStoredShowsTheStoreError) {
    Store("x", 1);
    auto* w = new NumSolveWindow(OsFullAppRect(), app);
    app->AddWindow(w, false);
    w->Equation()->SetLinearText(MbString("x^2=2"), false, false);
    ASSERT_EQ(w->StoreEquation(), 0);
    w->BuildRows(false);
    char folder[9] = {}, name[9] = "x";
    ASSERT_EQ(OsResolveVar(folder, name), 0);
    ASSERT_EQ(McsSetProtect(folder, "x"), 0);
    script.Then([&] { w->Solve(); });
    AnswerBox();
    script.Run(*pm);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], OsGetMessage(OsErrorMessageId(64)));
    EXPECT_TRUE(w->LastResult().empty());
    EXPECT_DOUBLE_EQ(Value("x"), 1);
}

}  // namespace
}  // namespace tl
