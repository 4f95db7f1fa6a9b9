#include "stats/stat_fit_logistic.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_elementary.h"
#include "numbers/bcd_exact_sum.h"
#include "numbers/bcd_fallback_doubles.h"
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

// The add of the per-point steps (multiply and subtract: StatMulOf and
// StatSubOf), one operation of the number engine whose
// quick step runs inline with the fallback current.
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

// --- Back-end 0 on the doubles its operations read -------------------------
//
// With the fallback current each operation reads its operands as doubles,
// computes in doubles and stores 13 digits: the per-point steps below keep
// those doubles (numbers/bcd_fallback_doubles.h) and give the same bytes.
// A step the doubles cannot settle runs on the digits and reads its result
// back; a result that does not read (an infinity, a far exponent) sends the
// point to the digit code. NaN marks such a value in a list of doubles, whose
// digits are then kept beside it.

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
// Points whose steps run side by side.
constexpr std::size_t kLanes = 4;

BcdReal Digits(double v) {
    BcdReal r;
    BcdFallbackStoreRounded(v, &r);
    return r;
}

double ReadOrNone(const BcdReal& v) {
    double d;
    return BcdFallbackReadDouble(v, &d) ? d : kNone;
}

// v's double when the steps can take it: it reads, and its digits are those
// the steps would store for it (no more than 13), so that a step falling
// back to the digits sees v itself.
double ReadExact(const BcdReal& v) {
    const double d = ReadOrNone(v);
    if (std::isnan(d)) return d;
    const BcdReal back = Digits(d);
    return std::memcmp(&back, &v, sizeof v) == 0 ? d : kNone;
}

// A step on doubles: false only for a result that is not finite (the
// operation then leaves an infinity or an undefined value, which no double
// stands for).
[[gnu::always_inline]] inline bool Step(double r, double* out) {
    return BcdFallbackRound(r, out);
}
[[gnu::always_inline]] inline bool DAdd(double a, double b, double* r) {
    return Step(a + b, r);
}
[[gnu::always_inline]] inline bool DSub(double a, double b, double* r) {
    return Step(a - b, r);
}
[[gnu::always_inline]] inline bool DMul(double a, double b, double* r) {
    return Step(a * b, r);
}
[[gnu::always_inline]] inline bool DDiv(double a, double b, double* r) {
    return Step(a / b, r);
}
// e^(-(b x)) from the product bx, as negating its digits and BcdExp give it.
[[gnu::always_inline]] inline bool DExpNeg(double bx, double* r) {
    return Step(std::exp(-bx), r);
}

// sum.AddProduct of the values a and b stand for.
[[gnu::noinline]] void AddTermSlowly(ExactSum& sum, double a, double b) {
    sum.AddProduct(Digits(a), Digits(b));
}
[[gnu::always_inline]] inline void AddTerm(ExactSum& sum, double a, double b) {
    if (!sum.AddRounding(a * b)) [[unlikely]]
        AddTermSlowly(sum, a, b);
}

// (c, a, b), the order of the Newton system.
using Params = std::array<StatNum, 3>;

// A parameter point with its error sum and what that sum formed at every
// point: E = e^(-b x) and the denominator 1 + a E. The derivatives at the
// same point start from both, so the three always move together. On
// back-end 0 ed and dd hold E and the denominator as doubles, e and d only
// the digits of the entries NaN marks.
struct Point {
    Params p;
    StatNum sse;
    std::vector<BcdReal> e, d;
    std::vector<double> ed, dd;

    BcdReal E(std::size_t i) const {
        return ed.empty() || std::isnan(ed[i]) ? e[i] : Digits(ed[i]);
    }
    BcdReal D(std::size_t i) const {
        return dd.empty() || std::isnan(dd[i]) ? d[i] : Digits(dd[i]);
    }
    // Entry i from its digits: kept as a double when it reads.
    void SetE(std::size_t i, const BcdReal& v) { Set(e, ed, i, v); }
    void SetD(std::size_t i, const BcdReal& v) { Set(d, dd, i, v); }

private:
    static void Set(std::vector<BcdReal>& digits, std::vector<double>& doubles, std::size_t i,
                    const BcdReal& v) {
        if (!doubles.empty() && !std::isnan(doubles[i] = ReadExact(v))) return;
        // On back-end 0 the digits are kept only from the first entry that
        // needs them.
        if (digits.empty()) digits.resize(doubles.size());
        digits[i] = v;
    }
};

// The nine sums of the gradient and the matrix of second derivatives.
struct DerivativeSums {
    ExactSum ru, reu2, rxeu2, uu, yfeu2, yfxeu2, haa, hab, hbb;
};

