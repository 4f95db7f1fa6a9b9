#include "plot/views/graph_view.h"

#include "base/setup_system_data.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "numbers/bcd_backend.h"
#include "plot/plot_constants.h"
#include "plot/views/graph_tools.h"

namespace tl {

namespace {

constexpr BcdReal kMinZoomSide{{0x01}, 0x0996};   // 1e-4: zoom in no further
constexpr BcdReal kMinBoxSide{{0x05}, 0x0995};    // 5e-5
constexpr BcdReal kMaxBoxSide{{0x01}, 0x1006};    // 1e6
constexpr BcdReal kZoomOutLimit{{0x01}, 0x1005};  // 1e5
constexpr int kMaxDigitsApart = 10;               // decades between an end of y and its height
constexpr int kKeyPanPixels = 20;

namespace Key {
using GuiEditKeys::Key::kBackspace;
using GuiEditKeys::Key::kDelete;
using GuiEditKeys::Key::kDown;
using GuiEditKeys::Key::kEscape;
using GuiEditKeys::Key::kLeft;
using GuiEditKeys::Key::kRight;
using GuiEditKeys::Key::kUp;
constexpr std::uint32_t kZoomIn = '+';
constexpr std::uint32_t kZoomOut = '-';
constexpr std::uint32_t kRefresh = '=';
constexpr std::uint32_t kAxes = 'x';
}  // namespace Key

// The end of y lies too many decades from the height for the digits to
// resolve it; an end at 0 (whose logarithm is no number) counts as too far.
bool TooFarFromHeight(const BcdValue& end, const BcdValue& logHeight) {
    const BcdValue apart = BcdValAbs(BcdValLog10(BcdValAbs(end)) - logHeight);
    return !(apart <= kMaxDigitsApart);
}

// A range past +-1e5 becomes exactly [-1e5, 1e5].
RealRange LimitZoomOut(const RealRange& r) {
    const BcdValue limit = PlotVal(kZoomOutLimit);
    if (r.lo < BcdValNegate(limit) || r.hi > limit) return RealRange(BcdValNegate(limit), limit);
    return r;
}

}  // namespace

GraphView::GraphView(const GuiRect& rect, int square, std::uint32_t tag)
    : GuiToolView(rect, 0), tag_(tag) {
    const BcdValue ten = BcdValue::BcdValFromInt(10);
    const ViewBox start(BcdValNegate(ten), BcdValNegate(ten), ten, ten);
    canvas_ = std::make_unique<PlotCanvas>(this, start, square);
    SetTool(new GraphZoomBoxTool());
}

GraphView::~GraphView() = default;

void GraphView::SetAxes(PlotAxes* plot) {
    plot_.reset(plot);
    savedDomain_ = plot_ ? plot_->GetDomain() : RealRange();
}

void GraphView::CreatePanTool() {
    SetTool(new GraphPanTool());
}

// ---- redrawing ----

void GraphView::Invalidate() {
    redraw_ = 1;
    captureValid_ = 0;
}

void GraphView::InvalidateAndRedraw() {
    GuiScreen* s = GuiGetScreen();
    if (IsShown() && s) s->Invalidate(client_);
    Invalidate();
    if (IsShown()) Draw();
}

void GraphView::Draw() {
    GuiScreen* s = GuiGetScreen();
    if (!IsShown() || !s) return;
    s->BeginDraw(this);
    DrawSelf(*s);
    if (plot_ && canvas_) {
        if (redraw_ != 0 || !RestoreCapture()) {
            plot_->Redraw(*canvas_);
            GuiToolRef tool;
            PeekTool(tool);
            if (tool) tool->DrawOverlay();
            SaveCapture();
        }
        // Over the curve, so the axes are never part of the kept picture.
        plot_->DrawAxes(*canvas_);
    }
    DrawChildren();
    s->EndDraw();
    PostToParent(GraphViewMsg::kDrawn, true);
}

bool GraphView::SaveCapture() {
    if (!IsShown() || IsCovered() || !canvas_) return false;
    canvas_->CaptureImage(image_);
    captureRect_ = canvas_->TargetRect();
    redraw_ = 0;
    return true;
}

bool GraphView::RestoreCapture() {
    if (captureValid_ == 0 || !canvas_) return false;
    const GuiRect target = canvas_->TargetRect();
    if (target.Width() != captureRect_.Width() || target.Height() != captureRect_.Height())
        return false;
    // The target may have moved since: the picture moves with it.
    image_.area.Shift(target.left - captureRect_.left, target.top - captureRect_.top);
    captureRect_ = target;
    image_.image.width = static_cast<std::uint16_t>(image_.area.Width());
    image_.image.height = static_cast<std::uint16_t>(image_.area.Height());
    canvas_->RestoreImage(image_, 0);
    return true;
}

void GraphView::Resize(const GuiRect& rect) {
    ResizeAll(rect);
    Invalidate();
}

void GraphView::NotifyViewChanged() {
    PostToParent(GraphViewMsg::kViewChanged, false);
}

void GraphView::PostToParent(std::uint16_t type, bool merge) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!parent_ || !queue) return;
    GuiMessage m;
    m.type = type;
    m.target = parent_;
    m.source = this;
    if (merge)
        queue->PushOrMerge(m);
    else
        queue->Push(m);
}

