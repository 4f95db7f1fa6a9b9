#include "apps/geometry/figures/geo_curve_kinds.h"

#include <new>
#include <utility>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_curve_point_solvers.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "gui/gui_container.h"
#include "numbers/bcd_text.h"
#include "plot/geo_conic_foci.h"
#include "plot/geo_distance.h"
#include "plot/geo_line_constructions.h"
#include "plot/geo_matrix3.h"
#include "plot/plot_constants.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr int kMsgSnapArc = 1240;

template <std::size_t N>
void WriteRefs(DataOutStream& out, const GeoFigure& owner, const std::array<OsRefHandle, N>& refs,
               std::size_t firstLink) {
    for (std::size_t i = 0; i < N; ++i) {
        if (i < firstLink) {
            GeoWriteFigureRef(out, refs[i]);
        } else {
            GeoWriteLinkRef(out, owner, refs[i]);
        }
    }
}

// The references from firstLink on are the figure's own relations and axes:
// they refer back to the figure, and one of them may be the record that
// holds this one, still being read.
template <std::size_t N>
void ReadRefs(DataInStream& in, GeoFigure& owner, std::array<OsRefHandle, N>& refs, std::size_t firstLink) {
    for (std::size_t i = 0; i < N && !in.HasError(); ++i) {
        if (i < firstLink) {
            GeoReadFigureRef(in, refs[i]);
        } else {
            GeoReadLinkRef(in, owner, refs[i]);
        }
    }
}

// Handles go in the reverse of their order.
template <std::size_t N>
void ReleaseRefs(std::array<OsRefHandle, N>& refs) {
    for (std::size_t i = N; i-- > 0;) refs[i].Release();
}

void ClearRequest(const OsRefHandle& h) {
    auto* f = static_cast<GeoFigure*>(h.Get());
    if (f != nullptr) f->SetFlagsA(static_cast<std::uint16_t>(f->FlagsA() & ~kGeoADeleteRequest));
}

bool HasDeleteMark(const OsRefHandle& h) {
    const auto* f = static_cast<const GeoFigure*>(h.Get());
    return f != nullptr && (f->FlagsA() & kGeoADeleteMark) != 0;
}

void SetFlagOn(const OsRefHandle& h, std::uint16_t bit) {
    auto* f = static_cast<GeoFigure*>(h.Get());
    if (f != nullptr) f->SetFlagsA(static_cast<std::uint16_t>(f->FlagsA() | bit));
}

template <std::size_t N>
void SetRef(std::array<OsRefHandle, N>& refs, int index, GeoFigure* figure) {
    if (index >= 0 && static_cast<std::size_t>(index) < N) refs[static_cast<std::size_t>(index)].Assign(figure);
}

}  // namespace

// --- circle through points ----------------------------------------------------

GeoCircleByPoints::GeoCircleByPoints(GeoFigure* centre, GeoFigure* point) {
    SetFigure(0, centre);
    SetFigure(1, point);
    if (centre == nullptr || point == nullptr) return;
    BcdPoint c;
    BcdPoint p;
    centre->GetPoint(c);
    point->GetPoint(p);
    SetCircleValue(c.x, c.y, GeoPointDistance(c, p));
}

GeoCircleByPoints::~GeoCircleByPoints() { ReleaseRefs(refs_); }

void GeoCircleByPoints::Write(DataOutStream& out) {
    GeoCircle::Write(out);
    if (!out.HasError()) WriteRefs(out, *this, refs_, 2);
}

void GeoCircleByPoints::Read(DataInStream& in) {
    GeoCircle::Read(in);
    ReadRefs(in, *this, refs_, 2);
}

void GeoCircleByPoints::DetachLinks() {
    refs_[2].Release();
    refs_[3].Release();
}

void GeoCircleByPoints::ClearPointRequests() {
    ClearRequest(refs_[2]);
    ClearRequest(refs_[3]);
}

void GeoCircleByPoints::InheritDeletion() {
    if (HasDeleteMark(refs_[0]) || HasDeleteMark(refs_[1])) flagsA_ |= kGeoADeleteMark;
}

void GeoCircleByPoints::PassDeletedMark() {
    if ((flagsA_ & kGeoADeleteMark) == 0) return;
    SetFlagOn(refs_[0], kGeoADeleteRequest);
    SetFlagOn(refs_[1], kGeoADeleteRequest);
}

