// The numeric engines of G-Solve: the root scan with its Newton refinement
// (Root, Intersect, x-Cal) and the extremum scan (Max, Min), on decimal
// reals, with the formulas compiled once per search.
#include <cstdlib>
#include <string>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_graph_fn.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_numeric_solver.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "base/mb_string.h"
#include "gui/gui_edit_keys.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/bcd_text.h"
#include "os/os_busy.h"

namespace tl {

namespace {

namespace EditKey = GuiEditKeys::Key;

constexpr int kIntersect = 3064;
constexpr int kXCal = 3067;
constexpr int kMax = 3061;
constexpr int kNewtonIterations = 100;
constexpr int kHalvings = 9;
constexpr int kDampings = 30;
constexpr int kDampingPasses = 50;
constexpr int kBracketSteps = 32;
// A scan that cannot reach its bound (a step lost to rounding) still ends.
constexpr long kScanLimit = 1L << 20;

BcdReal Abs(BcdReal a) {
    BcdAbs(a);
    return a;
}

BcdReal Half(const BcdReal& a) {
    return num::Div(a, GrfRealInt(2));
}

// 10^n.
BcdReal Pow10(int n) {
    BcdReal r = GrfRealInt(1);
    BcdScalePow10(r, std::int16_t(n));
    return r;
}

BcdReal Undefined() {
    BcdReal r{};
    BcdSetUndefined(r);
    return r;
}

// x becomes 0 when it lies more than 8 decimal places below the reference.
BcdReal Snap(const BcdReal& x, const BcdReal& reference) {
    if (GrfIsFinite(x) && !GrfIsZero(x) && !GrfIsZero(reference) &&
        BcdGetExponent(x) < BcdGetExponent(reference) - 8)
        return GrfRealInt(0);
    return x;
}

BcdReal RoundedTo(BcdReal x, int digits) {
    // The rounding keeps one digit fewer than it is asked for.
    if (BcdRoundSignificant(x, std::uint16_t(digits + 1)) != 0) BcdSetUndefined(x);
    return x;
}

BcdReal Step(const BcdReal& start, std::int64_t k, const BcdReal& step) {
    return num::Add(start, num::Mul(GrfRealInt(std::int32_t(k)), step));
}

// The item's formula in its compiled form, compiled once when it has none:
// the searches evaluate it at single values only.
const std::uint8_t* CompiledFormOf(GraphItem& item, int& code) {
    code = item.Stored ? 0 : item.Compile();
    return item.Stored.get();
}

// The list element of a session graph: from 1 for list items, 0 otherwise.
int ListIndexOf(const GraphItem& item, int subItem) {
    return (item.Flags & GrfItemFlag::kList) ? subItem : 0;
}

int EvalGraph(const GraphItem& item, const std::uint8_t* stored, int listIndex,
              const BcdReal& v, BcdReal& out) {
    if (item.Flags & GrfItemFlag::kVarX)
        return GraphItem::EvalStored(out, v, listIndex, stored, "x");
    if (item.Flags & GrfItemFlag::kVarY)
        return GraphItem::EvalStored(out, v, listIndex, stored, "y");
    return GraphItem::EvalStoredTheta(out, v, listIndex, stored);
}

// The function a root search solves, G(v): f(v), f1(v) - f2(v) or
// f(v) - target.
class GrfSolveFunction {
public:
    GrfSolveFunction(const GraphController& c, int command, const BcdReal& target,
                     const std::uint8_t* compiled1, const std::uint8_t* compiled2)
        : command_(command), target_(target), compiled1_(compiled1), compiled2_(compiled2) {
        const GrfPlotSession& s = *c.Session;
        item1_ = c.Items[s.Item1];
        list1_ = ListIndexOf(*item1_, s.SubItem1);
        if (command == kIntersect) {
            item2_ = c.Items[s.Item2];
            list2_ = ListIndexOf(*item2_, s.SubItem2);
        }
    }

