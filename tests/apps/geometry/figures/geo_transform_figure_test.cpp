#include "apps/geometry/figures/geo_transform_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relation_solvers.h"
#include "apps/geometry/figures/geo_relations.h"
#include "figure_test_support.h"
#include "numbers/bcd_fallback.h"
#include "numbers/os_real_bytes.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }
BcdValue T(const std::string& text) { return BcdValue(OsRealFromText(text.c_str())); }
double D(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

::testing::AssertionResult Near(const BcdPoint& got, double x, double y) {
    if (std::fabs(D(got.x) - x) < 1e-9 && std::fabs(D(got.y) - y) < 1e-9) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << D(got.x) << ", " << D(got.y) << "), expected (" << x << ", " << y
                                         << ")";
}

::testing::AssertionResult NearLine(const GeoLineEq& got, double a, double b, double c) {
    if (std::fabs(D(got.a) - a) < 1e-9 && std::fabs(D(got.b) - b) < 1e-9 && std::fabs(D(got.c) - c) < 1e-9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "line (" << D(got.a) << ", " << D(got.b) << ", " << D(got.c)
                                         << "), expected (" << a << ", " << b << ", " << c << ")";
}

BcdPoint PositionOf(const GeoFigure& f) {
    BcdPoint p;
    f.GetPoint(p);
    return p;
}

GeoLineEq LineOf(const GeoFigure& f) {
    GeoLineEq l;
    f.GetLine(l);
    return l;
}

// Figures held by one list, as a sheet holds them; relations are attached to
// their parents, which count their weights again.
struct Sheet {
    FigureList all;
    ~Sheet() { all.DetachAll(); }
    template <class F>
    F* Add(F* figure) {
        all.Append(figure);
        return figure;
    }
    template <class R>
    R* Relate(R* relation) {
        all.Append(relation);
        relation->OnAttach(0);
        relation->ParentA()->StoreWeight();
        relation->ParentB()->StoreWeight();
        return relation;
    }
    // Unmarked: a point's constructor marks it fixed, which counts on its own.
    GeoPoint* Point(const BcdValue& x, const BcdValue& y) {
        GeoPoint* p = Add(new GeoPoint(x, y));
        p->SetFlagsC(0);
        return p;
    }
    // The figure mapped and its image, bound to the transformation.
    void Pair(GeoFigure* transform, GeoFigure* source, GeoFigure* image, bool imageFirst = false) {
        auto* s = new GeoDependent40(transform, source, 1);
        auto* i = new GeoDependent40(transform, image, 0);
        s->SetPartner(i);
        i->SetPartner(s);
        Relate(imageFirst ? i : s);
        Relate(imageFirst ? s : i);
    }
};

// Makes, binds and runs the construction the figure chooses.
std::unique_ptr<GeoConstruction> Solve(GeoFigure& figure) {
    GeoConstruction* made = nullptr;
    EXPECT_TRUE(figure.MakeConstruction(&made, true));
    std::unique_ptr<GeoConstruction> c(made);
    if (c != nullptr) {
        c->Bind();
        EXPECT_EQ(c->InputsValid(), 1);
        c->Recompute();
    }
    return c;
}

// --- the transformations against the table made with sympy ----------------------------

struct Case {
    std::string kind;
    std::vector<std::string> in;
    std::vector<double> out;
};

std::vector<Case> Cases(const std::string& wanted) {
    std::vector<Case> cases;
    std::ifstream file(std::string(TL_TEST_DATA_DIR) + "/apps/geometry/transform_region_cases.txt");
    std::string row;
    while (std::getline(file, row)) {
        if (row.empty() || row[0] == '#') continue;
        std::istringstream words(row);
        Case c;
        words >> c.kind;
        if (c.kind != wanted) continue;
        std::string w;
        while (words >> w && w != "->") c.in.push_back(w);
        while (words >> w) c.out.push_back(std::strtod(w.c_str(), nullptr));
        cases.push_back(c);
    }
    EXPECT_FALSE(cases.empty()) << wanted;
    return cases;
}

std::unique_ptr<GeoTransformFigure> MakeFigure(const Case& c) {
    const auto& in = c.in;
    if (c.kind == "translate") return std::make_unique<GeoTranslation>(T(in[0]), T(in[1]));
    if (c.kind == "reflect") return std::make_unique<GeoReflection>(GeoLineEq(T(in[0]), T(in[1]), T(in[2])));
    if (c.kind == "rotate") return std::make_unique<GeoRotation>(BcdPoint(T(in[0]), T(in[1])), T(in[2]));
    if (c.kind == "dilate") return std::make_unique<GeoDilation>(BcdPoint(T(in[0]), T(in[1])), T(in[2]));
    auto general = std::make_unique<GeoTransformFigure>();
    std::uint32_t singular = 0;
    general->SetCurrent(GeoMatrix3::FromLinearAndShift(BcdPoint(T(in[0]), T(in[1])), BcdPoint(T(in[3]), T(in[4])),
                                                       BcdPoint(T(in[2]), T(in[5])), singular));
    return general;
}

TEST(GeoTransformFigure, ImagesOfPointsMatchTheGeneratedTable) {
    for (const char* kind : {"translate", "reflect", "rotate", "dilate", "matrix"}) {
        for (const Case& c : Cases(kind)) {
            std::string trace = c.kind;
            for (const std::string& w : c.in) trace += " " + w;
            SCOPED_TRACE(trace);
            std::unique_ptr<GeoTransformFigure> t = MakeFigure(c);
            const std::size_t k = c.in.size();
            GeoPoint source(T(c.in[k - 2]), T(c.in[k - 1]));
            GeoPoint image;
            source.MapInto(&image, t->Current(), false, 1);
            EXPECT_TRUE(Near(PositionOf(image), c.out[0], c.out[1]));
            // And back through the inverse.
            GeoPoint back;
            image.MapInto(&back, t->Current(), true, 1);
            if (c.kind != "dilate" || D(t->Current().det) != 0)
                EXPECT_TRUE(Near(PositionOf(back), D(source.Value().a), D(source.Value().b)));
            if (c.kind != "matrix") {
                EXPECT_NE(t->FlagsA() & kGeoAValueSet, 0);
                EXPECT_NE(t->FlagsB() & kGeoBDefined, 0);
            }
        }
    }
}

TEST(GeoTransformFigure, KeepsCirclesFollowsTheMatrixOfAGeneralTransformation) {
    GeoTransformFigure general;
    general.SetCurrent(GeoMatrix3::Translation(BcdPoint(N(3), N(-2))));
    EXPECT_TRUE(general.KeepsCircles());
    std::uint32_t singular = 0;
    general.SetCurrent(GeoMatrix3::FromLinearAndShift(BcdPoint(N(1), T("0.5")), BcdPoint(N(0), N(1)),
                                                      BcdPoint(), singular));
    EXPECT_FALSE(general.KeepsCircles());  // a shear
    general.SetCurrent(GeoMatrix3::ScalingAbout(N(-3), BcdPoint(N(1), N(1))));
    EXPECT_TRUE(general.KeepsCircles());
    EXPECT_TRUE(GeoRotation(BcdPoint(), N(1)).KeepsCircles());
    EXPECT_TRUE(GeoReflection(GeoLineEq(N(1), N(0), N(0))).KeepsCircles());
}

TEST(GeoTransformFigure, ACircleStaysACircleUnderATranslationAndShearsIntoAnEllipse) {
    GeoCircle circle(N(1), N(2), N(3));
    GeoTransformFigure general;
    general.SetCurrent(GeoMatrix3::Translation(BcdPoint(N(3), N(-2))));
    std::unique_ptr<GeoFigure> moved(circle.MakeImage(&general));
    ASSERT_NE(dynamic_cast<GeoCircle*>(moved.get()), nullptr);
    BcdValue x;
    BcdValue y;
    BcdValue r;
    moved->GetCircle(x, y, r);
    EXPECT_NEAR(D(x), 4, 1e-12);
    EXPECT_NEAR(D(y), 0, 1e-12);
    EXPECT_NEAR(D(r), 3, 1e-12);

    std::uint32_t singular = 0;
    const GeoMatrix3 shear = GeoMatrix3::FromLinearAndShift(BcdPoint(N(1), T("0.5")), BcdPoint(N(0), N(1)),
                                                            BcdPoint(N(1), N(1)), singular);
    general.SetCurrent(shear);
    std::unique_ptr<GeoFigure> sheared(circle.MakeImage(&general));
    auto* ellipse = dynamic_cast<GeoEllipse*>(sheared.get());
    ASSERT_NE(ellipse, nullptr);
    const GeoAffine& frame = ellipse->Frame();
    EXPECT_EQ(frame.kind, kGeoConicEllipse);
    BcdValue l1;
    BcdValue l2;
    frame.SemiAxes(l1, l2);
    EXPECT_GT(std::fabs(D(l1) - D(l2)), 1e-3);
    EXPECT_TRUE(Near(frame.centre, D(shear.MapPoint(BcdPoint(N(1), N(2))).x),
                     D(shear.MapPoint(BcdPoint(N(1), N(2))).y)));
    // Images of the circle's points lie on the ellipse.
    for (const BcdPoint& p : {BcdPoint(N(4), N(2)), BcdPoint(N(1), N(5)), BcdPoint(N(-2), N(2)),
                              BcdPoint(N(1), N(-1))}) {
        const BcdPoint image = shear.MapPoint(p);
        EXPECT_TRUE(Near(frame.SnapPoint(image), D(image.x), D(image.y)));
    }
}

TEST(GeoTransformFigure, ATypeCode21RecordTakesBackTwoRowsAndRebuildsTheThird) {
    GeoTransformFigure general;
    GeoMatrix3 m = GeoMatrix3::RotationAbout(N(1), BcdPoint(N(2), N(-1)));
    m.m[6] = N(7);
    m.m[7] = N(-3);
    m.m[8] = N(5);
    m.n[6] = N(4);
    general.SetCurrent(m);
    GeoTransformFigure back;
    ASSERT_EQ(test::ReadRecord(back, test::RecordOf(general)), 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(D(back.Current().m[i]), D(m.m[i])) << i;
        EXPECT_EQ(D(back.Current().n[i]), D(m.n[i])) << i;
    }
    for (const BcdValue* half : {back.Current().m, back.Current().n}) {
        EXPECT_EQ(D(half[6]), 0);
        EXPECT_EQ(D(half[7]), 0);
        EXPECT_EQ(D(half[8]), 1);
    }
    EXPECT_NEAR(D(back.Current().det), 1, 1e-12);
    // A loaded general transformation still decides circles by its matrix.
    EXPECT_TRUE(back.KeepsCircles());

    GeoReflection mirror(GeoLineEq(T("0.6"), T("0.8"), N(-1)));
    GeoReflection mirrorBack;
    ASSERT_EQ(test::ReadRecord(mirrorBack, test::RecordOf(mirror)), 0);
    EXPECT_TRUE(NearLine(mirrorBack.MirrorLine(), 0.6, 0.8, -1));
    for (int code = 21; code <= 25; ++code) {
        OsRefHandle made(GeoFigureFactory::Create(code));
        ASSERT_TRUE(made.IsSet()) << code;
        EXPECT_EQ(static_cast<GeoFigure*>(made.Get())->TypeCode(), code);
    }
}

TEST(GeoTransformFigure, TransformByStartsFromTheSavedCentreAndUndoSwapsBack) {
    GeoRotation rotation(BcdPoint(N(1), N(0)), T("0.5"));
    rotation.SaveState();
    const GeoMatrix3 shift = GeoMatrix3::Translation(BcdPoint(N(2), N(3)));
    rotation.TransformBy(shift);
    EXPECT_TRUE(Near(rotation.Centre(), 3, 3));
    rotation.TransformBy(shift);
    EXPECT_TRUE(Near(rotation.Centre(), 3, 3));
    // The matrix follows the centre: the centre is its own image.
    EXPECT_TRUE(Near(rotation.Current().MapPoint(rotation.Centre()), 3, 3));
    rotation.SwapState();
    EXPECT_TRUE(Near(rotation.Centre(), 1, 0));
    EXPECT_TRUE(Near(rotation.Current().MapPoint(BcdPoint(N(1), N(0))), 1, 0));
    EXPECT_NEAR(D(rotation.Parameter()), 0.5, 1e-12);

    // The translation and reflection ignore a drag of the sheet.
    GeoTranslation translation(N(1), N(1));
    translation.SaveState();
    translation.TransformBy(shift);
    EXPECT_TRUE(Near(translation.Vector(), 1, 1));
}

TEST(GeoTransformFigure, DeletingTheDefiningFigureDeletesTheTransformation) {
    Sheet s;
    GeoPoint* tail = s.Point(N(0), N(0));
    GeoPoint* centre = s.Point(N(2), N(2));
    auto* translation = s.Add(new GeoTranslation(N(1), N(2)));
    auto* rotation = s.Add(new GeoRotation(BcdPoint(N(2), N(2)), N(1)));
    s.Relate(new GeoDependent41(translation, tail));
    s.Relate(new GeoDependent41(rotation, centre));
    tail->SetFlagsA(tail->FlagsA() | kGeoADeleteMark);
    s.all.PropagateDeletedAll();
    EXPECT_NE(translation->FlagsA() & kGeoADeleteMark, 0);
    EXPECT_EQ(rotation->FlagsA() & kGeoADeleteMark, 0);
    // Disposing of a transformation deletes it outright.
    rotation->MarkDelete();
    EXPECT_NE(rotation->FlagsA() & kGeoADeleteMark, 0);
}

// --- rebuilding a transformation from its defining figures ---------------------------

TEST(GeoTransformSolvers, TransformationsFollowTheFiguresThatDefineThem) {
    Sheet s;
    GeoPoint* centre = s.Point(N(1), N(1));
    auto* rotation = s.Add(new GeoRotation(BcdPoint(N(1), N(1)), N(2)));
    s.Relate(new GeoDependent41(rotation, centre));
    auto* line = s.Add(new GeoLine);
    line->SetLine(N(1), N(0), N(-2));
    auto* reflection = s.Add(new GeoReflection(GeoLineEq(N(1), N(0), N(-2))));
    s.Relate(new GeoDependent41(reflection, line));
    EXPECT_EQ(rotation->WeightSum(), 2);

    centre->SetPoint(N(4), N(-1));
    auto c1 = Solve(*rotation);
    ASSERT_NE(dynamic_cast<TransformCentreFromPoint*>(c1.get()), nullptr);
    EXPECT_TRUE(Near(rotation->Centre(), 4, -1));
    EXPECT_TRUE(Near(rotation->Current().MapPoint(BcdPoint(N(4), N(-1))), 4, -1));

    line->SetLine(N(0), N(1), N(3));  // y = -3
    auto c2 = Solve(*reflection);
    ASSERT_NE(dynamic_cast<ReflectionFromLine*>(c2.get()), nullptr);
    EXPECT_TRUE(Near(reflection->Current().MapPoint(BcdPoint(N(1), N(1))), 1, -7));

    // A general transformation bound to something is not computed.
    auto* general = s.Add(new GeoTransformFigure);
    s.Relate(new GeoDependent41(general, s.Point(N(0), N(0))));
    GeoConstruction* none = nullptr;
    EXPECT_FALSE(general->MakeConstruction(&none, true));
    EXPECT_EQ(none, nullptr);
}

TEST(GeoTransformSolvers, AReflectionFromTwoPointsExchangesThem) {
    Sheet s;
    GeoPoint* a = s.Point(N(1), N(2));
    GeoPoint* b = s.Point(N(-3), T("0.5"));
    auto* reflection = s.Add(new GeoReflection(GeoLineEq(N(1), N(0), N(0))));
    // The image's relation first: the point of the source relation still
    // comes first.
    s.Pair(reflection, a, b, true);
    EXPECT_EQ(reflection->WeightSum(), 4);
    auto c = Solve(*reflection);
    ASSERT_NE(dynamic_cast<ReflectionFromTwoPoints*>(c.get()), nullptr);
    EXPECT_TRUE(Near(reflection->Current().MapPoint(PositionOf(*a)), -3, 0.5));
    EXPECT_TRUE(Near(reflection->Current().MapPoint(PositionOf(*b)), 1, 2));
    // The mirror's normal runs from the first point to the second.
    const Case bisector = Cases("bisector")[1];
    a->SetPoint(T(bisector.in[0]), T(bisector.in[1]));
    b->SetPoint(T(bisector.in[2]), T(bisector.in[3]));
    c->Recompute();
    EXPECT_TRUE(NearLine(reflection->MirrorLine(), bisector.out[0], bisector.out[1], bisector.out[2]));
}

// --- images under a transformation --------------------------------------------------------

TEST(GeoTransformSolvers, AnImageFollowsItsSourceAndASourceFollowsItsImage) {
    Sheet s;
    auto* translation = s.Add(new GeoTranslation(N(2), N(-1)));
    GeoPoint* source = s.Point(N(1), N(1));
    GeoPoint* image = s.Point(N(3), N(0));
    s.Pair(translation, source, image);

    source->SetPoint(N(5), N(5));
    auto toImage = Solve(*image);
    ASSERT_NE(dynamic_cast<TransformImage*>(toImage.get()), nullptr);
    EXPECT_TRUE(Near(PositionOf(*image), 7, 4));

    // Dragging the image drives the source back through the inverse.
    image->SetPoint(N(0), N(0));
    auto toSource = Solve(*source);
    ASSERT_NE(dynamic_cast<TransformImage*>(toSource.get()), nullptr);
    EXPECT_TRUE(Near(PositionOf(*source), -2, 1));

    // An invalid transformation leaves the inputs not ready.
    GeoInvalidateFigure(translation);
    EXPECT_EQ(toImage->InputsValid(), 0);
}

TEST(GeoTransformSolvers, ALineImageKeepsTheSignItWasBoundWith) {
    Sheet s;
    auto* rotation = s.Add(new GeoRotation(BcdPoint(), N(0)));
    auto* source = s.Add(new GeoLine);
    source->SetLine(N(0), N(1), N(-1));  // y = 1
    auto* image = s.Add(new GeoLine);
    image->SetLine(N(0), N(-1), N(1));  // the same line, turned over
    s.Pair(rotation, source, image);
    auto c = Solve(*image);
    auto* made = dynamic_cast<TransformImage*>(c.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Orientation(), -1);
    EXPECT_TRUE(NearLine(LineOf(*image), 0, -1, 1));
    // A quarter turn about the origin: y = 1 becomes x = -1, still turned over.
    rotation->SetCentre(BcdPoint(), T("1.5707963267948966"));
    rotation->RecomputeMatrix();
    for (int i = 0; i < 2; ++i) {
        c->Recompute();
        EXPECT_TRUE(NearLine(LineOf(*image), 1, 0, 1));
    }
}

// --- the three-figure relations' solvers ------------------------------------------------------

TEST(GeoRelationSolvers, MidpointAndMirrorPoint) {
    Sheet s;
    GeoPoint* a = s.Point(N(1), N(2));
    GeoPoint* b = s.Point(N(5), N(-4));
    GeoPoint* target = s.Point(N(0), N(0));
    MidpointOrMirrorPoint midpoint(target, a, b, true);
    midpoint.Recompute();
    EXPECT_TRUE(Near(PositionOf(*target), 3, -1));
    // The driven end: the mirror of the other end in the midpoint, 2C - A.
    MidpointOrMirrorPoint end(target, a, b, false);
    end.Recompute();
    EXPECT_TRUE(Near(PositionOf(*target), -3, 8));
    GeoInvalidateFigure(b);
    EXPECT_EQ(end.InputsValid(), 0);
}

TEST(GeoRelationSolvers, PerpendicularBisectorMatchesTheTableAndKeepsItsDirectionWhenPointsMeet) {
    for (const Case& c : Cases("bisector")) {
        Sheet s;
        GeoPoint* a = s.Point(T(c.in[0]), T(c.in[1]));
        GeoPoint* b = s.Point(T(c.in[2]), T(c.in[3]));
        auto* line = s.Add(new GeoLine);
        line->SetLine(N(1), N(0), N(0));
        PerpendicularBisectorLine bisector(line, a, b);
        bisector.Recompute();
        EXPECT_TRUE(NearLine(LineOf(*line), c.out[0], c.out[1], c.out[2]));
        // Coincident points: the same normal, through the common point.
        b->SetPoint(T(c.in[0]), T(c.in[1]));
        bisector.Recompute();
        const double x = std::strtod(c.in[0].c_str(), nullptr);
        const double y = std::strtod(c.in[1].c_str(), nullptr);
        EXPECT_TRUE(NearLine(LineOf(*line), c.out[0], c.out[1], -(c.out[0] * x + c.out[1] * y)));
    }
}

TEST(GeoRelationSolvers, MirrorImageOfPointsAndLines) {
    Sheet s;
    auto* mirror = s.Add(new GeoLine);
    mirror->SetLine(N(0), N(2), N(-2));  // y = 1, normal not unit
    GeoPoint* p = s.Point(N(3), N(4));
    GeoPoint* q = s.Point(N(0), N(0));
    MirrorImage point(q, p, mirror);
    point.Bind();
    point.Recompute();
    EXPECT_TRUE(Near(PositionOf(*q), 3, -2));

    auto* source = s.Add(new GeoLine);
    source->SetLine(N(1), N(0), N(-2));  // x = 2
    auto* image = s.Add(new GeoLine);
    image->SetLine(N(-1), N(0), N(2));  // its mirror image, turned over
    MirrorImage line(image, source, mirror);
    line.Bind();
    EXPECT_EQ(line.Orientation(), -1);
    for (int i = 0; i < 2; ++i) {
        // y = 3 mirrors to -y - 1 = 0, which the binding turns over.
        source->SetLine(N(0), N(1), N(-3));
        line.Recompute();
        EXPECT_TRUE(NearLine(LineOf(*image), 0, 1, 1));
    }

    // A source neither straight nor a point has no mirror image.
    auto* rotation = s.Add(new GeoRotation(BcdPoint(), N(1)));
    MirrorImage none(image, rotation, mirror);
    none.Recompute();
    EXPECT_EQ(image->FlagsA() & kGeoAValueSet, 0);
}

}  // namespace
}  // namespace tl
