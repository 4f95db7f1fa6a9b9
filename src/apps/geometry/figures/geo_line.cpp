#include "apps/geometry/figures/geo_line.h"

#include <utility>

#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_sheet_services.h"

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "gui/gui_container.h"
#include "os/os_messages.h"
#include "plot/geo_line_constructions.h"
#include "plot/view_box.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr int kMsgLine = 698;
constexpr int kMsgVector = 1203;
constexpr int kMsgRay = 1666;
constexpr int kMsgSnapTo = 1195;
constexpr int kMsgSnapLine = 1237;
constexpr int kMsgSnapVector = 1238;

// Label placement of the straight figures: beside their first point, away
// from the middle of the view.
constexpr int kLabelGap = 2;
// The text mode of a line's name.
constexpr int kLabelMode = 2;
constexpr int kMarkHalf = 3;

MbString Joined(int id, const char* between, const MbString& tail) {
    MbString out = GeoMessage(id);
    out.AppendCStr(between);
    out.Append(tail);
    return out;
}

}  // namespace

MbString GeoMessage(int id) { return MbString(OsMessageText(id)); }

// --- the line -------------------------------------------------------------------

GeoLine::GeoLine() {
    value_.SetLine(BcdValue(), BcdValue::BcdValFromInt(1), BcdValue());
    previous_ = value_;
    saved_ = value_;
}

void GeoLine::GetName(MbString& out) const { out = GeoMessage(kMsgLine); }
void GeoLine::GetSnapText(MbString& out) const { out = GeoMessage(kMsgSnapLine); }

void GeoLine::GetDirection(BcdPoint& out) const {
    BcdValue minusA = value_.a;
    minusA *= -1;
    out = BcdPoint(value_.b, minusA);
}

bool GeoLine::GetBoundingBox(ViewBox& out, int flag) const {
    (void)out;
    (void)flag;
    return false;
}

int GeoLine::IntersectsView(const ViewBox& box, int argument) const {
    (void)argument;
    if (!Drawable()) return 0;
    if (!GeoIsPlainReal(value_.a) || !GeoIsPlainReal(value_.b) || !GeoIsPlainReal(value_.c)) return 0;
    return box.LineMayCross(GeoLineEq(value_.a, value_.b, value_.c)) ? 1 : 0;
}

int GeoLine::PenWidth() const {
    const int pen = (flagsB_ & kGeoBPenMask) >> kGeoBPenShift;
    return pen == 0 ? 1 : pen;
}

namespace {

// The points one third and two thirds along the part of the line in view.
bool VisibleThirds(const GeoValue& v, const PlotCanvas& canvas, BcdPoint& q, BcdPoint& r) {
    BcdPoint e1;
    BcdPoint e2;
    if (!canvas.GetViewBox().ClipInfiniteLine(v.a, v.b, v.c, e1, e2)) return false;
    const BcdValue third = BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(3);
    const BcdValue twoThirds = BcdValue::BcdValFromInt(2) / BcdValue::BcdValFromInt(3);
    q = BcdPointAdd(BcdPointScale(e1, twoThirds), BcdPointScale(e2, third));
    r = BcdPointAdd(BcdPointScale(e1, third), BcdPointScale(e2, twoThirds));
    return true;
}

void SetPen(PlotCanvas& canvas, int width) {
    if (canvas.Target() != nullptr) canvas.Target()->SetLineWidth(static_cast<std::uint8_t>(width));
}

}  // namespace

void GeoLine::Draw(PlotCanvas& canvas) {
    if (!Drawable()) return;
    SetPen(canvas, PenWidth());
    canvas.DrawInfiniteLine(value_.a, value_.b, value_.c);
    SetPen(canvas, 1);
    if ((flagsB_ & kGeoBLabelShown) == 0) return;
    BcdPoint q;
    BcdPoint r;
    if (!VisibleThirds(value_, canvas, q, r)) return;
    // The middle of the visible chord; a rising chord takes the text below
    // right of it, any other above right.
    const BcdPoint m = BcdPointScale(BcdPointAdd(q, r), BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(2));
    const BcdPoint d = BcdPointSub(r, q);
    canvas.DrawText(m, GetLabel(), GeoLineLabelAnchor(d), kLabelMode);
}

void GeoLine::DrawMarks(PlotCanvas& canvas, int selected) {
    BcdPoint q;
    BcdPoint r;
    if (!VisibleThirds(value_, canvas, q, r)) return;
    canvas.DrawMarkAt(q, selected, kMarkHalf);
    canvas.DrawMarkAt(r, selected, kMarkHalf);
}

