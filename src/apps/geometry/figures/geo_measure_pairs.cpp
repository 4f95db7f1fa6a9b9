// Measurements of two figures (kinds 13 to 19, 25 and 26).
#include <new>

#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_measure_values.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "apps/geometry/figures/geo_transform_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "plot/geo_distance.h"
#include "plot/plot_constants.h"

namespace tl {

namespace {

bool BothDefined(const GeoFigure* a, const GeoFigure* b) { return GeoIsDefined(a) && GeoIsDefined(b); }

struct Circle {
    BcdPoint centre;
    BcdValue r;
};

Circle CircleOf(const GeoFigure* f) {
    Circle c;
    if (f != nullptr) f->GetCircle(c.centre.x, c.centre.y, c.r);
    return c;
}

GeoLineEq UnitLine(const GeoFigure* f) {
    GeoLineEq line = GeoLineOf(f);
    line.Normalize();
    return line;
}

bool IsVector(const GeoFigure* f) {
    return f != nullptr && f->TypeCode() == GeoType::kVector;
}

bool Below(const BcdValue& v, const BcdValue& tolerance) { return BcdValAbs(v) < tolerance; }

// A typed distance: finite, below ten million, and not negative unless the
// kind allows it; with no text the neutral 0.
bool TypedDistance(const MbString* text, bool allowNegative, BcdValue& out) {
    out = BcdValue();
    if (text == nullptr) return true;
    BcdValue v;
    if (!GeoParseNumber(*text, v) || !GeoMeasurement::AcceptsValue(v)) return false;
    if (!allowNegative && v < 0) return false;
    out = v;
    return true;
}

void NumberOrEmpty(MbString& out, GeoMeasurement& m, GeoProp property, bool defined) {
    out = MbString();
    if (!defined) return;
    BcdValue v;
    m.Value(v, property);
    out = GeoMeasureNumberText(v);
}

}  // namespace

// --- kind 13 ------------------------------------------------------------------

void GeoMeasureDistance::Value(BcdValue& out, GeoProp property) {
    out = BcdValue();
    const GeoFigure* p = First();
    const GeoFigure* f = Second();
    if (property != GeoProp::Length || !BothDefined(p, f)) return;
    const BcdPoint at = GeoPositionOf(p);
    if (GeoIsCircularType(f)) {
        const Circle c = CircleOf(f);
        out = GeoPointCircleDistance(at, c.centre, c.r);
    } else if (GeoIsStraightType(f) && !IsVector(f)) {
        out = BcdValAbs(GeoLineValueAt(at, UnitLine(f)));
    }
}

void GeoMeasureDistance::ValueText(MbString& out, GeoProp property) {
    const bool defined = BothDefined(First(), Second());
    if (property == GeoProp::PointOn) {
        out = MbString();
        if (!defined) return;
        BcdValue d;
        Value(d, GeoProp::Length);
        out = GeoMeasureYesNo(Below(d, GeoMeasureTolerance()));
        return;
    }
    if (property == GeoProp::Length) {
        NumberOrEmpty(out, *this, property, defined);
        return;
    }
    out = MbString();
}

void GeoMeasureDistance::Caption(MbString& out, GeoProp property) {
    out = property == GeoProp::Length ? GeoMeasureMessage(kGeoMsgDistance) : MbString();
}

GeoFigure* GeoMeasureDistance::MakeFixingFigure(const MbString* text) {
    GeoFigure* p = First();
    GeoFigure* f = Second();
    if (p == nullptr || f == nullptr) return nullptr;
    if (Property() == GeoProp::Length) {
        BcdValue v;
        if (!TypedDistance(text, false, v)) return nullptr;
        return new (std::nothrow) GeoDependent29(p, f, v);
    }
    if (Property() == GeoProp::PointOn) return new (std::nothrow) GeoDependent27(p, f);
    return nullptr;
}

void GeoMeasureDistance::Unfix(GeoSheetServices& store) {
    // A figure drawn through the point holds it by its own definition.
    if (Second() != nullptr && Second()->UsesPoint(First())) return;
    GenericUnfix(store);
}

int GeoMeasureDistance::AttachPoint(GeoMeasureWindow& window) {
    GeoFigure* p = First();
    GeoFigure* f = Second();
    if (p == nullptr || f == nullptr) return 0;
    const int code = f->TypeCode();
    bool takes = code == GeoType::kCircle || code == GeoType::kCircleByPoints;
    if (const auto* segment = dynamic_cast<const GeoEndedLine*>(f);
        code == GeoType::kSegment && segment != nullptr)
        takes = segment->EndA() != p && segment->EndB() != p;
    if (const auto* arc = dynamic_cast<const GeoArc*>(f); code == GeoType::kArc && arc != nullptr)
        takes = arc->StartPoint() != p && arc->EndPoint() != p;
    if (!takes) return 0;
    if (GeoSheetServices* sheet = window.Sheet(); sheet != nullptr) Unfix(*sheet);
    return window.AttachPointOn(p, f);
}

// --- kind 14 ------------------------------------------------------------------

void GeoMeasureLength::Value(BcdValue& out, GeoProp property) {
    out = BcdValue();
    if (property != GeoProp::Length || !BothDefined(First(), Second())) return;
    const Circle c = CircleOf(Second());
    out = GeoLineCircleGap(UnitLine(First()), c.centre, c.r);
}

void GeoMeasureLength::ValueText(MbString& out, GeoProp property) {
    const bool defined = BothDefined(First(), Second());
    if (property == GeoProp::Tangent) {
        out = MbString();
        if (!defined) return;
        BcdValue gap;
        Value(gap, GeoProp::Length);
        out = GeoMeasureYesNo(Below(gap, GeoMeasureTolerance()));
        return;
    }
    if (property == GeoProp::Length) {
        NumberOrEmpty(out, *this, property, defined);
        return;
    }
    out = MbString();
}

void GeoMeasureLength::Caption(MbString& out, GeoProp property) {
    out = property == GeoProp::Length ? GeoMeasureMessage(kGeoMsgLength) : MbString();
}

GeoFigure* GeoMeasureLength::MakeFixingFigure(const MbString* text) {
    GeoFigure* s = First();
    GeoFigure* c = Second();
    if (s == nullptr || c == nullptr) return nullptr;
    if (Property() == GeoProp::Length) {
        BcdValue v;
        if (!TypedDistance(text, true, v)) return nullptr;
        return new (std::nothrow) GeoDependent29(s, c, v);
    }
    if (Property() == GeoProp::Tangent) return new (std::nothrow) GeoDependent28(s, c);
    return nullptr;
}

void GeoMeasureLength::AddIntersection(GeoMeasureWindow& window) {
    if (Property() != GeoProp::Tangent || First() == nullptr || Second() == nullptr) return;
    if (!window.HasJoiningFigure(First(), Second())) window.MakeMeetingFigures(First(), Second());
}

// --- kind 15 ------------------------------------------------------------------

void GeoMeasureCircles::Value(BcdValue& out, GeoProp property) {
    out = BcdValue();
    if (property != GeoProp::Length || !BothDefined(First(), Second())) return;
    const Circle a = CircleOf(First());
    const Circle b = CircleOf(Second());
    out = GeoCirclesGap(a.centre, a.r, b.centre, b.r);
}

void GeoMeasureCircles::ValueText(MbString& out, GeoProp property) {
    const bool defined = BothDefined(First(), Second());
    if (property == GeoProp::Tangent) {
        out = MbString();
        if (!defined) return;
        BcdValue gap;
        Value(gap, GeoProp::Length);
        out = GeoMeasureYesNo(Below(gap, GeoMeasureTolerance()));
        return;
    }
    if (property == GeoProp::Length) {
        NumberOrEmpty(out, *this, property, defined);
        return;
    }
    out = MbString();
}

void GeoMeasureCircles::Caption(MbString& out, GeoProp property) {
    out = property == GeoProp::Length ? GeoMeasureMessage(kGeoMsgDistance) : MbString();
}

GeoFigure* GeoMeasureCircles::MakeFixingFigure(const MbString* text) {
    if (First() == nullptr || Second() == nullptr) return nullptr;
    if (Property() == GeoProp::Length) {
        BcdValue v;
        if (!TypedDistance(text, false, v)) return nullptr;
        return new (std::nothrow) GeoDependent29(First(), Second(), v);
    }
    if (Property() == GeoProp::Tangent) return new (std::nothrow) GeoDependent28(First(), Second());
    return nullptr;
}

void GeoMeasureCircles::AddIntersection(GeoMeasureWindow& window) {
    if (First() == nullptr || Second() == nullptr) return;
    if (!window.HasJoiningFigure(First(), Second())) window.MakeMeetingFigures(First(), Second());
}

void GeoMeasureCircles::Write(DataOutStream& out) {
    GeoPairMeasurement::Write(out);
    out.WriteU32(flag_);
}

void GeoMeasureCircles::Read(DataInStream& in) {
    GeoPairMeasurement::Read(in);
    const std::uint32_t flag = in.ReadU32();
    if (!in.HasError()) flag_ = static_cast<std::uint8_t>(flag & 0xFF);
}

// --- kinds 16 and 17 ----------------------------------------------------------

bool GeoMeasureLines::IsNumeric() const {
    const GeoProp p = Property();
    return p == GeoProp::Angle || p == GeoProp::SupplementaryAngle || p == GeoProp::Length;
}

BcdValue GeoMeasureLines::AngleRadians() {
    const BcdValue pi = PlotVal(kPlotPi);
    if (const GeoFigure* vertex = CommonVertex(); vertex != nullptr) {
        // At a shared end the angle is the one the two segments open.
        BcdPoint u;
        BcdPoint v;
        Directions(u, v);
        folded_ = 0;
        return GeoAngleAtVertex(u, BcdPoint(), v);
    }
    BcdValue theta = GeoLineAngle(GeoLineOf(First()), GeoLineOf(Second()));
    for (int i = 0; i < 4 && theta < 0; ++i) theta = theta + pi;
    for (int i = 0; i < 4 && theta >= pi; ++i) theta = theta - pi;
    const BcdValue half = pi / 2;
    if (acute_ != 0 && theta > half) {
        theta = pi - theta;
        folded_ = 1;
    } else {
        folded_ = 0;
    }
    return theta;
}

bool GeoMeasureLines::Directions(BcdPoint& u, BcdPoint& v) const {
    const GeoFigure* vertex = CommonVertex();
    const auto* a = dynamic_cast<const GeoEndedLine*>(First());
    const auto* b = dynamic_cast<const GeoEndedLine*>(Second());
    if (vertex == nullptr || a == nullptr || b == nullptr) return false;
    const BcdPoint at = GeoPositionOf(vertex);
    const GeoFigure* farA = a->EndA() == vertex ? a->EndB() : a->EndA();
    const GeoFigure* farB = b->EndA() == vertex ? b->EndB() : b->EndA();
    u = BcdPointSub(GeoPositionOf(farA), at);
    v = BcdPointSub(GeoPositionOf(farB), at);
    return true;
}

void GeoMeasureLines::Value(BcdValue& out, GeoProp property) {
    out = BcdValue();
    if (!BothDefined(First(), Second())) return;
    switch (property) {
        case GeoProp::Angle: GeoAngleToMeasureUnit(out, AngleRadians()); break;
        case GeoProp::SupplementaryAngle: GeoAngleToMeasureUnit(out, PlotVal(kPlotPi) - AngleRadians()); break;
        case GeoProp::Length:
            out = BcdValAbs(GeoParallelLinesDistance(UnitLine(First()), UnitLine(Second())));
            break;
        default: break;
    }
}

void GeoMeasureLines::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    if (property != GeoProp::Angle && property != GeoProp::SupplementaryAngle && property != GeoProp::Length) return;
    NumberOrEmpty(out, *this, property, BothDefined(First(), Second()));
}

