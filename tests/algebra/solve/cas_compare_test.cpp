#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "algebra/kernel/cas_canonical_order.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_evaluate.h"
#include "algebra/kernel/cas_may_be_complex.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_sign_tests.h"
#include "algebra/kernel/kernel_usage.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_solve_register.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_trig.h"
#include "support/kernel_fixture.h"
#include "support/tree_text.h"

namespace tl {
namespace {

using test::Build;

// ln and sin (radians) of a decimal argument through the number engine, in
// place of the handlers of those kinds, so that the approximation values the
// trees that hold them the same way whatever handlers are registered.
template <int (*Fn)(BcdReal&)>
ExprNode* DecimalFunction(ExprNode* node) {
    ExprNode* a = node->args.first;
    if (node->argc != 1 || a->kind != kExprReal) return node;
    BcdReal x = a->real;
    if (Fn(x) != 0 || BcdClassify(x) != kBcdClassFinite) return node;
    a->real = x;
    return CasTakeFirstArgAndFree(node);
}
int SinRadians(BcdReal& x) {
    return BcdSin(x, kBcdRadians);
}

class CasCompareTest : public test::KernelTest {
protected:
    void SetUp() override {
        test::KernelTest::SetUp();
        CasSetKindHandler(kExprLn, DecimalFunction<BcdLn>);
        CasSetKindHandler(kSinKind, DecimalFunction<SinRadians>);
    }

    static constexpr int kSinKind = 21;
};

// The evaluated tree of `text`, asked and freed.
template <typename Fn>
auto Ask(const char* text, Fn&& fn) {
    ExprNode* t = CasEvaluate(Build(text));
    auto answer = fn(t);
    CasFreeTree(t);
    return answer;
}

int SignOf(const char* text) {
    return Ask(text, CasSign);
}

int CompareOf(const char* a, const char* b, int (*compare)(const ExprNode*, const ExprNode*)) {
    ExprNode* x = CasEvaluate(Build(a));
    ExprNode* y = CasEvaluate(Build(b));
    const int order = compare(x, y);
    CasFreeTree(x);
    CasFreeTree(y);
    return order;
}

// A numeric tree whose approximation overflows (10^1000 is exact, its
// decimal is not).
constexpr const char* kOverflowing = "plus(pow(10,1000),pi)";

TEST_F(CasCompareTest, SignOfNumbersInfinitiesAndTrees) {
    // Complex calculation is on unless `real` is set; then names are real.
    struct Case {
        const char* text;
        int real;
        int sign;
    } cases[] = {
        {"0", 0, 0},
        {"0.0", 0, 0},
        {"rat(-3,4)", 0, 2},
        {"2.5E-300", 0, 1},
        {"pow(10,400)", 0, 1},
        {"plus(times(-1,pow(x,2)),-1)", 1, 2},
        {"plus(pow(x,2),1)", 1, 1},
        {"plus(pow(x,2),1)", 0, 3},  // x may be i
        {"x", 1, 3},
        {"x@2", 0, 1},  // assumed positive
        {"plus(pi,-3)", 0, 1},
        {"plus(pi,times(-1,e),rat(-1,2))", 0, 2},  // -0.077
        {"ln(rat(1,2))", 0, 2},
        {"cplx(2,1)", 0, 3},
        {"inf(-1)", 0, 2},
        {"inf(1)", 0, 1},
        {"inf(0)", 0, 3},
        {"plus(pow(2,rat(1,2)),times(-1,pow(2,rat(1,2))))", 0, 0},
        {kOverflowing, 0, 3},
        {"plus(pow(2,rat(1,2)),rat(-141421356237,100000000000))", 0, 1},  // 3.1E-12
    };
    for (const Case& c : cases) {
        CasSetComplexCalc(!c.real);
        EXPECT_EQ(SignOf(c.text), c.sign) << c.text << " " << c.real;
    }
}

TEST_F(CasCompareTest, SignOfADecimalCarryingNoFiniteValueIsUndecided) {
    ExprNode* undefined = Build("1.0");
    BcdSetUndefined(undefined->real);
    EXPECT_EQ(CasSign(undefined), 3);
    ExprNode* minusInf = Build("1.0");
    BcdMakeNegInf(minusInf->real);
    EXPECT_EQ(CasSign(minusInf), 3);
    CasFreeTree(undefined);
    CasFreeTree(minusInf);
}

TEST_F(CasCompareTest, CompareDecidesExactlyOrByValueAndElseIsUndecided) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"pi", "3", 1},
        {"pi", "3.14159265358", 1},
        {"pi", "3.1415926535898", 3},  // 1E-14 apart: within the rounding
        {"3", "pi", 2},
        {"rat(1,3)", "0.333333333333333", 0},  // equal at 15 digits
        {"rat(1,3)", "rat(1,4)", 1},
        {"pow(2,rat(1,2))", "rat(99,70)", 2},  // 1.4142136 against 1.4142857
        {"x", "1", 3},
        {"x", "x", 0},
        {"cplx(0,1)", "0", 3},
        {"pow(2,rat(1,2))", "pow(2,rat(1,2))", 0},
        {"e", "plus(pi,-0.4)", 2},
        {"err(15)", "1", 3},
        {kOverflowing, "1", 3},
        {kOverflowing, kOverflowing, 0},  // equal trees, never approximated
    };
    for (const Case& c : cases) EXPECT_EQ(CompareOf(c.a, c.b, CasCompare), c.order) << c.a << " " << c.b;
}

