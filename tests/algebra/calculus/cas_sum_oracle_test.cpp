// Sums, products and recurrences against sympy: tests/data/sum_cases.txt,
// made by tools/gen_sum_cases.py. A closed form the engine answers must take
// sympy's exact values at n = 0..12; an rSolve answer must give the terms
// the recurrence gives when iterated from its conditions. A sum the engine
// leaves unevaluated is not wrong, but each family must answer most cases.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_approx.h"
#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_predicates.h"
#include "algebra/kernel/cas_replace.h"
#include "algebra/kernel/cas_sum.h"
#include "algebra/kernel/cas_tree_search.h"
#include "calculus_fixture.h"
#include "oracle_values.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> f;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);) f.push_back(part);
    return f;
}

std::vector<std::vector<std::string>> ReadLines() {
    std::ifstream in(TL_TEST_DATA_DIR "/sum_cases.txt");
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(Split(line, '|'));
    return lines;
}

// List braces in the fixtures' byte notation.
std::string List(const std::string& inner) {
    return "{7B}" + inner + "{7D}";
}

double Approx(const ExprNode* t) {
    ExprNode* a = CasApproximate(CasCopyTree(t));
    double v = std::nan("");
    if (a->kind == kExprReal) v = ToDouble(a->real);
    CasFreeTree(a);
    return v;
}

class SumOracleTest : public CalculusTest {
protected:
    void SetUp() override {
        CalculusTest::SetUp();
        if (!CasTextBuffer()) ASSERT_GT(CasTextBufferOpen(), 0);
    }

    static ExprNode* Eval(const std::string& typed) {
        std::string failure;
        ExprNode* t = nullptr;
        const int raised = CasWithErrorLevel([&] { t = EvalTyped(Bytes(typed), &failure); });
        EXPECT_EQ(raised, 0) << typed;
        EXPECT_NE(t, nullptr) << typed << ": " << failure;
        return t;
    }

    // The answer at n = m equals the expected exact value.
    static bool AgreesAt(const ExprNode* answer, int m, const std::string& expected) {
        ExprNode* n = CasNewName("n");
        ExprNode* at = CasIntegerFromLong(m);
        ExprNode* got = CasSubstituteEvaluate(CasCopyTree(answer), n, at);
        ExprNode* want = Eval(expected);
        ExprNode* diff = CasSub(CasCopyTree(got), CasCopyTree(want));
        bool same = CasIsZero(diff) != 0;
        if (!same) {
            const double d = Approx(diff), w = Approx(want);
            same = std::fabs(d) <= 1e-9 * std::max(1.0, std::fabs(w));
        }
        for (ExprNode* t : {n, at, got, want, diff}) CasFreeTree(t);
        return same;
    }

    // The closed form at every listed n; false when it was not answered.
    static bool CheckClosedForm(const std::string& typed, const std::string& values, int kind) {
        ExprNode* r = Eval(typed);
        if (!r || CasContainsKind(r, kind) || CasContainsKind(r, kExprError)) {
            CasFreeTree(r);
            return false;
        }
        const std::vector<std::string> v = Split(values, ';');
        for (int m = 0; m < static_cast<int>(v.size()); ++m)
            if (v[m] != "x") EXPECT_TRUE(AgreesAt(r, m, v[m])) << typed << " at n = " << m << ": " << Write(r);
        CasFreeTree(r);
        return true;
    }

    // The right side of the equation for the sequence in an answer list.
    static const ExprNode* SideFor(const ExprNode* answer, const char* name) {
        if (!answer || answer->kind != kExprList || !CasHasArgs(answer)) return nullptr;
        for (int i = 0; i < answer->argc; ++i) {
            const ExprNode* eq = CasNthArg(const_cast<ExprNode*>(answer), i);
            if (eq->kind == kExprEqual && eq->args.first->kind == kExprName &&
                std::string(eq->args.first->name.text, 2) == Bytes(name))
                return eq->args.rest->node;
        }
        return nullptr;
    }

