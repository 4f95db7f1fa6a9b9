#include "algebra/solve/cas_num_solve_core.h"

#include "algebra/kernel/cas_state.h"
#include "algebra/solve/cas_num_settings.h"
#include "numbers/bcd_value_ops.h"
#include "algebra/text/cas_eval_at.h"
#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_complex.h"

namespace tl {

using namespace num;

namespace {

constexpr int kOverflow = 15;
constexpr int kNonReal = 17;
constexpr int kLogical = 32;
constexpr int kNotFinite = 8;
constexpr int kDomain = 16;
constexpr int kCantSolve = 27;
constexpr int kTimedOut = 29;
constexpr int kMaxRecoveries = 9;
constexpr int kMaxRounds = 9;
constexpr int kDampRounds = 29;
constexpr int kMaxDampedSteps = 50;
constexpr int kStartValues = 14;

bool IsRealValue(const BcdComplex& z) {
    return IsZero(z.im) || !Finite(z.im);
}

// Infinite bounds are searched up to the largest magnitude the arithmetic
// holds.
BcdReal HugeBound(bool negative) {
    BcdReal r = Scaled(9, BcdGetBackend() == 1 ? 999 : 299);
    return negative ? Neg(r) : r;
}

BcdReal FiniteBound(const BcdReal& b) {
    const int c = BcdClassify(b);
    if (c == kBcdClassPosInf) return HugeBound(false);
    if (c == kBcdClassNegInf) return HugeBound(true);
    return b;
}

enum class Step { kFinish, kNextStart, kExhausted, kEnd };

class Solver {
public:
    Solver(int mode, const std::uint8_t* left, const std::uint8_t* right, const std::uint8_t* var,
           const CasNumSolveControl& control)
        : mode_(mode), left_(left), right_(right), var_(var), tol_(control.tolerance) {}

    int Run(const BcdReal& lower, const BcdReal& upper, const BcdReal& start, BcdReal* root,
            BcdReal* leftOut, BcdReal* rightOut);

private:
    bool Eval(BcdReal x);
    BcdReal Diff() const { return Sub(s_.left, s_.right); }
    bool Slope(BcdReal x, BcdReal* slope);
    bool SlopeWith(BcdReal x, int e, BcdReal* slope);
    Step Newton();
    Step Recover(bool limited);
    bool SnapZero();
    int SnapRound(bool* snapped);
    bool Within() const { return !Less(s_.x, lower_) && !Less(upper_, s_.x); }
    int Deliver(int code, BcdReal* root, BcdReal* leftOut, BcdReal* rightOut);
    bool NextStart(BcdReal* x0);

