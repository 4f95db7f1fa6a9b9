// The property button of the measurement bar and the tables of properties the
// kinds offer on it.
#include <utility>
#include <vector>

#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_property_pictures.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "gui/gui_icon_button.h"

namespace tl {

namespace {

// The table lives as long as the button that shows it.
struct GeoPropertyTable {
    std::vector<GuiIconChoice> entries;
};

class GeoPropertyButton : private GeoPropertyTable, public GuiIconButton {
public:
    explicit GeoPropertyButton(std::vector<GuiIconChoice> table)
        : GeoPropertyTable{std::move(table)}, GuiIconButton(1, 1, entries.data(), 1, true, kStyle) {}

private:
    static constexpr std::uint16_t kStyle = 0x8000;
};

}  // namespace

GuiIconButton* GeoMeasurement::MakePropertyButton() {
    const std::vector<GeoProp> properties = PropertyEntries();
    if (properties.empty()) return nullptr;
    std::vector<GuiIconChoice> table;
    for (GeoProp p : properties) table.push_back({GeoPropertyPicture(static_cast<std::uint16_t>(p)), static_cast<std::uint16_t>(p)});
    table.push_back({nullptr, 0});
    return new GeoPropertyButton(std::move(table));
}

using P = GeoProp;

std::vector<GeoProp> GeoMeasureSegment::PropertyEntries() { return {P::Length, P::Slope, P::Direction, P::Equation, P::Name}; }
std::vector<GeoProp> GeoMeasureLine::PropertyEntries() { return {P::Slope, P::Direction, P::Equation, P::Name}; }
std::vector<GeoProp> GeoMeasureCircle::PropertyEntries() { return {P::Radius, P::Perimeter, P::Area, P::Equation, P::Name}; }

std::vector<GeoProp> GeoMeasureConic::PropertyEntries() {
    const auto* e = dynamic_cast<const GeoEllipse*>(Figure());
    if (e == nullptr) return {};
    switch (e->Frame().kind) {
        case kGeoConicEllipse: return {P::Perimeter, P::Area, P::Equation, P::Name};
        case kGeoConicHyperbola:
        case kGeoConicParabola: return {P::Equation, P::Name};
        default: return {};
    }
}

std::vector<GeoProp> GeoMeasurePolygon::PropertyEntries() { return {P::Perimeter, P::Area}; }
std::vector<GeoProp> GeoMeasurePoint::PropertyEntries() { return {P::Coordinates, P::Name}; }
std::vector<GeoProp> GeoMeasureSelection::PropertyEntries() { return {P::Perimeter, P::Area}; }

std::vector<GeoProp> GeoMeasureCurve::PropertyEntries() {
    if (Kind() == 12) return {P::Equation};
    return {P::Equation, P::Definition};
}

std::vector<GeoProp> GeoMeasureTextFigure::PropertyEntries() { return {P::Name}; }
std::vector<GeoProp> GeoMeasureFormulaFigure::PropertyEntries() { return {P::Name, P::Expression}; }
std::vector<GeoProp> GeoMeasureMathFigure::PropertyEntries() { return {P::Contents}; }
std::vector<GeoProp> GeoMeasureDistance::PropertyEntries() { return {P::Length, P::PointOn}; }
std::vector<GeoProp> GeoMeasureLength::PropertyEntries() { return {P::Tangent, P::Length}; }
std::vector<GeoProp> GeoMeasureCircles::PropertyEntries() { return {P::Tangent, P::Length}; }
std::vector<GeoProp> GeoMeasureLines::PropertyEntries() { return {P::Angle, P::SupplementaryAngle, P::Length}; }

std::vector<GeoProp> GeoMeasureSegments::PropertyEntries() {
    // At a common vertex the angle is the one the segments open, not folded.
    if (CommonVertex() != nullptr) acute_ = 0;
    return {P::Angle, P::SupplementaryAngle, P::Congruent, P::Length};
}

std::vector<GeoProp> GeoMeasurePoints::PropertyEntries() {
    const GeoFigure* t = Transformation();
    if (t == nullptr) return {P::Length};
    switch (t->TypeCode()) {
        case GeoType::kRotation: return {P::Length, P::RotationAngle};
        case GeoType::kDilation: return {P::Length, P::ScaleFactor};
        case GeoType::kTransform: return {P::Length, P::Matrix};
        default: return {P::Length};
    }
}

std::vector<GeoProp> GeoMeasurePointOnCurve::PropertyEntries() { return {P::PointOn}; }
std::vector<GeoProp> GeoMeasureConicLine::PropertyEntries() { return {P::Tangent}; }

}  // namespace tl