void GeoMeasureLines::Caption(MbString& out, GeoProp property) {
    if (property == GeoProp::Angle || property == GeoProp::SupplementaryAngle)
        out = GeoMeasureMessage(kGeoMsgAngle);
    else if (property == GeoProp::Length)
        out = GeoMeasureMessage(kGeoMsgDistance);
    else
        out = MbString();
}

GeoFigure* GeoMeasureLines::MakeFixingFigure(const MbString* text) {
    GeoFigure* a = First();
    GeoFigure* b = Second();
    if (a == nullptr || b == nullptr) return nullptr;
    const BcdValue pi = PlotVal(kPlotPi);
    if (Property() == GeoProp::Angle || Property() == GeoProp::SupplementaryAngle) {
        BcdValue radians;
        if (text != nullptr) {
            BcdValue v;
            if (!GeoParseAngleNumber(*text, v) || !AcceptsValue(v)) return nullptr;
            GeoAngleFromMeasureUnit(radians, v);
            for (int i = 0; i < 8 && radians < 0; ++i) radians = radians + pi;
            for (int i = 0; i < 8 && radians >= pi; ++i) radians = radians - pi;
            if (Property() == GeoProp::SupplementaryAngle) radians = pi - radians;
        }
        return new (std::nothrow) GeoDependent33(a, b, radians);
    }
    if (Property() == GeoProp::Length) {
        // Only parallel lines keep a distance.
        const BcdPoint n1(GeoLineOf(a).a, GeoLineOf(a).b);
        const BcdPoint n2(GeoLineOf(b).a, GeoLineOf(b).b);
        if (!PlotIsTiny(BcdCross(n1, n2))) return nullptr;
        BcdValue v;
        if (!TypedDistance(text, false, v)) return nullptr;
        return new (std::nothrow) GeoDependent29(a, b, v);
    }
    return nullptr;
}

