#include "apps/geometry/figures/geo_polygon_solvers.h"

#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_linked_figures.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "plot/geo_matrix3.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

// 2*pi*k/n.
BcdValue TurnOf(std::int32_t k, std::int32_t n) {
    return BcdValDivByInt(BcdValMulInt(PlotVal(kPlotTwoPi), k), n);
}

BcdPoint Turned(const BcdPoint& p, const BcdPoint& centre, const BcdValue& angle) {
    return GeoMatrix3::RotationAbout(angle, centre).MapPoint(p);
}

BcdPoint PositionOf(const GeoFigure* figure) {
    BcdPoint p;
    if (figure != nullptr) figure->GetPoint(p);
    return p;
}

// The vertex index a type-56 relation stores.
std::int32_t IndexOf(const GeoDependentFigure* relation) {
    auto* vertex = dynamic_cast<const GeoDependent56*>(relation);
    return vertex != nullptr ? vertex->Value() : 0;
}

void MoveTo(GeoFigure* figure, const BcdPoint& p) {
    if (auto* shape = dynamic_cast<GeoShapeFigure*>(figure)) {
        shape->SetPosition(p.x, p.y);
        shape->MarkChanged();
    }
}

}  // namespace

BcdPoint GeoPolygonVertex(const BcdPoint& centre, const BcdPoint& first, std::int32_t k, std::int32_t n) {
    if (n <= 0) return first;
    return Turned(first, centre, BcdValNegate(TurnOf(k, n)));
}

// --- two bound vertices ---------------------------------------------------------------

void PolygonFromTwoVertices::Bind() {
    GeoLinkedConstruction::Bind();
    i_ = IndexOf(Relation(0));
    j_ = IndexOf(Relation(1));
}

void PolygonFromTwoVertices::Recompute() {
    auto* polygon = dynamic_cast<GeoRegularPolygon*>(Target());
    if (polygon == nullptr) return;
    const std::int32_t n = polygon->VertexCount();
    if (n <= 0) return;
    std::int32_t k = j_ - i_;
    if (k < 0) k += n;
    const BcdValue theta = TurnOf(k, n);
    const BcdValue pi = PlotVal(kPlotPi);
    const BcdValue phi = PlotMul(BcdValSub(pi, theta), PlotVal(kPlotHalf));
    const BcdPoint a = PositionOf(Partner(0));
    const BcdPoint b = PositionOf(Partner(1));
    const BcdPoint d = BcdPointSub(b, a);
    const BcdPoint half = BcdPointScale(d, PlotVal(kPlotHalf));
    const BcdPoint mid = BcdPointAdd(a, half);
    const BcdValue h = half.Length();
    // No tangent at a right angle: the centre is then on the chord. Points
    // that meet have no chord either (and no normal): the centre is on them.
    const BcdValue halfPi = PlotMul(pi, PlotVal(kPlotHalf));
    BcdPoint centre = mid;
    if (!PlotIsTiny(d.MaxAbs()) && !BcdValIsTiny(BcdValSub(phi, halfPi)) && !BcdValIsTiny(BcdValAdd(phi, halfPi))) {
        BcdPoint normal(BcdValNegate(d.y), d.x);
        normal.DivideByLength();
        centre = BcdPointSub(mid, BcdRealTimesPoint(PlotMul(h, BcdValTan(phi)), normal));
    }
    MoveTo(polygon->Centre(), centre);
    MoveTo(polygon->FirstVertex(), Turned(b, centre, TurnOf(j_, n)));
}

// --- one bound vertex --------------------------------------------------------------------

void PolygonFromOneVertex::Bind() {
    GeoLinkedConstruction::Bind();
    i_ = IndexOf(Relation(0));
}

void PolygonFromOneVertex::Recompute() {
    auto* polygon = dynamic_cast<GeoRegularPolygon*>(Target());
    if (polygon == nullptr || polygon->VertexCount() <= 0) return;
    const BcdPoint centre = PositionOf(polygon->Centre());
    MoveTo(polygon->FirstVertex(), Turned(PositionOf(Partner(0)), centre, TurnOf(i_, polygon->VertexCount())));
}

// --- a point on a vertex ------------------------------------------------------------------

void PolygonVertexPoint::Bind() {
    GeoLinkedConstruction::Bind();
    i_ = IndexOf(Relation(0));
}

void PolygonVertexPoint::Recompute() {
    if (disabled_ != 0) return;
    auto* polygon = dynamic_cast<GeoRegularPolygon*>(Partner(0));
    GeoShapeFigure* target = TargetShape();
    if (polygon == nullptr || target == nullptr) return;
    const BcdPoint p = polygon->Vertex(i_);
    target->SetPoint(p.x, p.y);
}

}  // namespace tl
