// Which construction keeps a figure consistent with the relations that bind
// it: by its constraint count and the class codes of its first relations.
#include <new>

#include "apps/geometry/figures/geo_conic_solvers.h"
#include "apps/geometry/figures/geo_construction.h"
#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_curve_point_solvers.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_line_solvers.h"
#include "apps/geometry/figures/geo_point_solvers.h"
#include "apps/geometry/figures/geo_polygon_solvers.h"
#include "apps/geometry/figures/geo_relation_solvers.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "plot/geo_affine.h"

namespace tl {

namespace {

// The first three relations, passing over those marked skipped.
struct Relations {
    GeoFigure* r[3] = {};
    int n = 0;
    explicit Relations(const GeoFigure& figure) {
        for (int i = 0; n < 3;) {
            GeoFigure* f = figure.DependentFrom(i, true);
            if (f == nullptr) break;
            r[n++] = f;
        }
    }
    int Code(int i) const { return i < n ? r[i]->ShapeClass() : -1; }
    GeoFigure* At(int i) const { return i < n ? r[i] : nullptr; }
    int Type(int i) const { return i < n ? r[i]->TypeCode() : -1; }
};

GeoFigure* OtherParentOf(GeoFigure* relation, const GeoFigure* figure) {
    auto* link = dynamic_cast<GeoDependentFigure*>(relation);
    return link != nullptr ? GeoDependentFigure::OtherParent(*link, figure) : nullptr;
}

bool IsSecondParentOf(GeoFigure* relation, const GeoFigure* figure) {
    auto* link = dynamic_cast<GeoDependentFigure*>(relation);
    return link != nullptr && link->IsSecondParent(figure);
}

// Answers true and, when asked, makes the construction.
template <class Make>
bool Choose(GeoConstruction** out, bool create, Make make) {
    if (create && out != nullptr) *out = make();
    return true;
}

template <class C, class... Args>
bool Pick(GeoConstruction** out, bool create, Args... args) {
    return Choose(out, create, [&]() -> GeoConstruction* { return new (std::nothrow) C(args...); });
}

template <class C>
bool PickLinked(GeoConstruction** out, bool create, GeoFigure* target, GeoFigure* r1, GeoFigure* r2,
                GeoFigure* r3, unsigned inputs, GeoFreedomMark mark) {
    return Choose(out, create, [&]() -> GeoConstruction* {
        return new (std::nothrow) C(target, r1, r2, r3, inputs, mark);
    });
}

constexpr unsigned kP1 = GeoLinkedConstruction::kP1;
constexpr unsigned kP2 = GeoLinkedConstruction::kP2;
constexpr unsigned kP3 = GeoLinkedConstruction::kP3;
constexpr unsigned kR1 = GeoLinkedConstruction::kR1;
constexpr unsigned kR2 = GeoLinkedConstruction::kR2;
constexpr GeoFreedomMark kClear = GeoFreedomMark::kClear;
constexpr GeoFreedomMark kKeep = GeoFreedomMark::kKeep;
constexpr GeoFreedomMark k4 = GeoFreedomMark::kPattern4;
constexpr GeoFreedomMark k8 = GeoFreedomMark::kPattern8;

bool IsConic(const GeoFigure* f) {
    const int t = f != nullptr ? f->TypeCode() : -1;
    return t == GeoType::kEllipse || t == GeoType::kEllipseByPoints || t == GeoType::kEllipseArc;
}

bool IsFunctionCurve(const GeoFigure* f) {
    const int t = f != nullptr ? f->TypeCode() : -1;
    return t >= GeoType::kFunction && t <= GeoType::kParametric;
}

bool Fixed(const GeoFigure& f) {
    return (f.FlagsC() & (kGeoCFixed | kGeoCFixed2)) != 0;
}

// The two-relation rows every family shares.
bool SharedTwoRelationRow(GeoFigure& self, const Relations& rel, GeoConstruction** out, bool create,
                          bool& chosen) {
    chosen = true;
    switch (rel.Code(0)) {
        case 24:
            if (rel.n == 1 && IsSecondParentOf(rel.At(0), &self))
                return Pick<FreeConstruction>(out, create, &self);
            return false;
        case 25:
            if (rel.n == 1)
                return PickLinked<TransformImage>(out, create, &self, rel.At(0), nullptr, nullptr,
                                                  kP1, kKeep);
            return false;
        case 28:
            if (rel.n == 1)
                return PickLinked<FigureFromRelationValue>(out, create, &self, rel.At(0), nullptr,
                                                           nullptr, 0, kKeep);
            return false;
        default:
            chosen = false;
            return false;
    }
}

}  // namespace

bool GeoFigure::MakeConstruction(GeoConstruction** out, bool create) {
    if (out != nullptr) *out = nullptr;
    if (WeightSum() != 0) return false;
    return Pick<FreeConstruction>(out, create, this);
}

bool GeoShapeFigure::PointCircleConstruction(GeoConstruction** out, bool create) {
    if (out != nullptr) *out = nullptr;
    const Relations rel(*this);
    GeoFigure* r1 = rel.At(0);
    GeoFigure* r2 = rel.At(1);
    switch (WeightSum()) {
        case 0:
            return Pick<FreeConstruction>(out, create, this);
        case 1:
            switch (rel.Code(0)) {
                case 20:
                    return PickLinked<PointOnConicFrame>(out, create, this, r1, nullptr, nullptr,
                                                         kP1, kClear);
                case 21:
                    return PickLinked<PointAtDistance>(out, create, this, r1, nullptr, nullptr,
                                                       kP1 | kR1, k4);
                case 27:
                    return PickLinked<CircleWithHeldRadius>(out, create, this, r1, nullptr, nullptr,
                                                            0, k8);
                case 30:
                    return PickLinked<PointOnPartnerCurve>(out, create, this, r1, nullptr, nullptr,
                                                           kP1 | kR1, k4);
                case 31:
                    if (TypeCode() != GeoType::kPoint) return false;
                    return PickLinked<PointAtCurveParameter>(out, create, this, r1, nullptr,
                                                             nullptr, kP1 | kR1, k4);
                default:
                    return false;
            }
        case 2: {
            // A point made fixed keeps where it is, whatever holds it.
            if (Fixed(*this)) return Pick<FreeConstruction>(out, create, this);
            bool chosen = false;
            const bool shared = SharedTwoRelationRow(*this, rel, out, create, chosen);
            if (chosen) return shared;
            switch (rel.Code(0)) {
                case 18:
                    if (r2 != nullptr) return false;
                    return PickLinked<CentreCoincidence>(out, create, this, r1, nullptr, nullptr,
                                                         kP1, kClear);
                case 19:
                    if (r2 != nullptr) return false;
                    return PickLinked<PointOnConicFrame>(out, create, this, r1, nullptr, nullptr,
                                                         kP1, kClear);
                case 20:
                    if (rel.Code(1) != 21) return false;
                    return PickLinked<PointOnConicFrame>(out, create, this, r1, nullptr, nullptr,
                                                         kP1, kClear);
                case 21:
                    if (rel.Code(1) == 21) {
                        if (!NotYetLinked(r1, r2)) return false;
                        if ((flagsB_ & kGeoBNoAttachment) != 0)
                            return PickLinked<PointFromTwoDistances>(out, create, this, r1, r2,
                                                                     rel.At(2),
                                                                     kP1 | kP2 | kR1 | kR2, kClear);
                        return PickLinked<CircleFromTwoDistances>(
                            out, create, this, r1, r2, nullptr, kP1 | kP2 | kR1 | kR2, kClear);
                    }
                    if (rel.Code(1) == 27)
                        return PickLinked<CircleAtDistanceWithRadius>(out, create, this, r1, r2,
                                                                      nullptr, kP1 | kR1, k4);
                    if (rel.Code(1) == 30 && rel.Type(0) == GeoType::kPointOn &&
                        NotLinkedVia62(r1, r2)) {
                        GeoFigure* curve = OtherParentOf(r2, this);
                        if (IsConic(curve))
                            return PickLinked<PointOnLineAndConic>(out, create, this, r1, r2,
                                                                   nullptr, kP2 | kR1 | kR2, k4);
                        if (IsFunctionCurve(curve))
                            return PickLinked<PointOnLineAndCurve>(out, create, this, r1, r2,
                                                                   nullptr, kP2 | kR1 | kR2, k4);
                    }
                    return false;
                case 26:
                    if (r2 != nullptr) return false;
                    return PickLinked<PointAtTransformCentre>(out, create, this, r1, nullptr,
                                                              nullptr, kP1, kKeep);
                case 29:
                    if (r2 != nullptr) return false;
                    return PickLinked<PointAtHeldOffset>(out, create, this, r1, nullptr, nullptr,
                                                         kP1, kKeep);
                case 30:
                    if (rel.Code(1) != 31 || TypeCode() != GeoType::kPoint) return false;
                    return PickLinked<PointAtCurveParameter>(out, create, this, r2, nullptr,
                                                             nullptr, kP1 | kR1, k4);
                case 33:
                    if (r2 != nullptr) return false;
                    return Pick<FreeConstruction>(out, create, this);
                case 34:
                    if (r2 != nullptr) return false;
                    return PickLinked<PolygonVertexPoint>(out, create, this, r1, nullptr, nullptr,
                                                          kP1, kClear);
                case 35:
                    return PickLinked<PointAtConicFocus>(out, create, this, r1, nullptr, nullptr,
                                                         kP1, kClear);
                default:
                    return false;
            }
        }
        case 3:
            if ((flagsC_ & (kGeoCFixed | kGeoCFixed2)) != 0 || (flagsB_ & kGeoBNoAttachment) != 0)
                return false;
            switch (rel.Code(0)) {
                case 18:
                    if (rel.Code(1) == 21 && OtherParentOf(r1, this) != OtherParentOf(r2, this))
                        return PickLinked<CircleOnCentreAtDistance>(
                            out, create, this, r1, r2, nullptr, kP1 | kP2 | kR2, kClear);
                    if (rel.Code(1) == 27)
                        return PickLinked<CentreCoincidenceWithRadius>(out, create, this, r1, r2,
                                                                       nullptr, kP1, kClear);
                    return false;
                case 21:
                    // Two distances and a held radius have no construction:
                    // only three distances fix a circle.
                    if (rel.Code(1) == 21 && rel.Code(2) == 21)
                        return PickLinked<CircleFromThreeDistances>(
                            out, create, this, r1, r2, rel.At(2), kP1 | kP2 | kP3, kClear);
                    return false;
                case 28:
                    if (r2 != nullptr) return false;
                    return PickLinked<FigureFromRelationValue>(out, create, this, r1, nullptr,
                                                               nullptr, 0, kKeep);
                default:
                    return false;
            }
        default:
            return false;
    }
}

bool GeoShapeFigure::LineConstruction(GeoConstruction** out, bool create) {
    if (out != nullptr) *out = nullptr;
    const Relations rel(*this);
    GeoFigure* r1 = rel.At(0);
    GeoFigure* r2 = rel.At(1);
    switch (WeightSum()) {
        case 0:
            return Pick<FreeConstruction>(out, create, this);
        case 1:
            switch (rel.Code(0)) {
                case 21:
                    return Pick<LineAtDistance>(out, create, this, r1);
                case 22:
                    return Pick<LineAtAngle>(out, create, this, r1);
                case 23:
                    return Pick<LineWithDirection>(out, create, this, r1);
                case 36:
                    return Pick<LineOnDirectrix>(out, create, this, r1);
                case 37:
                    return Pick<LineTangentWithDirection>(out, create, this, r1);
                default:
                    return false;
            }
        case 2: {
            if (Fixed(*this)) return Pick<FreeConstruction>(out, create, this);
            bool chosen = false;
            const bool shared = SharedTwoRelationRow(*this, rel, out, create, chosen);
            if (chosen) return shared;
            if (rel.Code(0) != 21) return false;
            if (r1->Weight() == 2) return Pick<LineParallelAtDistance>(out, create, this, r1);
            switch (rel.Code(1)) {
                case 21:
                    return Pick<LineFromTwoDistances>(out, create, this, r1, r2);
                case 22:
                    return Pick<LineFromAngleAndDistance>(out, create, this, r2, r1);
                case 23:
                    return Pick<LineFromDirectionAndDistance>(out, create, this, r2, r1);
                case 37:
                    if (rel.Type(0) != GeoType::kPointOn) return false;
                    return Pick<LineTangentThroughPoint>(out, create, this, r1, r2);
                default:
                    return false;
            }
        }
        default:
            return false;
    }
}

namespace {

// An axis ellipse whose axes are held at a right angle cannot keep all three
// of its points: one axis point follows the frame instead. While its centre
// is dragged it cannot keep either, so that the drag carries the ellipse.
bool AxesGiveWay(const GeoEllipse& conic, int count) {
    const auto* axes = dynamic_cast<const GeoEllipseByPoints*>(&conic);
    if (axes == nullptr || !axes->HoldsRightAngle()) return false;
    return count == 4 || (count == 3 && axes->CentreDragged());
}

}  // namespace

bool GeoEllipse::MakeConstruction(GeoConstruction** out, bool create) {
    if (out != nullptr) *out = nullptr;
    const Relations rel(*this);
    GeoFigure* r1 = rel.At(0);
    GeoFigure* r2 = rel.At(1);
    GeoFigure* r3 = rel.At(2);
    const int count = WeightSum();
    if (count == 0) return Pick<FreeConstruction>(out, create, this);
    if (Fixed(*this)) return count == 2 ? Pick<FreeConstruction>(out, create, this) : false;
    const bool notParabola = frame_.kind != kGeoConicParabola;
    const unsigned p12 = kP1 | kP2;
    switch (count) {
        case 1:
            switch (rel.Code(0)) {
                case 20:
                    return PickLinked<ConicAtAxisPoint>(out, create, this, r1, nullptr, nullptr,
                                                        kP1, kClear);
                case 30:
                    return PickLinked<ConicThroughPoint>(out, create, this, r1, nullptr, nullptr,
                                                         kP1, kClear);
                case 36:
                    return PickLinked<ConicOnDirectrix>(out, create, this, r1, nullptr, nullptr,
                                                        kP1, k8);
                default:
                    return false;
            }
        case 2: {
            bool chosen = false;
            const bool shared = SharedTwoRelationRow(*this, rel, out, create, chosen);
            if (chosen) return shared;
            switch (rel.Code(0)) {
                case 19:
                    return PickLinked<ConicAtCentre>(out, create, this, r1, nullptr, nullptr, kP1,
                                                     kClear);
                case 20:
                    if (rel.Code(1) != 20) return false;
                    return PickLinked<ConicFromAxisPoints>(out, create, this, r1, r2, nullptr, p12,
                                                           kClear);
                case 35:
                    return PickLinked<ConicMoveFocus>(out, create, this, r1, nullptr, nullptr, kP1,
                                                      kClear);
                default:
                    return false;
            }
        }
        case 3:
            if (rel.Code(0) == 19 && rel.Code(1) == 20 && !AxesGiveWay(*this, count))
                return PickLinked<ConicFromCentreAndAxisPoint>(out, create, this, r1, r2, nullptr,
                                                               p12, kClear);
            if (rel.Code(0) == 30 && rel.Code(1) == 35 && notParabola && NotLinkedVia60(r1))
                return PickLinked<ConicMoveFocusThroughPoint>(out, create, this, r1, r2, nullptr,
                                                              p12, kClear);
            if (rel.Code(0) == 35 && rel.Code(1) == 36)
                return PickLinked<ConicFromFocusAndDirectrix>(out, create, this, r1, r2, nullptr,
                                                              p12, kClear);
            return false;
        case 4:
            if (rel.Code(0) == 19 && rel.Code(1) == 20 && rel.Code(2) == 20 && !AxesGiveWay(*this, count))
                return PickLinked<ConicFromCentreAndAxes>(out, create, this, r1, r2, r3, p12 | kP3,
                                                          kClear);
            if (rel.Code(0) == 35 && rel.Code(1) == 35 && r3 == nullptr)
                return PickLinked<ConicFromTwoFoci>(out, create, this, r1, r2, nullptr, p12,
                                                    kClear);
            return false;
        case 5:
            if (rel.Code(0) == 30 && rel.Code(1) == 35 && rel.Code(2) == 35 && notParabola &&
                NotLinkedVia60(r1))
                return PickLinked<ConicFromFociAndPoint>(out, create, this, r1, r2, r3, p12 | kP3,
                                                         kClear);
            return false;
        default:
            return false;
    }
}

}  // namespace tl
