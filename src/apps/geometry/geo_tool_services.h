// GeoToolServices: what the stylus tools ask of the Geometry window. Pen
// points (packed, relative to the graph view) made world points, the figure
// or crossing under the pen highlighted and named in the status line, the
// figures made from pen positions, and the selection dragged by the pen.
#pragma once

#include <cstdint>

#include "apps/geometry/geo_document.h"
#include "base/gui_rect.h"

namespace tl {

class GeoFigure;
class GeoWindow;

class GeoToolServices {
public:
    static constexpr int kHitTolerance = 6;

    explicit GeoToolServices(GeoWindow& window) : window_(window) {}
    GeoToolServices(const GeoToolServices&) = delete;
    GeoToolServices& operator=(const GeoToolServices&) = delete;

    BcdPoint PixelToWorld(std::uint32_t packed) const;
    std::uint32_t WorldToPixel(const BcdPoint& p) const;
    GeoPenRecord PenAt(std::uint32_t packed) const;
    BcdValue WorldTolerance() const;
    BcdValue WorldPrecision() const;
    // The figure under the pen (out); with select, it is selected, and no
    // figure deselects all. Answers whether the figure was selected before.
    bool PickFigure(std::uint32_t packed, bool select, GeoFigure** out);
    void TrackSnapTarget(std::uint32_t packed);
    void ClearSnapHighlight();
    void ClearSnapTargets();
    void ShowPenStatus(std::uint32_t packed);
    GeoFigure* HoverFigure() const { return hover_; }
    GeoFigure* HoverSecondFigure() const { return hoverSecond_; }
    GeoFigure* PlacePoint(std::uint32_t packed, bool refresh);
    GeoFigure* AddTwoPointFigure(std::uint32_t first, std::uint32_t second, int type);
    GeoFigure* AddCircle(std::uint32_t centre, std::uint32_t on);
    GeoFigure* AddArc(std::uint32_t centre, std::uint32_t start, std::uint32_t end);
    GeoFigure* AddEllipseByAxes(std::uint32_t centre, std::uint32_t first, std::uint32_t second);
    GeoFigure* AddConicByPoints(std::uint32_t a, std::uint32_t b, std::uint32_t c, int variant);
    // The screen rectangle of the selected figures, relative to the window;
    // the graph view's rectangle without a selection.
    GuiRect SelectionScreenRect() const;
    // The figures under the drag follow the pen, constraints and all.
    void DragFigures(std::uint32_t from, std::uint32_t to);
    void MoveSelectionBy(std::uint32_t from, std::uint32_t to);
    // The sheet vector of the drag, rounded, in the status line.
    void ShowMoveVector(std::uint32_t from, std::uint32_t to);

private:
    static void SetHighlight(GeoFigure* figure, bool on);

    GeoWindow& window_;
    GeoFigure* hover_ = nullptr;
    GeoFigure* hoverSecond_ = nullptr;
    std::int32_t hoverKind_ = 0;
    std::int32_t hitTolerance_ = kHitTolerance;
    // Whether a highlighted figure showed its marks before.
    bool hoverMarked_ = false;
    bool hoverSecondMarked_ = false;
};

}  // namespace tl
