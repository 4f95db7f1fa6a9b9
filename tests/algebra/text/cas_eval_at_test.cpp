// Evaluation of stored functions at values: conditions, companions, lists,
// pairs, the limit at undefined points, and the numeric entries.
#include <string>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_constants.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_variables.h"
#include "algebra/text/cas_eval_at.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/txt_stored_expr.h"
#include "numbers/bcd_real.h"
#include "service_fixture.h"

namespace tl::test {
namespace {

std::string Show(const BcdReal& value) {
    switch (BcdClassify(value)) {
        case kBcdClassUndefined:
            return "undef";
        case kBcdClassPosInf:
            return "+inf";
        case kBcdClassNegInf:
            return "-inf";
        case kBcdClassTrue:
            return "true";
        case kBcdClassFalse:
            return "false";
        case kBcdClassFinite: {
            char buffer[64] = {};
            *CasRealToText(value, buffer) = '\0';
            return buffer;
        }
        default:
            return "error " + std::to_string(BcdGetErrorCode(value));
    }
}

class EvalAtTest : public ServiceTest {
protected:
    void TearDown() override {
        CasResetServices();
        CasSolveRegister();
        ServiceTest::TearDown();
    }

    // The application entry at one value: "code:value".
    std::string AtApp(const std::string& function, const char* var, const char* at,
                      int element = 0) {
        BcdReal value = CasRealFromText(at);
        const int code = CasEvalAtValueForApp(Stored(function, false), var, &value, 0, element);
        return std::to_string(code) + ":" + Show(value);
    }

    // The numeric entry (variable x) at a real value: "code:real part".
    std::string AtComplex(const std::string& function, const char* at, int limit) {
        BcdComplex value{};
        value.re = CasRealFromText(at);
        BcdMakeZero(value.im);
        const int code =
            CasEvalAtComplex(Stored(function, false), Stored("x", false), &value, limit);
        return std::to_string(code) + ":" + Show(value.re);
    }

