// The runner of the Geometry window's animations: Go starts the timer, each
// timer message moves the animated points one position, Stop and the break
// key end the run.
#include <vector>

#include "algebra/text/cas_service_frame.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_animation_state.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_animation_runner.h"
#include "apps/geometry/geo_animation_bar.h"
#include "apps/geometry/geo_measure_bar.h"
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

void GeoAnimationRunner::Add(bool replace) {
    StopAnimation();
    GeoDocument& doc = window_.Doc();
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
        window_.ShowPrompt(kMsgNeedPointAndCurve);
        window_.Measure().LayOutToolBarRight();
        return;
    }
    if (replace) {
        doc.Animation().RemoveAllAnimated(doc.Store());
        window_.NotifyDocument();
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
    const bool inView = window_.View() != nullptr && window_.View()->Canvas() != nullptr;
    if (inView) view = window_.View()->Canvas()->GetViewBox();
    auto* relation =
        static_cast<GeoDependent53*>(doc.NewCurveParameter(point, curve, inView ? &view : nullptr));
    if (doc.Store().Add(relation) != nullptr) {
        // The sheet animates this point on this curve already.
        delete relation;
        window_.ShowPrompt(kMsgCannotAddAnimation);
        return;
    }
    if (doc.Store().Rebuild() != 0) {
        doc.Store().DeleteFigureNowAndPurge(relation);
        doc.Store().Rebuild();
        window_.ShowPrompt(kMsgCannotAddAnimation);
        return;
    }
    doc.Animation().AddAnimated(relation);
    doc.Store().Rebuild();
    window_.NotifyDocument();
    window_.ShowPrompt(kMsgAnimationAdded);
    window_.Redraw();
    window_.Measure().LayOutToolBarRight();
}

void GeoAnimationRunner::TraceSelectedPoints() {
    GeoDocument& doc = window_.Doc();
    doc.BeginOperation();
    std::vector<GeoFigure*> points;
    for (GeoFigure* f : doc.Store().List1().Visible())
        if (f->IsSelected() != 0 && f->TypeCode() == GeoType::kPoint) points.push_back(f);
    if (points.empty()) {
        window_.ShowPrompt(kMsgNeedPoints);
        return;
    }
    doc.Animation().RemoveAllTraces(doc.Store());
    for (GeoFigure* f : points) doc.Animation().AddTrace(f, &doc.Store());
    window_.NotifyDocument();
    window_.Redraw();
}

void GeoAnimationRunner::Go(std::int32_t playMode) {
    StopAnimation();
    window_.Doc().BeginOperation();
    GeoAnimation& animation = window_.Doc().Animation();
    if (animation.Count() == 0) return;
    window_.DeselectAll();
    window_.Tools().RestoreTool();
    animation.Start(window_.Doc().Store());
    animation.SetPlayMode(playMode);
    // New trace curves, or animations added since the last plan, need a
    // fresh one.
    window_.Doc().Store().MarkChanged();
    window_.Doc().Store().Rebuild();
    window_.Redraw();
    if (GuiMessageQueue* queue = GuiGetMessageQueue())
        queue->SetTimer(&window_, kTimer, kAnimationTicks, kAnimationTicks);
    running_ = true;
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

void GeoAnimationRunner::Step() {
    if (!running_) return;
    const AnimationTickScope tick;
    if (HostPollBreak() != 0) {
        StopAnimation();
        CasResetAll();
        window_.Tools().RestoreTool();
    } else if (!window_.Doc().Animation().Tick()) {
        StopAnimation();
        window_.Tools().RestoreTool();
    } else {
        window_.Doc().Store().Rebuild();
        window_.Redraw();
    }
    // The points moved: the stored sheet is out of date, and what is linked
    // to its figures follows each step.
    window_.Files().NoteSheetChanged();
    window_.NotifyDocument();
    window_.AnimationBar().UpdateSlider();
}

void GeoAnimationRunner::StopAnimation() {
    if (!running_) return;
    Halt();
    // A later Go continues from where the points stand.
    window_.Doc().Animation().StepFromFractions();
    window_.Doc().Store().Rebuild();
    window_.Redraw();
    window_.Files().NoteSheetChanged();
    window_.NotifyDocument();
}

void GeoAnimationRunner::Halt() {
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->KillTimer(&window_, kTimer);
    running_ = false;
}

}  // namespace tl
