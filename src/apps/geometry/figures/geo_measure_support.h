// What the measurement kinds share: positions and lines of figures, the
// direction of a line, and the texts of angles and slopes.
#pragma once

#include "algebra/kernel/cas_modes.h"
#include "apps/geometry/figures/geo_figure.h"
#include "base/mb_string.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_line_eq.h"

namespace tl {

// The caption ids of the measurements.
inline constexpr int kGeoMsgAngle = 230;
inline constexpr int kGeoMsgRadius = 841;
inline constexpr int kGeoMsgLength = 1368;
inline constexpr int kGeoMsgDirection = 1369;
inline constexpr int kGeoMsgSlope = 1370;
inline constexpr int kGeoMsgEquation = 1371;
inline constexpr int kGeoMsgCircum = 1372;
inline constexpr int kGeoMsgArea = 1373;
inline constexpr int kGeoMsgPerimeter = 1374;
inline constexpr int kGeoMsgDistance = 1392;

inline bool GeoIsDefined(const GeoFigure* f) { return f != nullptr && f->IsDefined() != 0; }
inline BcdPoint GeoPositionOf(const GeoFigure* f) {
    BcdPoint p;
    if (f != nullptr) f->GetPoint(p);
    return p;
}
inline GeoLineEq GeoLineOf(const GeoFigure* f) {
    GeoLineEq l;
    if (f != nullptr) f->GetLine(l);
    return l;
}
inline GeoLineEq GeoLineOf(const GeoFigure& f) {
    return GeoLineOf(&f);
}
inline BcdPoint GeoCentreOf(const GeoFigure& f) {
    BcdValue x;
    BcdValue y;
    BcdValue r;
    f.GetCircle(x, y, r);
    return BcdPoint(x, y);
}
// Runs what follows in its scope with the algebra's angle unit switched,
// putting it back at the end.
class GeoAngleUnitScope {
public:
    explicit GeoAngleUnitScope(int unit) : saved_(CasGetAngleMode()) { CasSetAngleMode(unit); }
    ~GeoAngleUnitScope() { CasSetAngleMode(saved_); }
    GeoAngleUnitScope(const GeoAngleUnitScope&) = delete;
    GeoAngleUnitScope& operator=(const GeoAngleUnitScope&) = delete;

private:
    int saved_;
};

// The line's direction: its unit normal turned a quarter turn and negated.
BcdPoint GeoLineDirection(const GeoLineEq& line);
// The slope dy / dx of the direction: a signed infinity when dx is tiny.
BcdValue GeoSlopeOf(const BcdPoint& direction);
// The slope's text: the infinity character, "-" before it when the
// direction points down, for a vertical direction.
MbString GeoSlopeText(const BcdPoint& direction);
// The infinity character alone, and after "-".
MbString GeoInfinityText(bool negative);
// Type codes by family.
bool GeoIsCircularType(const GeoFigure* f);
bool GeoIsStraightType(const GeoFigure* f);

}  // namespace tl
