// The document's figure makers, the point made from a pen position, and the
// draw commands built on them.
#include <new>

#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_linked_figures.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_transform_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_document.h"

#include "apps/geometry/figures/geo_curve_result.h"
#include "plot/geo_circle_intersect.h"
#include "plot/geo_line_constructions.h"
#include "plot/real_range.h"

namespace tl {

namespace {

constexpr int kMkPointLabels = 2;
constexpr int kMkVectorLabels = 1;

bool MkIsStraight(const GeoFigure* f) { return f->ValueKind() == 6 || f->ValueKind() == 10; }

BcdPoint MkPosition(const GeoFigure* f) {
    BcdPoint p;
    f->GetPoint(p);
    return p;
}

ViewBox MkPickBox(const GeoPenRecord& pen) {
    return ViewBox(pen.x - pen.tolerance, pen.y - pen.tolerance, pen.x + pen.tolerance, pen.y + pen.tolerance);
}

// Some crossing of the two figures lies in the box: lines and circles only,
// the kinds whose crossings a held point can follow exactly.
bool MkCrossInside(const GeoFigure* a, const GeoFigure* b, const ViewBox& box) {
    const bool la = MkIsStraight(a), lb = MkIsStraight(b);
    const bool ca = a->ValueKind() == 5, cb = b->ValueKind() == 5;
    if (la && lb) {
        GeoLineEq u, v;
        a->GetLine(u);
        b->GetLine(v);
        const GeoLineEq x = GeoLineEqCross(u, v);
        // Parallel lines (the normals' cross product below 1e-6) never cross.
        if (!(BcdValAbs(x.c) * 1000000 >= BcdValue::BcdValFromInt(1))) return false;
        return box.ContainsPoint(BcdPoint(x.a / x.c, x.b / x.c));
    }
    if ((la && cb) || (ca && lb)) {
        const GeoFigure* line = la ? a : b;
        const GeoFigure* circle = la ? b : a;
        GeoLineEq l;
        line->GetLine(l);
        BcdValue cx, cy, r;
        circle->GetCircle(cx, cy, r);
        for (std::int32_t k : {1, -1}) {
            std::int32_t status = 0;
            const BcdPoint p = GeoIntersectCircleLine(BcdPoint(cx, cy), r, l, k, status);
            if (status == kGeoCircleFound && box.ContainsPoint(p)) return true;
        }
        return false;
    }
    if (ca && cb) {
        BcdValue x1, y1, r1, x2, y2, r2;
        a->GetCircle(x1, y1, r1);
        b->GetCircle(x2, y2, r2);
        for (std::int32_t k : {1, -1}) {
            std::int32_t status = 0;
            const BcdPoint p = GeoIntersectCircles(BcdPoint(x1, y1), r1, BcdPoint(x2, y2), r2, k, status, BcdPoint());
            if (status == kGeoCircleFound && box.ContainsPoint(p)) return true;
        }
    }
    return false;
}

}  // namespace

int GeoPickKindBit(int typeCode) {
    // The measurer's kinds, but the pen never picks a figure beyond the
    // factory's codes.
    return typeCode == GeoType::kOutsideCurve ? 0 : static_cast<int>(GeoMeasurerKindBit(typeCode));
}

// --- makers ---------------------------------------------------------------------------

GeoFigure* GeoDocument::NewPointAt(const BcdValue& x, const BcdValue& y) { return new GeoPoint(x, y); }

GeoFigure* GeoDocument::NewLine(const GeoLineEq& line) {
    auto* l = new GeoLine;
    l->SetLine(line.a, line.b, line.c);
    return l;
}

GeoFigure* GeoDocument::NewSegment(GeoFigure* a, GeoFigure* b) {
    auto* s = new GeoSegment;
    s->SetEnds(a, b);
    return s;
}

GeoFigure* GeoDocument::NewRay(GeoFigure* a, GeoFigure* b) {
    auto* s = new GeoRay;
    s->SetEnds(a, b);
    return s;
}

GeoFigure* GeoDocument::NewVector(GeoFigure* a, GeoFigure* b) {
    auto* s = new GeoVector;
    s->SetEnds(a, b);
    return s;
}

GeoFigure* GeoDocument::NewArc(GeoFigure* start, GeoFigure* end, GeoFigure* centre) {
    return new GeoArc(start, end, centre);
}

GeoFigure* GeoDocument::NewCircle(GeoFigure* centre, GeoFigure* point) { return new GeoCircleByPoints(centre, point); }

GeoFigure* GeoDocument::NewRelation27(GeoFigure* point, GeoFigure* figure) { return new GeoDependent27(point, figure); }

bool GeoDocument::AddCurveFromExpression(const MbString& text) {
    GeoCurveResult result = GeoCurveResult::FromExpression(text, 0, 0);
    const bool added = result.AddFigures(store_);
    result.Free();
    return added;
}

GeoFigure* GeoDocument::NewRelation28(GeoFigure* a, GeoFigure* b) { return new GeoDependent28(a, b); }

GeoFigure* GeoDocument::NewTangentRelation(GeoFigure* curve, GeoFigure* point, GeoFigure* line) {
    return new GeoTangentRelation(curve, point, line);
}

GeoFigure* GeoDocument::NewRelation49(GeoFigure* point, GeoFigure* curve) {
    return new GeoDependent49(point, curve, kGeoLoadedParameter);
}

GeoFigure* GeoDocument::NewMidpointRelation(GeoFigure* a, GeoFigure* b, GeoFigure* midpoint) {
    return new GeoMidpointRelation(a, b, midpoint);
}

GeoFigure* GeoDocument::NewPerpendicularBisector(GeoFigure* a, GeoFigure* b) {
    return new GeoPerpendicularBisector(a, b, nullptr);
}

GeoFigure* GeoDocument::NewAngleBisector(GeoFigure* a, GeoFigure* b, std::int32_t choice) {
    return new GeoAngleBisector(a, b, choice);
}

GeoFigure* GeoDocument::MakeReflection(GeoFigure* line) {
    GeoLineEq eq;
    line->GetLine(eq);
    auto* reflection = new GeoReflection(eq);
    store_.Add(reflection);
    store_.Insert(new GeoDependent41(reflection, line));
    return reflection;
}

GeoFigure* GeoDocument::NewAxisEllipse(GeoFigure* centre, GeoFigure* a, GeoFigure* b) {
    return new GeoEllipseByPoints(centre, a, b);
}

GeoFigure* GeoDocument::NewCurveParameter(GeoFigure* point, GeoFigure* curve, const ViewBox* view) {
    BcdValue start;
    BcdValue end = BcdValue::BcdValFromInt(1);
    const int type = curve != nullptr ? curve->TypeCode() : 0;
    if (view != nullptr && (type == GeoType::kLine || type == GeoType::kRay)) {
        // A line or a ray has no ends of its own to run between: the point
        // runs over the part in view.
        BcdValue low;
        BcdValue high;
        if (static_cast<const GeoLine*>(curve)->ParameterRangeIn(*view, low, high)) {
            start = low;
            end = high;
        }
    }
    return new GeoDependent53(point, curve, BcdValue(), start, end);
}

GeoFigure* GeoDocument::NewFocalConic(GeoFigure* a, GeoFigure* b, GeoFigure* c, std::int32_t flag) {
    return new GeoEllipseArc(a, b, c, flag);
}

GeoFigure* GeoDocument::NewFocalConicFromLine(GeoFigure* line, GeoFigure* focus) {
    return new GeoEllipseArc(line, focus);
}

// --- pen and snapping -------------------------------------------------------------------

int GeoDocument::PickPair(const GeoPenRecord& pen, GeoFigure*& first, GeoFigure*& second) {
    first = second = nullptr;
    const ViewBox box = MkPickBox(pen);
    GeoFigure* nearest = nullptr;
    BcdValue best;
    GeoFigure* hits[8] = {};
    int count = 0;
    for (GeoFigure* f : store_.List1().Visible()) {
        if (f->IsDependent() != 0 || !f->IsVisible() || f->IsDefined() == 0) continue;
        if ((GeoPickKindBit(f->TypeCode()) & selectableKinds_) == 0) continue;
        if (f->IntersectsView(box, 0) == 0) continue;
        if (f->TypeCode() == GeoType::kPoint) {
            const BcdPoint p = MkPosition(f);
            const BcdValue d = BcdValAbs(p.x - pen.x) + BcdValAbs(p.y - pen.y);
            if (nearest == nullptr || d < best) {
                nearest = f;
                best = d;
            }
        } else if (count < 8) {
            hits[count++] = f;
        }
    }
    if (nearest != nullptr) {
        first = nearest;
        return GeoPick::kPoint;
    }
    if ((selectableKinds_ & 1) != 0 || selectableKinds_ == kAllKinds)
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j)
                if (MkCrossInside(hits[i], hits[j], box)) {
                    first = hits[i];
                    second = hits[j];
                    return GeoPick::kIntersection;
                }
    if (count > 0) {
        first = hits[0];
        return GeoPick::kFigure;
    }
    return GeoPick::kNothing;
}

