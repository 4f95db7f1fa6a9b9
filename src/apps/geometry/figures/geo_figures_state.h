// The figure library's process-wide state: the makers that later libraries
// register for the type codes they build, the property each measurement
// class remembers, and the services of later libraries that measurements ask.
#pragma once

#include <array>
#include <cstdint>

#include "apps/geometry/figures/geo_curve_result.h"
#include "apps/geometry/figures/geo_figure_factory.h"

namespace tl {

class GeoFigure;
struct RealRange;

// A curve's definition dialog on a function, polar or parametric figure: a
// new figure (count 0) holding the edited definition and its parameter range
// in range, when it closes with OK; else null.
using GeoCurveDefinitionDialogFn = GeoFigure* (*)(GeoFigure* curve, RealRange& range);

// The function entry dialog for a new figure of type 17, 19 or 20: the new
// figure (count 0) when it closes with OK; else null.
using GeoNewFunctionDialogFn = GeoFigure* (*)(int type);
// The shared number-format dialog, opened on the mode and digits (-999 for
// the Geometry format) and writing the chosen ones back: 1 for OK, else 0.
using GeoNumberFormatDialogFn = int (*)(int& mode, int& digits);

struct GeoMeasureHooks {
    // Null: no dialog, so a definition cannot be edited.
    GeoCurveDefinitionDialogFn curveDefinitionDialog = nullptr;
    // Null: no dialog, so the Function commands are unavailable.
    GeoNewFunctionDialogFn newFunctionDialog = nullptr;
    // Null: no dialog, so Number Format changes nothing.
    GeoNumberFormatDialogFn numberFormatDialog = nullptr;
};

// By measurement kind: the property a new measurement of the class starts
// with (kinds 8 and 9 share slot 8).
using GeoRememberedProperties = std::array<std::uint16_t, 27>;
GeoRememberedProperties GeoMeasureDefaultProperties();

struct GeoFiguresState {
    // By type code; null where this library's own class (or none) is made.
    std::array<GeoFigureMaker, kGeoLastTypeCode + 1> registered{};
    GeoRememberedProperties remembered = GeoMeasureDefaultProperties();
    GeoMeasureHooks measureHooks;
    // The algebra's classification of curve expressions; null until the
    // library that holds it registers it.
    GeoCasEvaluateFn casEvaluate = nullptr;
};

GeoFiguresState& GeoFiguresGlobals();
void GeoFiguresResetState();

}  // namespace tl
