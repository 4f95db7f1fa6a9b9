#include "apps/geometry/figures/geo_figure_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "apps/geometry/figures/geo_figure_kinds.h"
#include "base/stream_errors.h"
#include "figure_test_support.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

TEST(GeoFigureFactory, UnassignedAndOutOfRangeCodesCreateNothing) {
    for (int code : {-1, 0, 9, 12, 14, 16, 26, 30, 35, 45, 47, 52, 64, 1000}) {
        EXPECT_EQ(GeoFigureFactory::Create(code), nullptr) << code;
        EXPECT_FALSE(GeoTypeInfoOf(code).assigned) << code;
    }
}

TEST(GeoFigureFactory, AcceptsVersion2Only) {
    EXPECT_EQ(GeoFigureFactory::Version(), 2);
    EXPECT_TRUE(GeoFigureFactory::AcceptsVersion(2));
    EXPECT_FALSE(GeoFigureFactory::AcceptsVersion(1));
    EXPECT_FALSE(GeoFigureFactory::AcceptsVersion(3));
}

TEST(GeoFigureFactory, BuiltClassesAnswerTheirRowOfTheTable) {
    struct Row {
        int code;
        int shapeClass;
        int attachClass;
    };
    for (const Row& row : {Row{1, 10, 10}, Row{2, 11, 11}, Row{3, 11, 11}, Row{4, 10, 10}, Row{5, 10, 10},
                           Row{6, 9, 9}, Row{7, 12, 10}, Row{10, 9, 9}, Row{11, 9, 9}, Row{13, 9, 9},
                           Row{8, 0, 14}, Row{21, 0, 0}, Row{22, 0, 0}, Row{24, 7, 7}, Row{25, 6, 6},
                           Row{31, 1, 1}, Row{32, 1, 1}, Row{44, 0, 2}, Row{54, 14, 14}, Row{58, 16, 16}, Row{59, 16, 16},
                           Row{61, 11, 11}, Row{17, 13, 13}, Row{18, 13, 13},
                           Row{19, 13, 13}, Row{20, 13, 13}}) {
        std::unique_ptr<GeoFigure> f(GeoFigureFactory::Create(row.code));
        ASSERT_NE(f, nullptr) << row.code;
        EXPECT_EQ(f->TypeCode(), row.code);
        EXPECT_EQ(f->ObjectType(), row.code);
        EXPECT_EQ(f->ShapeClass(), row.shapeClass) << row.code;
        EXPECT_EQ(f->AttachClass(), row.attachClass) << row.code;
        EXPECT_EQ(GeoTypeInfoOf(row.code).shapeClass, row.shapeClass);
        EXPECT_EQ(GeoTypeInfoOf(row.code).attachClass, row.attachClass);
        EXPECT_EQ(f->IsDependent(), 0);
    }
}

GeoFigure* MakeDependent() { return new GeoDependentFigure(nullptr, nullptr); }

TEST(GeoFigureFactory, RelationsAreMadeForLoadingWithTheirClassCode) {
    for (int code : {27, 28, 29, 33, 34, 36, 37, 38, 39, 40, 41, 46, 48, 49, 50, 53, 55, 56, 60, 62, 63}) {
        std::unique_ptr<GeoFigure> f(GeoFigureFactory::Create(code));
        ASSERT_NE(f, nullptr) << code;
        EXPECT_EQ(f->TypeCode(), code);
        EXPECT_EQ(f->IsDependent(), 1) << code;
        EXPECT_TRUE(GeoTypeInfoOf(code).dependent) << code;
        EXPECT_EQ(f->ShapeClass(), GeoTypeInfoOf(code).shapeClass) << code;
        // Loading leaves the figure's own defaults; the record sets the weight.
        EXPECT_EQ(f->FlagsA(), 9) << code;
    }
}

TEST(GeoFigureFactory, ClassesOfLaterLibrariesRegisterIntoTheTable) {
    EXPECT_FALSE(GeoFigureFactory::Register(30, &MakeDependent));
    ASSERT_TRUE(GeoFigureFactory::Register(15, &MakeDependent));
    std::unique_ptr<GeoFigure> f(GeoFigureFactory::Create(15));
    GeoFigureFactory::Register(15, nullptr);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->IsDependent(), 1);
    EXPECT_EQ(f->Weight(), 1);
    // Without a registered maker the table's own class comes back.
    std::unique_ptr<GeoFigure> own(GeoFigureFactory::Create(15));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->IsDependent(), 0);
    EXPECT_EQ(own->TypeCode(), 15);
}

std::vector<std::uint8_t> WriteTagged(const std::vector<GeoFigure*>& figures) {
    return test::WriteTwoPass([&](DataOutStream& out) {
               for (GeoFigure* f : figures) GeoWriteTaggedFigure(out, *f);
           })
        .bytes;
}

TEST(GeoFigureFactory, TaggedFiguresReadBackByteEqual) {
    GeoLine line;
    line.SetLine(N(3), N(4), N(-5));
    GeoTrimName(line, MbString("g"));
    GeoPoint point(N(1), N(-2));
    GeoTrimName(point, MbString("P"));
    point.SetFlagsB(point.FlagsB() | kGeoBLabelShown | kGeoBSelected);
    GeoCircle circle(N(0), N(1), N(2));
    const std::vector<std::uint8_t> bytes = WriteTagged({&line, &point, &circle});

    DataInStream in;
    test::ReaderOver(in, bytes);
    std::vector<std::unique_ptr<GeoFigure>> back;
    for (int i = 0; i < 3; ++i) back.emplace_back(GeoReadTaggedFigure(in));
    ASSERT_EQ(in.GetError(), 0);
    EXPECT_EQ(back[0]->TypeCode(), 6);
    EXPECT_EQ(back[1]->TypeCode(), 7);
    EXPECT_EQ(back[2]->TypeCode(), 4);
    EXPECT_TRUE(back[0]->SameValueAs(&line));
    EXPECT_TRUE(back[1]->SameValueAs(&point));
    EXPECT_STREQ(back[1]->LabelText(), "P");
    EXPECT_EQ(WriteTagged({back[0].get(), back[1].get(), back[2].get()}), bytes);
}

