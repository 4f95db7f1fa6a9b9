#include "plot/views/graph_tools.h"

#include <cstdlib>

#include "plot/views/graph_view.h"

namespace tl {

namespace {

// A drag smaller than this along either axis is no zoom box.
constexpr int kMinZoomPixels = 3;

}  // namespace

GraphView* GraphToolView(const GuiTool& tool) {
    auto* view = dynamic_cast<GraphView*>(tool.GetOwner());
    return view && view->Axes() ? view : nullptr;
}

// ---- zoom box ----

std::uint16_t GraphZoomBoxTool::Kind() const {
    return kGraphZoomBoxToolKind;
}

void GraphZoomBoxTool::DrawOverlay() {
    if (Dragging()) DrawFeedback();
}

void GraphZoomBoxTool::PenDown(const GuiEvent& event) {
    if (GraphToolView(*this)) BeginAt(event);
}

void GraphZoomBoxTool::PenUp(const GuiEvent& event) {
    const bool dragged = Dragging();
    End(event);
    GraphView* view = GraphToolView(*this);
    if (!dragged || !view) return;
    GuiRect r;
    r.SetNormalized(Start().Packed(), Current().Packed());
    const GuiRect& client = view->Client();
    r.SetSaturated(r.left + client.left, r.top + client.top, r.right + client.left,
                   r.bottom + client.top);
    if (r.right - r.left < kMinZoomPixels || r.bottom - r.top < kMinZoomPixels) return;
    view->ZoomToPixelRect(r);
    view->NotifyViewChanged();
}

std::uint16_t GraphZoomBoxTool::Char(const GuiEvent& event) {
    switch (event.code) {
        case '+':
        case '-':
        case '=':
        case 'x':
            // The view's own keys: the rubber band goes, nothing else happens.
            End(GuiEvent{event.type, event.code, Current().Packed()});
            return 1;
        default:
            return 0;
    }
}

// ---- pan ----

std::uint16_t GraphPanTool::Kind() const {
    return kGraphPanToolKind;
}

void GraphPanTool::PenDown(const GuiEvent& event) {
    if (!GraphToolView(*this)) return;
    last_ = GuiPoint::FromPacked(event.point);
    panning_ = 1;
}

void GraphPanTool::PenMove(const GuiEvent& event) {
    GraphView* view = GraphToolView(*this);
    if (panning_ == 0 || !view) return;
    const GuiPoint pen = GuiPoint::FromPacked(event.point);
    const GuiPoint d = last_.Minus(pen);
    // Less than two pixels along both axes: the window stays.
    if (std::abs(d.x) <= 1 && std::abs(d.y) <= 1) return;
    view->PanByPixels(d);
    last_ = pen;
    view->NotifyViewChanged();
}

void GraphPanTool::PenUp(const GuiEvent&) {
    panning_ = 0;
}

}  // namespace tl