void GeoMeasureLines::Write(DataOutStream& out) {
    GeoPairMeasurement::Write(out);
    out.WriteU32(acute_);
    out.WriteU32(folded_);
}

void GeoMeasureLines::Read(DataInStream& in) {
    GeoPairMeasurement::Read(in);
    const std::uint32_t acute = in.ReadU32();
    const std::uint32_t folded = in.ReadU32();
    if (in.HasError()) return;
    acute_ = static_cast<std::uint8_t>(acute & 0xFF);
    folded_ = static_cast<std::uint8_t>(folded & 0xFF);
}

GeoFigure* GeoMeasureSegments::CommonVertex() const {
    const auto* a = dynamic_cast<const GeoEndedLine*>(First());
    const auto* b = dynamic_cast<const GeoEndedLine*>(Second());
    if (a == nullptr || b == nullptr) return nullptr;
    for (GeoFigure* end : {a->EndA(), a->EndB()}) {
        if (end != nullptr && (end == b->EndA() || end == b->EndB())) return end;
    }
    return nullptr;
}

void GeoMeasureSegments::ValueText(MbString& out, GeoProp property) {
    if (property != GeoProp::Congruent) {
        GeoMeasureLines::ValueText(out, property);
        return;
    }
    out = MbString();
    const auto* a = dynamic_cast<const GeoEndedLine*>(First());
    const auto* b = dynamic_cast<const GeoEndedLine*>(Second());
    if (a == nullptr || b == nullptr || !BothDefined(a, b)) return;
    const BcdValue la = GeoPointDistance(GeoPositionOf(a->EndA()), GeoPositionOf(a->EndB()));
    const BcdValue lb = GeoPointDistance(GeoPositionOf(b->EndA()), GeoPositionOf(b->EndB()));
    out = GeoMeasureYesNo(Below(la - lb, GeoMeasureTolerance()));
}

