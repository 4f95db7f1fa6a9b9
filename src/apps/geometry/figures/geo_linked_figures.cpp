#include "apps/geometry/figures/geo_linked_figures.h"

#include <new>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_point_solvers.h"
#include "apps/geometry/figures/geo_polygon_solvers.h"
#include "apps/geometry/figures/geo_relation_solvers.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "plot/geo_line_constructions.h"
#include "plot/plot_constants.h"

namespace tl {

bool GeoIsSelectedOrInherited(const GeoFigure* figure) {
    return figure != nullptr && (figure->IsSelected() != 0 || (figure->FlagsB() & kGeoBInherited) != 0);
}

// --- the relations on three figures ---------------------------------------------------

namespace {

bool DeleteMarked(const GeoFigure* f) { return f != nullptr && (f->FlagsA() & kGeoADeleteMark) != 0; }

void SetDeleteMark(GeoFigure* f) {
    if (f != nullptr) f->SetFlagsA(static_cast<std::uint16_t>(f->FlagsA() | kGeoADeleteMark));
}

BcdPoint PositionOf(const GeoFigure* f) {
    BcdPoint p;
    if (f != nullptr) f->GetPoint(p);
    return p;
}

// A place on the line: the middle of a segment or ray's ends, else the foot
// of the perpendicular from the origin.
BcdPoint ReferencePointOf(const GeoFigure* f) {
    if (auto* ended = dynamic_cast<const GeoEndedLine*>(f)) return ended->ReferencePoint();
    GeoLineEq line = GeoLineOf(f);
    line.Normalize();
    return BcdRealTimesPoint(BcdValNegate(line.c), line.Normal());
}

BcdValue OffsetOf(const GeoLineEq& line, const BcdPoint& p) {
    return BcdValAdd(BcdValAdd(BcdValMul(line.a, p.x), BcdValMul(line.b, p.y)), line.c);
}

}  // namespace

GeoTriadFigure::GeoTriadFigure(GeoFigure* a, GeoFigure* b, GeoFigure* c) {
    refs_[0].Assign(a);
    refs_[1].Assign(b);
    refs_[2].Assign(c);
}

GeoTriadFigure::~GeoTriadFigure() {
    for (std::size_t i = refs_.size(); i-- > 0;) refs_[i].Release();
}

void GeoTriadFigure::Write(DataOutStream& out) {
    GeoFigure::Write(out);
    for (std::size_t i = 0; i < refs_.size(); ++i) {
        if (out.HasError()) return;
        if (i < 3) {
            GeoWriteFigureRef(out, refs_[i]);
        } else {
            GeoWriteLinkRef(out, *this, refs_[i]);
        }
    }
}

void GeoTriadFigure::Read(DataInStream& in) {
    GeoFigure::Read(in);
    for (std::size_t i = 0; i < refs_.size(); ++i) {
        if (in.HasError()) return;
        // Parts A, B and C, then the links, which refer back to this figure.
        if (i < 3) {
            GeoReadFigureRef(in, refs_[i]);
        } else {
            GeoReadLinkRef(in, *this, refs_[i]);
        }
    }
}

GeoFigure* GeoTriadFigure::Parent(int index) const {
    if (index < 0 || index > 2) return nullptr;
    return static_cast<GeoFigure*>(refs_[static_cast<std::size_t>(index)].Get());
}

GeoFigure* GeoTriadFigure::Link(int index) const {
    if (index < 0 || index > 2) return nullptr;
    return static_cast<GeoFigure*>(refs_[static_cast<std::size_t>(3 + index)].Get());
}

void GeoTriadFigure::SetFurther(int index, GeoFigure* figure) {
    if (index >= 0 && index < 3) refs_[static_cast<std::size_t>(3 + index)].Assign(figure);
}

void GeoTriadFigure::InheritDeletion() {
    for (int i = 0; i < 3; ++i) {
        if (DeleteMarked(Parent(i))) {
            flagsA_ |= kGeoADeleteMark;
            return;
        }
    }
}

void GeoTriadFigure::InheritSelection() {
    for (int i = 0; i < 3; ++i) {
        if (!GeoIsSelectedOrInherited(Parent(i))) return;
    }
    flagsB_ |= kGeoBInherited;
}

void GeoTriadFigure::DetachLinks() {
    for (std::size_t i = 3; i < refs_.size(); ++i) refs_[i].Release();
}

GeoFigure* GeoTriadFigure::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    GeoFigure* copies[3] = {};
    for (int i = 0; i < 3; ++i) {
        GeoFigure* p = Parent(i);
        copies[i] = p != nullptr ? p->CopyInto(list) : nullptr;
    }
    GeoTriadFigure* clone = CloneWith(copies[0], copies[1], copies[2]);
    return AdoptCopy(clone, list);
}

