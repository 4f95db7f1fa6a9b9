#include "plot/geo_clip.h"

#include "plot/plot_constants.h"

namespace tl {

namespace {

constexpr int kPasses = 5;

// Moves `moving` onto the line `along` = e (x for a vertical edge, y for a
// horizontal one), keeping it on the segment to `other`. `along` and `across`
// pick the coordinates.
void MoveOntoEdge(BcdPoint& moving, const BcdPoint& other, BcdValue BcdPoint::*along,
                  BcdValue BcdPoint::*across, const BcdValue& e) {
    const BcdValue span = other.*along - moving.*along;
    // A segment parallel to the edge (or nearly) keeps its other coordinate.
    if (PlotIsFinite(span) && BcdValAbs(span) > PlotVal(kPlotTiny)) {
        const BcdValue rise = other.*across - moving.*across;
        moving.*across = moving.*across + PlotDivGuarded(PlotMul(rise, e - moving.*along), span);
    }
    moving.*along = e;
}

}  // namespace

int GeoClipOutcode(const BcdValue& x, const BcdValue& y, const ViewBox& box) {
    const BcdValue tiny = PlotVal(kPlotTiny);
    int code = 0;
    if (x < box.xmin - tiny) code |= kGeoClipLeft;
    if (x > box.xmax + tiny) code |= kGeoClipRight;
    if (y < box.ymin - tiny) code |= kGeoClipBelow;
    if (y > box.ymax + tiny) code |= kGeoClipAbove;
    return code;
}

GeoClipResult GeoClipSegment(const BcdSegment& segment, const ViewBox& box) {
    GeoClipResult result{segment, 0};
    BcdPoint& p1 = result.segment.start;
    BcdPoint& p2 = result.segment.end;
    if (!p1.IsFinite() || !p2.IsFinite()) return result;
    int c1 = GeoClipOutcode(p1.x, p1.y, box);
    int c2 = GeoClipOutcode(p2.x, p2.y, box);
    // Passes 0 to 3 handle the left, right, bottom and top edge in turn;
    // the last pass only decides.
    static constexpr int kEdgeBits[] = {kGeoClipLeft, kGeoClipRight, kGeoClipBelow, kGeoClipAbove};
    for (int pass = 0; pass < kPasses; ++pass) {
        if ((c1 & c2) != 0) return result;
        if (c1 == 0 && c2 == 0) {
            result.visible = 1;
            return result;
        }
        if (pass == kPasses - 1) break;
        const int bit = kEdgeBits[pass];
        BcdPoint* moving = nullptr;
        const BcdPoint* other = nullptr;
        int* code = nullptr;
        if ((c1 & bit) != 0) {
            moving = &p1;
            other = &p2;
            code = &c1;
        } else if ((c2 & bit) != 0) {
            moving = &p2;
            other = &p1;
            code = &c2;
        } else {
            continue;
        }
        switch (bit) {
            case kGeoClipLeft:
                MoveOntoEdge(*moving, *other, &BcdPoint::x, &BcdPoint::y, box.xmin);
                break;
            case kGeoClipRight:
                MoveOntoEdge(*moving, *other, &BcdPoint::x, &BcdPoint::y, box.xmax);
                break;
            case kGeoClipBelow:
                MoveOntoEdge(*moving, *other, &BcdPoint::y, &BcdPoint::x, box.ymin);
                break;
            default:
                MoveOntoEdge(*moving, *other, &BcdPoint::y, &BcdPoint::x, box.ymax);
                break;
        }
        *code = GeoClipOutcode(moving->x, moving->y, box);
    }
    return result;
}

}  // namespace tl
