// DeqPlotView: the drawing area of the DiffEq graph window. It draws the
// DiffEq document (which its sheet owns) through the graph view's canvas,
// owns the current stylus tool, zooms within limits, keeps a previous and a
// remembered view, follows a traced point off its edge, and gives the tools
// their coordinate and hit-test services. It tells its window of changes by
// the signals 2603 (redraw) and 2604 (redraw and open the editor beside).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "apps/diffeq/deq_view_settings.h"
#include "plot/views/graph_view.h"

namespace tl {

class OsClipData;

class DeqDocument;

namespace DeqPlotSignal {
constexpr std::uint16_t kRedraw = 2603;
constexpr std::uint16_t kRedrawBeside = 2604;
}  // namespace DeqPlotSignal

// The tool kinds, also the commands that make them.
namespace DeqToolKind {
constexpr std::uint16_t kCursor = 903;
constexpr std::uint16_t kModify = 910;
constexpr std::uint16_t kPan = 914;
constexpr std::uint16_t kTrace = 915;
constexpr std::uint16_t kSelect = 917;
constexpr std::uint16_t kFieldPoint = 1018;
}  // namespace DeqToolKind

class DeqPlotView : public GraphView {
public:
    static constexpr int kHitRadius = 6;
    static constexpr int kFollowStep = 20;

    DeqPlotView(const GuiRect& rect, DeqDocument* document);
    ~DeqPlotView() override;

    DeqDocument* Document() const { return document_; }
    // The document draws on this view's canvas from now on.
    void AttachDocument(DeqDocument* document);

    // ---- tools ----
    // The tool becomes current after the old one was reset.
    void SetDeqTool(GuiTool* tool);
    // With the field to be redrawn a Select tool is kept or made; without,
    // a Trace tool gives way when nothing can be traced.
    void ChooseTool(bool fieldDirty);
    std::uint16_t CurrentToolKind() const;
    // The current tool hides its feedback.
    void EndToolFeedback();

    // ---- views ----
    void Zoom(int step) override;
    void SetViewBox(ViewBox box) override;
    void PanByPixels(GuiPoint offset) override;
    // Both ranges at once, refused outside widths of 1e-4 to 2e5; true when set.
    bool SetRanges(const RealRange& x, const RealRange& y);
    // 0.1 per pixel about the origin.
    void DecimalView();
    // One unit spans as many pixels across as up.
    void SquareView();
    void SavePreviousView();
    // The previous view and the current one change places.
    void SwapWithPrevious();
    void RememberView();
    void ReturnToRemembered();
    // False when the point is inside the view box; else the box moves to
    // show it with 20 pixels to spare, and true.
    bool FollowPoint(const BcdPoint& point);
    // Invalidates, drops the field and curves, marks the document changed
    // and posts the View Window's notice.
    void RedrawAll();
    void CycleAxes();

    // ---- services for the tools ----
    BcdPoint PixelToWorld(GuiPoint pixel) const;
    GuiPoint WorldToPixel(const BcdPoint& point) const;
    // The initial condition whose point lies within the hit radius of the
    // pixel, or -1.
    int HitInitialCondition(GuiPoint pixel);
    // A condition at the pixel's world point; with the flag the editor
    // opens beside.
    void AddInitialConditionAt(GuiPoint pixel, bool flag);
    void MoveInitialCondition(int i, const BcdPoint& world);
    // The nearest point of the solution curves; false when there is none.
    bool NearestPoint(GuiPoint& pixel, BcdPoint& world, int& curve, int& point);
    // With a curve step the next curve (round the ends) at the point nearest
    // to world; with a point step the point moves along the curve, held at
    // its ends. False when there is no such point.
    bool StepAlongCurves(int curveStep, int pointStep, int& curve, int& point, BcdPoint& world);
    void PostSignal(std::uint16_t id);
    // A text dragged here from the focused object is stored in the document;
    // false when nothing was taken.
    bool TakeDrop();
    // A clip pasted into the view (the application's clipboard) is taken as
    // a drop of its text is; false when it holds nothing to take.
    bool TakeClip(const OsClipData& clip);

    // ---- drawing and events ----
    void Draw() override;
    void Resize(const GuiRect& rect) override;
    std::uint16_t Message(GuiMessage& message) override;
    int CharKey(const GuiEvent& event) override;
    int SpecialKey(const GuiEvent& event) override;

    const DeqViewSettings* PreviousView() const { return previous_.get(); }

private:
    bool TakeText(const std::string& text);
    DeqDocument* document_;
    std::unique_ptr<DeqViewSettings> previous_;
    std::unique_ptr<DeqViewSettings> remembered_;
    std::uint8_t guard_ = 0;
};

// The window the view is in, for the tools.
DeqPlotView* DeqToolView(const GuiTool& tool);

}  // namespace tl
