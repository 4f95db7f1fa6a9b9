#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_conditions.h"
#include "algebra/solve/cas_normal_relations.h"
#include "algebra/solve/cas_solve_register.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

class CasConditionsTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        CasSolveRegister();
    }
};

// Both conditions evaluated, then conjoined.
std::string Conjoin(const std::string& a, const std::string& b) {
    ExprNode* r = CasConjoinConditions(CasEvaluate(Build(a)), CasEvaluate(Build(b)));
    std::string text = Write(r);
    CasFreeTree(r);
    return text;
}

TEST_F(CasConditionsTest, BoundsOnOneNameIntersect) {
    const char* cases[][3] = {
        {"ge(x,0)", "gt(x,0)", "gt(x,0)"},
        {"gt(plus(x,-1),0)", "gt(x,2)", "gt(x,2)"},
        {"lt(x,1)", "gt(x,2)", "err(247)"},
        {"le(x,2)", "ge(x,2)", "eq(x,2)"},
        {"lt(x,2)", "ge(x,2)", "err(247)"},
        {"gt(x,1)", "lt(x,3)", "and(gt(x,1),lt(x,3))"},
        {"lt(x,3)", "gt(x,1)", "and(gt(x,1),lt(x,3))"},
        {"le(x,2)", "lt(x,2)", "lt(x,2)"},
        {"lt(x,5)", "le(x,2)", "le(x,2)"},
        // A negative coefficient mirrors; the bound moves to the right side.
        {"gt(times(-2,x),4)", "lt(3,x)", "err(247)"},
        {"gt(times(-2,x),4)", "lt(x,0)", "lt(x,-2)"},
        // Equations decide against the bounds and the other equations.
        {"eq(x,3)", "gt(x,1)", "eq(x,3)"},
        {"eq(x,3)", "lt(x,3)", "err(247)"},
        {"eq(times(2,x),6)", "ge(x,3)", "eq(x,3)"},
        {"eq(x,3)", "eq(x,4)", "err(247)"},
        {"eq(x,3)", "ne(x,3)", "err(247)"},
        // Not-equal: gone outside the interval, opening a closed end on it.
        {"gt(times(-2,x),4)", "ne(x,-2)", "lt(x,-2)"},
        {"ge(x,1)", "ne(x,1)", "gt(x,1)"},
        {"ge(x,1)", "ne(x,0)", "ge(x,1)"},
        {"and(gt(x,1),lt(x,3))", "ne(x,2)", "and(and(gt(x,1),lt(x,3)),ne(x,2))"},
    };
    for (auto& c : cases) EXPECT_EQ(Conjoin(c[0], c[1]), c[2]) << c[0] << " and " << c[1];
}

TEST_F(CasConditionsTest, TruthErrorsAndUndecidedConditions) {
    const char* cases[][3] = {
        {"TRUE()", "gt(x,0)", "gt(x,0)"},
        {"gt(x,0)", "FALSE()", "err(247)"},
        {"lt(2,1)", "gt(x,0)", "err(247)"},
        {"err(246)", "gt(x,0)", "gt(x,0)"},
        // Identity holds everywhere: it must not swallow the other condition.
        {"err(241)", "gt(x,0)", "gt(x,0)"},
        {"gt(x,0)", "err(16)", "err(16)"},
        {"err(18)", "gt(x,0)", "err(18)"},
        // Different names, or no normal form: undecided, never false.
        {"gt(x,0)", "gt(y,0)", "and(gt(x,0),gt(y,0))"},
        {"gt(x,y)", "lt(x,0)", "and(gt(x,y),lt(x,0))"},
        // Polynomial relations in one name conjoin through their solutions.
        {"gt(pow(x,2),4)", "lt(x,1)", "lt(x,-2)"},
        {"gt(pow(x,2),1)", "gt(x,0)", "gt(x,1)"},
        {"gt(x,0)", "gt(x,0)", "gt(x,0)"},
        // Equal conditions give the first as it is.
        {"lt(0,x)", "gt(x,0)", "lt(0,x)"},
        {"eq(times(2,x),6)", "eq(x,3)", "eq(times(2,x),6)"},
    };
    for (auto& c : cases) EXPECT_EQ(Conjoin(c[0], c[1]), c[2]) << c[0] << " and " << c[1];
}

