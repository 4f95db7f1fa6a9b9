#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_partial_fractions.h"
#include "algebra/kernel/cas_poly_ext_gcd.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_product.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_term_list.h"
#include "algebra/kernel/cas_term_list_convert.h"
#include "algebra/kernel/cas_tree_search.h"
#include "algebra/kernel/cas_tree_walk.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

std::vector<ExprNode*> ArgsOf(const ExprNode* node) {
    std::vector<ExprNode*> out;
    if (!CasHasArgs(node)) return out;
    out.push_back(node->args.first);
    for (const ArgCell* c = node->args.rest; c; c = c->next) out.push_back(c->node);
    return out;
}

bool IsNegativeIntegerPower(const ExprNode* f) {
    return f->kind == kExprPower && f->args.rest->node->kind == kExprInteger &&
           CasIntegerSignCompare(f->args.rest->node, 0) < 0;
}

// --- doubles of the algebra services ----------------------------------------------

// Numerator and denominator of a product or power: negative integer powers
// and the denominators of rational coefficients go below.
void SplitNumDen(ExprNode* expr, ExprNode** num, ExprNode** den) {
    std::vector<ExprNode*> factors;
    if (expr->kind == kExprTimes)
        factors = ArgsOf(expr);
    else
        factors.push_back(expr);
    ExprNode* n = CasIntegerFromByte(1);
    ExprNode* d = CasIntegerFromByte(1);
    for (const ExprNode* f : factors) {
        if (IsNegativeIntegerPower(f)) {
            d = CasMul(d, CasEvaluate(CasNewNode2(
                              kExprPower, CasCopyTree(f->args.first),
                              CasMul(CasInteger(-1), CasCopyTree(f->args.rest->node)))));
        } else if (f->kind == kExprRational) {
            n = CasMul(n, CasCopyTree(f->args.first));
            d = CasMul(d, CasCopyTree(f->args.rest->node));
        } else {
            n = CasMul(n, CasCopyTree(f));
        }
    }
    CasFreeTree(expr);
    *num = n;
    *den = d;
}

// Factoring by trial division over a table of irreducible factors.
std::vector<std::string> gFactorTable;
// When set, a factor found twice is given as two equal factors, not a power.
bool gRepeatFactors = false;

bool IsZeroTree(const ExprNode* t) {
    return CasIsZero(t);
}

ExprNode* FactorByTable(ExprNode* expr, const ExprNode* var) {
    std::vector<ExprNode*> found;
    ExprNode* rest = CasExpandForTerms(expr);
    for (const std::string& text : gFactorTable) {
        ExprNode* f = CasEvaluate(Build(text));
        int k = 0;
        for (;;) {
            ExprNode* rem = nullptr;
            ExprNode* m = nullptr;
            ExprNode* q = CasPolyPseudoDivide(CasCopyTree(rest), CasCopyTree(f), var, &rem, &m);
            const bool divides = IsZeroTree(rem) && !CasIsZero(q);
            CasFreeTree(rem);
            if (!divides) {
                CasFreeTree(q);
                CasFreeTree(m);
                break;
            }
            CasFreeTree(rest);
            rest = CasExpandForTerms(CasDiv(q, m));
            ++k;
        }
        if (k == 0) {
            CasFreeTree(f);
        } else if (gRepeatFactors) {
            for (int i = 0; i < k; ++i) found.push_back(CasCopyTree(f));
            CasFreeTree(f);
        } else {
            found.push_back(k == 1 ? f : CasEvaluate(CasNewNode2(kExprPower, f, CasInteger(k))));
        }
    }
    if (found.empty()) return rest;
    ExprNode* product = CasNewLeaf(kExprTimes, static_cast<int>(found.size()) + 1);
    product->args.first = rest;
    ArgCell* tail = nullptr;
    for (std::size_t i = found.size(); i-- > 0;) tail = CasNewArgCell(found[i], tail);
    product->args.rest = tail;
    // Equal factors stay apart when asked to: no evaluation joins them.
    return gRepeatFactors ? product : CasEvaluate(product);
}

