#include "apps/geometry/figures/geo_point.h"

#include <algorithm>
#include <vector>

#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_linked_figures.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "plot/view_box.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr int kMsgPoint = 1186;
constexpr int kMsgSnapTo = 1195;
constexpr int kMarkHalf = 3;
constexpr int kLabelGap = 2;

}  // namespace

GeoPoint::GeoPoint() {
    flagsB_ = static_cast<std::uint16_t>((flagsB_ & 0x9FFF) | 0x1020);
    flagsC_ = static_cast<std::uint16_t>((flagsC_ & ~kGeoCFixed) | kGeoCFixed2);
    value_.kind = kGeoValuePoint;
    previous_.kind = kGeoValuePoint;
    saved_.kind = kGeoValuePoint;
}

GeoPoint::GeoPoint(const BcdValue& x, const BcdValue& y) : GeoPoint() { SetPoint(x, y); }

void GeoPoint::GetName(MbString& out) const {
    out = GeoMessage(kMsgPoint);
    out.AppendCStr(" ");
    out.Append(GetLabel());
}

void GeoPoint::GetSnapText(MbString& out) const {
    out = GeoMessage(kMsgSnapTo);
    out.Append(GetLabel());
}

void GeoPoint::Draw(PlotCanvas& canvas) {
    if (IsDefined() == 0 || !IsVisible()) return;
    BcdPoint p;
    GetPoint(p);
    const int pen = (flagsB_ & kGeoBPenMask) >> kGeoBPenShift;
    canvas.DrawPoint(p, pen == 0 ? 1 : pen);
    if ((flagsB_ & kGeoBLabelShown) != 0) canvas.DrawTextOutward(p, GetLabel(), kLabelGap);
}

void GeoPoint::DrawMarks(PlotCanvas& canvas, int selected) {
    BcdPoint p;
    GetPoint(p);
    canvas.DrawMarkAt(p, selected, kMarkHalf);
}

int GeoPoint::IntersectsView(const ViewBox& box, int argument) const {
    (void)argument;
    if (IsDefined() == 0 || !IsVisible()) return 0;
    if (!GeoIsPlainReal(value_.a) || !GeoIsPlainReal(value_.b)) return 0;
    return box.ContainsPoint(BcdPoint(value_.a, value_.b)) ? 1 : 0;
}

bool GeoPoint::GetBoundingBox(ViewBox& out, int flag) const {
    (void)flag;
    BcdPoint p;
    GetPoint(p);
    out.SetFromCorners(p, p);
    return true;
}

namespace {

bool IsStraight(int code) {
    return code == GeoType::kLine || code == GeoType::kSegment || code == GeoType::kRay ||
           code == GeoType::kVector;
}

// Q stands on F through a relation of type 27.
bool HeldOn(const GeoFigure* q, const GeoFigure* f) {
    for (int i = 0; GeoFigure* d = q->DependentFrom(i);) {
        auto* link = dynamic_cast<GeoDependentFigure*>(d);
        if (link != nullptr && d->TypeCode() == GeoType::kPointOn && link->ParentB() == f)
            return true;
    }
    return false;
}

}  // namespace

GeoFigure* GeoPoint::FigureThrough(const GeoFigure* other) const {
    const GeoFigure* p = this;
    const GeoFigure* q = other;
    // Each midpoint figure restarts the walk once at most: a chain of them
    // that comes back to one ends the search.
    std::vector<const GeoFigure*> seen;
    while (p != nullptr && q != nullptr) {
        const GeoMidpointRelation* midpoint = nullptr;
        for (int i = 0; GeoFigure* d = p->DependentFrom(i);) {
            auto* link = dynamic_cast<GeoDependentFigure*>(d);
            if (link == nullptr) continue;
            if (d->TypeCode() == GeoType::kPointOn && link->ParentA() == p) {
                GeoFigure* f = link->ParentB();
                if (f == nullptr) continue;
                if (auto* arc = dynamic_cast<GeoArc*>(f);
                    arc != nullptr && f->TypeCode() == GeoType::kArc) {
                    if (arc->StartPoint() == q || arc->EndPoint() == q) return f;
                } else if (IsStraight(f->TypeCode()) && HeldOn(q, f)) {
                    return f;
                }
            } else if (d->TypeCode() == GeoType::kGroupPoint) {
                midpoint = dynamic_cast<const GeoMidpointRelation*>(link->OtherParent(p));
                if (midpoint != nullptr) break;
            }
        }
        if (midpoint == nullptr) return nullptr;
        if (std::find(seen.begin(), seen.end(), midpoint) != seen.end()) return nullptr;
        seen.push_back(midpoint);
        if (midpoint->Parent(2) != p && midpoint->Parent(2) != q) return nullptr;
        p = midpoint->Parent(0);
        q = midpoint->Parent(1);
    }
    return nullptr;
}

GeoFigure* GeoPoint::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    return FinishCopy(new GeoPoint, list, true);
}

}  // namespace tl
