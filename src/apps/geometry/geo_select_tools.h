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
    void PenDownDirect(uintptr_t) override;
    void PenUpDirect(uintptr_t) override;
    // The drag-data request, while the pen is down in the view or carries
    // the selection out of it and the window owns the stroke: slot is a
    // std::unique_ptr<OsClipData>* that takes what the window offers.
    void Hook(uintptr_t slot) override;
    GuiTool* Clone() const override { return new GeoSelectTool(*this); }
    // A redraw of the sheet wiped the selection rectangle: it is drawn again.
    void DrawOverlay() override;
    int Mode() const { return mode_; }
    bool Moving() const { return moving_; }
    bool RectangleShown() const { return rectShown_; }
    // Where the selection rectangle is, in view pixels.
    const GuiRect& Rectangle() const { return rect_; }

private:
    // The pen moved by more than a pixel either way since the kept point.
    bool Moved(std::uint32_t packed) const;
    // The box of the selected figures in view pixels.
    GuiRect SelectionRect() const;
    // The rectangle is inverted on the sheet: drawing it twice takes it away.
    void DrawRect();
    void ShowRect();
    void HideRect();

    int mode_;
    bool pressed_ = false;
    // The gesture began on a selected figure: it moves the selection.
    bool moving_ = false;
    std::uint32_t start_ = 0;
    std::uint32_t last_ = 0;
    // The selection's box, shown while the pen is over the selection and
    // carried along while the selection is moved.
    GuiRect rect_;
    bool rectShown_ = false;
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

// Dilation and rotation: the picked point is the centre (a new point at the
// pen when none was picked); a value is asked for.
class GeoDilationTool : public GeoPickTool {
public:
    explicit GeoDilationTool(GeoWindow* window) : GeoPickTool(window, 2) {}
    void Act(std::uint32_t pen, GeoFigure* figure) override;
    GuiTool* Clone() const override { return new GeoDilationTool(*this); }
};

class GeoRotationTool : public GeoPickTool {
public:
    explicit GeoRotationTool(GeoWindow* window) : GeoPickTool(window, 2) {}
    void Act(std::uint32_t pen, GeoFigure* figure) override;
    GuiTool* Clone() const override { return new GeoRotationTool(*this); }
};

// A dilation factor is taken when it is finite, below 1E7 and not below
// 1E-10 in size.
bool GeoDilationFactorAccepted(const BcdValue& factor);
// A rotation in the Geometry angle setting as radians; false for a value
// not finite or not below 1E7, or whose radians are below 1E-10 in size.
bool GeoRotationAngleAccepted(const BcdValue& angle, BcdValue& radians);

// Whether two packed pen points lie more than one pixel apart either way.
bool GeoPenMovedPastJitter(std::uint32_t from, std::uint32_t to);

}  // namespace tl
