// Points, segments, lines and circles on decimal reals: arithmetic, angles,
// the equation texts and the stored form of a point.
#include <cstdint>
#include <string>
#include <vector>

#include "plot/bcd_point.h"
#include "plot/geo_circle_eq.h"
#include "plot/geo_line_eq.h"
#include "plot_fixture.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using test::D;
using test::kTimes;
using test::Num;
using test::Pt;
using test::Text;

class PlaneValuesTest : public test::PlotTest {};

TEST_F(PlaneValuesTest, NormalizeScalesToUnitLengthAndFallsBackForNullVectors) {
    const struct {
        const char *x, *y, *wantX, *wantY;
    } cases[] = {
        {"0", "0", "1", "0"},     {"1e-11", "0", "1", "0"},  // magnitude not above 1e-10
        {"3", "4", "0.6", "0.8"}, {"-5", "0", "-1", "0"},   {"0", "1e-7", "0", "1"},
        {"0", "1e-8", "1", "0"},  // x*x + y*y below 1e-15: the guarded root gives 0
    };
    for (const auto& c : cases) {
        BcdPoint p = Pt(c.x, c.y);
        p.Normalize();
        EXPECT_EQ(D(p), D(Pt(c.wantX, c.wantY))) << c.x << ", " << c.y;
    }
    EXPECT_EQ(D(Pt("0", "0").UnitLeftNormal()), D(Pt("1", "0")));
    EXPECT_EQ(D(Pt("3", "4").UnitLeftNormal()), D(Pt("-0.8", "0.6")));
}

TEST_F(PlaneValuesTest, AnglesLieInZeroToTwoPi) {
    // The engine's angles on the axes are multiples of its pi, 3.14159265358980;
    // a negative angle gets 2 pi cut to 6.28318530717958.
    EXPECT_EQ(D(Pt("0", "-1").Angle()), D("4.71238898038468"));
    EXPECT_EQ(D(Pt("1", "0").Angle()), "0");
    EXPECT_EQ(D(Pt("-1", "0").Angle()), D("3.14159265358980"));
    EXPECT_EQ(D(Pt("1", "-1").Angle()), D("5.49778714378213"));
    // From (0, 1) to (1, 0) counter-clockwise is three quarters of a turn.
    EXPECT_EQ(D(BcdAngleBetween(Pt("0", "1"), Pt("1", "0"))), D("4.71238898038468"));
    EXPECT_EQ(D(BcdAngleBetween(Pt("1", "0"), Pt("0", "1"))), D("1.57079632679490"));
    EXPECT_EQ(D(BcdAngleBetween(Pt("1", "1"), Pt("2", "2"))), "0");
}

TEST_F(PlaneValuesTest, LengthsAndTests) {
    const BcdPoint p = Pt("3", "-4");
    EXPECT_EQ(D(p.Magnitude()), D("5"));
    EXPECT_EQ(D(p.Length()), D("5"));
    EXPECT_EQ(D(p.MaxAbs()), D("-4").substr(1));
    EXPECT_EQ(D(Pt("1e-8", "0").Magnitude()), "0");  // the root chops below 1e-15
    EXPECT_EQ(D(Pt("+inf", "0").Length()), "0");     // a non-finite length reads 0
    EXPECT_EQ(D(Pt("+inf", "0").Magnitude()), "+inf");

    EXPECT_TRUE(Pt("2", "-3").IsIntegral());
    EXPECT_TRUE(Pt("2.00000000000001", "-3").IsIntegral());
    EXPECT_FALSE(Pt("2.5", "1").IsIntegral());

    EXPECT_TRUE(Pt("1", "-1e300").IsFinite());
    EXPECT_FALSE(Pt("1", "Undefined").IsFinite());
    EXPECT_FALSE(Pt("-inf", "0").IsFinite());

    EXPECT_EQ(BcdSignTolerant(Num("2e-10")), 1);
    EXPECT_EQ(BcdSignTolerant(Num("-2e-10")), -1);
    EXPECT_EQ(BcdSignTolerant(Num("-5e-11")), 0);
    EXPECT_EQ(BcdSignTolerant(Num("Undefined")), 0);

    EXPECT_EQ(D(BcdDot(Pt("1", "2"), Pt("3", "4"))), D("11"));
    EXPECT_EQ(D(BcdCross(Pt("1", "2"), Pt("3", "4"))), D("-2"));
    EXPECT_TRUE(BcdPointEqual(Pt("1", "2"), Pt("1.0", "2")));
    EXPECT_FALSE(BcdPointEqual(Pt("Undefined", "2"), Pt("Undefined", "2")));
    EXPECT_EQ(D(Pt("1", "2").Component(2)), "0");
}

