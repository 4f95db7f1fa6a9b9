#include "plot/real_function.h"

#include "plot/bracket_search.h"
#include "plot/bracket_tests.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

constexpr BcdReal kFortieth{{0x02, 0x50}, 0x0998};  // 0.025
constexpr int kInnerPoints = 19;

// The edge of the defined part inside (lo, hi), whose ends differ in having
// a value: the last midpoint when it has a value, else the bracket's end on
// the side without one.
BcdValue DomainEdge(const RealFunction& f, const BcdValue& lo, const BcdValue& hi,
                    const BcdValue& flo, const BcdValue& fhi, const BcdValue& xTolerance) {
    DomainEdgeTest test(xTolerance);
    BisectionSearch search(lo, hi, flo, fhi, f, test);
    search.Run();
    const bool loDefined = PlotIsNumber(flo);
    if (!PlotIsNumber(search.fm)) return loDefined ? search.a : search.b;
    return search.m;
}

}  // namespace

RealRange RealFunction::SampledRange(const BcdValue& lo, const BcdValue& hi,
                                     const BcdValue& step) const {
    BcdValue h = step;
    if (PlotIsTiny(h)) h = PlotVal(kFortieth) * (hi - lo);
    const BcdValue last = hi + PlotVal(kPlotTiny);
    RealRange range{BcdValue(), BcdValue()};
    bool any = false;
    for (BcdValue t = lo; t <= last;) {
        const BcdValue v = Eval(t);
        if (PlotIsFinite(v)) {
            if (!any || v < range.lo) range.lo = v;
            if (!any || v > range.hi) range.hi = v;
            any = true;
        }
        // A step that does not move t forward would never end the loop.
        const BcdValue next = t + h;
        if (!(next > t)) break;
        t = next;
    }
    return range;
}

RealRange RealFunction::DefinedPart(const BcdValue& lo, const BcdValue& hi,
                                    const BcdValue& xTolerance) const {
    const BcdValue flo = Eval(lo);
    const BcdValue fhi = Eval(hi);
    const bool loDefined = PlotIsNumber(flo);
    const bool hiDefined = PlotIsNumber(fhi);
    if (loDefined && hiDefined) return RealRange(lo, hi);
    if (loDefined) return RealRange(lo, DomainEdge(*this, lo, hi, flo, fhi, xTolerance));
    if (hiDefined) return RealRange(DomainEdge(*this, lo, hi, flo, fhi, xTolerance), hi);
    const BcdValue step = (hi - lo) / 20;
    BcdValue t = lo;
    BcdValue ft;
    for (int i = 1; i <= kInnerPoints; ++i) {
        t = lo + step * i;
        ft = Eval(t);
        if (PlotIsFinite(ft)) break;
    }
    return RealRange(DomainEdge(*this, lo, t, flo, ft, xTolerance),
                     DomainEdge(*this, t, hi, ft, fhi, xTolerance));
}

}  // namespace tl
