// rSolve typed and shown: first-order recurrences of every shape, second
// order linear and multiplicative ones, systems of two, explicit forms,
// the conditions' checks and the letters of the answer. Texts use {E436}
// a_n, {E437} a_(n+1), {E438} a_(n+2), {E43B} b_n, {E43C} b_(n+1), {E449}
// a_0; a_n is shown as a{ECFE}, and {7B} {7D} are list braces.
#include <gtest/gtest.h>

#include "algebra/calculus/cas_rsolve_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_tree_order.h"
#include "calculus_fixture.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

using RSolveTest = CalculusTest;

TEST_F(RSolveTest, FirstOrderRecurrences) {
    ExpectTable({
        {"rSolve({E437}=2{EE92}{E436}+1,a0=1)", "{7B}a{ECFE}=2^(n+1)-1{7D}"},
        // The initial term typed as the sequence character.
        {"rSolve({E437}=2{EE92}{E436}+1,{E449}=1)", "{7B}a{ECFE}=2^(n+1)-1{7D}"},
        // Solved in a, answered in b.
        {"rSolve({E43C}=3{EE92}{E43B},b1=2)", "{7B}b{ECFE}=2{EE92}3^(n-1){7D}"},
        {"rSolve({E437}={E436}+n,a0=0)", "{7B}a{ECFE}=(n^2-n)/2{7D}"},
        {"rSolve({E437}=(n+1){EE92}{E436},a0=1)", "{7B}a{ECFE}=n!{7D}"},
        {"rSolve({E437}=3{EE92}{E436}+2^n,a0=0)", "{7B}a{ECFE}=3^n-2^n{7D}"},
        {"rSolve({E437}=2{EE92}{E436}+n,a1=1)", "{7B}a{ECFE}=-n+3{EE92}2^(n-1)-1{7D}"},
        {"rSolve({E437}={E436}^2,a0=3)", "{7B}a{ECFE}=3^2^n{7D}"},
        // Moebius: 2, 1/2, 2, ...; from 0 there is no solution.
        {"rSolve({E437}=1/{E436},a0=2)", "{7B}a{ECFE}=(3{EE92}(-1)^n+1)/(3{EE92}(-1)^n-1){7D}"},
        {"rSolve({E437}=1/{E436},a0=0)", "{7B}a{ECFE}{ECFA}{ECF1}=1/a{ECFE}{7D}"},
        // Fixed points 1 and -1.
        {"rSolve({E437}=(2{EE92}{E436}+1)/({E436}+2),a0=0)", "{7B}a{ECFE}=(3^n-1)/(3^n+1){7D}"},
        {"rSolve({E437}=2{EE92}{E436},a1=3,a2=6)", "{7B}a{ECFE}=3{EE92}2^(n-1){7D}"},
    });
}

TEST_F(RSolveTest, SecondOrderRecurrencesAndSystems) {
    ExpectTable({
        {"rSolve({E438}={E437}+{E436},a0=0,a1=1)",
         "{7B}a{ECFE}=(5^(1/2){EE92}((5^(1/2)+1)/2)^n-5^(1/2){EE92}(-(5^(1/2)-1)/2)^n)/5{7D}"},
        {"rSolve({E438}=4{EE92}{E437}-4{EE92}{E436},a0=1,a1=4)", "{7B}a{ECFE}=2^n+2^n{EE92}n{7D}"},
        {"rSolve({E438}=2{EE92}{E437}-{E436}+1,a0=0,a1=0)", "{7B}a{ECFE}=n^2/2-n/2{7D}"},
        {"rSolve({E438}={E436}+1,a0=0,a1=0)", "{7B}a{ECFE}=n/2+(-1)^n/4-1/4{7D}"},
        {"rSolve({7B}{E437}={E43B},{E43C}={E436}{7D},{7B}a0=1,b0=2{7D})",
         "{7B}a{ECFE}=((-1)^(n+1)+3)/2,b{ECFE}=((-1)^n+3)/2{7D}"},
        // b first, then a with b's solution put in.
        {"rSolve({7B}{E437}={E436}+{E43B},{E43C}=2{EE92}{E43B}{7D},{7B}a0=1,b0=1{7D})",
         "{7B}a{ECFE}=2^n,b{ECFE}=2^n{7D}"},
    });
}

TEST_F(RSolveTest, ArgumentErrors) {
    ExpectTable({
        // The explicit formula gives a_0 = 0, not 1.
        {"rSolve({E436}=n^2,a0=1)", "ERROR:Domain"},
        {"rSolve({E437}=2{EE92}{E436},a1=3,a2=5)", "ERROR:Domain"},
        {"rSolve({E438}={E437}+{E436},a0=0,a2=1)", "ERROR:Wrong Argument Type"},
        {"rSolve({7B}{E437}={E436}{7D},{7B}a0=1,b0=2{7D})", "ERROR:Incorrect Number of Arguments"},
        // A condition on a that is not an initial term, a recurrence in b
        // with a condition on a.
        {"rSolve({E437}=2{EE92}{E436},x=1)", "ERROR:Wrong Argument Type"},
        {"rSolve({E43C}=2{EE92}{E43B},a0=1)", "ERROR:Wrong Argument Type"},
    });
}

TEST_F(RSolveTest, ReletteringAndNameClasses) {
    ExprNode* t = Build("plus(times(2,'\xE4\x36'),'\xE4\x3C','\xE4\x4A')");
    EXPECT_TRUE(CasRsContainsClass(t, 12 + 1));  // b_(n+1)
    EXPECT_TRUE(CasRsContainsClass(t, 15));      // a_1
    EXPECT_FALSE(CasRsContainsClass(t, 7));      // no n
    EXPECT_TRUE(CasRsContainsClass(t, 1));       // b_(n+1) is foreign to a first-order a
    CasRsRenameSeq(t, 1);
    ExprNode* want = Build("plus(times(2,'\xE4\x3B'),'\xE4\x37','\xE4\x4D')");
    EXPECT_TRUE(CasTreeEqual(t, want)) << Write(t);
    CasFreeTree(t);
    CasFreeTree(want);
    ExprNode* used = Build("plus(k,x,y,z)");
    ExprNode* name = CasRsPickSumVar(used);
    EXPECT_EQ(Write(name), "a");
    CasFreeTree(used);
    CasFreeTree(name);
}

}  // namespace
}  // namespace tl::test
