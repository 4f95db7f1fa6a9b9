#include <gtest/gtest.h>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/big_int_compare.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_services.h"
#include "kernel_usage.h"
#include "numbers/bcd_real.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::CurrentKernelUsage;
using test::Write;

using CasServicesTest = test::KernelTest;

const CasServices& Services() {
    return CasGetServices();
}

TEST_F(CasServicesTest, DecisionsAnswerUndecided) {
    const ExprNode* x = Build("x");
    const CasSolveServices& solve = Services().solve;
    EXPECT_EQ(solve.sign(x), 3);
    EXPECT_EQ(solve.compare(x, x), 3);
    EXPECT_EQ(solve.compareWithOne(x), 3);
    EXPECT_EQ(solve.compareWithOneApprox(x), 3);
    EXPECT_EQ(solve.nonRealCheck(x, 0), 2);
    EXPECT_EQ(solve.isNonNegative(x), 0);
    EXPECT_EQ(solve.conditionsEqual(x, x), 0);
    EXPECT_EQ(solve.hasSpecialFn(x), 1);
    EXPECT_EQ(Services().matrix.isNumericConst(x), 0);
    ExprNode* value = nullptr;
    EXPECT_EQ(Services().matrix.tryNumericValue(x, &value), 0);
    EXPECT_EQ(value, nullptr);
}

TEST_F(CasServicesTest, RewritingsGiveTheirArgumentBackAndComputationsStayUnevaluated) {
    CasMemoryReset();
    const test::KernelUsage before = CurrentKernelUsage();
    const CasSolveServices& solve = Services().solve;
    for (auto rewrite : {solve.factorNumDen, solve.simplifyExpr, solve.complexToSum,
                         solve.assistTimes, solve.mergeEqualRationalPowers}) {
        ExprNode* tree = Build("plus(x,1)");
        EXPECT_EQ(rewrite(tree), tree);
        CasFreeTree(tree);
    }
    const ExprNode* x = Build("x");
    const struct {
        ExprNode* result;
        const char* text;
    } cases[] = {
        {solve.imCore(Build("x")), "im(x)"},
        {solve.exprMod(Build("7"), Build("2")), "mod(7,2)"},
        {solve.conjoinConditions(Build("gt(x,0)"), Build("lt(x,1)")), "and(gt(x,0),lt(x,1))"},
        {solve.angleOfParts(Build("1"), Build("y")), "arg(symCplx(1,y))"},
        {solve.reduceModP(Build("plus(x,9)"), Build("5")), "plus(x,9)"},
        {solve.solveInequality(Build("gt(x,0)"), x), "gt(x,0)"},
        // Unsolved, not "no solution".
        {solve.solveExprForVar(Build("plus(x,1)"), x, 0), "solve(eq(plus(x,1),0),x)"},
        {Services().matrix.matDet(Build("m")), "det(m)"},
        {Services().matrix.matInverse(Build("m")), "pow(m,-1)"},
        // The kernel builds scalar matrices itself.
        {Services().matrix.scalarMatrix(Build("2"), 3), "mat(mat(2,0,0),mat(0,2,0),mat(0,0,2))"},
        {Services().matrix.eigenVectorsFor(Build("m"), Build("list(1,2)"), 1), "eigVc(m)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Write(c.result), c.text);
        CasFreeTree(c.result);
    }
    ExprNode* num = nullptr;
    ExprNode* den = nullptr;
    solve.splitNumDen(Build("y"), &num, &den);
    EXPECT_EQ(Write(num) + "/" + Write(den), "y/1");
    CasFreeTree(num);
    CasFreeTree(den);
    EXPECT_EQ(solve.compareNumeric(Build("x"), Build("y"), 0), 3);  // frees both
    BigInt* residue = solve.bigModP(CasBigFromByte(7), CasBigFromByte(5));
    EXPECT_EQ(CasBigCompareByte(residue, 2), 0);
    CasBigFree(residue);
    CasFreeTree(const_cast<ExprNode*>(x));
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(CasServicesTest, ProducersReportFailure) {
    int status = 0;
    EXPECT_EQ(Services().text.parseExpr(&status), nullptr);
    EXPECT_EQ(status, kCasInvalidSyntax);
    const std::uint8_t stored[] = {0, 0};
    EXPECT_EQ(Write(Services().text.readStoredExpr(stored, sizeof stored)), "err(8)");
    std::uint8_t buffer[16];
    ExprNode* tree = Build("x");
    EXPECT_EQ(Services().text.writeStoredExpr(&tree, buffer, sizeof buffer), nullptr);
    EXPECT_NE(Services().text.getTextVarMode("main", "f", nullptr, nullptr, nullptr), 0);
    EXPECT_NE(Services().text.getTextVarMode("main", "f", nullptr, nullptr, nullptr), 32);
    EXPECT_EQ(Services().program.runFromExpression("main", "p", buffer), kCasWrongArgumentType);

    BcdReal value{};
    EXPECT_EQ(Services().stat.invNormCDValue(-1, &value, &value, &value, &value), kCasUndefined);
    EXPECT_EQ(BcdClassify(value), kBcdClassUndefined);
    EXPECT_EQ(CasWithErrorLevel([] { Services().solve.nodeToInt16Overflow(Build("3")); }),
              kCasOverflow);
}

int Positive(const ExprNode*) {
    return 1;
}

TEST_F(CasServicesTest, EachLayerFillsItsOwnEntries) {
    CasSetSolveServices(
        {.sign = Positive, .factorNumDen = [](ExprNode*) { return CasIntegerFromByte(1); }});
    EXPECT_EQ(Services().solve.sign(nullptr), 1);
    EXPECT_EQ(Write(Services().solve.factorNumDen(Build("x"))), "1");
    EXPECT_EQ(Services().solve.compare(nullptr, nullptr), 3);  // not given: left as it was
    // A later filler of other entries leaves these.
    CasSetMatrixServices({.isNumericConst = Positive});
    CasServices host{};
    host.pollBreak = [] { return 0; };
    CasSetServices(host);
    EXPECT_EQ(Services().solve.sign(nullptr), 1);
    EXPECT_EQ(Services().matrix.isNumericConst(nullptr), 1);
    CasResetServices();
    EXPECT_EQ(Services().solve.sign(nullptr), 3);
    EXPECT_EQ(Services().matrix.isNumericConst(nullptr), 0);
    EXPECT_EQ(Services().pollBreak, CasDefaultServices().pollBreak);
}

}  // namespace
}  // namespace tl
