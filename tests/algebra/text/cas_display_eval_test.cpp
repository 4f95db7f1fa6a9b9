// Typed text evaluated and shown: the display form at the end of the whole
// chain, and the property that preparing a result for display keeps its
// value.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/txt_eval_tree.h"
#include "display_fixture.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_real.h"
#include "support/expect_eval.h"

namespace tl::test {
namespace {

class DisplayEvalTest : public DisplayTest {};

struct EvalCase {
    const char* typed;
    // "*" stands for the multiplication sign, "I" for the imaginary unit;
    // other bytes are themselves (e and infinity written as handheld bytes).
    const char* shown;
};

// The readable expectation in handheld bytes.
std::string Handheld(std::string_view shown) {
    std::string out;
    for (char c : shown) {
        if (c == '*')
            out += "\xEE\x92";
        else if (c == 'I')
            out += "\xEE\x01";
        else
            out += c;
    }
    return out;
}

TEST_F(DisplayEvalTest, ResultsAcrossTheKernelsKinds) {
    ExpectEval("1/3+1/6", "1/2");
    const EvalCase cases[] = {
        // Integers, rationals, sums and products.
        {"2+3*4", "14"},
        {"3/6", "1/2"},
        {"-1/2", "-1/2"},
        {"2^(-1)", "1/2"},
        {"2^10", "1024"},
        {"x+x", "2*x"},
        {"x*x", "x^2"},
        {"x-y", "x-y"},
        {"-x", "-x"},
        {"2*x-3", "2*x-3"},
        {"x*y*2", "2*x*y"},
        {"a*b-a*b", "0"},
        {"-(a-b)", "b-a"},
        // Powers and quotients.
        {"x/y", "x/y"},
        {"1/x^2", "1/x^2"},
        {"x^(-3)*y", "y/x^3"},
        {"x^(-1)", "1/x"},
        {"2/(3*x)", "2/(3*x)"},
        {"-2/3*x", "-2*x/3"},
        {"(x+1)^2", "(x+1)^2"},
        {"(x-1)*(x+1)", "(x+1)*(x-1)"},
        {"(a+b)/(c+d)", "(a+b)/(c+d)"},
        {"x*y^(-1)*z^(-1)", "x/(y*z)"},
        {"3*x^(-2)*y^(-1)", "3/(x^2*y)"},
        {"2*x/3", "2*x/3"},
        {"x^2-1", "x^2-1"},
        {"-x^2", "-x^2"},
        {"(-x)^3", "-x^3"},
        {"-(x+1)", "-x-1"},
        {"x^3*x^(-1)", "x^2"},
        // Decimal reals.
        {"1.5+1", "2.5"},
        {"-2.5*x", "-2.5*x"},
        {"0.5*x^(-1)", "0.5/x"},
        {"0.99999999999999*x", "x"},
        // Lists and matrices.
        {"{1,2}+1", "{2,3}"},
        {"{x,-x}", "{x,-x}"},
        {"{1/2,-3}", "{1/2,-3}"},
        {"{1,2}*x", "{x,2*x}"},
        {"[[1,-2][3/6,x-x]]", "[[1,-2],[1/2,0]]"},
        // Relations.
        {"x<3", "x<3"},
        {"x>-1", "x>-1"},
        {"x>1 and x<3", "1<x<3"},
        {"x<3 and 1<x", "1<x<3"},
        {"{x>1,x<-1}", "{x>1,x<-1}"},
        {"x=-2", "x=-2"},
        // Functions and constants.
        {"sin(-x)", "-sin(x)"},
        {"cos(-x)", "cos(x)"},
        {"abs(-x)", "abs(x)"},
        {"\xEE\x02", "\xEE\x02^1"},
        {"\xEE\x02^(-x)", "\xEE\x02^(-x)"},
        {"-\xEE\x05", "-\xEE\x05"},
        {"ln(x)", "ln(x)"},
        {"1/0", "Undefined"},
    };
    for (const EvalCase& c : cases) ExpectEval(c.typed, Handheld(c.shown));

    // Complex numbers, typed in complex mode.
    CasSetComplexMode(2);
    const EvalCase complex[] = {
        {"2-3\xEE\x01", "2-3*I"},    {"\xEE\x01^2", "-1"},      {"(1+\xEE\x01)*(1-\xEE\x01)", "2"},
        {"(2+\xEE\x01)^2", "3+4*I"}, {"1/\xEE\x01", "-I"},      {"-\xEE\x01", "-I"},
        {"\xEE\x01/2", "I/2"},       {"2*\xEE\x01*x", "2*x*I"}, {"\xEE\x01*x-3", "x*I-3"},
    };
    for (const EvalCase& c : complex) ExpectEval(c.typed, Handheld(c.shown));
}

// --- the value property ---------------------------------------------------------------

// Random real-valued expressions in x and y: sums, differences, products,
// quotients, integer powers and negations of small numbers, decimals and
// the names.
class RandomExpr {
public:
    explicit RandomExpr(unsigned seed) : rng_(seed) {}