    int At(const BcdReal& v, BcdReal& g) const {
        if (const int code = EvalGraph(*item1_, compiled1_, list1_, v, g)) return code;
        if (command_ == kIntersect) {
            BcdReal g2{};
            if (const int code = EvalGraph(*item2_, compiled2_, list2_, v, g2)) return code;
            g = num::Sub(g, g2);
        } else if (command_ == kXCal) {
            g = num::Sub(g, target_);
        }
        return 0;
    }
    int F1(const BcdReal& v, BcdReal& out) const {
        return EvalGraph(*item1_, compiled1_, list1_, v, out);
    }
    int F2(const BcdReal& v, BcdReal& out) const {
        return EvalGraph(*item2_, compiled2_, list2_, v, out);
    }

private:
    int command_;
    BcdReal target_;
    const std::uint8_t* compiled1_;
    const std::uint8_t* compiled2_;
    const GraphItem* item1_ = nullptr;
    const GraphItem* item2_ = nullptr;
    int list1_ = 0;
    int list2_ = 0;
};

bool OfX(const GrfPlotSession& s) {
    return (s.ItemFlags & (GrfItemFlag::kVarX | GrfItemFlag::kVarY)) != 0;
}

// Central difference of G at x: Undefined where a value is no number.
int CentralSlope(const GrfSolveFunction& g, const BcdReal& x, BcdReal& slope) {
    const BcdReal d = GrfNumericDelta(x);
    if (!GrfIsFinite(d)) {
        slope = Undefined();
        return 0;
    }
    BcdReal p{}, m{};
    if (const int code = g.At(num::Add(x, d), p)) return code;
    if (const int code = g.At(num::Sub(x, d), m)) return code;
    if (!GrfIsFinite(p) || !GrfIsFinite(m)) {
        slope = Undefined();
        return 0;
    }
    slope = num::Div(num::Sub(p, m), num::Mul(GrfRealInt(2), d));
    return 0;
}

}  // namespace

BcdReal GrfNumericSolver::SearchBound(int command, int direction) const {
    const bool ofX = c_.Session ? OfX(*c_.Session) : true;
    const bool right = direction == EditKey::kRight;
    BcdReal bound =
        ofX ? c_.View[right ? kGrfXMax : kGrfXMin] : c_.View[right ? kGrfTMax : kGrfTMin];
    if (command == kIntersect) {
        if (GrfLess(bound, c_.View[kGrfXMin])) bound = c_.View[kGrfXMin];
        if (GrfGreater(bound, c_.View[kGrfXMax])) bound = c_.View[kGrfXMax];
    }
    return bound;
}

bool GrfNumericSolver::SameResult(const BcdReal& a, const BcdReal& b) {
    if (!GrfIsFinite(a) || !GrfIsFinite(b)) return false;
    if (GrfIsZero(a)) return GrfIsZero(b);
    return GrfLess(Abs(num::Div(num::Sub(a, b), a)), Pow10(-6));
}

namespace {

// The scan's sense: towards larger values for 609 with a positive step or
// 608 with a negative one.
struct ScanSense {
    bool larger;
    // a lies beyond b in the scan direction; a previous result that is no
    // number is passed by anything.
    bool Beyond(const BcdReal& a, const BcdReal& b) const {
        if (!GrfIsFinite(b)) return true;
        return larger ? GrfGreater(a, b) : GrfLess(a, b);
    }
};

ScanSense SenseOf(int direction, const BcdReal& step) {
    return ScanSense{(direction == EditKey::kRight) != GrfIsNegative(step)};
}

int SignState(const BcdReal& g) {
    if (!GrfIsFinite(g)) return -1;
    return GrfIsNegative(g) ? 1 : 0;
}

bool InBand(const BcdReal& g, const BcdReal& halfBand) {
    return GrfIsFinite(g) && GrfLess(Abs(g), halfBand);
}

}  // namespace

int GrfNumericSolver::SolveRootScan(int direction, const BcdReal& target, BcdReal& cursor,
                                    BcdReal& lastX, int command) {
    if (!c_.Session || c_.Session->Item1 < 0 || c_.Session->Item1 >= c_.ItemCount)
        return kCasNotFound;
    if (command == kIntersect && (c_.Session->Item2 < 0 || c_.Session->Item2 >= c_.ItemCount))
        return kCasNotFound;
    OsBusyBegin();
    int code = 0;
    const std::uint8_t* c1 = CompiledFormOf(*c_.Items[c_.Session->Item1], code);
    if (code) return code;
    const std::uint8_t* c2 =
        command == kIntersect ? CompiledFormOf(*c_.Items[c_.Session->Item2], code) : nullptr;
    if (code) return code;
    const GrfSolveFunction g(c_, command, target, c1, c2);

    const bool ofX = OfX(*c_.Session);
    const BcdReal step = ofX ? c_.View[kGrfXDot] : c_.View[kGrfTStep];
    const BcdReal halfBand = Half(ofX ? c_.View[kGrfYDot] : Abs(c_.View[kGrfTStep]));
    const ScanSense sense = SenseOf(direction, step);
    const bool right = direction == EditKey::kRight;
    const BcdReal x0 = cursor;
    const BcdReal bound = SearchBound(command, direction);
    if (command == kIntersect && sense.Beyond(x0, bound)) return kCasNotFound;

    auto accepts = [&](const BcdReal& x) {
        return !GrfEqual(x, lastX) && sense.Beyond(x, lastX) && !SameResult(x, lastX);
    };
    std::int64_t k = right ? 0 : 1;
    BcdReal x = Snap(Step(x0, k, step), step);
    BcdReal gx{};
    if (const int code = g.At(x, gx)) return code;
    if (GrfIsZero(gx) && accepts(x)) {
        lastX = x;
        return 0;
    }
    int s = SignState(gx);
    for (long n = 0; n < kScanLimit; ++n) {
        const BcdReal xp = x, gp = gx;
        k += right ? 1 : -1;
        x = Snap(Step(x0, k, step), step);
        if (sense.Beyond(x, bound)) {
            cursor = xp;
            return kCasNotFound;
        }
        if (const int code = g.At(x, gx)) return code;
        if (GrfIsZero(gx) && accepts(x)) {
            if (right) cursor = xp;
            lastX = x;
            return 0;
        }
        const int state = SignState(gx);
        const bool changed = state != s;
        s = state;
        if (changed || InBand(gx, halfBand) || InBand(gp, halfBand)) {
            const int refined = RefineRoot(direction, xp, target, lastX, command, c1, c2);
            if (refined == kCasNotFound || refined == kCasCantSolve) continue;
            if (right) cursor = xp;
            return refined;
        }
    }
    return kCasNotFound;
}

int GrfNumericSolver::RefineRoot(int direction, const BcdReal& start, const BcdReal& target,
                                 BcdReal& lastX, int command, const std::uint8_t* compiled1,
                                 const std::uint8_t* compiled2) {
    const bool ofX = c_.Session && OfX(*c_.Session);
    const BcdReal step = ofX ? c_.View[kGrfXDot] : c_.View[kGrfTStep];
    const ScanSense sense = SenseOf(direction, step);
    const BcdReal width = Abs(step);
    const BcdReal lo = sense.larger ? start : num::Sub(start, width);
    const BcdReal hi = sense.larger ? num::Add(start, width) : start;
    const BcdReal signedStep = direction == EditKey::kRight ? step : num::Sub(GrfRealInt(0), step);
    const BcdReal starts[3] = {start, num::Add(start, Half(signedStep)), num::Add(start, signedStep)};
    for (const BcdReal& from : starts) {
        BcdReal x = from;
        const int code = NewtonSolve(lo, hi, x, target, command, compiled1, compiled2);
        if (code == kCasNotFound) continue;
        if (code != 0) return code;
        if (sense.Beyond(x, lastX) && !GrfEqual(x, lastX) && !SameResult(x, lastX)) {
            lastX = x;
            return 0;
        }
    }
    return kCasNotFound;
}

int GrfNumericSolver::NewtonSolve(const BcdReal& lo, const BcdReal& hi, BcdReal& x,
                                  const BcdReal& target, int command, const std::uint8_t* compiled1,
                                  const std::uint8_t* compiled2) {
    const GrfSolveFunction g(c_, command, target, compiled1, compiled2);
    const bool ofX = c_.Session && OfX(*c_.Session);
    const BcdReal d = GrfNumericDelta(ofX ? c_.View[kGrfXDot] : c_.View[kGrfTStep]);
    auto slopeAt = [&](const BcdReal& v, BcdReal& out) {
        if (command == kIntersect) return IntersectSlope(out, v, compiled1, compiled2);
        return CentralSlope(g, v, out);
    };
    auto less = [](const BcdReal& a, const BcdReal& b) { return GrfLess(Abs(a), Abs(b)); };

    BcdReal x0 = x, g0{}, s0{};
    if (const int code = g.At(x0, g0)) return code;
    if (const int code = slopeAt(x0, s0)) return code;
    int outcome = 0;
    bool done = GrfIsZero(g0);
    if (done) outcome = 1;
    int halvings = 0, dampings = 0;
    auto restart = [&](const BcdReal& x1, const BcdReal& g1) {
        x0 = x1;
        g0 = g1;
        return slopeAt(x0, s0);
    };
    for (int iteration = 0; !done && iteration < kNewtonIterations; ++iteration) {
        BcdReal x1 = num::Sub(x0, num::Div(g0, s0)), g1{};
        if (const int code = g.At(x1, g1)) return code;
        if (!GrfIsFinite(g1) && GrfIsFinite(x1)) {
            if (++halvings > kHalvings) {
                outcome = -2;
                break;
            }
            for (int i = 0; i < kHalvings && !GrfIsFinite(g1); ++i) {
                x1 = RoundedTo(Half(num::Add(x1, x0)), 5);
                if (const int code = g.At(x1, g1)) return code;
            }
            if (!GrfIsFinite(g1)) {
                outcome = -2;
                break;
            }
            if (const int code = restart(x1, g1)) return code;
            continue;
        }
        if (!GrfIsFinite(x1) || !(GrfLess(lo, x1) || GrfEqual(lo, x1)) ||
            !(GrfLess(x1, hi) || GrfEqual(x1, hi))) {
            if (GrfIsFinite(x1)) return kCasNotFound;
            outcome = -1;
            break;
        }
        if (GrfIsZero(g1)) {
            x0 = x1;
            outcome = 1;
            break;
        }
        const BcdReal scale = GrfIsZero(x0) ? Pow10(-15) : x0;
        if (GrfLess(Abs(num::Div(num::Sub(x1, x0), scale)), Pow10(-10))) {
            x0 = x1;
            outcome = 2;
            break;
        }
        BcdReal s1{};
        if (const int code = slopeAt(x1, s1)) return code;
        if (less(g1, g0)) {
            BcdReal atZero{};
            if (GrfLess(Abs(x1), d)) {
                if (const int code = g.At(GrfRealInt(0), atZero)) return code;
                if (GrfIsZero(atZero)) {
                    x0 = GrfRealInt(0);
                    outcome = 3;
                    break;
                }
            }
            x0 = x1;
            g0 = g1;
            s0 = s1;
            continue;
        }
        if (!GrfIsFinite(s1) || GrfIsNegative(s0) != GrfIsNegative(s1) || ++dampings > kDampingPasses) {
            outcome = -2;
            break;
        }
        bool improved = false;
        for (int i = 0; i < kDampings && !improved; ++i) {
            x1 = num::Add(x0, num::Div(num::Sub(x1, x0), GrfRealInt(3)));
            if (const int code = g.At(x1, g1)) return code;
            improved = less(g1, g0);
        }
        if (!improved) {
            outcome = -2;
            break;
        }
        if (const int code = restart(x1, g1)) return code;
    }

    // Finishing: prefer an exact zero at 0 or at a short rounding of x.
    x = x0;
    auto inRange = [&](const BcdReal& v) {
        return GrfIsFinite(v) && !GrfLess(v, lo) && !GrfGreater(v, hi) ? 0 : kCasNotFound;
    };
    bool roundingStep = false;
    BcdReal gv{};
    if (GrfLess(Abs(x), d)) {
        if (const int code = g.At(GrfRealInt(0), gv)) return code;
        if (GrfIsZero(gv)) {
            x = GrfRealInt(0);
            outcome += 3;
        } else if (!GrfIsFinite(gv)) {
            roundingStep = true;
        }
    }
    if (!roundingStep) {
        for (const int digits : {6, 11}) {
            const BcdReal r = RoundedTo(x, digits);
            if (!GrfIsFinite(r)) continue;
            if (const int code = g.At(r, gv)) return code;
            if (!GrfIsFinite(gv)) {
                roundingStep = true;
                break;
            }
            if (GrfIsZero(gv)) {
                x = r;
                outcome += 6;
                break;
            }
        }
    }
    if (!roundingStep && outcome > 0) return inRange(x);
    BcdReal whole = num::Add(x, GrfReal("0.5"));
    BcdIntFloor(whole);
    if (const int code = g.At(whole, gv)) return code;
    if (GrfIsZero(gv)) {
        x = whole;
        return inRange(x);
    }
    return outcome != 0 ? kCasNotFound : kCasCantSolve;
}

int GrfNumericSolver::IntersectSlope(BcdReal& out, const BcdReal& x, const std::uint8_t* compiled1,
                                     const std::uint8_t* compiled2) {
    const GrfSolveFunction g(c_, kIntersect, BcdReal{}, compiled1, compiled2);
    out = Undefined();
    auto errorOk = [&](int code, const BcdReal& value) {
        out = value;
        return code == 3 || code == 17 || code == 29 ? 0 : code;
    };
    BcdReal a{}, b{};
    if (const int code = g.F1(x, a)) return errorOk(code, a);
    if (const int code = g.F2(x, b)) return errorOk(code, b);
    if (!GrfIsFinite(a) || !GrfIsFinite(b)) return 0;
    const BcdReal d = GrfNumericDelta(x);
    BcdReal plus{}, minus{};
    if (const int code = g.At(num::Add(x, d), plus)) return errorOk(code, plus);
    if (const int code = g.At(num::Sub(x, d), minus)) return errorOk(code, minus);
    if (!GrfIsFinite(plus) || !GrfIsFinite(minus)) return 0;
    out = num::Div(num::Sub(plus, minus), num::Mul(GrfRealInt(2), d));
    return 0;
}

int GraphItem::ComputeSlope(GrfPlotSession& s, int listIndex) {
    const bool ofY = (Flags & GrfItemFlag::kVarY) != 0;
    auto publish = [&](int code) {
        GrfWriteCodeNumber(GrfSysVar::kXc, s.X);
        GrfWriteCodeNumber(GrfSysVar::kYc, s.Y);
        return code;
    };
    s.Aux = Undefined();
    s.InvSlope = Undefined();
    if (!GrfIsFinite(s.X) || !GrfIsFinite(s.Y)) return publish(0);
    if (s.Command == GrfCommand::kTangent) {
        // A tangent needs a derivative at the point itself: a corner or a
        // pole has none, whatever the central difference says.
        MbString display;
        GrfStrDetokenize(display, MbString(Text.c_str()));
        char value[kBcdTextCapacity] = {};
        BcdToTextNormalZ(ofY ? s.Y : s.X, value);
        std::string result;
        const std::string text = std::string("diff(") + (display.Text() ? display.Text() : "") +
                                 (ofY ? ",y,1," : ",x,1,") + value + ")";
        if (GrfEvaluateText(text, result) == 0 && result == "Undefined") return publish(27);
    }
    if (!Stored)
        if (const int code = Compile()) return publish(code);
    const BcdReal v = ofY ? s.Y : s.X;
    const BcdReal d = GrfNumericDelta(v);
    BcdReal p{}, m{};
    const char* variable = ofY ? "y" : "x";
    for (auto [at, out] : {std::pair{num::Add(v, d), &p}, std::pair{num::Sub(v, d), &m}}) {
        if (const int code = EvalStored(*out, at, listIndex, Stored.get(), variable)) {
            s.Aux = *out;
            return publish(code == 3 || code == 17 || code == 29 ? 0 : code);
        }
    }
    if (!GrfIsFinite(p) || !GrfIsFinite(m)) return publish(0);
    const BcdReal rise = num::Sub(p, m), run = num::Mul(GrfRealInt(2), d);
    s.Aux = ofY ? num::Div(run, rise) : num::Div(rise, run);
    s.InvSlope = ofY ? num::Div(rise, run) : num::Div(run, rise);
    return publish(0);
}

namespace {

// 4 better, 1 equal, 2 worse, 240 not comparable.
int Better(const BcdReal& a, const BcdReal& b, bool max) {
    if (!GrfIsFinite(a) || !GrfIsFinite(b)) return 240;
    if (GrfEqual(a, b)) return 1;
    return (max ? GrfGreater(a, b) : GrfLess(a, b)) ? 4 : 2;
}

}  // namespace

int GrfNumericSolver::ScanExtremum(int command, int direction, BcdReal& cursor, BcdReal& lastX) {
    if (!c_.Session || c_.Session->Item1 < 0 || c_.Session->Item1 >= c_.ItemCount)
        return kCasNotFound;
    OsBusyBegin();
    GraphItem& item = *c_.Items[c_.Session->Item1];
    int compileCode = 0;
    const std::uint8_t* compiled = CompiledFormOf(item, compileCode);
    if (compileCode) return compileCode;
    const int listIndex = ListIndexOf(item, c_.Session->SubItem1);
    auto f = [&](const BcdReal& v, BcdReal& out) {
        return EvalGraph(item, compiled, listIndex, v, out);
    };
    const bool max = command == kMax;
    const bool right = direction == EditKey::kRight;
    const BcdReal& xdot = c_.View[kGrfXDot];
    const BcdReal h = Half(xdot);
    const BcdReal limit = SearchBound(command, direction);
    auto beyondLimit = [&](const BcdReal& v) {
        return right ? GrfGreater(v, limit) : GrfLess(v, limit);
    };

    BcdReal x0 = cursor;
    std::int64_t k = 0;
    BcdReal xa{}, ya{}, xb{}, yb{};
    int trend = 0;
    auto startPair = [&]() -> int {
        k = 0;
        xa = Snap(x0, xdot);
        if (const int code = f(xa, ya)) return code;
        k += right ? 1 : -1;
        xb = Snap(Step(x0, k, h), xdot);
        if (const int code = f(xb, yb)) return code;
        trend = Better(yb, ya, max);
        return 0;
    };
    if (const int code = startPair()) return code;
    for (long n = 0; n < kScanLimit; ++n) {
        k += right ? 1 : -1;
        const BcdReal xc = Snap(Step(x0, k, h), xdot);
        if (beyondLimit(xc)) {
            cursor = xb;
            return kCasNotFound;
        }
        BcdReal yc{};
        if (const int code = f(xc, yc)) return code;
        if (trend == 2 || trend == 240) {
            trend = Better(yc, yb, max);
            xa = xb, ya = yb, xb = xc, yb = yc;
            continue;
        }
        const int next = Better(yc, yb, max);
        if (next == 4 || next == 240) {
            xa = xb, ya = yb, xb = xc, yb = yc;
            continue;
        }
        // A turning point lies in [xa, xc] around xb.
        auto skip = [&]() -> int {
            x0 = xb;
            return startPair();
        };
        BcdReal lo = xa, mid = xb, hi = xc, ylo = ya, ymid = yb, yhi = yc;
        BcdReal xab = Half(num::Add(lo, mid)), xbc = Half(num::Add(mid, hi)), yab{}, ybc{};
        if (const int code = f(xab, yab)) return code;
        if (const int code = f(xbc, ybc)) return code;
        const bool flat = GrfEqual(yab, ylo) || GrfEqual(ybc, yhi);
        const bool behind = GrfIsFinite(lastX) && (right ? GrfLess(xa, lastX) : GrfGreater(xa, lastX));
        if (flat || behind) {
            if (const int code = skip()) return code;
            continue;
        }
        cursor = xb;
        bool finite = true;
        for (int i = 0; i < kBracketSteps && finite; ++i) {
            if (Better(ybc, ymid, max) == 4) {
                lo = mid, ylo = ymid, mid = xbc, ymid = ybc;
            } else if (Better(yab, ymid, max) == 4) {
                hi = mid, yhi = ymid, mid = xab, ymid = yab;
            } else {
                lo = xab, ylo = yab, hi = xbc, yhi = ybc;
            }
            xab = Half(num::Add(lo, mid));
            xbc = Half(num::Add(mid, hi));
            if (const int code = f(xab, yab)) return code;
            if (const int code = f(xbc, ybc)) return code;
            finite = GrfIsFinite(yab) && GrfIsFinite(ybc) && GrfIsFinite(ymid);
        }
        if (!finite) {
            if (const int code = skip()) return code;
            continue;
        }
        // The candidate is taken where its slope vanishes, or is at least
        // not steep (which rejects jumps and poles).
        GrfPlotSession probe = *c_.Session;
        auto slopeOf = [&](const BcdReal& candidate, bool& ok) -> int {
            probe.X = candidate;
            BcdReal y{};
            ok = false;
            if (const int code = f(candidate, y)) return code;
            if (!GrfIsFinite(y)) return 0;
            probe.Y = y;
            ok = true;
            return item.ComputeSlope(probe, listIndex);
        };
        const BcdReal& xs = mid;
        BcdReal taken{};
        bool found = false, ok = false;
        auto tryFlat = [&](const BcdReal& candidate) -> int {
            if (found || !GrfIsFinite(candidate)) return 0;
            if (const int code = slopeOf(candidate, ok)) return code;
            if (ok && GrfIsZero(probe.Aux)) taken = candidate, found = true;
            return 0;
        };
        if (GrfLess(Abs(xs), Pow10(-13)))
            if (const int code = tryFlat(GrfRealInt(0))) return code;
        for (const int digits : {6, 11})
            if (const int code = tryFlat(RoundedTo(xs, digits))) return code;
        if (!found) {
            if (const int code = slopeOf(xs, ok)) return code;
            if (ok && GrfIsFinite(probe.Aux) &&
                (GrfIsZero(probe.Aux) || BcdGetExponent(probe.Aux) <= 5))
                taken = xs, found = true;
        }
        if (found) {
            lastX = taken;
            return 0;
        }
        if (const int code = skip()) return code;
    }
    return kCasNotFound;
}

}  // namespace tl
