#include "apps/diffeq/deq_solver.h"

#include "algebra/text/expr_ref.h"
#include "apps/diffeq/deq_cash_karp.h"
#include "base/host_services.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

BcdValue Int(std::int32_t n) {
    return BcdValue::BcdValFromInt(n);
}

// n / 10^k.
BcdValue Scaled(std::int32_t n, int k) {
    BcdValue v = Int(n);
    BcdScalePow10(v.Real(), static_cast<std::int16_t>(-k));
    return v;
}

BcdValue Slot(const RealArray& a, std::int32_t i) {
    BcdValue v;
    a.Get(i, v);
    return v;
}

int SignOf(const BcdValue& v) {
    if (v > 0) return 1;
    if (v < 0) return -1;
    return 0;
}

// The algebra's three-valued |v| <= 1; undecided counts as true.
bool AtMostOne(const BcdValue& v) {
    return ExprRef::ExprRefFromValue(BcdValAbs(v)).IsLessEqualInt(1).value != ExprTruth::kFalse;
}

void Sized(RealArray& a, std::int32_t n) {
    a.Clear();
    a.Resize(n);
}

}  // namespace

bool DeqIsNonFinite(const BcdValue& v) {
    return (v.Real().b[0] >> 4) != 0;
}

BcdValue DeqUndefined() {
    BcdValue v;
    v.BcdValSetKind(0);
    return v;
}

DeqSolver::DeqSolver()
    : horizontalRange(Int(0), Int(1)), verticalRange(Int(0), Int(1)) {}

void DeqSolver::AddEquation(const ExprRef& rhs) {
    auto entry = std::make_unique<DeqEquation>();
    entry->SetExpression(rhs);
    entry->SetOn(true);
    equations.SetItem(equations.Count(), std::move(entry));
}

void DeqSolver::AddVariable(const MbString& name) {
    ExprRef handle;
    handle.SetName(name);
    auto entry = std::make_unique<DeqEquation>();
    entry->SetExpression(handle);
    entry->SetOn(true);
    variables.SetItem(variables.Count(), std::move(entry));
}

int DeqEvaluateRhs(DeqSolver& s, BcdValue x, const RealArray& state, RealArray& out) {
    const int n = s.Dimension();
    for (int e = 0; e < s.equations.Count(); ++e) {
        const DeqEquation* equation = s.equations.EntryAtSlot(e);
        ExprRef rhs;
        if (equation) rhs = equation->Expression();
        for (int j = 1; j < n; ++j) {
            const DeqEquation* name = s.variables.EntryAtSlot(j);
            if (!name) continue;
            rhs.Substitute(name->Expression(), ExprRef::ExprRefFromValue(Slot(state, j)));
        }
        int code = 0;
        const DeqEquation* independent = s.variables.EntryAtSlot(0);
        ExprRef independentName;
        if (independent) independentName = independent->Expression();
        BcdValue value(rhs.NumericAt(independentName, x.Real(), 1, &code));
        if (code != 0)
            s.stop = code;
        else if (DeqIsNonFinite(value))
            s.stop = kDeqStopNotReal;
        if (out.Capacity() < e + 2) out.Resize(e + 2);
        out.Set(e + 1, value);
    }
    const int polled = HostPollBreak();
    if (polled != 0) s.stop = kDeqStopBreak;
    return polled;
}

void DeqTrackMinMax(BcdValue& low, BcdValue& high, const BcdValue& v) {
    if (v < low) low = v;
    if (v > high) high = v;
}

int DeqCheckStageSlopes(const RealArray& low, const RealArray& high, std::int32_t n) {
    for (std::int32_t i = 1; i < n; ++i) {
        const BcdValue lo = Slot(low, i);
        const BcdValue hi = Slot(high, i);
        if (SignOf(lo) != SignOf(hi) && !(AtMostOne(lo) && AtMostOne(hi))) return 1;
    }
    return 0;
}

int DeqCheckSlopeTurn(const RealArray& previous, const RealArray& current, std::int32_t n) {
    for (std::int32_t i = 1; i < n; ++i) {
        const BcdValue p = Slot(previous, i);
        const BcdValue q = Slot(current, i);
        const ExprRef turn = ExprRef::ExprRefFromValue(BcdValAbs(p - q));
        const ExprRef bound = ExprRef::ExprRefFromValue(BcdValAbs(1 + p * q));
        if (turn.IsGreater(bound).IsTrue()) return 1;
    }
    return 0;
}