class LogisticFit {
public:
    LogisticFit(std::vector<BcdReal> x, std::vector<BcdReal> y, bool onDoubles)
        : x_(std::move(x)),
          y_(std::move(y)),
          one_(num::Int(1)),
          two_(num::Int(2)),
          doubles_(onDoubles && BcdInstalledOps() == nullptr) {
        if (!doubles_) {
            xx_.reserve(x_.size());
            for (const BcdReal& v : x_) xx_.push_back(StatMulOf(v, v));
            return;
        }
        xd_.resize(x_.size());
        yd_.resize(x_.size());
        xxd_.resize(x_.size());
        for (std::size_t i = 0; i < x_.size(); ++i) {
            xd_[i] = ReadExact(x_[i]);
            yd_[i] = ReadExact(y_[i]);
            // One mark for the point: any of its three values missing.
            if (std::isnan(xd_[i] + yd_[i]) || !DMul(xd_[i], xd_[i], &xxd_[i])) xd_[i] = kNone;
        }
    }

    int Start(Point& at) const {
        const std::size_t n = x_.size();
        StartSums sums;
        if (doubles_)
            StartOnDoubles(sums);
        else
            StartOnDigits(0, BcdReal{}, BcdReal{}, sums);
        std::vector<BcdReal> sol;
        if (int code = StatFitSolve(
                2, {sums.s11.Value(), sums.s12.Value(), sums.s12.Value(), sums.s22.Value()},
                {sums.s1t.Value(), sums.s2t.Value()}, sol))
            return code;
        const StatNum b = StatV(sol[0]), c0 = StatV(sol[0]) / StatV(sol[1]);
        Shape(at);
        Exps(b, at);
        ExactSum numer, denom;
        const double c0d = doubles_ ? ReadExact(c0.Real()) : kNone;
        for (std::size_t i = 0; i < n; ++i) {
            double ye, c0y;
            if (!std::isnan(c0d) && Plain(at, i) && DMul(yd_[i], at.ed[i], &ye) &&
                DSub(c0d, yd_[i], &c0y)) [[likely]] {
                AddTerm(numer, c0y, ye);
                AddTerm(denom, ye, ye);
                continue;
            }
            const BcdReal ye_ = StatMulOf(y_[i], at.E(i));
            numer.AddProduct(StatSubOf(c0.Real(), y_[i]), ye_);
            denom.AddProduct(ye_, ye_);
        }
        const StatNum a = Total(numer) / Total(denom);
        const BcdReal one = num::Int(1);
        ExactSum yu, uu;
        const double ad = doubles_ ? ReadExact(a.Real()) : kNone;
        for (std::size_t i = 0; i < n; ++i) {
            double ae, d, u;
            if (!std::isnan(ad) && Plain(at, i) && DMul(ad, at.ed[i], &ae) && DAdd(1, ae, &d) &&
                DDiv(1, d, &u)) [[likely]] {
                at.dd[i] = d;
                AddTerm(yu, yd_[i], u);
                AddTerm(uu, u, u);
                continue;
            }
            const BcdReal di = Add(one, StatMulOf(a.Real(), at.E(i)));
            at.SetD(i, di);
            const BcdReal u_ = Div(one, di);
            yu.AddProduct(y_[i], u_);
            uu.AddProduct(u_, u_);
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
        Shape(at);
        if (std::memcmp(&at.p[2].Real(), &near.p[2].Real(), sizeof(BcdReal)) == 0) {
            at.e = near.e;
            at.ed = near.ed;
        } else {
            Exps(at.p[2], at);
        }
        const BcdReal& a = at.p[1].Real();
        const BcdReal one = num::Int(1);
        const double ad = doubles_ ? ReadExact(a) : kNone;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            double ae;
            if (!std::isnan(ad) && !std::isnan(at.ed[i]) && DMul(ad, at.ed[i], &ae) &&
                DAdd(1, ae, &at.dd[i])) [[likely]]
                continue;
            at.SetD(i, Add(one, StatMulOf(a, at.E(i))));
        }
        at.sse = Sse(at);
    }