bool GeoMeasureSegments::Apply(GeoSheetServices& store, const MbString& text) {
    if (Property() != GeoProp::Congruent) return GenericApply(store, text);
    GeoFigure* found = store.FindCongruence(First(), Second());
    if (found != nullptr) {
        SetFixedFlag(true);
        return false;
    }
    GeoFigure* made = store.AddCongruence(First(), Second());
    if (made == nullptr) {
        SetFixedFlag(false);
        return false;
    }
    if (store.Rebuild() != 0) {
        store.PurgeFigure(made);
        store.MarkChanged();
        SetFixedFlag(false);
        return false;
    }
    SetFixedFlag(true);
    return true;
}

void GeoMeasureSegments::Unfix(GeoSheetServices& store) {
    if (Property() != GeoProp::Congruent) {
        GenericUnfix(store);
        return;
    }
    if (GeoFigure* found = store.FindCongruence(First(), Second()); found != nullptr) {
        store.PurgeFigure(found);
        store.MarkChanged();
    }
    SetFixedFlag(false);
}

bool GeoMeasureSegments::IsFixed(GeoSheetServices& store) {
    if (Property() != GeoProp::Congruent) return GenericIsFixed(store);
    const bool fixed = store.FindCongruence(First(), Second()) != nullptr;
    SetFixedFlag(fixed);
    return fixed;
}

