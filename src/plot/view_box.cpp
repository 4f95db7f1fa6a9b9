#include "plot/view_box.h"

#include "numbers/bcd_real.h"
#include "plot/geo_clip.h"
#include "plot/geo_distance.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

// The engine's value check in place, applied to a finite value only.
void CheckFinite(BcdValue& v) {
    if (PlotIsFinite(v)) BcdCheck(v.Real());
}

}  // namespace

void ViewBox::SetFromCorners(const BcdPoint& p, const BcdPoint& q) {
    const bool xInOrder = p.x <= q.x;
    const bool yInOrder = p.y >= q.y;
    xmin = xInOrder ? p.x : q.x;
    xmax = xInOrder ? q.x : p.x;
    ymax = yInOrder ? p.y : q.y;
    ymin = yInOrder ? q.y : p.y;
    valid = 1;
}

ViewBox ViewBox::AroundCircle(const BcdPoint& centre, const BcdValue& r) {
    ViewBox box;
    box.SetFromCorners(BcdPoint(centre.x - r, centre.y - r), BcdPoint(centre.x + r, centre.y + r));
    return box;
}

void ViewBox::IncludePoint(const BcdPoint& p) {
    if (valid == 0) {
        xmin = xmax = p.x;
        ymax = ymin = p.y;
        valid = 1;
        return;
    }
    if (p.x < xmin) xmin = p.x;
    if (p.x > xmax) xmax = p.x;
    if (p.y > ymax) ymax = p.y;
    if (p.y < ymin) ymin = p.y;
}

void ViewBox::IncludeBox(const ViewBox& other) {
    if (other.valid == 0) return;
    if (valid == 0) {
        *this = other;
        return;
    }
    if (other.xmin < xmin) xmin = other.xmin;
    if (other.xmax > xmax) xmax = other.xmax;
    if (other.ymax > ymax) ymax = other.ymax;
    if (other.ymin < ymin) ymin = other.ymin;
}

bool ViewBox::ContainsXY(const BcdValue& x, const BcdValue& y) const {
    return !(x < xmin || x > xmax || y > ymax || y < ymin);
}

void ViewBox::WidenIfFlat() {
    if (PlotIsTiny(xmax - xmin)) xmax = xmin + PlotVal(kPlotTenth);
    if (PlotIsTiny(ymax - ymin)) ymax = ymin + PlotVal(kPlotTenth);
}

void ViewBox::CheckValues() {
    CheckFinite(xmin);
    CheckFinite(xmax);
    CheckFinite(ymax);
    CheckFinite(ymin);
}

bool ViewBox::ClipInfiniteLine(const BcdValue& a, const BcdValue& b, const BcdValue& c,
                               BcdPoint& p1, BcdPoint& p2) const {
    // The line's far points on the two edges it runs between most steeply.
    BcdSegment span;
    if (BcdValAbs(a) > BcdValAbs(b)) {
        span = BcdSegment::FromReals(BcdValNegate(PlotDivGuarded(PlotMul(b, ymax) + c, a)), ymax,
                                     BcdValNegate(PlotDivGuarded(PlotMul(b, ymin) + c, a)), ymin);
    } else {
        span = BcdSegment::FromReals(xmin, BcdValNegate(PlotDivGuarded(PlotMul(a, xmin) + c, b)),
                                     xmax, BcdValNegate(PlotDivGuarded(PlotMul(a, xmax) + c, b)));
    }
    const GeoClipResult clipped = GeoClipSegment(span, *this);
    if (clipped.visible == 0) return false;
    p1 = clipped.segment.start;
    p2 = clipped.segment.end;
    return true;
}

bool ViewBox::Overlaps(const ViewBox& other) const {
    const BcdValue tiny = PlotVal(kPlotTiny);
    if (xmin > other.xmax + tiny) return false;
    if (xmax < other.xmin - tiny) return false;
    if (ymax < other.ymin - tiny) return false;
    if (ymin > other.ymax + tiny) return false;
    return true;
}

bool ViewBox::SegmentMayCross(const BcdPoint& a, const BcdPoint& b) const {
    if ((a.x < xmin && b.x < xmin) || (a.x > xmax && b.x > xmax) || (a.y < ymin && b.y < ymin) ||
        (a.y > ymax && b.y > ymax))
        return false;
    if (ContainsPoint(a) || ContainsPoint(b)) return true;
    const BcdPoint corners[] = {TopLeft(), TopRight(), BottomRight(), BottomLeft()};
    for (int i = 0; i < 4; ++i)
        if (GeoSegmentsMeet(a, b, corners[i], corners[(i + 1) % 4]) != kGeoSegmentsApart)
            return true;
    return false;
}

bool ViewBox::LineMayCross(const GeoLineEq& line) const {
    const int s = BcdSignTolerant(GeoLineValueAt(TopLeft(), line));
    if (s == 0) return true;
    const BcdPoint others[] = {BottomRight(), TopRight(), BottomLeft()};
    for (const BcdPoint& corner : others)
        if (BcdSignTolerant(GeoLineValueAt(corner, line)) != s) return true;
    return false;
}

bool ViewBox::CircleMayCross(const GeoCircleEq& circle) const {
    const BcdPoint c = circle.Centre();
    const BcdPoint corners[] = {TopLeft(), TopRight(), BottomRight(), BottomLeft()};
    int inside = 0;  // corners within the radius
    for (const BcdPoint& corner : corners)
        if (GeoPointDistance(c, corner) < circle.r) ++inside;
    // Unless the whole box lies in the disc, a centre in the box sees the circle.
    if (ContainsPoint(c)) return inside < 4;
    if (inside == 4) return false;
    if (inside > 0) return true;
    // Every corner outside: the circle reaches the box only across an edge.
    BcdValue nearest = GeoSegmentDistance(c, corners[0], corners[1]);
    for (int i = 1; i < 4; ++i) {
        const BcdValue d = GeoSegmentDistance(c, corners[i], corners[(i + 1) % 4]);
        if (d < nearest) nearest = d;
    }
    return nearest <= circle.r;
}

}  // namespace tl
