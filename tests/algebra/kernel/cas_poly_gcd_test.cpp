#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_fn_gcd.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_poly_ext_gcd.h"
#include "algebra/kernel/cas_poly_gcd.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_protect.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasPolyGcdTest = test::KernelTest;

constexpr int kGcdKind = 59;

std::string Take(ExprNode* t) {
    std::string s = Write(t);
    CasFreeTree(t);
    return s;
}

std::string Eval(const char* text) {
    return Take(CasEvaluate(Build(text)));
}

ExprNode* Evaluated(const char* text) {
    return CasEvaluate(Build(text));
}

struct Case {
    const char* in;
    const char* out;
};

TEST_F(CasPolyGcdTest, GcdOfNumbersPolynomialsAndSpecialValues) {
    const Case cases[] = {
        {"gcd(12,18)", "6"},
        {"gcd(-4,6)", "2"},
        {"gcd(0,5)", "5"},
        {"gcd(0,x)", "x"},
        {"gcd(plus(pow(x,2),-1),plus(pow(x,2),times(2,x),1))", "plus(1,x)"},
        {"gcd(times(6,pow(x,2)),times(4,x))", "times(2,x)"},
        {"gcd(1.5,3)", "rat(3,2)"},
        {"gcd(rat(2,3),rat(4,9))", "rat(2,9)"},
        {"gcd(x,inf(1))", "1"},
        {"gcd(inf(1),inf(1))", "inf(1)"},
        {"gcd(k85(),x)", "Undefined()"},
        {"gcd(inf(0),x)", "Undefined()"},
        {"gcd(times(2,cplx(0,1)),times(4,cplx(0,1)))", "1"},
        // Two variables, and a common factor held as a power.
        {"gcd(plus(times(x,y),y),plus(pow(x,2),-1))", "plus(1,x)"},
        {"gcd(pow(plus(x,1),3),times(x,pow(plus(x,1),2)))", "pow(plus(1,x),2)"},
        {"gcd(times(4,pow(x,2),pow(y,3)),times(6,pow(x,3),y))", "times(2,y,pow(x,2))"},
        // Non-polynomial parts are atoms: sqrt(x) divides both.
        {"gcd(times(2,pow(x,rat(1,2))),times(4,pow(x,rat(1,2))))", "times(2,pow(x,rat(1,2)))"},
        // x sqrt(x) evaluates to x^(3/2), an atom of its own.
        {"gcd(plus(pow(x,rat(1,2)),times(x,pow(x,rat(1,2)))),pow(x,rat(1,2)))", "1"},
        {"gcd(mat(list(1)),2)", "err(43)"},
        {"gcd(list(4,x),2)", "list(2,1)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.in), c.out) << c.in;
    // Held factors are released and the gcd evaluated again.
    EXPECT_EQ(Take(CasFnGcd(Build("gcd(heldFactor(4),times(3,heldFactor(2)))"))), "2");
    EXPECT_EQ(Take(CasFnLcm(Build("lcm(heldFactor(4),6)"))), "12");
    // While an application evaluates through the kernel, gcd stays as it is.
    CasBeginAppCall();
    EXPECT_EQ(Eval("gcd(4,6)"), "gcd(4,6)");
    CasEndAppCall();
}

TEST_F(CasPolyGcdTest, LcmOfNumbersAndPolynomials) {
    const Case cases[] = {
        {"lcm(4,6)", "12"},
        {"lcm(-4,6)", "12"},
        {"lcm(plus(pow(x,2),-1),plus(x,-1))", "plus(-1,pow(x,2))"},
        {"lcm(0,x)", "0"},
        {"lcm(0,inf(1))", "Undefined()"},
        {"lcm(k85(),2)", "Undefined()"},
        {"lcm(times(2,x),times(3,pow(x,2)))", "times(6,pow(x,2))"},
        {"lcm(times(4,pow(x,2),pow(y,3)),times(6,pow(x,3),y))", "times(12,pow(y,3),pow(x,3))"},
        {"lcm(mat(list(1)),2)", "err(43)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.in), c.out) << c.in;
}

TEST_F(CasPolyGcdTest, PolyGcdAndDivisionEntryPoints) {
    // A zero operand gives the other only when that is a number.
    EXPECT_EQ(Take(CasPolyGcd(Build("0"), Build("x"))), "1");
    EXPECT_EQ(Take(CasPolyGcd(Build("0"), Build("5"))), "5");
    EXPECT_EQ(Take(CasPolyGcd(Build("inf(1)"), Build("inf(1)"))), "1");
    EXPECT_EQ(Take(CasPolyGcdCore(Evaluated("times(-1,x)"), Evaluated("times(-1,x)"))), "x");

    const Case divisions[] = {
        {"plus(pow(x,2),-1)|plus(x,-1)", "plus(1,x)"},
        {"plus(times(2,x),4)|2", "plus(2,x)"},
        {"plus(times(2,x,y),times(2,y))|plus(x,1)", "times(2,y)"},
        {"y|x", "times(y,pow(x,-1))"},
        {"x|pow(x,2)", "err(4)"},
        {"6|4", "rat(3,2)"},
        // Not a polynomial in x (a fractional degree): plain division.
        {"plus(pow(x,rat(1,2)),x)|x", "times(pow(x,-1),plus(pow(x,rat(1,2)),x))"},
    };
    for (const Case& c : divisions) {
        const std::string in = c.in;
        const auto bar = in.find('|');
        ExprNode* a = Evaluated(in.substr(0, bar).c_str());
        ExprNode* b = Evaluated(in.substr(bar + 1).c_str());
        EXPECT_EQ(Take(CasPolyDivide(a, b)), c.out) << c.in;
    }
}

TEST_F(CasPolyGcdTest, FractionalDegreesAreNotPolynomials) {
    // Read in x, sqrt(x) + x has the degrees 1 and 1/2: the polynomial gcd
    // does not run on them, only the integer contents count.
    EXPECT_EQ(Take(CasPolyGcdCore(Evaluated("plus(times(2,pow(x,rat(1,2))),times(2,x))"),
                                  Evaluated("times(4,x)"))),
              "2");
    // The term-list arithmetic refuses a degree that is not an integer.
    EXPECT_EQ(
        CasTry([] {
            CasFreeTree(CasTermListMul(Build("list(list(rat(1,2),1))"), Build("list(list(1,1))")));
        }),
        4);
}

TEST_F(CasPolyGcdTest, CofactorsAndCancelling) {
    ExprNode* a = Evaluated("times(6,pow(x,2))");
    ExprNode* b = Evaluated("times(4,x,y)");
    EXPECT_EQ(Take(CasGcdWithCofactors(&a, &b)), "times(2,x)");
    EXPECT_EQ(Take(a), "times(3,x)");
    EXPECT_EQ(Take(b), "times(2,y)");

    a = Evaluated("plus(pow(x,2),-1)");
    b = Evaluated("times(0.5,plus(x,1))");
    CasCancelCommonFactors(&a, &b);
    // The gcd over the rationals is (x + 1)/2.
    EXPECT_EQ(Take(a), "plus(-2,times(2,x))");
    EXPECT_EQ(Take(b), "1");

    a = Build("err(16)");
    b = Build("x");
    CasCancelCommonFactors(&a, &b);
    EXPECT_EQ(Take(a), "err(16)");
    EXPECT_EQ(Take(b), "1");
    a = Build("x");
    b = Build("err(16)");
    CasCancelCommonFactors(&a, &b);
    EXPECT_EQ(Take(a), "err(16)");
    EXPECT_EQ(Take(b), "1");
}

TEST_F(CasPolyGcdTest, ProtectionSplitsRationalExponentsWithTheRemainderService) {
    // Without the remainder service the whole power is held.
    EXPECT_EQ(Take(CasProtectNonPoly(Build("pow(x,rat(7,2))"))), "hold(pow(x,rat(7,2)))");
    CasSetSolveServices({.exprMod = [](ExprNode* a, ExprNode* b) {
        BigInt* rest = nullptr;
        CasBigFree(CasBigDivMod(CasBigCopy(a->integer), CasBigCopy(b->integer), &rest));
        CasFreeTree(a);
        CasFreeTree(b);
        return CasBigIntToNode(rest);
    }});
    const Case cases[] = {
        {"pow(x,rat(7,2))", "times(hold(pow(x,rat(1,2))),pow(x,3))"},
        {"pow(plus(x,1.5),rat(5,3))",
         "times(hold(pow(plus(x,1.5),rat(2,3))),pow(plus(x,hold(1.5)),1))"},
        {"pow(x,rat(2,3))", "hold(pow(x,rat(2,3)))"},
        {"plus(pow(x,rat(1,2)),2.5)", "plus(hold(pow(x,rat(1,2))),hold(2.5))"},
    };
    for (const Case& c : cases) {
        ExprNode* t = CasProtectNonPoly(Build(c.in));
        EXPECT_EQ(Write(t), c.out) << c.in;
        CasFreeTree(t);
    }
    EXPECT_EQ(Take(CasUnprotectEvaluate(CasProtectNonPoly(Build("pow(x,rat(7,2))")))),
              "pow(x,rat(7,2))");
}

TEST_F(CasPolyGcdTest, GcdFreesEverythingItTakes) {
    ExprNode* warm = CasEvaluate(Build("gcd(plus(pow(x,2),-1),plus(x,1))"));
    CasFreeTree(warm);
    const test::KernelUsage before = test::CurrentKernelUsage();
    for (const char* text : {"gcd(plus(pow(x,3),times(-1,x)),plus(pow(x,2),times(2,x),1))",
                             "lcm(times(6,pow(x,2),y),times(4,x,pow(y,3)))",
                             "gcd(plus(pow(x,4),1),plus(pow(x,3),x,2))"}) {
        CasFreeTree(CasEvaluate(Build(text)));
    }
    ExprNode* s = nullptr;
    ExprNode* t = nullptr;
    ExprNode* d = nullptr;
    ExprNode* x = Build("x");
    ExprNode* g =
        CasPolyExtGcd(Evaluated("plus(pow(x,3),1)"), Evaluated("plus(pow(x,2),-1)"), x, &s, &t, &d);
    for (ExprNode* e : {g, s, t, d, x}) CasFreeTree(e);
    EXPECT_EQ(test::CurrentKernelUsage(), before);
}

// --- the sympy table ------------------------------------------------------------------------

// c/i/j terms joined by ';' as a sum of c * x^i * y^j, evaluated.
ExprNode* Poly(const std::string& text) {
    std::string tree = "plus(0";
    std::stringstream terms(text);
    std::string term;
    while (std::getline(terms, term, ';')) {
        const auto a = term.find('/');
        const auto b = term.find('/', a + 1);
        tree += ",times(" + term.substr(0, a) + ",pow(x," + term.substr(a + 1, b - a - 1) +
                "),pow(y," + term.substr(b + 1) + "))";
    }
    return CasEvaluate(Build(tree + ")"));
}

// The expanded difference (or, with `sign`, also the sum) is 0.
bool SameUpToSign(const ExprNode* a, const ExprNode* b, bool sign) {
    ExprNode* diff = CasExpandForTerms(CasSub(CasCopyTree(a), CasCopyTree(b)));
    bool same = CasIsIntegerN(diff, 0);
    CasFreeTree(diff);
    if (!same && sign) {
        ExprNode* sum = CasExpandForTerms(CasAdd(CasCopyTree(a), CasCopyTree(b)));
        same = CasIsIntegerN(sum, 0);
        CasFreeTree(sum);
    }
    return same;
}

struct TableCase {
    std::string line;
    std::string a, b, gcd, prem, quotient, remainder;
};

std::vector<TableCase> ReadTable() {
    std::ifstream in(TL_TEST_DATA_DIR "/poly_gcd_cases.txt");
    std::vector<TableCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        TableCase c;
        c.line = line;
        std::string vars;
        std::istringstream(line) >> vars >> c.a >> c.b >> c.gcd >> c.prem >> c.quotient >>
            c.remainder;
        cases.push_back(c);
    }
    return cases;
}

TEST_F(CasPolyGcdTest, SympyTableGcdPseudoRemainderAndPseudoDivision) {
    const std::vector<TableCase> cases = ReadTable();
    ASSERT_GT(cases.size(), 50u);
    ExprNode* x = Build("x");
    for (const TableCase& c : cases) {
        ExprNode* a = Poly(c.a);
        ExprNode* b = Poly(c.b);
        ExprNode* expected = Poly(c.gcd);
        ExprNode* node = CasNewNode2(kGcdKind, CasCopyTree(a), CasCopyTree(b));
        ExprNode* g = CasEvaluate(node);
        EXPECT_TRUE(SameUpToSign(g, expected, true)) << c.line << "\n gcd " << Write(g);
        CasFreeTree(g);
        CasFreeTree(expected);

        int error = 0;
        ExprNode* r = CasTermListPseudoRemainder(CasPolyTermList(CasCopyTree(a), x),
                                                 CasPolyTermList(CasCopyTree(b), x), &error);
        r = CasPolyFromTermList(r, CasCopyTree(x));
        expected = Poly(c.prem);
        EXPECT_TRUE(SameUpToSign(r, expected, false)) << c.line << "\n prem " << Write(r);
        EXPECT_EQ(error, 0);
        CasFreeTree(r);
        CasFreeTree(expected);

        ExprNode* rem = nullptr;
        ExprNode* mult = nullptr;
        ExprNode* q = CasTermListPseudoDivide(CasPolyTermList(CasCopyTree(a), x),
                                              CasPolyTermList(CasCopyTree(b), x), &rem, &mult);
        q = CasPolyFromTermList(q, CasCopyTree(x));
        rem = CasPolyFromTermList(rem, CasCopyTree(x));
        expected = Poly(c.quotient);
        EXPECT_TRUE(SameUpToSign(q, expected, false)) << c.line << "\n pdiv q " << Write(q);
        CasFreeTree(expected);
        expected = Poly(c.remainder);
        EXPECT_TRUE(SameUpToSign(rem, expected, false)) << c.line << "\n pdiv r " << Write(rem);
        for (ExprNode* e : {q, rem, mult, expected, a, b}) CasFreeTree(e);
    }
    CasFreeTree(x);
}

TEST_F(CasPolyGcdTest, SympyTableExtendedGcdAndPseudoDivisionIdentities) {
    ExprNode* x = Build("x");
    for (const TableCase& c : ReadTable()) {
        ExprNode* a = Poly(c.a);
        ExprNode* b = Poly(c.b);
        // S A + T B = D G, with G the gcd up to a constant.
        ExprNode *s = nullptr, *t = nullptr, *d = nullptr;
        ExprNode* g = CasPolyExtGcd(CasCopyTree(a), CasCopyTree(b), x, &s, &t, &d);
        ExprNode* lhs = CasAdd(CasMul(s, CasCopyTree(a)), CasMul(t, CasCopyTree(b)));
        ExprNode* rhs = CasMul(d, CasCopyTree(g));
        EXPECT_TRUE(SameUpToSign(lhs, rhs, false)) << c.line << "\n ext gcd " << Write(g);
        ExprNode* gx = CasPolyTermList(g, x);
        ExprNode* ex = CasPolyTermList(Poly(c.gcd), x);
        EXPECT_EQ(CasTermListDegree(gx), CasTermListDegree(ex)) << c.line;
        for (ExprNode* e : {lhs, rhs, gx, ex}) CasFreeTree(e);

        // m p = q * quotient + remainder on the trees.
        ExprNode *rem = nullptr, *mult = nullptr;
        ExprNode* q = CasPolyPseudoDivide(CasCopyTree(a), CasCopyTree(b), x, &rem, &mult);
        lhs = CasMul(mult, a);
        rhs = CasAdd(CasMul(q, b), rem);
        EXPECT_TRUE(SameUpToSign(lhs, rhs, false)) << c.line;
        CasFreeTree(lhs);
        CasFreeTree(rhs);
    }
    CasFreeTree(x);
}

TEST_F(CasPolyGcdTest, ExtendedGcdAndPseudoDivideEdges) {
    ExprNode* x = Build("x");
    ExprNode *s = nullptr, *t = nullptr, *d = nullptr;
    EXPECT_EQ(Take(CasPolyExtGcd(Build("0"), Build("plus(x,1)"), x, &s, &t, &d)), "plus(x,1)");
    EXPECT_EQ(Take(s), "0");
    EXPECT_EQ(Take(t), "1");
    EXPECT_EQ(Take(d), "1");
    EXPECT_EQ(Take(CasPolyExtGcd(Evaluated("plus(x,pow(x,rat(1,2)))"), Build("x"), x, &s, &t, &d)),
              "err(43)");
    for (ExprNode* e : {s, t, d}) CasFreeTree(e);

    ExprNode *rem = nullptr, *mult = nullptr;
    // deg q > deg p: nothing divides, the remainder is p.
    EXPECT_EQ(Take(CasPolyPseudoDivide(Build("x"), Evaluated("pow(x,2)"), x, &rem, &mult)), "0");
    EXPECT_EQ(Take(rem), "x");
    EXPECT_EQ(Take(mult), "1");
    EXPECT_EQ(Take(CasPolyPseudoDivide(Build("err(16)"), Build("x"), x, &rem, &mult)), "0");
    EXPECT_EQ(Take(rem), "0");
    EXPECT_EQ(Take(mult), "1");
    // 2x^2 + 2 by 2x: 4 (2x^2 + 2) = 4x * 2x + 8, and the common 4 goes.
    EXPECT_EQ(Take(CasPolyPseudoDivide(Evaluated("plus(times(2,pow(x,2)),2)"),
                                       Evaluated("times(2,x)"), x, &rem, &mult)),
              "x");
    EXPECT_EQ(Take(rem), "2");
    EXPECT_EQ(Take(mult), "1");
    // 3x^2 + 1 by 2x + 1: 4 (3x^2 + 1) = (6x - 3)(2x + 1) + 7, nothing in common.
    EXPECT_EQ(Take(CasPolyPseudoDivide(Evaluated("plus(times(3,pow(x,2)),1)"),
                                       Evaluated("plus(times(2,x),1)"), x, &rem, &mult)),
              "times(3,plus(-1,times(2,x)))");
    EXPECT_EQ(Take(rem), "7");
    EXPECT_EQ(Take(mult), "4");
    CasFreeTree(x);
}

}  // namespace
}  // namespace tl
