#include "apps/geometry/figures/geo_dependent_figure.h"

#include <unordered_set>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_linked_figures.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"

namespace tl {

GeoDependentFigure::GeoDependentFigure(GeoFigure* parentA, GeoFigure* parentB)
    : parentA_(parentA), parentB_(parentB) {
    SetWeight(1);
}

GeoDependentFigure::~GeoDependentFigure() { ReleaseReadParents(); }

void GeoDependentFigure::Write(DataOutStream& out) {
    GeoFigure::Write(out);
    if (out.HasError()) return;
    out.WriteObject(parentA_);
    out.WriteObject(parentB_);
    if (out.HasError()) return;
    WriteExtras(out);
}

void GeoDependentFigure::Read(DataInStream& in) {
    GeoFigure::Read(in);
    if (in.HasError()) return;
    word_ = 0;
    GeoFigure* a = GeoReadParentRef(in, readA_);
    if (in.HasError()) return;
    GeoFigure* b = GeoReadParentRef(in, readB_);
    if (in.HasError()) return;
    // A relation is never its own parent.
    if (a == this || b == this) {
        ReleaseReadParents();
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    parentA_ = a;
    parentB_ = b;
    // No writer stores a relation without its first parent.
    if (parentA_ == nullptr) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    ReadExtras(in);
}

void GeoDependentFigure::ReleaseReadParents() {
    readB_.Release();
    readA_.Release();
}

void GeoDependentFigure::InheritDeletion() {
    for (const GeoFigure* p : {parentA_, parentB_}) {
        if (p != nullptr && (p->FlagsA() & kGeoADeleteMark) != 0) {
            flagsA_ |= kGeoADeleteMark;
            return;
        }
    }
}

void GeoDependentFigure::InheritSelection() {
    if (!GeoIsSelectedOrInherited(parentA_)) return;
    if (parentB_ != nullptr && !GeoIsSelectedOrInherited(parentB_)) return;
    flagsB_ |= kGeoBInherited;
}

void GeoDependentFigure::CancelParentDeletion() {
    if ((flagsA_ & kGeoADeleteMark) != 0) return;
    for (GeoFigure* p : {parentA_, parentB_}) {
        if (p != nullptr) p->SetFlagsA(static_cast<std::uint16_t>(p->FlagsA() & ~kGeoADeleteRequest));
    }
}

void GeoDependentFigure::DetachLinks() {
    // The lists may hold the last count of this relation: keep it alive
    // until both parents have let go.
    OsRefHandle self;
    if (UseCount() > 0) self.Assign(this);
    if (parentA_ != nullptr) parentA_->RemoveDependent(this);
    if (parentB_ != nullptr) parentB_->RemoveDependent(this);
    LetGoOfHeldParents();
}

void GeoDependentFigure::MarkDelete() { flagsA_ |= kGeoADeleteRequest; }

bool GeoDependentFigure::CanMerge(const GeoFigure* figure) const {
    (void)figure;
    return true;
}

void GeoDependentFigure::AttachToParents() {
    if (parentA_ != nullptr) parentA_->AddDependent(this);
    if (parentB_ != nullptr) parentB_->AddDependent(this);
    LetGoOfHeldParents();
}

// The sheet's lists hold the parents once they are attached; a parent held
// by nothing else stays held, so that no pointer outlives its figure.
void GeoDependentFigure::LetGoOfHeldParents() {
    if (readA_.IsSet() && readA_.Get()->UseCount() >= 2) readA_.Release();
    if (readB_.IsSet() && readB_.Get()->UseCount() >= 2) readB_.Release();
}

void GeoDependentFigure::OnAttach(int argument) {
    (void)argument;
    AttachToParents();
}

void GeoDependentFigure::OnLoadAttach() { AttachToParents(); }

GeoDependentFigure* GeoDependentFigure::MakeForParents(GeoFigure* parentA, GeoFigure* parentB) const {
    (void)parentA;
    (void)parentB;
    return nullptr;
}

GeoFigure* GeoDependentFigure::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    GeoFigure* copyA = parentA_ != nullptr ? parentA_->CopyInto(list) : nullptr;
    GeoFigure* copyB = parentB_ != nullptr ? parentB_->CopyInto(list) : nullptr;
    // A relation never stands on a parent that could not be copied.
    if (copyA == nullptr || (parentB_ != nullptr && copyB == nullptr)) return nullptr;
    GeoDependentFigure* made = MakeForParents(copyA, copyB);
    if (made == nullptr) return nullptr;
    return AdoptCopy(made, list);
}

bool GeoDependentFigure::HasUsableValue() const {
    if (BcdValIsTiny(ExtraValue())) return false;
    for (const GeoFigure* p : {parentA_, parentB_}) {
        if (p != nullptr && (p->TypeCode() == GeoType::kEqualLengthAtPoint ||
                             p->TypeCode() == GeoType::kEqualLength))
            return false;
    }
    return true;
}

void GeoWalkDependents(GeoFigure& start, const std::function<void(GeoFigure&)>& visit) {
    std::unordered_set<const GeoFigure*> seen{&start};
    // An explicit stack: chains of relations can be long.
    std::vector<GeoFigure*> pending{&start};
    while (!pending.empty()) {
        GeoFigure* f = pending.back();
        pending.pop_back();
        visit(*f);
        std::vector<GeoFigure*> next;
        for (int i = 0; GeoFigure* d = f->DependentFrom(i);) {
            if (seen.insert(d).second) next.push_back(d);
        }
        // Kept in list order when taken from the back.
        pending.insert(pending.end(), next.rbegin(), next.rend());
    }
}

bool GeoSameRelation(const GeoFigure* a, const GeoFigure* b) {
    auto* x = dynamic_cast<const GeoDependentFigure*>(a);
    auto* y = dynamic_cast<const GeoDependentFigure*>(b);
    if (x == nullptr || y == nullptr || x->ShapeClass() != y->ShapeClass()) return false;
    return (x->ParentA() == y->ParentA() && x->ParentB() == y->ParentB()) ||
           (x->ParentA() == y->ParentB() && x->ParentB() == y->ParentA());
}

}  // namespace tl
