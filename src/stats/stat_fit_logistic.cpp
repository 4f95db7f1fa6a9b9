#include "stats/stat_fit_logistic.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_exact_sum.h"
#include "numbers/bcd_fallback_real.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_value.h"
#include "numbers/bcd_value_ops.h"
#include "stats/stat_bcd.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_fit_common.h"
#include "stats/stat_heap_sort.h"

namespace tl {

namespace {

using namespace stat_code;

constexpr BcdReal kTenth = StatLit("0.1");
constexpr BcdReal kConverged = StatLit("7.07106781186548E-6");  // sqrt(5E-11)
constexpr int kMaxPasses = 10;
constexpr int kTrials = 6;

int Cmp(const StatNum& a, const StatNum& b) {
    return StatBcdCompare(a.Real(), b.Real());
}

bool Finite(const StatNum& v) {
    return BcdClassify(v.Real()) == kBcdClassFinite;
}

// The code a value that is not a number carries, or 53.
int CodeOf(const StatNum& v) {
    const int code = BcdGetErrorCode(v.Real());
    return code ? code : kStatCalc;
}

// The per-point steps, each one operation of the number engine, whose
// quick step runs inline with the fallback current.
BcdReal Mul(BcdReal a, const BcdReal& b) {
    StatMulPlain(a, b);
    return a;
}
BcdReal Sub(BcdReal a, const BcdReal& b) {
    StatSubPlain(a, b);
    return a;
}
BcdReal Add(BcdReal a, const BcdReal& b) {
    if (BcdInstalledOps() != nullptr || !BcdFallbackQuickAdd(&a, &b)) BcdAdd(a, b);
    return a;
}
BcdReal Div(BcdReal a, const BcdReal& b) {
    if (BcdInstalledOps() != nullptr || !BcdFallbackQuickDiv(&a, &b)) BcdDiv(a, b);
    return a;
}

// The sums of values and of products, with the handheld's exact additions.
using ExactSum = BcdExactSum;

StatNum Total(const ExactSum& sum) {
    return StatV(sum.Value());
}

// (c, a, b), the order of the Newton system.
using Params = std::array<StatNum, 3>;

// A parameter point with its error sum and what that sum formed at every
// point: E = e^(-b x) and the denominator 1 + a E. The derivatives at the
// same point start from both, so the three always move together.
struct Point {
    Params p;
    StatNum sse;
    std::vector<BcdReal> e, d;
};

class LogisticFit {
public:
    LogisticFit(std::vector<BcdReal> x, std::vector<BcdReal> y) : x_(std::move(x)), y_(std::move(y)) {
        xx_.reserve(x_.size());
        for (const BcdReal& v : x_) xx_.push_back(Mul(v, v));
    }

    int Start(Point& at) const {
        const std::size_t n = x_.size();
        ExactSum s11, s12, s22, s1t, s2t;
        BcdReal run1{}, run2{};
        const BcdReal two = num::Int(2);
        // Each square of y serves the two trapezoids it borders.
        BcdReal square = Mul(y_[0], y_[0]);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const BcdReal dx = Sub(x_[i + 1], x_[i]);
            const BcdReal next = Mul(y_[i + 1], y_[i + 1]);
            run1 = Add(run1, Div(Mul(dx, Add(y_[i], y_[i + 1])), two));
            run2 = Sub(run2, Div(Mul(dx, Add(square, next)), two));
            square = next;
            const BcdReal t = Sub(y_[i + 1], y_[0]);
            s11.AddProduct(run1, run1);
            s12.AddProduct(run1, run2);
            s22.AddProduct(run2, run2);
            s1t.AddProduct(run1, t);
            s2t.AddProduct(run2, t);
        }
        std::vector<BcdReal> sol;
        if (int code = StatFitSolve(2, {s11.Value(), s12.Value(), s12.Value(), s22.Value()},
                                   {s1t.Value(), s2t.Value()}, sol))
            return code;
        const StatNum b = StatV(sol[0]), c0 = StatV(sol[0]) / StatV(sol[1]);
        Exps(b, at.e);
        ExactSum numer, denom;
        for (std::size_t i = 0; i < n; ++i) {
            const BcdReal ye = Mul(y_[i], at.e[i]);
            numer.AddProduct(Sub(c0.Real(), y_[i]), ye);
            denom.AddProduct(ye, ye);
        }
        const StatNum a = Total(numer) / Total(denom);
        const BcdReal one = num::Int(1);
        ExactSum yu, uu;
        at.d.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            at.d[i] = Add(one, Mul(a.Real(), at.e[i]));
            const BcdReal u = Div(one, at.d[i]);
            yu.AddProduct(y_[i], u);
            uu.AddProduct(u, u);
        }
        at.p = {Total(yu) / Total(uu), a, b};
        for (const StatNum& v : at.p)
            if (!Finite(v)) return CodeOf(v);
        at.sse = Sse(at);
        return Finite(at.sse) ? 0 : CodeOf(at.sse);
    }

