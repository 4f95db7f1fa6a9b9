// The factoring's parts: factoring modulo a prime, the coefficient bound and
// the lifting of modular factor pairs, the prime search and its limit, and
// the bounded search for evaluation points in several variables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "algebra/kernel/big_int_arith.h"
#include "algebra/kernel/big_int_bytes.h"
#include "algebra/kernel/big_int_text.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "algebra/kernel/cas_poly_vars.h"
#include "algebra/kernel/cas_prime_table.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_berlekamp.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_factor_multi.h"
#include "algebra/solve/cas_factor_zx.h"
#include "algebra/solve/cas_hensel.h"
#include "algebra/solve/cas_int_poly.h"
#include "algebra/solve/cas_lift_constants.h"
#include "algebra/solve/cas_solve_state.h"
#include "solve_fixture.h"

namespace tl::test {
namespace {

using FactorTest = SolveTest;

CasZpPoly Product(const std::vector<CasZpPoly>& fs, std::uint16_t p) {
    CasZpPoly r{1};
    for (const CasZpPoly& f : fs) r = CasZpMul(r, f, p);
    return r;
}

TEST_F(FactorTest, BerlekampSplitsIntoMonicIrreducibles) {
    EXPECT_EQ(CasFactorModPDense({1, 0, 1}, 3), (std::vector<CasZpPoly>{{1, 0, 1}}));
    std::vector<CasZpPoly> five = CasFactorModPDense({1, 0, 1}, 5);
    std::sort(five.begin(), five.end());
    EXPECT_EQ(five, (std::vector<CasZpPoly>{{2, 1}, {3, 1}}));  // x + 2, x + 3
    // x^3 - x: three linear factors for every odd prime of the table.
    for (std::uint16_t p : CasPrimeTable().subspan(1)) {
        const CasZpPoly f{0, static_cast<std::uint16_t>(p - 1), 0, 1};
        const std::vector<CasZpPoly> fs = CasFactorModPDense(f, p);
        ASSERT_EQ(fs.size(), 3u) << p;
        EXPECT_EQ(Product(fs, p), f) << p;
    }
}

TEST_F(FactorTest, FactorsAtTheLargestPrimeMultiplyBackExactly) {
    const std::uint16_t p = 32749;
    // (x - 32748)(x^2 + 32000 x + 31999)(x^3 + 2) and a square-free sextic:
    // residue products near p^2 must not be cut to 16 bits.
    const CasZpPoly a = CasZpMul(CasZpMul({1, 1}, {31999, 32000, 1}, p), {2, 0, 0, 1}, p);
    const CasZpPoly b{32748, 12345, 30000, 1, 32747, 7, 1};
    for (const CasZpPoly& f : {a, b}) {
        const std::vector<CasZpPoly> fs = CasFactorModPDense(f, p);
        EXPECT_EQ(Product(fs, p), f);
        for (const CasZpPoly& g : fs) EXPECT_EQ(g.back(), 1);
        // The null space has one vector per irreducible factor.
        const int n = CasZpDegree(f);
        EXPECT_EQ(CasModPNullSpace(n, CasBerlekampMatrix(f, p), p).size(), fs.size());
    }
}

// x^(p i) mod f from x^(p i) itself, to check the Frobenius rows against.
CasZpPoly MonomialMod(int degree, const CasZpPoly& f, std::uint16_t p) {
    CasZpPoly x(static_cast<std::size_t>(degree) + 1, 0);
    x.back() = 1;
    return CasZpRem(x, f, p);
}

TEST_F(FactorTest, FrobeniusRowsAndFactorDegreesAgreeWithBerlekamp) {
    // A monic octic: p = 3 builds the rows step by step in x, p = 17 (not
    // below twice the degree) from x^p; both must be x^(p i) mod f.
    const CasZpPoly f{5, 0, 1, 7, 0, 0, 2, 0, 1};
    for (std::uint16_t p : {3, 17}) {
        CasZpPoly g = f;
        for (std::uint16_t& c : g) c %= p;
        const std::vector<std::uint16_t> q = CasFrobeniusRows(g, p);
        for (int i = 0; i < 8; ++i) {
            CasZpPoly row(q.begin() + i * 8, q.begin() + i * 8 + 8);
            CasZpTrim(row);
            EXPECT_EQ(row, MonomialMod(p * i, g, p)) << p << " row " << i;
        }
    }
    // Distinct-degree split: the degrees of Berlekamp's factors, for
    // products of known factors, an irreducible input and every kind of
    // prime (small ones on the stepwise rows, the largest on x^p).
    const std::uint16_t primes[] = {3, 5, 7, 13, 101, 32749};
    const CasZpPoly inputs[] = {
        {1, 0, 1},                             // x^2 + 1
        {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},  // x^11 + x
        {2, 3, 0, 1, 5, 0, 9, 1},
        {7, 1, 4, 4, 0, 1, 0, 0, 0, 3, 1, 0, 6, 1},
    };
    for (std::uint16_t p : primes) {
        for (CasZpPoly g : inputs) {
            for (std::uint16_t& c : g) c %= p;
            if (CasHasRepeatedFactorModP(g, p)) continue;
            const std::vector<CasZpPoly> factors = CasFactorModPDense(g, p);
            std::vector<int> expected;
            for (const CasZpPoly& h : factors) expected.push_back(CasZpDegree(h));
            std::sort(expected.begin(), expected.end());
            const std::vector<int> degrees = CasFactorDegreesModP(g, p);
            EXPECT_EQ(degrees, expected) << "mod " << p << ", degree " << CasZpDegree(g);
            // The prime search's degree set, from the degrees alone.
            EXPECT_EQ(CasSubsetDegreeSetOf(degrees), CasSubsetDegreeSetDense(factors)) << p;
        }
    }
}

CasIntPoly Poly(std::initializer_list<int> low_to_high) {
    CasIntPoly f;
    int i = 0;
    for (int c : low_to_high) f.Set(i++, CasBigFromLong(c));
    return f;
}

std::string Text(const CasIntPoly& f) {
    ExprNode* l = f.ToTermList();
    std::string s = Write(l);
    CasFreeTree(l);
    return s;
}

TEST_F(FactorTest, LiftingClosesOnlyOnTrueFactors) {
    CasWithErrorLevel([] {
        // x^2 + 2 is (x - 1)(x + 1) modulo 3, but B = 4 stops the lifting
        // before an exact product: both masks fail.
        const CasIntPoly f = Poly({2, 0, 1});
        int err = 0;
        BigInt* bound = CasFactorCoefficientBound(f, &err);
        ASSERT_EQ(err, 0);
        EXPECT_EQ(CasBigToShort(bound), 4);
        CasIntPoly g, h;
        std::uint64_t mask = 0;
        EXPECT_FALSE(CasTrySubsetsDense(f, {{2, 1}, {1, 1}}, 1, bound, 3, &g, &h, &mask));
        EXPECT_EQ(mask, 2u);  // the last mask tried
        CasBigFree(bound);

        // 6x^2 + 5x + 1 = (2x + 1)(3x + 1): a primitive factor and cofactor.
        const CasIntPoly q = Poly({1, 5, 6});
        bound = CasFactorCoefficientBound(q, &err);
        const CasPrimeChoice c = CasChooseFactorPrimeDense(q, nullptr);
        EXPECT_EQ(c.prime, 5);  // 3 divides the leading coefficient
        ASSERT_TRUE(CasTrySubsetsDense(q, c.factors, 1, bound, c.prime, &g, &h, &mask));
        const std::string pair = Text(g) + " " + Text(h);
        EXPECT_TRUE(pair == "list(list(1,2),list(0,1)) list(list(1,3),list(0,1))" ||
                    pair == "list(list(1,3),list(0,1)) list(list(1,2),list(0,1))")
            << pair;
        CasBigFree(bound);
    });
}

// A lift stops early once its constant term cannot divide lc f(0): the true
// pair of a polynomial with a leading coefficient still lifts to its factors,
// on the machine-word lift (small bound) and on the big-integer one (a bound
// beyond 2^56), and a false pair still fails on both.
TEST_F(FactorTest, ConstantTermCheckKeepsTrueFactorsAndRefusesFalseOnes) {
    CasWithErrorLevel([] {
        BigInt* huge = CasBigFromLong(1);
        for (int i = 0; i < 30; ++i) huge = CasBigMul(huge, CasBigFromLong(10));
        BigInt* small = CasBigFromLong(1000);
        const BigInt* const bounds[] = {small, huge};
        // 6x^2 - x - 15 = (2x + 3)(3x - 5); modulo 7 the factors are x - 2, x - 4.
        const CasIntPoly f = Poly({-15, -1, 6});
        for (const BigInt* bound : bounds) {
            CasIntPoly g, h;
            ASSERT_TRUE(CasHenselLiftDense(f, {5, 1}, {3, 1}, bound, 7, &g, &h));
            ASSERT_EQ(g.Degree(), 1);
            ASSERT_EQ(h.Degree(), 1);
            EXPECT_EQ(CasBigToShort(g.Coef(1)), 2);
            EXPECT_EQ(CasBigToShort(g.Coef(0)), 3);
            EXPECT_EQ(CasBigToShort(h.Coef(1)), 3);
            EXPECT_EQ(CasBigToShort(h.Coef(0)), -5);
        }
        // x^4 + 1 is irreducible but (x - 2)(x - 8)(x - 9)(x - 15) modulo 17:
        // neither x - 2 against the rest nor (x - 2)(x - 8) against the rest lifts.
        const CasIntPoly q = Poly({1, 0, 0, 0, 1});
        const CasZpPoly rest = CasZpMul(CasZpMul({9, 1}, {8, 1}, 17), {2, 1}, 17);
        const CasZpPoly pair = CasZpMul({15, 1}, {9, 1}, 17);
        const CasZpPoly other = CasZpMul({8, 1}, {2, 1}, 17);
        for (const BigInt* bound : bounds) {
            CasIntPoly g, h;
            EXPECT_FALSE(CasHenselLiftDense(q, {15, 1}, rest, bound, 17, &g, &h));
            EXPECT_FALSE(CasHenselLiftDense(q, pair, other, bound, 17, &g, &h));
        }
        CasBigFree(huge);
        CasBigFree(small);
    });
}

// The lifted constant terms pass every subset that lifts to a true factor and
// turn most others away; a constant term past a machine word leaves the
// test off.
TEST_F(FactorTest, LiftedConstantTermsKeepEveryTrueFactor) {
    CasWithErrorLevel([] {
        // (2x + 3)(3x^2 - 5)(x^4 + 1)(5x - 1): x^4 + 1 splits modulo every
        // prime, so some subsets are halves of it, no factor at all.
        const CasIntPoly f = Poly({3, 2}) * Poly({-5, 0, 3}) * Poly({1, 0, 0, 0, 1}) * Poly({-1, 5});
        const CasPrimeChoice c = CasChooseFactorPrimeDense(f, nullptr);
        ASSERT_GE(c.factors.size(), 5u);
        const CasLiftedConstants lifted(f, c.factors, c.prime);
        ASSERT_TRUE(lifted.Active());
        int err = 0;
        BigInt* bound = CasFactorCoefficientBound(f, &err);
        ASSERT_EQ(err, 0);
        const std::size_t n = c.factors.size();
        int trueFactors = 0, turnedAway = 0;
        for (std::uint64_t mask = 1; mask + 1 < (std::uint64_t{1} << n); ++mask) {
            CasZpPoly chosen{1}, rest{1};
            for (std::size_t i = 0; i < n; ++i)
                (((mask >> i) & 1u) ? chosen : rest) = CasZpMul(((mask >> i) & 1u) ? chosen : rest,
                                                               c.factors[i], c.prime);
            CasIntPoly g, h;
            if (CasHenselLiftDense(f, chosen, rest, bound, c.prime, &g, &h)) {
                ++trueFactors;
                EXPECT_TRUE(lifted.MayDivide(mask)) << mask;
            } else if (!lifted.MayDivide(mask)) {
                ++turnedAway;
            }
        }
        EXPECT_EQ(trueFactors, 14);  // the proper products of the four factors
        EXPECT_GT(turnedAway, 0);
        CasBigFree(bound);

        // (x^2 + 1)(x + 2^62) = (x + 5)(x + 8)(x + 4) modulo 13: lc f(0) = 2^62
        // leaves no machine-word modulus, and every subset passes.
        BigInt* two62 = CasBigFromLong(1);
        for (int i = 0; i < 62; ++i) two62 = CasBigDouble(two62);
        CasIntPoly big = Poly({0, 1, 0, 1});
        big.Set(0, CasBigCopy(two62));
        big.Set(2, two62);
        const CasLiftedConstants off(big, {{5, 1}, {8, 1}, {4, 1}}, 13);
        EXPECT_FALSE(off.Active());
        EXPECT_TRUE(off.MayDivide(1));
    });
}

// The product the kernel's own record arithmetic gives, coefficient by
// coefficient, to check the word-wise product against.
std::vector<std::string> RecordProduct(const CasIntPoly& a, const CasIntPoly& b) {
    std::vector<std::string> out;
    for (int k = 0; k <= a.Degree() + b.Degree(); ++k) {
        BigInt* sum = CasBigFromByte(0);
        for (int i = 0; i <= k; ++i)
            if (a.Coef(i) && b.Coef(k - i))
                sum = CasBigAdd(sum, CasBigMul(CasBigCopy(a.Coef(i)), CasBigCopy(b.Coef(k - i))));
        out.push_back(std::to_string(sum->flags) + ":" +
                      std::string(reinterpret_cast<const char*>(sum->magnitude), sum->length));
        CasBigFree(sum);
    }
    while (!out.empty() && out.back() == "0:" + std::string(1, '\0')) out.pop_back();
    return out;
}

TEST_F(FactorTest, ProductMatchesTheKernelsArithmetic) {
    CasWithErrorLevel([] {
        // Mixed signs, widths from one byte to the record limit, coefficients
        // that cancel (x^2 - 1 has no x term), sums whose carries cross word
        // boundaries, and sums past 254 bytes (the overflow class).
        unsigned seed = 12345;
        auto digits = [&seed](int n) {
            std::string s;
            for (int i = 0; i < n; ++i) {
                seed = seed * 1103515245u + 12345u;
                s += static_cast<char>('1' + (seed >> 16) % 9);
            }
            return s;
        };
        for (int width : {1, 9, 40, 150, 300, 320}) {
            CasIntPoly a, b;
            for (int i = 0; i < 7; ++i) {
                BigInt* x = CasBigFromText(digits(1 + (i * width) % (width + 1)).c_str());
                if (i % 3 == 1) CasBigNegate(x);
                a.Set(i, x);
                b.Set(i == 3 ? 5 : i, CasBigFromText(digits(width).c_str()));
            }
            const CasIntPoly p = a * b;
            std::vector<std::string> got;
            for (int k = 0; k <= p.Degree(); ++k) {
                const BigInt* c = p.Coef(k);
                got.push_back(
                    c ? std::to_string(c->flags) + ":" +
                            std::string(reinterpret_cast<const char*>(c->magnitude), c->length)
                      : "0:" + std::string(1, '\0'));
            }
            EXPECT_EQ(got, RecordProduct(a, b)) << width;
        }
        EXPECT_EQ(Text(Poly({1, 1}) * Poly({-1, 1})), "list(list(2,1),list(0,-1))");
        EXPECT_EQ(Text(Poly({-255, 0, 65535}) * Poly({257, 0, -65537})),
                  "list(list(4,-4294967295),list(2,33554430),list(0,-65535))");
    });
}

TEST_F(FactorTest, ReductionsBeforeTheModularSearch) {
    EXPECT_EQ(CasDivideBySmallPrime(3), 1);
    EXPECT_EQ(CasDivideBySmallPrime(6), 3);
    EXPECT_EQ(CasDivideBySmallPrime(4), 2);
    EXPECT_EQ(CasDivideBySmallPrime(53 * 59), 1);  // no prime up to 47 divides
    CasWithErrorLevel([] {
        int split = 0;
        // x^4 - 1 in x^2, x^3 + x loses its factor x, -x^2 + 1 gives -1 first.
        std::vector<CasIntPoly> fs = CasFactorIntegerPolyDense(Poly({-1, 0, 0, 0, 1}), 1, &split);
        EXPECT_EQ(fs.size(), 3u);
        fs = CasFactorIntegerPolyDense(Poly({0, 1, 0, 1}), 1, &split);
        ASSERT_EQ(fs.size(), 2u);
        EXPECT_EQ(Text(fs[0]), "list(list(1,1))");
        fs = CasFactorIntegerPolyDense(Poly({1, 0, -1}), 1, &split);
        ASSERT_EQ(fs.size(), 3u);
        EXPECT_EQ(Text(fs[0]), "list(list(0,-1))");
        // x^4 + 1 splits into two quadratics modulo every prime, never over
        // the integers.
        fs = CasFactorIntegerPolyDense(Poly({1, 0, 0, 0, 1}), 1, &split);
        EXPECT_EQ(fs.size(), 1u);
        EXPECT_EQ(split, 0);
    });
}

TEST_F(FactorTest, HeldPowersOfOneBaseAreWrittenThroughTheLowest) {
    // Exponents an integer apart make the sum a polynomial in the lowest
    // power, which the driver then factors; other exponents and other bases
    // stay apart.
    const struct {
        const char* in;
        const char* shifted;
        const char* factored;
    } cases[] = {
        {"plus(pow(2,plus(x,1)),pow(2,x))", "plus(times(2,pow(2,x)),pow(2,x))", "times(3,pow(2,x))"},
        {"plus(pow(2,plus(x,-1)),pow(2,x))", "plus(pow(2,plus(-1,x)),times(2,pow(2,plus(-1,x))))",
         "times(3,pow(2,plus(-1,x)))"},
        {"plus(pow(3,plus(x,2)),pow(3,plus(x,1)),pow(3,x),1)",
         "plus(1,times(3,pow(3,x)),times(9,pow(3,x)),pow(3,x))", "plus(1,times(13,pow(3,x)))"},
        {"plus(pow(2,plus(x,rat(1,2))),pow(2,x))", "plus(pow(2,plus(rat(1,2),x)),pow(2,x))",
         "plus(pow(2,plus(rat(1,2),x)),pow(2,x))"},
        {"plus(pow(2,plus(x,1)),pow(3,x))", "plus(pow(2,plus(1,x)),pow(3,x))",
         "plus(pow(2,plus(1,x)),pow(3,x))"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunStep(CasShiftCommonPowers, c.in), c.shifted) << c.in;
        EXPECT_EQ(RunStep(CasFactorExpr, c.in), c.factored) << c.in;
    }
}

TEST_F(FactorTest, SixteenLinearFactorsStayWhole) {
    // (x-1)(x-2)...(x-16): every usable prime gives 16 modular factors, more
    // than the subsets are formed for, so the polynomial comes back whole.
    CasWithErrorLevel([] {
        CasIntPoly f = Poly({1});
        for (int k = 1; k <= 16; ++k) f = f * Poly({-k, 1});
        const CasPrimeChoice c = CasChooseFactorPrimeDense(f, nullptr);
        EXPECT_GE(c.prime, 17);  // 3 to 13 give repeated factors
        EXPECT_EQ(c.factors.size(), 16u);
        EXPECT_TRUE(c.degrees.empty());
        int split = 0;
        EXPECT_EQ(CasFactorIntegerPolyDense(f, 1, &split).size(), 1u);
    });
}

TEST_F(FactorTest, EvaluationPointSearchIsBounded) {
    // The leading coefficient in x vanishes at y = 1 .. 21, every point the
    // search visits: the polynomial comes back whole instead of the search
    // running on.
    Eval("1");
    const auto before = CurrentKernelUsage();
    std::string out;
    const int raised = CasWithErrorLevel([&] {
        std::string lc = "times(";
        for (int k = 1; k <= 21; ++k) lc += "plus(y,-" + std::to_string(k) + "),";
        lc.back() = ')';
        ExprNode* f = CasExpandForTerms(Build("plus(times(" + lc + ",pow(x,22)),1)"));
        ExprNode* whole = CasCopyTree(f);
        ExprNode* r = CasFactorMultivariate(f, CasVarsOf(f));
        out = Write(r) == Write(whole) ? "whole" : Write(r);
        CasFreeTree(r);
        CasFreeTree(whole);
    });
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(out, "whole");
    EXPECT_EQ(CurrentKernelUsage(), before);
}

// The factors of r holding a variable, counted with multiplicity; 0 when r
// does not multiply back to f.
int FactorsIfProduct(const ExprNode* r, const ExprNode* f) {
    ExprNode* diff = CasExpandForTerms(CasSub(CasCopyTree(r), CasCopyTree(f)));
    const bool same = CasIsZero(diff);
    CasFreeTree(diff);
    if (!same) return 0;
    int count = 0;
    auto one = [&](const ExprNode* g) {
        if (g->kind == kExprPower && g->args.rest->node->kind == kExprInteger)
            count += CasBigToInt32(g->args.rest->node->integer);
        else if (!CasIsNumber(g))
            ++count;
        return false;
    };
    if (r->kind == kExprTimes)
        CasForSomeArg(r, one);
    else
        one(r);
    return count;
}

TEST_F(FactorTest, LiftingInSeveralVariablesFindsEveryFactor) {
    const struct {
        const char* product;
        int factors;
    } cases[] = {
        // Leading coefficients y and z in x, one to each factor.
        {"times(plus(times(y,pow(x,2)),z),plus(times(z,pow(x,3)),y,1))", 2},
        // y^2: one y to each of two factors; the third leads with 1.
        {"times(plus(times(y,x),1),plus(times(y,x),2),plus(x,y))", 3},
        // The leading coefficient's integer content 8 is shared out.
        {"times(plus(times(2,x,y),3),plus(times(4,x,pow(y,2)),times(-5,x),1))", 2},
        {"times(plus(x,y,z),plus(x,times(-1,y,z),1),plus(times(x,y,z),1))", 3},
        // Coefficients past one modulus (near 2^60) are joined from two.
        {"times(plus(pow(x,2),times(123456789012345678901,y),1),"
         "plus(x,times(-98765432109876543210,pow(y,2)),7))",
         2},
        // A leading coefficient whose values at the points pass 2^64.
        {"times(plus(pow(x,2),times(123456789012345678901,y),1),"
         "plus(times(x,y),times(-98765432109876543210,x),7))",
         2},
        {"plus(pow(x,2),pow(y,2),1)", 1},
    };
    Eval("1");
    const auto before = CurrentKernelUsage();
    for (const auto& c : cases) {
        int lifted = -1, inY = -1;
        const int raised = CasWithErrorLevel([&] {
            ExprNode* f = CasExpandForTerms(CasEvaluate(Build(c.product)));
            ExprNode* r = CasFactorMultivariate(CasCopyTree(f), CasVarsOf(f));
            lifted = FactorsIfProduct(r, f);
            CasFreeTree(r);
            // The same in y through the whole driver: y leads the lifting.
            ExprNode* y = Build("y");
            r = CasFactorInVar(CasCopyTree(f), y);
            inY = FactorsIfProduct(r, f);
            EXPECT_EQ(CasSolveGlobals().factorMainVar, nullptr);
            CasFreeTree(r);
            CasFreeTree(y);
            CasFreeTree(f);
        });
        EXPECT_EQ(raised, 0) << c.product;
        EXPECT_EQ(lifted, c.factors) << c.product;
        EXPECT_EQ(inY, c.factors) << c.product;
    }
    EXPECT_EQ(CurrentKernelUsage(), before);
}

TEST_F(FactorTest, SquareFreePartsInSeveralVariables) {
    CasWithErrorLevel([] {
        // 3 (x + y)^2 (x - y z + 2)^3 (x y + 1)
        ExprNode* f = CasExpandForTerms(CasEvaluate(Build(
            "times(3,pow(plus(x,y),2),pow(plus(x,times(-1,y,z),2),3),plus(times(x,y),1))")));
        ExprNode* out = nullptr;
        ASSERT_TRUE(CasMultiSquareFree(f, &out));
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(FactorsIfProduct(out, f), 6);
        CasFreeTree(out);
        CasFreeTree(f);
        f = CasEvaluate(Build("plus(pow(x,2),pow(y,2),1)"));
        EXPECT_TRUE(CasMultiSquareFree(f, &out));
        EXPECT_EQ(out, nullptr);
        CasFreeTree(f);
    });
}

}  // namespace
}  // namespace tl::test
