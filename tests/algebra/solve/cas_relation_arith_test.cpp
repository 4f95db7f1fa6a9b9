// Sums, products and powers of whole relations, evaluated through the
// kernel's sum, product and power handlers with the equation library's sign,
// comparison and mirroring services registered. No handler is registered for
// the relation kinds here, so results are the combined relations as built.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "../kernel/kernel_usage.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_relation_arith.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/solve/cas_solve_register.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Write;

// Real calculation unless a test says otherwise. Names: x@2 is assumed
// positive, x@4 negative.
class CasRelationArithTest : public test::KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        CasSolveRegister();
        CasSetComplexCalc(0);
    }
};

struct Case {
    const char* in;
    const char* out;
};

// Each case evaluated, compared, and checked to leave no kernel memory behind.
template <typename Fn>
void ExpectCases(const Case* begin, const Case* end, Fn run) {
    CasFreeTree(Build("x"));  // the kernel heap comes into being on first use
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->in);
        const test::KernelUsage before = CurrentKernelUsage();
        EXPECT_EQ(run(c->in), c->out);
        EXPECT_EQ(CurrentKernelUsage(), before);
    }
}

// Writes the result and frees it.
std::string Taken(ExprNode* tree) {
    std::string text = Write(tree);
    CasFreeTree(tree);
    return text;
}

std::string Eval(const char* text) {
    return Taken(CasEvaluate(Build(text)));
}

void ExpectEvals(const Case* begin, const Case* end) {
    ExpectCases(begin, end, Eval);
}

