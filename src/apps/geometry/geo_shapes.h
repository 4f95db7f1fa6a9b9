// Ready-made polygons: a template of vertices in a 10 by 10 frame, mapped
// into a box the user drags, with the relations that keep the shape.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/gui_drag_tool.h"
#include "plot/bcd_point.h"
#include "plot/view_box.h"

namespace tl {

class GeoDocument;
class GeoFigure;
class GeoSegment;
class GeoWindow;

class GeoShapeTemplate {
public:
    explicit GeoShapeTemplate(int count) : count_(count) {}
    virtual ~GeoShapeTemplate() = default;
    // Builds the figures into the document for a sheet box.
    virtual void Commit(GeoDocument& document, const ViewBox& box) = 0;
    virtual bool KeepsSquare() const { return false; }
    virtual void FillVertices(std::vector<BcdPoint>& points) const { (void)points; }

    int Count() const { return count_; }
    const std::vector<GeoFigure*>& Vertices() const { return vertices_; }
    const std::vector<GeoSegment*>& Sides() const { return sides_; }

    // The box made square about its centre when the template asks.
    static ViewBox FrameBox(const ViewBox& box, bool square);
    // A frame point (0 to 10 each way) in the frame box.
    static BcdPoint MapFrame(const ViewBox& frame, const BcdPoint& p);

protected:
    // The vertices as free points (snapped to the grid in a box wider than
    // four grid steps) and the sides joining them in order.
    void CommitCommon(GeoDocument& document, const ViewBox& box);

    int count_;
    std::vector<GeoFigure*> vertices_;
    std::vector<GeoSegment*> sides_;
};

// A regular polygon of the count (nothing below 3): a hidden centre, the
// first vertex on an undrawn circle about it, and every further vertex held
// to the polygon figure by its index.
class GeoRegularPolygonShape : public GeoShapeTemplate {
public:
    explicit GeoRegularPolygonShape(int count) : GeoShapeTemplate(count) {}
    void Commit(GeoDocument& document, const ViewBox& box) override;
};

// The shapes of the Special Shape menu by command: 2132 Triangle, 2131
// Isosceles Triangle, 2130 Equilateral Triangle, 2111 Trapezoid, 2106 Kite,
// 2107 Parallelogram, 2108 Rectangle, 2109 Rhombus, 2110 Square; null for
// any other command.
std::unique_ptr<GeoShapeTemplate> GeoMakeShapeTemplate(std::uint16_t command);

// Drags the box of a shape; a tap takes the view shrunk by 10 pixels.
class GeoShapeTool : public GuiRectDragTool {
public:
    GeoShapeTool(GeoWindow* window, std::unique_ptr<GeoShapeTemplate> shape)
        : window_(window), shape_(std::move(shape)) {}
    GeoShapeTool(const GeoShapeTool& other) : GuiRectDragTool(other), window_(other.window_) {}
    void PenUp(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new GeoShapeTool(*this); }
    GeoShapeTemplate* Shape() const { return shape_.get(); }

private:
    GeoWindow* window_;
    std::unique_ptr<GeoShapeTemplate> shape_;
};

}  // namespace tl
