// Whether a conic frame's curve can be seen in a view box.
#include "plot/geo_affine.h"
#include "plot/geo_conic_intersect.h"
#include "plot/geo_distance.h"
#include "plot/geo_line_constructions.h"
#include "plot/plot_constants.h"
#include "plot/view_box.h"

namespace tl {

namespace {

// Whether one of the four edges (top, right, bottom, left) meets the curve.
bool AnEdgeMeets(const ViewBox& box, const GeoConicMatrix& q) {
    const BcdPoint corners[] = {box.TopLeft(), box.TopRight(), box.BottomRight(), box.BottomLeft()};
    BcdPoint p1, p2;
    for (int i = 0; i < 4; ++i)
        if (GeoSegmentMeetsConic(corners[i], corners[(i + 1) % 4], q, p1, p2) != 0) return true;
    return false;
}

GeoConicMatrix MatrixOf(const GeoAffine& frame) {
    GeoConicMatrix q;
    q.SetUnitCircle();
    frame.ToConicMatrix(q);
    return q;
}

}  // namespace

bool ViewBox::ParabolaMayCross(const GeoAffine& frame) const {
    BcdPoint focus;
    GeoLineEq directrix;
    frame.FocusAndDirectrix(focus, directrix);
    const BcdPoint corners[] = {TopLeft(), TopRight(), BottomLeft(), BottomRight()};
    int inside = 0;
    for (const BcdPoint& corner : corners)
        if (GeoInsideParabola(corner, focus, directrix)) ++inside;
    if (inside != 0 && inside != 4) return true;
    // The corners alone miss a curve that enters and leaves through one edge.
    return AnEdgeMeets(*this, MatrixOf(frame));
}

bool ViewBox::ConicMayCross(const GeoAffine& frame) const {
    if (frame.kind == kGeoConicParabola) return ParabolaMayCross(frame);
    const GeoConicMatrix q = MatrixOf(frame);
    const BcdPoint corners[] = {TopLeft(), TopRight(), BottomRight(), BottomLeft()};
    int inside = 0;
    for (const BcdPoint& corner : corners)
        if (q.Value(corner.x, corner.y) < BcdValue()) ++inside;
    const BcdPoint twiceCentre = BcdRealTimesPoint(BcdValue::BcdValFromInt(2), frame.centre);
    if (SegmentMayCross(frame.axisPoint1, BcdPointSub(twiceCentre, frame.axisPoint1)) ||
        SegmentMayCross(frame.axisPoint2, BcdPointSub(twiceCentre, frame.axisPoint2)))
        return inside != 4;
    if (inside == 4) return false;
    if (inside != 0) return true;
    return AnEdgeMeets(*this, q);
}

int GeoSegmentMeetsConic(const BcdPoint& a, const BcdPoint& b, const GeoConicMatrix& conic,
                         BcdPoint& p1, BcdPoint& p2) {
    const GeoLineEq line = GeoLineThroughPoints(a, b, BcdPoint(PlotVal(kPlotOne), BcdValue()));
    std::uint32_t singular = 0;
    int n = GeoConicLineIntersect(conic, line.a, line.b, line.c, p1, p2, singular);
    if (singular != 0) return 0;
    if (n == 2) {
        if (GeoPointOnSegment(p2, a, b)) {
            if (GeoPointOnSegment(p1, a, b)) return 2;
            p1 = p2;
            return 1;
        }
        n = 1;
    }
    if (n == 1) return GeoPointOnSegment(p1, a, b) ? 1 : 0;
    return n;
}

}  // namespace tl