bool GeoTriadFigure::MakeAttachment(GeoFigure** out, bool create) {
    (void)create;
    if (out != nullptr) *out = nullptr;
    return WeightSum() == 4;
}

int GeoTriadFigure::DrivenPart() const {
    for (int i = 2; i > 0; --i) {
        const GeoFigure* link = Link(i);
        if (link != nullptr && (link->FlagsA() & kGeoASkipped) != 0) return i;
    }
    return 0;
}

bool GeoTriadFigure::MakeConstruction(GeoConstruction** out, bool create) {
    if (out != nullptr) *out = nullptr;
    if (WeightSum() != 4) return false;
    if (create && out != nullptr) *out = MakeRelationConstruction();
    return true;
}

void GeoTriadFigure::AddHelpers(GeoSheetServices& store) {
    if (!refs_[2].IsSet()) {
        if (GeoFigure* made = MakeMissingPart()) {
            OsRefHandle held(made);
            GeoFigure* stored = store.Add(made);
            refs_[2].Assign(stored != nullptr ? stored : made);
        }
    }
    for (int i = 0; i < 3; ++i) {
        GeoFigure* part = Parent(i);
        if (part == nullptr || refs_[static_cast<std::size_t>(3 + i)].IsSet()) continue;
        OsRefHandle made(LinkFromPart(i) ? new GeoDependent46(part, this) : new GeoDependent46(this, part));
        GeoFigure* stored = store.Add(static_cast<GeoFigure*>(made.Get()));
        refs_[static_cast<std::size_t>(3 + i)].Assign(stored != nullptr ? stored : made.Get());
    }
}

// --- 42 ---

GeoConstruction* GeoPerpendicularBisector::MakeRelationConstruction() {
    GeoFigure* a = Parent(0);
    GeoFigure* b = Parent(1);
    GeoFigure* c = Parent(2);
    switch (DrivenPart()) {
        case 2: return new (std::nothrow) PerpendicularBisectorLine(c, a, b);
        case 1: return new (std::nothrow) MirrorImage(b, a, c);
        default: return new (std::nothrow) MirrorImage(a, b, c);
    }
}

GeoFigure* GeoPerpendicularBisector::MakeMissingPart() {
    if (Parent(0) == nullptr || Parent(1) == nullptr) return nullptr;
    const GeoLineEq line = GeoPerpendicularBisectorOf(PositionOf(Parent(0)), PositionOf(Parent(1)),
                                                      BcdPoint(BcdValue::BcdValFromInt(1), BcdValue()));
    auto* made = new GeoLine;
    made->SetLine(line.a, line.b, line.c);
    return made;
}

// --- 43 ---

GeoAngleBisector::GeoAngleBisector(GeoFigure* a, GeoFigure* b, std::int32_t choice, GeoFigure* c)
    : GeoTriadFigure(a, b, c) {
    if (a == nullptr || b == nullptr) return;
    const BcdPoint pa = ReferencePointOf(a);
    const BcdPoint pb = ReferencePointOf(b);
    const BcdPoint m = BcdPointScale(BcdPointAdd(pa, pb), PlotVal(kPlotHalf));
    const BcdValue zero;
    signA_ = OffsetOf(GeoLineOf(a), m) > zero ? -1 : 1;
    signB_ = OffsetOf(GeoLineOf(b), m) > zero ? 1 : -1;
    signB_ *= choice < 0 ? -1 : 1;
}

GeoTriadFigure* GeoAngleBisector::CloneWith(GeoFigure* a, GeoFigure* b, GeoFigure* c) const {
    auto* clone = new GeoAngleBisector;
    clone->refs_[0].Assign(a);
    clone->refs_[1].Assign(b);
    clone->refs_[2].Assign(c);
    clone->signA_ = signA_;
    clone->signB_ = signB_;
    return clone;
}

