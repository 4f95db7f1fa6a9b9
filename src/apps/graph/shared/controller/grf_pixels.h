// GrfPixels: the pixel drawing of a graph controller on its owner's
// sub-view layers: the pixel primitive in the controller's pen colour and
// layer, lines in the ten styles, the joining of consecutive plot points at
// the border of the plot area, inequality and area shading strokes, marks,
// the cursor cross and boxes.
#pragma once

namespace tl {

class GraphController;
struct GraphItem;

class GrfPixels {
public:
    explicit GrfPixels(GraphController& controller) : c_(controller) {}
    GrfPixels(const GrfPixels&) = delete;
    GrfPixels& operator=(const GrfPixels&) = delete;

    // Sets or clears (the controller's PenColour) one pixel of the plot area in the graph
    // layer or the overlay (its LayerSelect), and shows it unless drawing is
    // to the layer only.
    void PlotPixel(int column, int row);
    // A line in one of the ten styles, the start point not drawn; style 9
    // draws nothing.
    void DrawLine(int c0, int r0, int c1, int r1, int style);
    void DrawLineFrom(int c0, int r0, int c1, int r1, int style);
    // Joins the current point (PointBuf[0]) to the last point of graph m,
    // for functions of x and of y.
    void ConnectToPrevious(int m, int style);
    void ConnectToPreviousX(int m, int style);
    // One stroke of inequality shading in the overlay for a curve point
    // (of a function of x, or of y).
    void ShadeColumn(int column, int row, int code, const GraphItem& item);
    void ShadeRow(int column, int row, int code, const GraphItem& item);
    // Area shading between a curve and the x axis (items with flag 0x40):
    // the item's ShadeState set from its bounds before the sweep, then one
    // stroke into the overlay per column while the shading runs.
    void PrepareAreaShading(GraphItem& item) const;
    void AreaShadeColumn(int column, int row, int code, GraphItem& item);
    void DrawMark(int column, int row, int type);
    // The leading cursor's cross, drawn on the screen over the layers.
    void DrawCursorCross(int column, int row);
    void DrawBox(int c0, int r0, int c1, int r1, bool filled);

private:
    // ConnectToPrevious for a function of x, or of y.
    void JoinToPrevious(int m, int style, bool ofY);

    GraphController& c_;
};

}  // namespace tl
