#include "apps/geometry/figures/geo_relation_solvers.h"

#include "apps/geometry/figures/geo_line.h"

#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_transform_figure.h"
#include "plot/geo_distance.h"
#include "plot/geo_line_constructions.h"
#include "plot/geo_matrix3.h"
#include "plot/line_constructions.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

BcdPoint PositionOf(const GeoFigure* figure) {
    BcdPoint p;
    figure->GetPoint(p);
    return p;
}

GeoLineEq Negated(const GeoLineEq& line) { return GeoLineEq(-line.a, -line.b, -line.c); }

// +1 when the normals point to one side, else -1.
std::int32_t SideOf(const GeoLineEq& line, const GeoLineEq& reference) {
    return BcdDot(line.Normal(), reference.Normal()) > BcdValue::BcdValFromInt(0) ? 1 : -1;
}

GeoMatrix3 MirrorOf(const GeoFigure* mirror) {
    GeoLineEq line = GeoLineOf(mirror);
    line.Normalize();
    return GeoMatrix3::ReflectionInLine(line);
}

}  // namespace

// --- the common shape ---------------------------------------------------------------

GeoFiguresConstruction::GeoFiguresConstruction(GeoFigure* target, GeoFigure* a, GeoFigure* b, GeoFigure* c) {
    input_[0].Assign(a);
    input_[1].Assign(b);
    input_[2].Assign(c);
    target_.Assign(target);
}

GeoFiguresConstruction::~GeoFiguresConstruction() {
    target_.Release();
    for (int i = 2; i >= 0; --i) input_[i].Release();
}

GeoFigure* GeoFiguresConstruction::Target() const { return static_cast<GeoFigure*>(target_.Get()); }

GeoShapeFigure* GeoFiguresConstruction::TargetShape() const { return dynamic_cast<GeoShapeFigure*>(Target()); }

GeoFigure* GeoFiguresConstruction::Input(int i) const { return static_cast<GeoFigure*>(input_[i].Get()); }

int GeoFiguresConstruction::InputsValid() const {
    for (const OsRefHandle& h : input_) {
        if (h.IsSet() && !GeoIsValid(static_cast<GeoFigure*>(h.Get()))) return 0;
    }
    return 1;
}

void GeoFiguresConstruction::Invalidate() { GeoInvalidateFigure(Target()); }

// --- the three-figure relations -------------------------------------------------------

void MidpointOrMirrorPoint::Recompute() {
    GeoShapeFigure* target = TargetShape();
    if (target == nullptr) return;
    const BcdPoint a = PositionOf(Input(0));
    const BcdPoint b = PositionOf(Input(1));
    const BcdPoint p = midpoint_ ? BcdRealTimesPoint(PlotVal(kPlotHalf), BcdPointAdd(a, b))
                                 : BcdPointSub(BcdRealTimesPoint(BcdValue::BcdValFromInt(2), a), b);
    target->SetPoint(p.x, p.y);
}

void PerpendicularBisectorLine::Recompute() {
    GeoShapeFigure* target = TargetShape();
    if (target == nullptr) return;
    const GeoLineEq line = GeoPerpendicularBisectorOf(PositionOf(Input(0)), PositionOf(Input(1)),
                                                      GeoLineOf(target).Normal());
    target->SetLineValue(line.a, line.b, line.c);
}

bool GeoAngleBisectorOf(const GeoLineEq& line1, std::int32_t s1, const GeoLineEq& line2, std::int32_t s2,
                        GeoLineEq& out) {
    std::uint32_t status = kGeoLinesMeet;
    (void)GeoIntersectLines(line1, line2, status, BcdPoint());
    if (status != kGeoLinesMeet) return false;
    std::uint8_t straight = 0;
    out = GeoAngleBisectorLine(line1, s1, line2, s2, straight);
    return true;
}

void AngleBisectorLine::Recompute() {
    GeoShapeFigure* target = TargetShape();
    if (target == nullptr) return;
    GeoLineEq a = GeoLineOf(Input(0));
    GeoLineEq b = GeoLineOf(Input(1));
    a.Normalize();
    b.Normalize();
    GeoLineEq line;
    if (!GeoAngleBisectorOf(a, signA_, b, signB_, line)) {
        Invalidate();
        return;
    }
    target->SetLineValue(line.a, line.b, line.c);
}

void MirrorImage::Recompute() {
    GeoShapeFigure* target = TargetShape();
    GeoFigure* source = Input(0);
    if (target == nullptr) return;
    if (GeoIsStraight(source)) {
        GeoLineEq image = MirrorOf(Input(1)).MapLine(GeoLineOf(source));
        if (orientation_ < 0) image = Negated(image);
        target->SetLineValue(image.a, image.b, image.c);
        return;
    }
    if (source->ValueKind() == kGeoValuePoint) {
        GeoLineEq mirror = GeoLineOf(Input(1));
        mirror.Normalize();
        const BcdPoint p = GeoReflectPoint(PositionOf(source), mirror);
        target->SetPoint(p.x, p.y);
        return;
    }
    Invalidate();
}

