// laplace and invLaplace typed and shown: the rules, the differential
// equation form with Lp and the initial values, delays and residues, what
// stays as an integral or unevaluated, and the argument errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "algebra/calculus/cas_transform.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_names.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_number_node.h"
#include "base/setup_flags.h"
#include "calculus_fixture.h"
#include "integration_check.h"
#include "support/expect_eval.h"

namespace tl::test {
namespace {

using TransformTest = CalculusTest;

// {EE02} e, {EE05} infinity, {EE53} the integral sign, {EDFC} the inverse
// mark (tan{EDFC} is arctan), {7B} {7D} list braces.
TEST_F(TransformTest, LaplaceRules) {
    ExpectTable({
        {"laplace(1,t,s)", "1/s"},
        {"laplace(t^3,t,s)", "6/s^4"},
        {"laplace(t^(1/2),t,s)", "{EE04}^(1/2)/(2{EE92}s^(3/2))"},
        {"laplace({EE02}^(2{EE92}t){EE92}sin(t),t,s)", "1/((s-2)^2+1)"},
        {"laplace(t{EE92}sin(t),t,s)", "2{EE92}s/(s^2+1)^2"},
        {"laplace(t{EE92}{EE02}^(-t),t,s)", "1/(s+1)^2"},
        {"laplace(heaviside(t-3),t,s)", "{EE02}^(-3{EE92}s)/s"},
        {"laplace(heaviside(3-t),t,s)", "-({EE02}^(-3{EE92}s)-1)/s"},
        {"laplace(heaviside(t+1),t,s)", "1/s"},
        {"laplace(delta(t-2),t,s)", "{EE02}^(-2{EE92}s)"},
        {"laplace(delta(t+2),t,s)", "0"},
        // Impulses at the roots of a polynomial, weighted by 1/|g'|; the
        // root at -1 lies before 0.
        {"laplace(delta(t^2-1),t,s)", "{EE02}^(-s)/2"},
        {"laplace(delta(t^2-3{EE92}t+2),t,s)", "{EE02}^(-s)+{EE02}^(-2{EE92}s)"},
        {"laplace(sin(t)/t,t,s)", "tan{EDFC}(1/s)"},
        {"laplace(cosh(2{EE92}t),t,s)", "1/(2{EE92}(s+2))+1/(2{EE92}(s-2))"},
        {"laplace(sin(t)^2,t,s)", "-s/(2{EE92}(s^2+4))+1/(2{EE92}s)"},
        {"laplace(x{EE92}t,t,s)", "x/s^2"},
        // A target that is no name: the derivative in s is taken before it
        // goes in (taken in the number itself, it would be 0).
        {"laplace(t{EE92}sin(t),t,2)", "4/25"},
        {"laplace(t{EE92}sin(t),t,2{EE92}x)", "4{EE92}x/(4{EE92}x^2+1)^2"},
        {"laplace({7B}1,t{7D},t,s)", "{7B}1/s,1/s^2{7D}"},
        // A name like the work name's first choice: the work name moves on.
        {"laplace(LAPLARG0{EE92}t,t,s)", "LAPLARG0/s^2"},
        // What no rule takes stays as its defining integral.
        {"laplace({EE02}^(t^2),t,s)", "{EE53}({EE02}^(t^2-s{EE92}t),t,0,{EE05})"},
        {"laplace(sin(t^2),t,s)", "{EE53}(sin(t^2){EE92}{EE02}^(-s{EE92}t),t,0,{EE05})"},
    });
}

// t^n times a g that no rule takes: (-1)^n times the n-th derivative in s
// of g's defining integral, held. At a target that is no name there is no
// derivative to hold: the whole command is its defining integral.
TEST_F(TransformTest, LaplaceOfPowersOfTTimesWhatNoRuleTakes) {
    ExpectTable({
        {"laplace(t{EE92}{EE02}^(t^2),t,s)", "-diff({EE53}({EE02}^(t^2-s{EE92}t),t,0,{EE05}),s)"},
        {"laplace(t^2{EE92}{EE02}^(t^2),t,s)", "diff({EE53}({EE02}^(t^2-s{EE92}t),t,0,{EE05}),s,2)"},
        {"laplace(t{EE92}sin(t)+t{EE92}{EE02}^(t^2),t,s)",
         "-diff({EE53}({EE02}^(t^2-s{EE92}t),t,0,{EE05}),s)+2{EE92}s/(s^2+1)^2"},
        {"laplace(t{EE92}{EE02}^(t^2),t,2)", "{EE53}(t{EE92}{EE02}^(t^2-2{EE92}t),t,0,{EE05})"},
        {"laplace(t{EE92}{EE02}^(t^2)+1,t,2{EE92}x)",
         "{EE53}((t{EE92}{EE02}^t^2+1){EE92}{EE02}^(-2{EE92}t{EE92}x),t,0,{EE05})"},
    });
}

TEST_F(TransformTest, LaplaceOfLinearDifferentialEquations) {
    ExpectTable({
        {"laplace(y''+y=0,y,t,s)", "-s{EE92}y(0)-y'(0)+Lp{EE92}s^2+Lp=0"},
        {"laplace(y'+y=t,y,t,s)", "-y(0)+Lp{EE92}s+Lp=1/s^2"},
        {"laplace(y'''-2{EE92}y=sin(t),y,t,s)", "-s^2{EE92}y(0)-s{EE92}y'(0)-y''(0)+Lp{EE92}s^3-2{EE92}Lp=1/(s^2+1)"},
        {"laplace(y'=t{EE92}sin(t),y,t,2)", "-y(0)+2{EE92}Lp=4/25"},
        // Not linear: the command stays.
        {"laplace(y'{EE92}y=0,y,t,s)", "laplace(y{EE92}y'=0,y,t,s)"},
    });
}

TEST_F(TransformTest, AStoredLpIsNeitherReadNorTouched) {
    ExprNode* name = CasNewName("Lp");
    ASSERT_EQ(CasStoreTreeVar(CasInteger(7), name), 0);
    CasFreeTree(name);
    ExpectTable({
        {"laplace(y'=0,y,t,s)", "-y(0)+Lp{EE92}s=0"},
        {"Lp", "7"},
    });
}

TEST_F(TransformTest, AssumePositiveRealDecidesTheSignsOfNames) {
    // Without the setting the step's side is not known: the integral stays,
    // and a delay of unknown sign is no delay (nor a constant factor).
    ExpectTable({
        {"laplace(heaviside(t-a),t,s)", "{EE53}(heaviside(t-a){EE92}{EE02}^(-s{EE92}t),t,0,{EE05})"},
        {"invLaplace({EE02}^(-a{EE92}s)/s,s,t)", "invLaplace({EE02}^(-a{EE92}s)/s,s,t)"},
    });
    OsSetFlag35Field(1, 1);
    ExpectTable({
        {"laplace(heaviside(t-a),t,s)", "{EE02}^(-a{EE92}s)/s"},
        {"laplace(delta(t-a),t,s)", "{EE02}^(-a{EE92}s)"},
        {"invLaplace({EE02}^(-a{EE92}s)/s,s,t)", "heaviside(t-a)"},
    });
    OsSetFlag35Field(1, 0);
}

TEST_F(TransformTest, InverseLaplace) {
    ExpectTable({
        {"invLaplace(1/(s-1)^2,s,t)", "t{EE92}{EE02}^t"},
        {"invLaplace(1/(s-2)^3,s,t)", "t^2{EE92}{EE02}^(2{EE92}t)/2"},
        {"invLaplace({EE02}^(-2{EE92}s)/s,s,t)", "heaviside(t-2)"},
        {"invLaplace({EE02}^(-s)/(s^2+1),s,t)", "heaviside(t-1){EE92}sin(t-1)"},
        {"invLaplace(s^2,s,t)", "delta(t,2)"},
        // Orders are 16-bit counts: 19! below, past 32767 error 16.
        {"invLaplace(s^20,s,t)", "delta(t,20)"},
        {"invLaplace(1/(s-1)^20,s,t)", "t^19{EE92}{EE02}^t/121645100408832000"},
        {"invLaplace(1/(s-1)^40000,s,t)", "error 16"},
        {"invLaplace(1/(s^2+1),s,t)", "sin(t)"},
        {"invLaplace(s/(s^2+4),s,t)", "cos(2{EE92}t)"},
        {"invLaplace(1/((s-1){EE92}(s+2)),s,t)", "{EE02}^t/3-{EE02}^(-2{EE92}t)/3"},
        {"invLaplace(1/(s{EE92}(s^2+1)),s,t)", "-cos(t)+1"},
        {"invLaplace(tan{EDFC}(1/s),s,t)", "sin(t)/t"},
        // Fractional powers: a^e e^(-b t/a) t^(n-1)/gamma(n), n = -e.
        {"invLaplace(1/s^(3/2),s,t)", "2{EE92}t^(1/2)/{EE04}^(1/2)"},
        {"invLaplace(1/(2{EE92}s+1)^(5/2),s,t)", "2^(1/2){EE92}t^(3/2){EE92}{EE02}^(-t/2)/(6{EE92}{EE04}^(1/2))"},
        // A symbolic multiplicity of a linear pole: t^(n-1) e^(-(b/a) t)/
        // (a^n gamma(n)) over a numerator free of s; a numerator in s, or a
        // quadratic pole, leaves that term unevaluated.
        {"invLaplace(1/(s-a)^n,s,t)", "t^(n-1){EE92}{EE02}^(a{EE92}t)/gamma(n)"},
        {"invLaplace(1/(2{EE92}s-a)^n,s,t)", "t^(n-1){EE92}{EE02}^(a{EE92}t/2)/(2^n{EE92}gamma(n))"},
        {"invLaplace(2/(s-a)^n+1/s,s,t)", "2{EE92}t^(n-1){EE92}{EE02}^(a{EE92}t)/gamma(n)+1"},
        {"invLaplace(s/(s-a)^n,s,t)", "invLaplace(s/(s-a)^n,s,t)"},
        {"invLaplace(1/(s^2+1)^n,s,t)", "invLaplace(1/(s^2+1)^n,s,t)"},
    });
}

// A target with a name in it is worked at a positive work name, so only a
// delay brings a step; a number is used as it is, and the step decides.
TEST_F(TransformTest, InverseLaplaceAtATargetThatIsNoName) {
    ExpectTable({
        {"invLaplace(1/(s-1),s,x-1)", "{EE02}^(x-1)"},
        {"invLaplace({EE02}^(-2{EE92}s)/s,s,x-1)", "heaviside(x-3)"},
        {"invLaplace(1/(s-a)^n,s,x-1)", "(x-1)^(n-1){EE92}{EE02}^(a{EE92}(x-1))/gamma(n)"},
        {"invLaplace(1/(s-1),s,2)", "{EE02}^2"},
        {"invLaplace(1/(s-1),s,-2)", "0"},
    });
}

// A held laplace node whose function is wrapped in the local binding its
// command made when typed: the binding is evaluated first (f as it reads
// with its variable bound, here through a stored name), then f is taken at
// the target.
TEST_F(TransformTest, InverseOfAHeldLaplaceNodeEvaluatesItsLocalBindingFirst) {
    ExprNode* stored = CasNewName("q1");
    ASSERT_EQ(CasStoreTreeVar(TypedTree("a{EE92}t^2"), stored), 0);
    struct Case {
        ExprNode* body;
        const char* shown;
    };
    for (const Case& c : {Case{TypedTree("a{EE92}t^2"), "times(a@1,pow(x,2))"},
                          Case{CasCopyTree(stored), "times(a,pow(x,2))"}, Case{TypedTree("a"), "a@1"}}) {
        ASSERT_NE(c.body, nullptr);
        ExprNode* bound = CasNewNode2(kExprLocalBinding, c.body, CasNewNode1(kExprList, CasNewName("t")));
        ExprNode* held = CasNewNode2(kExprLaplace, bound, CasNewName("t"));
        CasAppendArg(held, CasNewName("s"));
        held->flags |= kExprFlagEvaluated;
        ExprNode* node = CasNewNode2(kExprInvLaplace, held, CasNewName("s"));
        CasAppendArg(node, CasNewName("x"));
        ExprNode* r = CasFnInvLaplace(node);
        EXPECT_FALSE(CasContainsKind(r, kExprLocalBinding)) << Write(r);
        EXPECT_EQ(Write(r), c.shown);
        CasFreeTree(r);
    }
    CasFreeTree(stored);
}

// {EE04} pi, {EE01} i. Index 0: a = 0, b = 1.
TEST_F(TransformTest, FourierUnderTheConventions) {
    ExpectTable({
        {"fourier(1,t,w,0)", "delta(w){EE92}(2{EE92}{EE04})^(1/2)"},
        {"fourier({EE02}^(-t^2),t,w,0)", "2^(1/2){EE92}{EE02}^(-w^2/4)/2"},
        {"fourier(1/(t^2+1),t,w,0)", "{EE02}^(-abs(w)){EE92}(2{EE92}{EE04})^(1/2)/2"},
        {"fourier(delta(t),t,w,0)", "2^(1/2)/(2{EE92}{EE04}^(1/2))"},
        {"fourier({EE02}^(-abs(t)),t,w,0)", "2^(1/2)/((w^2+1){EE92}{EE04}^(1/2))"},
        {"invFourier({EE02}^(-w^2/4)/2^(1/2),w,t,0)", "{EE02}^(-t^2)"},
        // The other conventions: (1, -1), (-1, 1), (0, -2 pi).
        {"fourier({EE02}^(-t^2),t,w,1)", "{EE04}^(1/2){EE92}{EE02}^(-w^2/4)"},
        {"fourier({EE02}^(-t^2),t,w,3)", "{EE02}^(-w^2/4)/(2{EE92}{EE04}^(1/2))"},
        {"fourier(1,t,w,4)", "delta(w)"},
        {"fourier(abs(t),t,w,0)", "-2^(1/2)/(w^2{EE92}{EE04}^(1/2))"},
        {"fourier(abs(t),t,w,4)", "-1/(2{EE92}w^2{EE92}{EE04}^2)"},
        {"fourier({EE02}^(-t^2),t,w,4)", "{EE04}^(1/2){EE92}{EE02}^(-w^2{EE92}{EE04}^2)"},
        {"fourier(f,t,w,5)", "ERROR:Domain"},
        {"fourier(f,t,w,1.5)", "ERROR:Wrong Argument Type"},
        // An integral real is its integer.
        {"fourier(1,t,w,4.)", "delta(w)"},
    });
}

TEST_F(TransformTest, FourierTakesTheConventionFromTheSetup) {
    OsSetFlag35Field(0, 4);
    ExpectTable({{"fourier({EE02}^(-t^2),t,w)", "{EE04}^(1/2){EE92}{EE02}^(-w^2{EE92}{EE04}^2)"}});
    OsSetFlag35Field(0, 0);
    ExpectTable({{"fourier({EE02}^(-t^2),t,w)", "2^(1/2){EE92}{EE02}^(-w^2/4)/2"}});
}

TEST_F(TransformTest, ComplexValuedFourierTransforms) {
    CasSetComplexMode(2);
    CasSetComplexCalc(1);
    ExpectTable({
        {"fourier(t,t,w,0)", "-delta(w,1){EE92}(2{EE92}{EE04})^(1/2){EE92}{EE01}"},
        {"fourier(delta(t-1),t,w,0)", "2^(1/2){EE92}{EE02}^(w{EE92}{EE01})/(2{EE92}{EE04}^(1/2))"},
        // The phase as cosine and sine: no more nodes than the exponential.
        {"fourier(1/(t^2+2{EE92}t+5),t,w,0)",
         "(cos(w)-sin(w){EE92}{EE01}){EE92}{EE02}^(-2{EE92}abs(w)){EE92}(2{EE92}{EE04})^(1/2)/4"},
        {"fourier(heaviside(t),t,w,0)", "2^(1/2){EE92}(delta(w){EE92}{EE04}+{EE01}/w)/(2{EE92}{EE04}^(1/2))"},
        {"fourier(heaviside(t-1),t,w,0)",
         "2^(1/2){EE92}(delta(w){EE92}{EE04}+{EE02}^(w{EE92}{EE01}){EE92}{EE01}/w)/(2{EE92}{EE04}^(1/2))"},
        // The inverse's answer in its combined form on a tie.
        {"invFourier(heaviside(w),w,t,0)",
         "2^(1/2){EE92}(t{EE92}delta(t){EE92}{EE04}-{EE01})/(2{EE92}t{EE92}{EE04}^(1/2))"},
        {"fourier(signum(t),t,w,0)", "2^(1/2){EE92}{EE01}/(w{EE92}{EE04}^(1/2))"},
        // Modulation by e^(i k t) moves the transform by k.
        {"fourier({EE02}^({EE01}{EE92}t),t,w,0)", "delta(w+1){EE92}(2{EE92}{EE04})^(1/2)"},
        {"fourier({EE02}^({EE01}{EE92}t){EE92}{EE02}^(-t^2),t,w,0)", "2^(1/2){EE92}{EE02}^(-(w+1)^2/4)/2"},
        {"fourier({EE02}^(2{EE92}{EE01}{EE92}t)/(t^2+1),t,w,0)", "{EE02}^(-abs(w+2)){EE92}(2{EE92}{EE04})^(1/2)/2"},
        // No rule: the defining integral with the norm.
        {"fourier({EE02}^(t^3),t,w,0)",
         "{EE53}({EE02}^(t^3+t{EE92}w{EE92}{EE01}),t,-{EE05},{EE05}){EE92}2^(1/2)/(2{EE92}{EE04}^(1/2))"},
        // At a frequency without a variable the transform stays as its node.
        {"fourier({EE02}^(t^3),t,2,0)", "fourier({EE02}^t^3,t,2,0)"},
    });
}

// Before any rule, fourier asks whether the argument is worth trying: a
// rational function whose partial fractions need a denominator of degree 3
// or more, or a negative power of a base that is not linear, is not. In a
// sum the last term of the expanded order (the constant before the others)
// decides: rejected, the whole sum is one defining integral; accepted, the
// terms go one by one and only the rejected ones stay as integrals.
TEST_F(TransformTest, FourierTriesItsRulesOnlyOnATransformableArgument) {
    CasSetComplexMode(2);
    CasSetComplexCalc(1);
    ExpectTable({
        {"fourier(1/(t^4+1)+1,t,w,0)",
         "{EE53}((1/(t^4+1)+1){EE92}{EE02}^(t{EE92}w{EE92}{EE01}),t,-{EE05},{EE05}){EE92}2^(1/2)/(2{EE92}{EE04}^(1/2))"},
        {"fourier(1/(t^4+1)+t,t,w,0)",
         "{EE53}({EE02}^(t{EE92}w{EE92}{EE01})/(t^4+1),t,-{EE05},{EE05}){EE92}2^(1/2)/(2{EE92}{EE04}^(1/2))-delta(w,1){EE92}(2{EE92}{EE04})^(1/2){EE92}{EE01}"},
        {"fourier(1/(t^2+1)^2+1,t,w,0)",
         "{EE53}((1/(t^2+1)^2+1){EE92}{EE02}^(t{EE92}w{EE92}{EE01}),t,-{EE05},{EE05}){EE92}2^(1/2)/(2{EE92}{EE04}^(1/2))"},
        // Partial fractions over degrees 1 and 2 pass; so does what is no
        // rational function at all, to be tried by the rules.
        {"fourier(t/(t^2+1),t,w,0)", "signum(w){EE92}{EE02}^(-abs(w)){EE92}(2{EE92}{EE04})^(1/2){EE92}{EE01}/2"},
        {"fourier({EE02}^(t^3)+1,t,w,0)",
         "delta(w){EE92}(2{EE92}{EE04})^(1/2)+{EE53}({EE02}^(t^3+t{EE92}w{EE92}{EE01}),t,-{EE05},{EE05}){EE92}2^(1/2)/(2{EE92}{EE04}^(1/2))"},
        // invFourier has no such test, but an integral in its argument
        // makes the whole its defining integral.
        {"invFourier({EE53}(f(x),x,0,w)+1,w,t,0)",
         "{EE53}(({EE53}(f(x),x,0,w)+1){EE92}{EE02}^(-t{EE92}w{EE92}{EE01}),w,-{EE05},{EE05}){EE92}2^(1/2)/(2{EE92}{EE04}^(1/2))"},
    });
}

// f(k t + d) for a user function f: the held integral of f itself at w/k,
// over |k|, with the phase of the shift; a derivative of f is -i b w times
// f's transform (by parts, f vanishing far out), b = 1 under index 0,
// -1 under index 1 and -2 pi under index 4, and the other sign inverse.
TEST_F(TransformTest, FourierOfScaledShiftedAndDifferentiatedFunctions) {
    CasSetComplexMode(2);
    CasSetComplexCalc(1);
    ExpectTable({
        {"fourier(f(2{EE92}t),t,w,0)", "2^(1/2){EE92}{EE53}({EE02}^(t{EE92}w{EE92}{EE01}/2){EE92}f(t),t,-{EE05},{EE05})/(4{EE92}{EE04}^(1/2))"},
        {"fourier(f(t-1),t,w,0)", "2^(1/2){EE92}{EE53}({EE02}^(t{EE92}w{EE92}{EE01}){EE92}f(t),t,-{EE05},{EE05}){EE92}{EE02}^(w{EE92}{EE01})/(2{EE92}{EE04}^(1/2))"},
        {"fourier(f(2{EE92}t+1),t,w,0)", "2^(1/2){EE92}{EE53}({EE02}^(t{EE92}w{EE92}{EE01}/2){EE92}f(t),t,-{EE05},{EE05}){EE92}{EE02}^(-w{EE92}{EE01}/2)/(4{EE92}{EE04}^(1/2))"},
        {"fourier(diff(f(t),t),t,w,0)", "-2^(1/2){EE92}w{EE92}{EE53}({EE02}^(t{EE92}w{EE92}{EE01}){EE92}f(t),t,-{EE05},{EE05}){EE92}{EE01}/(2{EE92}{EE04}^(1/2))"},
        {"fourier(diff(f(t),t,2),t,w,1)", "-w^2{EE92}{EE53}({EE02}^(-t{EE92}w{EE92}{EE01}){EE92}f(t),t,-{EE05},{EE05})"},
        {"fourier(diff(f(t),t),t,w,4)", "2{EE92}w{EE92}{EE53}({EE02}^(-2{EE92}t{EE92}w{EE92}{EE04}{EE92}{EE01}){EE92}f(t),t,-{EE05},{EE05}){EE92}{EE04}{EE92}{EE01}"},
        {"invFourier(diff(f(w),w),w,t,0)", "2^(1/2){EE92}t{EE92}{EE53}({EE02}^(-t{EE92}w{EE92}{EE01}){EE92}f(w),w,-{EE05},{EE05}){EE92}{EE01}/(2{EE92}{EE04}^(1/2))"},
        // Sines and cosines as exponentials, impulses at the roots of their
        // argument, a factor times an impulse by its value there.
        {"fourier(cos(t),t,w,0)", "2^(1/2){EE92}(delta(w+1){EE92}{EE04}+delta(w-1){EE92}{EE04})/(2{EE92}{EE04}^(1/2))"},
        {"fourier(delta(t^2-1),t,w,0)", "2^(1/2){EE92}cos(w)/(2{EE92}{EE04}^(1/2))"},
        {"fourier({EE02}^(-t^2){EE92}delta(t-1),t,w,0)", "2^(1/2){EE92}{EE02}^(w{EE92}{EE01}-1)/(2{EE92}{EE04}^(1/2))"},
        // A transform of a transform that stays: the defining integrals,
        // the inner one over t left as it is (no "with" around it).
        {"invFourier(fourier(f(t),t,w,0),w,t,0)",
         "{EE53}(2^(1/2){EE92}{EE53}({EE02}^(t{EE92}w{EE92}{EE01}){EE92}f(t),t,-{EE05},{EE05}){EE92}{EE02}^(-t{EE92}w{EE92}{EE01})/"
         "(2{EE92}{EE04}^(1/2)),w,-{EE05},{EE05}){EE92}2^(1/2)/(2{EE92}{EE04}^(1/2))"},
        // Derivatives of impulses: (-i b w)^n e^(-i b w d/a)/(a^n |a|); the
        // inverse of fourier(t) gives t back.
        {"fourier(delta(2{EE92}t-1,1),t,w,0)", "-2^(1/2){EE92}w{EE92}{EE02}^(w{EE92}{EE01}/2){EE92}{EE01}/(8{EE92}{EE04}^(1/2))"},
        {"fourier(delta(t,2),t,w,0)", "-2^(1/2){EE92}w^2/(2{EE92}{EE04}^(1/2))"},
        {"invFourier(-{EE01}{EE92}(2{EE92}{EE04})^(1/2){EE92}delta(w,1),w,t,0)", "t"},
    });
}

// t^n g(t) as the n-th derivative of g's transform in w: held over g's
// defining integral where no rule takes g (not for an exponential of a
// polynomial, which stays one integral). At a target with a name in it the
// derivative is taken in a work name; a number is nothing to differentiate
// in, and a held derivative needs a name: those stay whole.
TEST_F(TransformTest, FourierOfPowersOfTTimesAFunction) {
    CasSetComplexMode(2);
    CasSetComplexCalc(1);
    ExpectTable({
        {"fourier(t{EE92}f(t),t,w,0)",
         "-2^(1/2){EE92}diff({EE53}({EE02}^(t{EE92}w{EE92}{EE01}){EE92}f(t),t,-{EE05},{EE05}),w){EE92}{EE01}/(2{EE92}{EE04}^(1/2))"},
        {"fourier(t^2{EE92}f(t),t,w,0)",
         "-2^(1/2){EE92}diff({EE53}({EE02}^(t{EE92}w{EE92}{EE01}){EE92}f(t),t,-{EE05},{EE05}),w,2)/(2{EE92}{EE04}^(1/2))"},
        {"fourier(t{EE92}f(t-1),t,w,0)",
         "-2^(1/2){EE92}diff({EE53}({EE02}^(t{EE92}w{EE92}{EE01}){EE92}f(t),t,-{EE05},{EE05}){EE92}{EE02}^(w{EE92}{EE01}),w){EE92}{EE01}/(2{EE92}{EE04}^(1/2))"},
        {"invFourier(w{EE92}f(w),w,t,0)",
         "2^(1/2){EE92}diff({EE53}({EE02}^(-t{EE92}w{EE92}{EE01}){EE92}f(w),w,-{EE05},{EE05}),t){EE92}{EE01}/(2{EE92}{EE04}^(1/2))"},
        {"fourier(t{EE92}{EE02}^(t^3),t,w,0)",
         "{EE53}(t{EE92}{EE02}^(t^3+t{EE92}w{EE92}{EE01}),t,-{EE05},{EE05}){EE92}2^(1/2)/(2{EE92}{EE04}^(1/2))"},
        {"fourier(t{EE92}{EE02}^(-t^2),t,2{EE92}k,0)", "2^(1/2){EE92}k{EE92}{EE02}^(-k^2){EE92}{EE01}/2"},
        {"fourier(t{EE92}f(t),t,2{EE92}k,0)",
         "{EE53}(t{EE92}{EE02}^(2{EE92}k{EE92}t{EE92}{EE01}){EE92}f(t),t,-{EE05},{EE05}){EE92}2^(1/2)/(2{EE92}{EE04}^(1/2))"},
        {"fourier(t{EE92}{EE02}^(-t^2),t,3,0)", "fourier(t{EE92}{EE02}^(-t^2),t,3,0)"},
        {"fourier(t/(t^2+1),t,3,0)", "fourier(t/(t^2+1),t,3,0)"},
        {"fourier({EE02}^(-t^2),t,3,0)", "2^(1/2){EE92}{EE02}^(-9/4)/2"},
    });
}

TEST_F(TransformTest, InverseOfAForwardTransformUnderTheSameConvention) {
    CasSetComplexMode(2);
    CasSetComplexCalc(1);
    // Typed, the inner transform is already its defining integral; a held
    // fourier node reaches the rule only from inside the algebra.
    ExprNode* inner = TypedTree("f(u)");
    ASSERT_NE(inner, nullptr);
    for (int index : {0, 3}) {
        ExprNode* held = CasNewNode2(kExprFourier, CasCopyTree(inner), CasNewName("u"));
        CasAppendArg(held, CasNewName("w"));
        CasAppendArg(held, CasInteger(static_cast<std::int16_t>(index)));
        held->flags |= kExprFlagEvaluated;
        ExprNode* node = CasNewNode2(kExprInvFourier, held, CasNewName("w"));
        CasAppendArg(node, CasNewName("x"));
        CasAppendArg(node, CasInteger(0));
        ExprNode* r = CasFnInvFourier(node);
        // Index 0 undoes it: f(x); index 3 does not: the defining integral.
        if (index == 0)
            EXPECT_EQ(Write(r), "call(f@1,list(x))");
        else
            EXPECT_TRUE(CasContainsKind(r, kExprIntegral)) << Write(r);
        CasFreeTree(r);
    }
    CasFreeTree(inner);
}

int gContextSeen = -1;
bool (*gBreakWhen)() = nullptr;

// The highest context any break poll of the evaluation saw; a break where
// the test's condition holds at the poll.
int PollAndRecord() {
    gContextSeen = std::max(gContextSeen, CasGetCallContext());
    return gBreakWhen && gBreakWhen() ? kCasBreak : 0;
}

// The host's break check answered by PollAndRecord for one scope.
class PollingScope {
public:
    explicit PollingScope(bool (*breakWhen)()) : saved_(CasGetServices()) {
        CasServices polling = saved_;
        polling.pollBreak = PollAndRecord;
        CasSetServices(polling);
        gBreakWhen = breakWhen;
        gContextSeen = -1;
    }
    ~PollingScope() {
        gBreakWhen = nullptr;
        CasSetServices(saved_);
    }

private:
    CasServices saved_;
};

// Typed at context 0, invLaplace does its work as a command's inner calls
// (context 1); called inside another context it keeps that one. The
// context comes back on every exit, a break in the middle included.
TEST_F(TransformTest, InverseLaplaceWorksAtCallContextOneAndGivesItBack) {
    struct Case {
        int before;
        int inside;
        bool (*breakWhen)();
        const char* shown;
    };
    auto inInnerCalls = [] { return CasGetCallContext() == 1; };
    for (const Case& c : {Case{0, 1, nullptr, "{EE02}^t"}, Case{2, 2, nullptr, "{EE02}^t"},
                          Case{0, 1, inInnerCalls, "error 1"}}) {
        PollingScope polling(c.breakWhen);
        CasSetCallContext(c.before);
        ExpectEval(Bytes("invLaplace(1/(s-1),s,t)"), Bytes(c.shown));
        EXPECT_EQ(gContextSeen, c.inside) << c.before;
        EXPECT_EQ(CasGetCallContext(), c.before) << c.before;
        CasSetCallContext(0);
    }
}

// Both transforms turn the complex switch on for their work (fourier's
// kernels, invLaplace's quadratic poles); a break in that work leaves the
// switch as it was.
TEST_F(TransformTest, ABreakInsideATransformGivesTheComplexSwitchBack) {
    for (const char* typed : {"fourier({EE02}^(-t^2),t,w,0)", "invLaplace(1/(s^2+1),s,t)"}) {
        PollingScope polling([] { return CasComplexCalc() == 1; });
        CasSetComplexCalc(0);
        ExpectEval(Bytes(typed), "error 1");
        EXPECT_EQ(CasComplexCalc(), 0) << typed;
    }
}

// A three-argument node built inside the algebra takes the convention from
// the setup; an index above 4 (typed, the fourth argument, it is error 16)
// leaves a and b to the names "a" and "b", and a = 0, b = 1 put in gives
// index 0's answer.
TEST_F(TransformTest, AConventionIndexAboveFourLeavesAAndBAsNames) {
    CasSetComplexMode(2);
    CasSetComplexCalc(1);
    ExprNode* a = CasNewName("a");
    ExprNode* b = CasNewName("b");
    ExprNode* zero = CasInteger(0);
    ExprNode* one = CasInteger(1);
    for (const char* typed : {"{EE02}^(-t^2)", "1/(t^2+1)", "heaviside(t)"}) {
        auto transform = [&](int index) {
            OsSetFlag35Field(0, index);
            ExprNode* node = CasNewNode2(kExprFourier, TypedTree(typed), CasNewName("t"));
            CasAppendArg(node, CasNewName("w"));
            return CasFnFourier(node);
        };
        ExprNode* named = transform(5);
        EXPECT_TRUE(CasContainsSubexpr(a, named) && CasContainsSubexpr(b, named)) << typed << ": " << Write(named);
        named = CasReplaceExEvaluate(CasReplaceExEvaluate(named, a, zero), b, one);
        ExprNode* modern = transform(0);
        const std::string shown = Write(named) + " against " + Write(modern);
        ExprNode* difference = CasSimplifyExpr(CasSub(named, modern));
        EXPECT_TRUE(CasIsZero(difference)) << typed << ": " << shown;
        CasFreeTree(difference);
    }
    OsSetFlag35Field(0, 0);
    for (ExprNode* n : {a, b, zero, one}) CasFreeTree(n);
}

TEST_F(TransformTest, InverseLaplaceTakesItsSmallestForm) {
    ExpectTable({
        {"invLaplace(s/(s^2-1),s,t)", "cosh(t)"},
        {"invLaplace(1/(s^2-1),s,t)", "sinh(t)"},
        {"invLaplace(1/(s^2+2{EE92}s+2),s,t)", "sin(t){EE92}{EE02}^(-t)"},
        // Conjugate poles written alike in every term, so that the terms of
        // s and of 1 over the same quadratic meet; a delayed term stays apart.
        {"invLaplace((s+1)/(s^2+2{EE92}s+5),s,t)", "cos(2{EE92}t){EE92}{EE02}^(-t)"},
        {"invLaplace((2{EE92}s+1)/(s^2+4),s,t)", "2{EE92}cos(2{EE92}t)+sin(2{EE92}t)/2"},
        {"invLaplace(1/(s^2+4),s,t)", "sin(2{EE92}t)/2"},
        {"invLaplace(s/(s^2+2{EE92}s+5)-{EE02}^(-s)/(s^2+1),s,t)",
         "-heaviside(t-1){EE92}sin(t-1)+cos(2{EE92}t){EE92}{EE02}^(-t)-sin(2{EE92}t){EE92}{EE02}^(-t)/2"},
    });
}

TEST_F(TransformTest, ArgumentErrors) {
    ExpectTable({
        {"laplace(1,2,s)", "ERROR:Wrong Argument Type"},
        {"laplace(y'',t,s)", "ERROR:Incorrect Number of Arguments"},
        {"laplace(t<1,t,s)", "ERROR:Wrong Argument Type"},
        {"laplace(Lp,t,s)", "ERROR:Wrong Argument Type"},
        {"invLaplace(y',s,t)", "ERROR:Wrong Argument Type"},
        {"invLaplace(1/s,2,t)", "ERROR:Wrong Argument Type"},
    });
}

}  // namespace
}  // namespace tl::test

