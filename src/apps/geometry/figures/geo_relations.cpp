#include "apps/geometry/figures/geo_relations.h"

#include <utility>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_angle.h"
#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/stream_errors.h"
#include "plot/geo_line_eq.h"
#include "plot/geo_value.h"
#include "plot/line_constructions.h"

namespace tl {

namespace {

BcdValue Million() { return BcdValue::BcdValFromInt(1000000); }

bool IsStraightKind(int kind) { return kind == kGeoValueLine || kind == 10; }

// The foot of the perpendicular from the origin on the figure's line.
BcdPoint ReferencePointOf(const GeoFigure& figure) {
    GeoLineEq line;
    figure.GetLine(line);
    return GeoFootOfPerpendicular(BcdPoint(), line);
}

BcdPoint PositionOf(const GeoFigure& figure) {
    BcdPoint p;
    figure.GetPoint(p);
    return p;
}

BcdValue LineOffset(const GeoFigure& line, const BcdPoint& p) {
    GeoLineEq eq;
    line.GetLine(eq);
    return GeoLineValueAt(p, eq);
}

BcdPoint Midpoint(const BcdPoint& a, const BcdPoint& b) {
    return BcdPointScale(BcdPointAdd(a, b), BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(2));
}

// Which of the angles of two lines is meant, from their normals, directions
// and reference points.
int ChoiceBitsOf(const GeoFigure& l1, const GeoFigure& l2) {
    GeoLineEq e1;
    GeoLineEq e2;
    l1.GetLine(e1);
    l2.GetLine(e2);
    const BcdPoint n1(e1.a, e1.b);
    const BcdPoint n2(e2.a, e2.b);
    BcdPoint r1 = ReferencePointOf(l1);
    BcdPoint r2 = ReferencePointOf(l2);
    BcdPoint m = Midpoint(r1, r2);
    BcdValue d1 = GeoLineValueAt(m, e1);
    BcdValue d2 = GeoLineValueAt(m, e2);
    const bool tiny1 = BcdValIsTiny(d1);
    const bool tiny2 = BcdValIsTiny(d2);
    if (tiny1 != tiny2) {
        if (tiny1) {
            r2 = GeoFootOfPerpendicular(m, e2);
        } else {
            r1 = GeoFootOfPerpendicular(m, e1);
        }
        m = Midpoint(r1, r2);
        d1 = GeoLineValueAt(m, e1);
        d2 = GeoLineValueAt(m, e2);
    }
    if (BcdValIsTiny(d1) || BcdValIsTiny(d2)) {
        return BcdIsGreater(BcdDot(n1, n2), BcdValue()) ? 2 : 1;
    }
    const int bit0 = BcdIsGreater(d1 * d2, BcdValue()) ? 1 : 0;
    BcdPoint u1;
    BcdPoint u2;
    l1.GetDirection(u1);
    l2.GetDirection(u2);
    if (BcdIsLess(BcdDot(BcdPoint(BcdValNegate(u1.y), u1.x), n1), BcdValue())) u1.Negate();
    if (BcdIsLess(BcdDot(BcdPoint(BcdValNegate(u2.y), u2.x), n2), BcdValue())) u2.Negate();
    const int c = BcdIsGreater(u1.x * u2.y - u1.y * u2.x, BcdValue()) ? 1 : 0;
    const int bit1 = bit0 == 0 ? c : 1 - c;
    return bit0 | (bit1 << 1);
}

}  // namespace

bool GeoBothParentsReady(const GeoDependentFigure& relation) {
    return relation.ParentA() != nullptr && relation.ParentA()->IsDefined() != 0 && relation.ParentB() != nullptr &&
           relation.ParentB()->IsDefined() != 0;
}

// --- 29 ----------------------------------------------------------------------

GeoDependent29::GeoDependent29(GeoFigure* a, GeoFigure* b, const BcdValue& value)
    : GeoDependentFigure(a, b), value_(value) {
    const bool lines = a != nullptr && b != nullptr && a->ShapeClass() == 9 && b->ShapeClass() == 9;
    SetWeight(lines ? 2 : 1);
}

void GeoDependent29::SetParameter(BcdValue value) {
    value_ = value;
    flagsA_ |= kGeoAValueSet;
}

GeoDependentFigure* GeoDependent29::MakeForParents(GeoFigure* a, GeoFigure* b) const {
    return new (std::nothrow) GeoDependent29(a, b, value_);
}

BcdValue GeoDependent29::CurrentValue() const {
    if (parentA_ == nullptr || parentB_ == nullptr) return BcdValue();
    const int ka = parentA_->ValueKind();
    const int kb = parentB_->ValueKind();
    if (ka == kGeoValuePoint && kb == kGeoValuePoint) {
        return BcdPointSub(PositionOf(*parentA_), PositionOf(*parentB_)).Magnitude();
    }
    if (ka == kGeoValuePoint && IsStraightKind(kb)) return BcdValAbs(LineOffset(*parentB_, PositionOf(*parentA_)));
    if (kb == kGeoValuePoint && IsStraightKind(ka)) return BcdValAbs(LineOffset(*parentA_, PositionOf(*parentB_)));
    if (IsStraightKind(ka) && IsStraightKind(kb)) {
        return BcdPointSub(ReferencePointOf(*parentA_), ReferencePointOf(*parentB_)).Magnitude();
    }
    return BcdValue();
}

void GeoDependent29::WriteExtras(DataOutStream& out) { out.WriteBcd(value_.Real()); }

void GeoDependent29::ReadExtras(DataInStream& in) {
    BcdValue value;
    in.ReadBcd(value.Real());
    if (!in.HasError()) value_ = value;
}

// --- 33 ----------------------------------------------------------------------

GeoDependent33::GeoDependent33(GeoFigure* a, GeoFigure* b, const BcdValue& angle)
    : GeoDependentFigure(a, b), angle_(angle) {
    if (a != nullptr && b != nullptr) choice_ = ChoiceBitsOf(*a, *b);
}

void GeoDependent33::SetParameter(BcdValue value) {
    angle_ = value;
    flagsA_ |= kGeoAValueSet;
}

GeoDependentFigure* GeoDependent33::MakeForParents(GeoFigure* a, GeoFigure* b) const {
    return new (std::nothrow) GeoDependent33(a, b, angle_);
}

// The two bits share one byte, bit 0 first from the top.
void GeoDependent33::WriteExtras(DataOutStream& out) {
    out.WriteBcd(angle_.Real());
    const int bits = ((choice_ & 1) << 7) | (((choice_ >> 1) & 1) << 6);
    out.WriteByte(static_cast<std::uint8_t>(bits));
}

void GeoDependent33::ReadExtras(DataInStream& in) {
    BcdValue angle;
    in.ReadBcd(angle.Real());
    const std::uint8_t bits = in.ReadByte();
    if (in.HasError()) return;
    angle_ = angle;
    choice_ = ((bits >> 7) & 1) | (((bits >> 6) & 1) << 1);
}

// --- 34 and 48 ---------------------------------------------------------------

GeoDependentWithPoint::GeoDependentWithPoint(int code, int shapeClass, int weight, GeoFigure* a, GeoFigure* b,
                                             const BcdPoint& point)
    : GeoDependentFigure(a, b), code_(code), class_(shapeClass), point_(point) {
    SetWeight(weight);
}

void GeoDependentWithPoint::WriteExtras(DataOutStream& out) {
    out.WriteBcd(point_.x.Real());
    out.WriteBcd(point_.y.Real());
}

void GeoDependentWithPoint::ReadExtras(DataInStream& in) {
    BcdPoint p;
    in.ReadBcd(p.x.Real());
    in.ReadBcd(p.y.Real());
    if (!in.HasError()) point_ = p;
}

// --- 36 ----------------------------------------------------------------------

GeoDependent36::GeoDependent36(GeoFigure* parent, const BcdValue& value)
    : GeoDependentFigure(parent, nullptr), value_(value) {}

void GeoDependent36::WriteExtras(DataOutStream& out) { out.WriteBcd(value_.Real()); }

void GeoDependent36::ReadExtras(DataInStream& in) {
    BcdValue value;
    in.ReadBcd(value.Real());
    if (!in.HasError()) value_ = value;
}

// --- 40 ----------------------------------------------------------------------

GeoDependent40::GeoDependent40(GeoFigure* transform, GeoFigure* figure, std::int32_t value)
    : GeoDependentFigure(transform, figure), value_(value) {
    SetWeight(2);
}

void GeoDependent40::SetPartner(GeoDependent40* partner) {
    partner_ = partner;
    if (partner != nullptr) AddDependent(partner);
}

void GeoDependent40::PassDeletedMark() {
    if (partner_ != nullptr && (flagsA_ & kGeoADeleteMark) != 0) {
        partner_->SetFlagsA(static_cast<std::uint16_t>(partner_->FlagsA() | kGeoADeleteMark));
    }
}

void GeoDependent40::DetachLinks() {
    OsRefHandle self;
    if (UseCount() > 0) self.Assign(this);
    if (GeoDependent40* partner = partner_; partner != nullptr) {
        OsRefHandle held;
        if (partner->UseCount() > 0) held.Assign(partner);
        partner->RemoveDependent(this);
        if (partner->partner_ == this) {
            RemoveDependent(partner);
            partner->partner_ = nullptr;
        }
    }
    partner_ = nullptr;
    GeoDependentFigure::DetachLinks();
}

void GeoDependent40::WriteExtras(DataOutStream& out) {
    out.WriteObject(partner_);
    out.WriteU32(static_cast<std::uint32_t>(value_));
}

void GeoDependent40::ReadExtras(DataInStream& in) {
    // The partner's record refers back to this relation while it is read:
    // that reference (to a type-40 relation being read) is allowed here,
    // and not held, so the two never hold each other.
    StoredObject* object = in.ReadObject();
    auto* figure = dynamic_cast<GeoFigure*>(object);
    auto* partner = dynamic_cast<GeoDependent40*>(object);
    // Held at once, also when its record failed, so that it goes with this
    // relation; anything but a partner goes at the end of this read.
    OsRefHandle dropped;
    if (figure != nullptr && figure != this && !figure->IsBeingRead()) {
        (partner != nullptr ? readPartner_ : dropped).Assign(figure);
    }
    if (in.HasError()) return;
    if ((object != nullptr && partner == nullptr) || partner == this) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    const auto value = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return;
    value_ = value;
    partner_ = partner;
}

void GeoDependent40::OnLoadAttach() {
    GeoDependentFigure::OnLoadAttach();
    if (partner_ != nullptr && (Dependents() == nullptr || !Dependents()->Contains(partner_))) AddDependent(partner_);
    if (readPartner_.IsSet() && readPartner_.Get()->UseCount() >= 2) readPartner_.Release();
}

// --- 49 ----------------------------------------------------------------------

GeoDependent49::GeoDependent49(GeoFigure* point, GeoFigure* curve, std::int32_t value)
    : GeoDependentFigure(point, curve), value_(value) {}

GeoDependentFigure* GeoDependent49::MakeForParents(GeoFigure* a, GeoFigure* b) const {
    return new (std::nothrow) GeoDependent49(a, b, value_);
}

void GeoDependent49::WriteExtras(DataOutStream& out) { out.WriteU32(static_cast<std::uint32_t>(value_)); }

void GeoDependent49::ReadExtras(DataInStream& in) {
    const auto value = static_cast<std::int32_t>(in.ReadU32());
    if (!in.HasError()) value_ = value;
}

// --- 53 ----------------------------------------------------------------------

GeoDependent53::GeoDependent53(GeoFigure* point, GeoFigure* curve, const BcdValue& initial, const BcdValue& start,
                               const BcdValue& end)
    : GeoDependentFigure(point, curve), initial_(initial), start_(start), end_(end) {
    current_ = ProjectedParameter();
    initial_ = current_;
}

BcdValue GeoDependent53::ProjectedParameter() const {
    if (parentA_ == nullptr || parentB_ == nullptr) return BcdValue();
    BcdPoint foot;
    BcdValue t;
    parentB_->NearestPoint(foot, PositionOf(*parentA_), &t);
    return t;
}

GeoDependentFigure* GeoDependent53::MakeForParents(GeoFigure* a, GeoFigure* b) const {
    return new (std::nothrow) GeoDependent53(a, b, current_, start_, end_);
}

BcdValue GeoDependent53::FractionOf(const BcdValue& x) const {
    const BcdValue range = end_ - start_;
    if (BcdValIsTiny(range)) return BcdValue();
    return (x - start_) / range;
}

void GeoDependent53::SetFromFraction(const BcdValue& t) {
    const BcdValue atEnd = end_ * t;
    const BcdValue rest = BcdValue::BcdValFromInt(1) - t;
    const BcdValue atStart = start_ * rest;
    initial_ = atEnd + atStart;
}

void GeoDependent53::Resync() {
    current_ = ProjectedParameter();
    initial_ = current_;
}

void GeoDependent53::SaveState() {
    savedInitial_ = initial_;
    savedCurrent_ = current_;
    GeoDependentFigure::SaveState();
}

int GeoDependent53::SwapState() {
    std::swap(initial_, savedInitial_);
    std::swap(current_, savedCurrent_);
    return GeoDependentFigure::SwapState();
}

bool GeoDependent53::OnAngleCurve() const {
    return parentB_ != nullptr && parentB_->TypeCode() == GeoType::kPolar;
}

int GeoDependent53::SetRange(const MbString& startText, const MbString& endText) {
    BcdValue start = BcdValue::BcdValFromExpr(startText);
    BcdValue end = BcdValue::BcdValFromExpr(endText);
    if (OnAngleCurve()) {
        start = GeoAngleSettingToRadians(start);
        end = GeoAngleSettingToRadians(end);
    }
    if (start.BcdValIsNonNumber() || start.BcdValIsInf() || end.BcdValIsNonNumber() || end.BcdValIsInf()) return 0;
    // A range this wide is refused as a whole, not half taken.
    if (BcdIsGreaterEqual(BcdValAbs(start), Million()) || BcdIsGreaterEqual(BcdValAbs(end), Million())) return 0;
    start_ = start;
    end_ = end;
    Resync();
    return 1;
}

MbString GeoDependent53::StartText() const {
    return (OnAngleCurve() ? GeoConvertAngleFromRadians(start_) : start_).BcdToMbString();
}

MbString GeoDependent53::EndText() const {
    return (OnAngleCurve() ? GeoConvertAngleFromRadians(end_) : end_).BcdToMbString();
}

void GeoDependent53::WriteExtras(DataOutStream& out) {
    for (const BcdValue* v : {&current_, &start_, &end_, &fourth_}) out.WriteBcd(v->Real());
}

void GeoDependent53::ReadExtras(DataInStream& in) {
    BcdValue v[4];
    for (BcdValue& x : v) in.ReadBcd(x.Real());
    if (in.HasError()) return;
    current_ = v[0];
    start_ = v[1];
    end_ = v[2];
    fourth_ = v[3];
    initial_ = current_;
}

// --- the makers --------------------------------------------------------------

namespace {

template <class T>
GeoFigure* Make() {
    return new (std::nothrow) T;
}

}  // namespace

GeoFigure* GeoMakeRelation(int code) {
    switch (code) {
        case GeoType::kPointOn: return Make<GeoDependent27>();
        case GeoType::kCircleTangency: return Make<GeoDependent28>();
        case GeoType::kHeldLength: return Make<GeoDependent29>();
        case GeoType::kHeldAngle: return Make<GeoDependent33>();
        case GeoType::kHeldDirection: return Make<GeoDependent34>();
        case GeoType::kHeldSize: return Make<GeoDependent36>();
        case GeoType::kCircleCentre: return Make<GeoDependent37>();
        case GeoType::kEllipseCentre: return Make<GeoDependent38>();
        case GeoType::kEllipseAxisPoint: return Make<GeoDependent39>();
        case GeoType::kImageLink: return Make<GeoDependent40>();
        case GeoType::kTransformSource: return Make<GeoDependent41>();
        case GeoType::kGroupPoint: return Make<GeoDependent46>();
        case GeoType::kHeldComponents: return Make<GeoDependent48>();
        case GeoType::kHeldOnCurve: return Make<GeoDependent49>();
        case GeoType::kIntersectionPair: return Make<GeoDependent50>();
        case GeoType::kCurveParameter: return Make<GeoDependent53>();
        case GeoType::kPolygonCentre: return Make<GeoDependent55>();
        case GeoType::kPolygonVertex: return Make<GeoDependent56>();
        case GeoType::kFocalPoint: return Make<GeoDependent60>();
        case GeoType::kDirectrix: return Make<GeoDependent62>();
        case GeoType::kConicTangency: return Make<GeoDependent63>();
        default: return nullptr;
    }
}

}  // namespace tl
