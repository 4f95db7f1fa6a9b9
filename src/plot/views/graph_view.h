// GraphView: the toolkit view that shows one plot object with its axes, and
// changes the object's window (x range and y range) in answer to keys and to
// its two pen tools: the zoom box and the pan tool.
//
// The view owns the plot object (from SetAxes on) and a canvas whose target
// is the view itself. It tells its parent of window changes made with a pen
// tool (message 3849) and of every finished drawing pass (34264). Until a
// plot object is set, the window operations, FitToParent and the tools do
// nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "gui/gui_captured_image.h"
#include "gui/gui_tool_view.h"
#include "plot/real_range.h"
#include "plot/view_box.h"
#include "plot/views/plot_axes.h"
#include "plot/views/plot_canvas.h"

namespace tl {

// What the view tells its parent.
namespace GraphViewMsg {
constexpr std::uint16_t kViewChanged = 3849;  // the window was changed with a pen tool
constexpr std::uint16_t kDrawn = 34264;       // a drawing pass ended
}  // namespace GraphViewMsg

// The tool kinds: the menu commands that select them.
inline constexpr std::uint16_t kGraphZoomBoxToolKind = 902;  // "Zoom Box"
inline constexpr std::uint16_t kGraphPanToolKind = 914;      // "Pan"

class GraphView : public GuiToolView {
public:
    // The canvas shows [-10, 10] x [-10, 10] (square when square is non-zero);
    // a zoom-box tool is current. The tag is kept for the owner.
    GraphView(const GuiRect& rect, int square, std::uint32_t tag);
    ~GraphView() override;

    // The view takes the object (deleting the one it held) and remembers its
    // domain for the "=" key.
    void SetAxes(PlotAxes* plot);
    PlotAxes* Axes() const { return plot_.get(); }
    PlotCanvas* Canvas() const { return canvas_.get(); }
    int AxesMode() const { return axesMode_; }
    // The mode a stored window comes back with; ApplyAxesMode sets its flags.
    void SetAxesModeValue(int mode) { axesMode_ = mode; }
    const RealRange& SavedDomain() const { return savedDomain_; }
    std::uint32_t Tag() const { return tag_; }
    bool RedrawPending() const { return redraw_ != 0; }

    void CreatePanTool();

    // ---- redrawing ----
    // The next pass draws the object in full; nothing is drawn now.
    void Invalidate();
    // The same, and when shown the client area is invalidated and drawn.
    void InvalidateAndRedraw();
    // The frame, the object (its curve, trace mark and the tool's feedback)
    // and over it the axes, then the children; tells the parent.
    void Draw() override;
    // Keeps a picture of the target without the axes; false when the view is
    // hidden or covered.
    bool SaveCapture();
    // Puts the kept picture back; false unless it is valid and of the
    // target's size.
    bool RestoreCapture();
    void Resize(const GuiRect& rect) override;
    // Message 3849 to the parent.
    void NotifyViewChanged();

    // ---- window ----
    // step < 0 zooms in by two, step >= 0 out by two.
    virtual void Zoom(int step);
    // Refused outside widths and heights of 5e-5 to 1e6; the window then
    // takes the canvas's shape.
    virtual void SetViewBox(ViewBox box);
    // Gives the window the canvas's shape: the y range follows, or with
    // expandOnly the window only grows.
    virtual void MatchAspect(int expandOnly);
    // A positive dx shows what lies to the right.
    virtual void PanByPixels(GuiPoint offset);
    void ZoomToPixelRect(const GuiRect& rect);
    // The saved domain again, the window fitted to the curve in the canvas's
    // shape (growing only).
    void RefreshAxes();
    // Axes flags of the mode: 0 none, 1 axes, 2 and 3 axes with numbers.
    void ApplyAxesMode();
    void CycleAxesMode();
    // A mode of 0 to 3 as an owner keeps it (nothing drawn now).
    void SetAxesMode(int mode) {
        axesMode_ = mode & 3;
        ApplyAxesMode();
    }

    // ---- events ----
    uint16_t Message(GuiMessage& message) override;
    // 1 when the key was used.
    virtual int CharKey(const GuiEvent& event);
    virtual int SpecialKey(const GuiEvent& event);
    // Message 23: the view fills the parent's client rectangle.
    void FitToParent(const GuiRect& parentRect);
    uint16_t OnChar(const GuiEvent& event) override;
    uint16_t OnKey(const GuiEvent& event) override;

private:
    // A key message 31 with the code, to the parent's handler at once.
    void SendKeyToParent(std::uint16_t code);
    // A message of the type to the parent through the queue.
    void PostToParent(std::uint16_t type, bool merge);

    std::unique_ptr<PlotAxes> plot_;
    std::unique_ptr<PlotCanvas> canvas_;
    int axesMode_ = 0;
    RealRange savedDomain_;
    std::uint32_t tag_;
    std::uint8_t redraw_ = 1;
    CapturedImage image_;
    // Never set: every pass draws the object in full, and the image is only
    // kept (see RestoreCapture).
    std::uint32_t captureValid_ = 0;
    GuiRect captureRect_;
};

}  // namespace tl