    // The error sum at at.p, with its exponentials (those of `near` when it
    // has the same b) and denominators.
    void Evaluate(Point& at, const Point& near) const {
        if (std::memcmp(&at.p[2].Real(), &near.p[2].Real(), sizeof(BcdReal)) == 0)
            at.e = near.e;
        else
            Exps(at.p[2], at.e);
        const BcdReal& a = at.p[1].Real();
        const BcdReal one = num::Int(1);
        at.d.resize(x_.size());
        for (std::size_t i = 0; i < x_.size(); ++i) at.d[i] = Add(one, Mul(a, at.e[i]));
        at.sse = Sse(at);
    }

    // The gradient and the exact matrix of second derivatives of the SSE.
    int Derivatives(const Point& at, Params& g, std::array<StatNum, 9>& h) const {
        const StatNum &cv = at.p[0], &av = at.p[1];
        const BcdReal &c = cv.Real(), &a = av.Real();
        // Products the sums below share, each computed once, and the whole
        // numbers they use, converted once.
        const BcdReal ca = Mul(c, a);
        const BcdReal one = num::Int(1), two = num::Int(2);
        ExactSum ru, reu2, rxeu2, uu, yfeu2, yfxeu2, haa, hab, hbb;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            const BcdReal& x = x_[i];
            const BcdReal& e = at.e[i];
            const BcdReal u = Div(one, at.d[i]);
            const BcdReal f = Mul(c, u), r = Sub(y_[i], f);
            const BcdReal eu = Mul(e, u), eu2 = Mul(eu, u);
            const BcdReal twoAEuLess1 = Sub(Mul(Mul(a, eu), two), one);
            ru.AddProduct(r, u);
            reu2.AddProduct(r, eu2);
            rxeu2.AddProduct(Mul(r, x), eu2);
            uu.AddProduct(u, u);
            const BcdReal y2f = Sub(y_[i], Mul(f, two));
            yfeu2.AddProduct(y2f, eu2);
            yfxeu2.AddProduct(Mul(y2f, x), eu2);
            haa.AddProduct(eu2, Sub(Mul(c, eu2), Mul(Mul(r, eu), two)));
            const BcdReal caeu2 = Mul(ca, eu2), rTwoAEuLess1 = Mul(r, twoAEuLess1);
            hab.AddProduct(Mul(x, eu2), Sub(rTwoAEuLess1, caeu2));
            hbb.AddProduct(Mul(xx_[i], eu2), Sub(caeu2, rTwoAEuLess1));
        }
        g = {Total(ru) * -2, cv * Total(reu2) * 2, BcdValNegate(cv * av * Total(rxeu2) * 2)};
        const StatNum hcc = Total(uu) * 2, hca = Total(yfeu2) * 2,
                      hcb = BcdValNegate(av * Total(yfxeu2) * 2), vaa = cv * Total(haa) * 2,
                      vab = cv * Total(hab) * 2, vbb = cv * av * Total(hbb) * 2;
        h = {hcc, hca, hcb, hca, vaa, vab, hcb, vab, vbb};
        for (const StatNum& v : h)
            if (!Finite(v)) return CodeOf(v);
        for (const StatNum& v : g)
            if (!Finite(v)) return CodeOf(v);
        return HostPollBreak();
    }

private:
    // e^(-b x) at every point.
    void Exps(const StatNum& b, std::vector<BcdReal>& e) const {
        e.resize(x_.size());
        for (std::size_t i = 0; i < x_.size(); ++i) {
            BcdReal t = Mul(b.Real(), x_[i]);
            BcdNegate(t);
            BcdExp(t);
            e[i] = t;
        }
    }

    // The sum of squared residuals y - c / (1 + a E) from at's denominators.
    StatNum Sse(const Point& at) const {
        const BcdReal& c = at.p[0].Real();
        ExactSum sum;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            const BcdReal r = Sub(y_[i], Div(c, at.d[i]));
            sum.AddProduct(r, r);
        }
        return Total(sum);
    }

    std::vector<BcdReal> x_, y_, xx_;  // xx_: x squared at every point
};

