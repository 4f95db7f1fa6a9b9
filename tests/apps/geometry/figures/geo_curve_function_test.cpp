#include "apps/geometry/figures/geo_curve_function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_bound_names.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/text/txt_tokenize.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"
#include "numbers/bcd_fallback.h"
#include "numbers/os_real_bytes.h"
#include "support/handheld_algebra.h"

namespace tl {
namespace {

class GeoCurveFunctionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::OpenHandheldAlgebra());
        OsSetSetupFlag(kFlagAngleUnit, 1);
    }
    void TearDown() override {
        test::CloseHandheldAlgebra();
    }

    static ExprRef Parse(const std::string& typed) {
        std::vector<char> out(typed.size() * 2 + 16);
        int length = 0;
        int position = 0;
        EXPECT_EQ(TxtToTokens(typed.c_str(), out.data(), &length, &position), 0) << typed;
        const std::string tokens(out.data(), static_cast<std::size_t>(length));
        ExprRef e = ExprRef::ExprRefFromString(tokens.c_str(), 0);
        EXPECT_TRUE(e.IsValid()) << typed;
        return e;
    }
    static BcdValue V(const char* text) { return BcdValue(OsRealFromText(text)); }
    static double D(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }
    // The kind of the tree's top node: a sum (13) until it is simplified.
    static int TopKind(const ExprRef& e) { return e.GetKind(); }
};

TEST_F(GeoCurveFunctionTest, EvaluatesWithTheVariableBoundToT) {
    const ExprRef x = Parse("x");
    GeoCurveFunction f(Parse("x^2-3*x"), x, true, false);
    EXPECT_FALSE(f.AlwaysUndefined());
    EXPECT_DOUBLE_EQ(D(f.Evaluate(V("4"))), 4);
    EXPECT_DOUBLE_EQ(D(f.Eval(V("-1"))), 4);
    EXPECT_DOUBLE_EQ(D(f.Eval2(V("7"), V("1"))), 7);
}

TEST_F(GeoCurveFunctionTest, SimplifiesOnceAndClonesWithoutSimplifying) {
    const ExprRef x = Parse("x");
    const ExprRef entered = Parse("x+x+x");
    GeoCurveFunction f(entered, x, true, false);
    ASSERT_EQ(TopKind(entered), 13);
    EXPECT_NE(TopKind(f.Expression()), 13);
    EXPECT_EQ(TopKind(f.Entered()), 13);
    GeoCurveFunction plain(entered, x, false, false);
    EXPECT_EQ(TopKind(plain.Expression()), 13);
    std::unique_ptr<RealFunction> clone(plain.Clone());
    auto* copy = dynamic_cast<GeoCurveFunction*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(TopKind(copy->Expression()), 13);
    EXPECT_DOUBLE_EQ(D(copy->Evaluate(V("2"))), D(plain.Evaluate(V("2"))));
    EXPECT_DOUBLE_EQ(D(copy->Evaluate(V("2"))), 6);
    // Nothing of the simplification is left behind.
    EXPECT_EQ(CasNameIsBound("A_B_C"), 0);
    EXPECT_EQ(CasErrorDepth(), 0);
}

// Trigonometry depends on the unit at the time of evaluation: never
// evaluated ahead, and always under the Geometry unit, which is then given back.
TEST_F(GeoCurveFunctionTest, TrigonometryIsEvaluatedAfreshInTheGeometryUnit) {
    const ExprRef x = Parse("x");
    const ExprRef entered = Parse("sin(x)+sin(x)");
    GeoCurveFunction f(entered, x, true, false);
    ASSERT_EQ(TopKind(entered), 13);
    EXPECT_EQ(TopKind(f.Expression()), 13);
    // The sheet in radians while the calculator is in degrees.
    CasSetAngleMode(kCasAngleDegree);
    OsSetFlags3839Field(2, 1);
    EXPECT_NEAR(D(f.Evaluate(V("1.5707963267949"))), 2, 1e-12);
    EXPECT_EQ(CasGetAngleMode(), kCasAngleDegree);
    // And the other way round.
    CasSetAngleMode(kCasAngleRadian);
    OsSetFlags3839Field(2, 2);
    EXPECT_NEAR(D(f.Evaluate(V("90"))), 2, 1e-12);
    EXPECT_EQ(CasGetAngleMode(), kCasAngleRadian);
}

TEST_F(GeoCurveFunctionTest, UnusableExpressionsAnswerUndefined) {
    const ExprRef x = Parse("x");
    GeoCurveFunction flagged(Parse("x"), x, false, true);
    EXPECT_TRUE(flagged.AlwaysUndefined());
    GeoCurveFunction empty(ExprRef(), x, true, false);
    EXPECT_TRUE(empty.AlwaysUndefined());
    EXPECT_TRUE(GeoCurveFunction::IsUnusable(ExprRef()));
    EXPECT_FALSE(GeoCurveFunction::IsUnusable(Parse("x")));
    const BcdValue a = flagged.Evaluate(V("1"));
    const BcdValue b = empty.Evaluate(V("2"));
    EXPECT_EQ(std::memcmp(&a.Real(), &b.Real(), sizeof(BcdReal)), 0);
    BcdValue undefined;
    undefined.BcdValSetKind(5);
    EXPECT_EQ(std::memcmp(&a.Real(), &undefined.Real(), sizeof(BcdReal)), 0);
}

// A simplification that fails in the algebra still gives back the angle
// unit and the stand-in name, and leaves the expression as it came.
TEST_F(GeoCurveFunctionTest, AFailedSimplificationUndoesWhatItSet) {
    const ExprRef x = Parse("x");
    const ExprRef entered = Parse("x+{1,2}+{1,2,3}");
    CasSetAngleMode(kCasAngleDegree);
    OsSetFlags3839Field(2, 1);
    GeoCurveFunction f(entered, x, true, false);
    EXPECT_EQ(CasGetAngleMode(), kCasAngleDegree);
    EXPECT_EQ(CasNameIsBound("A_B_C"), 0);
    EXPECT_EQ(CasErrorDepth(), 0);
    EXPECT_EQ(TopKind(f.Expression()), TopKind(entered));
}

}  // namespace
}  // namespace tl
