#include "algebra/solve/cas_num_solve.h"

#include <algorithm>

#include "algebra/kernel/cas_state.h"
#include "algebra/solve/cas_num_settings.h"
#include "numbers/bcd_value_ops.h"
#include "algebra/solve/cas_solve_state.h"
#include "base/host_services.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_text.h"

namespace tl {

using namespace num;

namespace {

constexpr int kDomain = 16;
constexpr int kCantSolve = 27;
constexpr int kTooLong = 3;
constexpr int kMaxEvaluations = 10000;
constexpr int kBisectRounds = 10;
constexpr int kEdgeHalvings = 20;
constexpr int kMinRounds = 10;
constexpr int kUpperSideRoots = 5;
constexpr int kIntScanTop = 300;
// Turning points in a row without a root: a walk that has met this many has
// left the roots behind (on a periodic equation it has seen ten periods).
constexpr int kMaxTurnsWithoutRoot = 20;

// What the acceptance step tells the walk.
enum Accept { kRejected = 0, kAdded = 1, kSwitch = 2, kFull = 3, kStop = 4 };

BcdReal HalfTurn(int angleUnit) {
    if (angleUnit == kBcdDegrees) return Int(180);
    if (angleUnit == kBcdGrads) return Int(200);
    BcdReal pi{};
    BcdFromText("3.14159265358979", pi);
    return pi;
}

BcdReal ConstE() {
    BcdReal e{};
    BcdFromText("2.71828182845905", e);
    return e;
}

class Search {
public:
    Search(const std::uint8_t* left, const std::uint8_t* right, const std::uint8_t* var,
           const CasNumSolveControl& control, int type, int angleUnit, BcdReal* roots, int* count)
        : left_(left), right_(right), var_(var), control_(control), type_(type),
          angle_(angleUnit), roots_(roots), count_(count) {}

    int Run(const BcdReal& lower, const BcdReal& upper, const BcdReal& start);
    int TotalEvaluations() const { return totalEvaluations_; }

private:
    // left - right at x; 0 or a code to pass up (1, 4). Not finite values
    // come back as they are.
    int F(const BcdReal& x, BcdReal* out);
    bool Holds(const BcdReal& x, bool* finite);
    int Walk(int direction, const BcdReal& from, const BcdReal& bound, bool twoWays,
             BcdReal* resume);
    int Refine(const BcdReal& a, const BcdReal& fa, const BcdReal& b, const BcdReal& fb,
               int direction, bool twoWays, BcdReal* resume, bool* stop);
    int Turning(const BcdReal& a, const BcdReal& b, int direction, bool twoWays,
                BcdReal* resume, bool* stop);
    int Bisect(BcdReal a, BcdReal fa, BcdReal b, BcdReal* root);
    int Accept(BcdReal x, int direction, bool twoWays, BcdReal* resume);
    bool Listed(const BcdReal& x) const;
    int CoreBetween(int mode, const BcdReal& a, const BcdReal& b, const BcdReal& start,
                    BcdReal* root);
    BcdReal SlopeAt(const BcdReal& x, const BcdReal& fx, int direction);
    int IntScan(const BcdReal& lower, const BcdReal& upper);