BcdPoint GeoDocument::SnapToGrid(const BcdValue& x, const BcdValue& y, const BcdValue& tolerance) const {
    if (integerGrid_ && tolerance < gridSpacing_) {
        const BcdValue half = BcdValue::BcdValFromInt(1) / 2;
        const auto round = [&](const BcdValue& c) { return gridSpacing_ * BcdValFloor(c / gridSpacing_ + half); };
        return BcdPoint(round(x), round(y));
    }
    const auto round = [&](const BcdValue& c) { return RealRange(c - tolerance, c + tolerance).RoundValueNearCentre(); };
    return BcdPoint(round(x), round(y));
}

GeoFigure* GeoDocument::NewLabelledPoint(const BcdValue& x, const BcdValue& y, int markStyle, bool label) {
    GeoFigure* point = NewPointAt(x, y);
    if (label) GeoTrimName(*point, labeller_.GetLabel(kMkPointLabels));
    const auto style = static_cast<std::uint16_t>((markStyle & 7) << kGeoBPenShift);
    point->SetFlagsB(static_cast<std::uint16_t>((point->FlagsB() & ~kGeoBPenMask) | style));
    store_.Add(point);
    return point;
}

void GeoDocument::HoldOn(GeoFigure* point, GeoFigure* figure) {
    if (GeoType::IsParameterCurve(figure->TypeCode()))
        store_.Insert(NewRelation49(point, figure));
    else
        store_.Insert(NewRelation27(point, figure));
}

