#include "apps/geometry/figures/geo_equal_length.h"

#include <new>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_construction.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_relation_solvers.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "plot/geo_line_constructions.h"
#include "plot/plot_constants.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

bool Marked(const GeoFigure* f) { return f != nullptr && (f->FlagsA() & kGeoADeleteMark) != 0; }

bool Chosen(const GeoFigure* f) {
    return f != nullptr && (f->IsSelected() != 0 || (f->FlagsB() & kGeoBInherited) != 0);
}

bool DrawnAndReady(const GeoFigure* f) { return f != nullptr && f->IsVisible() && GeoIsValid(f); }

BcdPoint PositionOf(const GeoFigure* f) {
    BcdPoint p;
    if (f != nullptr) f->GetPoint(p);
    return p;
}

// Adds the relation to the sheet (or takes the equal one it has) and keeps it.
GeoFigure* Keep(GeoSheetServices& store, GeoFigure* made) {
    OsRefHandle held(made);
    GeoFigure* stored = store.Add(made);
    return stored != nullptr ? stored : made;
}

template <class C, class... Args>
GeoConstruction* Make(Args... args) {
    return new (std::nothrow) C(args...);
}

}  // namespace

// --- shared -------------------------------------------------------------------------------

template <int Code, std::size_t Count>
GeoSegment* GeoEqualLengthBase<Code, Count>::SegmentA() const {
    return dynamic_cast<GeoSegment*>(Base::Figure(0));
}

template <int Code, std::size_t Count>
GeoSegment* GeoEqualLengthBase<Code, Count>::SegmentB() const {
    return dynamic_cast<GeoSegment*>(Base::Figure(1));
}

template <int Code, std::size_t Count>
std::int32_t GeoEqualLengthBase<Code, Count>::MarkCount() const {
    const GeoSegment* a = SegmentA();
    return a != nullptr ? a->MarkGroup() : 0;
}

template <int Code, std::size_t Count>
void GeoEqualLengthBase<Code, Count>::InheritDeletion() {
    if (Marked(Base::Figure(0)) || Marked(Base::Figure(1))) this->flagsA_ |= kGeoADeleteMark;
}

template <int Code, std::size_t Count>
void GeoEqualLengthBase<Code, Count>::InheritSelection() {
    if (Chosen(Base::Figure(0)) && Chosen(Base::Figure(1))) this->flagsB_ |= kGeoBInherited;
}

template <int Code, std::size_t Count>
void GeoEqualLengthBase<Code, Count>::DetachLinks() {
    for (std::size_t i = Count; i-- > 2;) this->refs_[i].Release();
}

template <int Code, std::size_t Count>
void GeoEqualLengthBase<Code, Count>::MarkDelete() {
    this->flagsA_ |= kGeoADeleteMark;
    for (std::size_t i = 0; i + 2 < Count; ++i) {
        if (GeoFigure* link = LinkAt(i)) link->SetFlagsA(static_cast<std::uint16_t>(link->FlagsA() | kGeoADeleteMark));
    }
}

template <int Code, std::size_t Count>
int GeoEqualLengthBase<Code, Count>::FreeLink() const {
    for (std::size_t i = 0; i + 2 < Count; ++i) {
        const GeoFigure* link = LinkAt(i);
        if (link != nullptr && (link->FlagsA() & kGeoASkipped) != 0) return static_cast<int>(i);
    }
    return -1;
}

template <int Code, std::size_t Count>
void GeoEqualLengthBase<Code, Count>::Draw(PlotCanvas& canvas) {
    GeoSegment* a = SegmentA();
    GeoSegment* b = SegmentB();
    if (!DrawnAndReady(a) || !DrawnAndReady(b)) return;
    const std::int32_t count = MarkCount();
    GeoDrawTicks(canvas, *a, count);
    GeoDrawTicks(canvas, *b, count);
}

template class GeoEqualLengthBase<GeoType::kEqualLengthAtPoint, 5>;
template class GeoEqualLengthBase<GeoType::kEqualLength, 6>;

