#include "apps/geometry/figures/geo_linked_figures.h"

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_dependent_figure.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"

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

GeoFigurePair::GeoFigurePair(GeoFigure* a, GeoFigure* b, std::int32_t value) : value_(value) {
    a_.Assign(a);
    b_.Assign(b);
}

GeoFigurePair::~GeoFigurePair() {
    b_.Release();
    a_.Release();
}

void GeoFigurePair::Write(DataOutStream& out) {
    GeoFigure::Write(out);
    if (out.HasError()) return;
    GeoWriteFigureRef(out, a_);
    GeoWriteFigureRef(out, b_);
    out.WriteU32(static_cast<std::uint32_t>(value_));
}

void GeoFigurePair::Read(DataInStream& in) {
    GeoFigure::Read(in);
    for (OsRefHandle* h : {&a_, &b_}) {
        if (in.HasError()) return;
        GeoReadFigureRef(in, *h);
    }
    const auto value = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return;
    value_ = value;
}

void GeoFigurePair::CopyValueFrom(const GeoFigure* figure) {
    if (auto* other = dynamic_cast<const GeoFigurePair*>(figure)) value_ = other->value_;
}

void GeoFigurePair::InheritSelection() {
    for (int i = 0; GeoFigure* f = DependentFrom(i);) {
        auto* link = dynamic_cast<GeoDependentFigure*>(f);
        if (link == nullptr || f->TypeCode() != 56) continue;
        if (!GeoIsSelectedOrInherited(link->ParentA())) return;
    }
    flagsB_ |= kGeoBInherited;
}

bool GeoFigurePair::MakeAttachment(GeoFigure** out, bool create) {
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