TEST_F(PlaneValuesTest, PointSegmentDistanceClampsToTheEnds) {
    const struct {
        BcdPoint p, q, r;
        const char* want;
    } cases[] = {
        {Pt("0", "1"), Pt("-1", "0"), Pt("1", "0"), "1"},
        {Pt("4", "4"), Pt("0", "0"), Pt("1", "0"), "5"},      // beyond the end (1, 0)
        {Pt("3", "4"), Pt("0", "0"), Pt("5e-11", "0"), "5"},  // shorter than 1e-10: from q
        {Pt("2", "1"), Pt("-1", "0"), Pt("1", "0"), "1.41421356237310"},
        {Pt("0", "1e-5"), Pt("0", "0"), Pt("1e-6", "0"), "0.00001"},  // short, not point-like
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(GeoPointSegmentDistance(c.p, c.q, c.r)), D(c.want)) << D(c.p);
}

TEST_F(PlaneValuesTest, LineTextsLeaveOutZeroCoefficients) {
    const std::string t = kTimes;
    const struct {
        const char *a, *b, *c;
        std::string general, slope;
    } cases[] = {
        {"0", "1", "-3", "1" + t + "y-3=0", "y=3"},
        {"-1", "1", "0", "-1" + t + "x+1" + t + "y=0", "y=x"},
        {"1", "1", "-2", "1" + t + "x+1" + t + "y-2=0", "y=-x+2"},
        {"2", "0", "-4", "2" + t + "x-4=0", "x=2"},
        {"-0.5", "2", "1", "-0.5" + t + "x+2" + t + "y+1=0", "y=0.25" + t + "x-0.5"},
        {"1.23456", "-1", "1e-11", "1.235" + t + "x-1" + t + "y=0", "y=1.235" + t + "x"},
        {"0", "0", "0", "=0", "x=indeterminate"},
    };
    for (const auto& c : cases) {
        const GeoLineEq line(Num(c.a), Num(c.b), Num(c.c));
        EXPECT_EQ(Text(line.ToGeneralText()), c.general) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(Text(line.ToSlopeText()), c.slope) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(Text(line.EquationText(1)), c.slope);
        EXPECT_EQ(Text(line.EquationText(0)), c.general);
    }
}

TEST_F(PlaneValuesTest, CircleTextWritesEverySignAndSkipsZeroTerms) {
    const std::string t = kTimes;
    EXPECT_EQ(Text(GeoCircleEq(Num("1"), Num("-2"), Num("3")).EquationText()),
              "x^2+y^2-2" + t + "x+4" + t + "y-4=0");
    EXPECT_EQ(Text(GeoCircleEq().EquationText()), "x^2+y^2-1=0");
    EXPECT_EQ(Text(GeoCircleEq(Num("1"), Num("0"), Num("1")).EquationText()),
              "x^2+y^2-2" + t + "x=0");
    const GeoLineEq power = GeoCircleEq(Num("1"), Num("-2"), Num("3")).PowerTriple();
    EXPECT_EQ(D(power.c), D("-4"));
    EXPECT_EQ(Text(Pt("3.14159", "-0.0123456").ToText()), "(3.142,-0.01235)");
}

