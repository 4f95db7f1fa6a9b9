#include "apps/geometry/figures/geo_measure_kinds.h"

#include <new>

namespace tl {

namespace {

template <class T>
GeoMeasurement* Make() {
    return new (std::nothrow) T();
}

}  // namespace

GeoMeasurement* GeoMakeMeasurementOfKind(int kind) {
    switch (kind) {
        case 1: return Make<GeoMeasureSegment>();
        case 2: return Make<GeoMeasureVector>();
        case 3: return Make<GeoMeasureLine>();
        case 4: return Make<GeoMeasureCircle>();
        case 5: return Make<GeoMeasureConic>();
        case 6: return Make<GeoMeasurePolygon>();
        case 7: return Make<GeoMeasurePoint>();
        case 8: return Make<GeoMeasureFunction>();
        case 9: return Make<GeoMeasurePolar>();
        case 10: return Make<GeoMeasureParametric>();
        case 12: return Make<GeoMeasurePointList>();
        case 13: return Make<GeoMeasureDistance>();
        case 14: return Make<GeoMeasureLength>();
        case 15: return Make<GeoMeasureCircles>();
        case 16: return Make<GeoMeasureLines>();
        case 17: return Make<GeoMeasureSegments>();
        case 18: return Make<GeoMeasurePoints>();
        case 19: return Make<GeoMeasurePointOnCurve>();
        case 21: return Make<GeoMeasureSelection>();
        case 22: return Make<GeoMeasureTextFigure>();
        case 23: return Make<GeoMeasureFormulaFigure>();
        case 24: return Make<GeoMeasureMathFigure>();
        case 25: return Make<GeoMeasureConicLine>();
        case 26: return Make<GeoMeasureCircleConic>();
        default: return nullptr;
    }
}

}  // namespace tl