    static void CheckTerms(const ExprNode* side, int first, const std::string& values, const std::string& typed) {
        const std::vector<std::string> v = Split(values, ';');
        for (int j = 0; j < static_cast<int>(v.size()); ++j)
            EXPECT_TRUE(AgreesAt(side, first + j, v[j])) << typed << " term " << first + j << ": " << Write(side);
    }
};

TEST_F(SumOracleTest, SumsAndProductsAgreeWithSympy) {
    int sums = 0, sumsAnswered = 0, finite = 0, finiteAnswered = 0, series = 0, seriesAnswered = 0;
    int products = 0, productsAnswered = 0;
    for (const auto& f : ReadLines()) {
        if (f[0] == "S") {
            ++sums;
            sumsAnswered += CheckClosedForm("{EE51}(" + f[1] + ",k," + f[2] + ",n)", f[3], kExprSigmaSum);
        } else if (f[0] == "P") {
            ++products;
            productsAnswered += CheckClosedForm("{EE52}(" + f[1] + ",k," + f[2] + ",n)", f[3], kExprPiProduct);
        } else if (f[0] == "N") {
            ++finite;
            const std::string typed = "{EE51}(" + f[1] + ",k," + f[2] + "," + f[3] + ")";
            ExprNode* r = Eval(typed);
            if (r && r->kind != kExprSigmaSum) {
                ++finiteAnswered;
                EXPECT_TRUE(AgreesAt(r, 0, f[4])) << typed << ": " << Write(r);
            }
            CasFreeTree(r);
        } else if (f[0] == "I") {
            ++series;
            const std::string typed = "{EE51}(" + f[1] + ",k," + f[2] + ",{EE05})";
            ExprNode* r = Eval(typed);
            if (r && r->kind != kExprSigmaSum) {
                ++seriesAnswered;
                if (f[3] == "inf") {
                    EXPECT_TRUE(CasIsPlusInfinity(r)) << typed << ": " << Write(r);
                } else {
                    const double want = std::stod(f[3]);
                    EXPECT_NEAR(Approx(r), want, 1e-9 * std::max(1.0, std::fabs(want))) << typed << ": " << Write(r);
                }
            }
            CasFreeTree(r);
        }
    }
    std::printf("sums %d/%d, bounded %d/%d, series %d/%d, products %d/%d answered\n", sumsAnswered, sums,
                finiteAnswered, finite, seriesAnswered, series, productsAnswered, products);
    EXPECT_GT(sums, 0);
    EXPECT_GE(sumsAnswered * 10, sums * 8);
    EXPECT_EQ(finiteAnswered, finite);
    EXPECT_GE(seriesAnswered * 10, series * 8);
    EXPECT_GE(productsAnswered * 10, products * 8);
}

TEST_F(SumOracleTest, RecurrenceAnswersGiveTheIteratedTerms) {
    int cases = 0, answered = 0;
    for (const auto& f : ReadLines()) {
        if (f[0] != "R" && f[0] != "Y") continue;
        ++cases;
        const std::vector<std::string> conds = Split(f[2], ';');
        std::string typed;
        if (f[0] == "Y") {
            const std::vector<std::string> recs = Split(f[1], ';');
            typed = "rSolve(" + List(recs[0] + "," + recs[1]) + "," + List(conds[0] + "," + conds[1]) + ")";
        } else {
            typed = "rSolve(" + f[1] + "," + conds[0] + (conds.size() > 1 ? "," + conds[1] : "") + ")";
        }
        ExprNode* r = Eval(typed);
        const ExprNode* a = SideFor(r, "{E436}");
        const ExprNode* b = f[0] == "Y" ? SideFor(r, "{E43B}") : nullptr;
        const int first = std::stoi(f[3]);
        // A recurrence whose roots are not real answers with an error in
        // real mode: not answered.
        if (a && (f[0] == "R" || b) && !CasContainsKind(r, kExprError)) {
            ++answered;
            CheckTerms(a, first, f[4], typed);
            if (b) CheckTerms(b, first, f[5], typed);
        }
        CasFreeTree(r);
    }
    std::printf("recurrences %d/%d answered\n", answered, cases);
    EXPECT_GT(cases, 0);
    EXPECT_GE(answered * 10, cases * 8);
}

}  // namespace
}  // namespace tl::test