int DeqRungeKuttaStep(DeqSolver& s, BcdValue h, RealArray& yout, RealArray& slope, RealArray& yerr) {
    const DeqCashKarp& c = DeqCashKarpTable();
    const std::int32_t n = s.Dimension();
    const RealArray& k1 = s.dydx;
    RealArray k2, k3, k4, k5, k6, ytemp;
    for (RealArray* a : {&k2, &k3, &k4, &k5, &k6, &ytemp}) Sized(*a, n);
    auto y = [&](std::int32_t i) { return Slot(s.y, i); };
    auto k = [](const RealArray& a, std::int32_t i) { return Slot(a, i); };
    auto fill = [&](auto term) {
        for (std::int32_t i = 1; i < n && s.stop == 0; ++i) ytemp.Set(i, y(i) + term(i));
    };

    const BcdValue c2h = c.c2 * h;
    fill([&](std::int32_t i) { return c2h * k(k1, i); });
    DeqEvaluateRhs(s, s.x + c2h, ytemp, k2);
    fill([&](std::int32_t i) { return h * (c.b31 * k(k1, i) + c.b32 * k(k2, i)); });
    DeqEvaluateRhs(s, s.x + c.c3 * h, ytemp, k3);
    fill([&](std::int32_t i) {
        return h * ((c.b41 * k(k1, i) + c.b42 * k(k2, i)) + c.b43 * k(k3, i));
    });
    DeqEvaluateRhs(s, s.x + c.c4 * h, ytemp, k4);
    fill([&](std::int32_t i) {
        return h * (((c.b51 * k(k1, i) + c.b52 * k(k2, i)) + c.b53 * k(k3, i)) + c.b54 * k(k4, i));
    });
    DeqEvaluateRhs(s, s.x + c.c5 * h, ytemp, k5);
    fill([&](std::int32_t i) {
        return h * ((((c.b61 * k(k1, i) + c.b62 * k(k2, i)) + c.b63 * k(k3, i)) + c.b64 * k(k4, i)) +
                    c.b65 * k(k5, i));
    });
    DeqEvaluateRhs(s, s.x + c.c6 * h, ytemp, k6);

    RealArray low(k1), high(k1);
    for (std::int32_t i = 1; i < n && s.stop == 0; ++i) {
        const BcdValue weighted =
            ((c.w1 * k(k1, i) + c.w3 * k(k3, i)) + c.w4 * k(k4, i)) + c.w6 * k(k6, i);
        slope.Set(i, weighted);
        DeqTrackMinMax(*low.At(i), *high.At(i), k(k3, i));
        DeqTrackMinMax(*low.At(i), *high.At(i), k(k4, i));
        DeqTrackMinMax(*low.At(i), *high.At(i), k(k6, i));
        if (DeqIsNonFinite(weighted)) return 1;
        yout.Set(i, y(i) + h * weighted);
    }
    if (DeqCheckStageSlopes(low, high, n)) return 1;
    for (std::int32_t i = 1; i < n && s.stop == 0; ++i) {
        yerr.Set(i, h * ((((c.e1 * k(k1, i) + c.e3 * k(k3, i)) + c.e4 * k(k4, i)) +
                          c.e5 * k(k5, i)) +
                         c.e6 * k(k6, i)));
    }
    return 0;
}

int DeqAdaptiveStep(DeqSolver& s, BcdValue htry, const RealArray& yscal, BcdValue& hdid,
                    BcdValue& hnext) {
    const std::int32_t n = s.Dimension();
    const BcdValue safety = Scaled(9, 1);
    const BcdValue grow = Scaled(-2, 1);
    const BcdValue shrink = Scaled(-25, 2);
    const BcdValue growThreshold = Scaled(189, 6);
    const BcdValue leastShrink = Scaled(1, 1);
    RealArray ytemp, slope, yerr;
    Sized(ytemp, n);
    Sized(slope, n);
    Sized(yerr, n);
    if (s.previousSlope.Capacity() < n) s.previousSlope.Resize(n);
    BcdValue h = htry;
    int attempts = 0;
    if (s.stop != 0) return 1;
    for (;;) {
        if (DeqIsNonFinite(h)) return 1;
        BcdValue errmax;
        const int rejected = DeqRungeKuttaStep(s, h, ytemp, slope, yerr);
        bool retry = false;
        if (rejected) {
            if (++attempts > kDeqMaxAttempts) return 1;
            errmax = Int(2);
            retry = true;
        } else if (s.stop == kDeqStopOverflow) {
            s.stop = 0;
            errmax = Int(2);
            retry = true;
        } else if (s.stop != 0) {
            return 1;
        } else if (DeqCheckSlopeTurn(s.previousSlope, slope, n)) {
            if (++attempts > kDeqMaxAttempts) return 1;
            errmax = Int(2);
            retry = true;
        }
        if (!retry) {
            errmax = Int(0);
            for (std::int32_t i = 1; i < n; ++i) {
                const BcdValue ratio = BcdValAbs(Slot(yerr, i) / Slot(yscal, i));
                if (ratio > errmax) errmax = ratio;
            }
            errmax = errmax / s.tolerance;
            if (errmax <= 1) {
                hnext = errmax > growThreshold ? (safety * h) * BcdValPow(errmax, grow) : 5 * h;
                hdid = h;
                s.x = s.x + h;
                s.y.Set(0, s.x);
                for (std::int32_t i = 1; i < n; ++i) s.y.Set(i, Slot(ytemp, i));
                s.previousSlope.Assign(slope);
                return 0;
            }
        }
        const BcdValue htemp = (safety * h) * BcdValPow(errmax, shrink);
        const BcdValue floor = leastShrink * h;
        if (h >= 0)
            h = htemp > floor ? htemp : floor;
        else
            h = htemp < floor ? htemp : floor;
        if (s.x + h / 10 == s.x) return -1;
        if (s.stop != 0) return 1;
    }
}

}  // namespace tl
