// Measurements of circles, arcs and conics (kinds 4 and 5).
#include <new>

#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_measure_values.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "plot/geo_circle_eq.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

bool IsNumericCircleProperty(GeoProp p) {
    return p == GeoProp::Radius || p == GeoProp::Area || p == GeoProp::Perimeter;
}

// The share of the whole circle the figure covers: an arc's sweep over 2 pi.
BcdValue ShareOf(const GeoFigure* f) {
    if (const auto* arc = dynamic_cast<const GeoArc*>(f);
        arc != nullptr && f->TypeCode() == GeoType::kArc)
        return arc->SweepAngle() / PlotVal(kPlotTwoPi);
    return BcdValue::BcdValFromInt(1);
}

bool IsArc(const GeoFigure* f) {
    return f != nullptr && f->TypeCode() == GeoType::kArc;
}

bool RadiusFixed(const GeoFigure* f) { return f != nullptr && (f->FlagsB() & kGeoBNoAttachment) != 0; }

}  // namespace

// --- kind 4 -------------------------------------------------------------------

bool GeoMeasureCircle::IsNumeric() const { return IsNumericCircleProperty(Property()); }

void GeoMeasureCircle::Value(BcdValue& out, GeoProp property) {
    out = BcdValue();
    const GeoFigure* f = Figure();
    if (!GeoIsDefined(f)) return;
    BcdValue x;
    BcdValue y;
    BcdValue r;
    f->GetCircle(x, y, r);
    const BcdValue share = ShareOf(f);
    switch (property) {
        case GeoProp::Radius: out = r; break;
        case GeoProp::Area: out = PlotVal(kPlotPi) * r * r * share; break;
        case GeoProp::Perimeter: out = PlotVal(kPlotTwoPi) * r * share; break;
        default: break;
    }
}

void GeoMeasureCircle::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    const GeoFigure* f = Figure();
    if (!GeoIsDefined(f)) return;
    if (IsNumericCircleProperty(property)) {
        BcdValue v;
        Value(v, property);
        out = GeoMeasureNumberText(v);
    } else if (property == GeoProp::Equation || property == GeoProp::None) {
        BcdValue x;
        BcdValue y;
        BcdValue r;
        f->GetCircle(x, y, r);
        out = GeoCircleEq(x, y, r).EquationText();
    } else if (property == GeoProp::Name) {
        out = f->GetLabel();
    }
}

void GeoMeasureCircle::Caption(MbString& out, GeoProp property) {
    switch (property) {
        case GeoProp::Radius: out = GeoMeasureMessage(kGeoMsgRadius); break;
        case GeoProp::Perimeter: out = GeoMeasureMessage(kGeoMsgCircum); break;
        case GeoProp::Area: out = GeoMeasureMessage(kGeoMsgArea); break;
        case GeoProp::Equation: out = GeoMeasureMessage(kGeoMsgEquation); break;
        default: out = MbString(); break;
    }
}

bool GeoMeasureCircle::RadiusFromText(const MbString& text, BcdValue& radius) const {
    BcdValue v;
    if (!GeoParseNumber(text, v) || !(v > 0)) return false;
    const BcdValue share = ShareOf(Figure());
    BcdValue r;
    switch (Property()) {
        case GeoProp::Radius: r = v; break;
        case GeoProp::Area: r = BcdValSqrtSafe(v / share / PlotVal(kPlotPi)); break;
        case GeoProp::Perimeter: r = v / share / PlotVal(kPlotTwoPi); break;
        default: return false;
    }
    if (!PlotIsFinite(r) || !(r > 0)) return false;
    radius = r;
    return true;
}

GeoFigure* GeoMeasureCircle::MakeFixingFigure(const MbString* text) {
    if (Figure() == nullptr || !IsNumericCircleProperty(Property())) return nullptr;
    BcdValue r;
    if (text != nullptr && !RadiusFromText(*text, r)) return nullptr;
    return new (std::nothrow) GeoDependent36(Figure(), r);
}

bool GeoMeasureCircle::Apply(GeoSheetServices& store, const MbString& text) {
    GeoFigure* f = Figure();
    const GeoProp p = Property();
    if (p == GeoProp::Name) return ApplyName(text, true);
    if (f == nullptr) return false;
    if (IsNumericCircleProperty(p)) {
        // An arc's sector and length are shown, never typed.
        if (IsArc(f) && p != GeoProp::Radius) return false;
        // A radius that is fixed keeps its value until it is unfixed.
        if (RadiusFixed(f)) return false;
        BcdValue r;
        if (!RadiusFromText(text, r)) return false;
        BcdValue x;
        BcdValue y;
        BcdValue old;
        f->GetCircle(x, y, old);
        store.SetCircleRadius(f, r);
        if (store.Rebuild() != 0) {
            if (auto* shape = dynamic_cast<GeoShapeFigure*>(f); shape != nullptr) shape->SetRadius(old);
            f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() & ~kGeoBNoAttachment));
            store.MarkChanged();
            SetFixedFlag(false);
            return false;
        }
        SetFixedFlag(true);
        return true;
    }
    if (p == GeoProp::Equation) {
        // Kept only as the circle the typed curve gives.
        OsRefHandle typed(GeoFigureOfEquation(text));
        const auto* made = static_cast<const GeoFigure*>(typed.Get());
        auto* shape = dynamic_cast<GeoShapeFigure*>(f);
        if (made == nullptr || made->TypeCode() != GeoType::kCircle || shape == nullptr)
            return false;
        BcdValue x;
        BcdValue y;
        BcdValue r;
        made->GetCircle(x, y, r);
        BcdValue ox;
        BcdValue oy;
        BcdValue oldR;
        shape->GetCircle(ox, oy, oldR);
        shape->SetCentre(x, y);
        shape->SetRadius(r);
        shape->SetFlagsC(static_cast<std::uint16_t>(shape->FlagsC() | kGeoCFixed));
        store.MarkChanged();
        if (store.Rebuild() != 0) {
            shape->SetCentre(ox, oy);
            shape->SetRadius(oldR);
            shape->SetFlagsC(static_cast<std::uint16_t>(shape->FlagsC() & ~kGeoCFixed));
            store.MarkChanged();
            SetFixedFlag(false);
            return false;
        }
        SetFixedFlag(true);
        return true;
    }
    return GenericApply(store, text);
}