TEST(GeoFigureFactory, DamagedStreamsGiveAnErrorAndNoFigure) {
    GeoPoint point(N(1), N(2));
    const std::vector<std::uint8_t> good = WriteTagged({&point});

    // The object number, then the type code.
    std::vector<std::uint8_t> unknownCode = good;
    unknownCode[7] = 9;
    std::vector<std::uint8_t> notBuilt = good;
    notBuilt[7] = 23;
    std::vector<std::uint8_t> cutValue(good.begin(), good.end() - 5);
    std::vector<std::uint8_t> badMarker = good;
    badMarker[good.size() - 3 * 12 - 8] ^= 0xFF;  // inside the value's marker word

    for (const auto* bytes : {&unknownCode, &notBuilt, &cutValue, &badMarker}) {
        DataInStream in;
        test::ReaderOver(in, *bytes);
        EXPECT_EQ(GeoReadTaggedFigure(in), nullptr);
        EXPECT_NE(in.GetError(), 0);
    }
}

TEST(GeoFigureFactory, SharedEndPointsAreWrittenOnceAndReadBackShared) {
    auto* a = new GeoPoint(N(0), N(0));
    auto* b = new GeoPoint(N(4), N(0));
    GeoTrimName(*a, MbString("A"));
    GeoSegment segment;
    segment.SetEnds(a, b);
    segment.SetLine(N(0), N(1), N(0));
    segment.SetWord(77);
    GeoVector vector;
    vector.SetEnds(b, a);
    const std::vector<std::uint8_t> bytes = WriteTagged({a, &segment, &vector});

    DataInStream in;
    test::ReaderOver(in, bytes);
    OsRefHandle readA(GeoReadTaggedFigure(in));
    OsRefHandle readSegment(GeoReadTaggedFigure(in));
    OsRefHandle readVector(GeoReadTaggedFigure(in));
    ASSERT_EQ(in.GetError(), 0);
    auto* s = static_cast<GeoSegment*>(readSegment.Get());
    auto* v = static_cast<GeoVector*>(readVector.Get());
    EXPECT_EQ(s->EndA(), readA.Get());
    EXPECT_EQ(v->EndA(), s->EndB());
    EXPECT_EQ(v->EndB(), readA.Get());
    EXPECT_EQ(s->Word(), 77);
    EXPECT_EQ(s->IsDefined(), 1);
    EXPECT_EQ(readA.Get()->UseCount(), 3);
    EXPECT_EQ(WriteTagged({static_cast<GeoFigure*>(readA.Get()), s, v}), bytes);
}

TEST(GeoFigureFactory, CirclesAndEllipsesOnPointsKeepTheirReferences) {
    auto* p = new GeoPoint(N(1), N(0));
    auto* q = new GeoPoint(N(0), N(1));
    GeoTrimName(*p, MbString("P"));
    GeoTrimName(*q, MbString("Q"));
    GeoArc arc;
    arc.SetFigure(0, p);
    arc.SetFigure(1, q);
    arc.SetFourth(p);
    arc.SetArcFigure(2, q);
    GeoEllipseByPoints byPoints;
    byPoints.SetFigure(8, q);
    GeoEllipseArc ellipseArc;
    ellipseArc.SetSixth(p);
    ellipseArc.SetMode(2);
    const std::vector<std::uint8_t> bytes = WriteTagged({&arc, &byPoints, &ellipseArc});

    DataInStream in;
    test::ReaderOver(in, bytes);
    OsRefHandle a(GeoReadTaggedFigure(in));
    OsRefHandle b(GeoReadTaggedFigure(in));
    OsRefHandle c(GeoReadTaggedFigure(in));
    ASSERT_EQ(in.GetError(), 0);
    auto* readArc = static_cast<GeoArc*>(a.Get());
    EXPECT_EQ(readArc->Figure(0), readArc->Figure(3));
    EXPECT_TRUE(readArc->UsesPoint(readArc->Figure(1)));
    EXPECT_FALSE(readArc->UsesPoint(readArc->Figure(0)));
    EXPECT_EQ(static_cast<GeoEllipseArc*>(c.Get())->Mode(), 2);
    MbString snap;
    readArc->GetSnapText(snap);
    EXPECT_STREQ(snap.Text(), "Snap to ArcPQP");
    EXPECT_EQ(WriteTagged({readArc, static_cast<GeoFigure*>(b.Get()), static_cast<GeoFigure*>(c.Get())}), bytes);

    // Letting go of the links frees nothing still held elsewhere.
    readArc->DetachLinks();
    EXPECT_EQ(readArc->Figure(3), nullptr);
    EXPECT_NE(readArc->Figure(0), nullptr);
}

TEST(GeoFigureFactory, AFigureReferringToItselfIsRefused) {
    GeoRay ray;
    std::vector<std::uint8_t> bytes = WriteTagged({&ray});
    bytes[bytes.size() - 20 + 3] = 1;  // end point A: object 1, the ray itself
    DataInStream in;
    test::ReaderOver(in, bytes);
    EXPECT_EQ(GeoReadTaggedFigure(in), nullptr);
    EXPECT_EQ(in.GetError(), kStreamErrUnknownData);
}

}  // namespace
}  // namespace tl