TEST_F(CasCompareTest, CompareNumericLeavesDifferencesBelowTheMillionthUndecided) {
    struct Case {
        const char* a;
        const char* b;
        int absolute;
        int order;
    } cases[] = {
        {"1", "1.0000001", 0, 3},
        {"1", "1.000001", 0, 2},
        {"1", "1.0", 0, 0},
        {"-3", "2", 1, 1},
        {"-3", "2", 0, 2},
        {"2", "3", 0, 2},
        {"pi", "rat(355,113)", 0, 3},  // 2.7E-7 apart
        {"pi", "rat(22,7)", 0, 2},
        {"x", "1", 0, 3},
        {"1", "x", 0, 3},
        {"cplx(1,1)", "1", 1, 3},
        {kOverflowing, "1", 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CasCompareNumeric(CasEvaluate(Build(c.a)), CasEvaluate(Build(c.b)), c.absolute),
                  c.order)
            << c.a << " " << c.b << " " << c.absolute;
}

TEST_F(CasCompareTest, CompareValuesOrdersInfinitiesBySignAndRefusesComplexValues) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"inf(1)", "5", 1},
        {"5", "inf(1)", 2},
        {"inf(-1)", "inf(1)", 2},
        {"inf(1)", "inf(1)", 0},
        {"inf(-1)", "pi", 2},
        {"inf(0)", "5", 3},
        {"5", "inf(0)", 3},
        {"cplx(3,4)", "5", 3},
        {"symCplx(x,y)", "5", 3},
        {"x", "5", 3},
        {"rat(7,2)", "3.5", 0},
        {"pow(2,rat(1,2))", "1", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareOf(c.a, c.b, CasCompareValues), c.order) << c.a << " " << c.b;
}

TEST_F(CasCompareTest, ComparisonsWithOne) {
    struct Case {
        const char* text;
        int withOne;
        int withOneApprox;
    } cases[] = {
        {"-2", 2, 1},
        {"rat(1,2)", 2, 2},
        {"rat(-1,2)", 2, 2},
        {"1", 0, 0},
        {"-1", 2, 0},
        {"inf(1)", 3, 1},
        {"inf(-1)", 3, 1},
        {"times(rat(1,3),pi)", 1, 1},  // pi/3 = 1.047
        {"times(rat(-1,3),pi)", 2, 1},
        {"x", 3, 3},
        {"cplx(0,2)", 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ask(c.text, CasCompareWithOne), c.withOne) << c.text;
        EXPECT_EQ(Ask(c.text, CasCompareWithOneApprox), c.withOneApprox) << c.text;
    }
}

TEST_F(CasCompareTest, IsNonNegativeCountsUndecidedAsNo) {
    struct Case {
        const char* text;
        int complexCalc;
        int answer;
    } cases[] = {
        {"plus(pi,-4)", 0, 0},
        {"plus(pi,-3)", 0, 1},
        {"0", 0, 1},
        {"plus(pow(2,rat(1,2)),times(-1,pow(2,rat(1,2))))", 0, 1},
        {"pow(x,2)", 1, 0},  // x may be complex
        {"pow(x,2)", 0, 1},  // a real square
        {"x", 0, 0},
        {"cplx(1,1)", 0, 0},
    };
    for (const Case& c : cases) {
        CasSetComplexCalc(c.complexCalc);
        EXPECT_EQ(Ask(c.text, CasIsNonNegative), c.answer) << c.text << " " << c.complexCalc;
    }
}