    std::string Next() { return Expr(3); }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string Leaf() {
        switch (Pick(6)) {
            case 0:
                return "x";
            case 1:
                return "y";
            case 2:
                return std::to_string(1 + Pick(5));
            case 3:
                return "(-" + std::to_string(1 + Pick(4)) + ")";
            case 4:
                return "0.5";
            default:
                return Pick(2) ? "x" : "y";
        }
    }

    std::string Expr(int depth) {
        if (depth == 0 || Pick(4) == 0) return Leaf();
        const std::string a = Expr(depth - 1);
        switch (Pick(7)) {
            case 0:
                return "(" + a + "+" + Expr(depth - 1) + ")";
            case 1:
                return "(" + a + "-" + Expr(depth - 1) + ")";
            case 2:
                return "(" + a + "*" + Expr(depth - 1) + ")";
            case 3:
                return "(" + a + "/" + Expr(depth - 1) + ")";
            case 4: {
                static const char* const exponents[] = {"2", "3", "(-1)", "(-2)", "(-3)"};
                return "(" + a + ")^" + exponents[Pick(5)];
            }
            case 5:
                return "(-" + a + ")";
            default:
                return "(" + a + "*" + Leaf() + ")";
        }
    }

    std::mt19937 rng_;
};

// The tree of a typed text, evaluated and checked as a result; null when the
// check turns it into a code or anything raises.
ExprNode* EvaluatedResult(const std::string& typed) {
    ExprNode* result = nullptr;
    CasWithErrorLevel([&] {
        const CasTextServices& services = CasGetServices().text;
        int length = 0, position = 0;
        if (services.textToTokens(typed.c_str(), CasTextBuffer(), &length, &position)) return;
        int status = 0;
        ExprNode* tree = services.parseExpr(&status);
        if (status != 0 || !tree) return;
        std::uint16_t code = 0;
        tree = CasCheckResult(CasEvaluate(tree), &code);
        if (code != 0) {
            CasFreeTree(tree);
            return;
        }
        result = tree;
    });
    return result;
}

bool Finite(const BcdReal& v, double* out) {
    *out = BcdFallbackRealToDouble(v);
    return std::isfinite(*out) && BcdClassify(v) == kBcdClassFinite;
}

TEST_F(DisplayEvalTest, PreparingAResultKeepsItsValue) {
    ASSERT_TRUE(CasTextBuffer() || CasTextBufferOpen() != 0);
    constexpr double points[3][2] = {{0.7, 1.3}, {2.9, -0.6}, {-1.7, 3.1}};
    RandomExpr generate(20261214);
    constexpr int kCases = 2000;
    int compared = 0;
    for (int n = 0; n < kCases; ++n) {
        const std::string typed = generate.Next();
        ExprNode* result = EvaluatedResult(typed);
        if (!result) continue;
        ExprNode* shown = nullptr;
        const int raised =
            CasWithErrorLevel([&] { shown = CasPrepareForOutput(CasCopyTree(result), 1); });
        ASSERT_EQ(raised, 0) << typed;
        bool all = true;
        for (const auto& p : points) {
            BcdReal x, y;
            BcdFallbackDoubleToReal(p[0], x);
            BcdFallbackDoubleToReal(p[1], y);
            BcdEvalClearVars();
            BcdEvalSetVar(0, "x", x);
            BcdEvalSetVar(1, "y", y);
            double before = 0, after = 0;
            if (!Finite(BcdEvalTree(result), &before)) {
                all = false;
                continue;
            }
            ASSERT_TRUE(Finite(BcdEvalTree(shown), &after))
                << typed << " gives " << Write(result) << ", shown " << Write(shown);
            EXPECT_NEAR(after, before, 1e-9 * (1 + std::fabs(before)))
                << typed << " gives " << Write(result) << ", shown " << Write(shown);
        }
        if (all) ++compared;
        CasFreeTree(result);
        CasFreeTree(shown);
    }
    // Most generated expressions must reach the comparison, or the property
    // says little.
    EXPECT_GT(compared, kCases * 3 / 4);
}

}  // namespace
}  // namespace tl::test