GeoFigure* GeoDocument::PointAtPen(const GeoPenRecord& pen, bool& created) {
    created = false;
    GeoFigure* first = nullptr;
    GeoFigure* second = nullptr;
    const int code = PickPair(pen, first, second);
    if (code == GeoPick::kPoint) return first;
    const BcdPoint at = SnapToGrid(pen.x, pen.y, pen.precision);
    GeoFigure* point = NewLabelledPoint(at.x, at.y, pen.markStyle, pen.label);
    created = true;
    if (code == GeoPick::kFigure) {
        HoldOn(point, first);
    } else if (code == GeoPick::kIntersection) {
        HoldOn(point, second);
        HoldOn(point, first);
    }
    return point;
}

// --- draw commands ----------------------------------------------------------------------

GeoFigure* GeoDocument::DrawPoint(const GeoPenRecord& pen) {
    BeginOperation();
    bool created = false;
    GeoFigure* point = PointAtPen(pen, created);
    store_.Rebuild();
    return point;
}

GeoFigure* GeoDocument::DrawTwoPoint(const GeoPenRecord& a, const GeoPenRecord& b, int kind) {
    bool created = false;
    GeoFigure* p1 = PointAtPen(a, created);
    GeoFigure* p2 = PointAtPen(b, created);
    if (p1 == p2) {
        store_.Rebuild();
        return p1;
    }
    GeoFigure* figure = nullptr;
    switch (kind) {
        case GeoType::kRay:
            figure = NewRay(p1, p2);
            break;
        case GeoType::kVector:
            figure = NewVector(p1, p2);
            GeoTrimName(*figure, labeller_.GetLabel(kMkVectorLabels));
            break;
        case GeoType::kCircleByPoints:
            figure = NewCircle(p1, p2);
            break;
        default:
            figure = NewSegment(p1, p2);
            break;
    }
    // An equal figure already stored answers instead of the new one.
    OsRefHandle keep(figure);
    GeoFigure* stored = store_.Add(figure);
    store_.Rebuild();
    return stored != nullptr ? stored : figure;
}

GeoFigure* GeoDocument::DrawSegment(const GeoPenRecord& a, const GeoPenRecord& b) {
    return DrawTwoPoint(a, b, GeoType::kSegment);
}

GeoFigure* GeoDocument::DrawRay(const GeoPenRecord& a, const GeoPenRecord& b) {
    return DrawTwoPoint(a, b, GeoType::kRay);
}

GeoFigure* GeoDocument::DrawVector(const GeoPenRecord& a, const GeoPenRecord& b) {
    return DrawTwoPoint(a, b, GeoType::kVector);
}

GeoFigure* GeoDocument::DrawCircle(const GeoPenRecord& centre, const GeoPenRecord& on) {
    return DrawTwoPoint(centre, on, GeoType::kCircleByPoints);
}

GeoFigure* GeoDocument::DrawLine(const GeoPenRecord& a, const GeoPenRecord& b) {
    bool created = false;
    GeoFigure* p1 = PointAtPen(a, created);
    GeoFigure* p2 = PointAtPen(b, created);
    if (p1 == p2) {
        store_.Rebuild();
        return p1;
    }
    const BcdPoint normal(BcdValue::BcdValFromInt(1), BcdValue());
    GeoFigure* line = NewLine(GeoLineThroughPoints(MkPosition(p1), MkPosition(p2), normal));
    store_.Add(line);
    store_.Add(NewRelation27(p1, line));
    store_.Add(NewRelation27(p2, line));
    store_.Rebuild();
    return line;
}