int GeoLineLabelAnchor(const BcdPoint& direction) {
    return BcdIsGreater(direction.x * direction.y, BcdValue()) ? 4 : 5;
}



GeoFigure* GeoLine::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    return FinishCopy(CloneEmpty(), list, false);
}

void GeoLine::AfterMove() {
    if (IsSelected() == 0) return;
    for (int i = 0; GeoFigure* f = DependentFrom(i);) {
        auto* link = dynamic_cast<GeoDependentFigure*>(f);
        if (link == nullptr || f->TypeCode() != GeoType::kPointOn || link->ParentA() == nullptr)
            continue;
        GeoFigure* parent = link->ParentA();
        parent->SetFlagsB(parent->FlagsB() | kGeoBInherited);
    }
}

void GeoLine::PointAtParameter(BcdPoint& out, const BcdValue& t) const {
    BcdPoint d;
    GetDirection(d);
    out = BcdPointAdd(AnchorPoint(), BcdPointScale(d, t));
}

void GeoLine::NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const {
    BcdPoint d;
    GetDirection(d);
    const BcdValue dd = BcdDot(d, d);
    BcdValue t = BcdValue::BcdValFromInt(0);
    if (!BcdValIsTiny(dd)) t = BcdValDiv(BcdDot(BcdPointSub(point, AnchorPoint()), d), dd);
    PointAtParameter(out, t);
    if (parameter != nullptr) *parameter = t;
}

bool GeoLine::LineRange(const ViewBox& box, BcdValue& low, BcdValue& high) const {
    BcdPoint p1;
    BcdPoint p2;
    if (!box.ClipInfiniteLine(value_.a, value_.b, value_.c, p1, p2)) return false;
    // The parameters along the supporting line, whatever the figure's own
    // nearest point is.
    BcdPoint d;
    GetDirection(d);
    BcdPoint a;
    PointAtParameter(a, BcdValue::BcdValFromInt(0));
    BcdPoint b;
    PointAtParameter(b, BcdValue::BcdValFromInt(1));
    const BcdPoint step = BcdPointSub(b, a);
    const BcdValue ss = BcdDot(step, step);
    if (BcdValIsTiny(ss)) return false;
    low = BcdValDiv(BcdDot(BcdPointSub(p1, a), step), ss);
    high = BcdValDiv(BcdDot(BcdPointSub(p2, a), step), ss);
    if (BcdIsGreater(low, high)) std::swap(low, high);
    return true;
}

bool GeoLine::ParameterRangeIn(const ViewBox& box, BcdValue& low, BcdValue& high) const {
    return LineRange(box, low, high);
}

BcdPoint GeoLine::AnchorPoint() const {
    // -c n / (n.n): the foot of the perpendicular from the origin.
    BcdValue nn = value_.a;
    nn *= value_.a;
    BcdValue bb = value_.b;
    bb *= value_.b;
    nn += bb;
    BcdValue k = value_.c;
    k *= -1;
    k = BcdValDiv2(k, nn);
    BcdValue x = value_.a;
    x *= k;
    BcdValue y = value_.b;
    y *= k;
    return BcdPoint(x, y);
}

// --- the kinds with end points ------------------------------------------------------

GeoEndedLine::~GeoEndedLine() {
    further2_.Release();
    further1_.Release();
    endB_.Release();
    endA_.Release();
}

void GeoEndedLine::Write(DataOutStream& out) {
    GeoLine::Write(out);
    if (out.HasError()) return;
    for (const OsRefHandle* h : {&endA_, &endB_}) GeoWriteFigureRef(out, *h);
    for (const OsRefHandle* h : {&further1_, &further2_}) GeoWriteLinkRef(out, *this, *h);
    out.WriteU32(static_cast<std::uint32_t>(word_));
}

void GeoEndedLine::Read(DataInStream& in) {
    GeoLine::Read(in);
    for (OsRefHandle* h : {&endA_, &endB_}) {
        if (in.HasError()) return;
        GeoReadFigureRef(in, *h);
    }
    // The links refer back to this figure.
    for (OsRefHandle* h : {&further1_, &further2_}) {
        if (in.HasError()) return;
        GeoReadLinkRef(in, *this, *h);
    }
    const auto word = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return;
    // The mark group: a negative one is no group.
    word_ = word < 0 ? 0 : word;
}