TEST_F(CasConditionsTest, AnAndHoldingAnOrIsDistributed) {
    const char* cases[][3] = {
        {"or(lt(x,0),gt(x,2))", "gt(x,1)", "gt(x,2)"},
        {"or(lt(x,0),gt(x,2))", "and(gt(x,-1),lt(x,1))", "and(gt(x,-1),lt(x,0))"},
        {"or(lt(x,0),gt(x,2))", "and(gt(x,0),lt(x,2))", "err(247)"},
        {"or(lt(x,0),gt(x,2))", "lt(x,5)", "or(lt(x,0),and(gt(x,2),lt(x,5)))"},
    };
    for (auto& c : cases) EXPECT_EQ(Conjoin(c[0], c[1]), c[2]) << c[0] << " and " << c[1];
}

// x > 1, ..., x > 60 in two ands: fifty merges fold x > 1 to x > 51 into
// x > 51, and the rest stays joined by and.
TEST_F(CasConditionsTest, MergingStopsAfterFiftySteps) {
    auto chain = [](int from, int to) {
        std::string text = "gt(x," + std::to_string(from) + ")";
        for (int k = from + 1; k <= to; ++k)
            text = "and(" + text + ",gt(x," + std::to_string(k) + "))";
        return text;
    };
    std::string expected = "gt(x,51)";
    for (int k = 52; k <= 60; ++k)
        expected = "and(" + expected + ",gt(x," + std::to_string(k) + "))";
    EXPECT_EQ(Conjoin(chain(1, 30), chain(31, 60)), expected);
    EXPECT_EQ(Conjoin(chain(1, 20), chain(21, 40)), "gt(x,40)");
}

TEST_F(CasConditionsTest, EqualConditions) {
    const char* cases[][3] = {
        {"and(gt(x,0),lt(y,1))", "and(lt(y,1),gt(x,0))", "1"},
        {"or(a,b)", "or(b,a)", "1"},
        {"xor(a,b)", "xor(b,a)", "1"},
        {"gt(x,3)", "lt(3,x)", "1"},
        {"gt(plus(x,-3),0)", "gt(x,3)", "1"},
        {"gt(x,3)", "ge(x,3)", "0"},
        {"and(gt(x,0),lt(x,1))", "gt(x,0)", "0"},
        {"TRUE()", "err(246)", "1"},
        {"TRUE()", "gt(x,0)", "0"},
    };
    for (auto& c : cases) {
        ExprNode* a = Build(c[0]);
        ExprNode* b = Build(c[1]);
        EXPECT_EQ(std::to_string(CasConditionsEqual(a, b)), c[2]) << c[0] << " vs " << c[1];
        EXPECT_EQ(Write(a), Write(Build(c[0]))) << "not consumed";
        CasFreeTree(a);
        CasFreeTree(b);
    }
}

// What the condition tests of the with operator will ask: x rel 0 conjoined
// with the condition is implied when the conjunction is the condition again.
TEST_F(CasConditionsTest, ImplicationReadsTheConjunction) {
    auto implies = [](const char* cond, const char* rel) {
        ExprNode* c = Build(cond);
        ExprNode* r = CasConjoinConditions(Build(rel), CasCopyTree(c));
        const bool yes = CasErrorHasCode(r, kCasTrue) || CasConditionsEqual(r, c);
        CasFreeTree(r);
        CasFreeTree(c);
        return yes;
    };
    EXPECT_TRUE(implies("gt(x,0)", "ge(x,0)"));
    EXPECT_FALSE(implies("ge(x,0)", "gt(x,0)"));
    EXPECT_FALSE(implies("gt(x,0)", "le(x,0)"));
    EXPECT_TRUE(implies("gt(x,2)", "gt(plus(x,-1),0)"));
}

