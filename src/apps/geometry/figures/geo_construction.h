// GeoConstruction: what recomputes one held figure of a sheet from the
// figures at the other ends of its relations, and the list that runs them.
//
// A construction is made by the figure (MakeConstruction), bound to the
// configuration as it stands, and then run on every update. Its links are
// counted handles, so while it exists every figure it names stays alive.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/os_ref_object.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_line_eq.h"
#include "plot/owning_ptr_list.h"

namespace tl {

class GeoDependentFigure;
class GeoFigure;
class GeoShapeFigure;

// The weight patterns MarkFreedom writes into the target's flags A.
enum class GeoFreedomMark { kKeep, kClear, kPattern4, kPattern8 };

class GeoConstruction {
public:
    virtual ~GeoConstruction() = default;

    virtual int QueuesFirst() const { return 0; }
    virtual int InputsValid() const { return 1; }
    virtual void Invalidate() {}
    virtual void Recompute() {}
    virtual int CanSolve() { return 1; }
    virtual void MarkFreedom() {}
    virtual void Bind() {}
};

// A figure's valid bit (flags A bit 0) and value-set bit (flags B bit 2).
bool GeoIsValid(const GeoFigure* figure);
void GeoInvalidateFigure(GeoFigure* figure);
void GeoApplyFreedomMark(GeoFigure* figure, GeoFreedomMark mark);

// Centred: a circle or a point (value kinds 5 and 7); straight: a line or a
// circle flagged as straight (6 and 10).
bool GeoIsCentred(const GeoFigure* figure);
bool GeoIsStraight(const GeoFigure* figure);

// The construction of a figure whose constraint count is 0: it keeps the
// value the user gave and counts as computed.
class FreeConstruction : public GeoConstruction {
public:
    explicit FreeConstruction(GeoFigure* target);
    void MarkFreedom() override;
    void Bind() override;
    GeoFigure* Target() const;

private:
    OsRefHandle target_;
};

// The common shape of the classes that hold a target, up to three relations
// and their partners. Which inputs must be valid, the weight pattern and
// whether the target queues first are given by the class.
class GeoLinkedConstruction : public GeoConstruction {
public:
    // Inputs InputsValid checks, as bits.
    static constexpr unsigned kP1 = 1, kP2 = 2, kP3 = 4, kR1 = 8, kR2 = 16, kR3 = 32;

    GeoLinkedConstruction(GeoFigure* target, GeoFigure* r1, GeoFigure* r2, GeoFigure* r3,
                          unsigned inputs, GeoFreedomMark mark);
    ~GeoLinkedConstruction() override;

    int InputsValid() const override;
    void Invalidate() override;
    void MarkFreedom() override;
    // Each relation's partner: its other parent of the target.
    void Bind() override;

    GeoFigure* Target() const;
    GeoShapeFigure* TargetShape() const;
    GeoDependentFigure* Relation(int i) const;
    GeoFigure* Partner(int i) const;

private:
    OsRefHandle relation_[3];
    OsRefHandle partner_[3];
    OsRefHandle target_;
    unsigned inputs_;
    GeoFreedomMark mark_;
};

// Owns its constructions; Add puts each new one in front, so the list runs
// them in the reverse of the order they were added.
class ConstructionList : public OwningPtrList<GeoConstruction> {
public:
    void Add(GeoConstruction* construction) { Prepend(construction); }
    GeoConstruction* First();
    GeoConstruction* Next();
    void RecomputeAll();
    void BindAll();
    void MarkAll();

private:
    PtrListNode* cursor_ = nullptr;
};

// --- the measures the distance constructions share ----------------------------

// Circles count as apart when neither centre lies inside the other circle.
struct GeoCircleRecord {
    BcdValue x;
    BcdValue y;
    BcdValue r;
};
int CirclesApart(const GeoCircleRecord& a, const GeoCircleRecord& b);
// +1 or -1: the side of the relation's configuration as it stands.
int RelationSide(const GeoDependentFigure& relation);
// The distance the relation holds between its parents' centres or lines.
BcdValue RelationDistance(const GeoDependentFigure& relation, int side);
// The part of the distance from the target's centre that does not depend on
// the target's own radius.
BcdValue RelationRadiusOffset(const GeoDependentFigure& relation, const GeoFigure& target,
                              const GeoFigure& partner, int side);
// The coefficient with which the target's radius enters the distance.
int RelationRadiusSign(const GeoDependentFigure& relation, const GeoFigure& target, int side);

}  // namespace tl
