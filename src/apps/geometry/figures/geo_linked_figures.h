// Figures that hang on other figures through counted references: the
// relations on three figures (codes 42, 43, 44 and 51) and the regular
// polygon's frame (code 54).
#pragma once

#include <array>
#include <cstdint>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/figures/os_ref_object.h"
#include "plot/bcd_point.h"

namespace tl {

// The base of the relations on three figures (parts A, B and C), each held
// to the relation by a type-46 link that CreateLinks makes.
class GeoTriadFigure : public GeoFigure {
public:
    GeoTriadFigure() = default;
    GeoTriadFigure(GeoFigure* a, GeoFigure* b, GeoFigure* c);
    ~GeoTriadFigure() override;

    int AttachClass() const override { return 2; }
    // Parts A, B, C, then the three links.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    // Clear Constraints removes it.
    void MarkDelete() override { flagsA_ |= kGeoADeleteMark; }
    void InheritDeletion() override;
    void InheritSelection() override;
    void DetachLinks() override;
    GeoFigure* CopyInto(FigureList& list) override;
    // Only at weight sum 4; the construction itself is not built here, so
    // with the create flag the out pointer receives null.
    bool MakeAttachment(GeoFigure** out, bool create) override;
    // At weight sum 4, the construction of the part the planner left to it.
    bool MakeConstruction(GeoConstruction** out, bool create) override;
    // The missing part where the relation can make it, then the links.
    void AddHelpers(GeoSheetServices& store) override;

    // A new relation of this class on the given parts, with this one's data.
    virtual GeoTriadFigure* CloneWith(GeoFigure* a, GeoFigure* b, GeoFigure* c) const = 0;
    GeoFigure* Parent(int index) const;
    GeoFigure* Link(int index) const;
    void SetFurther(int index, GeoFigure* figure);
    // 2 for part C when its link is settled by the planner, else 1 for B when
    // its link is, else 0.
    int DrivenPart() const;

protected:
    // The construction that computes the driven part.
    virtual GeoConstruction* MakeRelationConstruction() = 0;
    // Makes part C when it is missing; the store takes the new figure.
    virtual GeoFigure* MakeMissingPart() { return nullptr; }
    // Whether link i runs from the part to this relation (else from here).
    virtual bool LinkFromPart(int index) const {
        (void)index;
        return false;
    }

    // Parts A, B and C, then the three links.
    std::array<OsRefHandle, 6> refs_;
};

// Two points and their perpendicular bisector (42).
class GeoPerpendicularBisector : public GeoTriadFigure {
public:
    using GeoTriadFigure::GeoTriadFigure;
    int TypeCode() const override { return GeoType::kPerpendicularBisector; }
    GeoTriadFigure* CloneWith(GeoFigure* a, GeoFigure* b, GeoFigure* c) const override {
        return new GeoPerpendicularBisector(a, b, c);
    }

protected:
    GeoConstruction* MakeRelationConstruction() override;
    GeoFigure* MakeMissingPart() override;
};

// Two lines and one of the bisectors of their angles (43), picked by the
// signs.
class GeoAngleBisector : public GeoTriadFigure {
public:
    GeoAngleBisector() = default;
    // The signs from the lines as they stand; the choice (+1 or -1) picks the
    // bisector across the other.
    GeoAngleBisector(GeoFigure* a, GeoFigure* b, std::int32_t choice, GeoFigure* c = nullptr);
    int TypeCode() const override { return GeoType::kAngleBisector; }
    // The relation's record, then the two signs.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    GeoTriadFigure* CloneWith(GeoFigure* a, GeoFigure* b, GeoFigure* c) const override;
    std::int32_t SignA() const { return signA_; }
    std::int32_t SignB() const { return signB_; }

protected:
    GeoConstruction* MakeRelationConstruction() override;
    GeoFigure* MakeMissingPart() override;

private:
    std::int32_t signA_ = 1;
    std::int32_t signB_ = 1;
};

// Two points and their midpoint (44).
class GeoMidpointRelation : public GeoTriadFigure {
public:
    using GeoTriadFigure::GeoTriadFigure;
    int TypeCode() const override { return GeoType::kMidpoint; }
    GeoTriadFigure* CloneWith(GeoFigure* a, GeoFigure* b, GeoFigure* c) const override {
        return new GeoMidpointRelation(a, b, c);
    }

protected:
    GeoConstruction* MakeRelationConstruction() override;
};

// A curve, a point on it and the tangent line there (51).
class GeoTangentRelation : public GeoTriadFigure {
public:
    using GeoTriadFigure::GeoTriadFigure;
    int TypeCode() const override { return GeoType::kTangent; }
    // With any part it goes, and takes its links and its tangent line along.
    void InheritDeletion() override;
    // The curve and the tangent chosen: so are the relation and its point.
    void InheritSelection() override;
    GeoTriadFigure* CloneWith(GeoFigure* a, GeoFigure* b, GeoFigure* c) const override {
        return new GeoTangentRelation(a, b, c);
    }

protected:
    // Whichever link the planner settled, the line follows the curve and
    // the point.
    GeoConstruction* MakeRelationConstruction() override;
    bool LinkFromPart(int index) const override { return index < 2; }
};

// The frame of a regular polygon: its centre and first vertex (two points it
// keeps) and its number of sides. Vertex k is the first vertex turned about
// the centre by -2*pi*k/n.
class GeoRegularPolygon : public GeoFigure {
public:
    GeoRegularPolygon() = default;
    GeoRegularPolygon(GeoFigure* centre, GeoFigure* firstVertex, std::int32_t vertexCount);
    ~GeoRegularPolygon() override;

    int TypeCode() const override { return GeoType::kRegularPolygon; }
    int ShapeClass() const override { return 14; }
    // The two points, then the number of sides; fewer than three sides is
    // damaged data.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    void CopyValueFrom(const GeoFigure* figure) override;
    void InheritSelection() override;
    // Goes with its centre, its first vertex or a point bound to a vertex.
    void InheritDeletion() override;
    // Deleted, it asks for its two points to go; kept, it keeps them.
    void PassDeletedMark() override;
    void CancelParentDeletion() override;
    bool MakeAttachment(GeoFigure** out, bool create) override;
    bool MakeConstruction(GeoConstruction** out, bool create) override;

    GeoRegularPolygon* CloneWith(GeoFigure* centre, GeoFigure* firstVertex) const {
        return new GeoRegularPolygon(centre, firstVertex, vertexCount_);
    }
    GeoFigure* Centre() const { return static_cast<GeoFigure*>(centre_.Get()); }
    GeoFigure* FirstVertex() const { return static_cast<GeoFigure*>(firstVertex_.Get()); }
    std::int32_t VertexCount() const { return vertexCount_; }
    // Vertex k as the points stand.
    BcdPoint Vertex(std::int32_t k) const;

private:
    OsRefHandle centre_;
    OsRefHandle firstVertex_;
    std::int32_t vertexCount_ = 3;
};

// Selected, or selected through its parents.
bool GeoIsSelectedOrInherited(const GeoFigure* figure);

}  // namespace tl