void GeoCircleByPoints::CancelParentDeletion() {
    if ((flagsA_ & kGeoADeleteMark) != 0) return;
    ClearRequest(refs_[0]);
    ClearRequest(refs_[1]);
}

bool GeoCircleByPoints::UsesPoint(const GeoFigure* figure) const {
    return figure != nullptr && figure == refs_[1].Get();
}

void GeoCircleByPoints::SetFigure(int index, GeoFigure* figure) { SetRef(refs_, index, figure); }

GeoFigure* GeoCircleByPoints::Figure(int index) const {
    if (index < 0 || index >= 4) return nullptr;
    return static_cast<GeoFigure*>(refs_[static_cast<std::size_t>(index)].Get());
}

namespace {

// The map of a transformation figure that keeps circles, or null.
const GeoMatrix3* CircleMap(const GeoFigure* transform) {
    const auto* t = dynamic_cast<const GeoTransformFigure*>(transform);
    return t != nullptr && t->Current().IsSimilarity() ? &t->Current() : nullptr;
}

BcdPoint FigurePosition(const GeoFigure* f) {
    BcdPoint p;
    f->GetPoint(p);
    return p;
}

}  // namespace

namespace {

// The relation made and added, unless the slot holds one; the sheet may
// answer an equal stored relation in place of the new one.
void AddLink(GeoSheetServices& store, OsRefHandle& slot, GeoFigure* relation) {
    OsRefHandle made(relation);
    if (slot.IsSet() || relation == nullptr) return;
    GeoFigure* stored = store.Add(relation);
    slot.Assign(stored != nullptr ? stored : relation);
}

}  // namespace

namespace {

GeoFigure* CopyOf(GeoFigure* figure, FigureList& list) {
    return figure != nullptr ? figure->CopyInto(list) : nullptr;
}

}  // namespace

GeoFigure* GeoCircleByPoints::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    GeoFigure* centre = CopyOf(Figure(0), list);
    GeoFigure* point = CopyOf(Figure(1), list);
    auto* clone = static_cast<GeoCircleByPoints*>(CloneEmpty());
    if (clone == nullptr) return nullptr;
    clone->SetFigure(0, centre);
    clone->SetFigure(1, point);
    return FinishCopy(clone, list, false);
}

GeoFigure* GeoArc::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    GeoFigure* start = CopyOf(StartPoint(), list);
    GeoFigure* end = CopyOf(EndPoint(), list);
    GeoFigure* centre = CopyOf(Figure(0), list);
    auto* clone = static_cast<GeoArc*>(CloneEmpty());
    if (clone == nullptr) return nullptr;
    clone->SetFigure(0, centre);
    clone->SetFigure(1, start);
    clone->SetArcFigure(0, end);
    return FinishCopy(clone, list, false);
}

GeoFigure* GeoEllipseByPoints::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    GeoFigure* copies[3];
    for (int i = 0; i < 3; ++i) copies[i] = CopyOf(Figure(i), list);
    auto* clone = static_cast<GeoEllipseByPoints*>(GeoEllipse::CopyInto(list));
    if (clone == nullptr) return nullptr;
    for (int i = 0; i < 3; ++i) clone->SetFigure(i, copies[i]);
    return clone;
}

GeoFigure* GeoEllipseArc::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    GeoFigure* copies[3];
    for (std::size_t i = 0; i < 3; ++i) copies[i] = CopyOf(static_cast<GeoFigure*>(refs_[i].Get()), list);
    auto* clone = static_cast<GeoEllipseArc*>(GeoEllipse::CopyInto(list));
    if (clone == nullptr) return nullptr;
    for (int i = 0; i < 3; ++i) clone->SetFigure(i, copies[i]);
    clone->SetMode(mode_);
    return clone;
}

void GeoCircleByPoints::AddHelpers(GeoSheetServices& store) {
    if (Figure(0) != nullptr && !refs_[2].IsSet())
        AddLink(store, refs_[2], new (std::nothrow) GeoDependent37(Figure(0), this));
    if (Figure(1) != nullptr && !refs_[3].IsSet())
        AddLink(store, refs_[3], new (std::nothrow) GeoDependent27(Figure(1), this));
}