// --- kind 18 ------------------------------------------------------------------

GeoFigure* GeoMeasurePoints::Transformation() const {
    const GeoFigure* p1 = First();
    const GeoFigure* p2 = Second();
    if (p1 == nullptr || p2 == nullptr) return nullptr;
    for (int at = 0; GeoFigure* d = p1->DependentFrom(at);) {
        const auto* source = dynamic_cast<const GeoDependent40*>(d);
        if (source == nullptr || source->ParentB() != p1 || source->Value() != 1) continue;
        const GeoDependent40* image = source->Partner();
        if (image != nullptr && image->ParentB() == p2) return source->ParentA();
    }
    return nullptr;
}

namespace {

GeoCentredTransform* CentredOf(GeoFigure* t, int code) {
    return t != nullptr && t->TypeCode() == code ? dynamic_cast<GeoCentredTransform*>(t) : nullptr;
}

}  // namespace

bool GeoMeasurePoints::IsNumeric() const {
    const GeoProp p = Property();
    return p == GeoProp::Length || p == GeoProp::ScaleFactor || p == GeoProp::RotationAngle;
}

void GeoMeasurePoints::Value(BcdValue& out, GeoProp property) {
    out = BcdValue();
    if (!BothDefined(First(), Second())) return;
    if (property == GeoProp::Length) out = GeoPointDistance(GeoPositionOf(First()), GeoPositionOf(Second()));
    if (const auto* dilation = CentredOf(Transformation(), GeoType::kDilation);
        property == GeoProp::ScaleFactor && dilation)
        out = dilation->Parameter();
    if (const auto* rotation = CentredOf(Transformation(), GeoType::kRotation);
        property == GeoProp::RotationAngle && rotation != nullptr)
        GeoAngleToMeasureUnit(out, rotation->Parameter());
}

void GeoMeasurePoints::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    const bool defined = BothDefined(First(), Second());
    if (property == GeoProp::Length) NumberOrEmpty(out, *this, property, defined);
    if ((property == GeoProp::ScaleFactor &&
         CentredOf(Transformation(), GeoType::kDilation) != nullptr) ||
        (property == GeoProp::RotationAngle &&
         CentredOf(Transformation(), GeoType::kRotation) != nullptr))
        NumberOrEmpty(out, *this, property, defined);
}

void GeoMeasurePoints::Caption(MbString& out, GeoProp property) {
    out = property == GeoProp::Length ? GeoMeasureMessage(kGeoMsgDistance) : MbString();
}

GeoFigure* GeoMeasurePoints::MakeFixingFigure(const MbString* text) {
    if (First() == nullptr || Second() == nullptr || Property() != GeoProp::Length) return nullptr;
    BcdValue v;
    if (!TypedDistance(text, false, v)) return nullptr;
    return new (std::nothrow) GeoDependent29(First(), Second(), v);
}

bool GeoMeasurePoints::Apply(GeoSheetServices& store, const MbString& text) {
    const GeoProp p = Property();
    if (p != GeoProp::ScaleFactor && p != GeoProp::RotationAngle) return GenericApply(store, text);
    GeoCentredTransform* t = CentredOf(
        Transformation(), p == GeoProp::ScaleFactor ? GeoType::kDilation : GeoType::kRotation);
    if (t == nullptr) return false;
    BcdValue v;
    if (p == GeoProp::ScaleFactor) {
        if (!GeoParseNumber(text, v)) return false;
    } else {
        BcdValue typed;
        if (!GeoParseAngleNumber(text, typed)) return false;
        GeoAngleFromMeasureUnit(v, typed);
    }
    if (!AcceptsValue(v)) return false;
    const BcdValue old = t->Parameter();
    t->SetCentre(t->Centre(), v);
    t->RecomputeMatrix();
    store.MarkChanged();
    if (store.Rebuild() != 0) {
        // The sheet cannot follow the new parameter: the old one stays.
        t->SetCentre(t->Centre(), old);
        t->RecomputeMatrix();
        store.MarkChanged();
        store.Rebuild();
        return false;
    }
    return true;
}

