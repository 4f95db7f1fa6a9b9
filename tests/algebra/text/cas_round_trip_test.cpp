// Parsing and writing back, the text library's central property: a text
// parsed in structure mode and written gives the expected text; for random
// texts the written text comes to a fixed point, the reparsed tree has the
// same value, and the measured length is the written length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_output.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/text/cas_tree_text.h"
#include "algebra/text/txt_eval_tree.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_real.h"
#include "support/parse_text.h"
#include "text_fixture.h"

namespace tl {
namespace {

using test::ExpectParseText;
using test::kParseStructure;

using RoundTripTest = test::TextTest;

// The structure-mode tree of a text, or null (the code in *failure).
ExprNode* ParseStructure(const std::string& text, int* failure) {
    const CasTextServices& services = CasGetServices().text;
    if (!CasTextBuffer() && CasTextBufferOpen() == 0) {
        *failure = -1;
        return nullptr;
    }
    ExprNode* tree = nullptr;
    *failure = CasWithErrorLevel([&] {
        int length = 0, position = 0;
        int status = services.textToTokens(text.c_str(), CasTextBuffer(), &length, &position);
        if (status == 0) tree = services.parseStructure(&status);
        if (status != 0) {
            CasFreeTree(tree);
            tree = nullptr;
            CasRaise(status);
        }
    });
    return tree;
}

std::string WriteTree(ExprNode* tree) {
    static char written[kCasTextBufferSize + 1];
    std::string out;
    if (CasWithErrorLevel([&] {
            CasSetOutCount(0);
            const char* end = CasTreeToText(tree, written);
            CasSetOutCount(0);
            out.assign(written, static_cast<std::size_t>(end - written));
        }) != 0)
        return "<raised>";
    return out;
}

TEST_F(RoundTripTest, TypedTextsComeBackInTheWritersForm) {
    const char* cases[][2] = {
        {"a+b*c", "a+b\xEE\x92" "c"},
        {"(a+b)*c", "(a+b)\xEE\x92" "c"},
        {"a/(b*c)", "a/(b\xEE\x92" "c)"},
        {"a/b^2", "a/b^2"},
        {"x^(a+b)", "x^(a+b)"},
        {"x^(-1)", "x^(-1)"},
        {"a-b", "a-b"},
        {"a-b-c", "a-b-c"},
        {"a-(b-c)", "a-(b-c)"},
        {"a-(b+c)", "a-(b+c)"},
        {"sin(x)", "sin(x)"},
        {"{1,2,3}", "{1,2,3}"},
        {"a or b and c", "a or b and c"},
        {"(a or b) and c", "(a or b) and c"},
        {"f(x,y)", "f(x,y)"},
        {"x=2", "x=2"},
        {"((x))", "x"},
        {"2x", "2\xEE\x92x"},
        // Precedence as the parser binds it: prefix minus above the products,
        // the power right-associative, postfix marks tightest.
        {"-2^2", "-2^2"},
        {"(-2)^2", "(-2)^2"},
        {"-a*b", "(-a)\xEE\x92" "b"},
        {"a*-b", "a\xEE\x92(-b)"},
        {"2^3^4", "2^3^4"},
        {"(2^3)^4", "(2^3)^4"},
        {"2!^2", "(2!)^2"},
        {"(a+b)!", "(a+b)!"},
        {"a|b=c", "a|b=c"},
        {"a=b and c", "a=b and c"},
        {"x<2", "x<2"},
        {"x\xEE\x12" "2", "x\xEE\x12" "2"},
        {"x\xEE\x13" "2", "x\xEE\x13" "2"},
        {"x\xEE\x11" "2", "x\xEE\x11" "2"},
        {"a and (b or c)", "a and (b or c)"},
        {"a xor b xor c", "(a xor b) xor c"},
        {"a or (b or c)", "a or (b or c)"},
        {"(a xor b) or c", "(a xor b) or c"},
        {"1/2", "1/2"},
        {"-1/2", "-1/2"},
        {"1/(-2)", "1/-2"},
        {"2/3*x", "2/3\xEE\x92x"},
        {"-0.5", "-0.5"},
        {"1.25\xEE\x03" "5", "125000"},
        {"0.000001", "1\xEE\x03\xEC\xEB" "6"},
        {".5", "0.5"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"x^(1/2)", "x^(1/2)"},
        {"x^2^3", "x^2^3"},
        {"(x^2)^3", "(x^2)^3"},
        {"x^-1", "x^(-1)"},
        {"x^(2*y)", "x^(2\xEE\x92y)"},
        {"a/b/c", "a/b/c"},
        {"a/(b/c)", "a/(b/c)"},
        {"(a/b)/c", "a/b/c"},
        {"a*b/c", "a\xEE\x92" "b/c"},
        {"a/b*c", "a/b\xEE\x92" "c"},
        {"a-b+c", "a-b+c"},
        {"a-(-b)", "a--b"},
        {"a+-b", "a-b"},
        {"-(-a)", "--a"},
        {"-(a+b)", "-(a+b)"},
        {"-(a*b)", "-a\xEE\x92" "b"},
        {"-a^2", "-a^2"},
        {"(-a)^2", "(-a)^2"},
        {"\xEE\x02^x", "\xEE\x02^x"},
        {"\xEE\x04", "\xEE\x04"},
        {"-\xEE\x05", "-\xEE\x05"},
        {"2\xEE\x04", "2\xEE\x92\xEE\x04"},
        {"sin(x)^2", "(sin(x))^2"},
        {"sin(-x)", "sin(-x)"},
        {"ln(abs(x))", "ln(abs(x))"},
        {"root(x,3)", "root(x,3)"},
        {"{}", "{}"},
        {"{a,{b,c}}", "{a,{b,c}}"},
        {"[[1,2],[3,4]]", "[[1,2],[3,4]]"},
        {"[1,2,3]", "[[1,2,3]]"},
        {"[[1],[2]]", "[[1],[2]]"},
        {"x[2]", "x[2]"},
        {"L[2,3]", "L[2,3]"},
        {"f()", "f()"},
        {"f(x,y,z)", "f(x,y,z)"},
        {"g(f(x))", "g(f(x))"},
        {"\"a b\"", "\"a b\""},
        {"y'", "y'"},
        {"y''", "y''"},
        {"x%", "x%"},
        {"30\xEE\x06", "30\xEE\x06"},
        {"x\xEE\x07", "x\xEE\x07"},
        {"-x!", "-x!"},
        {"(-x)!", "(-x)!"},
        {"x|x>0", "x|x>0"},
        {"x+y=1 and x-y=2", "x+y=1 and x-y=2"},
        {"diff(x^2,x)", "diff(x^2,x,1)"},
        {"integral(x,x,0,1)", "integral(x,x,0,1)"},
        {"limit(1/x,x,0)", "limit(1/x,x,0)"},
        {"factor(x^2-1)", "factor(x^2+-1)"},
        {"a*(b+c)*d", "a\xEE\x92(b+c)\xEE\x92" "d"},
        {"(a+b)/(c+d)", "(a+b)/(c+d)"},
        {"a^b*c", "a^b\xEE\x92" "c"},
        {"(a*b)^c", "(a\xEE\x92" "b)^c"},
        {"2a+3b", "2\xEE\x92" "a+3\xEE\x92" "b"},
        {"x*y*z", "x\xEE\x92y\xEE\x92z"},
        {"-0", "0"},
        {"x+0", "x+0"},
        {"{1,2}+{3,4}", "{1,2}+{3,4}"},
        {"(a+b)^(c+d)", "(a+b)^(c+d)"},
    };
    for (auto& c : cases) ExpectParseText(c[0], kParseStructure, c[1]);
}

// Random typed expressions over a few names, numbers, the arithmetic
// operators, powers, functions and lists of one element.
std::string RandomText(std::mt19937& rng, int depth) {
    std::uniform_int_distribution<int> pick(0, 99);
    const int p = pick(rng);
    if (depth <= 0 || p < 25) {
        static const char* atoms[] = {"x", "y", "a", "2", "3", "0.5", "7", "12", "1.25", "pi"};
        return atoms[pick(rng) % std::size(atoms)];
    }
    const std::string l = RandomText(rng, depth - 1);
    if (p < 35) return "-" + l;
    if (p < 45) return "(" + l + ")";
    if (p < 55) {
        static const char* functions[] = {"sin", "cos", "ln", "abs", "exp"};
        return std::string(functions[pick(rng) % std::size(functions)]) + "(" + l + ")";
    }
    static const char* ops[] = {"+", "-", "*", "/", "^"};
    return l + ops[pick(rng) % std::size(ops)] + RandomText(rng, depth - 1);
}

// Equal values up to the last digits that regrouping a product or quotient
// may change, or errors of one code.
bool SameValue(const BcdReal& a, const BcdReal& b) {
    if (BcdClassify(a) == kBcdClassError || BcdClassify(b) == kBcdClassError)
        return BcdGetErrorCode(a) == BcdGetErrorCode(b);
    if (BcdClassify(a) != kBcdClassFinite || BcdClassify(b) != kBcdClassFinite)
        return BcdClassify(a) == BcdClassify(b);
    const double x = BcdFallbackRealToDouble(a);
    const double y = BcdFallbackRealToDouble(b);
    return std::fabs(x - y) <= 1e-11 * std::max(std::fabs(x), std::fabs(y));
}

// The first text written may still move a negation between a product and its
// first factor ("(-12)*pi" parses as the negation of 12*pi); from the second
// writing on the text must not change.
TEST_F(RoundTripTest, RandomTextsAreFixedPointsWithTheSameValue) {
    std::mt19937 rng(4142);
    const char* names[] = {"x", "y", "a"};
    const int points[3][3] = {{2, 3, 5}, {-1, 7, 11}, {13, -2, 3}};
    int checked = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = RandomText(rng, 4);
        SCOPED_TRACE(text);
        int failure = 0;
        ExprNode* first = ParseStructure(text, &failure);
        if (!first) continue;  // texts the random walk makes invalid ("x^-y")
        const std::string written = WriteTree(first);
        EXPECT_EQ(CasTextLength(first), static_cast<std::int32_t>(written.size()));
        ExprNode* second = ParseStructure(written, &failure);
        ASSERT_NE(second, nullptr) << "the written text does not parse: " << written;
        const std::string again = WriteTree(second);
        EXPECT_EQ(CasTextLength(second), static_cast<std::int32_t>(again.size()));
        ExprNode* third = ParseStructure(again, &failure);
        ASSERT_NE(third, nullptr) << "the written text does not parse: " << again;
        EXPECT_EQ(WriteTree(third), again);
        CasFreeTree(third);
        for (const auto& point : points) {
            for (int v = 0; v < 3; ++v) {
                BcdReal value;
                BcdFromInt(point[v], value);
                BcdEvalSetVar(v, names[v], value);
            }
            const BcdReal before = BcdEvalTree(first);
            const BcdReal after = BcdEvalTree(second);
            EXPECT_TRUE(SameValue(before, after))
                << written << " error codes " << BcdGetErrorCode(before) << " "
                << BcdGetErrorCode(after);
        }
        BcdEvalClearVars();
        CasFreeTree(first);
        CasFreeTree(second);
        ++checked;
    }
    EXPECT_GE(checked, 2000);
}

}  // namespace
}  // namespace tl
