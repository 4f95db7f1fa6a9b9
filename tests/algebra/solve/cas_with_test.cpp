#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_with.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_normal_relations.h"
#include "algebra/solve/cas_solve_register.h"
#include "algebra/solve/cas_tree_utils.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

constexpr int kIntKind = 181;

// abs of a value of known sign; anything else stays.
ExprNode* AbsDouble(ExprNode* node) {
    const int sign = CasSign(node->args.first);
    if (sign == kCasSignPositive || sign == kCasSignZero) return CasTakeFirstArgAndFree(node);
    node->flags |= kExprFlagEvaluated;
    return node;
}

// int of an integer or a fraction: the floor.
ExprNode* IntDouble(ExprNode* node) {
    const ExprNode* a = node->args.first;
    if (a->kind == kExprInteger) return CasTakeFirstArgAndFree(node);
    if (a->kind == kExprRational) {
        const ExprNode* num = a->args.first;
        const ExprNode* den = a->args.rest->node;
        if (num->kind == kExprInteger && den->kind == kExprInteger && num->argc <= 1 &&
            den->argc <= 1) {
            const int n = std::stoi(Write(num));
            const int d = std::stoi(Write(den));
            const int q = n / d - ((n % d != 0 && (n < 0) != (d < 0)) ? 1 : 0);
            CasFreeTree(node);
            return CasInteger(static_cast<std::int16_t>(q));
        }
    }
    node->flags |= kExprFlagEvaluated;
    return node;
}

// Solves relations linear in one name: their normal form, as a list of one.
// Normalization hands polynomial relations back to this solver: the inner
// call gives them back as they are.
ExprNode* LinearSolveDouble(ExprNode* rel, const ExprNode*) {
    static bool inside = false;
    ExprNode* list = CasNewLeaf(kExprList, 0);
    if (inside) {
        CasAppendArg(list, rel);
        return list;
    }
    inside = true;
    CasAppendArg(list, CasNormalizeRelations(rel));
    inside = false;
    return list;
}

class CasWithTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        CasSolveRegister();
        CasSetKindHandler(kExprAbs, AbsDouble);
        CasSetKindHandler(kIntKind, IntDouble);
    }
    static void InstallSolver() { CasSetSolveServices({.solveInequality = LinearSolveDouble}); }
};

std::string Eval(const std::string& text) {
    ExprNode* r = CasEvaluate(Build(text));
    std::string written = Write(r);
    CasFreeTree(r);
    return written;
}

std::string Prepare(const std::string& text) {
    ExprNode* r = CasWithPrepare(Build(text));
    std::string written = Write(r);
    CasFreeTree(r);
    return written;
}

std::string Relation(const std::string& expr, const std::string& cond) {
    ExprNode* r = CasWithRelation(Build(expr), Build(cond));
    std::string written = Write(r);
    CasFreeTree(r);
    return written;
}

void ExpectTable(std::string (*fn)(const std::string&),
                 std::initializer_list<std::pair<const char*, const char*>> cases) {
    for (auto& [in, out] : cases) EXPECT_EQ(fn(in), out) << in;
}

