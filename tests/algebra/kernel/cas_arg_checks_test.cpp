#include <gtest/gtest.h>

#include "algebra/kernel/cas_arg_checks.h"
#include "algebra/kernel/cas_arg_mapping.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_arith.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_services.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasArgChecksTest = test::KernelTest;

// A step applied to a built node: its answer and the slot's tree.
std::string Step(int (*step)(ExprNode**), const char* text, int* answer = nullptr) {
    ExprNode* node = Build(text);
    const int a = step(&node);
    if (answer) *answer = a;
    return Write(node);
}

// Handlers in the shape real ones take: the first step, then a little work
// on numbers so that mapped results show they were dispatched.
ExprNode* AbsHandler(ExprNode* node) {
    if (CasArgOverRelation(&node)) return node;
    if (CasIsNumber(node->args.first)) {
        int sign = 0;
        return CasNumberAbsSign(CasTakeFirstArgAndFree(node), &sign);
    }
    return node;
}

ExprNode* LnHandler(ExprNode* node) {
    if (CasArgOverRelation2(&node)) return node;
    if (CasIsIntegerN(node->args.first, 1)) {
        CasFreeTree(node);
        return CasZero();
    }
    return node;
}

TEST_F(CasArgChecksTest, OneArgumentFirstSteps) {
    const struct {
        int (*step)(ExprNode**);
        const char* in;
        const char* out;
        int answer;
    } cases[] = {
        {CasArgPrelude, "sin(\"s\")", "err(43)", 1},
        {CasArgPrelude, "sin(plus(x,TRUE()))", "err(43)", 1},
        {CasArgPrelude, "sin(err(15))", "err(15)", 1},
        {CasArgPrelude, "sin(and(a,b))", "err(43)", 1},
        {CasArgPrelude, "sin(list(x,y))", "list(sin(x),sin(y))", 1},
        {CasArgPrelude, "sin(list())", "err(43)", 1},
        {CasArgPrelude, "sin(mat(mat(x,y),mat(z,1)))", "mat(mat(sin(x),sin(y)),mat(sin(z),sin(1)))", 1},
        {CasArgPrelude, "sin(mat())", "err(43)", 1},
        {CasArgPrelude, "sin(x)", "sin(x)", 0},
        {CasArgPrelude, "sin(eq(x,1))", "sin(eq(x,1))", 0},
        {CasArgOverRelation, "sin(eq(x,1))", "eq(sin(x),sin(1))", 1},
        {CasArgOverRelation, "sin(ne(x,1))", "err(43)", 1},
        {CasArgOverRelation2, "sin(ne(x,1))", "ne(sin(x),sin(1))", 1},
        {CasArgOverRelation2, "sin(ge(x,1))", "err(43)", 1},
        {CasRejectRelationArg, "sin(eq(x,1))", "err(43)", 1},
        {CasRejectRelationArg, "sin(x)", "sin(x)", 0},
        {CasMapOverRelationArg, "sin(lt(x,1))", "lt(sin(x),sin(1))", 1},
        {CasArgPreludeSides, "sin(\"s\")", "err(2)", 1},
        {CasArgPreludeSides, "sin(not(a))", "err(43)", 1},
        {CasArgPreludeSides, "sin(eq(x,1))", "sin(eq(x,1))", 0},
        {CasArgPreludeExpand, "sin(\"s\")", "err(2)", 1},
        {CasArgPreludeExpand, "sin(le(x,1))", "le(sin(x),sin(1))", 1},
        {CasArgPreludeExpand, "sin(err(15))", "err(15)", 1},
    };
    for (const auto& c : cases) {
        int answer = -1;
        EXPECT_EQ(Step(c.step, c.in, &answer), c.out) << c.in;
        EXPECT_EQ(answer, c.answer) << c.in;
    }

    // A node that goes on takes its argument's numeric bit.
    ExprNode* node = Build("sin(2)");
    node->flags = 0;
    EXPECT_EQ(CasArgPrelude(&node), 0);
    EXPECT_NE(node->flags & kExprFlagNumeric, 0);

    node = Build("sin(asin(x))");
    EXPECT_EQ(CasCancelInverse(&node, 24), 1);  // arcsin
    EXPECT_EQ(Write(node), "x");
    node = Build("sin(cos(x))");
    EXPECT_EQ(CasCancelInverse2(&node, 24), 0);
}