void MirrorImage::Bind() {
    orientation_ = 1;
    GeoFigure* source = Input(0);
    if (!GeoIsStraight(source) || Target() == nullptr) return;
    orientation_ = SideOf(MirrorOf(Input(1)).MapLine(GeoLineOf(source)), GeoLineOf(Target()));
}

MeasuredDistancePoint::MeasuredDistancePoint(GeoFigure* target, GeoFigure* a, GeoFigure* b, GeoFigure* c,
                                             GeoFigure* held)
    : GeoFiguresConstruction(target, a, b, c) {
    held_.Assign(held);
}

MeasuredDistancePoint::~MeasuredDistancePoint() { held_.Release(); }

void MeasuredDistancePoint::Recompute() {
    GeoShapeFigure* target = TargetShape();
    auto* held = static_cast<GeoFigure*>(held_.Get());
    if (target == nullptr || held == nullptr) return;
    const BcdPoint c = PositionOf(Input(2));
    target->SetPoint(c.x, c.y);
    held->SetParameter(GeoPointDistance(PositionOf(Input(0)), PositionOf(Input(1))));
}

// --- images under a transformation ------------------------------------------------------

GeoFigure* TransformImage::Source() const {
    auto* link = dynamic_cast<GeoDependent40*>(Relation(0));
    if (link == nullptr || link->Partner() == nullptr) return nullptr;
    return link->Partner()->ParentB();
}

GeoTransformFigure* TransformImage::Transform() const {
    GeoDependentFigure* link = Relation(0);
    return link != nullptr ? dynamic_cast<GeoTransformFigure*>(link->ParentA()) : nullptr;
}

bool TransformImage::Inverse() const {
    auto* link = dynamic_cast<GeoDependent40*>(Relation(0));
    return link != nullptr && link->Value() != 0;
}

int TransformImage::InputsValid() const {
    return GeoIsValid(Transform()) && GeoIsValid(Source()) ? 1 : 0;
}

void TransformImage::Recompute() {
    GeoFigure* source = Source();
    GeoTransformFigure* transform = Transform();
    if (source == nullptr || transform == nullptr || Target() == nullptr) {
        Invalidate();
        return;
    }
    const GeoMatrix3 m = transform->Current();
    source->MapInto(Target(), m, Inverse(), orientation_);
}

void TransformImage::Bind() {
    GeoLinkedConstruction::Bind();
    orientation_ = 1;
    GeoFigure* source = Source();
    GeoTransformFigure* transform = Transform();
    if (!GeoIsStraight(source) || transform == nullptr || Target() == nullptr) return;
    const GeoMatrix3 m = Inverse() ? transform->Current().Inverse() : transform->Current();
    orientation_ = SideOf(m.MapLine(GeoLineOf(source)), GeoLineOf(Target()));
}

// --- transformations from their defining figures ------------------------------------------

void TransformCentreFromPoint::Recompute() {
    auto* transform = dynamic_cast<GeoCentredTransform*>(Target());
    if (transform == nullptr) {
        Invalidate();
        return;
    }
    transform->SetCentre(PositionOf(Input(0)));
    transform->RecomputeMatrix();
}

void TranslationFromVector::Recompute() {
    auto* transform = dynamic_cast<GeoTranslation*>(Target());
    if (transform == nullptr) {
        Invalidate();
        return;
    }
    // A vector translates by its whole length, not by its unit direction.
    BcdPoint v;
    if (const auto* vector = dynamic_cast<const GeoEndedLine*>(Input(0)))
        v = vector->EndDirection();
    else
        Input(0)->GetDirection(v);
    transform->SetVector(v);
    transform->RecomputeMatrix();
}

void ReflectionFromLine::Recompute() {
    auto* transform = dynamic_cast<GeoReflection*>(Target());
    if (transform == nullptr) {
        Invalidate();
        return;
    }
    transform->SetMirrorLine(GeoLineOf(Input(0)));
    transform->RecomputeMatrix();
}

void ReflectionFromTwoPoints::Recompute() {
    auto* transform = dynamic_cast<GeoReflection*>(Target());
    if (transform == nullptr) {
        Invalidate();
        return;
    }
    transform->SetMirrorLine(GeoPerpendicularBisectorOf(PositionOf(Input(0)), PositionOf(Input(1)),
                                                      transform->MirrorLine().Normal()));
    transform->RecomputeMatrix();
}

}  // namespace tl
