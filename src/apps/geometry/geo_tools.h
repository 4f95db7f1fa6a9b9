// The Geometry window's stylus tools: the idle tool, the point tool and the
// two-tap tools that draw lines, circles, arcs, polygons and conics. Each
// point is taken where the pen is lifted, so that the user can slide the pen
// until the status line names the wanted snap target. Feedback is drawn in
// exclusive-or over the sheet.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/figure_list.h"
#include "gui/gui_drag_tool.h"
#include "plot/bcd_point.h"

namespace tl {

class GeoWindow;
class GeoFigure;

// Between actions: the pen does nothing.
// The resting tool, current while the window is without the focus: a pen
// that comes up here without having gone down here ends a drag from
// elsewhere, whose data is dropped at that point.
class GeoIdleTool : public GuiTool {
public:
    explicit GeoIdleTool(GeoWindow* window) : window_(window) {}
    GuiTool* Clone() const override { return new GeoIdleTool(*this); }
    GeoWindow* Window() const { return window_; }
    void PenDown(const GuiEvent&) override { pressed_ = true; }
    void PenUp(const GuiEvent& event) override;
    // The pen entered the view: its frame shows while data is offered.
    void PenDownDirect(uintptr_t) override;
    // The pen left the view.
    void PenUpDirect(uintptr_t) override;
    bool HighlightShown() const { return highlight_; }

private:
    void HideHighlight();

    GeoWindow* window_;
    bool pressed_ = false;
    bool highlight_ = false;
};

class GeoPenTool : public GuiDragTool {
public:
    explicit GeoPenTool(GeoWindow* window) : window_(window) {}
    GeoPenTool(const GeoPenTool& other) : GuiDragTool(other), window_(other.window_) {}

    // A redraw of the sheet took the feedback away: it is drawn again.
    void DrawOverlay() override {
        if (shown_) DrawFeedback();
    }
    void ToggleFeedback() override {
        shown_ = !shown_;
        DrawFeedback();
    }
    void PenDownDirect(uintptr_t) override { EndDrag(); }
    void PenUpDirect(uintptr_t) override { EndDrag(); }
    bool FeedbackShown() const { return shown_; }
    GeoWindow* Window() const { return window_; }

protected:
    void EndDrag();
    // Pen points packed as the events carry them.
    static std::uint32_t Packed(GuiPoint p);
    // The drawing primitives of the feedback, in view pixels.
    void DrawCross(GuiPoint p);
    void DrawSegmentFeedback(GuiPoint a, GuiPoint b);
    void DrawCircleFeedback(GuiPoint centre, GuiPoint on);

    GeoWindow* window_;

private:
    bool shown_ = false;
};

// One tap, a point at the lifting position.
class GeoPointTool : public GeoPenTool {
public:
    using GeoPenTool::GeoPenTool;
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void DrawFeedback() override { DrawCross(Current()); }
    GuiTool* Clone() const override { return new GeoPointTool(*this); }
};

// Two taps, then CommitPoints; the keys are swallowed while a construction
// runs.
class GeoTwoTapTool : public GeoPenTool {
public:
    static constexpr int kIdle = -1;

    GeoTwoTapTool(GeoWindow* window, bool prepares) : GeoPenTool(window), prepares_(prepares) {}
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void PenUpDirect(uintptr_t) override;
    std::uint16_t Char(const GuiEvent&) override { return state_ >= 0 ? 1 : 0; }
    std::uint16_t Key(const GuiEvent&) override { return state_ >= 0 ? 1 : 0; }
    void DrawFeedback() override;
    // True when the tool is finished.
    virtual bool CommitPoints(std::uint32_t first, std::uint32_t second) {
        (void)first;
        (void)second;
        return true;
    }
    int State() const { return state_; }
    std::uint32_t FirstPoint() const { return first_; }

protected:
    void TrackAndShow(std::uint32_t packed);

    std::uint32_t first_ = 0;
    int state_ = kIdle;
    bool prepares_;
};

// Segment (10), infinite line (6), ray (11) or vector (13).
class GeoLineTool : public GeoTwoTapTool {
public:
    GeoLineTool(GeoWindow* window, int type) : GeoTwoTapTool(window, true), type_(type) {}
    bool CommitPoints(std::uint32_t first, std::uint32_t second) override;
    GuiTool* Clone() const override { return new GeoLineTool(*this); }
    int Type() const { return type_; }

private:
    int type_;
};

// The radius the circle feedback shows for a drag of (dx, dy) pixels.
int GeoFeedbackRadius(int dx, int dy);

class GeoCircleTool : public GeoTwoTapTool {
public:
    explicit GeoCircleTool(GeoWindow* window) : GeoTwoTapTool(window, true) {}
    bool CommitPoints(std::uint32_t first, std::uint32_t second) override;
    void DrawFeedback() override;
    GuiTool* Clone() const override { return new GeoCircleTool(*this); }
};

// Centre, start, then the end in a third phase.
class GeoArcTool : public GeoTwoTapTool {
public:
    explicit GeoArcTool(GeoWindow* window) : GeoTwoTapTool(window, true) {}
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    bool CommitPoints(std::uint32_t first, std::uint32_t second) override;
    void DrawFeedback() override;
    GuiTool* Clone() const override { return new GeoArcTool(*this); }
    bool ThirdPhase() const { return third_; }

private:
    bool third_ = false;
    std::uint32_t second_ = 0;
};

// Vertex after vertex until the first is tapped again; the sides are
// segments.
class GeoPolygonTool : public GeoTwoTapTool {
public:
    explicit GeoPolygonTool(GeoWindow* window) : GeoTwoTapTool(window, true) {}
    GeoPolygonTool(const GeoPolygonTool& other) : GeoTwoTapTool(other) {}
    void PenDown(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    void DrawFeedback() override;
    GuiTool* Clone() const override { return new GeoPolygonTool(*this); }
    int SideCount() const { return sides_.Count(); }

private:
    OsRefHandle firstVertex_;
    FigureList sides_;
};

// Centre and end of the first axis, then the second axis end projected
// onto the perpendicular through the centre.
class GeoEllipseAxesTool : public GeoTwoTapTool {
public:
    explicit GeoEllipseAxesTool(GeoWindow* window) : GeoTwoTapTool(window, false) {}
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    bool CommitPoints(std::uint32_t first, std::uint32_t second) override;
    void DrawFeedback() override;
    GuiTool* Clone() const override { return new GeoEllipseAxesTool(*this); }
    // The pixel the pen gives the second axis end.
    GuiPoint Projected(GuiPoint pen) const;
    bool ThirdPhase() const { return third_; }

private:
    bool third_ = false;
    std::uint32_t second_ = 0;
    BcdPoint centre_;
    BcdPoint normal_;
};

// Two foci and a point (variants 0 ellipse, 1 hyperbola), or two points of
// the directrix and the focus (2 parabola).
class GeoConicTool : public GeoTwoTapTool {
public:
    GeoConicTool(GeoWindow* window, int variant) : GeoTwoTapTool(window, false), variant_(variant) {}
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    bool CommitPoints(std::uint32_t first, std::uint32_t second) override;
    void DrawFeedback() override;
    GuiTool* Clone() const override { return new GeoConicTool(*this); }
    int Variant() const { return variant_; }

private:
    bool third_ = false;
    std::uint32_t second_ = 0;
    int variant_;
};

}  // namespace tl