int DegreeByTermList(const ExprNode* expr, const ExprNode* var) {
    ExprNode* list = CasPolyTermList(CasCopyTree(expr), var);
    const int degree = CasTermListIsEmpty(list) ? -1 : CasTermListDegree(list);
    CasFreeTree(list);
    return degree;
}

class CasPartialFractionsTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        gFactorTable.clear();
        gRepeatFactors = false;
        CasSetSolveServices({.splitNumDen = SplitNumDen,
                             .factorInVar = FactorByTable,
                             .degreeIn = DegreeByTermList});
    }
};

std::string Take(ExprNode* t) {
    std::string s = Write(t);
    CasFreeTree(t);
    return s;
}

std::string Expand(const std::string& text, const char* var = "x") {
    ExprNode* v = Build(var);
    ExprNode* r = CasExpandStep(CasEvaluate(Build(text)), v);
    CasFreeTree(v);
    return Take(r);
}

std::string Evaluated(const std::string& text) {
    return Take(CasEvaluate(Build(text)));
}

struct Case {
    const char* in;
    const char* out;  // evaluated before comparing
    std::vector<std::string> factors;
    const char* var = "x";
};

TEST_F(CasPartialFractionsTest, DecomposesOverTheFactorsOfTheDenominator) {
    const Case cases[] = {
        {"times(plus(pow(x,2),1),pow(plus(pow(x,2),-1),-1))",
         "plus(1,pow(plus(x,-1),-1),times(-1,pow(plus(x,1),-1)))",
         {"plus(x,-1)", "plus(x,1)"}},
        {"times(pow(x,-2),pow(plus(x,1),-1))",
         "plus(pow(x,-2),times(-1,pow(x,-1)),pow(plus(x,1),-1))",
         {"x", "plus(x,1)"}},
        {"times(plus(times(2,x),3),pow(plus(x,1),-2))",
         "plus(times(2,pow(plus(x,1),-1)),pow(plus(x,1),-2))",
         {"plus(x,1)"}},
        {"times(x,pow(plus(x,times(-1,a)),-1))",
         "plus(1,times(a,pow(plus(x,times(-1,a)),-1)))",
         {"plus(x,times(-1,a))"}},
        // In a, x/(x - a) has nothing to split.
        {"times(x,pow(plus(x,times(-1,a)),-1))",
         "times(x,pow(plus(x,times(-1,a)),-1))",
         {"plus(x,times(-1,a))"},
         "a"},
        // A constant in the denominator stays a coefficient.
        {"times(rat(1,3),pow(plus(pow(x,2),-1),-1))",
         "plus(times(rat(1,6),pow(plus(x,-1),-1)),times(rat(-1,6),pow(plus(x,1),-1)))",
         {"plus(x,-1)", "plus(x,1)"}},
        // A sum is decomposed term by term.
        {"plus(times(plus(pow(x,2),1),pow(plus(pow(x,2),-1),-1)),times(pow(x,-2),pow(plus(x,1),-1))"
         ")",
         "plus(1,pow(plus(x,-1),-1),times(-1,pow(plus(x,1),-1)),pow(x,-2),times(-1,pow(x,-1)),"
         "pow(plus(x,1),-1))",
         {"x", "plus(x,-1)", "plus(x,1)"}},
        // Polynomials and expressions without x come back as they are.
        {"plus(pow(x,2),times(3,x),1)", "plus(pow(x,2),times(3,x),1)", {}},
        {"times(y,pow(plus(y,1),-1))", "times(y,pow(plus(y,1),-1))", {"plus(y,1)"}},
    };
    for (const Case& c : cases) {
        gFactorTable = c.factors;
        EXPECT_EQ(Expand(c.in, c.var), Evaluated(c.out)) << c.in << " in " << c.var;
    }
}

