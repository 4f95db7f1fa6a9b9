// GeoAnimationRunner: the Geometry window's side of an animation run. Go
// starts the window's timer, each timer message moves the animated points one
// position, Stop and the break key end the run; Add Animation and Trace set
// up what the next run does.
#pragma once

#include <cstdint>

namespace tl {

class GeoWindow;

class GeoAnimationRunner {
public:
    // The window's timer that drives a run.
    static constexpr std::uint16_t kTimer = 1001;

    explicit GeoAnimationRunner(GeoWindow& window) : window_(window) {}
    GeoAnimationRunner(const GeoAnimationRunner&) = delete;
    GeoAnimationRunner& operator=(const GeoAnimationRunner&) = delete;

    bool Running() const { return running_; }
    // Starts a run by the play mode (0 once, 1 repeat, 2 to and fro); with
    // no animation nothing starts.
    void Go(std::int32_t playMode);
    // The run ends where the points stand; a later Go continues from there.
    void StopAnimation();
    // The timer goes and the run with it, unsettled: the sheet is reset or
    // the window ends.
    void Halt();
    // One timer message of a run.
    void Step();
    // The selected point driven along the selected curve; Replace removes
    // every other animation first.
    void Add(bool replace);
    // Every selected point leaves a trace in the next run, in place of the
    // traces there were.
    void TraceSelectedPoints();

private:
    GeoWindow& window_;
    bool running_ = false;
};

}  // namespace tl
