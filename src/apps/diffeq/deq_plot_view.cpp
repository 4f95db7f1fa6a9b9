#include "apps/diffeq/deq_plot_view.h"

#include <algorithm>

#include "apps/diffeq/deq_cash_karp.h"
#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_drop.h"
#include "apps/graph/shared/window/grf_dropped_text.h"
#include "apps/diffeq/deq_tools.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "numbers/bcd_backend.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_window_command.h"

namespace tl {

namespace {

constexpr std::uint16_t kViewWindowNotice = OsSettingsCommand::kViewWindow;

BcdValue Val(const char* digits) {
    BcdValue v;
    DeqRealFromDigits(digits, v);
    return v;
}

// A width a zoom may give: from 1e-4 to 2e5.
bool WidthAllowed(const BcdValue& w) {
    static constexpr BcdReal kLeast{{0x01}, 0x0996};  // 1e-4
    static constexpr BcdReal kMost{{0x02}, 0x1005};   // 2e5
    return !(w < BcdValue(kLeast)) && !(w > BcdValue(kMost));
}

}  // namespace

DeqPlotView* DeqToolView(const GuiTool& tool) {
    return dynamic_cast<DeqPlotView*>(tool.GetOwner());
}

DeqPlotView::DeqPlotView(const GuiRect& rect, DeqDocument* document)
    : GraphView(rect, 0, 0), document_(nullptr) {
    AttachDocument(document);
    SetTool(new DeqModifyTool(this, true));
}

DeqPlotView::~DeqPlotView() {
    if (document_ && document_->Canvas() == Canvas()) document_->AttachCanvas(nullptr);
}

void DeqPlotView::AttachDocument(DeqDocument* document) {
    document_ = document;
    if (document_) document_->AttachCanvas(Canvas());
    Invalidate();
}

// ---- tools ----

namespace {

bool ResetsOnChange(std::uint16_t kind) {
    switch (kind) {
        case DeqToolKind::kCursor:
        case DeqToolKind::kModify:
        case 913:
        case DeqToolKind::kPan:
        case DeqToolKind::kTrace:
        case DeqToolKind::kSelect:
        case DeqToolKind::kFieldPoint:
            return true;
        default:
            return false;
    }
}

}  // namespace

void DeqPlotView::SetDeqTool(GuiTool* tool) {
    GuiToolRef current;
    PeekTool(current);
    if (current && ResetsOnChange(current->Kind())) {
        if (auto* deq = dynamic_cast<DeqTool*>(current.Get())) deq->HideFeedback();
        current->End();
    }
    SetTool(tool);
}

std::uint16_t DeqPlotView::CurrentToolKind() const {
    GuiToolRef current;
    PeekTool(current);
    return current ? current->Kind() : 0;
}

void DeqPlotView::EndToolFeedback() {
    GuiToolRef current;
    PeekTool(current);
    if (auto* deq = dynamic_cast<DeqTool*>(current.Get())) deq->HideFeedback();
}

void DeqPlotView::ChooseTool(bool fieldDirty) {
    const std::uint16_t kind = CurrentToolKind();
    if (fieldDirty) {
        if (kind != DeqToolKind::kSelect) SetDeqTool(new DeqModifyTool(this, true));
        return;
    }
    if (!document_ || kind == 0) return;
    if (kind == DeqToolKind::kTrace && !document_->AnySolutionData() && !document_->AnyValidGraph())
        SetDeqTool(new DeqCursorTool(this));
    else if (kind == DeqToolKind::kFieldPoint && !document_->CanDrawField())
        SetDeqTool(new DeqCursorTool(this));
}

// ---- views ----

bool DeqPlotView::SetRanges(const RealRange& x, const RealRange& y) {
    if (!document_) return false;
    if (!WidthAllowed(x.hi - x.lo) || !WidthAllowed(y.hi - y.lo)) return false;
    document_->SetXRange(x);
    document_->SetYRange(y);
    return true;
}

void DeqPlotView::Zoom(int step) {
    if (!document_) return;
    bool set = false;
    {
        const BcdBackendScope exact;
        SavePreviousView();
        const BcdValue factor = step < 0 ? Val("0.5") : BcdValue::BcdValFromInt(2);
        const RealRange x = document_->CopyXRange().ScaledAboutCentre(factor);
        const RealRange y = document_->CopyYRange().ScaledAboutCentre(factor);
        set = SetRanges(x, y);
    }
    if (set) RedrawAll();
}

void DeqPlotView::SetViewBox(ViewBox box) {
    if (!document_) return;
    document_->Changed(false);
    if (SetRanges(RealRange(box.xmin, box.xmax), RealRange(box.ymin, box.ymax))) RedrawAll();
}

void DeqPlotView::PanByPixels(GuiPoint offset) {
    if (!document_ || !Canvas()) return;
    const GuiRect r = Canvas()->TargetRect();
    GuiRect shifted;
    shifted.SetSaturated(r.left + offset.x, r.top + offset.y, r.right + offset.x,
                         r.bottom + offset.y);
    SetViewBox(Canvas()->PixelRectToBox(shifted));
}

void DeqPlotView::DecimalView() {
    if (!document_) return;
    SavePreviousView();
    const GuiRect r = Canvas()->TargetRect();
    const BcdValue tenth = Val("0.1");
    const BcdValue halfW = BcdValue::BcdValFromInt(r.Width()) * tenth / 2;
    const BcdValue halfH = BcdValue::BcdValFromInt(r.Height()) * tenth / 2;
    document_->SetXRange(RealRange(BcdValNegate(halfW), halfW));
    document_->SetYRange(RealRange(BcdValNegate(halfH), halfH));
    RedrawAll();
}

void DeqPlotView::SquareView() {
    if (!document_ || !Canvas()) return;
    SavePreviousView();
    document_->ApplyViewToCanvas(*Canvas());
    const BcdValue ratio = Canvas()->XScale() / Canvas()->YScale();
    document_->SetXRange(document_->CopyXRange().ScaledAboutCentre(ratio));
    RedrawAll();
}

void DeqPlotView::SavePreviousView() {
    if (document_) previous_ = std::make_unique<DeqViewSettings>(*document_);
}

void DeqPlotView::SwapWithPrevious() {
    if (!document_ || !previous_) return;
    auto now = std::make_unique<DeqViewSettings>(*document_);
    previous_->Apply(*document_);
    previous_ = std::move(now);
    document_->Changed(false);
    Invalidate();
    PostSignal(DeqPlotSignal::kRedraw);
}

void DeqPlotView::RememberView() {
    if (document_) remembered_ = std::make_unique<DeqViewSettings>(*document_);
}

void DeqPlotView::ReturnToRemembered() {
    if (!document_ || !remembered_) return;
    SavePreviousView();
    remembered_->Apply(*document_);
    RedrawAll();
}

bool DeqPlotView::FollowPoint(const BcdPoint& point) {
    if (!document_ || !Canvas()) return false;
    const RealRange x = document_->CopyXRange();
    const RealRange y = document_->CopyYRange();
    const BcdValue stepX = BcdValue::BcdValFromInt(kFollowStep) / Canvas()->XScale();
    const BcdValue stepY = BcdValue::BcdValFromInt(kFollowStep) / Canvas()->YScale();
    BcdValue dx = BcdValue::BcdValFromInt(0), dy = BcdValue::BcdValFromInt(0);
    bool outside = false;
    if (point.x > x.hi) {
        dx = point.x - x.hi + stepX;
        outside = true;
    } else if (point.x < x.lo) {
        dx = point.x - x.lo - stepX;
        outside = true;
    }
    if (point.y > y.hi) {
        dy = point.y - y.hi + stepY;
        outside = true;
    } else if (point.y < y.lo) {
        dy = point.y - y.lo - stepY;
        outside = true;
    }
    if (!outside) return false;
    SetViewBox(ViewBox(x.lo + dx, y.lo + dy, x.hi + dx, y.hi + dy));
    return true;
}

void DeqPlotView::RedrawAll() {
    if (!document_) return;
    Invalidate();
    document_->Changed(true);
    OsPostAfterLoop(kViewWindowNotice);
    InvalidateAndRedraw();
}

void DeqPlotView::CycleAxes() {
    if (!document_) return;
    document_->SetAxesMode((document_->AxesMode() + 1) % 3);
    RedrawAll();
}

// ---- services ----

BcdPoint DeqPlotView::PixelToWorld(GuiPoint pixel) const {
    return Canvas()->PixelToWorld(pixel);
}

GuiPoint DeqPlotView::WorldToPixel(const BcdPoint& point) const {
    return Canvas()->WorldToPixel(point);
}

int DeqPlotView::HitInitialCondition(GuiPoint pixel) {
    if (!document_) return -1;
    const BcdPoint centre = PixelToWorld(pixel);
    const BcdValue rx = BcdValue::BcdValFromInt(kHitRadius) / Canvas()->XScale();
    const BcdValue ry = BcdValue::BcdValFromInt(kHitRadius) / Canvas()->YScale();
    const ViewBox box(centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry);
    BcdValue x, y;
    return document_->FindPointHit(box, x, y);
}

void DeqPlotView::AddInitialConditionAt(GuiPoint pixel, bool flag) {
    if (!document_) return;
    const BcdPoint world = PixelToWorld(pixel);
    document_->AddInitialCondition(world.x, world.y);
    if (flag) {
        Invalidate();
        PostSignal(DeqPlotSignal::kRedrawBeside);
    } else {
        PostSignal(DeqPlotSignal::kRedraw);
    }
}

void DeqPlotView::MoveInitialCondition(int i, const BcdPoint& world) {
    if (!document_) return;
    document_->SetInitialPoint(i, world.x, world.y);
    PostSignal(DeqPlotSignal::kRedraw);
}

bool DeqPlotView::NearestPoint(GuiPoint& pixel, BcdPoint& world, int& curve, int& point) {
    if (!document_) return false;
    BcdPoint target = PixelToWorld(pixel);
    if (!document_->NearestCurvePoint(target, curve, point, false, false)) return false;
    world = target;
    pixel = WorldToPixel(world);
    return true;
}

bool DeqPlotView::StepAlongCurves(int curveStep, int pointStep, int& curve, int& point, BcdPoint& world) {
    if (!document_) return false;
    const int count = document_->InitialConditionCount();
    if (count == 0) return false;
    if (curveStep != 0) {
        // Up and down move to the next curve, round the ends.
        curve = ((curve + curveStep) % count + count) % count;
        BcdPoint target = world;
        if (!document_->NearestCurvePoint(target, curve, point, true, false)) return false;
        world = target;
        return true;
    }
    const int points = document_->CurvePointCount(curve);
    if (points == 0) return false;
    point = std::clamp(point + pointStep, 0, points - 1);
    BcdValue x, y;
    if (!document_->CurvePoint(curve, point, x, y)) return false;
    world = BcdPoint(x, y);
    return true;
}

void DeqPlotView::PostSignal(std::uint16_t id) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (!queue || !parent_) return;
    GuiMessage m;
    m.type = GuiSignalType(id, 8);
    m.target = parent_;
    m.source = this;
    queue->PushReplace(m);
}

