// The Geometry window's side of an animation run: Go starts the timer, each
// timer message moves the animated points one position, Stop and the break
// key end the run.
#include <vector>

#include "algebra/text/cas_service_frame.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_animation_state.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "plot/views/graph_view.h"
#include "plot/views/plot_canvas.h"
#include "base/host_services.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

// A step every half second: 9 ticks of 55 ms.
constexpr std::int32_t kAnimationTicks = 9;
constexpr int kMsgNeedPointAndCurve = 1218;
constexpr int kMsgCannotAddAnimation = 1230;
constexpr int kMsgNeedPoints = 1367;
constexpr int kMsgAnimationAdded = 2212;

// A figure a point can be driven along: a conic, an arc or a curve, which
// answer positions by parameter. A segment, from its first end to its
// second, serves when no curve is selected, and then a line or a ray over
// the part of it in view.
bool IsCurve(const GeoFigure* f) { return GeoType::IsCurve(f->TypeCode()); }

}  // namespace

void GeoWindow::AddAnimation(bool replace) {
    StopAnimation();
    GeoDocument& doc = Doc();
    doc.BeginOperation();
    GeoFigure* point = nullptr;
    GeoFigure* curve = nullptr;
    GeoFigure* segment = nullptr;
    GeoFigure* line = nullptr;
    for (GeoFigure* f : doc.Store().List1().Visible()) {
        if (f->IsSelected() == 0) continue;
        const int type = f->TypeCode();
        if (type == GeoType::kPoint && point == nullptr)
            point = f;
        else if (IsCurve(f) && curve == nullptr)
            curve = f;
        else if (type == GeoType::kSegment && segment == nullptr)
            segment = f;
        else if ((type == GeoType::kLine || type == GeoType::kRay) && line == nullptr)
            line = f;
    }
    if (curve == nullptr) curve = segment;
    if (curve == nullptr) curve = line;
    if (point == nullptr || curve == nullptr) {
        ShowPrompt(kMsgNeedPointAndCurve);
        LayOutToolBarRight();
        return;
    }
    if (replace) {
        doc.Animation().RemoveAllAnimated(doc.Store());
        NotifyDocument();
        // The removed relations go for good, or the planner would still see
        // them beside the new one on the same point.
        doc.BeginOperation();
    }
    // A plain hold of the point on the curve gives way to the animation,
    // which places the point itself.
    std::vector<GeoFigure*> holds;
    for (GeoFigure* f : doc.Store().List1().Visible()) {
        const auto* hold = dynamic_cast<const GeoDependentFigure*>(f);
        if (hold != nullptr &&
            (f->TypeCode() == GeoType::kPointOn || f->TypeCode() == GeoType::kHeldOnCurve) &&
            hold->ParentA() == point && hold->ParentB() == curve)
            holds.push_back(f);
    }
    for (GeoFigure* f : holds) doc.Store().DeleteFigure(f);
    ViewBox view;
    const bool inView = view_ != nullptr && view_->Canvas() != nullptr;
    if (inView) view = view_->Canvas()->GetViewBox();
    auto* relation =
        static_cast<GeoDependent53*>(doc.NewCurveParameter(point, curve, inView ? &view : nullptr));
    if (doc.Store().Add(relation) != nullptr) {
        // The sheet animates this point on this curve already.
        delete relation;
        ShowPrompt(kMsgCannotAddAnimation);
        return;
    }
    if (doc.Store().Rebuild() != 0) {
        doc.Store().DeleteFigureNowAndPurge(relation);
        doc.Store().Rebuild();
        ShowPrompt(kMsgCannotAddAnimation);
        return;
    }
    doc.Animation().AddAnimated(relation);
    doc.Store().Rebuild();
    NotifyDocument();
    ShowPrompt(kMsgAnimationAdded);
    Redraw();
    LayOutToolBarRight();
}

void GeoWindow::TraceSelectedPoints() {
    GeoDocument& doc = Doc();
    doc.BeginOperation();
    std::vector<GeoFigure*> points;
    for (GeoFigure* f : doc.Store().List1().Visible())
        if (f->IsSelected() != 0 && f->TypeCode() == GeoType::kPoint) points.push_back(f);
    if (points.empty()) {
        ShowPrompt(kMsgNeedPoints);
        return;
    }
    doc.Animation().RemoveAllTraces(doc.Store());
    for (GeoFigure* f : points) doc.Animation().AddTrace(f, &doc.Store());
    NotifyDocument();
    Redraw();
}

void GeoWindow::GoAnimation(std::int32_t playMode) {
    StopAnimation();
    Doc().BeginOperation();
    GeoAnimation& animation = Doc().Animation();
    if (animation.Count() == 0) return;
    DeselectAll();
    RestoreTool();
    animation.Start(Doc().Store());
    animation.SetPlayMode(playMode);
    // New trace curves, or animations added since the last plan, need a
    // fresh one.
    Doc().Store().MarkChanged();
    Doc().Store().Rebuild();
    Redraw();
    if (GuiMessageQueue* queue = GuiGetMessageQueue())
        queue->SetTimer(this, kAnimationTimer, kAnimationTicks, kAnimationTicks);
    animationRunning_ = true;
}

namespace {

// Marks the timer step for its whole length, whichever way it ends.
class AnimationTickScope {
public:
    AnimationTickScope() : was_(GeoAnimationGlobals().tick) { GeoAnimationGlobals().tick = true; }
    ~AnimationTickScope() { GeoAnimationGlobals().tick = was_; }
    AnimationTickScope(const AnimationTickScope&) = delete;
    AnimationTickScope& operator=(const AnimationTickScope&) = delete;

private:
    bool was_;
};

}  // namespace

void GeoWindow::AnimationStep() {
    if (!animationRunning_) return;
    const AnimationTickScope tick;
    if (HostPollBreak() != 0) {
        StopAnimation();
        CasResetAll();
        RestoreTool();
    } else if (!Doc().Animation().Tick()) {
        StopAnimation();
        RestoreTool();
    } else {
        Doc().Store().Rebuild();
        Redraw();
    }
    // The points moved: the stored sheet is out of date, and what is linked
    // to its figures follows each step.
    NoteSheetChanged();
    NotifyDocument();
    UpdateSlider();
}

}  // namespace tl