    const std::uint8_t* left_;
    const std::uint8_t* right_;
    const std::uint8_t* var_;
    const CasNumSolveControl& control_;
    int type_;
    int angle_;
    BcdReal* roots_;
    int* count_;
    BcdReal lower_{}, upper_{}, start_{};
    int evaluations_ = 0;
    int totalEvaluations_ = 0;  // over both walks and every refinement
    int failed_ = 0;  // a break or memory failure met while evaluating
};

int Search::F(const BcdReal& x, BcdReal* out) {
    ++evaluations_;
    ++totalEvaluations_;
    BcdReal l{};
    int code = CasNumEvalRealExact(left_, var_, x, &l);
    if (code == 1 || code == 4) return failed_ = code;
    if (code != 0) {
        *out = l;
        return 0;
    }
    if (right_) {
        BcdReal r{};
        code = CasNumEvalRealExact(right_, var_, x, &r);
        if (code == 1 || code == 4) return failed_ = code;
        *out = code != 0 ? r : Sub(l, r);
        return 0;
    }
    *out = l;
    return 0;
}

// left = right holds exactly at x.
bool Search::Holds(const BcdReal& x, bool* finite) {
    BcdReal v{};
    if (F(x, &v) != 0) return false;
    *finite = Finite(v);
    return *finite && IsZero(v);
}

bool Search::Listed(const BcdReal& x) const {
    for (int n = 0; n < *count_; ++n) {
        if (Equal(roots_[n], x)) return true;
        BcdReal rel = Sub(x, roots_[n]);
        if (!IsZero(roots_[n])) rel = Div(rel, roots_[n]);
        if (Finite(rel) && Less(Abs(rel), Pow10(-12))) return true;
    }
    return false;
}

int Search::Accept(BcdReal x, int direction, bool twoWays, BcdReal* resume) {
    bool finite = true;
    bool found = IsZero(x);
    auto tryCandidate = [&](const BcdReal& c) -> bool {
        if (found || !Finite(c)) return false;
        if (Holds(c, &finite)) {
            x = c;
            found = true;
        }
        return !finite;
    };
    if (!found) {
        const int g = Exponent(x);
        const BcdReal c = g < -7 ? Zero() : RoundDigits(x, 3);
        if (g < -7 || CasNumIsClose(c, x, -7) || Equal(c, x)) {
            BcdReal v{};
            if (F(c, &v) != 0) return kStop;
            if (IsError(v)) {
                found = true;  // kept as it is
            } else if (!Finite(v)) {
                return kRejected;
            } else if (IsZero(v)) {
                x = c;
                found = true;
            }
        }
    }
    if (!found && type_ == kCasNumTypeTrig) {
        // A multiple of the half turn.
        const BcdReal turn = HalfTurn(angle_);
        const int digits = angle_ == kBcdDegrees ? 3 : angle_ == kBcdGrads ? 2 : 7;
        const BcdReal q = RoundDigits(Div(x, turn), digits);
        if (IsIntegral(q) && tryCandidate(Mul(q, turn))) return kRejected;
        if (!found && angle_ != kBcdRadians && !Less(Abs(x), Int(100))) {
            for (const int shift : {0, 1, -2}) {
                BcdReal n = Add(x, Int(shift));
                BcdRoundInt(n);
                if (tryCandidate(n)) return kRejected;
            }
        }
    }
    if (!found) {
        // Short multiples of e/120 and pi/120, square roots of n/120.
        const BcdReal k120 = Int(120);
        const BcdReal e = ConstE();
        BcdReal pi{};
        BcdFromText("3.14159265358979", pi);
        BcdReal n = RoundDigits(Mul(Div(x, e), k120), 5);
        if (IsIntegral(n) && !IsZero(n) && tryCandidate(Div(Mul(n, e), k120))) return kRejected;
        n = RoundDigits(Mul(Div(x, pi), k120), 8);
        if (IsIntegral(n) && !IsZero(n) && tryCandidate(Div(Mul(n, pi), k120)))
            return kRejected;
        n = RoundDigits(Mul(Mul(x, x), k120), 5);
        if (IsIntegral(n) && !IsZero(n)) {
            BcdReal r = Div(n, k120);
            BcdSqrt(r);
            if (Negative(x)) r = Neg(r);
            if (tryCandidate(r)) return kRejected;
        }
        for (const int digits : {6, 11}) {
            const BcdReal c = RoundDigits(x, digits);
            if (CasNumIsClose(c, x, digits == 6 ? -7 : -12) && tryCandidate(c)) return kRejected;
        }
    }
    if (failed_) return kStop;
    if (Listed(x)) return kRejected;
    if (*count_ >= kCasNumMaxRoots) return kAdded;
    roots_[(*count_)++] = x;
    if (direction == 1 || !twoWays) return *count_ > 9 ? kFull : kAdded;
    const int limit = Equal(roots_[0], start_) ? kUpperSideRoots + 1 : kUpperSideRoots;
    if (*count_ == limit) {
        *resume = x;
        return kSwitch;
    }
    return kAdded;
}

int Search::Bisect(BcdReal a, BcdReal fa, BcdReal b, BcdReal* root) {
    BcdReal mid{};
    for (int n = 0; n < kBisectRounds; ++n) {
        mid = Add(a, Div(Sub(b, a), Int(2)));
        BcdReal fm{};
        if (F(mid, &fm) != 0) return failed_;
        if (!Finite(fm)) return 17;
        if (IsZero(fm)) {
            *root = mid;
            return 0;
        }
        if (Negative(fm) == Negative(fa)) {
            a = mid;
            fa = fm;
        } else {
            b = mid;
        }
    }
    mid = Add(a, Div(Sub(b, a), Int(2)));
    const BcdReal c = Exponent(mid) < -7 ? Zero() : RoundDigits(mid, 3);
    if (CasNumIsClose(c, mid, -7) || Equal(c, mid)) {
        bool finite = true;
        if (Holds(c, &finite)) {
            *root = c;
            return 0;
        }
    }
    *root = mid;
    return kCantSolve;
}

int Search::CoreBetween(int mode, const BcdReal& a, const BcdReal& b, const BcdReal& start,
                        BcdReal* root) {
    BcdReal lo = Less(a, b) ? a : b;
    BcdReal hi = Less(a, b) ? b : a;
    BcdReal l{}, r{};
    return CasNumSolveCore(mode, left_, right_, var_, lo, hi, angle_,
                           OsGetSetupFlag(kFlagComplex), start, root, &l, &r, control_);
}

int Search::Refine(const BcdReal& a, const BcdReal& fa, const BcdReal& b, const BcdReal& fb,
                   int direction, bool twoWays, BcdReal* resume, bool* stop) {
    (void)fb;
    BcdReal root{};
    int code = Bisect(a, fa, b, &root);
    if (failed_) return failed_;
    if (code == kCantSolve) code = CoreBetween(1, a, b, root, &root);
    if (code != 0) return 0;
    const int r = Accept(root, direction, twoWays, resume);
    if (failed_) return failed_;
    *stop = r == kSwitch || r == kFull || r == kStop;
    return 0;
}

// A turning point between a and b with values of one sign: the smallest
// |left - right| decides whether it touches zero.
int Search::Turning(const BcdReal& a, const BcdReal& b, int direction, bool twoWays,
                    BcdReal* resume, bool* stop) {
    BcdReal lo = a, hi = b;
    BcdReal best = a, fbest{};
    if (F(a, &fbest) != 0) return failed_;
    fbest = Abs(fbest);
    for (int n = 0; n < kMinRounds; ++n) {
        const BcdReal third = Div(Sub(hi, lo), Int(3));
        const BcdReal m1 = Add(lo, third), m2 = Sub(hi, third);
        BcdReal f1{}, f2{};
        if (F(m1, &f1) != 0 || F(m2, &f2) != 0) return failed_;
        if (!Finite(f1) || !Finite(f2)) return 0;
        f1 = Abs(f1);
        f2 = Abs(f2);
        if (Less(f1, fbest)) best = m1, fbest = f1;
        if (Less(f2, fbest)) best = m2, fbest = f2;
        if (Less(f1, f2))
            hi = m2;
        else
            lo = m1;
    }
    BcdReal root = best;
    if (!IsZero(fbest)) {
        BcdReal fa{}, fb{};
        if (F(a, &fa) != 0 || F(b, &fb) != 0) return failed_;
        const BcdReal ends = Min(Abs(fa), Abs(fb));
        if (!Less(fbest, Div(ends, Int(10))) && !Less(fbest, Pow10(-6))) return 0;
        if (CoreBetween(1, a, b, best, &root) != 0) return 0;
    }
    const int r = Accept(root, direction, twoWays, resume);
    if (failed_) return failed_;
    *stop = r == kSwitch || r == kFull || r == kStop;
    return 0;
}

BcdReal Search::SlopeAt(const BcdReal& x, const BcdReal& fx, int direction) {
    const bool one = BcdGetBackend() == 1;
    BcdReal h = Mul(Abs(x), Pow10(one ? -6 : -7));
    if (IsZero(h)) h = Pow10(one ? -6 : -7);
    BcdReal up{}, down{};
    if (F(Add(x, h), &up) != 0) return Zero();
    const bool upOk = Finite(up);
    bool downOk = false;
    if (direction == 1 || !upOk || !one) {
        if (F(Sub(x, h), &down) != 0) return Zero();
        downOk = Finite(down);
    }
    BcdReal s{};
    if (upOk && downOk && !one)
        s = Div(Sub(up, down), Mul(Int(2), h));
    else if (direction == 1 && downOk)
        s = Div(Sub(fx, down), h);
    else if (upOk)
        s = Div(Sub(up, fx), h);
    else if (downOk)
        s = Div(Sub(fx, down), h);
    else
        BcdSetUndefined(s);
    return s;
}

int Search::Walk(int direction, const BcdReal& from, const BcdReal& bound, bool twoWays,
                 BcdReal* resume) {
    evaluations_ = 0;
    const int found = *count_;
    BcdReal x = from, fx{};
    if (F(x, &fx) != 0) return failed_;
    if (IsZero(fx)) {
        const int r = Accept(x, direction, twoWays, resume);
        if (failed_) return failed_;
        if (r == kSwitch || r == kFull || r == kStop) return 0;
    }
    BcdReal slope = Finite(fx) ? SlopeAt(x, fx, direction) : Zero();
    BcdReal step = IsZero(x) ? Pow10(-2) : Div(Abs(x), Int(100));
    const BcdReal turn = HalfTurn(angle_);
    const int maxExp = type_ == kCasNumTypeTrig ? 7 : 10;
    bool last = false;
    int turns = 0, rootsSeen = *count_;
    while (!last) {
        if (const int brk = HostPollBreak()) return brk;
        if (evaluations_ > kMaxEvaluations) return kTooLong;
        if (Exponent(x) > maxExp && !IsZero(x)) break;
        // Periodic equations are stepped finely enough to see every period.
        if (type_ == kCasNumTypeTrig) {
            BcdReal cap = Div(turn, Int(8));
            const BcdReal far = Div(Abs(x), Int(50));
            if (Less(cap, far)) cap = far;
            if (Less(cap, step)) step = cap;
        }
        BcdReal xn = direction == 0 ? Add(x, step) : Sub(x, step);
        if ((direction == 0 && !Less(xn, bound)) || (direction == 1 && !Less(bound, xn))) {
            xn = bound;
            last = true;
        }
        BcdReal fn{};
        if (F(xn, &fn) != 0) return failed_;
        bool stop = false;
        if (!Finite(fn)) {
            if (Finite(fx)) {
                // The domain ends inside the step: find its edge.
                BcdReal a = x, b = xn;
                for (int n = 0; n < kEdgeHalvings; ++n) {
                    const BcdReal m = Add(a, Div(Sub(b, a), Int(2)));
                    BcdReal fm{};
                    if (F(m, &fm) != 0) return failed_;
                    if (Finite(fm)) a = m;
                    else b = m;
                }
                BcdReal fa{};
                if (F(a, &fa) != 0) return failed_;
                if (Finite(fa) && IsZero(fa)) {
                    const int r = Accept(a, direction, twoWays, resume);
                    if (failed_) return failed_;
                    if (r == kSwitch || r == kFull || r == kStop) return 0;
                }
            }
            // Across a stretch without values the step grows.
            if (!Finite(fx) && Exponent(step) < 100) step = Mul(step, Int(2));
            x = xn;
            fx = fn;
            continue;
        }
        if (!Finite(fx)) {
            // Coming back into the domain: start again at its edge.
            BcdReal a = xn, b = x;
            for (int n = 0; n < kEdgeHalvings; ++n) {
                const BcdReal m = Add(a, Div(Sub(b, a), Int(2)));
                BcdReal fm{};
                if (F(m, &fm) != 0) return failed_;
                if (Finite(fm)) a = m;
                else b = m;
            }
            BcdReal fa{};
            if (F(a, &fa) != 0) return failed_;
            if (Finite(fa) && !Equal(a, xn)) {
                xn = a;
                fn = fa;
                last = false;
            }
            step = IsZero(xn) ? Pow10(-2) : Div(Abs(xn), Int(100));
            x = xn;
            fx = fn;
            slope = SlopeAt(x, fx, direction);
            if (IsZero(fx)) {
                const int r = Accept(x, direction, twoWays, resume);
                if (failed_) return failed_;
                if (r == kSwitch || r == kFull || r == kStop) return 0;
            }
            continue;
        }
        const BcdReal slopeN = SlopeAt(xn, fn, direction);
        if (failed_) return failed_;
        if (IsZero(fn)) {
            const int r = Accept(xn, direction, twoWays, resume);
            if (failed_) return failed_;
            stop = r == kSwitch || r == kFull || r == kStop;
        } else if (!IsZero(fx) && Negative(fx) != Negative(fn)) {
            if (const int code = Refine(x, fx, xn, fn, direction, twoWays, resume, &stop))
                return code;
        } else if (!IsZero(fx) && Finite(slope) && Finite(slopeN)) {
            // Rising along the walk at each end (the slope's sign, turned
            // round in the downward walk).
            const bool risePrev = Positive(slope) != (direction == 1);
            const bool riseCur = Positive(slopeN) != (direction == 1);
            const bool positive = Positive(fn);
            if ((!positive && risePrev && !riseCur) || (positive && !risePrev && riseCur)) {
                if (const int code = Turning(x, xn, direction, twoWays, resume, &stop))
                    return code;
            }
        }
        if (stop) return 0;
        if (*count_ != rootsSeen) {
            rootsSeen = *count_;
            turns = 0;
        } else if (Finite(slope) && Finite(slopeN) && !IsZero(slope) && !IsZero(slopeN) &&
                   Positive(slope) != Positive(slopeN) && ++turns > kMaxTurnsWithoutRoot) {
            break;
        }
        // The step follows the change of the slope.
        if (Finite(slope) && Finite(slopeN)) {
            BcdReal r = IsZero(slope) ? Zero() : Div(Sub(slopeN, slope), slope);
            if (!Finite(r)) r = Int(1000);
            const BcdReal ar = Abs(r);
            const bool big = !Less(step, Scaled(1, -1));
            if (Less(ar, Scaled(1, -1))) {
                if (Exponent(step) < 100) step = Mul(step, Int(2));
            } else if (Less(ar, Int(1))) {
                if (Exponent(step) < 100) step = Mul(step, Int(type_ == kCasNumTypeTrig ? 2 : 4));
            } else if (big) {
                step = Div(step, Int(Less(ar, Int(1000)) ? 2 : 4));
            }
            // Never slower than a hundredth of the distance from zero, so a
            // walk reaches its end within the evaluation budget.
            const BcdReal floor = Div(Abs(xn), Int(100));
            if (Less(step, floor)) step = floor;
            // Approaching zero: no step beyond the Newton distance.
            const bool approaching = Positive(fn) != (Positive(slopeN) != (direction == 1));
            if (approaching && !IsZero(slopeN)) {
                const BcdReal newton = Abs(Div(fn, slopeN));
                if (Less(newton, step)) step = Less(newton, Pow10(-2)) ? Pow10(-2) : newton;
            }
        }
        x = xn;
        fx = fn;
        slope = slopeN;
    }
    if (*count_ == found && !failed_) {
        // Nothing on this side: one Newton search with every start value.
        BcdReal root{};
        if (CoreBetween(0, from, bound, from, &root) == 0 && Exponent(root) <= 19) {
            Accept(root, direction, twoWays, resume);
        }
    }
    return failed_;
}

int Search::IntScan(const BcdReal& lower, const BcdReal& upper) {
    BcdReal lo = lower;
    if (Less(lo, Zero())) lo = Zero();
    // The last integer within the bounds (the next one above would lie
    // outside them).
    BcdReal top = upper;
    if (Finite(top)) BcdIntFloor(top);
    int first = 0, last = kIntScanTop;
    {
        BcdReal t = Neg(lo);
        BcdIntFloor(t);
        std::int32_t v = 0;
        if (BcdToIntChecked(Neg(t), v) == 0) first = v;
        if (Finite(top) && BcdToIntChecked(top, v) == 0 && v < last) last = v;
    }
    // One integer: 1 when the value is exactly 0 (the root), -1 on an
    // evaluation error; a value below 1E-9 in magnitude is remembered.
    int bestN = -1;
    BcdReal best{};
    auto at = [&](int n, BcdReal* v, bool* finite) {
        if (F(Int(n), v) != 0) return -1;
        *finite = Finite(*v);
        if (!*finite) return 0;
        if (IsZero(*v)) {
            roots_[(*count_)++] = Int(n);
            return 1;
        }
        if (Exponent(*v) < -9 && (bestN < 0 || Less(Abs(*v), best))) {
            bestN = n;
            best = Abs(*v);
        }
        return 0;
    };
    auto oneByOne = [&](int from, int to) {
        BcdReal v{};
        bool finite = true;
        for (int n = from; n <= to; ++n)
            if (const int r = at(n, &v, &finite)) return r;
        return 0;
    };
    // The first integers one by one, then blocks judged by their ends.
    constexpr int kOneByOne = 64;
    constexpr int kBlock = 32;
    int code = oneByOne(first, std::min(last, first + kOneByOne - 1));
    for (int a = first + kOneByOne - 1; code == 0 && a < last; a += kBlock) {
        const int b = std::min(a + kBlock, last);
        BcdReal va{}, vb{};
        bool fa = true, fb = true;
        if ((code = at(a, &va, &fa)) != 0 || (code = at(b, &vb, &fb)) != 0) break;
        if (!fa && !fb) continue;
        const bool ordinary = fa && fb && Exponent(va) >= -9 && Exponent(vb) >= -9;
        if (!ordinary) {
            code = oneByOne(a + 1, b - 1);
            continue;
        }
        if (Negative(va) == Negative(vb)) continue;
        // Integer bisection of the sign change.
        int lo = a, hi = b;
        const bool loNegative = Negative(va);
        while (code == 0 && hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            BcdReal vm{};
            bool fm = true;
            if ((code = at(mid, &vm, &fm)) != 0) break;
            if (!fm) {
                code = oneByOne(lo + 1, hi - 1);
                break;
            }
            if (Negative(vm) == loNegative)
                lo = mid;
            else
                hi = mid;
        }
    }
    if (code < 0) return failed_;
    if (code > 0) return 0;
    if (bestN < 0) return kCantSolve;
    roots_[(*count_)++] = Int(bestN);
    return 0;
}

int Search::Run(const BcdReal& lower, const BcdReal& upper, const BcdReal& start) {
    if (Less(upper, lower)) return kDomain;
    lower_ = lower;
    upper_ = upper;
    start_ = Finite(start) ? start : Zero();
    if (Less(start_, lower_)) start_ = lower_;
    if (Less(upper_, start_)) start_ = upper_;
    *count_ = 0;
    if (Equal(lower_, upper_)) {
        BcdReal v{};
        if (F(start_, &v) != 0) return failed_;
        if (!Finite(v)) return 0;
        if (!IsZero(v)) return kCantSolve;
        roots_[(*count_)++] = start_;
        return 0;
    }
    const bool upOnly = !Negative(lower_) || IsZero(lower_);
    const bool downOnly = Negative(upper_);
    const bool twoWays = !upOnly && !downOnly;
    BcdReal resume = start_;
    if (!downOnly) {
        if (const int code = Walk(0, start_, upper_, twoWays, &resume)) return code;
    }
    if (!upOnly && *count_ < kCasNumMaxRoots) {
        if (const int code = Walk(1, start_, lower_, twoWays, &resume)) return code;
    }
    for (const BcdReal* end : {&lower_, &upper_}) {
        bool finite = true;
        if (Finite(*end) && !Listed(*end) && *count_ < kCasNumMaxRoots && Holds(*end, &finite))
            roots_[(*count_)++] = *end;
    }
    if (failed_) return failed_;
    if (*count_ == 0 && type_ == kCasNumTypeDiscrete) return IntScan(lower_, upper_);
    return *count_ == 0 ? kCantSolve : 0;
}

}  // namespace

int CasNumSolve(const std::uint8_t* left, const std::uint8_t* right, const std::uint8_t* var,
                const BcdReal& lower, const BcdReal& upper, int angleUnit, int complexSetting,
                const BcdReal& start, BcdReal roots[kCasNumMaxRoots], int* count,
                const CasNumSolveControl& control, int type) {
    int& running = CasGlobals().modes.numericSolve;
    running = 1;
    const int savedAngle = OsGetSetupFlag(kFlagAngleUnit);
    const int savedComplex = OsGetSetupFlag(kFlagComplex);
    const bool change = savedAngle != angleUnit || savedComplex != complexSetting;
    if (change) CasNumSetModes(angleUnit, complexSetting);
    const ScopeExit restore([&] {
        if (change) CasNumSetModes(savedAngle, savedComplex);
        running = 0;
    });
    *count = 0;
    Search search(left, right, var, control, type, angleUnit, roots, count);
    const int code = search.Run(lower, upper, start);
    CasSolveGlobals().numSolveEvaluations = search.TotalEvaluations();
    return code;
}

}  // namespace tl