bool GeoMeasurePoints::EditInDialog(GeoMeasureWindow& window, MbString& text) {
    if (Property() != GeoProp::Matrix) return false;
    text = MbString();
    auto* t = dynamic_cast<GeoTransformFigure*>(Transformation());
    if (t != nullptr) {
        GeoMatrix3 edited = t->Current();
        if (window.EditTransformation(edited) == kGeoDialogOk &&
            t->TypeCode() == GeoType::kTransform) {
            t->SetCurrent(edited);
            t->SetFlagsB(static_cast<std::uint16_t>(t->FlagsB() | kGeoBDefined));
            t->SetFlagsA(static_cast<std::uint16_t>(t->FlagsA() | kGeoAValueSet));
            if (GeoSheetServices* sheet = window.Sheet(); sheet != nullptr) {
                sheet->MarkChanged();
                sheet->Rebuild();
            }
            window.Redraw();
        }
    }
    SetProperty(GeoProp::Length);
    window.RemakePropertyButton();
    return true;
}

void GeoMeasurePoints::ExpressionBox(RefHandle& box) {
    const auto* t = dynamic_cast<const GeoTransformFigure*>(Transformation());
    if (t == nullptr) {
        GeoMeasurement::ExpressionBox(box);
        return;
    }
    GeoMeasureTransformBox(box, t->Current());
}

// --- kind 19 ------------------------------------------------------------------

void GeoMeasurePointOnCurve::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    if (property != GeoProp::PointOn || !BothDefined(First(), Second())) return;
    const BcdPoint at = GeoPositionOf(First());
    BcdPoint foot;
    Second()->NearestPoint(foot, at, nullptr);
    out = GeoMeasureYesNo(Below(GeoPointDistance(at, foot), GeoMeasureTolerance()));
}

GeoFigure* GeoMeasurePointOnCurve::MakeFixingFigure(const MbString* text) {
    (void)text;
    if (First() == nullptr || Second() == nullptr || Property() != GeoProp::PointOn) return nullptr;
    return new (std::nothrow) GeoDependent49(First(), Second(), kGeoLoadedParameter);
}

void GeoMeasurePointOnCurve::Unfix(GeoSheetServices& store) {
    // A curve drawn through the point holds it by its own definition.
    if (Second() != nullptr && Second()->UsesPoint(First())) return;
    GenericUnfix(store);
}

int GeoMeasurePointOnCurve::AttachPoint(GeoMeasureWindow& window) {
    GeoFigure* p = First();
    GeoFigure* k = Second();
    if (p == nullptr || k == nullptr) return 0;
    if (GeoSheetServices* sheet = window.Sheet(); sheet != nullptr) Unfix(*sheet);
    if (auto* point = dynamic_cast<GeoShapeFigure*>(p); point != nullptr) {
        BcdPoint foot;
        k->NearestPoint(foot, GeoPositionOf(p), nullptr);
        if (foot.IsFinite()) point->SetPosition(foot.x, foot.y);
    }
    return window.AttachPointOn(p, k);
}

// --- kind 25 ------------------------------------------------------------------

void GeoMeasureConicLine::ValueText(MbString& out, GeoProp property) {
    out = MbString();
    if (property != GeoProp::Tangent) return;
    const auto* e = dynamic_cast<const GeoEllipse*>(Second());
    const bool tangent = BothDefined(First(), e) && e->Frame().IsTangentLine(GeoLineOf(First()));
    out = GeoMeasureYesNo(tangent);
}

GeoFigure* GeoMeasureConicLine::MakeFixingFigure(const MbString* text) {
    (void)text;
    if (First() == nullptr || Second() == nullptr || Property() != GeoProp::Tangent) return nullptr;
    return new (std::nothrow) GeoDependent63(First(), Second());
}

}  // namespace tl
