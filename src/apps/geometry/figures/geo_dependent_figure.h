// The relations: figures that record how one or two other figures depend on
// each other. A relation draws nothing; it stands in each parent's
// dependents list, and its weight is the degrees of freedom it takes from
// its parents.
//
// The parents are plain pointers: the sheet's lists own every figure, and a
// parent owns its relations through its dependents list. Parents read from a
// stream are held by the relation until it is attached to them, so that a
// relation read alone (or from a stream that fails) frees what it read.
#pragma once

#include <cstdint>
#include <functional>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/os_ref_object.h"
#include "plot/geo_value.h"

namespace tl {

class GeoDependentFigure : public GeoFigure {
public:
    // For loading: no parents, the figure's default flags (weight 2).
    GeoDependentFigure() = default;
    // A relation of the two parents weighs 1. It is not attached to them.
    GeoDependentFigure(GeoFigure* parentA, GeoFigure* parentB);
    ~GeoDependentFigure() override;

    // The figure record, the two parents as object references, the extras.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;

    int IsDependent() const override { return 1; }
    // A parent carries the delete mark: so does the relation.
    void InheritDeletion() override;
    // The first parent and, when there is one, the second are selected or
    // copy-marked: the relation is copy-marked.
    void InheritSelection() override;
    // A relation not deleted keeps its parents from deletion.
    void CancelParentDeletion() override;
    // Leaves the first parent's dependents, then the second's.
    void DetachLinks() override;
    // The relation becomes a delete candidate.
    void MarkDelete() override;
    // The memoised copy on the copies of the parents (MakeForParents).
    GeoFigure* CopyInto(FigureList& list) override;
    // Enters the first parent's dependents, then the second's.
    void OnAttach(int argument) override;
    void OnLoadAttach() override;
    // The store may answer an equal stored relation in place of a new one.
    bool CanMerge(const GeoFigure* figure) const override;
    // A relation is never computed: it is settled when a parent is.
    bool MakeConstruction(GeoConstruction** out, bool create) override {
        (void)create;
        if (out != nullptr) *out = nullptr;
        return false;
    }

    // A new relation of this class on the given parents with this one's own
    // data; null for the classes that are never copied.
    virtual GeoDependentFigure* MakeForParents(GeoFigure* parentA, GeoFigure* parentB) const;
    // The value the relation holds (0 for those that hold none).
    virtual BcdValue ExtraValue() const { return BcdValue(); }
    // The whole figure value the relation holds, for the relations that hold
    // one (class code 28); false for the others.
    virtual bool HeldFigureValue(GeoValue& out) const {
        (void)out;
        return false;
    }
    // 1 for the relation that holds a distance.
    virtual int HoldsDistance() const { return 0; }

    GeoFigure* ParentA() const { return parentA_; }
    GeoFigure* ParentB() const { return parentB_; }
    // The second parent when the figure is the first, otherwise the first.
    GeoFigure* OtherParent(const GeoFigure* figure) const { return parentA_ == figure ? parentB_ : parentA_; }
    bool IsSecondParent(const GeoFigure* figure) const { return figure != nullptr && parentB_ == figure; }
    // The parent of the relation other than the figure; null when the figure
    // is neither parent.
    static GeoFigure* OtherParent(const GeoDependentFigure& dependent, const GeoFigure* figure) {
        if (dependent.parentA_ == figure) return dependent.parentB_;
        if (dependent.parentB_ == figure) return dependent.parentA_;
        return nullptr;
    }
    // The held value is not tiny and neither parent is an equal-length figure.
    bool HasUsableValue() const;

protected:
    virtual void WriteExtras(DataOutStream& out) { (void)out; }
    virtual void ReadExtras(DataInStream& in) { (void)in; }
    // Attaching: the relation enters its parents' dependents and lets go of
    // the parents it held since it was read.
    void AttachToParents();
    void ReleaseReadParents();
    void LetGoOfHeldParents();

    GeoFigure* parentA_ = nullptr;
    GeoFigure* parentB_ = nullptr;
    std::int32_t word_ = 0;
    BcdValue reserved_;

private:
    OsRefHandle readA_;
    OsRefHandle readB_;
};

// Visits every figure reachable from the start through dependents lists,
// each once, the start first. The walk keeps a visited set: an image pair
// lists each relation among the other's dependents, so the graph has cycles.
void GeoWalkDependents(GeoFigure& start, const std::function<void(GeoFigure&)>& visit);

// Two figures stand for each other in the sheet: relations with the same
// class code on the same two parents, in either order.
bool GeoSameRelation(const GeoFigure* a, const GeoFigure* b);

}  // namespace tl
