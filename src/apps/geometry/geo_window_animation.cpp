// The Geometry window's side of an animation run: Go starts the timer, each
// timer message moves the animated points one position, Stop and the break
// key end the run.
#include "algebra/text/cas_service_frame.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_window.h"
#include "base/host_services.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

// A step every half second: 9 ticks of 55 ms.
constexpr std::int32_t kAnimationTicks = 9;

}  // namespace

void GeoWindow::GoAnimation(std::int32_t playMode) {
    StopAnimation();
    GeoAnimation& animation = Doc().Animation();
    if (animation.Count() == 0) return;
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

void GeoWindow::AnimationStep() {
    if (!animationRunning_) return;
    if (HostPollBreak() != 0) {
        StopAnimation();
        CasResetAll();
        RestoreTool();
        return;
    }
    if (!Doc().Animation().Tick()) {
        StopAnimation();
        return;
    }
    Doc().Store().Rebuild();
    Redraw();
}

}  // namespace tl
