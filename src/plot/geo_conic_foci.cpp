#include "plot/geo_conic_foci.h"

#include "plot/geo_distance.h"
#include "plot/plot_constants.h"

namespace tl {

GeoAffine GeoConicFrameFromFociAxis(const BcdPoint& f1, const BcdPoint& f2, const BcdValue& b,
                                    std::int32_t kind) {
    const BcdPoint centre = BcdRealTimesPoint(PlotVal(kPlotHalf), BcdPointAdd(f1, f2));
    BcdPoint u = BcdPointSub(f2, centre);
    u.Normalize();
    const BcdPoint v = u.UnitLeftNormal();
    const BcdValue c = GeoPointDistance(centre, f1);
    const BcdValue bb = PlotMul(b, b), cc = PlotMul(c, c);
    const BcdValue a = BcdValSqrtSafe(kind == kGeoConicEllipse ? bb + cc : cc - bb);
    return GeoAffine::FromPoints(centre, BcdPointAdd(centre, BcdRealTimesPoint(a, u)),
                                 BcdPointAdd(centre, BcdRealTimesPoint(b, v)), kind);
}

GeoAffine GeoConicFrameFromFociPoint(const BcdPoint& f1, const BcdPoint& f2, const BcdPoint& p,
                                     std::int32_t kind) {
    const BcdValue d1 = GeoPointDistance(p, f1);
    const BcdValue d2 = GeoPointDistance(p, f2);
    const BcdValue half = PlotVal(kPlotHalf);
    const BcdValue c = PlotMul(half, GeoPointDistance(f1, f2));
    const BcdValue cc = PlotMul(c, c);
    BcdValue b;
    if (kind == kGeoConicEllipse) {
        const BcdValue a = PlotMul(half, d1 + d2);
        b = BcdValSqrtSafe(PlotMul(a, a) - cc);
    } else {
        const BcdValue a = PlotMul(half, BcdValAbs(d1 - d2));
        b = BcdValSqrtSafe(cc - PlotMul(a, a));
    }
    return GeoConicFrameFromFociAxis(f1, f2, b, kind);
}

}  // namespace tl
