#include "apps/geometry/figures/geo_selection_measurer.h"

#include <algorithm>
#include <new>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_region.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "plot/view_box.h"

namespace tl {

namespace {

bool IsDrawn(const GeoFigure* f) { return f->IsVisible(); }
bool IsRound(int t) {
    return t == GeoType::kArc || t == GeoType::kCircle || t == GeoType::kCircleByPoints;
}
bool IsStraight(int t) {
    return t == GeoType::kLine || t == GeoType::kSegment || t == GeoType::kRay ||
           t == GeoType::kVector;
}
bool IsCurve(int t) {
    return t >= GeoType::kFunction && t <= GeoType::kParametric;
}

bool MidpointInBox(const GeoFigure* f, const ViewBox& box) {
    if (f->TypeCode() != GeoType::kSegment) return false;
    const auto* seg = static_cast<const GeoEndedLine*>(f);
    GeoFigure* a = seg->EndA();
    GeoFigure* b = seg->EndB();
    if (a == nullptr || b == nullptr) return false;
    BcdPoint pa;
    BcdPoint pb;
    a->GetPoint(pa);
    b->GetPoint(pb);
    return box.ContainsXY((pa.x + pb.x) / 2, (pa.y + pb.y) / 2);
}

bool FocalEllipse(const GeoFigure* f) {
    return static_cast<const GeoEllipse*>(f)->Frame().kind == kGeoConicEllipse;
}

// Whether a second figure may join the first in a pair.
bool Pairs(int first, int t) {
    if (IsRound(first)) return IsRound(t) || IsStraight(t);
    if (first == GeoType::kEllipse || first == GeoType::kEllipseByPoints || IsCurve(first) ||
        first == GeoType::kEllipseArc)
        return IsStraight(t);
    if (IsStraight(first))
        return (t >= GeoType::kArc && t <= GeoType::kLine) || IsStraight(t) || IsCurve(t) ||
               t == GeoType::kEllipseArc;
    return false;
}

GeoMeasurement* Single(GeoFigure* f, FigureList* list) {
    switch (f->TypeCode()) {
        case GeoType::kSegment:
            return new (std::nothrow) GeoMeasureSegment(f);
        case GeoType::kVector:
            return new (std::nothrow) GeoMeasureVector(f);
        case GeoType::kLine:
        case GeoType::kRay:
            return new (std::nothrow) GeoMeasureLine(f);
        case GeoType::kArc:
        case GeoType::kCircle:
        case GeoType::kCircleByPoints:
            return new (std::nothrow) GeoMeasureCircle(f);
        case GeoType::kEllipse:
        case GeoType::kEllipseByPoints:
        case GeoType::kEllipseArc:
            return new (std::nothrow) GeoMeasureConic(f);
        case GeoType::kPoint:
            return new (std::nothrow) GeoMeasurePoint(f);
        case GeoType::kFunction:
            return new (std::nothrow) GeoMeasureFunction(f);
        case GeoType::kPolar:
            return new (std::nothrow) GeoMeasurePolar(f);
        case GeoType::kParametric:
            return new (std::nothrow) GeoMeasureParametric(f);
        case GeoType::kPointList:
            return new (std::nothrow) GeoMeasurePointList(f);
        case GeoType::kExpression:
            return new (std::nothrow) GeoMeasureFormulaFigure(f);
        case GeoType::kMeasure:
        case GeoType::kText:
            return new (std::nothrow) GeoMeasureTextFigure(f);
        case GeoType::kMathText:
            return new (std::nothrow) GeoMeasureMathFigure(f);
        default:
            return new (std::nothrow) GeoNoMeasurement(list);
    }
}

// A polygon the selected sides or points make, stored flag 0; null when
// they make none.
GeoMeasurement* FoundPolygon(FigureList& list) {
    GeoRegion* region = GeoFindPolygon(list);
    if (region == nullptr) return nullptr;
    GeoMeasurement* m = new (std::nothrow) GeoMeasurePolygon(region, 0);
    if (m == nullptr) delete region;
    return m;
}

// Two selected figures, lo with the smaller type code (or first in the list).
GeoMeasurement* Pair(GeoFigure* lo, GeoFigure* hi, FigureList& list) {
    const int a = lo->TypeCode();
    const int b = hi->TypeCode();
    if (a == GeoType::kArc && (b == GeoType::kArc || b == GeoType::kSegment)) {
        if (GeoMeasurement* m = FoundPolygon(list)) return m;
    }
    if (IsRound(a)) {
        if (IsRound(b)) return new (std::nothrow) GeoMeasureCircles(lo, hi);
        if (IsStraight(b)) return new (std::nothrow) GeoMeasureLength(hi, lo);
        if (b == GeoType::kPoint) return new (std::nothrow) GeoMeasureDistance(hi, lo);
        if (b == GeoType::kEllipseArc && FocalEllipse(hi))
            return new (std::nothrow) GeoMeasureCircleConic(lo, hi);
    } else if (a == GeoType::kEllipse || a == GeoType::kEllipseByPoints) {
        if (b == GeoType::kCircle || b == GeoType::kCircleByPoints)
            return new (std::nothrow) GeoMeasureCircleConic(hi, lo);
        if (IsStraight(b)) return new (std::nothrow) GeoMeasureConicLine(hi, lo);
        if (b == GeoType::kPoint) return new (std::nothrow) GeoMeasurePointOnCurve(hi, lo);
    } else if (a == GeoType::kLine) {
        if (IsStraight(b)) return new (std::nothrow) GeoMeasureLines(lo, hi);
        if (b == GeoType::kPoint) return new (std::nothrow) GeoMeasureDistance(hi, lo);
        if (b == GeoType::kEllipseArc) return new (std::nothrow) GeoMeasureConicLine(lo, hi);
    } else if (a == GeoType::kPoint) {
        if (b == GeoType::kPoint) return new (std::nothrow) GeoMeasurePoints(lo, hi);
        if (b == GeoType::kSegment || b == GeoType::kRay || b == GeoType::kVector)
            return new (std::nothrow) GeoMeasureDistance(lo, hi);
        if (IsCurve(b) || b == GeoType::kEllipseArc || b == GeoType::kOutsideCurve)
            return new (std::nothrow) GeoMeasurePointOnCurve(lo, hi);
    } else if (a == GeoType::kSegment || a == GeoType::kRay || a == GeoType::kVector) {
        if (b == GeoType::kSegment || b == GeoType::kVector)
            return new (std::nothrow) GeoMeasureSegments(lo, hi);
        if (b == GeoType::kRay) return new (std::nothrow) GeoMeasureLines(lo, hi);
        if (b == GeoType::kEllipseArc) return new (std::nothrow) GeoMeasureConicLine(lo, hi);
    }
    return new (std::nothrow) GeoNoMeasurement(&list);
}

}  // namespace

std::uint32_t GeoMeasurerKindBit(int typeCode) {
    switch (typeCode) {
        case GeoType::kPoint:
            return kGeoPickPoints;
        case GeoType::kLine:
        case GeoType::kRay:
            return kGeoPickLines;
        case GeoType::kSegment:
            return kGeoPickSegments;
        case GeoType::kArc:
        case GeoType::kCircle:
        case GeoType::kCircleByPoints:
            return kGeoPickCircles;
        case GeoType::kEllipse:
        case GeoType::kEllipseByPoints:
        case GeoType::kFunction:
        case GeoType::kPointList:
        case GeoType::kPolar:
        case GeoType::kParametric:
        case GeoType::kEllipseArc:
        case GeoType::kOutsideCurve:
            return kGeoPickConics;
        case GeoType::kVector:
            return kGeoPickVectors;
        case GeoType::kMeasure:
        case GeoType::kText:
        case GeoType::kMathText:
            return kGeoPickTexts;
        case GeoType::kExpression:
            return kGeoPickExpressions;
        default:
            return 0;
    }
}

bool GeoSelectionMeasurer::Accepts(const GeoFigure* figure) const {
    return (GeoMeasurerKindBit(figure->TypeCode()) & mask_) != 0;
}

bool GeoSelectionMeasurer::Prefers(const GeoFigure* candidate, const GeoFigure* current, const ViewBox& box) const {
    if (current == nullptr) return true;
    if (current->TypeCode() == GeoType::kPoint) return false;
    if (candidate->TypeCode() == GeoType::kPoint) return true;
    // The arc of an attached angle sits on its lines: picking it must win.
    if (const auto* m = dynamic_cast<const GeoMeasureFigure*>(candidate); m != nullptr && m->IsAngleMark())
        return true;
    return MidpointInBox(candidate, box);
}

GeoFigure* GeoSelectionMeasurer::PickAt(const ViewBox& box, int hit) {
    GeoFigure* best = nullptr;
    if (figures_ == nullptr) return nullptr;
    for (GeoFigure* f : figures_->Visible()) {
        if (!IsDrawn(f) || f->IsDefined() == 0 || f->IntersectsView(box, hit) == 0) continue;
        if (Accepts(f) && Prefers(f, best, box)) best = f;
    }
    return best;
}

void GeoSelectionMeasurer::Offer(GeoFigure* figure, int& count, GeoFigure*& first, GeoFigure*& second,
                                 const ViewBox& box) const {
    if (count == 0) {
        first = figure;
        count = 1;
    } else if (count == 1 && (mask_ & kGeoPickPairs) == 0) {
        if (MidpointInBox(figure, box)) first = figure;
    } else if (count == 1 && Pairs(first->TypeCode(), figure->TypeCode())) {
        second = figure;
        count = 2;
    }
}

int GeoSelectionMeasurer::PickPair(const ViewBox& box, int hit, GeoFigure*& first, GeoFigure*& second) {
    first = second = nullptr;
    int count = 0;
    if (figures_ == nullptr) return kGeoPickNone;
    for (GeoFigure* f : figures_->Visible()) {
        if (!IsDrawn(f) || f->IntersectsView(box, hit) == 0) continue;
        const int t = f->TypeCode();
        if (t == GeoType::kPoint) {
            if ((mask_ & kGeoPickPoints) == 0) continue;
            first = f;
            second = nullptr;
            return kGeoPickPoint;
        }
        const std::uint32_t bit = GeoMeasurerKindBit(t);
        if (bit == 0 || bit == kGeoPickTexts || bit == kGeoPickExpressions || (bit & mask_) == 0) continue;
        Offer(f, count, first, second, box);
    }
    if (count == 1) return kGeoPickOne;
    if (count == 2) return kGeoPickTwo;
    return kGeoPickNone;
}

int GeoSelectionMeasurer::CountSelected(GeoFigure*& first, GeoFigure*& second) const {
    first = second = nullptr;
    int count = 0;
    if (figures_ == nullptr) return 0;
    for (GeoFigure* f : figures_->Visible()) {
        if (!IsDrawn(f) || f->IsSelected() == 0) continue;
        ++count;
        if (count == 1) {
            first = f;
        } else if (count == 2) {
            second = f;
        } else if (f->TypeCode() == GeoType::kRegion) {
            if (first->TypeCode() == GeoType::kRegion)
                second = f;
            else
                first = f;
        }
    }
    return count;
}

int GeoSelectionMeasurer::CountSelectedMeasureFigures(GeoFigure*& first, GeoFigure*& second) const {
    first = second = nullptr;
    int count = 0;
    if (figures_ == nullptr) return 0;
    for (GeoFigure* f : figures_->Visible()) {
        if (!IsDrawn(f) || f->IsSelected() == 0 || f->TypeCode() != GeoType::kMeasure) continue;
        ++count;
        if (count == 1)
            first = f;
        else if (count == 2)
            second = f;
    }
    return count;
}

GeoMeasurement* GeoSelectionMeasurer::GeoMakeMeasurementForSelection() {
    if (figures_ == nullptr) return nullptr;
    FigureList& list = *figures_;
    GeoFigure* first = nullptr;
    GeoFigure* second = nullptr;
    const int measures = CountSelectedMeasureFigures(first, second);
    const int count = CountSelected(first, second);
    if (measures >= 1) {
        if (measures != count) return nullptr;
        if (count == 1) return new (std::nothrow) GeoMeasureTextFigure(first);
        return new (std::nothrow) GeoNoMeasurement(&list);
    }
    if (count == 0) {
        if (list.CountShaded() >= 1) return new (std::nothrow) GeoMeasureSelection(&list);
        return nullptr;
    }
    if (count == 1) return Single(first, &list);
    if (count == 2) {
        const bool swap = second->TypeCode() < first->TypeCode();
        GeoFigure* lo = swap ? second : first;
        GeoFigure* hi = swap ? first : second;
        return Pair(lo, hi, list);
    }
    if (first->TypeCode() == GeoType::kRegion && second->TypeCode() != GeoType::kRegion)
        return new (std::nothrow) GeoMeasurePolygon(first, 1);
    if (GeoMeasurement* m = FoundPolygon(list)) return m;
    return new (std::nothrow) GeoNoMeasurement(&list);
}

GeoProp GeoShownProperty(GeoMeasurement& m) {
    const std::vector<GeoProp> entries = m.PropertyEntries();
    const GeoProp remembered = m.RememberedProperty();
    if (entries.empty() || std::find(entries.begin(), entries.end(), remembered) != entries.end())
        return remembered;
    return entries.front();
}

}  // namespace tl
