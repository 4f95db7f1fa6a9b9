// Measurements of segments, vectors, lines and rays (kinds 1 to 3).
#include <new>

#include "apps/geometry/figures/geo_curve_result.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_measure_values.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "numbers/bcd_chars.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

struct Ends {
    GeoFigure* a = nullptr;
    GeoFigure* b = nullptr;
};

Ends EndsOf(const GeoFigure* f) {
    const auto* line = dynamic_cast<const GeoEndedLine*>(f);
    if (line == nullptr) return {};
    return {line->EndA(), line->EndB()};
}

bool AllDefined(const GeoFigure* f) {
    const Ends e = EndsOf(f);
    return GeoIsDefined(f) && GeoIsDefined(e.a) && GeoIsDefined(e.b);
}

BcdPoint EndVector(const GeoFigure* f) {
    const Ends e = EndsOf(f);
    return BcdPointSub(GeoPositionOf(e.b), GeoPositionOf(e.a));
}

void LineCaption(MbString& out, GeoProp property) {
    switch (property) {
        case GeoProp::Length: out = GeoMeasureMessage(kGeoMsgLength); break;
        case GeoProp::Slope: out = GeoMeasureMessage(kGeoMsgSlope); break;
        case GeoProp::Direction: out = GeoMeasureMessage(kGeoMsgDirection); break;
        case GeoProp::Equation:
        case GeoProp::Expression: out = GeoMeasureMessage(kGeoMsgEquation); break;
        default: out = MbString(); break;
    }
}

// The direction a typed value of Direction or Slope holds the line at; with no
// text the neutral (1, 0) that only serves to find a stored one.
bool TypedDirection(GeoProp property, const MbString* text, const GeoLineEq& line, BcdPoint& out) {
    out = BcdPoint(BcdValue::BcdValFromInt(1), BcdValue());
    if (text == nullptr) return true;
    if (property == GeoProp::Direction) {
        BcdValue v;
        if (!GeoParseAngleNumber(*text, v) || !GeoMeasurement::AcceptsValue(v)) return false;
        BcdValue radians;
        GeoAngleFromMeasureUnit(radians, v);
        out = BcdPoint(BcdValCos(radians), BcdValSin(radians));
        return true;
    }
    if (MbString::Equals(*text, GeoInfinityText(false))) {
        out = BcdPoint(BcdValue(), BcdValue::BcdValFromInt(1));
        return true;
    }
    if (MbString::Equals(*text, GeoInfinityText(true))) {
        out = BcdPoint(BcdValue(), BcdValue::BcdValFromInt(-1));
        return true;
    }
    BcdValue m;
    if (!GeoParseNumber(*text, m) || !GeoMeasurement::AcceptsValue(m)) return false;
    BcdPoint d(BcdValue::BcdValFromInt(1), m);
    d.Normalize();
    if (BcdCross(d, GeoLineDirection(line)) < 0) d.Negate();
    out = d;
    return true;
}

GeoFigure* DirectionFixing(GeoFigure* figure, GeoProp property, const MbString* text) {
    BcdPoint d;
    if (!TypedDirection(property, text, GeoLineOf(figure), d)) return nullptr;
    return new (std::nothrow) GeoDependent34(figure, d);
}

}  // namespace

GeoFigure* GeoFigureOfEquation(const MbString& text) {
    GeoCurveResult result = GeoCurveResult::FromExpression(text, 0, 1);
    GeoFigure* figure = result.MakeFigure();
    result.Free();
    return figure;
}

