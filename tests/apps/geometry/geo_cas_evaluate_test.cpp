// Typed Geometry expressions classified by the algebra, against a sympy table,
// and the algebra state the classification must leave as it found it.
#include "apps/geometry/geo_cas_evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_angle_units.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/expr_node.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/txt_tokenize.h"
#include "algebra/text/txt_tree_copy.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_internal_names.h"
#include "apps/geometry/geo_document.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"
#include "numbers/bcd_fallback.h"
#include "support/handheld_algebra.h"

namespace tl {
namespace {

double D(const BcdValue& v) {
    return BcdFallbackRealToDouble(v.Real());
}

class CasEvaluateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::OpenHandheldAlgebra());
        OsSetSetupFlag(kFlagAngleUnit, 1);
        SetGeometryAngle(1);
    }
    void TearDown() override {
        test::CloseHandheldAlgebra();
    }
    // The Geometry function angle: 1 radians, 0 degrees.
    static void SetGeometryAngle(int unit) { OsSetFlags3839Field(2, unit == 1 ? 1 : 2); }

    // The typed text as parser text; "theta" stands for the handheld's theta.
    static ExprRef Parsed(const std::string& typed) {
        std::vector<char> out(typed.size() * 2 + 16);
        int length = 0;
        int position = 0;
        EXPECT_EQ(TxtToTokens(typed.c_str(), out.data(), &length, &position), 0) << typed;
        std::string tokens(out.data(), static_cast<std::size_t>(length));
        for (std::size_t at; (at = tokens.find("theta")) != std::string::npos;)
            tokens.replace(at, 5, kGeoTheta);
        return ExprRef::ExprRefFromString(tokens.c_str(), 0);
    }
    static GeoCurveResult Classify(const std::string& typed, int prefer) {
        const ExprRef e = Parsed(typed);
        EXPECT_NE(e.GetTree(), nullptr) << typed;
        return GeoCasEvaluate(e.GetTree(), prefer, 0);
    }
    static std::string Text(const ExprNode* tree) {
        return ExprRef::ExprRefFromTree(tree).ToMbString().Text();
    }
};

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '|');) {
        const std::size_t a = f.find_first_not_of(' ');
        const std::size_t b = f.find_last_not_of(' ');
        fields.push_back(a == std::string::npos ? "" : f.substr(a, b - a + 1));
    }
    while (fields.size() < 5) fields.emplace_back();
    return fields;
}

TEST_F(CasEvaluateTest, TypedExpressionsGiveTheKindsSympyFinds) {
    std::ifstream file(std::string(TL_TEST_DATA_DIR) + "/apps/geometry/curve_class_cases.txt");
    ASSERT_TRUE(file.good());
    int rows = 0;
    for (std::string line; std::getline(file, line);) {
        const std::vector<std::string> f = Split(line);
        SetGeometryAngle(std::stoi(f[1]));
        GeoCurveResult r = Classify(f[0], std::stoi(f[2]));
        EXPECT_EQ(r.kind, std::stoi(f[3])) << line;
        std::vector<double> want;
        std::stringstream values(f[4]);
        for (double v; values >> v;) want.push_back(v);
        std::vector<double> got;
        if (r.kind == kGeoResultPolygon || r.kind == kGeoResultPointList) {
            for (int i = 0; i < r.PointCount(); ++i) {
                const GeoCurveResult p = r.PointAt(i);
                got.push_back(D(p.reals[0]));
                got.push_back(D(p.reals[1]));
            }
        } else {
            for (std::size_t i = 0; i < want.size() && i < 6; ++i) got.push_back(D(r.reals[i]));
        }
        if (r.kind == std::stoi(f[3])) {
            ASSERT_EQ(got.size(), want.size()) << line;
            for (std::size_t i = 0; i < want.size(); ++i)
                EXPECT_NEAR(got[i], want[i], 1e-9) << line;
        }
        r.Free();
        ++rows;
    }
    EXPECT_GT(rows, 0);
}