// ---- drawing and events ----

void DeqPlotView::Draw() {
    GuiScreen* s = GuiGetScreen();
    if (!IsShown() || !s || guard_ != 0) return;
    guard_ = 1;
    if (document_ && document_->FieldDirty()) ChooseTool(true);
    s->BeginDraw(this);
    EndToolFeedback();
    DrawSelf(*s);
    if (document_ && Canvas()) {
        if (RedrawPending() || !RestoreCapture()) {
            document_->Paint(*Canvas());
            SaveCapture();
        }
        document_->DrawInitialMarks(*Canvas());
    }
    DrawChildren();
    if (document_ && Canvas()) {
        // Over the children, the markers among them.
        GuiToolRef tool;
        PeekTool(tool);
        if (auto* deq = dynamic_cast<DeqTool*>(tool.Get())) deq->ShowFeedback();
    }
    s->EndDraw();
    guard_ = 0;
}

void DeqPlotView::Resize(const GuiRect& rect) {
    if (document_ && (rect.Width() > frame_.Width() || rect.Height() > frame_.Height()))
        document_->Changed(true);
    GraphView::Resize(rect);
}

bool DeqPlotView::TakeClip(const OsClipData& clip) {
    std::string text;
    if (!document_ || !GrfClipDisplayText(text, clip)) return false;
    return TakeText(text);
}