int GeoEndedLine::IsDefined() const {
    if (GeoLine::IsDefined() == 0) return 0;
    const GeoFigure* a = EndA();
    const GeoFigure* b = EndB();
    return a != nullptr && b != nullptr && a->IsDefined() != 0 && b->IsDefined() != 0 ? 1 : 0;
}

void GeoEndedLine::SaveValue() {
    GeoLine::SaveValue();
    savedWord_ = word_;
}

void GeoEndedLine::SwapValue() {
    GeoLine::SwapValue();
    std::swap(word_, savedWord_);
}

void GeoEndedLine::DetachLinks() {
    further1_.Release();
    further2_.Release();
}

void GeoEndedLine::ClearPointRequests() {
    for (OsRefHandle* h : {&further1_, &further2_}) {
        auto* f = static_cast<GeoFigure*>(h->Get());
        if (f != nullptr) f->SetFlagsA(static_cast<std::uint16_t>(f->FlagsA() & ~kGeoADeleteRequest));
    }
}

void GeoEndedLine::InheritDeletion() {
    for (const GeoFigure* end : {EndA(), EndB()}) {
        if (end != nullptr && (end->FlagsA() & kGeoADeleteMark) != 0) flagsA_ |= kGeoADeleteMark;
    }
}

void GeoEndedLine::PassDeletedMark() {
    if ((flagsA_ & kGeoADeleteMark) == 0) return;
    for (GeoFigure* end : {EndA(), EndB()}) {
        if (end != nullptr) end->SetFlagsA(static_cast<std::uint16_t>(end->FlagsA() | kGeoADeleteRequest));
    }
}

void GeoEndedLine::CancelParentDeletion() {
    if ((flagsA_ & kGeoADeleteMark) != 0) return;
    for (GeoFigure* end : {EndA(), EndB()}) {
        if (end != nullptr) end->SetFlagsA(static_cast<std::uint16_t>(end->FlagsA() & ~kGeoADeleteRequest));
    }
}

bool GeoEndedLine::UsesPoint(const GeoFigure* figure) const {
    return figure != nullptr && (figure == EndA() || figure == EndB());
}

void GeoEndedLine::DrawPlainMarks(PlotCanvas& canvas, int argument) {
    (void)argument;
    DrawMarks(canvas, 0);
}

void GeoEndedLine::DrawMarks(PlotCanvas& canvas, int selected) {
    // The marks sit on the end points, as on the points themselves.
    const BcdSegment ends = GetEndPoints();
    canvas.DrawMarkAt(ends.start, selected, 3);
    canvas.DrawMarkAt(ends.end, selected, 3);
}

GeoFigure* GeoEndedLine::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    GeoFigure* a = EndA() != nullptr ? EndA()->CopyInto(list) : nullptr;
    GeoFigure* b = EndB() != nullptr ? EndB()->CopyInto(list) : nullptr;
    auto* clone = static_cast<GeoEndedLine*>(CloneEmpty());
    clone->SetEnds(a, b);
    clone->word_ = word_;
    return FinishCopy(clone, list, false);
}

BcdSegment GeoEndedLine::GetEndPoints() const {
    BcdPoint a;
    BcdPoint b;
    if (EndA() != nullptr) EndA()->GetPoint(a);
    if (EndB() != nullptr) EndB()->GetPoint(b);
    return BcdSegment(a, b);
}

void GeoEndedLine::SetEnds(GeoFigure* a, GeoFigure* b) {
    endA_.Assign(a);
    endB_.Assign(b);
}

void GeoEndedLine::SetFurther(GeoFigure* first, GeoFigure* second) {
    further1_.Assign(first);
    further2_.Assign(second);
}

GeoFigure* GeoEndedLine::EndA() const { return static_cast<GeoFigure*>(endA_.Get()); }
GeoFigure* GeoEndedLine::EndB() const { return static_cast<GeoFigure*>(endB_.Get()); }
GeoFigure* GeoEndedLine::Link(int index) const {
    return static_cast<GeoFigure*>((index == 0 ? further1_ : further2_).Get());
}

bool GeoEndedLine::IsSameAs(const GeoFigure* other) const {
    const auto* o = dynamic_cast<const GeoEndedLine*>(other);
    return o != nullptr && o->TypeCode() == TypeCode() && o->EndA() == EndA() && o->EndB() == EndB();
}