TEST_F(CasEvaluateTest, TreesComeBackWithTheUserNamesOnTheHeap) {
    GeoCurveResult f = Classify("x^2-3x", 0);
    ASSERT_EQ(f.kind, kGeoResultFunction);
    const std::string text = Text(f.trees[0]);
    EXPECT_NE(text.find('x'), std::string::npos) << text;
    EXPECT_EQ(text.find("\xED\xEB"), std::string::npos) << text;
    // The trees outlive the algebra's work memory.
    CasMemoryReset();
    EXPECT_EQ(Text(f.trees[0]), text);
    f.Free();

    GeoCurveResult p = Classify("[[cos(t)][sin(t)]]", 0);
    ASSERT_EQ(p.kind, kGeoResultParametric);
    EXPECT_NE(Text(p.trees[0]).find("cos"), std::string::npos);
    EXPECT_NE(Text(p.trees[1]).find("sin"), std::string::npos);
    p.Free();
}

TEST_F(CasEvaluateTest, DegreeSettingGivesRadianTreesAndRestoresTheUnit) {
    CasSetAngleMode(kCasAngleGrad);
    SetGeometryAngle(0);
    GeoCurveResult r = Classify("sin(x)", 0);
    EXPECT_EQ(CasGetAngleMode(), kCasAngleGrad);
    ASSERT_EQ(r.kind, kGeoResultFunction);
    // sin of x degrees: the tree carries the conversion to radians.
    ExprRef tree = ExprRef::ExprRefFromTree(r.trees[0]);
    const std::string text = tree.ToMbString().Text();
    EXPECT_NE(text.find("\xEE\x04/180"), std::string::npos) << text;
    r.Free();
}

TEST_F(CasEvaluateTest, AnAlgebraErrorGivesNothingAndRestoresTheUnit) {
    CasSetAngleMode(kCasAngleGrad);
    SetGeometryAngle(0);
    for (const char* typed : {"x^40000+y", "y=x^40000"}) {
        GeoCurveResult r = Classify(typed, 0);
        EXPECT_EQ(r.kind, kGeoResultNone) << typed;
        EXPECT_EQ(CasGetAngleMode(), kCasAngleGrad) << typed;
        r.Free();
    }
}

TEST_F(CasEvaluateTest, ThePlainHookGivesTheSameAnswer) {
    GeoCurveResult r = GeoCurveResult::FromExpression(Parsed("x^2+y^2=4").ToMbString(), 0, 0);
    EXPECT_EQ(r.kind, kGeoResultConic);
    r.Free();
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// A pasted curve text becomes its figure on the sheet; text that is no curve
// adds nothing.
TEST_F(CasEvaluateTest, ACurveTextAddsItsFigureToTheSheet) {
    const struct {
        const char* typed;
        int typeCode;  // 0: nothing added
    } cases[] = {{"y=x^2", 17}, {"2x+y=4", 6}, {"x^2+y^2<4", 0}, {"{1,2,3}", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<char> out(64);
        int length = 0;
        int position = 0;
        ASSERT_EQ(TxtToTokens(c.typed, out.data(), &length, &position), 0);
        const MbString text(std::string(out.data(), static_cast<std::size_t>(length)).c_str());
        GeoDocument doc;
        const int before = doc.Store().Count();
        EXPECT_EQ(doc.AddCurveFromExpression(text), c.typeCode != 0);
        if (c.typeCode == 0) {
            EXPECT_EQ(doc.Store().Count(), before);
            continue;
        }
        ASSERT_EQ(doc.Store().Count(), before + 1);
        bool found = false;
        for (GeoFigure* f : doc.Store().List1().Raw()) found = found || f->TypeCode() == c.typeCode;
        EXPECT_TRUE(found);
    }
}

}  // namespace
}  // namespace tl