// The kernel asks through its services table; before the registration its
// own defaults answer (undecided beyond plain numbers).
TEST_F(CasCompareTest, KernelDecisionsUseTheRegisteredServices) {
    struct Decisions {
        std::string absSquared;  // abs(x)^2 in real calculation
        int numberAgainstTree;   // 2 against pi - 4 in the canonical order, mode 3
        int knownSign;           // of pi - 3
        int lnMayBeComplex;      // ln(1 - pi)
        int isNonNegative;       // pi - 3
    };
    auto decide = [] {
        CasSetComplexCalc(0);
        Decisions d;
        d.absSquared = test::Write(Ask("pow(abs(x),2)", [](ExprNode* t) { return CasCopyTree(t); }));
        ExprNode* two = Build("2");
        ExprNode* tree = CasEvaluate(Build("plus(pi,-4)"));
        {
            CasNumberOrderScope scope(3);
            d.numberAgainstTree = CasCanonicalCompare(two, tree);
        }
        CasFreeTree(two);
        CasFreeTree(tree);
        int nonreal = 0;
        d.knownSign = Ask("plus(pi,-3)", [&](ExprNode* t) { return int{CasKnownSign(t, &nonreal)}; });
        // Unevaluated: the logarithm's handler turns it into error 17 in real mode.
        ExprNode* ln = Build("ln(plus(1,times(-1,pi)))");
        d.lnMayBeComplex = CasNodeMayBeComplex(ln);
        CasFreeTree(ln);
        d.isNonNegative =
            Ask("plus(pi,-3)", [](ExprNode* t) { return CasGetServices().solve.isNonNegative(t); });
        return d;
    };
    const Decisions before = decide();
    CasSolveRegister();
    const Decisions after = decide();
    EXPECT_EQ(before.absSquared, "pow(abs(x),2)");
    EXPECT_EQ(after.absSquared, "pow(x,2)");
    EXPECT_EQ(before.numberAgainstTree, -1);
    EXPECT_EQ(after.numberAgainstTree, 1);
    EXPECT_EQ(before.knownSign, 0);
    EXPECT_EQ(after.knownSign, 1);
    EXPECT_EQ(before.lnMayBeComplex, 0);
    EXPECT_EQ(after.lnMayBeComplex, 1);
    EXPECT_EQ(before.isNonNegative, 0);
    EXPECT_EQ(after.isNonNegative, 1);
}

// An answer against the true one: exact, or, for a case marked near (a true
// value or difference below 1E-12), anything but the opposite strict answer.
void ExpectAnswer(int answer, int expected, bool near, const std::string& line) {
    if (near && (answer == 0 || answer == 3)) return;
    EXPECT_EQ(answer, expected) << line;
}

// The table made with mpmath at 30 digits by tools/gen_sign_compare_cases.py.
TEST_F(CasCompareTest, SignsAndOrdersAgreeWithTheTable) {
    std::ifstream in(TL_TEST_DATA_DIR "/sign_compare_cases.txt");
    ASSERT_TRUE(in) << "missing tests/data/sign_compare_cases.txt";
    int signs = 0;
    int compares = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string what, a, b;
        int expected = 0;
        int near = 0;
        fields >> what >> expected >> near >> a >> b;
        if (what == "sign") {
            ExpectAnswer(SignOf(a.c_str()), expected, near, line);
            ++signs;
        } else {
            ASSERT_EQ(what, "compare") << line;
            ExpectAnswer(CompareOf(a.c_str(), b.c_str(), CasCompare), expected, near, line);
            ++compares;
        }
    }
    EXPECT_GT(signs, 300);
    EXPECT_GT(compares, 300);
}

TEST_F(CasCompareTest, QuestionsLeaveNothingBehind) {
    CasEvaluate(Build("x"));  // the heap and pools exist before counting
    const auto before = test::CurrentKernelUsage();
    for (const char* text : {"plus(pi,-3)", "ln(rat(1,2))", "plus(times(-1,pow(x,2)),-1)",
                             kOverflowing, "cplx(2,1)"}) {
        Ask(text, CasSign);
        Ask(text, CasCompareWithOneApprox);
        Ask(text, CasIsNonNegative);
        CompareOf(text, "pi", CasCompare);
        CompareOf(text, "pi", CasCompareValues);
        CasCompareNumeric(CasEvaluate(Build(text)), Build("1"), 1);
    }
    EXPECT_EQ(test::CurrentKernelUsage(), before);
}

}  // namespace
}  // namespace tl
