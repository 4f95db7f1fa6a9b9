// The figures that keep two segments equal in length and show it with the
// same number of ticks across both: on two segments that share an end point
// (31), or on any two (32). Each takes as its value what its construction
// needs (the point a distance is measured from, or a line).
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_type_codes.h"

namespace tl {

class GeoSegment;

// The shared behaviour: which references are the segments and which the
// links comes from the class.
template <int Code, std::size_t Count>
class GeoEqualLengthBase : public GeoShapeWithRefs<Code, Count> {
public:
    // With either segment.
    void InheritDeletion() override;
    // When both segments are chosen.
    void InheritSelection() override;
    void DetachLinks() override;
    // Removed with its links.
    void MarkDelete() override;
    // Ticks on both segments while both are drawn and ready.
    void Draw(PlotCanvas& canvas) override;

    GeoSegment* SegmentA() const;
    GeoSegment* SegmentB() const;
    // The first segment's mark group.
    std::int32_t MarkCount() const;

protected:
    using Base = GeoShapeWithRefs<Code, Count>;
    // The link relations follow the two segments.
    GeoFigure* LinkAt(std::size_t i) const { return Base::Figure(static_cast<int>(2 + i)); }
    // The first link the planner left free (flags A bit 1), or -1.
    int FreeLink() const;

protected:
    // The two segments, then the links.
    bool IsLinkSlot(std::size_t index) const override { return index >= 2; }
};

class GeoEqualLengthAtPoint : public GeoEqualLengthBase<GeoType::kEqualLengthAtPoint, 5> {
public:
    GeoEqualLengthAtPoint() = default;
    GeoEqualLengthAtPoint(GeoFigure* a, GeoFigure* b, GeoFigure* shared);
    // The record of the references; the shared and far points are found again.
    void Read(DataInStream& in) override;
    // linkP (the shared point held on this figure) and a distance from each
    // far end, value 0.
    void AddHelpers(GeoSheetServices& store) override;
    // At constraint count 2.
    bool MakeConstruction(GeoConstruction** out, bool create) override;
    GeoFigure* CopyInto(FigureList& list) override;
    GeoConstruction* ChooseConstruction();
    // Before the given link is solved, this figure takes what that link
    // holds against: the shared point for a far end's link, the
    // perpendicular bisector of the far ends for the shared point's.
    void PrepareForRelation(const GeoFigure* link);

    GeoFigure* SharedPoint() const { return shared_; }
    GeoFigure* FarA() const { return farA_; }
    GeoFigure* FarB() const { return farB_; }

private:
    void FindPoints();

    GeoFigure* shared_ = nullptr;
    GeoFigure* farA_ = nullptr;
    GeoFigure* farB_ = nullptr;
};

class GeoEqualLength : public GeoEqualLengthBase<GeoType::kEqualLength, 6> {
public:
    GeoEqualLength() = default;
    GeoEqualLength(GeoFigure* a, GeoFigure* b);
    // A distance (value 0) from each end point of both segments.
    void AddHelpers(GeoSheetServices& store) override;
    // At constraint count 3.
    bool MakeConstruction(GeoConstruction** out, bool create) override;
    GeoFigure* CopyInto(FigureList& list) override;
    GeoConstruction* ChooseConstruction();
    // Before an end point's link is solved, this figure takes the position
    // of the other end of the same segment.
    void PrepareForRelation(const GeoFigure* link);
};

// Draws count ticks across the segment's middle, six pixels long and two
// apart, in the order 0, +1, -1, +2, ... steps.
void GeoDrawTicks(PlotCanvas& canvas, const GeoSegment& segment, std::int32_t count);

}  // namespace tl