TEST_F(PlaneValuesTest, LineRecordOperations) {
    const GeoLineEq standard;
    EXPECT_EQ(D(standard.a), D("1"));
    EXPECT_EQ(D(standard.b), "0");
    EXPECT_EQ(D(GeoCircleEq().r), D("1"));

    GeoLineEq line(Num("3"), Num("4"), Num("-10"));
    line.Normalize();
    EXPECT_EQ(D(line.Normal()), D(Pt("0.6", "0.8")));
    EXPECT_EQ(D(line.c), D("-2"));
    EXPECT_EQ(D(line.PointNearestOrigin()), D(Pt("1.2", "1.6")));
    GeoLineEq flat(Num("1e-11"), Num("0"), Num("5"));
    flat.Normalize();  // a tiny normal stays as it is
    EXPECT_EQ(D(flat.c), D("5"));

    EXPECT_EQ(D(GeoLineEq::FromNormalAndPoint(Pt("1", "2"), Pt("3", "4")).c), D("-11"));
    EXPECT_EQ(D(GeoLineValueAt(Pt("1", "1"), GeoLineEq(Num("1"), Num("2"), Num("3")))), D("6"));

    GeoLineEq triple(Num("0"), Num("-3"), Num("4"));
    EXPECT_EQ(D(triple.Norm3()), D("5"));
    EXPECT_EQ(triple.DivideByNorm3(), 1);
    EXPECT_EQ(D(triple.b) + D(triple.c), D("-0.6") + D("0.8"));
    GeoLineEq small(Num("1e-6"), Num("0"), Num("0"));
    EXPECT_EQ(small.DivideByNorm3(), 0);
    EXPECT_EQ(D(small.a), D("1e-6"));

    EXPECT_EQ(GeoLineEq(Num("1"), Num("-1"), Num("1")).SmallestComponentIndex(), 0);
    EXPECT_EQ(GeoLineEq(Num("2"), Num("-1"), Num("1")).SmallestComponentIndex(), 1);
    EXPECT_EQ(GeoLineEq(Num("2"), Num("3"), Num("0")).SmallestComponentIndex(), 2);

    // The cross product with the axis of the smallest component, normalised.
    const GeoLineEq perpendicular = GeoLineEq(Num("0"), Num("3"), Num("4")).UnitPerpendicular();
    EXPECT_EQ(D(perpendicular.a), "0");
    EXPECT_EQ(D(perpendicular.b), D("-0.8"));
    EXPECT_EQ(D(perpendicular.c), D("0.6"));
    const GeoLineEq cross = GeoLineEqCross(GeoLineEq(Num("1"), Num("2"), Num("3")),
                                           GeoLineEq(Num("4"), Num("5"), Num("6")));
    EXPECT_EQ(D(cross.a) + D(cross.b) + D(cross.c), D("-3") + D("6") + D("-3"));

    GeoLineEq negated(Num("1"), Num("-2"), Num("0"));
    negated.Negated();
    EXPECT_EQ(D(negated.a) + D(negated.b), D("-1") + D("2"));
    EXPECT_EQ(D(negated.Reversed().b), D("-2"));
}

TEST_F(PlaneValuesTest, PointStoredFormIsXThenYBigEndian) {
    const BcdPoint p = Pt("1.5", "-2");
    const auto written = test::WriteTwoPass([&](DataOutStream& out) { p.WriteTo(out); });
    ASSERT_EQ(written.error, 0);
    const std::vector<std::uint8_t> want = {0x01, 0x50, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x00,
                                            0x02, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0x60, 0x00};
    EXPECT_EQ(written.bytes, want);
    DataInStream in;
    test::ReaderOver(in, written.bytes);
    BcdPoint back;
    back.ReadFrom(in);
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_EQ(D(back), D(p));
}

}  // namespace
}  // namespace tl