GeoFigure* GeoDocument::DrawArc(const GeoPenRecord& centre, const GeoPenRecord& start, const GeoPenRecord& end) {
    bool created = false;
    GeoFigure* c = PointAtPen(centre, created);
    GeoFigure* s = PointAtPen(start, created);
    if (s == c) s = NewLabelledPoint(start.x, start.y, start.markStyle, start.label);
    bool endNew = false;
    GeoFigure* e = PointAtPen(end, endNew);
    if (e == c || e == s) {
        e = NewLabelledPoint(end.x, end.y, end.markStyle, end.label);
        endNew = true;
    }
    GeoFigure* arc = NewArc(s, e, c);
    OsRefHandle keep(arc);
    if (store_.List1().AnyAcceptedBy(arc)) return nullptr;
    store_.Add(arc);
    if (store_.Rebuild() != 0) {
        store_.DeleteFigureNowAndPurge(arc);
        if (endNew) store_.DeleteFigureNowAndPurge(e);
        GeoFigure* free = NewLabelledPoint(end.x, end.y, end.markStyle, end.label);
        arc = NewArc(s, free, c);
        keep.Assign(arc);
        store_.Add(arc);
        store_.Rebuild();
    }
    return arc;
}

GeoFigure* GeoDocument::DrawAxisEllipse(const GeoPenRecord& centre, const GeoPenRecord& a, const GeoPenRecord& b) {
    bool created = false;
    GeoFigure* c = PointAtPen(centre, created);
    GeoFigure* p = PointAtPen(a, created);
    if (c == p) {
        store_.Rebuild();
        return c;
    }
    const BcdPoint at = SnapToGrid(b.x, b.y, b.precision);
    GeoFigure* q = NewLabelledPoint(at.x, at.y, b.markStyle, b.label);
    GeoFigure* ellipse = NewAxisEllipse(c, p, q);
    store_.Add(ellipse);
    store_.Rebuild();
    return ellipse;
}

GeoFigure* GeoDocument::DrawFocalConic(const GeoPenRecord& a, const GeoPenRecord& b, const GeoPenRecord& c,
                                       std::int32_t flag) {
    bool created = false;
    GeoFigure* p1 = PointAtPen(a, created);
    GeoFigure* p2 = PointAtPen(b, created);
    if (p1 == p2) {
        store_.Rebuild();
        return p1;
    }
    GeoFigure* p3 = PointAtPen(c, created);
    if (p3 == p1 || p3 == p2) p3 = NewLabelledPoint(c.x, c.y, c.markStyle, c.label);
    GeoFigure* conic = NewFocalConic(p1, p2, p3, flag);
    store_.Add(conic);
    store_.Rebuild();
    return conic;
}

GeoFigure* GeoDocument::DrawFocalConicFromLine(const GeoPenRecord& a, const GeoPenRecord& b,
                                               const GeoPenRecord& focus) {
    GeoFigure* line = DrawLine(a, b);
    if (line == nullptr || line->ShapeClass() != 9) return line;
    bool created = false;
    GeoFigure* f = PointAtPen(focus, created);
    GeoFigure* conic = NewFocalConicFromLine(line, f);
    store_.Add(conic);
    store_.Rebuild();
    return conic;
}

GeoFigure* GeoDocument::MakeTangentAt(GeoFigure* figure, GeoFigure* point) {
    GeoFigure* hold = NewRelation27(point, figure);
    if (store_.FindEqual(hold) != nullptr) {
        OsRefHandle drop(hold);
    } else {
        store_.Insert(hold);
    }
    BcdValue cx, cy, r;
    figure->GetCircle(cx, cy, r);
    const BcdPoint at = MkPosition(point);
    BcdPoint normal(at.x - cx, at.y - cy);
    normal.Normalize();
    GeoFigure* line = NewLine(GeoLineEq::FromNormalAndPoint(normal, at));
    store_.Add(line);
    store_.Insert(NewRelation27(point, line));
    store_.Insert(NewRelation28(line, figure));
    store_.Rebuild();
    return line;
}

GeoFigure* GeoDocument::DrawTangentAt(GeoFigure* figure, const GeoPenRecord& pen) {
    BeginOperation();
    GeoFigure* point = NewLabelledPoint(pen.x, pen.y, pen.markStyle, pen.label);
    return MakeTangentAt(figure, point);
}

GeoFigure* GeoDocument::TangentToCurveAt(GeoFigure* curve, const GeoPenRecord& pen) {
    BeginOperation();
    const BcdPoint at = SnapToGrid(pen.x, pen.y, pen.precision);
    GeoFigure* point = NewLabelledPoint(at.x, at.y, pen.markStyle, pen.label);
    store_.Insert(NewRelation49(point, curve));
    return TangentLineAt(curve, point);
}

GeoFigure* GeoDocument::TangentLineAt(GeoFigure* curve, GeoFigure* point) {
    GeoFigure* line = NewLine(GeoLineEq());
    store_.Add(line);
    store_.Insert(NewTangentRelation(curve, point, line));
    store_.Rebuild();
    return line;
}

}  // namespace tl