TEST_F(CasWithTest, PreparationSubstitutesMarksNestsAndDissolves) {
    ExpectTable(Prepare, {
                             // The substitution reaches the unevaluated expression.
                             {"with(plus(pow(x,2),1),eq(x,3))", "with(plus(pow(3,2),1),eq(x,3))"},
                             {"with(f,and(eq(x,1),eq(y,2)))", "with(with(f,eq(x,1)),eq(y,2))"},
                             {"with(local(solve(eq(pow(x,2),4),x),x),gt(x,0))",
                              "local(solve(with(eq(pow(x,2),4),gt(x,0)),x),x)"},
                             // A bare command takes the condition too, an and of
                             // inequalities as well.
                             {"with(solve(eq(pow(x,2),4),x),gt(x,0))",
                              "solve(with(eq(pow(x,2),4),gt(x,0)),x)"},
                             {"with(fMax(x,x),and(gt(x,1),lt(x,3)))",
                              "fMax(with(x,and(gt(x,1),lt(x,3))),x)"},
                             // A numeric solve from a start value takes none.
                             {"with(solve(eq(x,4),x,1),gt(x,0))",
                              "with(solve(eq(x@3,4),x@3,1),gt(x,0))"},
                             // x > q marks positive when q >= 0; x < q negative when q < 0 or 0.
                             {"with(abs(x),gt(x,0))", "with(abs(x@3),gt(x,0))"},
                             {"with(abs(x),gt(x,-1))", "with(abs(x),gt(x,-1))"},
                             {"with(abs(x),lt(x,0))", "with(abs(x@5),lt(x,0))"},
                             {"with(abs(x),le(x,0))", "with(abs(x),le(x,0))"},
                             {"with(abs(x),ge(x,1))", "with(abs(x@3),ge(x,1))"},
                             {"with(abs(x),lt(2,x))", "with(abs(x@3),lt(2,x))"},
                             // A range marks nothing; the other name of the and is still marked.
                             {"with(plus(x,y),and(gt(x,0),lt(x,1),gt(y,0)))",
                              "with(plus(x,y@3),and(gt(x,0),lt(x,1),gt(y,0)))"},
                             {"with(plus(x,y),list(eq(y,2),gt(x,0)))",
                              "with(plus(x@3,2),list(eq(y,2),gt(x,0)))"},
                             {"with(x,ne(x,0))", "with(x,ne(x,0))"},
                         });
}

TEST_F(CasWithTest, PreparationAroundLimitsAndBoundNames) {
    EXPECT_EQ(Prepare("with(local(subst(k36(x,x,0)),x),gt(x,0))"),
              "with(local(subst(lim(with(x@3,gt(x@3,0)),x@3,0)),x@3),gt(x,0))");
    // A bound name is not substituted; under a call context a piecewise still is.
    CasBindName("x");
    EXPECT_EQ(Prepare("with(k206(gt(x,0),x,0),eq(x,2))"), "with(piecewise(gt(x,0),x,0),eq(x,2))");
    CasSetCallContext(1);
    EXPECT_EQ(Prepare("with(k206(gt(x,0),x,0),eq(x,2))"), "with(piecewise(gt(2,0),2,0),eq(x,2))");
    EXPECT_EQ(Prepare("with(plus(x,1),eq(x,2))"), "with(plus(x,1),eq(x,2))");
}

TEST_F(CasWithTest, EquationsSubstituteBeforeEvaluation) {
    ExpectTable(Eval, {
                          {"with(plus(pow(x,2),1),eq(x,3))", "10"},
                          {"with(times(x,y),and(eq(x,2),eq(y,5)))", "10"},
                          {"with(plus(x,y),list(eq(x,1),eq(y,x)))", "2"},
                          {"with(plus(x,1),eq(x,gt(y,1)))", "err(43)"},
                      });
}

TEST_F(CasWithTest, TruthConditionsAndDroppedConditions) {
    ExpectTable(Eval, {
                          {"with(5,err(247))", "err(18)"},
                          {"with(5,err(18))", "err(18)"},
                          {"with(5,err(246))", "5"},
                          {"with(5,gt(2,3))", "err(18)"},
                          {"with(5,gt(3,2))", "5"},
                          {"with(plus(x,1),list())", "err(43)"},
                          {"with(x,or(gt(x,1),lt(x,-1)))", "x"},
                      });
}

TEST_F(CasWithTest, MarksDecideTheExpression) {
    ExpectTable(Eval, {
                          {"with(abs(x),gt(x,0))", "x@3"},
                          {"with(abs(x),gt(x,-1))", "abs(x)"},
                      });
}

TEST_F(CasWithTest, RealModeRejectsWhatMayBeNonReal) {
    CasSetComplexCalc(0);
    EXPECT_EQ(Eval("with(pow(x,rat(1,2)),lt(x,0))"), "err(17)");
    EXPECT_EQ(Eval("with(plus(x,1),eq(x,3))"), "4");
    EXPECT_EQ(Eval("with(abs(x),gt(x,0))"), "x@3");
}