    int mode_;
    const std::uint8_t* left_;
    const std::uint8_t* right_;
    const std::uint8_t* var_;
    BcdReal tol_;
    BcdReal lower_{}, upper_{};
    NumSolveState s_{};
    BcdReal xPrev_{};
    int budget_ = 40;
    int i_ = 0, k_ = 0, j_ = 0, l_ = 0;
    int startNo_ = 0;
    int endCode_ = 0;
};

bool Solver::Eval(BcdReal x) {
    s_.x = x;
    if (!CasNumEvalSide(0, &s_, left_, var_)) return false;
    return CasNumEvalSide(1, &s_, right_, var_) != 0;
}

// x by value: the evaluations below move the state's x.
bool Solver::SlopeWith(BcdReal x, int e, BcdReal* slope) {
    BcdReal h = Mul(Abs(x), Pow10(e));
    if (IsZero(x)) h = Pow10(e);
    else if (Less(Abs(x), Pow10(-93))) h = Pow10(-93);
    const NumSolveState saved = s_;
    const bool up = Eval(Add(x, h));
    const BcdReal dUp = Diff();
    const bool down = Eval(Sub(x, h));
    const BcdReal dDown = Diff();
    s_ = saved;
    if (!up && !down) return false;
    const BcdReal here = Diff();
    if (up && down)
        *slope = Div(Sub(dUp, dDown), Mul(Int(2), h));
    else if (up)
        *slope = Div(Sub(dUp, here), h);
    else
        *slope = Div(Sub(here, dDown), h);
    return Finite(*slope);
}

bool Solver::Slope(BcdReal x, BcdReal* slope) {
    if (!SlopeWith(x, -7, slope)) return false;
    if (IsZero(*slope) && !SlopeWith(x, -3, slope)) return false;
    return !IsZero(*slope);
}

// An evaluation or the slope failed: halve back toward the previous point.
Step Solver::Recover(bool limited) {
    if (limited && k_ >= kMaxRecoveries) return Step::kNextStart;
    for (;;) {
        for (const BcdReal* v : {&s_.left, &s_.right}) {
            const int code = BcdGetErrorCode(*v);
            if (code != 0 && code != kNonReal) {
                endCode_ = code;
                return Step::kEnd;
            }
        }
        if (++l_ >= kMaxRounds) return Step::kNextStart;
        const BcdReal m = Add(Min(s_.x, xPrev_), Div(Abs(Sub(s_.x, xPrev_)), Int(2)));
        const BcdReal r = RoundDigits(m, 4);
        if (Eval(CasNumIsClose(r, m, -4) ? r : m)) break;
    }
    ++k_;
    return Step::kFinish;  // resumes the Newton loop
}

Step Solver::Newton() {
    for (;;) {
        if (const int brk = HostPollBreak()) {
            endCode_ = brk;
            return Step::kEnd;
        }
        BcdReal d = Diff();
        if (IsZero(d)) return Step::kFinish;
        const BcdReal prevD = d;
        xPrev_ = s_.x;
        const BcdReal xs = IsZero(s_.x) ? Pow10(-15) : s_.x;
        BcdReal slope{};
        auto recover = [&](bool limited) -> Step {
            const Step r = Recover(limited);
            return r == Step::kFinish ? Step::kExhausted : r;  // kExhausted: loop on
        };
        if (!Slope(s_.x, &slope)) {
            l_ = 0;
            const Step r = recover(true);
            if (r != Step::kExhausted) return r;
            continue;
        }
        if (!Eval(Sub(s_.x, Div(d, slope)))) {
            l_ = 0;
            const Step r = recover(true);
            if (r != Step::kExhausted) return r;
            continue;
        }
        d = Diff();
        if (IsZero(d)) return Step::kFinish;
        if (Less(Div(Abs(Sub(s_.x, xPrev_)), Abs(xs)), tol_)) return Step::kFinish;
        if (Less(Abs(d), Abs(prevD))) {
            if (++i_ < budget_) continue;
            return k_ > 0 ? Step::kNextStart : Step::kExhausted;
        }
        BcdReal newSlope{};
        if (!Slope(s_.x, &newSlope)) {
            l_ = 0;
            const Step r = recover(true);
            if (r != Step::kExhausted) return r;
            continue;
        }
        if (Negative(slope) != Negative(newSlope)) return Step::kNextStart;
        if (j_ >= kMaxDampedSteps) return Step::kExhausted;
        bool decreased = false;
        for (l_ = 1; l_ <= kDampRounds && !decreased; ++l_) {
            const BcdReal x = Add(s_.x, Div(Mul(Sub(xPrev_, s_.x), Int(2)), Int(3)));
            if (!Eval(x)) {
                const Step r = Recover(false);
                if (r != Step::kFinish) return r;
            }
            if (Less(Abs(Diff()), Abs(prevD))) decreased = true;
        }
        if (!decreased) return Step::kNextStart;
        ++j_;
    }
}

bool Solver::SnapZero() {
    if (Less(Pow10(-12), Abs(s_.x))) return false;
    NumSolveState probe = s_;
    probe.x = Zero();
    if (!CasNumEvalSide(0, &probe, left_, var_) || !CasNumEvalSide(1, &probe, right_, var_))
        return false;
    if (!Equal(probe.left, probe.right)) return false;
    s_.x = Zero();
    return true;
}

// 0, or 27 when a rounded candidate cannot be evaluated.
int Solver::SnapRound(bool* snapped) {
    *snapped = false;
    for (const int digits : {6, 11}) {
        const BcdReal c = RoundDigits(s_.x, digits);
        if (!Finite(c) || !CasNumIsClose(c, s_.x, -digits)) continue;
        NumSolveState probe = s_;
        probe.x = c;
        if (!CasNumEvalSide(0, &probe, left_, var_) || !CasNumEvalSide(1, &probe, right_, var_))
            return kCantSolve;
        if (Equal(probe.left, probe.right)) {
            s_.x = c;
            *snapped = true;
            return 0;
        }
    }
    return 0;
}

bool Solver::NextStart(BcdReal* x0) {
    if (mode_ != 0) return false;
    while (startNo_ < kStartValues) {
        const int n = startNo_++;
        switch (n) {
            case 0: *x0 = Zero(); return true;
            case 1: *x0 = Pow10(-5); return true;
            case 2: *x0 = Neg(Pow10(-5)); return true;
            case 3: *x0 = Pow10(-50); return true;
            case 4: *x0 = Neg(Pow10(-50)); return true;
            case 5: *x0 = Int(1); return true;
            case 6: *x0 = Int(-1); return true;
            case 7: *x0 = Int(1000); return true;
            case 8: *x0 = Int(-1000); return true;
            case 9: *x0 = Pow10(7); return true;
            case 10: *x0 = Neg(Pow10(7)); return true;
            default: break;
        }
        const BcdReal b = n == 11   ? upper_
                          : n == 12 ? lower_
                                    : Add(Div(upper_, Int(2)), Div(lower_, Int(2)));
        if (Less(Abs(b), HugeBound(false))) {
            *x0 = b;
            return true;
        }
    }
    return false;
}

int Solver::Deliver(int code, BcdReal* root, BcdReal* leftOut, BcdReal* rightOut) {
    if (!Eval(s_.x)) return CasNumSolveFail(root, leftOut, rightOut);
    *root = s_.x;
    *leftOut = s_.left;
    *rightOut = s_.right;
    return code;
}

int Solver::Run(const BcdReal& lower, const BcdReal& upper, const BcdReal& start, BcdReal* root,
                BcdReal* leftOut, BcdReal* rightOut) {
    budget_ = mode_ == 0 ? 100 : 40;
    BaseBusyBegin();
    CasNumSolveFlagSet();
    for (const BcdReal* b : {&lower, &upper}) {
        if (const int code = BcdGetErrorCode(*b)) {
            *root = *b;
            return code;
        }
        if (IsBool(*b)) {
            BcdMakeError(kNotFinite, *root);
            return kNotFinite;
        }
    }
    if (Order(lower, upper) != kBcdLess) {
        BcdMakeError(kDomain, *root);
        return kDomain;
    }
    lower_ = FiniteBound(lower);
    upper_ = FiniteBound(upper);

    xPrev_ = Zero();
    BcdReal x0 = start;
    if (!Finite(x0) && !NextStart(&x0)) return CasNumSolveFail(root, leftOut, rightOut);
    for (;;) {
        i_ = k_ = l_ = 0;
        Step step = Step::kFinish;
        if (!Eval(x0)) {
            step = Recover(true);
            if (step == Step::kFinish) step = Newton();
        } else {
            step = Newton();
        }
        if (step == Step::kEnd) {
            if (endCode_ == kCantSolve) return CasNumSolveFail(root, leftOut, rightOut);
            BcdMakeError(endCode_, *root);
            return endCode_;
        }
        if (step == Step::kFinish || step == Step::kExhausted) {
            bool snapped = SnapZero();
            if (!snapped) {
                if (SnapRound(&snapped) != 0) return CasNumSolveFail(root, leftOut, rightOut);
            }
            if (Within()) {
                if (step == Step::kFinish || snapped) return Deliver(0, root, leftOut, rightOut);
                return Deliver(kTimedOut, root, leftOut, rightOut);
            }
        }
        // The next start value.
        if (mode_ != 0) {
            if (Finite(s_.x) && Within()) return Deliver(kTimedOut, root, leftOut, rightOut);
            return CasNumSolveFail(root, leftOut, rightOut);
        }
        if (!NextStart(&x0)) return CasNumSolveFail(root, leftOut, rightOut);
    }
}

}  // namespace

int CasNumSolveCore(int mode, const std::uint8_t* left, const std::uint8_t* right,
                    const std::uint8_t* var, const BcdReal& lower, const BcdReal& upper,
                    int angleUnit, int complexSetting, const BcdReal& start, BcdReal* root,
                    BcdReal* leftOut, BcdReal* rightOut, const CasNumSolveControl& control) {
    const int savedAngle = OsGetSetupFlag(kFlagAngleUnit);
    const int savedComplex = OsGetSetupFlag(kFlagComplex);
    const bool change = savedAngle != angleUnit || savedComplex != complexSetting;
    if (change) CasNumSetModes(angleUnit, complexSetting);
    const ScopeExit restore([&] {
        if (change) CasNumSetModes(savedAngle, savedComplex);
    });
    Solver solver(mode, left, right, var, control);
    return solver.Run(lower, upper, start, root, leftOut, rightOut);
}

int CasNumSolveFlag() {
    return CasGlobals().modes.numericSolve;
}

void CasNumSolveFlagClear() {
    CasGlobals().modes.numericSolve = 0;
}

void CasNumSolveFlagSet() {
    CasGlobals().modes.numericSolve = 1;
}

int CasNumEvalSide(int which, NumSolveState* state, const std::uint8_t* side,
                   const std::uint8_t* var) {
    BcdReal& slot = which == 0 ? state->left : state->right;
    if (which == 0) BcdMakeZero(state->right);
    if (IsError(state->x)) {
        BcdMakeError(kNotFinite, slot);
        return 0;
    }
    if (!Finite(state->x)) {
        slot = state->x;
        return 0;
    }
    if (!side) {
        BcdMakeZero(slot);
        return 1;
    }
    BcdComplex z{};
    z.re = state->x;
    BcdMakeZero(z.im);
    const int code = CasEvalAtValuePlain(side, var, &z);
    if (code == kOverflow) {
        BcdMakePosInf(slot);
        return 0;
    }
    if (code != 0) {
        BcdMakeError(code, slot);
        return 0;
    }
    if (IsBool(z.re)) {
        BcdMakeError(kLogical, slot);
        return 0;
    }
    if (!IsRealValue(z)) {
        BcdMakeError(kNonReal, slot);
        return 0;
    }
    slot = z.re;
    return Finite(slot) ? 1 : 0;
}

int CasNumEvalReal(const std::uint8_t* expr, const std::uint8_t* var, const BcdReal& x,
                   BcdReal* out) {
    BcdComplex z{};
    z.re = x;
    BcdMakeZero(z.im);
    const int code = CasEvalAtValuePlain(expr, var, &z);
    if (code == kOverflow) {
        BcdMakePosInf(*out);
        return 0;
    }
    if (code != 0) {
        BcdMakeError(code, *out);
        return code;
    }
    if (!IsRealValue(z))
        BcdSetUndefined(*out);
    else
        *out = z.re;
    return 0;
}

int CasNumEvalRealExact(const std::uint8_t* expr, const std::uint8_t* var, const BcdReal& x,
                        BcdReal* out) {
    if (const int code = CasNumEvalReal(expr, var, x, out)) return code;
    if (!Finite(*out) || IsZero(*out) || Exponent(*out) >= -12) return 0;
    BcdComplex z{};
    z.re = x;
    BcdMakeZero(z.im);
    const int code = CasEvalAtExactValue(expr, var, &z);
    if (code == 4) return code;
    if (code == 0 && IsZero(z.re) && IsZero(z.im)) BcdMakeZero(*out);
    return 0;
}

bool CasNumIsClose(const BcdReal& a, const BcdReal& b, int n) {
    BcdReal d = Sub(a, b);
    if (!IsZero(b)) d = Div(d, b);
    if (!Finite(d)) return false;
    return Exponent(d) < n;
}

int CasNumSolveFail(BcdReal* root, BcdReal* left, BcdReal* right) {
    BcdMakeError(kCantSolve, *root);
    BcdMakeZero(*left);
    BcdMakeZero(*right);
    return kCantSolve;
}

}  // namespace tl