void GeoCircleByPoints::MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) {
    if (CircleMap(transform) == nullptr || Figure(0) == nullptr || Figure(1) == nullptr) {
        store.ImageOf(transform, this, fixed);
        return;
    }
    GeoFigure* centre = store.ImageOf(transform, Figure(0), fixed);
    GeoFigure* point = store.ImageOf(transform, Figure(1), fixed);
    if (centre == nullptr || point == nullptr) return;
    OsRefHandle held(new (std::nothrow) GeoCircleByPoints);
    auto* image = static_cast<GeoCircleByPoints*>(held.Get());
    if (image == nullptr) return;
    image->SetFigure(0, centre);
    image->SetFigure(1, point);
    const BcdPoint c = FigurePosition(centre);
    image->SetCircleValue(c.x, c.y, GeoPointDistance(c, FigurePosition(point)));
    image->CopyStyleFrom(*this);
    store.Add(image);
}

// --- arc --------------------------------------------------------------------------

void GeoArc::AddHelpers(GeoSheetServices& store) {
    GeoCircleByPoints::AddHelpers(store);
    if (EndPoint() != nullptr && !arcRefs_[1].IsSet())
        AddLink(store, arcRefs_[1], new (std::nothrow) GeoDependent27(EndPoint(), this));
}

void GeoArc::MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) {
    const GeoMatrix3* m = CircleMap(transform);
    if (m == nullptr || Figure(0) == nullptr || StartPoint() == nullptr || EndPoint() == nullptr) return;
    GeoFigure* centre = store.ImageOf(transform, Figure(0), fixed);
    GeoFigure* start = store.ImageOf(transform, StartPoint(), fixed);
    GeoFigure* end = store.ImageOf(transform, EndPoint(), fixed);
    if (centre == nullptr || start == nullptr || end == nullptr) return;
    const BcdValue det = BcdValSub(BcdValMul(m->m[0], m->m[4]), BcdValMul(m->m[1], m->m[3]));
    if (!BcdValGreater(det, BcdValue())) std::swap(start, end);
    OsRefHandle held(new (std::nothrow) GeoArc);
    auto* image = static_cast<GeoArc*>(held.Get());
    if (image == nullptr) return;
    image->SetFigure(0, centre);
    image->SetFigure(1, start);
    image->SetArcFigure(0, end);
    const BcdPoint c = FigurePosition(centre);
    image->SetCircleValue(c.x, c.y, GeoPointDistance(c, FigurePosition(start)));
    image->CopyStyleFrom(*this);
    store.Add(image);
}

GeoArc::GeoArc(GeoFigure* start, GeoFigure* end, GeoFigure* centre) : GeoCircleByPoints(centre, start) {
    SetArcFigure(0, end);
}

int GeoArc::IsDefined() const {
    if (GeoCircleByPoints::IsDefined() == 0 || StartPoint() == nullptr || EndPoint() == nullptr) return 0;
    return StartPoint()->IsDefined() != 0 && EndPoint()->IsDefined() != 0 ? 1 : 0;
}

GeoArc::~GeoArc() {
    chord_.Release();
    ReleaseRefs(arcRefs_);
}

void GeoArc::Write(DataOutStream& out) {
    GeoCircleByPoints::Write(out);
    if (!out.HasError()) WriteRefs(out, *this, arcRefs_, 1);
}

void GeoArc::Read(DataInStream& in) {
    GeoCircleByPoints::Read(in);
    ReadRefs(in, *this, arcRefs_, 1);
}

void GeoArc::DetachLinks() {
    GeoCircleByPoints::DetachLinks();
    arcRefs_[1].Release();
}

void GeoArc::ClearPointRequests() {
    GeoCircleByPoints::ClearPointRequests();
    ClearRequest(arcRefs_[1]);
}

void GeoArc::InheritDeletion() {
    GeoCircleByPoints::InheritDeletion();
    if (HasDeleteMark(arcRefs_[0])) flagsA_ |= kGeoADeleteMark;
}

void GeoArc::PassDeletedMark() {
    GeoCircleByPoints::PassDeletedMark();
    if ((flagsA_ & kGeoADeleteMark) != 0) SetFlagOn(arcRefs_[0], kGeoADeleteRequest);
}

void GeoArc::CancelParentDeletion() {
    GeoCircleByPoints::CancelParentDeletion();
    if ((flagsA_ & kGeoADeleteMark) == 0) ClearRequest(arcRefs_[0]);
}

