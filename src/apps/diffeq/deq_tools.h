// The DiffEq graph's stylus tools. Each works through the plot view's
// services: the cursor shows the world point under it, the trace tool the
// nearest point of a solution, Select drags initial conditions, Modify adds
// one where the pen is lifted (or drags one) and hands back to Select, and
// Pan moves the view once the pen has gone more than a pixel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_tool.h"
#include "plot/bcd_point.h"
#include "plot/views/graph_tools.h"

namespace tl {

class DeqMarker;
class DeqPlotView;

// The arrow keys' codes.
namespace DeqToolKey {
constexpr std::uint32_t kUp = GuiEditKeys::Key::kUp;
constexpr std::uint32_t kDown = GuiEditKeys::Key::kDown;
constexpr std::uint32_t kLeft = GuiEditKeys::Key::kLeft;
constexpr std::uint32_t kRight = GuiEditKeys::Key::kRight;
}  // namespace DeqToolKey

// The pen held by the view for the length of a drag: the view gets every
// pen event until the hold is let go, at pen-up or when the tool goes. A
// view that holds the pen already is left as it is. A copy holds nothing.
class DeqPenHold {
public:
    DeqPenHold() = default;
    DeqPenHold(const DeqPenHold&) {}
    DeqPenHold& operator=(const DeqPenHold&) = delete;
    ~DeqPenHold() { Release(); }
    void Hold(GuiObject* view);
    void Release();

private:
    std::unique_ptr<GuiWatch> held_;
};

class DeqTool : public GuiTool {
public:
    static constexpr int kKeyPanPixels = 20;

    using GuiTool::GuiTool;

    std::uint16_t Key(const GuiEvent& event) override;
    // Pans the view by 20 pixels a step; true when the step was taken.
    virtual bool Step(int dx, int dy);
    virtual void HideFeedback() {}
    virtual void ShowFeedback() {}
    // The readout "x,y:(x,y)" of readoutPoint, or an empty one.
    void ShowReadout(bool clear);
    virtual std::string ReadoutText() const;

    const BcdPoint& ReadoutPoint() const { return readoutPoint_; }
    GuiPoint Pixel() const { return pixel_; }
    bool Dragging() const { return dragging_ != 0; }

protected:
    DeqPlotView* View() const;

    DeqPenHold pen_;
    BcdPoint worldPoint_;
    BcdPoint readoutPoint_;
    GuiPoint pixel_;
    std::uint8_t dragging_ = 0;
    std::uint8_t busy_ = 0;
};

// The cursor: the readout follows the pixel under the pen or the arrows.
class DeqCursorTool : public DeqTool {
public:
    // The pixel starts at the centre of the view, the blinking cursor on it.
    explicit DeqCursorTool(DeqPlotView* view);
    // A copy has no marker of its own.
    DeqCursorTool(const DeqCursorTool& other) : DeqTool(other) {}
    ~DeqCursorTool() override;
    std::uint16_t Kind() const override;
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new DeqCursorTool(*this); }
    bool Step(int dx, int dy) override;
    void ShowFeedback() override;
    void HideFeedback() override;
    virtual void StepByPixels(int dx, int dy);
    virtual void UpdateFromPixel();
    DeqMarker* Marker() const { return marker_; }

protected:
    void SetPixel(const GuiEvent& event);
    void PlaceMarker();

    DeqMarker* marker_ = nullptr;
};

// The field point: the pen and the arrows go to the nearest sample of the
// field; the readout shows the sample's centre and the field vector there.
class DeqFieldPointTool : public DeqCursorTool {
public:
    explicit DeqFieldPointTool(DeqPlotView* view);
    std::uint16_t Kind() const override;
    GuiTool* Clone() const override { return new DeqFieldPointTool(*this); }
    void UpdateFromPixel() override;
    // To the neighbouring sample in the step's direction (held at the grid's
    // edge).
    void StepByPixels(int dx, int dy) override;
    bool Step(int dx, int dy) override;
    // The readout with the field there: "y':" and the slope, or "x',y':"
    // and the vector of a phase plane.
    std::string ReadoutText() const override;
    // The field vector at the sample (its second component Undefined for a
    // slope field).
    const BcdPoint& FieldVector() const { return worldPoint_; }
    bool Snapped() const { return snapped_ != 0; }

private:
    // The sample nearest the world point becomes the tool's point.
    void SnapTo(BcdPoint point);
    std::uint8_t snapped_ = 0;
};

// The nearest point of the solution curves.
class DeqTraceTool : public DeqCursorTool {
public:
    explicit DeqTraceTool(DeqPlotView* view);
    std::uint16_t Kind() const override;
    GuiTool* Clone() const override { return new DeqTraceTool(*this); }
    void UpdateFromPixel() override;
    // Up and down change the curve, left and right move along it.
    void StepByPixels(int dx, int dy) override;
    bool Step(int dx, int dy) override;

    int CurveIndex() const { return curve_; }
    int PointIndex() const { return point_; }

private:
    int curve_ = -1;
    int point_ = -1;
};

// Modify (and, with selectOnly, Select).
class DeqModifyTool : public DeqTool {
public:
    static constexpr int kMoveSlack = 3;

    DeqModifyTool(DeqPlotView* view, bool selectOnly);
    // A copy has no drag marker of its own.
    DeqModifyTool(const DeqModifyTool& other)
        : DeqTool(other), hit_(other.hit_), offset_(other.offset_), selectOnly_(other.selectOnly_) {}
    ~DeqModifyTool() override;
    std::uint16_t Kind() const override;
    void HideFeedback() override;
    DeqMarker* DragMarker() const { return marker_; }
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new DeqModifyTool(*this); }

    int Hit() const { return hit_; }

private:
    void SetPixel(const GuiEvent& event);

    int hit_ = -1;
    GuiPoint offset_;
    std::uint8_t selectOnly_;
    std::uint8_t moved_ = 0;
    DeqMarker* marker_ = nullptr;
};

// Pan: while the pen moves, the picture saved at pen-down is shown shifted
// by the movement; at pen-up the view moves by it. The view holds the pen
// from pen-down to pen-up, so a release outside it still ends the drag.
class DeqPanTool : public DeqTool {
public:
    static constexpr int kSavedInset = 8;
    using DeqTool::DeqTool;
    std::uint16_t Kind() const override;
    void PenDown(const GuiEvent& event) override;
    void PenMove(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new DeqPanTool(*this); }

private:
    // The view's pixels inside its rectangle less the inset, row by row.
    std::vector<std::uint8_t> saved_;
    GuiRect savedRect_;
    std::uint8_t previewShown_ = 0;
};

// The view's zoom box: the rectangle dragged becomes the DiffEq view.
class DeqZoomBoxTool : public GraphZoomBoxTool {
public:
    static constexpr int kMinPixels = 3;

    using GraphZoomBoxTool::GraphZoomBoxTool;
    void PenDown(const GuiEvent& event) override;
    void PenUp(const GuiEvent& event) override;
    GuiTool* Clone() const override { return new DeqZoomBoxTool(*this); }
};

// The tool of a kind (902, 903, 910, 914, 915, 917, 1018), or none.
GuiTool* DeqMakeTool(std::uint16_t kind, DeqPlotView* view);

}  // namespace tl