TEST_F(CasPartialFractionsTest, LargeTreesHoldingAbsAreLeftAlone) {
    gFactorTable = {"plus(x,-1)", "plus(x,1)"};
    const std::string big =
        "plus(abs(x),times(plus(pow(x,2),1),pow(plus(pow(x,2),-1),-1)),times(3,pow(x,5)),"
        "times(7,pow(x,4)),sin(x))";
    ExprNode* e = CasEvaluate(Build(big));
    ASSERT_GT(CasTreeSize(e), 20);
    const std::string before = Write(e);
    CasFreeTree(e);
    EXPECT_EQ(Expand(big), before);
    // A small one is decomposed: abs(x) itself is kept as a term.
    EXPECT_EQ(Expand("plus(abs(x),times(plus(pow(x,2),1),pow(plus(pow(x,2),-1),-1)))"),
              Evaluated("plus(abs(x),1,pow(plus(x,-1),-1),times(-1,pow(plus(x,1),-1)))"));
}

TEST_F(CasPartialFractionsTest, WithoutFactoringTheDenominatorStaysWhole) {
    CasSetSolveServices({.factorInVar = [](ExprNode* e, const ExprNode*) { return e; }});
    EXPECT_EQ(Expand("times(plus(pow(x,2),1),pow(plus(pow(x,2),-1),-1))"),
              Evaluated("plus(1,times(2,pow(plus(pow(x,2),-1),-1)))"));
}

TEST_F(CasPartialFractionsTest, RepeatedFactorsThatAreNotCoprimeKeepTheFraction) {
    // (x + 1)^2 given as (x + 1)(x + 1): their gcd is x + 1, so splitting
    // over them would divide by zero; the fraction is kept instead.
    gFactorTable = {"plus(x,1)"};
    gRepeatFactors = true;
    EXPECT_EQ(Expand("times(plus(times(2,x),3),pow(plus(x,1),-2))"),
              Evaluated("times(plus(times(2,x),3),pow(plus(pow(x,2),times(2,x),1),-1))"));
}

TEST_F(CasPartialFractionsTest, LinearFactorsGiveOneNumberPerPower) {
    // Over linear integer factors the numbers are worked out in machine
    // words; past a word the general split takes over with the same answer.
    const Case cases[] = {
        {"times(plus(times(2,pow(x,2)),3),pow(plus(x,-1),-2),pow(plus(x,2),-1))",
         "plus(times(rat(11,9),pow(plus(x,2),-1)),times(rat(7,9),pow(plus(x,-1),-1)),"
         "times(rat(5,3),pow(plus(x,-1),-2)))",
         {"plus(x,-1)", "plus(x,2)"}},
        {"times(3,pow(plus(times(2,x),-1),-1),pow(plus(times(3,x),2),-1))",
         "plus(times(rat(-9,7),pow(plus(times(3,x),2),-1)),"
         "times(rat(6,7),pow(plus(times(2,x),-1),-1)))",
         {"plus(times(2,x),-1)", "plus(times(3,x),2)"}},
        {"times(plus(times(rat(1,2),x),1),pow(plus(x,-1),-1),pow(plus(x,1),-1))",
         "plus(times(rat(3,4),pow(plus(x,-1),-1)),times(rat(-1,4),pow(plus(x,1),-1)))",
         {"plus(x,-1)", "plus(x,1)"}},
        // A coefficient past the words read.
        {"times(20000000,pow(plus(x,-1),-1),pow(plus(x,1),-1))",
         "plus(times(10000000,pow(plus(x,-1),-1)),times(-10000000,pow(plus(x,1),-1)))",
         {"plus(x,-1)", "plus(x,1)"}},
        // Words that overflow on the way.
        {"times(16000000,pow(x,2),pow(plus(x,-16000000),-1),pow(plus(x,16000000),-1),"
         "pow(plus(x,-1),-1))",
         "plus(times(rat(128000000000000,16000001),pow(plus(x,16000000),-1)),"
         "times(rat(-16000000,255999999999999),pow(plus(x,-1),-1)),"
         "times(rat(128000000000000,15999999),pow(plus(x,-16000000),-1)))",
         {"plus(x,-16000000)", "plus(x,16000000)", "plus(x,-1)"}},
    };
    for (const Case& c : cases) {
        gFactorTable = c.factors;
        EXPECT_EQ(Expand(c.in, c.var), Evaluated(c.out)) << c.in;
    }
}