BcdPoint GeoEndedLine::EndDirection() const {
    const BcdSegment ends = GetEndPoints();
    return BcdPoint(BcdValSub(ends.end.x, ends.start.x), BcdValSub(ends.end.y, ends.start.y));
}

BcdPoint GeoEndedLine::PointAt(const BcdValue& t) const {
    const BcdSegment ends = GetEndPoints();
    const BcdValue s = BcdIntSub(1, t);
    return BcdPoint(BcdValAdd(BcdValMul(s, ends.start.x), BcdValMul(t, ends.end.x)),
                    BcdValAdd(BcdValMul(s, ends.start.y), BcdValMul(t, ends.end.y)));
}

BcdPoint GeoEndedLine::Project(const BcdPoint& p, BcdValue& t) const {
    const BcdSegment ends = GetEndPoints();
    const BcdPoint d = EndDirection();
    const BcdValue dd = BcdDot(d, d);
    if (BcdValIsTiny(dd)) {
        t = BcdValue::BcdValFromInt(0);
        return ends.start;
    }
    // (p - A) . d / (d . d) along d from A: the foot of p.
    const BcdPoint ap(BcdValSub(p.x, ends.start.x), BcdValSub(p.y, ends.start.y));
    t = BcdValDiv(BcdDot(ap, d), dd);
    return PointAt(t);
}

BcdPoint GeoEndedLine::ReferencePoint() const {
    const BcdSegment ends = GetEndPoints();
    return BcdPoint(BcdValDivByInt(BcdValAdd(ends.start.x, ends.end.x), 2),
                    BcdValDivByInt(BcdValAdd(ends.start.y, ends.end.y), 2));
}

void GeoEndedLine::AddHelpers(GeoSheetServices& store) {
    OsRefHandle* links[2] = {&further1_, &further2_};
    GeoFigure* ends[2] = {EndA(), EndB()};
    for (int i = 0; i < 2; ++i) {
        if (ends[i] == nullptr || links[i]->IsSet()) continue;
        OsRefHandle made(new GeoDependent27(ends[i], this));
        GeoFigure* stored = store.Add(static_cast<GeoFigure*>(made.Get()));
        links[i]->Assign(stored != nullptr ? stored : made.Get());
    }
}

void GeoEndedLine::MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) {
    if (EndA() == nullptr || EndB() == nullptr) return;
    GeoFigure* a = store.ImageOf(transform, EndA(), fixed);
    GeoFigure* b = store.ImageOf(transform, EndB(), fixed);
    if (a == nullptr || b == nullptr) return;
    OsRefHandle held(CloneEmpty());
    auto* image = static_cast<GeoEndedLine*>(held.Get());
    image->SetEnds(a, b);
    BcdPoint pa;
    BcdPoint pb;
    a->GetPoint(pa);
    b->GetPoint(pb);
    const GeoLineEq line = GeoLineThroughPoints(pa, pb, BcdPoint(BcdValue::BcdValFromInt(1), BcdValue()));
    image->SetLine(line.a, line.b, line.c);
    image->CopyStyleFrom(*this);
    const MbString label = GetLabel();
    if (TypeCode() != GeoType::kSegment && label.ByteLength() > 0) {
        MbString name = label;
        name.AppendCStr("'");
        GeoTrimName(*image, name);
    }
    store.Add(image);
}

void GeoSegment::PointAtParameter(BcdPoint& out, const BcdValue& t) const { out = PointAt(t); }

void GeoSegment::NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const {
    BcdValue t;
    Project(point, t);
    // The nearest point of the segment itself, not of its line.
    if (BcdIsLess(t, BcdValue::BcdValFromInt(0))) t = BcdValue::BcdValFromInt(0);
    if (BcdIsGreater(t, BcdValue::BcdValFromInt(1))) t = BcdValue::BcdValFromInt(1);
    out = PointAt(t);
    if (parameter != nullptr) *parameter = t;
}

bool GeoSegment::IsSameAs(const GeoFigure* other) const {
    const auto* o = dynamic_cast<const GeoEndedLine*>(other);
    if (o == nullptr || o->TypeCode() != TypeCode()) return false;
    return (o->EndA() == EndA() && o->EndB() == EndB()) || (o->EndA() == EndB() && o->EndB() == EndA());
}

