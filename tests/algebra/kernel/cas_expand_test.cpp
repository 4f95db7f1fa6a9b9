#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "algebra/kernel/big_int.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_expand.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_state.h"
#include "kernel_usage.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;
using test::Write;

using CasExpandTest = test::KernelTest;

std::string Full(const char* text) {
    return Write(CasExpandFull(Build(text)));
}
std::string ForTerms(const char* text) {
    return Write(CasExpandForTerms(Build(text)));
}

struct Case {
    const char* in;
    const char* full;
    const char* forTerms;
};

TEST_F(CasExpandTest, FullAndTermListExpansion) {
    const Case cases[] = {
        {"pow(plus(x,1),2)", "plus(1,times(2,x),pow(x,2))", "plus(1,times(2,x),pow(x,2))"},
        {"times(plus(a,b),plus(c,d))", "plus(times(d,b),times(d,a),times(c,b),times(c,a))",
         "plus(times(d,b),times(d,a),times(c,b),times(c,a))"},
        {"pow(times(2,x),3)", "times(8,pow(x,3))", "times(8,pow(x,3))"},
        // Exponents of 256 and more are left alone.
        {"pow(plus(x,1),300)", "pow(plus(1,x),300)", "pow(plus(1,x),300)"},
        {"pow(plus(x,1),255)", "", ""},
        // Negative powers only in full expansion.
        {"pow(plus(x,1),-2)", "pow(plus(1,times(2,x),pow(x,2)),-1)", "pow(plus(1,x),-2)"},
        // The integral part of a rational exponent is split off.
        {"pow(x,rat(7,2))", "times(pow(x,3),pow(x,rat(1,2)))", "pow(x,rat(7,2))"},
        {"pow(x,rat(-3,2))", "times(pow(x,-2),pow(x,rat(1,2)))", "pow(x,rat(-3,2))"},
        {"pow(x,rat(1,2))", "pow(x,rat(1,2))", "pow(x,rat(1,2))"},
        {"pow(plus(x,1),rat(3,2))", "times(plus(1,x),pow(plus(1,x),rat(1,2)))",
         "pow(plus(1,x),rat(3,2))"},
        {"abs(pow(plus(x,1),2))", "abs(plus(1,times(2,x),pow(x,2)))",
         "abs(plus(1,times(2,x),pow(x,2)))"},
        // Logarithms of 0 and 1 in full expansion only.
        {"ln(1)", "0", "ln(1)"},
        {"log(0)", "err(201)", "log(0)"},
        {"times(x,ln(0))", "err(201)", "times(ln(0),x)"},
    };
    for (const Case& c : cases) {
        if (!*c.full) continue;
        EXPECT_EQ(Full(c.in), c.full) << c.in;
        EXPECT_EQ(ForTerms(c.in), c.forTerms) << c.in;
    }
    // (x + 1)^255 has 256 terms, the last one x^255.
    ExprNode* big = CasExpandFull(Build("pow(plus(x,1),255)"));
    ASSERT_EQ(big->kind, kExprPlus);
    EXPECT_EQ(big->argc, 256);
    CasFreeTree(big);
}

// Walks an expanded polynomial in x, y and z with integer coefficients into
// one coefficient per monomial; false for anything else.
using Monomials = std::map<std::array<int, 3>, std::int64_t>;

bool AddTerm(const ExprNode* t, Monomials& out) {
    std::int64_t c = 1;
    std::array<int, 3> e{};
    auto factor = [&](const ExprNode* f) {
        int power = 1;
        if (f->kind == kExprInteger) {
            c *= CasBigToInt32(f->integer);
            return true;
        }
        if (f->kind == kExprPower) {
            if (f->args.rest->node->kind != kExprInteger) return false;
            power = CasBigToInt32(f->args.rest->node->integer);
            f = f->args.first;
        }
        if (f->kind != kExprName || f->name.text[1] != '\0') return false;
        const char n = f->name.text[0];
        if (n < 'x' || n > 'z') return false;
        e[n - 'x'] += power;
        return true;
    };
    if (t->kind == kExprTimes) {
        if (!factor(t->args.first)) return false;
        for (const ArgCell* a = t->args.rest; a; a = a->next)
            if (!factor(a->node)) return false;
    } else if (!factor(t)) {
        return false;
    }
    out[e] += c;
    return true;
}

bool Walk(const ExprNode* tree, Monomials& out) {
    if (tree->kind != kExprPlus) return AddTerm(tree, out);
    if (!AddTerm(tree->args.first, out)) return false;
    for (const ArgCell* a = tree->args.rest; a; a = a->next)
        if (!AddTerm(a->node, out)) return false;
    return true;
}