// The modes in which the factoring was asked, in order.
std::vector<int> gFactorModes;

// Over the radicals (any mode but 0) the double marks its answer with a
// radical constant, as the real factoring of x^3 + 2 brings in 2^(1/3).
ExprNode* FactorMarkingRadicals(ExprNode* expr, const ExprNode* var) {
    const int mode = CasPartialFracMode();
    gFactorModes.push_back(mode);
    ExprNode* f = FactorByTable(expr, var);
    if (mode == 0) return f;
    ExprNode* marked = CasNewNode2(kExprTimes, Build("pow(2,rat(1,3))"), Build("pow(2,rat(-1,3))"));
    CasAppendArg(marked, f);
    return marked;
}

TEST_F(CasPartialFractionsTest, RationalIntegrationSplitsOverTheRationalsPastDegreeTwo) {
    CasSetSolveServices({.splitNumDen = SplitNumDen,
                         .factorInVar = FactorMarkingRadicals,
                         .degreeIn = DegreeByTermList});
    gFactorTable = {"plus(x,1)", "plus(pow(x,3),2)"};
    CasSetPartialFracMode(2);
    const std::string split = Expand("times(pow(plus(x,1),-1),pow(plus(pow(x,3),2),-1))");
    EXPECT_EQ(CasPartialFracMode(), 2);
    ASSERT_GE(gFactorModes.size(), 2u);
    EXPECT_EQ(gFactorModes[0], 2);
    EXPECT_EQ(gFactorModes[1], 0);  // asked again over the rationals
    EXPECT_EQ(split, Evaluated("plus(pow(plus(x,1),-1),times(-1,pow(plus(pow(x,3),2),-1),"
                               "plus(1,times(-1,x),pow(x,2))))"));
    // Factors of degree 2 at most keep the answer over the radicals.
    gFactorModes.clear();
    gFactorTable = {"plus(x,1)", "plus(x,-1)"};
    EXPECT_EQ(Expand("pow(plus(pow(x,2),-1),-1)"),
              Evaluated("plus(times(rat(1,2),pow(plus(x,-1),-1)),times(rat(-1,2),pow(plus(x,1),-1)))"));
    for (int m : gFactorModes) EXPECT_NE(m, 1);  // every split of the integration in its mode
    CasSetPartialFracMode(0);
    // Outside rational integration the split asks once, over the radicals.
    gFactorModes.clear();
    Expand("pow(plus(pow(x,2),-1),-1)");
    for (int m : gFactorModes) EXPECT_EQ(m, 1);
    EXPECT_EQ(CasPartialFracMode(), 0);
}

TEST_F(CasPartialFractionsTest, FreesWhatItTakes) {
    gFactorTable = {"x", "plus(x,1)"};
    // Warm the pools, so that their blocks exist before the count.
    Expand("times(plus(x,2),pow(x,-2),pow(plus(x,1),-1))");
    const test::KernelUsage before = test::CurrentKernelUsage();
    Expand("times(plus(x,2),pow(x,-2),pow(plus(x,1),-1))");
    gRepeatFactors = true;
    Expand("times(plus(x,2),pow(plus(x,1),-2))");
    EXPECT_EQ(test::CurrentKernelUsage(), before);
}

// --- the sympy table ---------------------------------------------------------------

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, sep)) out.push_back(item);
    return out;
}

// Dense coefficients from the highest degree, as a tree text in x.
std::string PolyText(const std::string& dense) {
    const std::vector<std::string> c = Split(dense, ',');
    std::string text = "plus(0";
    for (std::size_t i = 0; i < c.size(); ++i)
        text += ",times(" + c[i] + ",pow(x," + std::to_string(c.size() - 1 - i) + "))";
    return text + ")";
}