void GraphView::SendKeyToParent(std::uint16_t code) {
    if (!parent_) return;
    GuiMessage m;
    m.type = GuiMsg::kKey;
    m.SetKeyCode(code);
    m.target = parent_;
    m.source = this;
    parent_->Message(m);
}

// ---- window ----

void GraphView::Zoom(int step) {
    if (!plot_) return;
    {
        const BcdBackendScope exact;
        RealRange x = plot_->CopyXRange();
        RealRange y = plot_->CopyYRange();
        if (step < 0) {
            const BcdValue half = PlotVal(kPlotHalf);
            x = x.ScaledAboutCentre(half);
            y = y.ScaledAboutCentre(half);
            const BcdValue h = y.hi - y.lo;
            const BcdValue logH = BcdValLog10(h);
            if (h < PlotVal(kMinZoomSide) || TooFarFromHeight(y.lo, logH) ||
                TooFarFromHeight(y.hi, logH))
                return;
            if (x.hi - x.lo < PlotVal(kMinZoomSide)) {
                const BcdValue m = (x.lo + x.hi) / 2;
                x = RealRange(m - PlotVal(kMinBoxSide), m + PlotVal(kMinBoxSide));
            }
        } else {
            const BcdValue two = BcdValue::BcdValFromInt(2);
            x = LimitZoomOut(x.ScaledAboutCentre(two));
            y = LimitZoomOut(y.ScaledAboutCentre(two));
        }
        plot_->SetXRange(x);
        plot_->SetYRange(y);
    }
    InvalidateAndRedraw();
}

void GraphView::SetViewBox(ViewBox box) {
    if (!plot_) return;
    const BcdValue w = box.xmax - box.xmin;
    const BcdValue h = box.ymax - box.ymin;
    const BcdValue least = PlotVal(kMinBoxSide);
    const BcdValue most = PlotVal(kMaxBoxSide);
    if (!(w > least && h > least && w < most && h < most)) return;
    {
        const BcdBackendScope exact;
        box.CheckValues();
        plot_->SetXRange(RealRange(box.xmin, box.xmax));
        plot_->SetYRange(RealRange(box.ymin, box.ymax));
        MatchAspect(0);
    }
    InvalidateAndRedraw();
}

void GraphView::MatchAspect(int expandOnly) {
    if (!plot_ || !canvas_) return;
    const BcdBackendScope exact;
    const ViewBox shown = canvas_->GetViewBox();
    const BcdValue rc = shown.GetHeight() / shown.GetWidth();
    const RealRange x = plot_->CopyXRange();
    const RealRange y = plot_->CopyYRange();
    const BcdValue ra = (y.hi - y.lo) / (x.hi - x.lo);
    if (expandOnly != 0 && rc < ra)
        plot_->SetXRange(x.ScaledAboutCentre(ra / rc));
    else
        plot_->SetYRange(y.ScaledAboutCentre(rc / ra));
}

void GraphView::PanByPixels(GuiPoint offset) {
    if (!plot_ || !canvas_) return;
    const GuiRect r = canvas_->TargetRect();
    GuiRect shifted;
    shifted.SetSaturated(r.left + offset.x, r.top + offset.y, r.right + offset.x,
                         r.bottom + offset.y);
    SetViewBox(canvas_->PixelRectToBox(shifted));
}

void GraphView::ZoomToPixelRect(const GuiRect& rect) {
    if (!plot_ || !canvas_) return;
    SetViewBox(canvas_->PixelRectToBox(rect));
}

