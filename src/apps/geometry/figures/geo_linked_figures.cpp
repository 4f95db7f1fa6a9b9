#include "apps/geometry/figures/geo_linked_figures.h"

#include <new>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_polygon_solvers.h"
#include "apps/geometry/figures/geo_relations.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"

namespace tl {

bool GeoIsSelectedOrInherited(const GeoFigure* figure) {
    return figure != nullptr && (figure->IsSelected() != 0 || (figure->FlagsB() & kGeoBInherited) != 0);
}

// --- the triad ----------------------------------------------------------------------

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
    for (const OsRefHandle& h : refs_) {
        if (out.HasError()) return;
        GeoWriteFigureRef(out, h);
    }
}

void GeoTriadFigure::Read(DataInStream& in) {
    GeoFigure::Read(in);
    for (OsRefHandle& h : refs_) {
        if (in.HasError()) return;
        GeoReadFigureRef(in, h);
    }
}

GeoFigure* GeoTriadFigure::Parent(int index) const {
    if (index < 0 || index > 2) return nullptr;
    return static_cast<GeoFigure*>(refs_[static_cast<std::size_t>(index)].Get());
}

void GeoTriadFigure::SetFurther(int index, GeoFigure* figure) {
    if (index >= 0 && index < 3) refs_[static_cast<std::size_t>(3 + index)].Assign(figure);
}

void GeoTriadFigure::InheritDeletion() {
    for (int i = 0; i < 3; ++i) {
        const GeoFigure* p = Parent(i);
        if (p != nullptr && (p->FlagsA() & kGeoADeleteMark) != 0) {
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

GeoTriadFigure* GeoTriadFigure::CloneWith(GeoFigure* a, GeoFigure* b, GeoFigure* c) const {
    return new GeoTriadFigure(a, b, c);
}

GeoFigure* GeoTriadFigure::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    GeoFigure* copies[3] = {};
    for (int i = 0; i < 3; ++i) {
        GeoFigure* p = Parent(i);
        copies[i] = p != nullptr ? p->CopyInto(list) : nullptr;
    }
    GeoTriadFigure* clone = CloneWith(copies[0], copies[1], copies[2]);
    clone->flagsA_ = flagsA_;
    clone->flagsB_ = flagsB_;
    clone->flagsC_ = flagsC_;
    list.Append(clone);
    SetCopyMemo(clone);
    return clone;
}

bool GeoTriadFigure::MakeAttachment(GeoFigure** out, bool create) {
    (void)create;
    if (out != nullptr) *out = nullptr;
    return WeightSum() == 4;
}

// --- the pair -----------------------------------------------------------------------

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
        if (link == nullptr || f->TypeCode() != 56) continue;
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
        if (link != nullptr && f->TypeCode() == 56 && marked(link->ParentA())) gone = true;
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