TEST_F(CasWithTest, SignumUnderAConditionNeedsTheSolver) {
    // The registered inequality solver decides a square too; a solver that
    // only reads linear relations leaves it open.
    ExprNode* linear = Build("signum(plus(x,-1))");
    ExprNode* square = Build("signum(plus(pow(x,2),-1))");
    ExprNode* above = Build("gt(x,2)");
    ExprNode* r = CasWithSignum(linear, above);
    EXPECT_EQ(Write(r), "1");
    CasFreeTree(r);
    r = CasWithSignum(square, above);
    EXPECT_EQ(Write(r), "1");
    CasFreeTree(r);
    InstallSolver();
    EXPECT_EQ(Write(CasWithSignum(square, above)), "null");
    for (ExprNode* t : {linear, square, above}) CasFreeTree(t);
    struct Case {
        const char* expr;
        const char* cond;
        const char* out;
    } cases[] = {
        {"signum(plus(x,-1))", "gt(x,2)", "1"},    {"signum(plus(x,-1))", "lt(x,0)", "-1"},
        {"signum(plus(x,-1))", "gt(x,0)", "null"}, {"signum(plus(x,-1))", "gt(2,x)", "null"},
        {"signum(plus(x,-1))", "lt(3,x)", "1"},    {"abs(plus(x,-1))", "gt(x,2)", "null"},
        {"signum(plus(x,-1))", "gt(5,2)", "null"},
    };
    for (const Case& c : cases) {
        ExprNode* e = Build(c.expr);
        ExprNode* k = Build(c.cond);
        ExprNode* r = CasWithSignum(e, k);
        EXPECT_EQ(Write(r), c.out) << c.expr << " | " << c.cond;
        CasFreeTree(e);
        CasFreeTree(k);
        CasFreeTree(r);
    }
    EXPECT_EQ(CasComplexCalc(), 1) << "the complex word is restored";
    EXPECT_EQ(Eval("with(signum(plus(x,-1)),gt(x,2))"), "1");
    EXPECT_EQ(Eval("with(signum(plus(x,-1)),lt(x,0))"), "-1");
}

TEST_F(CasWithTest, IntOverARangeAndTheNudgedBounds) {
    ExpectTable(Eval, {
                          {"with(k181(x),and(lt(1,x),lt(x,2)))", "1"},
                          {"with(k181(x),and(gt(x,1),lt(x,2)))", "1"},
                          {"with(k181(x),and(ge(x,1),lt(x,2)))", "1"},
                      });
    ExprNode* e = Build("k181(x)");
    ExprNode* wide = Build("and(lt(1,x),lt(x,3))");
    ExprNode* closed = Build("and(ge(x,1),le(x,2))");
    EXPECT_EQ(Write(CasWithIntRange(e, wide)), "null");
    EXPECT_EQ(Write(CasWithIntRange(e, closed)), "null");
    CasFreeTree(e);
    CasFreeTree(wide);
    CasFreeTree(closed);

    struct Case {
        const char* bound;
        const char* rel;
        const char* out;
    } cases[] = {
        {"2", "lt(x,2)", "rat(19,10)"}, {"1", "gt(x,1)", "rat(11,10)"},
        {"2", "le(x,2)", "2"},          {"rat(3,2)", "lt(x,rat(3,2))", "rat(3,2)"},
        {"2.0", "lt(x,2.0)", "2.0"},
    };
    for (const Case& c : cases) {
        ExprNode* rel = Build(c.rel);
        ExprNode* r = CasNudgeBound(Build(c.bound), rel, kExprLess, kExprGreater);
        EXPECT_EQ(Write(r), c.out) << c.rel;
        CasFreeTree(r);
        CasFreeTree(rel);
    }
}

