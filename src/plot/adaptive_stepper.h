// The adaptive walk behind curve drawing and the root and extremum scans: a
// window of three samples t0 < t1 < t2 moves from a low end to a high end,
// halving its spacing where the derived walker finds it too coarse and
// doubling it where the samples lie smooth enough.
//
// A walker built with the start flag set builds every window afresh from its
// last sample (state 2), so consecutive windows share one sample; a user that
// wants the next window to slide on by one sample sets state 1 after reading
// a window. Without the start flag the windows always slide.
#pragma once

#include <cstdint>

#include "numbers/bcd_value.h"
#include "plot/real_function.h"

namespace tl {

class AdaptiveStepper {
public:
    // State values.
    static constexpr int kWalking = 1;
    static constexpr int kBuildFromLast = 2;

    // Starts the busy state (a walk is a long computation, and the break poll
    // only answers in it). The step is kept within [0.01, 5] times the
    // initial step. Without the start flag the window is moved once at once,
    // by the parameters only.
    AdaptiveStepper(const BcdValue& lo, const BcdValue& hi, const BcdValue& step, bool startFlag);
    virtual ~AdaptiveStepper() = default;
    AdaptiveStepper(const AdaptiveStepper&) = delete;
    AdaptiveStepper& operator=(const AdaptiveStepper&) = delete;

    // -1 the window is too coarse (halve), 1 smooth enough to widen (double),
    // 0 keep.
    virtual int CompareStep() = 0;
    // Sample `from` into sample `to` (indexes 0 to 2).
    virtual void CopySample(int from, int to);
    // Sample i at t; derived walkers evaluate there.
    virtual void SetSample(int i, const BcdValue& t);
    // The parameters, the step, the state and the counter into their saved
    // copies, and back.
    virtual void SaveState();
    virtual void RestoreState();

    // Moves the window on, or builds it from its last sample; 1.
    int Advance();
    // Spacing halved or doubled about sample 0; 1.
    int Halve();
    int Double();
    // The next window: 1 while the walk goes on, 0 once it is finished.
    int Next();
    // t0 has passed the high end (within 1e-10), the high end is not a finite
    // number, the step no longer moves t0 at 15 digits (or is not a number),
    // or the break poll reports a key.
    bool IsFinished();

    const BcdValue& T(int i) const { return t_[i]; }
    const BcdValue& Step() const { return h_; }
    const BcdValue& Lo() const { return lo_; }
    const BcdValue& Hi() const { return hi_; }
    const BcdValue& SmallestStep() const { return smallest_; }
    void SetSmallestStep(const BcdValue& step) { smallest_ = step; }
    const BcdValue& LargestStep() const { return largest_; }
    bool StartFlag() const { return startFlag_; }
    int State() const { return state_; }
    void SetState(int state) { state_ = state; }
    // Cleared whenever the window gets new samples; the derived walkers'.
    std::int32_t Counter() const { return counter_; }
    void SetCounter(std::int32_t counter) { counter_ = counter; }

private:
    BcdValue h_;
    BcdValue savedH_;
    BcdValue lo_;
    BcdValue hi_;
    int state_ = kWalking;
    int savedState_ = kWalking;
    std::int32_t counter_ = 0;
    std::int32_t savedCounter_ = 0;
    BcdValue smallest_;
    BcdValue largest_;
    bool startFlag_;
    BcdValue savedT_[3];
    BcdValue t_[3];
};

// The walker over one function: sample i is (ti, yi = F(ti)). Its own verdict
// keeps the step; the scanners derive from it with theirs.
class FunctionStepper : public AdaptiveStepper {
public:
    // The function is not owned; it is evaluated at lo by the constructor.
    FunctionStepper(const RealFunction& f, const BcdValue& lo, const BcdValue& hi,
                    const BcdValue& step, bool startFlag);

    int CompareStep() override { return 0; }
    void CopySample(int from, int to) override;
    void SetSample(int i, const BcdValue& t) override;
    // With the values, so that every yi stays the value at ti.
    void SaveState() override;
    void RestoreState() override;

    const BcdValue& Y(int i) const { return y_[i]; }
    const RealFunction& Function() const { return f_; }

private:
    const RealFunction& f_;
    BcdValue y_[3];
    BcdValue savedY_[3];
};

}  // namespace tl
