#include "stats/stat_fit_logistic.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_value.h"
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

struct ExactSum {
    BcdReal s{};
    void Add(const StatNum& v) { BcdAddExact(s, v.Real()); }
    StatNum Value() const { return StatNum(s); }
};

// (c, a, b), the order of the Newton system.
using Params = std::array<StatNum, 3>;

class LogisticFit {
public:
    LogisticFit(const std::vector<BcdReal>& x, const std::vector<BcdReal>& y) {
        for (const BcdReal& v : x) x_.emplace_back(v);
        for (const BcdReal& v : y) y_.emplace_back(v);
    }

    int Start(Params& p, StatNum& sse) {
        const std::size_t n = x_.size();
        ExactSum s11, s12, s22, s1t, s2t;
        StatNum run1, run2;
        const StatNum two = StatInt(2);
        // Each square of y serves the two trapezoids it borders.
        StatNum square = y_[0] * y_[0];
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const StatNum dx = x_[i + 1] - x_[i];
            const StatNum next = y_[i + 1] * y_[i + 1];
            run1 = run1 + dx * (y_[i] + y_[i + 1]) / two;
            run2 = run2 - dx * (square + next) / two;
            square = next;
            const StatNum t = y_[i + 1] - y_[0];
            s11.Add(run1 * run1);
            s12.Add(run1 * run2);
            s22.Add(run2 * run2);
            s1t.Add(run1 * t);
            s2t.Add(run2 * t);
        }
        std::vector<BcdReal> sol;
        if (int code = StatFitSolve(
                2, {s11.Value().Real(), s12.Value().Real(), s12.Value().Real(), s22.Value().Real()},
                {s1t.Value().Real(), s2t.Value().Real()}, sol))
            return code;
        const StatNum b = StatV(sol[0]), c0 = StatV(sol[0]) / StatV(sol[1]);
        const std::vector<StatNum>& e = Exps(b);
        const StatNum one = StatInt(1);
        ExactSum num, den;
        for (std::size_t i = 0; i < n; ++i) {
            const StatNum ye = y_[i] * e[i];
            num.Add((c0 - y_[i]) * ye);
            den.Add(ye * ye);
        }
        const StatNum a = num.Value() / den.Value();
        ExactSum yu, uu;
        for (std::size_t i = 0; i < n; ++i) {
            const StatNum u = one / (one + a * e[i]);
            yu.Add(y_[i] * u);
            uu.Add(u * u);
        }
        p = {yu.Value() / uu.Value(), a, b};
        for (const StatNum& v : p)
            if (!Finite(v)) return CodeOf(v);
        sse = Sse(p);
        return Finite(sse) ? 0 : CodeOf(sse);
    }

    StatNum Sse(const Params& p) const {
        const std::vector<StatNum>& e = Exps(p[2]);
        const StatNum one = StatInt(1);
        ExactSum sum;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            const StatNum f = p[0] / (one + p[1] * e[i]);
            const StatNum r = y_[i] - f;
            sum.Add(r * r);
        }
        return sum.Value();
    }

    // The gradient and the exact matrix of second derivatives of the SSE.
    int Derivatives(const Params& p, Params& g, std::array<StatNum, 9>& h) const {
        const StatNum &c = p[0], &a = p[1], &b = p[2];
        const std::vector<StatNum>& exps = Exps(b);
        if (xx_.empty())
            for (const StatNum& x : x_) xx_.push_back(x * x);
        // Products the sums below share, each computed once, and the whole
        // numbers they use, converted once.
        const StatNum ca = c * a;
        const StatNum one = StatInt(1), two = StatInt(2);
        ExactSum ru, reu2, rxeu2, uu, yfeu2, yfxeu2, haa, hab, hbb;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            const StatNum& x = x_[i];
            const StatNum& e = exps[i];
            const StatNum u = one / (one + a * e);
            const StatNum f = c * u, r = y_[i] - f;
            const StatNum eu = e * u, eu2 = eu * u;
            const StatNum twoAEuLess1 = a * eu * two - one;
            ru.Add(r * u);
            reu2.Add(r * eu2);
            rxeu2.Add(r * x * eu2);
            uu.Add(u * u);
            const StatNum y2f = y_[i] - f * two;
            yfeu2.Add(y2f * eu2);
            yfxeu2.Add(y2f * x * eu2);
            haa.Add(eu2 * (c * eu2 - r * eu * two));
            const StatNum caeu2 = ca * eu2, rTwoAEuLess1 = r * twoAEuLess1;
            hab.Add(x * eu2 * (rTwoAEuLess1 - caeu2));
            hbb.Add(xx_[i] * eu2 * (caeu2 - rTwoAEuLess1));
        }
        g = {ru.Value() * -2, c * reu2.Value() * 2, BcdValNegate(c * a * rxeu2.Value() * 2)};
        const StatNum hcc = uu.Value() * 2, hca = yfeu2.Value() * 2,
                      hcb = BcdValNegate(a * yfxeu2.Value() * 2), vaa = c * haa.Value() * 2,
                      vab = c * hab.Value() * 2, vbb = c * a * hbb.Value() * 2;
        h = {hcc, hca, hcb, hca, vaa, vab, hcb, vab, vbb};
        for (const StatNum& v : h)
            if (!Finite(v)) return CodeOf(v);
        for (const StatNum& v : g)
            if (!Finite(v)) return CodeOf(v);
        return HostPollBreak();
    }

