// GeoPropertyCommands: the Properties commands of the Geometry window (hide,
// names, thickness, pins, number format, shading, constraints) and the menu
// states that say which of them fit the selection.
#pragma once

#include <cstdint>

namespace tl {

class GeoMeasurePolygon;
class GeoWindow;

class GeoPropertyCommands {
public:
    explicit GeoPropertyCommands(GeoWindow& window) : window_(window) {}
    GeoPropertyCommands(const GeoPropertyCommands&) = delete;
    GeoPropertyCommands& operator=(const GeoPropertyCommands&) = delete;

    void UpdatePropertiesMenu();
    // Whether a visible figure is selected; the Properties commands reach
    // every figure when none is.
    bool AnySelected() const;
    // Answers whether the command was one of them.
    bool PropertiesCommand(std::uint16_t command);
    // The selected figures, or every figure without a measurement, pinned
    // to (or freed from) their pixels in the graph view.
    void PinFigures(bool on);
    void RunNumberFormat();
    // Shade On/Off by the measurement's kind: a polygon's region stored or
    // taken away (an arc's sector likewise), a circle's or conic's shading
    // turned over. Answers whether anything changed.
    bool Shade();
    bool ToggleRegion(GeoMeasurePolygon& polygon);

private:
    GeoWindow& window_;
};

}  // namespace tl