void GeoAngleBisector::Write(DataOutStream& out) {
    GeoTriadFigure::Write(out);
    if (out.HasError()) return;
    out.WriteU32(static_cast<std::uint32_t>(signA_));
    out.WriteU32(static_cast<std::uint32_t>(signB_));
}

void GeoAngleBisector::Read(DataInStream& in) {
    GeoTriadFigure::Read(in);
    if (in.HasError()) return;
    const auto a = static_cast<std::int32_t>(in.ReadU32());
    const auto b = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return;
    signA_ = a;
    signB_ = b;
}

GeoConstruction* GeoAngleBisector::MakeRelationConstruction() {
    GeoFigure* a = Parent(0);
    GeoFigure* b = Parent(1);
    GeoFigure* c = Parent(2);
    switch (DrivenPart()) {
        case 2: return new (std::nothrow) AngleBisectorLine(c, a, b, signA_, signB_);
        case 1: return new (std::nothrow) MirrorImage(b, a, c);
        default: return new (std::nothrow) MirrorImage(a, b, c);
    }
}

GeoFigure* GeoAngleBisector::MakeMissingPart() {
    if (Parent(0) == nullptr || Parent(1) == nullptr) return nullptr;
    auto* made = new GeoLine;
    GeoLineEq a = GeoLineOf(Parent(0));
    GeoLineEq b = GeoLineOf(Parent(1));
    a.Normalize();
    b.Normalize();
    GeoLineEq line;
    if (GeoAngleBisectorOf(a, signA_, b, signB_, line)) {
        made->SetLine(line.a, line.b, line.c);
    } else {
        made->SetFlagsA(static_cast<std::uint16_t>(made->FlagsA() & ~kGeoAValueSet));
    }
    return made;
}

// --- 44 ---

GeoConstruction* GeoMidpointRelation::MakeRelationConstruction() {
    GeoFigure* a = Parent(0);
    GeoFigure* b = Parent(1);
    GeoFigure* c = Parent(2);
    switch (DrivenPart()) {
        case 2: return new (std::nothrow) MidpointOrMirrorPoint(c, a, b, true);
        case 1: return new (std::nothrow) MidpointOrMirrorPoint(b, c, a, false);
        default: return new (std::nothrow) MidpointOrMirrorPoint(a, c, b, false);
    }
}

// --- 51 ---

GeoConstruction* GeoTangentRelation::MakeRelationConstruction() {
    return new (std::nothrow) TangentLineAtPoint(Parent(2), Parent(0), Parent(1));
}

void GeoTangentRelation::InheritDeletion() {
    bool gone = false;
    for (int i = 0; i < 3; ++i) gone = gone || DeleteMarked(Parent(i));
    if (!gone) return;
    flagsA_ |= kGeoADeleteMark;
    for (int i = 0; i < 3; ++i) SetDeleteMark(Link(i));
    SetDeleteMark(Parent(2));
}

void GeoTangentRelation::InheritSelection() {
    if (!GeoIsSelectedOrInherited(Parent(0)) || !GeoIsSelectedOrInherited(Parent(2))) return;
    flagsB_ |= kGeoBInherited;
    if (GeoFigure* point = Parent(1))
        point->SetFlagsB(static_cast<std::uint16_t>(point->FlagsB() | kGeoBInherited));
}

// --- the regular polygon's frame ---------------------------------------------------------

GeoRegularPolygon::GeoRegularPolygon(GeoFigure* centre, GeoFigure* firstVertex, std::int32_t vertexCount)
    : vertexCount_(vertexCount) {
    centre_.Assign(centre);
    firstVertex_.Assign(firstVertex);
}

GeoRegularPolygon::~GeoRegularPolygon() {
    firstVertex_.Release();
    centre_.Release();
}

void GeoRegularPolygon::Write(DataOutStream& out) {
    GeoFigure::Write(out);
    if (out.HasError()) return;
    GeoWriteFigureRef(out, centre_);
    GeoWriteFigureRef(out, firstVertex_);
    out.WriteU32(static_cast<std::uint32_t>(vertexCount_));
}

void GeoRegularPolygon::Read(DataInStream& in) {
    GeoFigure::Read(in);
    for (OsRefHandle* h : {&centre_, &firstVertex_}) {
        if (in.HasError()) return;
        GeoReadFigureRef(in, *h);
    }
    const auto count = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return;
    // The vertex angle divides by the count.
    if (count < 3) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    vertexCount_ = count;
}