TEST_F(CasRelationArithTest, ResultKindKeepsStrictnessAndEquationsTakeTheOther) {
    const int eq = kExprEqual, lt = kExprLess, gt = kExprGreater, le = kExprLessEqual,
              ge = kExprGreaterEqual;
    const int cases[][3] = {
        {lt, eq, lt}, {le, eq, le}, {eq, le, le}, {eq, eq, eq}, {lt, le, lt},
        {le, lt, lt}, {le, le, le}, {gt, ge, gt}, {ge, gt, gt}, {eq, gt, gt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CasRelationResultKind(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST_F(CasRelationArithTest, SumsAddSideBySide) {
    const Case cases[] = {
        {"plus(lt(x,3),2)", "lt(plus(2,x),5)"},
        {"plus(lt(x,3),lt(y,4))", "lt(plus(y,x),7)"},
        // Opposite directions: the second is mirrored to 4 < y first.
        {"plus(lt(x,3),gt(y,4))", "lt(plus(4,x),plus(3,y))"},
        {"plus(ge(x,3),lt(y,4))", "gt(plus(4,x),plus(3,y))"},
        {"plus(le(x,3),lt(y,4))", "lt(plus(y,x),7)"},
        {"plus(le(x,3),le(y,4))", "le(plus(y,x),7)"},
        {"plus(eq(x,1),le(y,2))", "le(plus(y,x),3)"},
        {"plus(lt(x,3),a,eq(y,1),b)", "lt(plus(b,a,y,x),plus(4,b,a))"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasRelationArithTest, SumsThatCannotBeComparedFail) {
    const Case cases[] = {
        // Terms or equation sides that may be complex.
        {"plus(lt(x,3),cplx(0,1))", "err(16)"},
        {"plus(lt(x,3),eq(y,cplx(1,1)))", "err(16)"},
        {"plus(lt(x,3),inf(1))", "err(16)"},
        // With a not-equal, a second not-equal or inequality is the wrong type.
        {"plus(ne(x,1),lt(y,2))", "err(43)"},
        {"plus(ne(x,1),ne(y,2),3)", "err(43)"},
        // A relation without two sides only comes from damaged input.
        {"plus(lt(x),2)", "err(43)"},
        {"times(lt(x,1,2),2)", "err(43)"},
        {"pow(ne(x),2)", "err(43)"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasRelationArithTest, SumsWithANotEqualStayNotEqual) {
    const Case cases[] = {
        {"plus(ne(x,1),2)", "ne(plus(2,x),3)"},
        {"plus(eq(y,2),ne(x,1))", "ne(plus(y,x),3)"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasRelationArithTest, ProductsWithNumbersScaleOrReverse) {
    const Case cases[] = {
        {"times(lt(x,3),-2)", "gt(times(-2,x),-6)"},
        {"times(lt(x,3),2)", "lt(times(2,x),6)"},
        {"times(le(x,3),rat(-1,2))", "ge(times(rat(-1,2),x),rat(-3,2))"},
        // Zero makes an equation; no equation handler is registered here.
        {"times(lt(x,3),0)", "TRUE()"},
        // A numeric constant is multiplied in like a number.
        {"times(gt(x,1),-1,pi)", "lt(times(-1,pi,x),times(-1,pi))"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasRelationArithTest, ProductsWithFactorsOfUnknownSignFail) {
    const Case cases[] = {
        {"times(lt(x,3),y)", "err(16)"},
        // Even a factor known to be positive is no number to multiply by.
        {"times(lt(x,3),y@2)", "err(16)"},
        {"times(lt(x,3),y@4)", "err(16)"},
        {"times(ne(x,1),y)", "err(16)"},
        {"times(ne(x,1),lt(y,2))", "err(43)"},
        {"times(ne(x,1),ne(y,2))", "err(43)"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasRelationArithTest, ProductsOfInequalitiesNeedSidesOfKnownSign) {
    const Case cases[] = {
        {"times(lt(x@2,3),lt(y@2,4))", "lt(times(y@2,x@2),12)"},
        {"times(le(x@2,3),le(y@2,4))", "le(times(y@2,x@2),12)"},
        {"times(le(x@2,3),lt(y@2,4))", "lt(times(y@2,x@2),12)"},
        // Both sides negative: the product reverses.
        {"times(lt(x@4,-3),lt(y@4,-4))", "gt(times(y@4,x@4),12)"},
        // One aligned, one not: the second is mirrored to 4 > y.
        {"times(gt(x,3),lt(y@2,4))", "gt(times(4,x),times(3,y@2))"},
        {"times(lt(x@4,-3),lt(y@2,4))", "lt(times(4,x@4),times(-3,y@2))"},
        {"times(lt(x,3),lt(y,4))", "err(16)"},
        {"times(lt(x@2,3),lt(y,4))", "err(16)"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasRelationArithTest, ProductsWithEquationsGoByTheEquationsSign) {
    const Case cases[] = {
        {"times(lt(x,3),eq(y,2))", "lt(times(y,x),6)"},
        {"times(lt(x,3),eq(y,-2))", "gt(times(y,x),-6)"},
        {"times(lt(x,3),eq(y,0))", "eq(times(y,x),0)"},
        {"times(lt(x,3),eq(y,z))", "err(16)"},
        {"times(lt(x,3),eq(y,cplx(0,1)))", "err(16)"},
        {"times(ne(x,1),eq(y,2))", "ne(times(y,x),2)"},
        {"times(eq(y,-2),ne(x,1))", "ne(times(y,x),-2)"},
        {"times(ne(x,1),eq(y,0))", "eq(times(y,x),0)"},
        {"times(ne(x,1),eq(y,z))", "err(16)"},
        {"times(ne(x,1),2)", "ne(times(2,x),2)"},
        {"times(ne(x,1),0)", "TRUE()"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasRelationArithTest, NotEqualProductLeavesNoKeepOrderMark) {
    ExprNode* result = CasEvaluate(Build("times(ne(x,1),eq(y,2))"));
    ASSERT_EQ(result->kind, kExprNotEqual);
    EXPECT_EQ(result->flags & kExprFlagKeepOrder, 0);
    CasFreeTree(result);
}

TEST_F(CasRelationArithTest, IntegerPowersOfInequalities) {
    const Case cases[] = {
        {"pow(lt(2,x),2)", "lt(4,pow(x,2))"},
        {"pow(lt(x,-2),2)", "gt(pow(x,2),4)"},
        {"pow(lt(x,3),2)", "err(16)"},
        {"pow(lt(x,3),3)", "lt(pow(x,3),27)"},
        {"pow(le(x,0),2)", "ge(pow(x,2),0)"},
        {"pow(lt(2,x),-1)", "gt(rat(1,2),pow(x,-1))"},
        {"pow(lt(x,-2),-1)", "gt(pow(x,-1),rat(-1,2))"},
        {"pow(lt(x,-2),-2)", "lt(pow(x,-2),rat(1,4))"},
        {"pow(lt(x,3),-1)", "err(16)"},
        // Zero: an equation only when both sides are known non-zero.
        {"pow(lt(x,3),0)", "err(16)"},
        {"pow(lt(1,x),0)", "TRUE()"},
        {"pow(gt(x,-1),0)", "err(16)"},
        {"pow(gt(-1,x),0)", "TRUE()"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasRelationArithTest, OtherPowersOfInequalities) {
    const Case cases[] = {
        {"pow(lt(4,x),rat(1,2))", "lt(2,pow(x,rat(1,2)))"},
        {"pow(lt(4,x),rat(-1,2))", "gt(rat(1,2),pow(x,rat(-1,2)))"},
        {"pow(lt(x,-8),rat(1,3))", "lt(pow(x,rat(1,3)),-2)"},
        {"pow(lt(x,-8),rat(2,3))", "gt(pow(x,rat(2,3)),4)"},
        {"pow(lt(x,-8),rat(1,2))", "err(16)"},
        {"pow(lt(x,3),rat(1,3))", "lt(pow(x,rat(1,3)),pow(3,rat(1,3)))"},
        {"pow(lt(x,3),rat(2,3))", "err(16)"},
        {"pow(lt(2,x),y)", "err(16)"},
        {"pow(lt(2,x),cplx(1,1))", "err(16)"},
        // An equation exponent: the kind from 2, the sides raised to 2 and y.
        {"pow(lt(2,x),eq(2,y))", "lt(4,pow(x,y))"},
        {"pow(lt(x,3),eq(2,y))", "err(16)"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasRelationArithTest, InfinitePowersGoByWhereEachSideHeads) {
    // Relations of numbers would be decided before the power sees them; inside
    // solve's arguments they stay as built.
    CasGlobals().modes.inSolveArgs = true;
    const Case cases[] = {
        {"pow(lt(rat(1,2),2),inf(1))", "lt(0,inf(1))"},
        {"pow(lt(rat(1,2),2),inf(-1))", "gt(inf(1),0)"},
        {"pow(lt(1,2),inf(1))", "lt(1,inf(1))"},
        {"pow(lt(x,2),inf(1))", "err(16)"},
        {"pow(lt(-2,rat(1,2)),inf(1))", "err(16)"},
        {"pow(ne(rat(1,2),2),inf(1))", "ne(0,inf(1))"},
        {"pow(ne(2,3),inf(1))", "eq(inf(1),inf(1))"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasRelationArithTest, RelationalListAndMatrixExponentsAreTheWrongType) {
    const Case evaluated[] = {
        {"pow(lt(x,3),lt(y,1))", "err(43)"},
        {"pow(lt(x,3),mat(mat(1)))", "err(43)"},
        {"pow(ne(x,3),mat(mat(1)))", "err(43)"},
        {"pow(mat(mat(1)),eq(x,3))", "err(43)"},
        // A list exponent is mapped before the relation is looked at.
        {"pow(lt(2,x),list(1,2))", "list(lt(2,x),lt(4,pow(x,2)))"},
    };
    ExpectEvals(std::begin(evaluated), std::end(evaluated));
    const Case direct[] = {
        {"pow(lt(2,x),list(1,2))", "err(43)"},
        {"pow(ne(x,2),list(1,2))", "err(43)"},
        {"pow(lt(2,x),err(18))", "err(43)"},
    };
    ExpectCases(std::begin(direct), std::end(direct), [](const char* text) {
        ExprNode* power = Build(text);
        return Taken(power->args.first->kind == kExprNotEqual ? CasPowerOfNotEqual(power)
                                                              : CasPowerOfInequality(power));
    });
}

TEST_F(CasRelationArithTest, PowersOfNotEqualRelations) {
    const Case cases[] = {
        {"pow(ne(x,1),3)", "ne(pow(x,3),1)"},
        {"pow(ne(x,1),2)", "err(16)"},
        {"pow(ne(x,0),2)", "ne(pow(x,2),0)"},
        {"pow(ne(x,1),0)", "TRUE()"},
        {"pow(ne(x,2),-1)", "ne(pow(x,-1),rat(1,2))"},
        {"pow(ne(x,1),-2)", "err(16)"},
        {"pow(ne(x,1),-3)", "ne(pow(x,-3),1)"},
        {"pow(ne(x,8),rat(1,3))", "ne(pow(x,rat(1,3)),2)"},
        // x^(2/3) is 1 at x = -1 too (below): an even numerator does not keep it.
        {"pow(-1,rat(2,3))", "1"},
        {"pow(ne(x,1),rat(2,3))", "err(16)"},
        {"pow(ne(x,0),rat(2,3))", "ne(pow(x,rat(2,3)),0)"},
        {"pow(ne(x,1),rat(1,2))", "err(16)"},
        {"pow(ne(x,1),y)", "err(16)"},
        {"pow(ne(x,2),inf(1))", "err(16)"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasRelationArithTest, ComplexCalculationNarrowsNotEqualPowers) {
    CasSetComplexCalc(1);
    const Case cases[] = {
        // Cube roots of 1 other than 1 exist.
        {"pow(ne(x,1),3)", "err(16)"},
        {"pow(ne(x,0),3)", "ne(pow(x,3),0)"},
        {"pow(ne(x,1),rat(1,2))", "ne(pow(x,rat(1,2)),1)"},
        {"pow(ne(x,1),rat(3,2))", "err(16)"},
        {"pow(lt(x,-8),rat(1,3))", "err(16)"},
    };
    ExpectEvals(std::begin(cases), std::end(cases));
}

TEST_F(CasRelationArithTest, DecisionsReportTheKindWithoutTakingThePower) {
    struct KindCase {
        const char* power;
        int decided;
        int kind;
    };
    const KindCase inequality[] = {
        {"pow(lt(2,x),2)", 1, kExprLess},
        {"pow(le(x,-2),2)", 1, kExprGreaterEqual},
        {"pow(lt(x,3),2)", 0, 0},
        {"pow(lt(1,x),0)", 1, kExprEqual},
    };
    for (const KindCase& c : inequality) {
        ExprNode* power = Build(c.power);
        int kind = 0;
        EXPECT_EQ(CasInequalityPowerKind(power, &kind), c.decided) << c.power;
        EXPECT_EQ(kind, c.kind) << c.power;
        EXPECT_EQ(Write(power), c.power);
        CasFreeTree(power);
    }
    const KindCase notEqual[] = {
        {"pow(ne(x,1),3)", 1, kExprNotEqual},
        {"pow(ne(x,1),0)", 1, kExprEqual},
        {"pow(ne(x,1),2)", 0, 0},
    };
    for (const KindCase& c : notEqual) {
        ExprNode* power = Build(c.power);
        int kind = 0;
        EXPECT_EQ(CasNotEqualPowerKind(power, &kind), c.decided) << c.power;
        EXPECT_EQ(kind, c.kind) << c.power;
        CasFreeTree(power);
    }
}

}  // namespace
}  // namespace tl