// The first of six trials (scales start/10, start/100, ...) whose SSE is not
// above the current one, left in trial; false when none is.
bool LineSearch(const LogisticFit& fit, const Point& at, const Params& step, StatNum scale,
                Point& trial, StatNum& used) {
    for (int t = 0; t < kTrials; ++t) {
        scale = scale * StatV(kTenth);
        for (std::size_t k = 0; k < 3; ++k) trial.p[k] = at.p[k] + scale * step[k];
        fit.Evaluate(trial, at);
        // A trial whose SSE is not a number (an overflow far from the data)
        // is a failed trial, not a failed fit.
        if (Finite(trial.sse) && Cmp(trial.sse, at.sse) != kBcdGreater) {
            used = scale;
            return true;
        }
    }
    return false;
}

// The relative change of a parameter; the absolute one for a zero value.
StatNum Change(const StatNum& delta, const StatNum& value) {
    return BcdValAbs(BcdValIsZero(value) ? delta : delta / value);
}

int Iterate(const LogisticFit& fit, Point& at) {
    Point trial;
    for (int pass = 1;; ++pass) {
        Params g;
        std::array<StatNum, 9> h;
        if (int code = fit.Derivatives(at, g, h)) return code;
        std::vector<BcdReal> hm, gv, s;
        for (const StatNum& v : h) hm.push_back(v.Real());
        for (const StatNum& v : g) gv.push_back(v.Real());
        if (int code = StatFitSolve(3, hm, gv, s)) return code;
        Params step = {BcdValNegate(StatV(s[0])), BcdValNegate(StatV(s[1])),
                       BcdValNegate(StatV(s[2]))};
        StatNum scale;
        bool accepted = LineSearch(fit, at, step, StatInt(10), trial, scale);
        if (!accepted) {
            // Steepest descent, scaled by g'g / g'Hg.
            StatNum gg, ghg;
            for (std::size_t i = 0; i < 3; ++i) {
                gg = gg + g[i] * g[i];
                StatNum hg;
                for (std::size_t j = 0; j < 3; ++j) hg = hg + h[i * 3 + j] * g[j];
                ghg = ghg + g[i] * hg;
            }
            step = {BcdValNegate(g[0]), BcdValNegate(g[1]), BcdValNegate(g[2])};
            accepted = LineSearch(fit, at, step, StatInt(10) * gg / ghg, trial, scale);
        }
        // With both searches failed the parameters of the pass's start
        // stand: every trial was worse.
        if (!accepted) return 0;
        std::swap(at, trial);
        // trial now holds the pass's start.
        const StatNum change =
            BcdValMax(Change(scale * step[1], trial.p[1]), Change(scale * step[2], trial.p[2]));
        if (Cmp(change, StatV(kConverged)) != kBcdGreater) return 0;
        if (pass >= kMaxPasses) return HostPollBreak();
    }
}

int Fit(const StatListRef& xl, const StatListRef& yl, BcdReal values[7]) {
    BaseBusyBegin();
    std::vector<BcdReal> x, y;
    if (int code = StatFitReadXY(xl, yl, 3, x, y)) return code;
    int changes = 0;
    for (std::size_t i = 1; i < x.size(); ++i)
        if (StatBcdCompare(x[i], x[i - 1]) != kBcdEqual) ++changes;
    if (changes < 2) return kStatCalc;
    if (int code = StatHeapSortValues(x, &y, false)) return code;
    if (int code = HostPollBreak()) return code;
    LogisticFit fit(std::move(x), std::move(y));
    Point at;
    if (int code = fit.Start(at)) return code;
    if (int code = Iterate(fit, at)) return code;
    values[0] = at.p[1].Real();
    values[1] = at.p[2].Real();
    values[2] = at.p[0].Real();
    return StatFitFinal(values, 3);
}

}  // namespace

int StatFitLogistic(const StatListRef& x, const StatListRef& y, BcdReal values[7]) {
    for (int i = 0; i < 7; ++i) BcdMakeZero(values[i]);
    return Fit(x, y, values);
}

}  // namespace tl