std::string RationalText(const std::string& pq) {
    const std::vector<std::string> parts = Split(pq, '/');
    return parts[1] == "1" ? parts[0] : "rat(" + parts[0] + "," + parts[1] + ")";
}

bool DividesExactly(const ExprNode* f, const ExprNode* base, const ExprNode* x) {
    ExprNode* rem = nullptr;
    ExprNode* m = nullptr;
    CasFreeTree(
        CasPolyPseudoDivide(CasExpandForTerms(CasCopyTree(base)), CasCopyTree(f), x, &rem, &m));
    const bool exact = CasIsZero(rem);
    CasFreeTree(rem);
    CasFreeTree(m);
    return exact;
}

// The proper fractions among the terms of r, each checked to be a numerator
// of lower degree over a power of one of the irreducible factors.
int ProperFractionTerms(const ExprNode* r, const std::vector<std::string>& factors,
                        const ExprNode* x, std::string* fault) {
    std::vector<ExprNode*> terms;
    if (r->kind == kExprPlus)
        terms = ArgsOf(r);
    else
        terms.push_back(const_cast<ExprNode*>(r));
    int count = 0;
    for (const ExprNode* t : terms) {
        std::vector<ExprNode*> parts;
        if (t->kind == kExprTimes)
            parts = ArgsOf(t);
        else
            parts.push_back(const_cast<ExprNode*>(t));
        const ExprNode* base = nullptr;
        int bases = 0;
        ExprNode* numerator = CasIntegerFromByte(1);
        for (const ExprNode* p : parts) {
            if (!CasOccurs(x, p)) continue;
            if (IsNegativeIntegerPower(p)) {
                base = p->args.first;
                ++bases;
            } else {
                numerator = CasMul(numerator, CasCopyTree(p));
            }
        }
        if (bases == 0) {
            CasFreeTree(numerator);
            continue;
        }
        ++count;
        bool irreducible = false;
        for (const std::string& f : factors) {
            ExprNode* ft = CasEvaluate(Build(f));
            irreducible |=
                DegreeByTermList(ft, x) == DegreeByTermList(base, x) && DividesExactly(ft, base, x);
            CasFreeTree(ft);
        }
        if (bases > 1 || !irreducible ||
            DegreeByTermList(numerator, x) >= DegreeByTermList(base, x))
            *fault = "term " + Write(t);
        CasFreeTree(numerator);
    }
    return count;
}

TEST_F(CasPartialFractionsTest, AgreesWithSympyApart) {
    std::ifstream in(TL_TEST_DATA_DIR "/partial_fraction_cases.txt");
    std::string line;
    int checked = 0;
    ExprNode* x = Build("x");
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string num, den, factorText, points;
        int terms = 0;
        fields >> num >> den >> factorText >> terms >> points;
        gFactorTable.clear();
        for (const std::string& f : Split(factorText, ';'))
            gFactorTable.push_back(PolyText(Split(f, '^')[0]));
        ExprNode* r = CasExpandStep(
            CasEvaluate(Build("times(" + PolyText(num) + ",pow(" + PolyText(den) + ",-1))")), x);
        for (const std::string& point : Split(points, ';')) {
            const std::vector<std::string> xv = Split(point, ':');
            ExprNode* at = CasEvaluate(Build(RationalText(xv[0])));
            const std::string value = Take(CasSubstituteEvaluate(CasCopyTree(r), x, at));
            EXPECT_EQ(value, Evaluated(RationalText(xv[1])))
                << line << "\n at " << xv[0] << " of " << Write(r);
            CasFreeTree(at);
        }
        std::string fault;
        EXPECT_EQ(ProperFractionTerms(r, gFactorTable, x, &fault), terms) << line << "\n"
                                                                          << Write(r);
        EXPECT_EQ(fault, "") << line << "\n" << Write(r);
        CasFreeTree(r);
        ++checked;
    }
    CasFreeTree(x);
    EXPECT_GE(checked, 40);
}

}  // namespace
}  // namespace tl