bool GeoApplyLineEquation(GeoFigure* figure, GeoSheetServices& store, const MbString& text) {
    auto* shape = dynamic_cast<GeoShapeFigure*>(figure);
    OsRefHandle typed(GeoFigureOfEquation(text));
    const auto* made = static_cast<const GeoFigure*>(typed.Get());
    if (shape == nullptr || made == nullptr || made->TypeCode() != GeoType::kLine) return false;
    GeoLineEq line = GeoLineOf(made);
    const GeoLineEq old = GeoLineOf(shape);
    // The figure keeps the way it runs.
    if (BcdDot(line.Normal(), old.Normal()) < 0) line.Negated();
    shape->SetLine(line.a, line.b, line.c);
    shape->SetFlagsC(static_cast<std::uint16_t>(shape->FlagsC() | kGeoCFixed));
    store.MarkChanged();
    if (store.Rebuild() != 0) {
        shape->SetLine(old.a, old.b, old.c);
        shape->SetFlagsC(static_cast<std::uint16_t>(shape->FlagsC() & ~kGeoCFixed));
        store.MarkChanged();
        return false;
    }
    return true;
}

namespace {

bool EquationFixed(const GeoFigure* f) { return f != nullptr && (f->FlagsC() & kGeoCFixed) != 0; }

void ClearEquationFixed(GeoFigure* f) {
    if (f != nullptr) f->SetFlagsC(static_cast<std::uint16_t>(f->FlagsC() & ~kGeoCFixed));
}

}  // namespace

// --- kind 1 -------------------------------------------------------------------

bool GeoMeasureSegment::IsNumeric() const {
    const GeoProp p = Property();
    return p == GeoProp::Length || p == GeoProp::Slope || p == GeoProp::Direction;
}

void GeoMeasureSegment::Value(BcdValue& out, GeoProp property) {
    out = BcdValue();
    const GeoFigure* f = Figure();
    if (!AllDefined(f)) return;
    switch (property) {
        case GeoProp::Length: out = EndVector(f).Length(); break;
        case GeoProp::Direction: {
            BcdPoint d = EndVector(f);
            d.Normalize();
            GeoAngleToMeasureUnit(out, d.Angle());
            break;
        }
        case GeoProp::Slope: out = GeoSlopeOf(GeoLineDirection(GeoLineOf(f))); break;
        default: break;
    }
}

void GeoMeasureSegment::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    const GeoFigure* f = Figure();
    if (!AllDefined(f)) return;
    switch (property) {
        case GeoProp::Length:
        case GeoProp::Direction: {
            BcdValue v;
            Value(v, property);
            out = GeoMeasureNumberText(v);
            break;
        }
        case GeoProp::Slope: out = GeoSlopeText(GeoLineDirection(GeoLineOf(f))); break;
        case GeoProp::None:
        case GeoProp::Equation: out = GeoLineOf(f).EquationText(1); break;
        case GeoProp::Name: out = f->GetLabel(); break;
        default: break;
    }
}

void GeoMeasureSegment::Caption(MbString& out, GeoProp property) { LineCaption(out, property); }

GeoFigure* GeoMeasureSegment::MakeFixingFigure(const MbString* text) {
    GeoFigure* f = Figure();
    const Ends e = EndsOf(f);
    if (e.a == nullptr || e.b == nullptr) return nullptr;
    switch (Property()) {
        case GeoProp::Length: {
            BcdValue v;
            if (text != nullptr && (!GeoParseNumber(*text, v) || !AcceptsValue(v) || v < 0)) return nullptr;
            return new (std::nothrow) GeoDependent29(e.a, e.b, v);
        }
        case GeoProp::Direction:
        case GeoProp::Slope: return DirectionFixing(f, Property(), text);
        default: return nullptr;
    }
}

bool GeoMeasureSegment::Apply(GeoSheetServices& store, const MbString& text) {
    if (Property() != GeoProp::Equation) return GeoFigureMeasurement::Apply(store, text);
    const bool kept = GeoApplyLineEquation(Figure(), store, text);
    SetFixedFlag(kept);
    return kept;
}

void GeoMeasureSegment::Unfix(GeoSheetServices& store) {
    if (Property() != GeoProp::Equation) {
        GenericUnfix(store);
        return;
    }
    ClearEquationFixed(Figure());
    SetFixedFlag(false);
}

bool GeoMeasureSegment::IsFixed(GeoSheetServices& store) {
    if (Property() != GeoProp::Equation) return GeoFigureMeasurement::IsFixed(store);
    SetFixedFlag(EquationFixed(Figure()));
    return EquationFixed(Figure());
}