    // The gradient and the exact matrix of second derivatives of the SSE.
    int Derivatives(const Point& at, Params& g, std::array<StatNum, 9>& h) const {
        const StatNum &cv = at.p[0], &av = at.p[1];
        const BcdReal &c = cv.Real(), &a = av.Real();
        // Products the sums below share, each computed once.
        const BcdReal ca = StatMulOf(c, a);
        DerivativeSums s;
        const double cd = doubles_ ? ReadExact(c) : kNone, ad = doubles_ ? ReadExact(a) : kNone,
                     cad = doubles_ ? ReadExact(ca) : kNone;
        const bool onDoubles = !std::isnan(cd + ad + cad);
        const std::size_t n = x_.size();
        std::size_t i = 0;
        if (onDoubles) {
            for (; i + kLanes <= n; i += kLanes) {
                double marks = 0;
                for (std::size_t k = i; k < i + kLanes; ++k) marks += xd_[k] + at.ed[k] + at.dd[k];
                if (!std::isnan(marks) && DerivativeTerms<kLanes>(i, at, cd, ad, cad, s)) [[likely]]
                    continue;
                for (std::size_t k = i; k < i + kLanes; ++k)
                    DerivativesAt(k, at, onDoubles, cd, ad, cad, c, a, ca, s);
            }
        }
        for (; i < n; ++i) DerivativesAt(i, at, onDoubles, cd, ad, cad, c, a, ca, s);
        g = {Total(s.ru) * -2, cv * Total(s.reu2) * 2, BcdValNegate(cv * av * Total(s.rxeu2) * 2)};
        const StatNum hcc = Total(s.uu) * 2, hca = Total(s.yfeu2) * 2,
                      hcb = BcdValNegate(av * Total(s.yfxeu2) * 2), vaa = cv * Total(s.haa) * 2,
                      vab = cv * Total(s.hab) * 2, vbb = cv * av * Total(s.hbb) * 2;
        h = {hcc, hca, hcb, hca, vaa, vab, hcb, vab, vbb};
        for (const StatNum& v : h)
            if (!Finite(v)) return CodeOf(v);
        for (const StatNum& v : g)
            if (!Finite(v)) return CodeOf(v);
        return HostPollBreak();
    }

private:
    struct StartSums {
        ExactSum s11, s12, s22, s1t, s2t;
    };

    // Point i's values all on doubles, with E.
    bool Plain(const Point& at, std::size_t i) const { return !std::isnan(xd_[i] + at.ed[i]); }

    // Room for at's values at every point.
    void Shape(Point& at) const {
        if (!doubles_) {
            at.e.resize(x_.size());
            at.d.resize(x_.size());
            return;
        }
        at.ed.resize(x_.size());
        at.dd.resize(x_.size());
    }

    // The sums of the start's 2 x 2 system from point `from` on, the running
    // integrals having reached run1 and run2 there.
    void StartOnDigits(std::size_t from, BcdReal run1, BcdReal run2, StartSums& s) const {
        const BcdReal two = num::Int(2);
        // Each square of y serves the two trapezoids it borders.
        BcdReal square = StatMulOf(y_[from], y_[from]);
        for (std::size_t i = from; i + 1 < x_.size(); ++i) {
            const BcdReal dx = StatSubOf(x_[i + 1], x_[i]);
            const BcdReal next = StatMulOf(y_[i + 1], y_[i + 1]);
            run1 = Add(run1, Div(StatMulOf(dx, Add(y_[i], y_[i + 1])), two));
            run2 = StatSubOf(run2, Div(StatMulOf(dx, Add(square, next)), two));
            square = next;
            const BcdReal t = StatSubOf(y_[i + 1], y_[0]);
            s.s11.AddProduct(run1, run1);
            s.s12.AddProduct(run1, run2);
            s.s22.AddProduct(run2, run2);
            s.s1t.AddProduct(run1, t);
            s.s2t.AddProduct(run2, t);
        }
    }

    // The same on doubles, handing the rest to the digits at the first
    // point they cannot take.
    void StartOnDoubles(StartSums& s) const {
        double run1 = 0, run2 = 0, square;
        std::size_t i = 0;
        if (!std::isnan(xd_[0]) && DMul(yd_[0], yd_[0], &square)) {
            for (; i + 1 < x_.size(); ++i) {
                double dx, next, sum, prod, half, r1, r2, t;
                if (std::isnan(xd_[i + 1]) || !DSub(xd_[i + 1], xd_[i], &dx) ||
                    !DMul(yd_[i + 1], yd_[i + 1], &next) || !DAdd(yd_[i], yd_[i + 1], &sum) ||
                    !DMul(dx, sum, &prod) || !DDiv(prod, 2, &half) || !DAdd(run1, half, &r1) ||
                    !DAdd(square, next, &sum) || !DMul(dx, sum, &prod) || !DDiv(prod, 2, &half) ||
                    !DSub(run2, half, &r2) || !DSub(yd_[i + 1], yd_[0], &t))
                    break;
                run1 = r1;
                run2 = r2;
                square = next;
                AddTerm(s.s11, run1, run1);
                AddTerm(s.s12, run1, run2);
                AddTerm(s.s22, run2, run2);
                AddTerm(s.s1t, run1, t);
                AddTerm(s.s2t, run2, t);
            }
        }
        if (i + 1 < x_.size()) StartOnDigits(i, Digits(run1), Digits(run2), s);
    }