void GraphView::RefreshAxes() {
    if (!plot_) return;
    plot_->SetDomain(savedDomain_.lo, savedDomain_.hi);
    plot_->SetRangesFromView();
    MatchAspect(1);
    InvalidateAndRedraw();
}

void GraphView::ApplyAxesMode() {
    if (!plot_) return;
    constexpr std::uint16_t kModeBits = PlotFlag::kAxes | PlotFlag::kGridLines | PlotFlag::kNumbers;
    std::uint16_t bits = 0;
    switch (axesMode_) {
        case 0:
            break;
        case 1:
            bits = PlotFlag::kAxes;
            break;
        case 2:
        case 3:
            bits = PlotFlag::kAxes | PlotFlag::kNumbers;
            break;
        default:
            return;
    }
    plot_->SetFlags(static_cast<std::uint16_t>((plot_->Flags() & ~kModeBits) | bits));
}

void GraphView::CycleAxesMode() {
    axesMode_ = (axesMode_ + 1) % 4;
    ApplyAxesMode();
    GuiScreen* s = GuiGetScreen();
    if (IsShown() && s) s->Invalidate(client_);
    Draw();
}

// ---- events ----

uint16_t GraphView::Message(GuiMessage& message) {
    switch (message.type) {
        case GuiMsg::kGainFocus:
            // "Answer" becomes "0" without counting as a change of main memory.
            OsResetAnswer(false);
            return GuiToolView::Message(message);
        case GuiMsg::kPointerEnter:
            PenDownToTool(ScreenToClient(message));
            return 0;
        case GuiMsg::kPointerLeave:
            PenUpToTool(0);
            return 0;
        case GuiMsg::kParentResized:
            if (parent_) FitToParent(parent_->Client());
            return 0;
        case GuiMsg::kDraggedClip: {
            GuiToolRef tool;
            GetTool(tool);
            // The asker's answer slot: a pointer, kept whole.
            if (tool) tool->Hook(reinterpret_cast<uintptr_t>(message.Pointer0()));
            return 0;
        }
        default:
            return GuiToolView::Message(message);
    }
}

int GraphView::CharKey(const GuiEvent& event) {
    if (GuiToolView::OnChar(event) != 0) return 1;
    switch (event.code) {
        case Key::kEscape:
            SendKeyToParent(Key::kEscape);
            return 1;
        case Key::kZoomIn:
            GuiToolView::OnChar(event);
            Zoom(-1);
            return 1;
        case Key::kZoomOut:
            GuiToolView::OnChar(event);
            Zoom(1);
            return 1;
        case Key::kRefresh:
            GuiToolView::OnChar(event);
            RefreshAxes();
            return 1;
        case Key::kAxes:
            GuiToolView::OnChar(event);
            CycleAxesMode();
            return 1;
        default:
            return GuiToolView::OnChar(event);
    }
}

int GraphView::SpecialKey(const GuiEvent& event) {
    if (KeyToTool(event) != 0) return 1;
    switch (event.code) {
        case Key::kBackspace:
        case Key::kDelete:
            SendKeyToParent(Key::kBackspace);
            return 1;
        case Key::kUp:
            PanByPixels(GuiPoint{0, -kKeyPanPixels});
            return 1;
        case Key::kDown:
            PanByPixels(GuiPoint{0, kKeyPanPixels});
            return 1;
        case Key::kLeft:
            PanByPixels(GuiPoint{-kKeyPanPixels, 0});
            return 1;
        case Key::kRight:
            PanByPixels(GuiPoint{kKeyPanPixels, 0});
            return 1;
        default:
            return KeyToTool(event);
    }
}

uint16_t GraphView::OnChar(const GuiEvent& event) {
    return static_cast<uint16_t>(CharKey(event));
}

uint16_t GraphView::OnKey(const GuiEvent& event) {
    return static_cast<uint16_t>(SpecialKey(event));
}

void GraphView::FitToParent(const GuiRect& parentRect) {
    if (!plot_ || !canvas_) return;
    if (parentRect.Width() != frame_.Width() || parentRect.Height() != frame_.Height())
        Invalidate();
    GuiSendResize(this, parentRect);
    canvas_->Refit(0);
    plot_->ApplyViewToCanvas(*canvas_);
}

}  // namespace tl