TEST_F(CasArgChecksTest, HandlersMapOverListsAndTheSidesOfRelations) {
    CasSetKindHandler(kExprAbs, AbsHandler);
    CasSetKindHandler(kExprLn, LnHandler);
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"abs(list(-3,x))", "list(3,abs(x))"},
        {"abs(eq(x,-2))", "eq(abs(x),2)"},
        {"abs(lt(x,-2))", "err(43)"},
        {"ln(ne(x,1))", "ne(ln(x),0)"},
        {"ln(lt(x,2))", "err(43)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Write(CasEvaluate(Build(c.in))), c.out) << c.in;
}

TEST_F(CasArgChecksTest, WholeTreeChecks) {
    const struct {
        int (*step)(ExprNode**);
        const char* in;
        const char* out;
        int answer;
    } cases[] = {
        {CasCheckArgKinds, "plus(x,\"s\")", "err(43)", 1},
        {CasCheckArgKinds, "plus(x,sin(TRUE()))", "err(2)", 1},
        {CasCheckArgKinds, "plus(x,or(a,b))", "err(2)", 1},
        {CasCheckArgKinds, "plus(x,piecewise(TRUE(),1))", "plus(x,piecewise(TRUE(),1))", 0},
        {CasCheckArgKinds, "plus(x,err(15))", "err(15)", 1},
        {CasCheckArgKinds, "plus(x,1)", "plus(x,1)", 0},
        {CasRejectLogicArg, "err(18)", "err(43)", 1},
        {CasRejectLogicArg, "plus(x,err(241))", "err(43)", 1},
        {CasRejectLogicArg, "plus(x,err(15))", "err(15)", 1},
        {CasHoistErrorsArgType, "plus(x,err(18))", "err(43)", 1},
        {CasHoistErrorsArgType, "plus(x,\"s\")", "plus(x,\"s\")", 0},
        {CasSolveErrorToArgType, "err(241)", "err(43)", 1},
        {CasSolveErrorToArgType, "err(15)", "err(15)", 0},
        {CasFreezeOnHeldConstruct, "plus(x,integral(x,x))", "plus(x,integral(x,x))", 1},
        {CasFreezeOnHeldConstruct, "integral(x,x)", "integral(x,x)", 0},
    };
    for (const auto& c : cases) {
        int answer = -1;
        EXPECT_EQ(Step(c.step, c.in, &answer), c.out) << c.in;
        EXPECT_EQ(answer, c.answer) << c.in;
    }
    ExprNode* frozen = Build("plus(x,integral(x,x))");
    CasFreezeOnHeldConstruct(&frozen);
    EXPECT_NE(frozen->flags & kExprFlagEvaluated, 0);
}

TEST_F(CasArgChecksTest, TwoArgumentFirstSteps) {
    auto prelude = [](ExprNode** n) { return CasBinaryPrelude(n, 0, 0); };
    auto relationsFirst = [](ExprNode** n) { return CasBinaryPrelude(n, 1, 0); };
    const struct {
        int (*step)(ExprNode**);
        const char* in;
        const char* out;
        int answer;
    } cases[] = {
        {prelude, "mod(\"s\",2)", "err(2)", 1},
        {prelude, "mod(x,sin(FALSE()))", "err(2)", 1},
        {prelude, "mod(err(15),2)", "err(15)", 1},
        {prelude, "mod(list(x,y),2)", "list(mod(x,2),mod(y,2))", 1},
        {prelude, "mod(2,list(x,y))", "list(mod(2,x),mod(2,y))", 1},
        {prelude, "mod(list(x,y),list(1,2))", "list(mod(x,1),mod(y,2))", 1},
        {prelude, "mod(list(x,y),list(1))", "err(9)", 1},
        {prelude, "mod(list(),2)", "err(43)", 1},
        {prelude, "mod(mat(mat(1,x)),2)", "mat(mat(mod(1,2),mod(x,2)))", 1},
        {prelude, "mod(2,mat(mat(1)))", "err(43)", 1},
        {prelude, "mod(mat(mat(1)),mat(mat(2)))", "err(43)", 1},
        {prelude, "mod(lt(x,1),2)", "mod(lt(x,1),2)", 0},
        {relationsFirst, "mod(lt(x,1),2)", "err(43)", 1},
        {relationsFirst, "mod(2,lt(x,1))", "mod(2,lt(x,1))", 0},
        {CasCheckBinaryArgs, "mod(2,eq(x,1))", "err(43)", 1},
        {CasCheckBinaryArgs, "mod(err(18),2)", "err(43)", 1},
        {CasCheckBinaryArgs, "mod(x,2)", "mod(x,2)", 0},
        {CasBinaryOverEquation, "mod(eq(x,1),2)", "eq(mod(x,2),mod(1,2))", 1},
        {CasBinaryOverEquation, "mod(x,2)", "mod(x,2)", 0},
    };
    for (const auto& c : cases) {
        int answer = -1;
        EXPECT_EQ(Step(c.step, c.in, &answer), c.out) << c.in;
        EXPECT_EQ(answer, c.answer) << c.in;
    }
}