void GeoArc::GetName(MbString& out) const {
    out = MbString();
    for (int i = 0; i < 4; ++i) {
        if (const GeoFigure* f = Figure(i); f != nullptr && f->TypeCode() == GeoType::kPoint)
            out.Append(f->GetLabel());
    }
}

void GeoArc::GetSnapText(MbString& out) const {
    MbString name;
    GetName(name);
    out = GeoMessage(kMsgSnapArc);
    out.Append(name);
}

void GeoArc::SetArcFigure(int index, GeoFigure* figure) { SetRef(arcRefs_, index, figure); }

bool GeoArc::Angles(BcdValue& from, BcdValue& to) const {
    const auto* start = Figure(1);
    const auto* end = static_cast<const GeoFigure*>(arcRefs_[0].Get());
    if (start == nullptr || end == nullptr) return false;
    BcdValue x;
    BcdValue y;
    BcdValue r;
    GetCircle(x, y, r);
    const BcdPoint centre(x, y);
    auto angle = [&](const GeoFigure* f) {
        BcdPoint p;
        f->GetPoint(p);
        p.SubInPlace(centre);
        BcdValue a = p.Angle();
        if (BcdIsLess(a, BcdValue())) a += GeoTwoPi();
        return a;
    };
    from = angle(start);
    to = angle(end);
    if (BcdIsGreater(from, to)) from -= GeoTwoPi();
    return true;
}

BcdValue GeoArc::SweepAngle() const {
    BcdValue from;
    BcdValue to;
    if (!Angles(from, to)) return BcdValue();
    return BcdValSub(to, from);
}

BcdValue GeoArc::ArcLength() const {
    return BcdValMul(GetThirdReal(), SweepAngle());
}

BcdValue GeoArc::SegmentArea() const {
    const BcdValue r = GetThirdReal();
    const BcdValue theta = SweepAngle();
    return BcdValDivByInt(BcdValMul(BcdValMul(r, r), BcdValSub(theta, BcdValSinRad(theta))), 2);
}

BcdValue GeoArc::CircleParameter(const BcdValue& t) const {
    BcdValue from;
    BcdValue to;
    Angles(from, to);
    const BcdValue u0 = BcdValDiv(from, GeoTwoPi());
    const BcdValue u1 = BcdValDiv(to, GeoTwoPi());
    BcdValue u = BcdValAdd(u0, BcdValMul(t, BcdValSub(u1, u0)));
    if (BcdIsLess(u, BcdValue())) u += 1;
    return u;
}

BcdValue GeoArc::ArcParameter(BcdValue u) const {
    BcdValue from;
    BcdValue to;
    Angles(from, to);
    const BcdValue u0 = BcdValDiv(from, GeoTwoPi());
    const BcdValue u1 = BcdValDiv(to, GeoTwoPi());
    if (BcdIsLess(u0, BcdValue()) && BcdIsGreater(u, BcdValAddInt(u0, 1))) u -= 1;
    const BcdValue span = BcdValSub(u1, u0);
    if (PlotIsTiny(span)) return u0;
    return BcdValDiv(BcdValSub(u, u0), span);
}

int GeoArc::SampleCount(bool fine) const {
    BcdValue degrees = BcdValRadiansToDegrees(SweepAngle());
    // The sweep comes from two angles of the decimal arithmetic: a quarter
    // turn must count as 90 degrees, not 89.999...
    BcdValRoundSignificantInPlace(degrees, 10);
    const int n = degrees.BcdValToIntSaturated();
    return fine ? 2 * n + 1 : n / 10 + 1;
}

int GeoArc::Polyline(BcdPoint* points, int count, bool reversed) const {
    if (points == nullptr || count < 2 || StartPoint() == nullptr) return 0;
    BcdValue x;
    BcdValue y;
    BcdValue r;
    GetCircle(x, y, r);
    const GeoMatrix3 turn =
        GeoMatrix3::RotationAbout(BcdValDivByInt(SweepAngle(), count - 1), BcdPoint(x, y));
    BcdPoint p;
    StartPoint()->GetPoint(p);
    for (int i = 0; i < count; ++i) {
        points[reversed ? count - 1 - i : i] = p;
        p = turn.MapPoint(p);
    }
    return count;
}