void GeoDrawTicks(PlotCanvas& canvas, const GeoSegment& segment, std::int32_t count) {
    if (count <= 0 || segment.EndA() == nullptr || segment.EndB() == nullptr) return;
    const BcdPoint a = PositionOf(segment.EndA());
    const BcdPoint b = PositionOf(segment.EndB());
    const BcdPoint mid = BcdPointScale(BcdPointAdd(a, b), PlotVal(kPlotHalf));
    BcdPoint u = BcdPointSub(b, a);
    u.DivideByLength();
    const BcdPoint v(BcdValNegate(u.y), u.x);
    const BcdValue pixel = BcdValReciprocal(canvas.XScale());
    const BcdPoint half = BcdPointScale(v, BcdValMulInt(pixel, 3));
    const BcdPoint step = BcdPointScale(u, BcdValMulInt(pixel, 2));
    for (std::int32_t n = 0; n < count; ++n) {
        const std::int32_t k = (n + 1) / 2;
        const BcdPoint shift = BcdPointScale(step, BcdValue::BcdValFromInt(k));
        const BcdPoint centre = n % 2 == 1 ? BcdPointAdd(mid, shift) : BcdPointSub(mid, shift);
        canvas.DrawSegment(BcdSegment(BcdPointSub(centre, half), BcdPointAdd(centre, half)));
    }
}

// --- on two segments sharing an end point --------------------------------------------------------

GeoEqualLengthAtPoint::GeoEqualLengthAtPoint(GeoFigure* a, GeoFigure* b, GeoFigure* shared) {
    SetFigure(0, a);
    SetFigure(1, b);
    shared_ = shared;
    auto far = [&](GeoFigure* f) -> GeoFigure* {
        auto* s = dynamic_cast<GeoSegment*>(f);
        if (s == nullptr) return nullptr;
        return s->EndA() == shared ? s->EndB() : s->EndA();
    };
    farA_ = far(a);
    farB_ = far(b);
}

void GeoEqualLengthAtPoint::FindPoints() {
    GeoSegment* a = SegmentA();
    GeoSegment* b = SegmentB();
    shared_ = a != nullptr && b != nullptr ? a->CommonEndPoint(*b) : nullptr;
    farA_ = farB_ = nullptr;
    if (shared_ == nullptr) return;
    farA_ = a->EndA() == shared_ ? a->EndB() : a->EndA();
    farB_ = b->EndA() == shared_ ? b->EndB() : b->EndA();
}

void GeoEqualLengthAtPoint::Read(DataInStream& in) {
    Base::Read(in);
    if (!in.HasError()) FindPoints();
}

void GeoEqualLengthAtPoint::AddHelpers(GeoSheetServices& store) {
    if (shared_ == nullptr || farA_ == nullptr || farB_ == nullptr) return;
    if (LinkAt(0) == nullptr) SetFigure(2, Keep(store, new GeoDependent27(shared_, this)));
    if (LinkAt(1) == nullptr) SetFigure(3, Keep(store, new GeoDependent29(farA_, this, BcdValue())));
    if (LinkAt(2) == nullptr) SetFigure(4, Keep(store, new GeoDependent29(farB_, this, BcdValue())));
}

bool GeoEqualLengthAtPoint::MakeConstruction(GeoConstruction** out, bool create) {
    if (out != nullptr) *out = nullptr;
    if (WeightSum() != 2) return false;
    if (create && out != nullptr) *out = ChooseConstruction();
    return true;
}

GeoConstruction* GeoEqualLengthAtPoint::ChooseConstruction() {
    GeoFigure* self = this;
    switch (FreeLink()) {
        case 0: return Make<PerpendicularBisectorLine>(self, farA_, farB_);
        case 1: return Make<MeasuredDistancePoint>(self, shared_, farB_, shared_, LinkAt(1));
        default: return Make<MeasuredDistancePoint>(self, shared_, farA_, shared_, LinkAt(2));
    }
}