TEST_F(CasWithTest, RelationUnderACondition) {
    struct Case {
        const char* expr;
        const char* cond;
        const char* out;
    } cases[] = {
        {"lt(x,1)", "gt(x,2)", "err(18)"},
        {"gt(x,1)", "gt(x,2)", "gt(x,1)"},
        {"list(lt(x,1),gt(x,1))", "gt(x,2)", "list(gt(x,1))"},
        {"list(lt(x,1),lt(x,0))", "gt(x,2)", "err(18)"},
        {"and(gt(x,1),lt(x,5))", "gt(x,2)", "and(gt(x,1),lt(x,5))"},
        {"and(lt(x,1),gt(x,-5))", "gt(x,2)", "err(18)"},
        {"and(lt(x,7),lt(5,x))", "gt(x,2)", "and(gt(x,5),lt(x,7))"},
        // Conditions that cannot be used are dropped.
        {"abs(x)", "gt(x,y)", "abs(x)"},
        {"abs(x)", "gt(x,cplx(1,1))", "abs(x)"},
        {"abs(x)", "gt(y,2)", "abs(x)"},
        {"abs(x)", "gt(plus(x,1),2)", "abs(x)"},
        {"lt(x,1)", "ne(x,1)", "lt(x,1)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Relation(c.expr, c.cond), c.out) << c.expr;
    EXPECT_EQ(Eval("with(lt(x,1),gt(x,2))"), "err(18)");
}

TEST_F(CasWithTest, InsideSolveArgumentsTheWithNodeStays) {
    // Without solve's handler its arguments show what the evaluator left.
    CasSetKindHandler(kExprSolve, nullptr);
    EXPECT_EQ(Eval("solve(with(eq(pow(x,2),4),gt(x,0)),x)"),
              "solve(with(eq(pow(x@3,2),4),gt(x,0)),x)");
    EXPECT_EQ(Eval("local(solve(eq(pow(x,2),4),x),x)"), "solve(eq(pow(x,2),4),x)");
    CasGlobals().modes.inSolveArgs = true;
    EXPECT_EQ(Relation("with(x,gt(x,0))", "gt(x,0)"), "with(x,gt(x,0))");
    EXPECT_EQ(Relation("x", "gt(x,0)"), "with(x,gt(x,0))");
}

TEST_F(CasWithTest, ApplicationCallsSubstituteDirectly) {
    CasBeginAppCall();
    ExpectTable(Eval, {
                          {"with(plus(x,1),eq(x,2))", "3"},
                          {"with(plus(x,1),err(247))", "err(247)"},
                          {"with(x,gt(x,0))", "with(x@3,gt(x,0))"},
                          {"with(call(f,x),eq(x,2))", "call(f,2)"},
                      });
    CasEndAppCall();
}

TEST_F(CasWithTest, ConstantRangesBecomeRangeAppointment) {
    // No handler for the range yet: the node shows its arguments.
    EXPECT_EQ(Eval("with(eq(y,plus(x,k98(1))),and(gt(y,0),lt(y,1)))"),
              "rangeAppoint(eq(y,plus(constn(1),x)),0,1)");
}

TEST_F(CasWithTest, SubstitutionEngineReadsConditions) {
    ExprNode* five = Build("5");
    ExprNode* minusFive = Build("-5");
    ExprNode* zero = Build("0");
    ExprNode* x = Build("x");
    ExprNode* r = CasReplaceExEvaluate(Build("with(plus(x,1),gt(x,0))"), x, five);
    EXPECT_EQ(Write(r), "6");
    CasFreeTree(r);
    r = CasReplaceExEvaluate(Build("with(plus(x,1),gt(x,0))"), x, minusFive);
    EXPECT_EQ(Write(r), "Undefined()");
    CasFreeTree(r);
    r = Build("k206(gt(x,0),pow(x,-1),0)");
    CasReplaceEx(&r, x, zero, 1);
    EXPECT_EQ(Write(r), "piecewise(gt(0,0),1,0)");
    CasFreeTree(r);
    for (ExprNode* t : {five, minusFive, zero, x}) CasFreeTree(t);
}

TEST_F(CasWithTest, FirstNameAndNoMemoryLeftBehind) {
    struct Case {
        const char* tree;
        const char* out;
    } cases[] = {{"plus(2,times(y,x))", "y"}, {"gt(3,2)", "null"}, {"x@3", "x@3"}};
    for (const Case& c : cases) {
        ExprNode* t = Build(c.tree);
        ExprNode* n = CasFirstName(t);
        EXPECT_EQ(Write(n), c.out) << c.tree;
        CasFreeTree(n);
        CasFreeTree(t);
    }
    InstallSolver();
    Eval("1");
    const auto before = test::CurrentKernelUsage();
    for (const char* t :
         {"with(f,and(eq(x,1),eq(y,2)))", "with(local(solve(eq(x,4),x),x),gt(x,0))",
          "with(list(lt(x,1),gt(x,1)),gt(x,2))", "with(and(lt(x,1),gt(x,-5)),gt(x,2))",
          "with(k181(x),and(lt(1,x),lt(x,2)))", "with(signum(plus(x,-1)),gt(x,2))",
          "with(plus(x,1),list())", "with(5,err(247))"})
        Eval(t);
    EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind";
}

}  // namespace
}  // namespace tl