GeoFigure* GeoArc::Chord() {
    if (chord_.Get() == nullptr) {
        auto* segment = new (std::nothrow) GeoSegment;
        if (segment == nullptr) return nullptr;
        chord_.Assign(segment);
        segment->SetEnds(StartPoint(), EndPoint());
    }
    return static_cast<GeoFigure*>(chord_.Get());
}

void GeoArc::PointAtParameter(BcdPoint& out, const BcdValue& t) const {
    GeoCircle::PointAtParameter(out, CircleParameter(t));
}

void GeoArc::NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const {
    BcdValue u;
    GeoCircle::NearestPoint(out, point, &u);
    if (parameter != nullptr) *parameter = ArcParameter(u);
}

BcdPoint GeoArc::ArcMiddle(const BcdValue& from, const BcdValue& to) const {
    BcdValue x;
    BcdValue y;
    BcdValue r;
    GetCircle(x, y, r);
    const BcdValue mid = BcdValDivByInt(BcdValAdd(from, to), 2);
    return BcdPoint(BcdValAdd(x, BcdValMul(r, BcdValCosRad(mid))), BcdValAdd(y, BcdValMul(r, BcdValSinRad(mid))));
}

void GeoArc::Draw(PlotCanvas& canvas) {
    if (IsDefined() == 0 || !IsVisible()) return;
    BcdValue from;
    BcdValue to;
    if (!Angles(from, to)) return;
    BcdValue x;
    BcdValue y;
    BcdValue r;
    GetCircle(x, y, r);
    // The screen counts its angles clockwise, the plane counter-clockwise.
    SetCanvasPen(canvas, PenWidth());
    canvas.DrawArc(BcdPoint(x, y), r, BcdValNegate(to), BcdValNegate(from));
    SetCanvasPen(canvas, 1);
    // The label stands off the middle of the arc, away from its centre.
    if ((flagsB_ & kGeoBLabelShown) != 0) {
        const BcdValue mid = BcdValDivByInt(BcdValAdd(from, to), 2);
        canvas.DrawText(ArcMiddle(from, to), GetLabel(), PlotCanvas::AnchorFromAngle(mid), 2);
    }
}

void GeoArc::DrawMarks(PlotCanvas& canvas, int selected) {
    if (StartPoint() == nullptr || EndPoint() == nullptr) return;
    const BcdValue three = BcdValue::BcdValFromInt(3);
    for (int i : {1, 2}) {
        BcdPoint p;
        PointAtParameter(p, BcdValDiv(BcdValue::BcdValFromInt(i), three));
        canvas.DrawMarkAt(p, selected, 3);
    }
}

// --- ellipse through points -----------------------------------------------------

GeoEllipseByPoints::GeoEllipseByPoints(GeoFigure* centre, GeoFigure* a, GeoFigure* b) {
    SetFigure(0, centre);
    SetFigure(1, a);
    SetFigure(2, b);
    if (centre != nullptr && a != nullptr && b != nullptr)
        SetFrame(GeoAffine::FromPoints(FigurePosition(centre), FigurePosition(a), FigurePosition(b), kGeoConicEllipse));
}

GeoEllipseByPoints::~GeoEllipseByPoints() { ReleaseRefs(refs_); }

void GeoEllipseByPoints::MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) {
    GeoFigure* images[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (Figure(i) == nullptr) return;
        images[i] = store.ImageOf(transform, Figure(i), fixed);
        if (images[i] == nullptr) return;
    }
    OsRefHandle held(new (std::nothrow) GeoEllipseByPoints(images[0], images[1], images[2]));
    auto* image = static_cast<GeoEllipseByPoints*>(held.Get());
    if (image == nullptr) return;
    image->CopyStyleFrom(*this);
    store.Add(image);
    // A map need not keep right angles: the image's axes go free of each
    // other.
    if (GeoFigure* angle = image->Figure(8)) {
        OsRefHandle gone(angle);
        image->refs_[8].Release();
        store.Discard(angle);
    }
}

