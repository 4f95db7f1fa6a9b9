// The construction commands: figures made from the selected ones.
#include <vector>

#include "apps/geometry/figures/geo_construction.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_linked_figures.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_document.h"
#include "plot/geo_circle_intersect.h"
#include "plot/geo_line_constructions.h"

namespace tl {

namespace {

bool CoLineLike(int type) {
    return type == GeoType::kLine || type == GeoType::kSegment || type == GeoType::kRay ||
           type == GeoType::kVector;
}
bool CoRound(int type) {
    return type == GeoType::kArc || type == GeoType::kCircle || type == GeoType::kCircleByPoints;
}

BcdPoint CoPosition(const GeoFigure* f) {
    BcdPoint p;
    f->GetPoint(p);
    return p;
}

BcdPoint CoMidpoint(const BcdPoint& a, const BcdPoint& b) {
    const BcdValue half = BcdValue::BcdValFromInt(1) / 2;
    return BcdPoint((a.x + b.x) * half, (a.y + b.y) * half);
}

// The two points a segment or two selected points stand for.
bool CoTwoPoints(int kind, GeoFigure* first, GeoFigure* second, GeoFigure*& a, GeoFigure*& b) {
    if (kind == 1) {
        auto* segment = dynamic_cast<GeoEndedLine*>(first);
        if (segment == nullptr) return false;
        a = segment->EndA();
        b = segment->EndB();
        return a != nullptr && b != nullptr;
    }
    if (kind == 18) {
        a = first;
        b = second;
        return true;
    }
    return false;
}

bool CoShareEnd(GeoFigure* first, GeoFigure* second) {
    auto* a = dynamic_cast<GeoEndedLine*>(first);
    auto* b = dynamic_cast<GeoEndedLine*>(second);
    if (a == nullptr || b == nullptr) return false;
    return a->EndA() == b->EndA() || a->EndA() == b->EndB() || a->EndB() == b->EndA() || a->EndB() == b->EndB();
}

}  // namespace

int GeoDocument::ClassifySelection(GeoFigure*& first, GeoFigure*& second) const {
    first = second = nullptr;
    std::vector<GeoFigure*> chosen;
    for (GeoFigure* f : store_.List2().Visible())
        if (f->IsSelected() != 0 && f->IsDependent() == 0) chosen.push_back(f);
    // A segment picked with its ends selected too is still one segment.
    if (chosen.size() == 3) {
        GeoFigure* segment = nullptr;
        for (GeoFigure* f : chosen)
            if (f->TypeCode() == GeoType::kSegment) segment = segment == nullptr ? f : nullptr;
        auto* ended = dynamic_cast<GeoEndedLine*>(segment);
        if (ended != nullptr) {
            int ends = 0;
            for (GeoFigure* f : chosen) ends += (f == ended->EndA() || f == ended->EndB()) ? 1 : 0;
            if (ends == 2) chosen = {segment};
        }
    }
    if (chosen.size() == 1) {
        if (chosen[0]->TypeCode() != GeoType::kSegment) return 0;
        first = chosen[0];
        return 1;
    }
    if (chosen.size() != 2) return 0;
    GeoFigure* a = chosen[0];
    GeoFigure* b = chosen[1];
    // Points first, then lines, then round figures; lower types first.
    const auto rank = [](const GeoFigure* f) {
        const int t = f->TypeCode();
        return (t == GeoType::kPoint ? 0 : CoLineLike(t) ? 100 : 200) + t;
    };
    if (rank(a) > rank(b)) std::swap(a, b);
    const int ta = a->TypeCode(), tb = b->TypeCode();
    first = a;
    second = b;
    if (ta == GeoType::kPoint && tb == GeoType::kPoint) return 18;
    if (ta == GeoType::kPoint && CoLineLike(tb)) return 13;
    if (CoLineLike(ta) && CoRound(tb)) return 14;
    if (CoRound(ta) && CoRound(tb)) return 15;
    if (CoLineLike(ta) && CoLineLike(tb))
        return ta == GeoType::kLine || ta == GeoType::kRay ? 16 : 17;
    first = second = nullptr;
    return 0;
}

void GeoDocument::TransformSelection(GeoFigure* transform, GeoFigure* fixed) {
    FigureList& list = store_.List2();
    bool any = false;
    for (GeoFigure* f : list.Visible()) any = any || f->IsSelected() != 0;
    if (!any) {
        list.MarkAll(true);
        if (fixed != nullptr) fixed->SetFlagsB(static_cast<std::uint16_t>(fixed->FlagsB() & ~kGeoBSelected));
    }
    std::vector<GeoFigure*> chosen;
    for (GeoFigure* f : list.Visible())
        if (f->IsSelected() != 0 && f != fixed && f != transform) chosen.push_back(f);
    GeoFigure* fixedPoint =
        fixed != nullptr && fixed->TypeCode() == GeoType::kPoint ? fixed : nullptr;
    for (GeoFigure* f : chosen) f->MakeImageIn(store_, transform, fixedPoint);
}

bool GeoDocument::ConstructPerpBisector() {
    GeoFigure *first = nullptr, *second = nullptr, *a = nullptr, *b = nullptr;
    const int kind = ClassifySelection(first, second);
    if (!CoTwoPoints(kind, first, second, a, b)) return false;
    BeginOperation();
    store_.Add(NewPerpendicularBisector(a, b));
    store_.Rebuild();
    return true;
}

bool GeoDocument::ConstructMidpoint() {
    GeoFigure *first = nullptr, *second = nullptr, *a = nullptr, *b = nullptr;
    const int kind = ClassifySelection(first, second);
    if (!CoTwoPoints(kind, first, second, a, b)) return false;
    BeginOperation();
    const BcdPoint m = CoMidpoint(CoPosition(a), CoPosition(b));
    GeoFigure* midpoint = NewLabelledPoint(m.x, m.y, 1, true);
    store_.Insert(NewMidpointRelation(a, b, midpoint));
    store_.Rebuild();
    return true;
}

bool GeoDocument::ConstructLineAtAngle(const BcdValue& angle) {
    GeoFigure *point = nullptr, *line = nullptr;
    if (ClassifySelection(point, line) != 13) return false;
    BeginOperation();
    GeoLineEq old;
    line->GetLine(old);
    const GeoLineEq made = GeoLineRotatedThrough(BcdPoint(old.a, old.b), angle, CoPosition(point));
    GeoFigure* figure = NewLine(made);
    store_.Add(figure);
    store_.Insert(new GeoDependent27(point, figure));
    store_.Insert(new GeoDependent33(line, figure, angle));
    store_.Rebuild();
    return true;
}

bool GeoDocument::ConstructAngleBisector() {
    GeoFigure *first = nullptr, *second = nullptr;
    const int kind = ClassifySelection(first, second);
    if (kind != 16 && kind != 17) return false;
    BeginOperation();
    GeoFigure* one = NewAngleBisector(first, second, 1);
    if (one == nullptr) return false;
    GeoFigure* other = kind == 16 || !CoShareEnd(first, second) ? NewAngleBisector(first, second, -1) : nullptr;
    store_.Add(one);
    if (other != nullptr) store_.Add(other);
    store_.Rebuild();
    return true;
}

bool GeoDocument::ConstructIntersection() {
    GeoFigure *first = nullptr, *second = nullptr;
    const int kind = ClassifySelection(first, second);
    if (kind == 16 || kind == 17) {
        BeginOperation();
        GeoLineEq u, v;
        first->GetLine(u);
        second->GetLine(v);
        const GeoLineEq x = GeoLineEqCross(u, v);
        BcdPoint at;
        // Nearly parallel lines: the point starts at the origin.
        if (BcdValAbs(x.c) * 1000000 >= BcdValue::BcdValFromInt(1)) at = BcdPoint(x.a / x.c, x.b / x.c);
        GeoFigure* point = NewLabelledPoint(at.x, at.y, 1, true);
        HoldOn(point, first);
        HoldOn(point, second);
        store_.Rebuild();
        return true;
    }
    if (kind != 14 && kind != 15) return false;
    BeginOperation();
    BcdPoint at[2];
    bool apart = false;
    for (int i = 0; i < 2; ++i) {
        const std::int32_t k = i == 0 ? -1 : 1;
        std::int32_t status = 0;
        BcdValue cx, cy, r;
        second->GetCircle(cx, cy, r);
        if (kind == 14) {
            GeoLineEq line;
            first->GetLine(line);
            // A line that misses gives the foot of the centre: the points
            // still exist and land on the crossings once the figures meet.
            at[i] = GeoIntersectCircleLine(BcdPoint(cx, cy), r, line, k, status);
            if (status != 0) {
                apart = true;
                // The two points are kept apart along the line, a radius
                // each way from the foot, so that each keeps its own
                // crossing once the figures meet.
                const BcdValue n = BcdPoint(line.a, line.b).Length();
                if (!BcdValIsTiny(n)) at[i] = BcdPoint(at[i].x - line.b / n * r * k, at[i].y + line.a / n * r * k);
            }
        } else {
            BcdValue ax, ay, ar;
            first->GetCircle(ax, ay, ar);
            const BcdPoint c1(ax, ay), c2(cx, cy);
            at[i] = GeoIntersectCircles(c1, ar, c2, r, k, status, c1);
            if (status != 0) {
                apart = true;
                // Circles apart: from the middle of the centres, along the
                // normal of the line of centres.
                const BcdPoint mid = CoMidpoint(c1, c2);
                const BcdPoint d(c2.x - c1.x, c2.y - c1.y);
                const BcdValue len = d.Length();
                at[i] = BcdValIsTiny(len) ? mid : BcdPoint(mid.x - d.y / len * k, mid.y + d.x / len * k);
            }
        }
    }
    GeoFigure* points[2];
    for (int i = 0; i < 2; ++i) {
        points[i] = NewLabelledPoint(at[i].x, at[i].y, 1, true);
        // Figures that do not meet give crossings without a value: the plan
        // then keeps them to the two figures instead of moving a figure onto
        // them, and they take their value once the figures meet.
        if (apart) GeoInvalidateFigure(points[i]);
        store_.Insert(new GeoDependent27(points[i], first));
        store_.Insert(new GeoDependent27(points[i], second));
    }
    store_.Rebuild();
    return true;
}

}  // namespace tl