    static void StoreValue(const char* name, const std::string& typed) {
        const std::uint8_t* stored = Stored(typed);
        ASSERT_EQ(CasWriteVariable(stored, "main", name, CasStoredLength(stored)), 0);
    }
};

TEST_F(EvalAtTest, ApplicationPointsGiveValuesOrCodes) {
    struct Case {
        const char* function;
        const char* var;
        const char* at;
        int element;
        const char* expect;
    } const cases[] = {
        {"x^2+1", "x", "3", 0, "0:10"},
        {"sin(x)+x^2", "x", "0", 0, "0:0"},
        // A factorial outside its domain is a gap in the plot, not an error.
        {"x!", "x", "0.5", 0, "0:undef"},
        {"x|x>0", "x", "2", 0, "0:2"},
        {"x|x>0", "x", "-2", 0, "0:undef"},
        {"x|x>0|x<5|x<6|x<7", "x", "2", 0, "0:2"},
        {"x|x>0|x<5|x<6|x<7|x<8", "x", "2", 0, "2:2"},
        // The condition on the companion y is tested on the computed value.
        {"x|y>0", "x", "3", 0, "0:3"},
        {"x|y>0", "x", "-3", 0, "0:undef"},
        {"{x,2*x,3*x}", "x", "2", 2, "0:4"},
        {"{x,2*x,3*x}", "x", "2", 4, "9:2"},
        {"{x^2}", "x", "3", 0, "0:9"},
        {"{x|x>0}", "x", "3", 0, "2:3"},
        {"x+a", "x", "1", 0, "65:1"},
        {"x", "abcdefghi", "1", 0, "39:1"},
        {"\"s\"", "x", "1", 0, "43:1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AtApp(c.function, c.var, c.at, c.element), c.expect) << c.function;
    EXPECT_EQ(CasEvalAtValueForApp(nullptr, "x", nullptr, 0, 0), 2);
}

// A plot's points need no cleanup between them: each leaves the algebra
// memory as it found it, so a long plot never runs out (code 4).
TEST_F(EvalAtTest, ManyPointsLeaveNoWorkBehind) {
    const std::uint8_t* function = Stored("sin(x)+x^2", false);
    const std::uint8_t* pair = Stored("{x,x^2}", false);
    for (int i = 0; i < 20000; ++i) {
        BcdReal value = CasRealFromText(i % 2 ? "1.5" : "-0.5");
        ASSERT_EQ(CasEvalAtValueForApp(function, "x", &value, 0, 0), 0) << i;
        BcdReal values[2] = {CasRealFromText("2"), {}};
        ASSERT_EQ(CasEvalPairAtValueForApp(pair, "x", values, 0), 0) << i;
    }
}

TEST_F(EvalAtTest, GraphVariablesAreNotReplacedByStoredValues) {
    StoreValue("y", "100");
    StoreValue("xt", "5");
    // y is bound while x is plotted, so the stored 100 stays out.
    EXPECT_EQ(AtApp("x+y", "x", "1"), "65:1");
    // Plotting t binds xt and yt; plotting x does not.
    EXPECT_EQ(AtApp("xt+t", "t", "1"), "65:1");
    EXPECT_EQ(AtApp("xt+t", "x", "1"), "65:1");
    EXPECT_EQ(AtApp("xt+x", "x", "1"), "0:6");
    EXPECT_EQ(AtApp("y+t", "t", "1"), "0:101");
}

TEST_F(EvalAtTest, ParametricPairKeepsTheGoodHalf) {
    BcdReal values[2] = {CasRealFromText("-4"), {}};
    EXPECT_EQ(CasEvalPairAtValueForApp(Stored("{ln(t),t^2}", false), "t", values, 0), 0);
    EXPECT_EQ(Show(values[0]), "undef");
    EXPECT_EQ(Show(values[1]), "16");

    values[0] = CasRealFromText("2");
    EXPECT_EQ(CasEvalPairAtValueForApp(Stored("{t,t^2}", false), "t", values, 0), 0);
    EXPECT_EQ(Show(values[0]) + " " + Show(values[1]), "2 4");

    values[0] = CasRealFromText("2");
    EXPECT_EQ(CasEvalPairAtValueForApp(Stored("{t,t^2,t^3}", false), "t", values, 0), 9);
}

TEST_F(EvalAtTest, FunctionOfTwoVariables) {
    BcdReal x = CasRealFromText("2");
    const BcdReal y = CasRealFromText("3");
    EXPECT_EQ(CasEvalAtXYForApp(Stored("x*y+1", false), "x", "y", &x, &y, 0), 0);
    EXPECT_EQ(Show(x), "7");
    x = CasRealFromText("2");
    EXPECT_EQ(CasEvalAtXYForApp(Stored("{x}", false), "x", "y", &x, &y, 0), 43);
}

// The cores that the application entries wrap run inside a level the caller
// holds, as a graph's solver does around many points.
TEST_F(EvalAtTest, CoresRunInsideTheCallersLevel) {
    BcdReal x = CasRealFromText("3");
    const BcdReal y = CasRealFromText("-1");
    BcdReal pair[2] = {CasRealFromText("3"), {}};
    BcdReal third = CasRealFromText("2");
    BcdReal fourth = CasRealFromText("2");
    const int code = CasRunFrame({}, [&] {
        EXPECT_EQ(CasEvalAtXY(Stored("x^2+y", false), "x", "y", &x, &y, 0), 0);
        EXPECT_EQ(CasEvalPairAtValue(Stored("{2t,t^2-1}", false), "t", pair, 0), 0);
        EXPECT_EQ(CasEvalAtValueForAppCore(Stored("{x,x^2,x^3}", false), "x", &third, 0, 3), 0);
        EXPECT_EQ(CasEvalAtValueForAppCore(Stored("{x,x^2,x^3}", false), "x", &fourth, 0, 4), 9);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Show(x), "8");
    EXPECT_EQ(Show(pair[0]) + " " + Show(pair[1]), "6 8");
    EXPECT_EQ(Show(third), "8");
}

// Fakes of the calculus layer that answer as its contract says: the edge
// test holds for the direction value 0 only, and the limit from above of
// 1/x at 0 is +infinity.
int g_limitDirection = 99;

TEST_F(EvalAtTest, LimitAtAnUndefinedPoint) {
    // Without the limit the kernel's unsigned infinity is a point without value.
    const std::string plain = AtComplex("1/x", "0", 0);
    EXPECT_EQ(plain, "0:undef");

    // Unregistered, the limit stays unevaluated and the point as it was.
    EXPECT_EQ(AtComplex("1/x", "0", 1), plain);

    CasSetSolveServices({
        .limitInternal =
            [](ExprNode* expr, const ExprNode*, ExprNode* point, int direction) {
                CasFreeTree(expr);
                CasFreeTree(point);
                g_limitDirection = direction;
                return direction == 1 ? CasPlusInfinity() : CasNewLeaf(kExprLim, 0);
            },
        .domainEdgeTest = [](const ExprNode*, const ExprNode*, const ExprNode*,
                             int direction) { return direction == 0 ? 1 : 0; },
    });
    EXPECT_EQ(AtComplex("1/x", "0", 1), "0:+inf");
    EXPECT_EQ(g_limitDirection, 1);
    // A point with a value takes no limit.
    g_limitDirection = 99;
    EXPECT_EQ(AtComplex("1/x", "2", 1), "0:0.5");
    EXPECT_EQ(g_limitDirection, 99);
}

TEST_F(EvalAtTest, NumericEntriesWriteFailuresIntoTheValue) {
    EXPECT_EQ(AtComplex("x^2", "1.5", 0), "0:2.25");
    EXPECT_EQ(AtComplex("x+a", "1", 0), "65:error 65");
    BcdComplex value{};
    EXPECT_EQ(CasEvalAtValuePlain(nullptr, Stored("x", false), &value), 2);
    EXPECT_EQ(Show(value.re), "error 2");
    value.re = CasRealFromText("2");
    BcdMakeZero(value.im);
    EXPECT_EQ(CasEvalAtExactValue(Stored("x^2-x", false), Stored("x", false), &value), 0);
    EXPECT_EQ(Show(value.re), "2");
}

}  // namespace
}  // namespace tl::test
