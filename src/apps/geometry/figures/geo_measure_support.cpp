#include "apps/geometry/figures/geo_measure_support.h"

#include "apps/geometry/figures/geo_measure_values.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "numbers/bcd_chars.h"
#include "plot/plot_constants.h"

namespace tl {

BcdPoint GeoLineDirection(const GeoLineEq& line) {
    BcdPoint n(line.a, line.b);
    n.Normalize();
    return BcdPoint(n.y, -n.x);
}

BcdValue GeoSlopeOf(const BcdPoint& direction) {
    if (PlotIsTiny(direction.x)) {
        BcdValue infinity;
        infinity.BcdValSetKind(direction.y.BcdValIsNegative() ? 3 : 2);
        return infinity;
    }
    return direction.y / direction.x;
}

MbString GeoInfinityText(bool negative) {
    MbString text(negative ? "-" : "");
    text.Append(MbString::FromChar(kBcdChInfinitySign));
    return text;
}

MbString GeoSlopeText(const BcdPoint& direction) {
    if (PlotIsTiny(direction.x)) return GeoInfinityText(direction.y.BcdValIsNegative());
    return GeoMeasureNumberText(GeoSlopeOf(direction));
}

bool GeoIsCircularType(const GeoFigure* f) {
    if (f == nullptr) return false;
    const int code = f->TypeCode();
    return code == GeoType::kArc || code == GeoType::kCircle || code == GeoType::kCircleByPoints;
}

bool GeoIsStraightType(const GeoFigure* f) {
    if (f == nullptr) return false;
    const int code = f->TypeCode();
    return code == GeoType::kLine || code == GeoType::kSegment || code == GeoType::kRay ||
           code == GeoType::kVector;
}

}  // namespace tl
