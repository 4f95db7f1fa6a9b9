#include "plot/bracket_search.h"

#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

constexpr BcdReal kGoldenLow{{0x03, 0x81, 0x97}, 0x0999};   // 0.38197
constexpr BcdReal kGoldenHigh{{0x06, 0x18, 0x03}, 0x0999};  // 0.61803

// p·0.61803 + q·0.38197: the interior point nearer p.
BcdValue GoldenPoint(const BcdValue& p, const BcdValue& q) {
    return p * PlotVal(kGoldenHigh) + q * PlotVal(kGoldenLow);
}

// After a step: kSearchGoOn while the interval shrank. One that no longer
// shrinks is as narrow as 15 digits allow, or has an end that is not a number.
template <class Test>
int AfterStep(const BcdValue& before, const BcdValue& after, const Test& test) {
    if (BcdValAbs(after) < BcdValAbs(before)) return kSearchGoOn;
    return PlotIsFinite(after) ? test.NarrowResult() : kSearchNothing;
}

// The loop both searches share.
template <class Search, class Test>
int RunSearch(Search& search, const Test& test) {
    // A width test that can never be met would keep the search going.
    if (!(test.xTolerance > BcdValue())) return kSearchNothing;
    BaseBusyBegin();
    for (;;) {
        if (HostPollBreak()) return kSearchNothing;
        if (const int r = search.Step()) return r;
    }
}

}  // namespace

BisectionSearch::BisectionSearch(const BcdValue& lo, const BcdValue& hi, const BcdValue& flo,
                                 const BcdValue& fhi, const RealFunction& f, Test& test)
    : a(lo), m(lo), b(hi), fa(flo), fm(flo), fb(fhi), f_(f), test_(test) {}

BisectionSearch::BisectionSearch(const BcdValue& lo, const BcdValue& hi, const BcdValue& flo,
                                 const BcdValue& fhi, const BcdValue& glo, const BcdValue& ghi,
                                 const RealFunction& f, const RealFunction& g, Test& test)
    : a(lo),
      m(lo),
      b(hi),
      fa(flo),
      fm(flo),
      fb(fhi),
      ga(glo),
      gm(glo),
      gb(ghi),
      f_(f),
      g_(&g),
      test_(test) {}

BisectionSearch::BisectionSearch(const BcdValue& lo, const BcdValue& hi, const RealFunction& f,
                                 Test& test)
    : BisectionSearch(lo, hi, f.Eval(lo), f.Eval(hi), f, test) {}

int BisectionSearch::Step() {
    const BcdValue width = b - a;
    m = (a + b) * PlotVal(kPlotHalf);
    fm = f_.Eval(m);
    if (g_) gm = g_->Eval(m);
    bool keepUpper = false;
    if (const int r = test_.Decide(*this, keepUpper)) return r;
    if (keepUpper) {
        a = m;
        fa = fm;
        ga = gm;
    } else {
        b = m;
        fb = fm;
        gb = gm;
    }
    return AfterStep(width, b - a, test_);
}

int BisectionSearch::Run() {
    return RunSearch(*this, test_);
}

GoldenSectionSearch::GoldenSectionSearch(const BcdValue& lo, const BcdValue& hi,
                                         const RealFunction& f, Test& test)
    : a(lo),
      c(GoldenPoint(lo, hi)),
      d(GoldenPoint(hi, lo)),
      b(hi),
      fa(f.Eval(lo)),
      fc(f.Eval(c)),
      fd(f.Eval(d)),
      fb(f.Eval(hi)),
      f_(f),
      test_(test) {}

GoldenSectionSearch::GoldenSectionSearch(const BcdValue& lo, const BcdValue& mid,
                                         const BcdValue& hi, const RealFunction& f, Test& test)
    : GoldenSectionSearch(lo, mid, hi, f.Eval(lo), f.Eval(mid), f.Eval(hi), f, test) {}

GoldenSectionSearch::GoldenSectionSearch(const BcdValue& lo, const BcdValue& mid,
                                         const BcdValue& hi, const BcdValue& flo,
                                         const BcdValue& fmid, const BcdValue& fhi,
                                         const RealFunction& f, Test& test)
    : a(lo),
      c(mid),
      d(GoldenPoint(mid, hi)),
      b(hi),
      fa(flo),
      fc(fmid),
      fd(f.Eval(d)),
      fb(fhi),
      f_(f),
      test_(test) {}

int GoldenSectionSearch::Step() {
    bool keepUpper = false;
    if (const int r = test_.Decide(*this, keepUpper)) return r;
    const BcdValue width = b - a;
    if (keepUpper) {
        a = c;
        fa = fc;
        c = d;
        fc = fd;
        d = GoldenPoint(c, b);
        fd = f_.Eval(d);
    } else {
        b = d;
        fb = fd;
        d = c;
        fd = fc;
        c = GoldenPoint(a, d);
        fc = f_.Eval(c);
    }
    return AfterStep(width, b - a, test_);
}

int GoldenSectionSearch::Run() {
    return RunSearch(*this, test_);
}

}  // namespace tl
