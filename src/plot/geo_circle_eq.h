// Circles: centre and radius on decimal reals.
#pragma once

#include "base/mb_string.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_line_eq.h"

namespace tl {

struct GeoCircleEq {
    BcdValue cx;
    BcdValue cy;
    BcdValue r;

    // The unit circle about the origin.
    GeoCircleEq();
    GeoCircleEq(const BcdValue& x, const BcdValue& y, const BcdValue& radius)
        : cx(x), cy(y), r(radius) {}
    static GeoCircleEq FromReals(const BcdValue& x, const BcdValue& y, const BcdValue& radius) {
        return GeoCircleEq(x, y, radius);
    }
    static GeoCircleEq FromCentreRadius(const BcdPoint& centre, const BcdValue& radius) {
        return GeoCircleEq(centre.x, centre.y, radius);
    }

    BcdPoint Centre() const { return BcdPoint(cx, cy); }
    // "x^2+y^2" and the terms of -2h*x, -2k*y and h^2 + k^2 - r^2, then "=0".
    MbString EquationText() const;
    // (h, k, h^2 + k^2 - r^2) as a triple.
    GeoLineEq PowerTriple() const;
};
static_assert(sizeof(GeoCircleEq) == 36);

}  // namespace tl