void GeoEqualLengthAtPoint::PrepareForRelation(const GeoFigure* link) {
    if (link == nullptr) return;
    if (link == LinkAt(0)) {
        if (farA_ == nullptr || farB_ == nullptr) return;
        GeoLineEq current;
        GetLine(current);
        const GeoLineEq line = GeoPerpendicularBisectorOf(PositionOf(farA_), PositionOf(farB_), current.Normal());
        SetLine(line.a, line.b, line.c);
    } else if ((link == LinkAt(1) || link == LinkAt(2)) && shared_ != nullptr) {
        const BcdPoint p = PositionOf(shared_);
        SetPoint(p.x, p.y);
    }
}

GeoFigure* GeoEqualLengthAtPoint::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    GeoSegment* a = SegmentA();
    GeoSegment* b = SegmentB();
    auto* ca = dynamic_cast<GeoSegment*>(a != nullptr ? a->CopyInto(list) : nullptr);
    auto* cb = dynamic_cast<GeoSegment*>(b != nullptr ? b->CopyInto(list) : nullptr);
    GeoFigure* shared = ca != nullptr && cb != nullptr ? ca->CommonEndPoint(*cb) : nullptr;
    auto* copy = new GeoEqualLengthAtPoint(ca, cb, shared);
    return AdoptCopy(copy, list);
}

// --- on any two segments -------------------------------------------------------------------------

GeoEqualLength::GeoEqualLength(GeoFigure* a, GeoFigure* b) {
    SetFigure(0, a);
    SetFigure(1, b);
}

void GeoEqualLength::AddHelpers(GeoSheetServices& store) {
    GeoSegment* segments[2] = {SegmentA(), SegmentB()};
    for (int s = 0; s < 2; ++s) {
        if (segments[s] == nullptr) continue;
        GeoFigure* ends[2] = {segments[s]->EndA(), segments[s]->EndB()};
        for (int e = 0; e < 2; ++e) {
            const int slot = 2 + 2 * s + e;
            if (ends[e] == nullptr || Figure(slot) != nullptr) continue;
            SetFigure(slot, Keep(store, new GeoDependent29(ends[e], this, BcdValue())));
        }
    }
}

bool GeoEqualLength::MakeConstruction(GeoConstruction** out, bool create) {
    if (out != nullptr) *out = nullptr;
    if (WeightSum() != 3) return false;
    if (create && out != nullptr) *out = ChooseConstruction();
    return true;
}

GeoConstruction* GeoEqualLength::ChooseConstruction() {
    GeoSegment* a = SegmentA();
    GeoSegment* b = SegmentB();
    if (a == nullptr || b == nullptr) return nullptr;
    GeoFigure* self = this;
    switch (FreeLink()) {
        case 0: return Make<MeasuredDistancePoint>(self, b->EndA(), b->EndB(), a->EndB(), LinkAt(0));
        case 1: return Make<MeasuredDistancePoint>(self, b->EndA(), b->EndB(), a->EndA(), LinkAt(1));
        case 2: return Make<MeasuredDistancePoint>(self, a->EndA(), a->EndB(), b->EndB(), LinkAt(2));
        default: return Make<MeasuredDistancePoint>(self, a->EndA(), a->EndB(), b->EndA(), LinkAt(3));
    }
}

void GeoEqualLength::PrepareForRelation(const GeoFigure* link) {
    if (link == nullptr) return;
    for (int s = 0; s < 2; ++s) {
        GeoSegment* segment = s == 0 ? SegmentA() : SegmentB();
        if (segment == nullptr) continue;
        // A first end's link measures from the second end, and back.
        GeoFigure* other = nullptr;
        if (link == LinkAt(static_cast<std::size_t>(2 * s))) other = segment->EndB();
        if (link == LinkAt(static_cast<std::size_t>(2 * s + 1))) other = segment->EndA();
        if (other == nullptr) continue;
        const BcdPoint p = PositionOf(other);
        SetPoint(p.x, p.y);
        return;
    }
}

GeoFigure* GeoEqualLength::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    GeoSegment* a = SegmentA();
    GeoSegment* b = SegmentB();
    auto* copy = new GeoEqualLength(a != nullptr ? a->CopyInto(list) : nullptr, b != nullptr ? b->CopyInto(list) : nullptr);
    return AdoptCopy(copy, list);
}

}  // namespace tl