void GeoRegularPolygon::CopyValueFrom(const GeoFigure* figure) {
    if (auto* other = dynamic_cast<const GeoRegularPolygon*>(figure)) vertexCount_ = other->vertexCount_;
}

void GeoRegularPolygon::InheritSelection() {
    for (int i = 0; GeoFigure* f = DependentFrom(i);) {
        auto* link = dynamic_cast<GeoDependentFigure*>(f);
        if (link == nullptr || f->TypeCode() != GeoType::kPolygonVertex) continue;
        if (!GeoIsSelectedOrInherited(link->ParentA())) return;
    }
    flagsB_ |= kGeoBInherited;
}

void GeoRegularPolygon::InheritDeletion() {
    auto marked = [](const GeoFigure* f) { return f != nullptr && (f->FlagsA() & kGeoADeleteMark) != 0; };
    bool gone = marked(Centre()) || marked(FirstVertex());
    for (int i = 0; !gone;) {
        GeoFigure* f = DependentFrom(i);
        if (f == nullptr) break;
        auto* link = dynamic_cast<GeoDependentFigure*>(f);
        if (link != nullptr && f->TypeCode() == GeoType::kPolygonVertex && marked(link->ParentA()))
            gone = true;
    }
    if (gone) flagsA_ |= kGeoADeleteMark;
}

void GeoRegularPolygon::PassDeletedMark() {
    if ((flagsA_ & kGeoADeleteMark) == 0) return;
    for (GeoFigure* f : {Centre(), FirstVertex()}) {
        if (f != nullptr) f->SetFlagsA(static_cast<std::uint16_t>(f->FlagsA() | kGeoADeleteRequest));
    }
}

void GeoRegularPolygon::CancelParentDeletion() {
    if ((flagsA_ & kGeoADeleteMark) != 0) return;
    for (GeoFigure* f : {Centre(), FirstVertex()}) {
        if (f != nullptr) f->SetFlagsA(static_cast<std::uint16_t>(f->FlagsA() & ~kGeoADeleteRequest));
    }
}

BcdPoint GeoRegularPolygon::Vertex(std::int32_t k) const {
    BcdPoint c;
    BcdPoint v;
    if (Centre() != nullptr) Centre()->GetPoint(c);
    if (FirstVertex() != nullptr) FirstVertex()->GetPoint(v);
    return GeoPolygonVertex(c, v, k, vertexCount_);
}

bool GeoRegularPolygon::MakeConstruction(GeoConstruction** out, bool create) {
    if (out != nullptr) *out = nullptr;
    GeoFigure* rel[2] = {};
    for (int i = 0, n = 0; n < 2;) {
        GeoFigure* f = DependentFrom(i, true);
        if (f == nullptr) break;
        rel[n++] = f;
    }
    auto code = [&](int i) { return rel[i] != nullptr ? rel[i]->ShapeClass() : -1; };
    GeoConstruction* made = nullptr;
    bool chosen = false;
    switch (WeightSum()) {
        case 0:
            chosen = true;
            if (create) made = new (std::nothrow) FreeConstruction(this);
            break;
        case 2:
            if (code(0) == 33) {
                chosen = true;
                if (create) made = new (std::nothrow) FreeConstruction(this);
            } else if (code(0) == 34) {
                chosen = true;
                if (create) made = new (std::nothrow) PolygonFromOneVertex(this, rel[0]);
            }
            break;
        case 4:
            if (code(0) == 33 && code(1) == 34) {
                chosen = true;
                if (create) made = new (std::nothrow) PolygonFromOneVertex(this, rel[1]);
            } else if (code(0) == 34 && code(1) == 34) {
                chosen = true;
                if (create) made = new (std::nothrow) PolygonFromTwoVertices(this, rel[0], rel[1]);
            }
            break;
        default:
            break;
    }
    if (out != nullptr) *out = made;
    return chosen;
}

bool GeoRegularPolygon::MakeAttachment(GeoFigure** out, bool create) {
    (void)create;
    if (out != nullptr) *out = nullptr;
    switch (WeightSum()) {
        case 0:
            return true;
        case 4: {
            GeoFigure* first = FirstUnskippedDependent();
            if (first == nullptr) return false;
            const int cls = first->AttachClass();
            return cls == 33 || cls == 34;
        }
        default:
            return false;
    }
}

}  // namespace tl