namespace tl::test {
namespace {

using TransformOracleTest = CalculusTest;

// The command on the typed text, at each point of the line's list, against
// sympy's value there (tools/gen_ode_transform_cases.py).
int ExpectValuesAt(const std::string& call, const char* var, const std::string& points) {
    ExprNode* r = TypedTree(call.c_str());
    if (!r) return 0;
    EXPECT_FALSE(CasContainsKind(r, kExprIntegral) || CasContainsKind(r, kExprLaplace) ||
                 CasContainsKind(r, kExprInvLaplace))
        << call << " stays " << Write(r);
    ExprNode* v = CasNewName(var);
    size_t at = 0;
    while (at < points.size()) {
        size_t end = points.find(';', at);
        if (end == std::string::npos) end = points.size();
        const std::string item = points.substr(at, end - at);
        at = end + 1;
        const size_t colon = item.find(':');
        ExprNode* p = Number(item.substr(0, colon));
        const double want = std::stod(item.substr(colon + 1));
        ExprNode* t = CasApproximate(CasReplaceExEvaluate(CasCopyTree(r), v, p));
        const double got = t->kind == kExprReal ? ToDouble(t->real) : std::nan("");
        if (std::isnan(want))  // a pole: no value on either side
            EXPECT_TRUE(std::isnan(got)) << call << " at " << item << ": " << Write(r);
        else
            EXPECT_NEAR(got, want, 1e-9 * std::max(1.0, std::fabs(want))) << call << " at " << item << ": " << Write(r);
        CasFreeTree(t);
        CasFreeTree(p);
    }
    CasFreeTree(v);
    CasFreeTree(r);
    return 1;
}

TEST_F(TransformOracleTest, LaplaceAndItsInverseMatchSympy) {
    std::ifstream in(TL_TEST_DATA_DIR "/ode_transform_cases.txt");
    ASSERT_TRUE(in) << "tests/data/ode_transform_cases.txt";
    std::string line;
    int forward = 0, inverse = 0;
    while (std::getline(in, line)) {
        const bool isL = line.rfind("L|", 0) == 0;
        if (!isL && line.rfind("I|", 0) != 0) continue;
        const size_t bar = line.find('|', 2);
        const std::string f = line.substr(2, bar - 2);
        const std::string points = line.substr(bar + 1);
        if (isL)
            forward += ExpectValuesAt("laplace(" + f + ",t,s)", "s", points);
        else
            inverse += ExpectValuesAt("invLaplace(" + f + ",s,t)", "t", points);
    }
    EXPECT_EQ(forward, 60);
    EXPECT_EQ(inverse, 60);
}

// The real or imaginary part of the number v, or NaN.
double PartOf(const ExprNode* v, int kind) {
    ExprNode* e = CasApproximate(CasEvaluate(CasNewNode1(kind, CasCopyTree(v))));
    const double d = e->kind == kExprReal ? ToDouble(e->real) : CasIsZero(e) ? 0.0 : std::nan("");
    CasFreeTree(e);
    return d;
}

// fourier(f, t, w, index) at each point of the line's list against mpmath's
// integral there, real and imaginary parts.
int ExpectFourierAt(const std::string& f, const std::string& index, const std::string& points) {
    const std::string call = "fourier(" + f + ",t,w," + index + ")";
    ExprNode* r = TypedTree(call.c_str());
    if (!r) return 0;
    EXPECT_FALSE(CasContainsKind(r, kExprIntegral) || CasContainsKind(r, kExprFourier)) << call << " stays " << Write(r);
    ExprNode* v = CasNewName("w");
    size_t at = 0;
    while (at < points.size()) {
        size_t end = points.find(';', at);
        if (end == std::string::npos) end = points.size();
        const std::string item = points.substr(at, end - at);
        at = end + 1;
        const size_t colon = item.find(':');
        const size_t comma = item.find(',', colon);
        ExprNode* p = Number(item.substr(0, colon));
        const double re = std::stod(item.substr(colon + 1, comma - colon - 1));
        const double im = std::stod(item.substr(comma + 1));
        ExprNode* t = CasApproximate(CasReplaceExEvaluate(CasCopyTree(r), v, p));
        EXPECT_NEAR(PartOf(t, kExprRe), re, 1e-9 * std::max(1.0, std::fabs(re))) << call << " at " << item << ": " << Write(r);
        EXPECT_NEAR(PartOf(t, kExprIm), im, 1e-9 * std::max(1.0, std::fabs(im))) << call << " at " << item << ": " << Write(r);
        CasFreeTree(t);
        CasFreeTree(p);
    }
    CasFreeTree(v);
    CasFreeTree(r);
    return 1;
}

// Reciprocals of powers of linear forms (principal values on a real pole,
// one side of the frequency axis for a complex one), a logarithm through its
// derivative; values from the residues by hand.
TEST_F(TransformOracleTest, FourierOfLinearDenominatorsAndLogarithms) {
    CasSetComplexMode(2);
    const int complexBefore = CasComplexCalc();
    CasSetComplexCalc(1);
    struct Case {
        const char* f;
        const char* points;
    };
    for (const Case& c : {
             Case{"1/t", "0.5:0,1.2533141373155;1:0,1.2533141373155;2:0,1.2533141373155"},
             Case{"1/(t-1)", "0.5:-0.600870805322746,1.09988663147876;1:-1.05462748140053,0.677168518368703;"
                             "2:-1.13963532006523,-0.521562713443656"},
             Case{"1/(2{EE92}t+1)^2", "0.5:-0.151793954493819,0.0387593599701902;1:-0.27497165786969,0.150217701330686;"
                                      "2:-0.338584259184352,0.527313740700267"},
             Case{"1/(t+{EE01})", "-1:0,-0.922137008895789;-0.5:0,-1.52034690106628;0.5:0,0;1:0,0"},
             Case{"ln(t^2)", "0.5:-5.013256549262,0;1:-2.506628274631,0;2:-1.2533141373155,0"},
             // Reciprocal quadratics with real roots: over their linear
             // factors, -pi sin|w|, pi i signum(w) (e^(2 i w) - e^(i w)) and
             // the finite part -pi |w| e^(i w), over sqrt(2 pi).
             Case{"1/(t^2-1)", "0.5:-0.600870805322746,0;1:-1.05462748140053,0;2:-1.13963532006523,0"},
             Case{"1/(t^2-3{EE92}t+2)", "0.5:-0.453756676077788,-0.422718113110056;1:-0.0850078386647003,"
                                         "-1.19873123181236;2:2.08814658659031,-0.297658077350801"},
             Case{"1/(t^2-2{EE92}t+1)", "-1:-0.677168518368703,1.05462748140053;0.5:-0.54994331573938,"
                                         "-0.300435402661373;2:1.04312542688731,-2.27927064013047"},
         })
        EXPECT_EQ(ExpectFourierAt(c.f, "0", c.points), 1) << c.f;
    CasSetComplexCalc(complexBefore);
}

TEST_F(TransformOracleTest, FourierMatchesTheIntegralOverTheLine) {
    std::ifstream in(TL_TEST_DATA_DIR "/ode_transform_cases.txt");
    ASSERT_TRUE(in) << "tests/data/ode_transform_cases.txt";
    CasSetComplexMode(2);
    const int complexBefore = CasComplexCalc();
    CasSetComplexCalc(1);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.rfind("F|", 0) != 0) continue;
        const size_t bar = line.find('|', 2);
        const size_t bar2 = line.find('|', bar + 1);
        count += ExpectFourierAt(line.substr(2, bar - 2), line.substr(bar + 1, bar2 - bar - 1), line.substr(bar2 + 1));
    }
    CasSetComplexCalc(complexBefore);
    EXPECT_EQ(count, 160);
}

}  // namespace
}  // namespace tl::test