namespace {

// The right angle as the axis ellipse holds it, cut to 15 digits.
BcdValue QuarterTurn() {
    BcdReal r{};
    BcdFromText("1.57079632679489", r);
    return BcdValue(r);
}

// A segment between the two points that nobody sees: it carries one axis so
// that the right angle has lines to hold.
GeoFigure* HiddenAxis(GeoFigure* centre, GeoFigure* end) {
    auto* s = new (std::nothrow) GeoSegment;
    if (s == nullptr) return nullptr;
    s->SetEnds(centre, end);
    const GeoLineEq line =
        GeoLineThroughPoints(FigurePosition(centre), FigurePosition(end), BcdPoint(BcdValue::BcdValFromInt(1), BcdValue()));
    s->SetLine(line.a, line.b, line.c);
    s->SetFlagsB(static_cast<std::uint16_t>(s->FlagsB() & ~kGeoBVisible));
    return s;
}

}  // namespace

void GeoEllipseByPoints::AddHelpers(GeoSheetServices& store) {
    if (Figure(0) != nullptr) AddLink(store, refs_[5], new (std::nothrow) GeoDependent38(Figure(0), this));
    if (Figure(1) != nullptr) AddLink(store, refs_[6], new (std::nothrow) GeoDependent39(Figure(1), this));
    if (Figure(2) != nullptr) AddLink(store, refs_[7], new (std::nothrow) GeoDependent39(Figure(2), this));
    if (Figure(0) == nullptr || Figure(1) == nullptr || Figure(2) == nullptr) return;
    // The two axes, held at a right angle: an axis point dragged turns the
    // other axis with it.
    for (std::size_t i : {std::size_t{3}, std::size_t{4}}) {
        if (refs_[i].IsSet()) continue;
        OsRefHandle made(HiddenAxis(Figure(0), Figure(static_cast<int>(i) - 2)));
        if (!made.IsSet()) return;
        store.Add(static_cast<GeoFigure*>(made.Get()));
        refs_[i].Assign(made.Get());
    }
    if (!refs_[8].IsSet())
        AddLink(store, refs_[8], new (std::nothrow) GeoDependent33(Figure(3), Figure(4), QuarterTurn()));
}

void GeoEllipseByPoints::ClearCopy() {
    GeoEllipse::ClearCopy();
    for (std::size_t i = 0; i < 5; ++i) {
        if (auto* f = static_cast<GeoFigure*>(refs_[i].Get())) f->ClearCopy();
    }
}

bool GeoEllipseByPoints::HoldsRightAngle() const {
    const auto* angle = static_cast<const GeoFigure*>(refs_[8].Get());
    return angle != nullptr && !angle->IsDeleted();
}

void GeoEllipseByPoints::NoteDragged(const GeoFigure* dragged) {
    centreDragged_ = dragged != nullptr && dragged == Figure(0);
}

void GeoEllipseByPoints::Write(DataOutStream& out) {
    GeoEllipse::Write(out);
    if (!out.HasError()) WriteRefs(out, *this, refs_, 3);
}

void GeoEllipseByPoints::Read(DataInStream& in) {
    GeoEllipse::Read(in);
    ReadRefs(in, *this, refs_, 3);
}

void GeoEllipseByPoints::DetachLinks() {
    for (std::size_t i = 5; i < 9; ++i) refs_[i].Release();
}

void GeoEllipseByPoints::ClearPointRequests() {
    for (std::size_t i = 5; i < 9; ++i) ClearRequest(refs_[i]);
}

void GeoEllipseByPoints::InheritDeletion() {
    if (!HasDeleteMark(refs_[0]) && !HasDeleteMark(refs_[1]) && !HasDeleteMark(refs_[2])) return;
    flagsA_ |= kGeoADeleteMark;
    SetFlagOn(refs_[3], kGeoADeleteMark);
    SetFlagOn(refs_[4], kGeoADeleteMark);
}

void GeoEllipseByPoints::PassDeletedMark() {
    if ((flagsA_ & kGeoADeleteMark) == 0) return;
    for (const OsRefHandle& h : refs_) SetFlagOn(h, kGeoADeleteRequest);
}

void GeoEllipseByPoints::CancelParentDeletion() {
    if ((flagsA_ & kGeoADeleteMark) != 0) return;
    for (std::size_t i = 0; i < 5; ++i) ClearRequest(refs_[i]);
}

void GeoEllipseByPoints::SetFigure(int index, GeoFigure* figure) { SetRef(refs_, index, figure); }

GeoFigure* GeoEllipseByPoints::Figure(int index) const {
    if (index < 0 || index >= 9) return nullptr;
    return static_cast<GeoFigure*>(refs_[static_cast<std::size_t>(index)].Get());
}

