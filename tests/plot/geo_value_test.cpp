// The tagged geometric value: setters, self-assignment, exact and near
// comparison by kind, transforms by kind, and the stored form with its
// refusals of foreign markers and kinds.
#include <vector>

#include "base/stream_errors.h"
#include "numeric_fixture.h"
#include "plot/geo_matrix3.h"
#include "plot/geo_value.h"
#include "plot/plot_constants.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using test::D;
using test::Num;
using test::Pt;

class GeoValueTest : public test::PlotTest {};

std::vector<std::uint8_t> Store(const GeoValue& v) {
    return test::WriteTwoPass([&](DataOutStream& out) { v.Write(out); }).bytes;
}

std::int32_t Load(const std::vector<std::uint8_t>& bytes, GeoValue& v) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    v.Read(in);
    return in.GetError();
}

GeoValue Circle(const char* x, const char* y, const char* r) {
    GeoValue v;
    v.SetCircle(Num(x), Num(y), Num(r));
    return v;
}

TEST_F(GeoValueTest, SettersAndAssignment) {
    GeoValue v;
    EXPECT_EQ(v.kind, kGeoValueCircle);
    EXPECT_EQ(D(v.c), D("1"));

    v.SetLine(Num("1"), Num("2"), Num("3"));
    v.SetPoint(Pt("4", "5"));
    EXPECT_EQ(v.kind, kGeoValuePoint);
    EXPECT_EQ(D(v.c), D("0"));
    v.SetVector(Pt("6", "7"));
    EXPECT_EQ(v.kind, kGeoValueVector);
    v.SetTriple(Num("1"), Num("2"), Num("3"));
    v.SetXY(Num("8"), Num("9"));
    EXPECT_EQ(v.kind, kGeoValueTriple);
    EXPECT_EQ(D(v.a), D("8"));
    EXPECT_EQ(D(v.c), D("3"));

    GeoValue& self = v.Assign(v);
    EXPECT_EQ(&self, &v);
    EXPECT_EQ(v.kind, kGeoValueTriple);
    EXPECT_EQ(D(v.b), D("9"));
    v.ResetFrom(v);
    EXPECT_EQ(D(v.b), D("9"));
    GeoValue w;
    w.Assign(v);
    EXPECT_TRUE(w.Equals(v));
}

TEST_F(GeoValueTest, ExactAndNearComparisonByKind) {
    // Radii differing in the last digit.
    const GeoValue a = Circle("1", "2", "3.00000000000000");
    const GeoValue b = Circle("1", "2", "3.00000000000001");
    EXPECT_FALSE(a.Equals(b));
    EXPECT_TRUE(a.NearlyEquals(b));
    EXPECT_FALSE(a.NearlyEquals(Circle("1", "2", "3.0000000002")));
    EXPECT_FALSE(a.NearlyEquals(Circle("1.0000000002", "2", "3")));

    GeoValue line;
    line.SetLine(Num("1"), Num("2"), Num("3"));
    EXPECT_FALSE(line.Equals(a));  // the kinds differ
    // Points and vectors ignore c.
    GeoValue p, q;
    p.SetPoint(Pt("1", "2"));
    q.SetPoint(Pt("1", "2"));
    q.c = Num("5");
    EXPECT_TRUE(p.Equals(q));
    q.SetVector(Pt("1", "2"));
    EXPECT_FALSE(p.Equals(q));

    // A triple equals itself, component by component.
    GeoValue t;
    t.SetTriple(Num("1"), Num("2"), Num("3"));
    EXPECT_TRUE(t.Equals(t));
    EXPECT_TRUE(t.NearlyEquals(t));
    GeoValue u = t;
    u.c = Num("3.1");
    EXPECT_FALSE(t.Equals(u));
    // A kind that has no meaning is never equal.
    GeoValue odd = t;
    odd.kind = 9;
    EXPECT_FALSE(odd.Equals(odd));
}

TEST_F(GeoValueTest, TransformsByKind) {
    const GeoMatrix3 t = GeoMatrix3::Compose(GeoMatrix3::Translation(Pt("1", "2")),
                                             GeoMatrix3::UniformScaling(Num("2")));
    GeoValue point;
    point.SetPoint(Pt("3", "4"));
    point.Transform(t);
    EXPECT_EQ(D(point.a), D("7"));
    EXPECT_EQ(D(point.b), D("10"));
    GeoValue vector;
    vector.SetVector(Pt("3", "4"));
    vector.Transform(t);
    EXPECT_EQ(vector.kind, kGeoValueVector);
    EXPECT_EQ(D(vector.a), D("6"));
    EXPECT_EQ(D(vector.b), D("8"));
    GeoValue circle = Circle("1", "1", "3");
    circle.Transform(t);
    EXPECT_TRUE(circle.NearlyEquals(Circle("3", "4", "6")));
    GeoValue line;
    line.SetLine(Num("1"), Num("0"), Num("-1"));  // x = 1 -> x = 3
    line.Transform(t);
    EXPECT_EQ(line.kind, kGeoValueLine);
    EXPECT_EQ(D(line.a), D("1"));
    EXPECT_EQ(D(line.c), D("-3"));
    GeoValue triple;
    triple.SetTriple(Num("1"), Num("2"), Num("3"));
    triple.Transform(t);
    EXPECT_EQ(D(triple.a), D("1"));
}

TEST_F(GeoValueTest, StoredFormAndRoundTrip) {
    GeoValue line;
    line.SetLine(Num("0.6"), Num("-0.8"), Num("2.5"));
    const std::vector<std::uint8_t> bytes = Store(line);
    ASSERT_EQ(bytes.size(), 8u + 4u + 36u);
    const std::vector<std::uint8_t> head = {0x40, 0, 0, 0, 0xD0, 0x36, 0x96, 0xB0, 0, 0, 0, 6};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12), head);

    for (const GeoValue& v : {line, Circle("-1", "2", "1e-12")}) {
        GeoValue back;
        back.SetPoint(Pt("9", "9"));
        ASSERT_EQ(Load(Store(v), back), 0);
        EXPECT_TRUE(back.Equals(v));
        EXPECT_EQ(Store(back), Store(v));
    }
    // The bit group and padding are skipped, whatever they hold.
    std::vector<std::uint8_t> noisy = bytes;
    noisy[0] = 0xFF;
    noisy[3] = 0x17;
    GeoValue back;
    ASSERT_EQ(Load(noisy, back), 0);
    EXPECT_TRUE(back.Equals(line));
}

TEST_F(GeoValueTest, AForeignMarkerKindOrShortRecordIsRefused) {
    GeoValue line;
    line.SetLine(Num("0.6"), Num("-0.8"), Num("2.5"));
    const std::vector<std::uint8_t> good = Store(line);
    struct Case {
        std::size_t at;
        std::uint8_t byte;
    };
    // A marker byte changed; kinds 8 and 15 and a huge kind.
    for (const Case& c : {Case{5, 0x37}, Case{11, 8}, Case{11, 15}, Case{8, 0x80}}) {
        std::vector<std::uint8_t> bad = good;
        bad[c.at] = c.byte;
        GeoValue target = Circle("1", "2", "3");
        EXPECT_EQ(Load(bad, target), kStreamErrUnknownData) << c.at;
        EXPECT_TRUE(target.Equals(Circle("1", "2", "3")));
    }
    std::vector<std::uint8_t> shorter(good.begin(), good.end() - 5);
    GeoValue target = Circle("1", "2", "3");
    EXPECT_NE(Load(shorter, target), 0);
    EXPECT_TRUE(target.Equals(Circle("1", "2", "3")));
}

}  // namespace
}  // namespace tl