TEST_F(CasArgChecksTest, MappingOverSeveralArguments) {
    const struct {
        const char* in;
        int kind;
        const char* out;
    } cases[] = {
        {"k230(list(1,2),x,y)", kExprList, "list(k230(1,x,y),k230(2,x,y))"},
        {"k230(list(1,2),x,list(3,4))", kExprList, "list(k230(1,x,3),k230(2,x,4))"},
        // Matrix rows map position by position too, and the result is a list.
        {"k230(mat(mat(1),mat(2)),x,y)", kExprMatrix, "list(k230(mat(1),x,y),k230(mat(2),x,y))"},
        {"k230(list(1,2),x,list(3))", kExprList, "err(9)"},
        {"k230(list(),x,y)", kExprList, "err(43)"},
        {"k230(z,x,y)", kExprList, "err(9)"},
        {"k230(list(1,2))", kExprList, "list(k230(1),k230(2))"},
        {"k230(x,list(1,2))", kExprList, "list(k230(x,1),k230(x,2))"},
        {"k230()", kExprList, "k230()"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Write(CasMapOverListArgs(Build(c.in), c.kind)), c.out) << c.in;

    EXPECT_EQ(Write(CasMapNaryOverLists(Build("plus()"), kExprList)), "err(16)");
    EXPECT_EQ(Write(CasMapNaryOverLists(Build("plus(x,y,z)"), kExprList)), "plus(x,y,z)");
    EXPECT_EQ(Write(CasMapNaryOverLists(Build("plus(list(),x,list(1))"), kExprList)), "err(43)");
}

TEST_F(CasArgChecksTest, InequalityKindsAndSplitters) {
    const int kinds[][2] = {{kExprLess, kExprGreater},
                            {kExprLessEqual, kExprGreaterEqual},
                            {kExprEqual, kExprEqual}};
    for (const auto& k : kinds) {
        EXPECT_EQ(CasSwapInequality(k[0]), k[1]);
        EXPECT_EQ(CasSwapInequality(k[1]), k[0]);
    }
    EXPECT_EQ(CasInequalityDirection(Build("le(x,1)")), -1);
    EXPECT_EQ(CasInequalityDirection(Build("gt(x,1)")), 1);
    EXPECT_EQ(CasInequalityDirection(Build("ne(x,1)")), 0);

    // With the sign of the numeric part decided, the numbers go apart.
    CasSetSolveServices({.sign = [](const ExprNode*) { return 1; }});
    ExprNode* numeric = nullptr;
    ExprNode* rest = CasSplitNumericArgs(Build("plus(x,2,y,rat(1,2))"), &numeric);
    EXPECT_EQ(Write(rest), "plus(x,y)");
    EXPECT_EQ(Write(numeric), "plus(2,rat(1,2))");
    EXPECT_NE(numeric->flags & kExprFlagNumeric, 0);
    EXPECT_EQ(rest->flags & kExprFlagNumeric, 0);
    // Undecided: everything stays together.
    CasResetServices();
    rest = CasSplitNumericArgs(Build("plus(x,sin(2))"), &numeric);
    EXPECT_EQ(Write(rest), "plus(x,sin(2))");
    EXPECT_EQ(Write(numeric), "plus()");

    auto keepFirst = [](ExprNode* rel, ExprNode* other) {
        CasFreeTree(other);
        return rel;
    };
    auto notARelation = [](ExprNode* rel, ExprNode* other) -> ExprNode* {
        CasFreeTree(other);
        CasFreeTree(rel);
        return CasZero();
    };
    ExprNode* rel = nullptr;
    EXPECT_EQ(CasSplitRelationArgs(Build("plus(lt(x,1),2,lt(y,3),z)"), &rel, &rest, keepFirst), 1);
    EXPECT_EQ(Write(rel), "lt(x,1)");
    EXPECT_EQ(Write(rest), "plus(2,z)");
    EXPECT_EQ(CasSplitRelationArgs(Build("plus(lt(x,1),lt(y,3))"), &rel, &rest, notARelation), 0);
    EXPECT_EQ(rel, nullptr);
    EXPECT_EQ(rest, nullptr);
    EXPECT_EQ(CasSplitRelationArgs(Build("plus(lt(x,1),inf(1))"), &rel, &rest, keepFirst), 0);
    EXPECT_EQ(CasSplitRelationArgs(Build("plus(x,2)"), &rel, &rest, keepFirst), 0);
}

}  // namespace
}  // namespace tl
