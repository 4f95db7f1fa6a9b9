// Angle marks, coordinate conversions and degrees-minutes-seconds as typed,
// and the angle-sign placement check.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_modes.h"
#include "algebra/matrix/cas_angle_coords.h"
#include "matrix_fixture.h"

namespace tl::test {
namespace {

using AngleCoordsTest = MatrixTest;

TEST_F(AngleCoordsTest, MarksConvertToTheCurrentUnit) {
    ExpectTable({{"30<EE06>", "30"}, {"<EE04><EE07>", "180"}});
    CasSetAngleMode(kCasAngleRadian);
    ExpectTable({{"180<EE06>", "<EE04>"},
                 {"2<EE07>", "2"},
                 {"{90<EE06>,45<EE06>}", "{<EE04>/2,<EE04>/4}"}});
    CasSetAngleMode(kCasAngleGrad);
    ExpectTable({{"90<EE06>", "100"}});
}

TEST_F(AngleCoordsTest, PolarCylindricalAndSphericalForms) {
    ExpectTable({
        {"toPol([[1,1]])", "[[2^(1/2),<EE0B>(45)]]"},
        {"toPol([[-1,0]])", "[[1,<EE0B>(180)]]"},
        {"toPol([[1,1]],1)", "2^(1/2)"},
        {"toPol([[0,1]],2)", "90"},
        {"toPol([[1,1]],3)", "ERROR:Domain"},
        {"toPol([[1,2,3]])", "ERROR:Invalid Dimension"},
        {"toPol({1,2})", "ERROR:Wrong Argument Type"},
        {"toRect([[2,<EE0B>(90)]])", "[[0,2]]"},
        {"toRect([[1,2]])", "[[1,2]]"},
        {"toRect([[1,2]],3)", "ERROR:Domain"},
        {"toRect([[2,<EE0B>(90)]],2)", "2"},
        {"toCyl([[1,0,5]],3)", "5"},
        {"toCyl([[0,2,5]])", "[[2,<EE0B>(90),5]]"},
        {"toSph([[0,0,2]],1)", "2"},
        {"toSph([[0,0,2]],3)", "0"},
        {"toRect([[2,<EE0B>(90),<EE0B>(90)]])", "[[0,2,0]]"},
    });
}

TEST_F(AngleCoordsTest, TheOriginHasUndeterminedAngles) {
    const std::string pol = EvalText(Hex("toPol([[0,0]])"));
    EXPECT_NE(pol.find("const("), std::string::npos) << pol;
    const std::string sph = EvalText(Hex("toSph([[0,0,0]])"));
    const std::size_t first = sph.find("const(");
    ASSERT_NE(first, std::string::npos) << sph;
    const std::size_t second = sph.find("const(", first + 1);
    ASSERT_NE(second, std::string::npos) << sph;
    EXPECT_NE(sph.substr(first, 9), sph.substr(second, 9)) << sph;
}

TEST_F(AngleCoordsTest, NonRealComponents) {
    ExpectTable({
        {"toPol([[<EE01>,1]],1)", "ERROR:Non-Real in Calc"},
        {"toRect([[<EE01>,1]],2)", "ERROR:Non-Real in Calc"},
    });
    EXPECT_EQ(OnTree("k193(mat(mat(cplx(0,1),1)))", CasFnToPol), "mat(mat(err(17),err(17)))");
    CasSetComplexMode(2);
    ExpectTable({{"toPol([[<EE01>,1]],2)", "ERROR:Domain"}});
}

TEST_F(AngleCoordsTest, AngleSignPlacement) {
    struct Case {
        const char* tree;
        const char* shown;
    };
    const Case cases[] = {
        {"mat(mat(1,angleSign(30)))", "mat(mat(1,angleSign(30)))"},
        {"mat(mat(angleSign(30),1))", "err(43)"},
        {"mat(mat(1,angleSign(30),angleSign(60)))", "mat(mat(1,angleSign(30),angleSign(60)))"},
        {"mat(mat(1,2,angleSign(60)))", "err(43)"},
        {"mat(mat(1,angleSign(angleSign(1))))", "err(43)"},
        {"plus(1,angleSign(30))", "err(43)"},
        {"plus(1,mat(mat(angleSign(1),2)))", "err(43)"},
        {"plus(1,x)", "plus(1,x)"},
    };
    for (const Case& c : cases) EXPECT_EQ(OnTree(c.tree, CasCheckAngleSigns), c.shown) << c.tree;
}

TEST_F(AngleCoordsTest, DegreesMinutesSeconds) {
    ExpectTable({
        {"dms(12,30)", "25/2"},
        {"dms(1,2,3)", "1241/1200"},
        {"dms({1,2},30)", "{3/2,5/2}"},
        {"dms({1,2},{30})", "ERROR:Invalid Dimension"},
        {"dms([[1]])", "ERROR:Wrong Argument Type"},
        {"toDMS(25/2)", "dms(12,30,0)"},
        {"toDMS(-25/2)", "-dms(12,30,0)"},
        {"toDMS(x)", "dms(x,0,0)"},
        {"toDMS([[1]])", "ERROR:Wrong Argument Type"},
    });
}

}  // namespace
}  // namespace tl::test
