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

// The box widened by the tolerance on every side: a segment's ends and the
// points moved onto its edges are all tested against the same four bounds.
struct Bounds {
    BcdValue left, right, bottom, top;

    explicit Bounds(const ViewBox& box) {
        const BcdValue tiny = PlotVal(kPlotTiny);
        left = box.xmin - tiny;
        right = box.xmax + tiny;
        bottom = box.ymin - tiny;
        top = box.ymax + tiny;
    }

    int Outcode(const BcdValue& x, const BcdValue& y) const {
        int code = 0;
        if (x < left) code |= kGeoClipLeft;
        if (x > right) code |= kGeoClipRight;
        if (y < bottom) code |= kGeoClipBelow;
        if (y > top) code |= kGeoClipAbove;
        return code;
    }
};

}  // namespace

int GeoClipOutcode(const BcdValue& x, const BcdValue& y, const ViewBox& box) {
    return Bounds(box).Outcode(x, y);
}

GeoClipResult GeoClipSegment(const BcdSegment& segment, const ViewBox& box) {
    GeoClipResult result{segment, 0};
    BcdPoint& p1 = result.segment.start;
    BcdPoint& p2 = result.segment.end;
    if (!p1.IsFinite() || !p2.IsFinite()) return result;
    const Bounds bounds(box);
    int c1 = bounds.Outcode(p1.x, p1.y);
    int c2 = bounds.Outcode(p2.x, p2.y);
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
        *code = bounds.Outcode(moving->x, moving->y);
    }
    return result;
}

}  // namespace tl