bool DeqPlotView::TakeDrop() {
    std::string text;
    if (!document_ || !GrfTakeDroppedText(text, this)) return false;
    return TakeText(text);
}

bool DeqPlotView::TakeText(const std::string& text) {
    if (!DeqDropText(*document_, text)) return false;
    OsDrainQueue();
    GuiSetFocus(this);
    PostSignal(DeqPlotSignal::kRedraw);
    PostSignal(DeqPlotSignal::kRedrawBeside);
    return true;
}

std::uint16_t DeqPlotView::Message(GuiMessage& message) {
    switch (message.type) {
        case GuiMsg::kPenUp:
            if (TakeDrop()) return 0;
            return GraphView::Message(message);
        case GuiMsg::kGainFocus:
            if (document_ && document_->SolutionsDirty() && IsShown()) InvalidateAndRedraw();
            return GraphView::Message(message);
        case GuiMsg::kLoseFocus:
            EndToolFeedback();
            if (document_) document_->UnpickAll();
            return GraphView::Message(message);
        case GuiMsg::kParentResized:
            if (parent_ && document_) {
                const GuiRect r = parent_->Client();
                if (r.Width() != frame_.Width() || r.Height() != frame_.Height()) {
                    GuiSendResize(this, r);
                    Canvas()->Refit(0);
                    const ViewBox box = Canvas()->GetViewBox();
                    document_->SetXRange(RealRange(box.xmin, box.xmax));
                    document_->SetYRange(RealRange(box.ymin, box.ymax));
                    Invalidate();
                }
            }
            return 0;
        default:
            return GraphView::Message(message);
    }
}

int DeqPlotView::CharKey(const GuiEvent& event) {
    if (GuiToolView::OnChar(event) != 0) return 1;
    switch (event.code) {
        case '+':
            Zoom(-1);
            return 1;
        case '-':
            Zoom(1);
            return 1;
        case '=':
            SwapWithPrevious();
            return 1;
        case 'x':
            CycleAxes();
            return 1;
        default:
            return GraphView::CharKey(event);
    }
}

int DeqPlotView::SpecialKey(const GuiEvent& event) {
    if (KeyToTool(event) != 0) return 1;
    switch (event.code) {
        case DeqToolKey::kUp:
            PanByPixels(GuiPoint{0, -DeqTool::kKeyPanPixels});
            return 1;
        case DeqToolKey::kDown:
            PanByPixels(GuiPoint{0, DeqTool::kKeyPanPixels});
            return 1;
        case DeqToolKey::kLeft:
            PanByPixels(GuiPoint{-DeqTool::kKeyPanPixels, 0});
            return 1;
        case DeqToolKey::kRight:
            PanByPixels(GuiPoint{DeqTool::kKeyPanPixels, 0});
            return 1;
        default:
            return GraphView::SpecialKey(event);
    }
}

}  // namespace tl