// --- kind 2 -------------------------------------------------------------------

void GeoMeasureVector::PairValue(BcdPoint& out, GeoProp property) {
    out = BcdPoint();
    if (property == GeoProp::Equation && AllDefined(Figure())) out = EndVector(Figure());
}

void GeoMeasureVector::ValueText(MbString& out, GeoProp property) {
    if (property != GeoProp::Equation) {
        GeoMeasureSegment::ValueText(out, property);
        return;
    }
    out = MbString();
    if (!AllDefined(Figure())) return;
    BcdPoint p;
    PairValue(p, property);
    out = GeoMeasurePairText(p, '(', ')');
}

GeoFigure* GeoMeasureVector::MakeFixingFigure(const MbString* text) {
    if (Property() != GeoProp::Equation) return GeoMeasureSegment::MakeFixingFigure(text);
    const Ends e = EndsOf(Figure());
    if (e.a == nullptr || e.b == nullptr) return nullptr;
    BcdPoint pair;
    if (text != nullptr && !GeoParsePair(*text, pair)) return nullptr;
    return new (std::nothrow) GeoDependent48(e.a, e.b, pair);
}

bool GeoMeasureVector::Apply(GeoSheetServices& store, const MbString& text) {
    return GeoFigureMeasurement::Apply(store, text);
}
void GeoMeasureVector::Unfix(GeoSheetServices& store) { GenericUnfix(store); }
bool GeoMeasureVector::IsFixed(GeoSheetServices& store) { return GeoFigureMeasurement::IsFixed(store); }

// --- kind 3 -------------------------------------------------------------------

bool GeoMeasureLine::IsNumeric() const { return Property() == GeoProp::Slope || Property() == GeoProp::Direction; }

void GeoMeasureLine::Value(BcdValue& out, GeoProp property) {
    out = BcdValue();
    const GeoFigure* f = Figure();
    if (!GeoIsDefined(f)) return;
    const BcdPoint d = GeoLineDirection(GeoLineOf(f));
    if (property == GeoProp::Direction) GeoAngleToMeasureUnit(out, d.Angle());
    if (property == GeoProp::Slope) out = GeoSlopeOf(d);
}

void GeoMeasureLine::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    const GeoFigure* f = Figure();
    if (!GeoIsDefined(f)) return;
    switch (property) {
        case GeoProp::Direction: {
            BcdValue v;
            Value(v, property);
            out = GeoMeasureNumberText(v);
            break;
        }
        case GeoProp::Slope: out = GeoSlopeText(GeoLineDirection(GeoLineOf(f))); break;
        case GeoProp::None:
        case GeoProp::Equation: out = GeoLineOf(f).EquationText(1); break;
        case GeoProp::Name: out = f->GetLabel(); break;
        default: break;
    }
}

void GeoMeasureLine::Caption(MbString& out, GeoProp property) { LineCaption(out, property); }

GeoFigure* GeoMeasureLine::MakeFixingFigure(const MbString* text) {
    if (Figure() == nullptr) return nullptr;
    if (Property() != GeoProp::Direction && Property() != GeoProp::Slope) return nullptr;
    return DirectionFixing(Figure(), Property(), text);
}

bool GeoMeasureLine::Apply(GeoSheetServices& store, const MbString& text) {
    if (Property() != GeoProp::Equation) return GeoFigureMeasurement::Apply(store, text);
    const bool kept = GeoApplyLineEquation(Figure(), store, text);
    SetFixedFlag(kept);
    return kept;
}

void GeoMeasureLine::Unfix(GeoSheetServices& store) {
    if (Property() != GeoProp::Equation) {
        GenericUnfix(store);
        return;
    }
    ClearEquationFixed(Figure());
    SetFixedFlag(false);
}

bool GeoMeasureLine::IsFixed(GeoSheetServices& store) {
    if (Property() != GeoProp::Equation) return GeoFigureMeasurement::IsFixed(store);
    SetFixedFlag(EquationFixed(Figure()));
    return EquationFixed(Figure());
}

}  // namespace tl
