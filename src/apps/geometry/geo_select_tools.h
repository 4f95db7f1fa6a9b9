// The tools that act on figures already drawn: the select tool (which also
// moves what is selected when a selected figure is dragged) and the toggle
// tool, which changes one figure's selection and leaves the rest.
#pragma once

#include <cstdint>

#include "apps/geometry/geo_tools.h"

namespace tl {

class GeoSelectTool : public GeoPenTool {
public:
    // Mode 0 drags the figures with their constraints; mode 1 moves the
    // selection as it is.
    GeoSelectTool(GeoWindow* window, int mode) : GeoPenTool(window), mode_(mode) {}
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void PenUpDirect(uintptr_t) override;
    GuiTool* Clone() const override { return new GeoSelectTool(*this); }
    int Mode() const { return mode_; }
    bool Moving() const { return moving_; }

private:
    // The pen moved by more than a pixel either way since the kept point.
    bool Moved(std::uint32_t packed) const;

    int mode_;
    bool pressed_ = false;
    // The gesture began on a selected figure: it moves the selection.
    bool moving_ = false;
    std::uint32_t start_ = 0;
    std::uint32_t last_ = 0;
};

class GeoToggleSelectTool : public GeoPenTool {
public:
    using GeoPenTool::GeoPenTool;
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new GeoToggleSelectTool(*this); }

private:
    bool pressed_ = false;
    std::uint32_t last_ = 0;
};

// Asks for one figure of the kinds of its filter, then acts on it.
class GeoPickTool : public GeoPenTool {
public:
    GeoPickTool(GeoWindow* window, std::int32_t filter) : GeoPenTool(window), filter_(filter) {}
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    virtual void Act(std::uint32_t pen, GeoFigure* figure) = 0;

protected:
    GeoFigure* Pick(std::uint32_t packed);

private:
    std::int32_t filter_;
    bool pressed_ = false;
};

// Reflection: the picked line, ray or segment is the axis.
class GeoReflectionTool : public GeoPickTool {
public:
    static constexpr std::int32_t kFilter = 4 | 8;
    explicit GeoReflectionTool(GeoWindow* window) : GeoPickTool(window, kFilter) {}
    void Act(std::uint32_t pen, GeoFigure* figure) override;
    GuiTool* Clone() const override { return new GeoReflectionTool(*this); }
};

// Whether two packed pen points lie more than one pixel apart either way.
bool GeoPenMovedPastJitter(std::uint32_t from, std::uint32_t to);

}  // namespace tl