    // The terms of points i to i + N - 1 in the nine sums on doubles, the
    // points' steps side by side so that their chains overlap; false where
    // a step does not read back, before any sum has a term.
    template <std::size_t N>
    bool DerivativeTerms(std::size_t i, const Point& at, double c, double a, double ca,
                         DerivativeSums& s) const {
        const double *x = &xd_[i], *y = &yd_[i], *xx = &xxd_[i], *e = &at.ed[i], *d = &at.dd[i];
        double u[N]{}, f[N]{}, r[N]{}, eu[N]{}, eu2[N]{}, aeu[N]{}, twoAeu[N]{}, twoAEuLess1[N]{},
            rx[N]{}, twoF[N]{}, y2f[N]{}, y2fx[N]{}, ceu2[N]{}, reu[N]{}, twoReu[N]{},
            haaFactor[N]{}, caeu2[N]{}, rTwo[N]{}, xeu2[N]{}, habFactor[N]{}, xxeu2[N]{},
            hbbFactor[N]{};
        bool ok = true;
        const auto each = [&ok](auto step) {
            for (std::size_t j = 0; j < N; ++j) ok &= step(j);
        };
        each([&](std::size_t j) { return DDiv(1, d[j], &u[j]); });
        each([&](std::size_t j) { return DMul(c, u[j], &f[j]); });
        each([&](std::size_t j) { return DMul(e[j], u[j], &eu[j]); });
        each([&](std::size_t j) { return DSub(y[j], f[j], &r[j]); });
        each([&](std::size_t j) { return DMul(f[j], 2, &twoF[j]); });
        each([&](std::size_t j) { return DMul(eu[j], u[j], &eu2[j]); });
        each([&](std::size_t j) { return DMul(a, eu[j], &aeu[j]); });
        each([&](std::size_t j) { return DMul(r[j], eu[j], &reu[j]); });
        each([&](std::size_t j) { return DMul(r[j], x[j], &rx[j]); });
        each([&](std::size_t j) { return DSub(y[j], twoF[j], &y2f[j]); });
        each([&](std::size_t j) { return DMul(aeu[j], 2, &twoAeu[j]); });
        each([&](std::size_t j) { return DMul(reu[j], 2, &twoReu[j]); });
        each([&](std::size_t j) { return DMul(c, eu2[j], &ceu2[j]); });
        each([&](std::size_t j) { return DMul(ca, eu2[j], &caeu2[j]); });
        each([&](std::size_t j) { return DMul(x[j], eu2[j], &xeu2[j]); });
        each([&](std::size_t j) { return DMul(xx[j], eu2[j], &xxeu2[j]); });
        each([&](std::size_t j) { return DMul(y2f[j], x[j], &y2fx[j]); });
        each([&](std::size_t j) { return DSub(twoAeu[j], 1, &twoAEuLess1[j]); });
        each([&](std::size_t j) { return DSub(ceu2[j], twoReu[j], &haaFactor[j]); });
        each([&](std::size_t j) { return DMul(r[j], twoAEuLess1[j], &rTwo[j]); });
        each([&](std::size_t j) { return DSub(rTwo[j], caeu2[j], &habFactor[j]); });
        each([&](std::size_t j) { return DSub(caeu2[j], rTwo[j], &hbbFactor[j]); });
        if (!ok) return false;
        for (std::size_t j = 0; j < N; ++j) {
            AddTerm(s.ru, r[j], u[j]);
            AddTerm(s.reu2, r[j], eu2[j]);
            AddTerm(s.rxeu2, rx[j], eu2[j]);
            AddTerm(s.uu, u[j], u[j]);
            AddTerm(s.yfeu2, y2f[j], eu2[j]);
            AddTerm(s.yfxeu2, y2fx[j], eu2[j]);
            AddTerm(s.haa, eu2[j], haaFactor[j]);
            AddTerm(s.hab, xeu2[j], habFactor[j]);
            AddTerm(s.hbb, xxeu2[j], hbbFactor[j]);
        }
        return true;
    }