GeoFigure* GeoSegment::CommonEndPoint(const GeoSegment& other) const {
    if (EndA() != nullptr && (EndA() == other.EndA() || EndA() == other.EndB())) return EndA();
    if (EndB() != nullptr && (EndB() == other.EndA() || EndB() == other.EndB())) return EndB();
    return nullptr;
}

// --- segment, ray, vector -----------------------------------------------------------

void GeoSegment::GetName(MbString& out) const {
    out = MbString();
    if (EndA() != nullptr) out.Append(EndA()->GetLabel());
    if (EndB() != nullptr) out.Append(EndB()->GetLabel());
}

void GeoSegment::GetSnapText(MbString& out) const {
    MbString name;
    GetName(name);
    out = Joined(kMsgSnapTo, "", name);
}

bool GeoSegment::GetBoundingBox(ViewBox& out, int flag) const {
    (void)flag;
    const BcdSegment ends = GetEndPoints();
    out.SetFromCorners(ends.start, ends.end);
    return true;
}

int GeoSegment::IntersectsView(const ViewBox& box, int argument) const {
    (void)argument;
    if (!Drawable()) return 0;
    const BcdSegment ends = GetEndPoints();
    if (!ends.start.IsFinite() || !ends.end.IsFinite()) return 0;
    return box.SegmentMayCross(ends.start, ends.end) ? 1 : 0;
}

void GeoSegment::Draw(PlotCanvas& canvas) {
    if (!Drawable()) return;
    const BcdSegment ends = GetEndPoints();
    canvas.DrawSegment(ends);
    if ((flagsB_ & kGeoBLabelShown) != 0) {
        BcdPoint mid = ends.start;
        mid.AddInPlace(ends.end);
        mid.ScaleInPlace(BcdValDivByInt(BcdValue::BcdValFromInt(1), 2));
        canvas.DrawTextOutward(mid, GetLabel(), kLabelGap);
    }
}

void GeoRay::GetName(MbString& out) const { out = Joined(kMsgRay, " ", GetLabel()); }
void GeoRay::GetSnapText(MbString& out) const { out = Joined(kMsgSnapLine, "", GetLabel()); }

void GeoRay::PointAtParameter(BcdPoint& out, const BcdValue& t) const { out = PointAt(t); }

void GeoRay::NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const {
    BcdValue t;
    Project(point, t);
    if (BcdIsLess(t, BcdValue::BcdValFromInt(0))) t = BcdValue::BcdValFromInt(0);
    out = PointAt(t);
    if (parameter != nullptr) *parameter = t;
}

bool GeoRay::ParameterRangeIn(const ViewBox& box, BcdValue& low, BcdValue& high) const {
    BcdValue a;
    BcdValue b;
    const BcdValue zero = BcdValue::BcdValFromInt(0);
    // The ray is the part of its line from the first end on.
    if (!LineRange(box, a, b) || BcdIsLess(b, zero)) return false;
    low = BcdIsLess(a, zero) ? zero : a;
    high = b;
    return true;
}

void GeoRay::Draw(PlotCanvas& canvas) {
    if (!Drawable()) return;
    const BcdSegment ends = GetEndPoints();
    canvas.DrawRay(ends.start, value_.a, value_.b, value_.c);
    if ((flagsB_ & kGeoBLabelShown) != 0) canvas.DrawTextOutward(ends.end, GetLabel(), kLabelGap);
}

void GeoVector::GetName(MbString& out) const { out = Joined(kMsgVector, " ", GetLabel()); }
void GeoVector::GetSnapText(MbString& out) const { out = Joined(kMsgSnapVector, "", GetLabel()); }

bool GeoVector::GetBoundingBox(ViewBox& out, int flag) const {
    (void)flag;
    const BcdSegment ends = GetEndPoints();
    out.SetFromCorners(ends.start, ends.end);
    return true;
}

int GeoVector::IntersectsView(const ViewBox& box, int argument) const {
    (void)argument;
    if (!Drawable()) return 0;
    const BcdSegment ends = GetEndPoints();
    if (!ends.start.IsFinite() || !ends.end.IsFinite()) return 0;
    return box.SegmentMayCross(ends.start, ends.end) ? 1 : 0;
}

void GeoVector::Draw(PlotCanvas& canvas) {
    if (!Drawable()) return;
    const BcdSegment ends = GetEndPoints();
    canvas.DrawSegment(ends);
    if ((flagsB_ & kGeoBLabelShown) != 0) canvas.DrawTextOutward(ends.end, GetLabel(), kLabelGap);
}

}  // namespace tl
