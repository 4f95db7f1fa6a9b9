// Sums and products typed and shown: sequence and sumSeq, the Sigma driver's
// bounds, steps and methods, Gosper's antidifference, the table of known
// series, the Pi products and the approximation mark of long sums.
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/cas_gosper.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/solve/cas_calculus_hooks.h"
#include "calculus_fixture.h"
#include "oracle_values.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

// Typed texts use {7B} and {7D} for list braces, {EE51} Sigma, {EE52} Pi.
class SumTest : public CalculusTest {
protected:
    void SetUp() override {
        CalculusTest::SetUp();
        if (!CasTextBuffer()) ASSERT_GT(CasTextBufferOpen(), 0);
    }

    static ExprNode* Typed(const char* typed) {
        std::string failure;
        ExprNode* t = EvalTyped(Bytes(typed), &failure);
        EXPECT_NE(t, nullptr) << typed << ": " << failure;
        return t;
    }
};

TEST_F(SumTest, SequenceAndSumSeqInterpolate) {
    ExpectTable({
        {"sequence({7B}1,4,9,16{7D})", "x^2"},
        {"sequence({7B}1,4,9{7D},n)", "n^2"},
        // The parabola through (2, 1), (4, 4) and (6, 9).
        {"sequence({7B}2,4,6{7D},{7B}1,4,9{7D},x)", "x^2/4"},
        {"sequence({7B}7{7D})", "7"},
        {"sumSeq({7B}1,4,9{7D},n)", "n^3/3+n^2/2+n/6"},
        {"sumSeq({7B}5{7D},n)", "5{EE92}n"},
        {"sequence({7B}1,2{7D},{7B}1,2,3{7D},x)", "ERROR:Invalid Dimension"},
        {"sequence({7B}1,x{7D},x)", "ERROR:Dependent Value"},
        {"sequence({7B}1,1{7D},{7B}2,3{7D},x)", "ERROR:Domain"},
        {"sequence({7B}1,{EE05}{7D},x)", "Undefined"},
        {"sequence({7B}1,2{7D},{7B}1,2{7D},3)", "ERROR:Wrong Argument Type"},
        {"sequence({7B}1,2{7D}=3)", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(SumTest, SigmaBoundsStepsAndShortSums) {
    ExpectTable({
        {"{EE51}(k,k,1,5)", "15"},
        {"{EE51}(k,k,1,n)", "(n^2+n)/2"},
        // Reversed bounds: empty, or minus the sum between them.
        {"{EE51}(f(k),k,4,3)", "0"},
        {"{EE51}(f(k),k,5,3)", "-f(4)"},
        {"{EE51}(f(k),k,6,3)", "-f(5)-f(4)"},
        {"{EE51}(k,k,1,7/2)", "6"},
        {"{EE51}(k,k,1,10,3)", "22"},
        {"{EE51}(k,k,10,1,-3)", "22"},
        {"{EE51}(k,k,1,10,0)", "{EE51}(k,k,1,10,0)"},
        {"{EE51}(k,k,3,3,1/2)", "{EE51}(k,k,3,3,1/2)"},
        {"{EE51}(k,k,{EE05},{EE05})", "{EE51}(k,k,{EE05},{EE05})"},
        {"{EE51}(0,k,{EE05},{EE05})", "0"},
        // A pole at k = 3 inside the bounds.
        {"{EE51}(1/(k-3),k,1,20)", "{EE51}(1/(k-3),k,1,20)"},
        {"{EE51}(k=1,k,1,3)", "ERROR:Wrong Argument Type"},
        {"{EE51}(k,k,1,sin(x))", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(SumTest, SigmaClosedForms) {
    ExpectTable({
        {"{EE51}(nCr(n,k),k,0,n)", "2^n"},
        {"{EE51}(nCr(n,k),k,2,n)", "-n+2^n-1"},
        {"{EE51}(2^k,k,0,n)", "2^(n+1)-1"},
        {"{EE51}(k{EE92}2^k,k,1,n)", "2^(n+1){EE92}n-2^(n+1)+2"},
        {"{EE51}(1/(k{EE92}(k+1)),k,1,n)", "n/(n+1)"},
        // (n + 1)! - 1, the factorials of the antidifference joined.
        {"{EE51}(k{EE92}k!,k,1,n)", "n{EE92}n!+n!-1"},
        // Not hypergeometric-summable: left as typed.
        {"{EE51}(k!,k,1,n)", "{EE51}(k!,k,1,n)"},
        {"{EE51}(1/k,k,1,n)", "{EE51}(1/k,k,1,n)"},
        {"{EE51}(ln(k),k,1,n)", "{EE51}(ln(k),k,1,n)"},
        // The exponential form of the trigonometric retry.
        {"{EE51}(sin(k{EE92}x),k,1,n)",
         "(sin(x)+sin(n{EE92}x)-sin(n{EE92}x+x))/((cos(x))^2+(sin(x))^2-2{EE92}cos(x)+1)"},
    });
}

TEST_F(SumTest, GosperAntidifferences) {
    const struct {
        const char* term;
        const char* antidifference;  // empty: Gosper gives up
    } cases[] = {
        {"2^k", "pow(2,plus(1,k))"},
        {"k{EE92}2^k", "times(pow(2,plus(1,k)),plus(-1,k))"},
        {"1/(k{EE92}(k+1))", "times(-1,pow(plus(1,k),-1))"},
        {"k!", ""},
        {"1/k", ""},
        {"ln(k)", ""},
    };
    for (const auto& c : cases) {
        ExprNode* k = CasNewName("k");
        std::int32_t fail = 0;
        std::string w;
        CasWithErrorLevel([&] {
            ExprNode* f = CasAntidifference(Typed(c.term), k, &fail);
            w = Write(f);
            CasFreeTree(f);
        });
        CasFreeTree(k);
        if (*c.antidifference) {
            EXPECT_EQ(fail, 0) << c.term;
            EXPECT_EQ(w, c.antidifference) << c.term;
        } else {
            EXPECT_EQ(fail, 1) << c.term << " gave " << w;
        }
    }
}

TEST_F(SumTest, KnownInfiniteSeries) {
    ExpectTable({
        {"{EE51}(1/k^2,k,1,{EE05})", "{EE04}^2/6"},
        {"{EE51}(1/k^4,k,3,{EE05})", "{EE04}^4/90-17/16"},
        {"{EE51}((-1)^k/(2{EE92}k+1),k,0,{EE05})", "{EE04}/4"},
        {"{EE51}(k^3/k!,k,0,{EE05})", "5{EE92}{EE02}^1"},
        {"{EE51}((-1)^k/k!,k,0,{EE05})", "{EE02}^(-1)"},
        {"{EE51}((-1)^k/k,k,1,{EE05})", "-ln(2)"},
        {"{EE51}((-1)^k/k,k,3,{EE05})", "-ln(2)+1/2"},
        {"{EE51}(1/k,k,1,{EE05})", "{EE05}"},
        {"{EE51}(1/k^(1/2),k,2,{EE05})", "{EE05}"},
        // The first addend from the table, the second by the other methods.
        {"{EE51}(1/k^2+2^k,k,1,{EE05})", "{EE05}"},
        // Beyond the table's exponents.
        {"{EE51}(1/k^300,k,1,{EE05})", "{EE51}(1/k^300,k,1,{EE05})"},
    });
}

TEST_F(SumTest, PiProducts) {
    ExpectTable({
        {"{EE52}(k,k,1,n)", "n!"},
        {"{EE52}(k+2,k,1,n)", "(n+2)!/2"},
        {"{EE52}(2,k,1,n)", "2^n"},
        {"{EE52}(2^k,k,1,n)", "2^((n^2+n)/2)"},
        {"{EE52}(k,k,1,5)", "120"},
        {"{EE52}(k-3,k,1,20)", "0"},
        {"{EE52}(f(k),k,5,4)", "1"},
        {"{EE52}(f(k),k,6,4)", "1/f(5)"},
        {"{EE52}(1,k,{EE05},{EE05})", "1"},
        // A pole at k = 2; more than 255 factors without a closed form.
        {"{EE52}(1/(k-2),k,1,20)", "{EE52}(1/(k-2),k,1,20)"},
        {"{EE52}(ln(k),k,2,300)", "{EE52}(ln(k),k,2,300)"},
    });
}

TEST_F(SumTest, LongTermByTermSumIsMarkedApproximate) {
    // 1/k has no antidifference: 300 terms are added, all but the first at a
    // decimal index, and the answer is marked as an approximation.
    CasSetApproximatedMark(0);
    ExprNode* r = Typed("{EE51}(1/k,k,1,300)");
    ASSERT_EQ(r->kind, kExprReal);
    EXPECT_NEAR(ToDouble(r->real), 6.282663880299504, 1e-9);
    EXPECT_EQ(CasGetApproximatedMark(), 1);
    CasFreeTree(r);
    // A short exact sum leaves the mark alone.
    CasSetApproximatedMark(0);
    r = Typed("{EE51}(1/k,k,1,5)");
    EXPECT_EQ(Write(r), "rat(137,60)");
    EXPECT_EQ(CasGetApproximatedMark(), 0);
    CasFreeTree(r);
}

TEST_F(SumTest, LimitsReachSumsAndProducts) {
    ExpectTable({
        {"lim({EE51}(1/2^k,k,0,n),n,{EE05})", "2"},
        // The Riemann sum of x^2 over [0, 1].
        {"lim(1/x{EE92}{EE51}((n/x)^2,n,1,x),x,{EE05})", "1/3"},
        {"lim({EE52}(1+1/k,k,1,n)/n,n,{EE05})", "1"},
    });
}

TEST_F(SumTest, FactorialShiftsReachTheSimplifier) {
    EXPECT_FALSE(CasFactorialShiftsIsDefault());
    ExprNode* t = Typed("(n+2)!");
    ExprNode* r = CasExpandFactorialShifts(t);
    // n! (n + 1)(n + 2), whatever the order of the factors.
    ExprNode* n = CasNewName("n");
    ExprNode* three = CasIntegerFromLong(3);
    ExprNode* v = CasSubstituteEvaluate(r, n, three);
    EXPECT_EQ(Write(v), "120");
    for (ExprNode* x : {n, three, v}) CasFreeTree(x);
    ExpectEval(Bytes("simplify((n+2)!/n!)"), Bytes("(n+2){EE92}(n+1)"));
}

}  // namespace
}  // namespace tl::test