    // Point i's terms of the nine sums: on doubles where its values are
    // there (onDoubles: the parameters' too) and every step reads back,
    // otherwise on the digits.
    void DerivativesAt(std::size_t i, const Point& at, bool onDoubles, double cd, double ad,
                       double cad, const BcdReal& c, const BcdReal& a, const BcdReal& ca,
                       DerivativeSums& s) const {
        if (onDoubles && !std::isnan(xd_[i] + at.ed[i] + at.dd[i]) &&
            DerivativeTerms<1>(i, at, cd, ad, cad, s))
            return;
        const BcdReal& x = x_[i];
        const BcdReal e = at.E(i), d = at.D(i);
        const BcdReal &one = one_, &two = two_;
        const BcdReal u = Div(one, d);
        const BcdReal f = StatMulOf(c, u), r = StatSubOf(y_[i], f);
        const BcdReal eu = StatMulOf(e, u), eu2 = StatMulOf(eu, u);
        const BcdReal twoAEuLess1 = StatSubOf(StatMulOf(StatMulOf(a, eu), two), one);
        s.ru.AddProduct(r, u);
        s.reu2.AddProduct(r, eu2);
        s.rxeu2.AddProduct(StatMulOf(r, x), eu2);
        s.uu.AddProduct(u, u);
        const BcdReal y2f = StatSubOf(y_[i], StatMulOf(f, two));
        s.yfeu2.AddProduct(y2f, eu2);
        s.yfxeu2.AddProduct(StatMulOf(y2f, x), eu2);
        s.haa.AddProduct(eu2, StatSubOf(StatMulOf(c, eu2), StatMulOf(StatMulOf(r, eu), two)));
        const BcdReal caeu2 = StatMulOf(ca, eu2), rTwoAEuLess1 = StatMulOf(r, twoAEuLess1);
        s.hab.AddProduct(StatMulOf(x, eu2), StatSubOf(rTwoAEuLess1, caeu2));
        s.hbb.AddProduct(StatMulOf(xx_.empty() ? StatMulOf(x, x) : xx_[i], eu2),
                         StatSubOf(caeu2, rTwoAEuLess1));
    }

    // e^(-b x) at every point.
    void Exps(const StatNum& b, Point& at) const {
        const double bd = doubles_ ? ReadExact(b.Real()) : kNone;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            double bx;
            if (!std::isnan(bd) && !std::isnan(xd_[i]) && DMul(bd, xd_[i], &bx) &&
                DExpNeg(bx, &at.ed[i])) [[likely]]
                continue;
            BcdReal t = StatMulOf(b.Real(), x_[i]);
            BcdNegate(t);
            BcdExp(t);
            at.SetE(i, t);
        }
    }

    // The sum of squared residuals y - c / (1 + a E) from at's denominators.
    StatNum Sse(const Point& at) const {
        const BcdReal& c = at.p[0].Real();
        const double cd = doubles_ ? ReadExact(c) : kNone;
        ExactSum sum;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            double q, r;
            if (!std::isnan(cd) && !std::isnan(xd_[i] + at.dd[i]) && DDiv(cd, at.dd[i], &q) &&
                DSub(yd_[i], q, &r)) [[likely]] {
                AddTerm(sum, r, r);
                continue;
            }
            const BcdReal ri = StatSubOf(y_[i], Div(c, at.D(i)));
            sum.AddProduct(ri, ri);
        }
        return Total(sum);
    }

    // xx_: x squared at every point, on back-ends other than 0.
    std::vector<BcdReal> x_, y_, xx_;
    BcdReal one_, two_;
    // Back-end 0: x, y and x squared as doubles, x NaN where any of them
    // must stay on its digits.
    bool doubles_;
    std::vector<double> xd_, yd_, xxd_;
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

int Fit(const StatListRef& xl, const StatListRef& yl, BcdReal values[7], bool onDoubles) {
    BaseBusyBegin();
    std::vector<BcdReal> x, y;
    if (int code = StatFitReadXY(xl, yl, 3, x, y)) return code;
    int changes = 0;
    for (std::size_t i = 1; i < x.size(); ++i)
        if (StatBcdCompare(x[i], x[i - 1]) != kBcdEqual) ++changes;
    if (changes < 2) return kStatCalc;
    if (int code = StatHeapSortValues(x, &y, false)) return code;
    if (int code = HostPollBreak()) return code;
    LogisticFit fit(std::move(x), std::move(y), onDoubles);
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
    return StatFitLogisticSteps(x, y, values, true);
}

int StatFitLogisticSteps(const StatListRef& x, const StatListRef& y, BcdReal values[7],
                         bool onDoubles) {
    for (int i = 0; i < 7; ++i) BcdMakeZero(values[i]);
    return Fit(x, y, values, onDoubles);
}

}  // namespace tl