TEST_F(CasExpandTest, ExpansionsAgreeWithTheOracleTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/expand_cases.txt");
    ASSERT_TRUE(in) << "tests/data/expand_cases.txt";
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        const auto bar = line.find(" | ");
        ASSERT_NE(bar, std::string::npos) << line;
        const std::string tree = line.substr(0, bar);
        Monomials want;
        std::istringstream terms(line.substr(bar + 3));
        std::string part;
        while (std::getline(terms, part, ';')) {
            std::istringstream f(part);
            std::int64_t c = 0;
            std::array<int, 3> e{};
            f >> c >> e[0] >> e[1] >> e[2];
            if (c) want[e] = c;
        }
        ExprNode* result = CasExpandFull(Build(tree));
        Monomials got;
        ASSERT_TRUE(Walk(result, got)) << tree << " gave " << Write(result);
        std::erase_if(got, [](const auto& m) { return m.second == 0; });
        EXPECT_EQ(got, want) << tree << " gave " << Write(result);
        // Fully expanded: no monomial twice.
        EXPECT_EQ(result->kind == kExprPlus ? result->argc : 1,
                  std::max<std::size_t>(want.size(), 1))
            << tree;
        CasFreeTree(result);
        ++cases;
    }
    EXPECT_EQ(cases, 300);
}

TEST_F(CasExpandTest, TheModeIsSetForTheWorkAndRestored) {
    CasSetExpandMode(kCasExpandForTerms);
    CasFreeTree(CasExpandFull(Build("pow(plus(x,1),-2)")));
    EXPECT_EQ(CasGetExpandMode(), kCasExpandForTerms);
    CasFreeTree(CasDistributeAll(Build("times(x,plus(y,1))"), false));
    EXPECT_EQ(CasGetExpandMode(), kCasExpandForTerms);
    CasResetComputationModes();  // the per-computation reset
    EXPECT_EQ(CasGetExpandMode(), kCasExpandNone);
}

TEST_F(CasExpandTest, DistributeAllWorksBottomUpAndCanKeepTheSmallerForm) {
    auto distribute = [](const char* text, bool keepSmaller) {
        return Write(CasDistributeAll(CasEvaluate(Build(text)), keepSmaller));
    };
    EXPECT_EQ(distribute("times(x,plus(y,1))", false), "plus(times(y,x),x)");
    EXPECT_EQ(distribute("sin(times(x,plus(y,1)))", false), "sin(plus(times(y,x),x))");
    EXPECT_EQ(distribute("times(plus(a,b),plus(c,d))", false),
              "plus(times(d,b),times(d,a),times(c,b),times(c,a))");
    EXPECT_EQ(distribute("times(plus(a,b),plus(c,d))", true), "times(plus(d,c),plus(b,a))");
    EXPECT_EQ(distribute("times(2,plus(x,1))", true), "plus(2,times(2,x))");
}

TEST_F(CasExpandTest, SumTermsExpandProductsAndPowersHoldingSums) {
    auto sumTerms = [](const char* text) {
        return Write(CasExpandSumTerms(CasEvaluate(Build(text))));
    };
    EXPECT_EQ(sumTerms("plus(times(x,plus(x,1)),pow(plus(y,1),2),z)"),
              "plus(1,z,times(2,y),pow(y,2),x,pow(x,2))");
    // Elements are rewritten as sums: a power element stays.
    EXPECT_EQ(sumTerms("list(plus(times(x,plus(x,1)),1),pow(plus(y,1),2))"),
              "list(plus(1,x,pow(x,2)),pow(plus(1,y),2))");
    EXPECT_EQ(sumTerms("eq(plus(times(x,plus(x,1)),1),plus(y,pow(plus(y,1),2)))"),
              "eq(plus(1,x,pow(x,2)),plus(1,times(3,y),pow(y,2)))");
    EXPECT_EQ(sumTerms("times(x,plus(x,1))"), "times(plus(1,x),x)");  // not a sum
}

TEST_F(CasExpandTest, ExpansionLeavesNoMemoryBehind) {
    CasFreeTree(CasExpandFull(Build("pow(plus(x,1),2)")));  // the heap is made on first use
    const auto before = test::CurrentKernelUsage();
    for (const char* text :
         {"pow(plus(x,y,1),3)", "times(plus(a,b),plus(c,d),plus(a,-1))", "pow(plus(x,1),-3)",
          "pow(plus(x,1),rat(5,2))", "times(x,ln(0))", "pow(plus(x,1),300)"})
        CasFreeTree(CasExpandFull(Build(text)));
    CasFreeTree(CasDistributeAll(Build("times(plus(a,b),plus(c,d))"), true));
    EXPECT_EQ(test::CurrentKernelUsage(), before);
}

}  // namespace
}  // namespace tl
