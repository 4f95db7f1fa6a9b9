// Helpers of the measurement tests: a handheld with the algebra ready (typed
// values are evaluated), figures built from coordinates, and a sheet whose
// rebuild answer the test chooses.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measurement.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "handheld/handheld.h"
#include "numbers/bcd_fallback.h"
#include "numbers/os_real_bytes.h"
#include "support/handheld_algebra.h"

namespace tl::test {

inline BcdValue Num(double v) {
    // Plain digits: the reader takes no exponent.
    char text[64];
    std::snprintf(text, sizeof text, "%.12f", v);
    std::string digits(text);
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    return BcdValue(OsRealFromText(digits.c_str()));
}
inline double Dbl(const BcdValue& v) { return BcdFallbackRealToDouble(v.Real()); }

class MeasureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::OpenHandheldAlgebra());
        OsSetSetupFlag(kFlagAngleUnit, 1);
    }
    void TearDown() override {
        held_.DetachAll();
        held_.Clear();
        test::CloseHandheldAlgebra();
    }
    // Measurement unit: 1 radians, 2 degrees, 3 grads; 0 the system's.
    static void SetMeasureUnit(int field) { OsSetFlags3839Field(1, field); }
    static void SetFunctionUnit(int field) { OsSetFlags3839Field(2, field); }

    GeoPoint* Point(double x, double y) {
        auto* p = new GeoPoint(Num(x), Num(y));
        held_.Append(p);
        return p;
    }
    // An ended line from a to b whose normal is the left normal of b - a.
    template <class L = GeoSegment>
    L* Ended(GeoPoint* a, GeoPoint* b) {
        auto* l = new L;
        l->SetEnds(a, b);
        SetLineThrough(*l, a->PointOf(pa_), b->PointOf(pb_));
        held_.Append(l);
        return l;
    }
    template <class L = GeoSegment>
    L* Ended(double ax, double ay, double bx, double by) {
        return Ended<L>(Point(ax, ay), Point(bx, by));
    }
    GeoLine* Line(double ax, double ay, double bx, double by) {
        auto* l = new GeoLine;
        SetLineThrough(*l, BcdPoint(Num(ax), Num(ay)), BcdPoint(Num(bx), Num(by)));
        held_.Append(l);
        return l;
    }
    GeoCircle* Circle(double x, double y, double r) {
        auto* c = new GeoCircle(Num(x), Num(y), Num(r));
        held_.Append(c);
        return c;
    }
    static void SetLineThrough(GeoShapeFigure& l, const BcdPoint& a, const BcdPoint& b) {
        const BcdPoint n = BcdPointSub(b, a).UnitLeftNormal();
        l.SetLine(n.x, n.y, -BcdDot(n, a));
    }

    FigureList held_;
    BcdPoint pa_;
    BcdPoint pb_;
};

// The text a measurement shows for a property.
inline std::string TextOf(GeoMeasurement& m, GeoProp property) {
    MbString out;
    m.ValueText(out, property);
    return out.Text() != nullptr ? out.Text() : "";
}
inline double ValueOf(GeoMeasurement& m, GeoProp property) {
    BcdValue v;
    m.Value(v, property);
    return Dbl(v);
}

// A sheet that keeps what is added and answers the rebuild the test sets.
class ScriptedSheet : public GeoSheetServices {
public:
    ~ScriptedSheet() override {
        figures.DetachAll();
        figures.Clear();
    }
    GeoFigure* ImageOf(GeoFigure*, GeoFigure*, GeoFigure*) override { return nullptr; }
    GeoFigure* Add(GeoFigure* figure) override {
        if (GeoFigure* stored = FindEqual(figure)) return stored;
        figures.Append(figure);
        ++added;
        return nullptr;
    }
    GeoFigure* FindEqual(const GeoFigure* figure) override {
        for (GeoFigure* f : figures.Visible())
            if (f != figure && GeoSameRelation(f, figure)) return f;
        return nullptr;
    }
    void ReleaseLabel(const MbString&) override {}
    std::int32_t Rebuild() override {
        ++rebuilds;
        return rebuildAnswer;
    }
    void MarkChanged() override { ++changes; }
    bool PurgeFigure(GeoFigure* figure) override {
        ++purged;
        return figures.Remove(figure);
    }
    // Congruence kept by a plain relation of the pair.
    GeoFigure* AddCongruence(GeoFigure* first, GeoFigure* second) override {
        if (GeoFigure* found = FindCongruence(first, second)) return found;
        auto* made = new GeoDependentFigure(first, second);
        figures.Append(made);
        return made;
    }
    GeoFigure* FindCongruence(const GeoFigure* first, const GeoFigure* second) override {
        for (GeoFigure* f : figures.Visible()) {
            const auto* d = dynamic_cast<const GeoDependentFigure*>(f);
            if (d != nullptr && d->TypeCode() == 0 &&
                ((d->ParentA() == first && d->ParentB() == second) || (d->ParentA() == second && d->ParentB() == first)))
                return f;
        }
        return nullptr;
    }
    void SetCircleRadius(GeoFigure* circle, const BcdValue& radius) override {
        auto* shape = dynamic_cast<GeoShapeFigure*>(circle);
        shape->SetRadius(radius);
        shape->SetFlagsB(static_cast<std::uint16_t>(shape->FlagsB() | kGeoBNoAttachment));
    }

    FigureList figures;
    std::int32_t rebuildAnswer = 0;
    int rebuilds = 0;
    int changes = 0;
    int purged = 0;
    int added = 0;
};

}  // namespace tl::test
