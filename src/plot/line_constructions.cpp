#include "plot/line_constructions.h"

#include "plot/plot_constants.h"

namespace tl {

BcdPoint GeoFootOfPerpendicular(const BcdPoint& p, const GeoLineEq& line) {
    return BcdPointSub(p, BcdRealTimesPoint(GeoLineValueAt(p, line), line.Normal()));
}

BcdPoint GeoIntersectLines(const GeoLineEq& line1, const GeoLineEq& line2, std::uint32_t& status,
                           const BcdPoint& reference) {
    const BcdValue det = PlotMul(line1.a, line2.b) - PlotMul(line1.b, line2.a);
    if (BcdValAbs(det) >= PlotVal(kPlotParallel)) {
        const BcdValue k = BcdValReciprocal(det);
        status = kGeoLinesMeet;
        return BcdPoint(PlotMul(k, PlotMul(line1.b, line2.c) - PlotMul(line2.b, line1.c)),
                        PlotMul(k, PlotMul(line2.a, line1.c) - PlotMul(line1.a, line2.c)));
    }
    const BcdValue c2 =
        BcdDot(line1.Normal(), line2.Normal()) > BcdValue() ? line2.c : BcdValNegate(line2.c);
    status = BcdValAbs(line1.c - c2) < PlotVal(kPlotTiny) ? kGeoLinesMeet : kGeoLinesParallel;
    return GeoFootOfPerpendicular(reference, line1);
}

}  // namespace tl