namespace {

BcdPoint PositionOf(const GeoFigure* f) {
    BcdPoint p;
    if (f != nullptr) f->GetPoint(p);
    return p;
}

BcdPoint Mirror(const BcdPoint& p, const BcdPoint& centre) {
    return BcdPointSub(BcdPointScale(centre, BcdValue::BcdValFromInt(2)), p);
}

void DrawPlainSegment(PlotCanvas& canvas, const BcdPoint& a, const BcdPoint& b, int pen) {
    if (canvas.Target() != nullptr) canvas.Target()->SetLineWidth(static_cast<std::uint8_t>(pen));
    canvas.DrawSegment(BcdSegment(a, b));
    if (canvas.Target() != nullptr) canvas.Target()->SetLineWidth(1);
}

int PenOf(const GeoFigure& f) {
    const int pen = (f.FlagsB() & kGeoBPenMask) >> kGeoBPenShift;
    return pen == 0 ? 1 : pen;
}

}  // namespace

void GeoEllipseByPoints::Draw(PlotCanvas& canvas) {
    if (IsDefined() == 0 || !IsVisible()) return;
    if (Figure(0) != nullptr && Figure(1) != nullptr && Figure(2) != nullptr) {
        const BcdPoint c = PositionOf(Figure(0));
        const BcdPoint a = PositionOf(Figure(1));
        const BcdPoint b = PositionOf(Figure(2));
        if (PlotIsTiny(BcdPointSub(a, c).MaxAbs())) {
            DrawPlainSegment(canvas, b, Mirror(b, c), PenOf(*this));
            return;
        }
        if (PlotIsTiny(BcdPointSub(b, c).MaxAbs())) {
            DrawPlainSegment(canvas, a, Mirror(a, c), PenOf(*this));
            return;
        }
    }
    GeoEllipse::Draw(canvas);
}

void GeoEllipseByPoints::CopyValueFrom(const GeoFigure* figure) {
    GeoEllipse::CopyValueFrom(figure);
    // The centre, then each axis point through its own relation.
    PointOnConicFrame moves[3] = {
        PointOnConicFrame(Figure(0), Figure(5), nullptr, nullptr, 0, GeoFreedomMark::kKeep),
        PointOnConicFrame(Figure(1), Figure(6), nullptr, nullptr, 0, GeoFreedomMark::kKeep),
        PointOnConicFrame(Figure(2), Figure(7), nullptr, nullptr, 0, GeoFreedomMark::kKeep)};
    for (PointOnConicFrame& m : moves) m.Bind();
    for (PointOnConicFrame& m : moves) m.Recompute();
}

// --- ellipse arc ------------------------------------------------------------------

GeoEllipseArc::GeoEllipseArc(GeoFigure* focus1, GeoFigure* focus2, GeoFigure* point, std::int32_t mode)
    : mode_(mode == 0 ? 0 : 1) {
    SetFigure(0, focus1);
    SetFigure(1, focus2);
    SetFigure(2, point);
    if (focus1 != nullptr && focus2 != nullptr && point != nullptr)
        SetFrame(GeoConicFrameFromFociPoint(FigurePosition(focus1), FigurePosition(focus2), FigurePosition(point),
                                            mode_ == 0 ? kGeoConicEllipse : kGeoConicHyperbola));
}

GeoEllipseArc::GeoEllipseArc(GeoFigure* directrix, GeoFigure* focus) : mode_(2) {
    SetFigure(0, focus);
    SetFigure(1, directrix);
    SetFigure(2, focus);
    if (directrix != nullptr && focus != nullptr) {
        GeoLineEq line;
        directrix->GetLine(line);
        SetFrame(GeoAffine::Make(FigurePosition(focus), line));
    }
}

GeoEllipseArc::~GeoEllipseArc() { ReleaseRefs(refs_); }

void GeoEllipseArc::MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) {
    const int count = mode_ == 2 ? 2 : 3;
    GeoFigure* images[3] = {};
    for (int i = 0; i < count; ++i) {
        auto* f = static_cast<GeoFigure*>(refs_[static_cast<std::size_t>(i)].Get());
        if (f == nullptr) return;
        images[i] = store.ImageOf(transform, f, fixed);
        if (images[i] == nullptr) return;
    }
    OsRefHandle held(mode_ == 2 ? new (std::nothrow) GeoEllipseArc(images[1], images[0])
                                : new (std::nothrow) GeoEllipseArc(images[0], images[1], images[2], mode_));
    auto* image = static_cast<GeoEllipseArc*>(held.Get());
    if (image == nullptr) return;
    image->CopyStyleFrom(*this);
    store.Add(image);
}