private:
    // exp(-b x) at every point for the last b asked: the start's two sums
    // share one b, and the error sum of an accepted trial shares it with the
    // next pass's derivatives.
    const std::vector<StatNum>& Exps(const StatNum& b) const {
        if (expsValid_ && std::memcmp(&expsB_, &b.Real(), sizeof expsB_) == 0) return exps_;
        exps_.resize(x_.size());
        for (std::size_t i = 0; i < x_.size(); ++i) exps_[i] = BcdValExp(BcdValNegate(b * x_[i]));
        expsB_ = b.Real();
        expsValid_ = true;
        return exps_;
    }

    std::vector<StatNum> x_, y_;
    mutable std::vector<StatNum> xx_, exps_;  // x squared at every point, and the exponentials
    mutable BcdReal expsB_{};
    mutable bool expsValid_ = false;
};

// The first of six trials (scales start/10, start/100, ...) whose SSE is not
// above the current one; false when none is.
bool LineSearch(const LogisticFit& fit, const Params& stored, const Params& step, StatNum scale,
                const StatNum& sse, Params& trial, StatNum& trialSse, StatNum& used) {
    for (int t = 0; t < kTrials; ++t) {
        scale = scale * StatV(kTenth);
        for (std::size_t k = 0; k < 3; ++k) trial[k] = stored[k] + scale * step[k];
        trialSse = fit.Sse(trial);
        // A trial whose SSE is not a number (an overflow far from the data)
        // is a failed trial, not a failed fit.
        if (Finite(trialSse) && Cmp(trialSse, sse) != kBcdGreater) {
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

int Iterate(const LogisticFit& fit, Params& p, StatNum& sse) {
    for (int pass = 1;; ++pass) {
        const Params stored = p;
        Params g;
        std::array<StatNum, 9> h;
        if (int code = fit.Derivatives(stored, g, h)) return code;
        std::vector<BcdReal> hm, gv, s;
        for (const StatNum& v : h) hm.push_back(v.Real());
        for (const StatNum& v : g) gv.push_back(v.Real());
        if (int code = StatFitSolve(3, hm, gv, s)) return code;
        Params step = {BcdValNegate(StatV(s[0])), BcdValNegate(StatV(s[1])),
                       BcdValNegate(StatV(s[2]))};
        Params trial;
        StatNum trialSse, scale;
        bool accepted = LineSearch(fit, stored, step, StatInt(10), sse, trial, trialSse, scale);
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
            accepted =
                LineSearch(fit, stored, step, StatInt(10) * gg / ghg, sse, trial, trialSse, scale);
        }
        // With both searches failed the parameters of the pass's start
        // stand: every trial was worse.
        if (!accepted) return 0;
        p = trial;
        sse = trialSse;
        const StatNum change =
            BcdValMax(Change(scale * step[1], stored[1]), Change(scale * step[2], stored[2]));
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
    LogisticFit fit(x, y);
    Params p;
    StatNum sse;
    if (int code = fit.Start(p, sse)) return code;
    if (int code = Iterate(fit, p, sse)) return code;
    values[0] = p[1].Real();
    values[1] = p[2].Real();
    values[2] = p[0].Real();
    return StatFitFinal(values, 3);
}

}  // namespace

int StatFitLogistic(const StatListRef& x, const StatListRef& y, BcdReal values[7]) {
    for (int i = 0; i < 7; ++i) BcdMakeZero(values[i]);
    return Fit(x, y, values);
}

}  // namespace tl