TEST_F(CasConditionsTest, RegistrationFillsTheServices) {
    const CasSolveServices& s = CasGetServices().solve;
    EXPECT_EQ(Write(s.conjoinConditions(Build("ge(x,0)"), Build("gt(x,0)"))), "gt(x,0)");
    EXPECT_EQ(Write(s.normalizeRelations(Build("lt(3,x)"))), "gt(x,3)");
    EXPECT_EQ(s.conditionsEqual(Build("gt(x,3)"), Build("lt(3,x)")), 1);
    EXPECT_EQ(Write(s.fnEquation(Build("eq(2,2)"))), "TRUE()");
}

// Membership at a point of a merged condition: it must be built of truth
// results and relations that have the normal form name rel constant (a
// condition equal to the other one comes back as it was given).
bool Holds(const ExprNode* cond, const ExprNode* point) {
    if (CasIsRelation(cond) && cond->args.first->kind != kExprName) {
        ExprNode* normal = CasNormalizeRelations(CasCopyTree(cond));
        const bool holds = normal->args.first->kind == kExprName && Holds(normal, point);
        if (normal->args.first->kind != kExprName)
            ADD_FAILURE() << "no normal form: " << Write(cond);
        CasFreeTree(normal);
        return holds;
    }
    if (CasErrorHasCode(cond, kCasFalse) || cond->kind == kExprFalse) return false;
    if (CasErrorHasCode(cond, kCasTrue) || cond->kind == kExprTrue) return true;
    if (cond->kind == kExprAnd || cond->kind == kExprOr) {
        const bool all = cond->kind == kExprAnd;
        for (const ExprNode* a : {cond->args.first, cond->args.rest->node})
            if (Holds(a, point) != all) return !all;
        return all;
    }
    if (!CasIsRelation(cond) || cond->args.first->kind != kExprName) {
        ADD_FAILURE() << "not merged: " << Write(cond);
        return false;
    }
    const int order = CasCompare(point, cond->args.rest->node);
    switch (cond->kind) {
        case kExprEqual:
            return order == kCasOrderEqual;
        case kExprNotEqual:
            return order != kCasOrderEqual;
        case kExprLess:
            return order == kCasOrderLess;
        case kExprGreater:
            return order == kCasOrderGreater;
        case kExprLessEqual:
            return order != kCasOrderGreater;
        default:
            return order != kCasOrderLess;
    }
}

// The table made with sympy's solveset by tools/gen_condition_cases.py.
TEST_F(CasConditionsTest, RandomConjunctionsAgreeWithIntervalArithmetic) {
    std::ifstream in(TL_TEST_DATA_DIR "/condition_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/condition_cases.txt";
    std::string line;
    int cases = 0;
    Conjoin("gt(x,0)", "lt(x,1)");  // the heap comes into being
    const auto before = test::CurrentKernelUsage();
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string first, sep, second, mark;
        fields >> first >> sep >> second >> sep;
        ExprNode* r = CasConjoinConditions(CasEvaluate(Build(first)), CasEvaluate(Build(second)));
        while (fields >> mark) {
            const auto slash = mark.find('/');
            const auto colon = mark.find(':');
            const std::string num = mark.substr(0, slash);
            const std::string den = mark.substr(slash + 1, colon - slash - 1);
            ExprNode* p = Build(den == "1" ? num : "rat(" + num + "," + den + ")");
            EXPECT_EQ(Holds(r, p), mark.back() == '1') << first << " and " << second << " gave "
                                                       << Write(r) << " at " << num << "/" << den;
            CasFreeTree(p);
        }
        CasFreeTree(r);
        ++cases;
    }
    EXPECT_EQ(cases, 200);
    EXPECT_EQ(test::CurrentKernelUsage(), before) << "trees left behind";
}

}  // namespace
}  // namespace tl
