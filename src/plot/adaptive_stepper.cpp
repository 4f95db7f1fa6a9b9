#include "plot/adaptive_stepper.h"

#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "plot/plot_constants.h"

namespace tl {

AdaptiveStepper::AdaptiveStepper(const BcdValue& lo, const BcdValue& hi, const BcdValue& step,
                                 bool startFlag)
    : h_(step), lo_(lo), hi_(hi), startFlag_(startFlag) {
    BaseBusyBegin();
    t_[2] = lo;
    if (startFlag_) {
        state_ = kBuildFromLast;
    } else {
        state_ = kWalking;
        // Still the base slots here: only the parameters move.
        Advance();
    }
    largest_ = step * 5;
    smallest_ = step * PlotVal(kPlotHundredth);
}

void AdaptiveStepper::CopySample(int from, int to) {
    t_[to] = t_[from];
}

void AdaptiveStepper::SetSample(int i, const BcdValue& t) {
    t_[i] = t;
}

void AdaptiveStepper::SaveState() {
    for (int i = 0; i < 3; ++i) savedT_[i] = t_[i];
    savedH_ = h_;
    savedState_ = state_;
    savedCounter_ = counter_;
}

void AdaptiveStepper::RestoreState() {
    for (int i = 0; i < 3; ++i) t_[i] = savedT_[i];
    h_ = savedH_;
    state_ = savedState_;
    counter_ = savedCounter_;
}

int AdaptiveStepper::Advance() {
    if (state_ == kBuildFromLast) {
        CopySample(2, 0);
        counter_ = 0;
        SetSample(1, t_[0] + h_);
        SetSample(2, t_[1] + h_);
    } else {
        CopySample(1, 0);
        CopySample(2, 1);
        counter_ = 0;
        SetSample(2, t_[1] + h_);
        if (startFlag_) state_ = kBuildFromLast;
    }
    return 1;
}

int AdaptiveStepper::Halve() {
    CopySample(1, 2);
    h_ = h_ * PlotVal(kPlotHalf);
    SetSample(1, t_[0] + h_);
    counter_ = 0;
    return 1;
}

int AdaptiveStepper::Double() {
    CopySample(0, 1);
    h_ = h_ * 2;
    state_ = kWalking;
    Advance();
    return 1;
}

int AdaptiveStepper::Next() {
    const bool fresh = Advance() != 0;
    const int first = CompareStep();
    for (int verdict = first; verdict != 0;) {
        if (verdict != first) {
            // Widened one step too far: take the last doubling back.
            if (first == 1) RestoreState();
            break;
        }
        if (verdict == -1) {
            if (!(h_ > smallest_)) break;
            SaveState();
            Halve();
        } else {
            // The window may not grow across the high end.
            if (!(fresh && h_ < largest_ && t_[0] < hi_ - h_ * 2)) break;
            SaveState();
            Double();
        }
        verdict = CompareStep();
    }
    return IsFinished() ? 0 : 1;
}

bool AdaptiveStepper::IsFinished() {
    if (t_[0] > hi_ - PlotVal(kPlotTiny)) return true;
    // A high end that is no finite number, or a step lost in t0's 15 digits
    // (or no number), would never let the walk end.
    if (!PlotIsFinite(hi_) || !(t_[0] + h_ > t_[0])) return true;
    return HostPollBreak() != 0;
}

FunctionStepper::FunctionStepper(const RealFunction& f, const BcdValue& lo, const BcdValue& hi,
                                 const BcdValue& step, bool startFlag)
    : AdaptiveStepper(lo, hi, step, startFlag), f_(f) {
    SetSample(2, lo);
}

void FunctionStepper::CopySample(int from, int to) {
    AdaptiveStepper::CopySample(from, to);
    y_[to] = y_[from];
}

void FunctionStepper::SetSample(int i, const BcdValue& t) {
    AdaptiveStepper::SetSample(i, t);
    y_[i] = f_.Eval(t);
}

void FunctionStepper::SaveState() {
    AdaptiveStepper::SaveState();
    for (int i = 0; i < 3; ++i) savedY_[i] = y_[i];
}

void FunctionStepper::RestoreState() {
    AdaptiveStepper::RestoreState();
    for (int i = 0; i < 3; ++i) y_[i] = savedY_[i];
}

}  // namespace tl
