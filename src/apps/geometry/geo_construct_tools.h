// The pick tools of Construct that ask for one figure and act on it at once:
// the vector of a translation and the curve of a tangent.
#pragma once

#include "apps/geometry/geo_select_tools.h"

namespace tl {

// The picked vector translates the selection (every figure without one).
class GeoTranslationTool : public GeoPickTool {
public:
    static constexpr std::int32_t kFilter = 64;
    explicit GeoTranslationTool(GeoWindow* window) : GeoPickTool(window, kFilter) {}
    void Act(std::uint32_t pen, GeoFigure* figure) override;
    GuiTool* Clone() const override { return new GeoTranslationTool(*this); }
};

// The picked circle, arc, conic or curve gets its tangent at the pen.
class GeoTangentTool : public GeoPickTool {
public:
    static constexpr std::int32_t kFilter = 16 | 32;
    explicit GeoTangentTool(GeoWindow* window) : GeoPickTool(window, kFilter) {}
    void Act(std::uint32_t pen, GeoFigure* figure) override;
    GuiTool* Clone() const override { return new GeoTangentTool(*this); }
};

}  // namespace tl