void GeoMeasureCircle::Unfix(GeoSheetServices& store) {
    GeoFigure* f = Figure();
    if (f != nullptr && IsNumericCircleProperty(Property())) {
        f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() & ~kGeoBNoAttachment));
        SetFixedFlag(false);
        return;
    }
    if (f != nullptr && Property() == GeoProp::Equation) {
        f->SetFlagsC(static_cast<std::uint16_t>(f->FlagsC() & ~kGeoCFixed));
        SetFixedFlag(false);
        return;
    }
    GenericUnfix(store);
}

bool GeoMeasureCircle::IsFixed(GeoSheetServices& store) {
    const GeoFigure* f = Figure();
    const GeoProp p = Property();
    bool fixed = false;
    if (f != nullptr && IsNumericCircleProperty(p)) {
        fixed = !(IsArc(f) && p != GeoProp::Radius) && RadiusFixed(f);
    } else if (f != nullptr && p == GeoProp::Equation) {
        fixed = (f->FlagsC() & kGeoCFixed) != 0;
    } else {
        return GeoFigureMeasurement::IsFixed(store);
    }
    SetFixedFlag(fixed);
    return fixed;
}

// --- kind 5 -------------------------------------------------------------------

bool GeoMeasureConic::IsNumeric() const { return Property() == GeoProp::Area || Property() == GeoProp::Perimeter; }

void GeoMeasureConic::Value(BcdValue& out, GeoProp property) {
    out = BcdValue();
    const auto* e = dynamic_cast<const GeoEllipse*>(Figure());
    if (e == nullptr || !GeoIsDefined(e)) return;
    if (property == GeoProp::Area) e->Area(out);
    if (property == GeoProp::Perimeter) e->Perimeter(out);
}

void GeoMeasureConic::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    const auto* e = dynamic_cast<const GeoEllipse*>(Figure());
    if (e == nullptr || !GeoIsDefined(e)) return;
    if (property == GeoProp::Area || property == GeoProp::Perimeter) {
        BcdValue v;
        Value(v, property);
        out = GeoMeasureNumberText(v);
    } else if (property == GeoProp::Equation || property == GeoProp::None) {
        out = e->Frame().EquationText();
    } else if (property == GeoProp::Name) {
        out = e->GetLabel();
    }
}

void GeoMeasureConic::Caption(MbString& out, GeoProp property) {
    switch (property) {
        case GeoProp::Perimeter: out = GeoMeasureMessage(kGeoMsgCircum); break;
        case GeoProp::Area: out = GeoMeasureMessage(kGeoMsgArea); break;
        case GeoProp::Equation: out = GeoMeasureMessage(kGeoMsgEquation); break;
        default: out = MbString(); break;
    }
}

bool GeoMeasureConic::Apply(GeoSheetServices& store, const MbString& text) {
    if (Property() != GeoProp::Equation) return GeoFigureMeasurement::Apply(store, text);
    auto* e = dynamic_cast<GeoEllipse*>(Figure());
    OsRefHandle typed(GeoFigureOfEquation(text));
    const auto* made = dynamic_cast<const GeoEllipse*>(static_cast<GeoFigure*>(typed.Get()));
    // A curve of another kind, or a frame this figure does not take, is
    // refused: the figure stays as it was.
    if (e == nullptr || made == nullptr) return false;
    const int code = made->TypeCode();
    if ((code != GeoType::kEllipse && code != GeoType::kEllipseByPoints &&
         code != GeoType::kEllipseArc) ||
        !e->FrameCompatible(made->Frame()))
        return false;
    e->SetFrame(made->Frame());
    OsFlags::SetBit1(*e, 1);
    e->SetFlagsC(static_cast<std::uint16_t>(e->FlagsC() | kGeoCFixed));
    store.MarkChanged();
    if (store.Rebuild() != 0) {
        e->SetFlagsC(static_cast<std::uint16_t>(e->FlagsC() & ~kGeoCFixed));
        SetFixedFlag(false);
        return false;
    }
    SetFixedFlag(true);
    return true;
}

void GeoMeasureConic::Unfix(GeoSheetServices& store) {
    if (Property() != GeoProp::Equation || Figure() == nullptr) {
        GenericUnfix(store);
        return;
    }
    Figure()->SetFlagsC(static_cast<std::uint16_t>(Figure()->FlagsC() & ~kGeoCFixed));
    SetFixedFlag(false);
}

bool GeoMeasureConic::IsFixed(GeoSheetServices& store) {
    if (Property() != GeoProp::Equation || Figure() == nullptr) return GeoFigureMeasurement::IsFixed(store);
    const bool fixed = (Figure()->FlagsC() & kGeoCFixed) != 0;
    SetFixedFlag(fixed);
    return fixed;
}

}  // namespace tl