void GeoEllipseArc::AddHelpers(GeoSheetServices& store) {
    auto* a = static_cast<GeoFigure*>(refs_[0].Get());
    auto* b = static_cast<GeoFigure*>(refs_[1].Get());
    auto* c = static_cast<GeoFigure*>(refs_[2].Get());
    if (mode_ == 2) {
        if (a != nullptr) AddLink(store, refs_[3], new (std::nothrow) GeoDependent60(a, this, 0));
        if (b != nullptr) AddLink(store, refs_[4], new (std::nothrow) GeoDependent62(b, this));
        return;
    }
    if (a != nullptr) AddLink(store, refs_[3], new (std::nothrow) GeoDependent60(a, this, 0));
    if (b != nullptr) AddLink(store, refs_[4], new (std::nothrow) GeoDependent60(b, this, 1));
    if (c != nullptr) AddLink(store, refs_[5], new (std::nothrow) GeoDependent49(c, this, 72));
}

void GeoEllipseArc::Write(DataOutStream& out) {
    GeoEllipse::Write(out);
    if (out.HasError()) return;
    WriteRefs(out, *this, refs_, 3);
    out.WriteU32(static_cast<std::uint32_t>(mode_));
}

void GeoEllipseArc::Read(DataInStream& in) {
    GeoEllipse::Read(in);
    ReadRefs(in, *this, refs_, 3);
    const auto mode = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return;
    mode_ = mode;
}

void GeoEllipseArc::DetachLinks() {
    for (std::size_t i = 3; i < 6; ++i) refs_[i].Release();
}

void GeoEllipseArc::ClearPointRequests() {
    ClearRequest(refs_[3]);
    ClearRequest(refs_[4]);
    if (mode_ != 2) ClearRequest(refs_[5]);
}

void GeoEllipseArc::InheritDeletion() {
    if (HasDeleteMark(refs_[0]) || HasDeleteMark(refs_[1]) || HasDeleteMark(refs_[2])) flagsA_ |= kGeoADeleteMark;
}

void GeoEllipseArc::PassDeletedMark() {
    if ((flagsA_ & kGeoADeleteMark) == 0) return;
    for (std::size_t i = 0; i < 6; ++i) {
        if (i == 5 && mode_ == 2) continue;
        SetFlagOn(refs_[i], kGeoADeleteRequest);
    }
}

void GeoEllipseArc::CancelParentDeletion() {
    if ((flagsA_ & kGeoADeleteMark) != 0) return;
    for (std::size_t i = 0; i < 3; ++i) ClearRequest(refs_[i]);
}

void GeoEllipseArc::SetFigure(int index, GeoFigure* figure) { SetRef(refs_, index, figure); }

void GeoEllipseArc::Draw(PlotCanvas& canvas) {
    if (IsDefined() == 0 || !IsVisible()) return;
    const auto* a = static_cast<const GeoFigure*>(refs_[0].Get());
    const auto* b = static_cast<const GeoFigure*>(refs_[1].Get());
    const auto* c = static_cast<const GeoFigure*>(refs_[2].Get());
    if ((mode_ == 0 || mode_ == 1) && a != nullptr && b != nullptr && c != nullptr) {
        const BcdPoint f1 = PositionOf(a);
        const BcdPoint f2 = PositionOf(b);
        const BcdPoint p = PositionOf(c);
        const BcdValue d1 = GeoPointDistance(p, f1);
        const BcdValue d2 = GeoPointDistance(p, f2);
        const BcdValue d = GeoPointDistance(f1, f2);
        if (mode_ == 1 && PlotIsTiny(BcdValSub(BcdValAbs(BcdValSub(d1, d2)), d))) return;
        if (mode_ == 0 && PlotIsTiny(BcdValSub(BcdValAdd(d1, d2), d))) {
            DrawPlainSegment(canvas, f1, f2, PenOf(*this));
            return;
        }
    }
    GeoEllipse::Draw(canvas);
}

}  // namespace tl
