// Figures that hang on other figures through counted references: the triad on
// three parents (code 44) and the regular polygon's frame (code 54).
#pragma once

#include <array>
#include <cstdint>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/os_ref_object.h"
#include "plot/bcd_point.h"

namespace tl {

class GeoTriadFigure : public GeoFigure {
public:
    GeoTriadFigure() = default;
    GeoTriadFigure(GeoFigure* a, GeoFigure* b, GeoFigure* c);
    ~GeoTriadFigure() override;

    int TypeCode() const override { return 44; }
    int AttachClass() const override { return 2; }
    // Parents A, B, C, then the three further figures.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    void MarkDelete() override { flagsA_ |= kGeoADeleteMark; }
    void InheritDeletion() override;
    void InheritSelection() override;
    void DetachLinks() override;
    GeoFigure* CopyInto(FigureList& list) override;
    // Only at weight sum 4; the construction itself is not built here, so
    // with the create flag the out pointer receives null.
    bool MakeAttachment(GeoFigure** out, bool create) override;

    GeoTriadFigure* CloneWith(GeoFigure* a, GeoFigure* b, GeoFigure* c) const;
    GeoFigure* Parent(int index) const;
    void SetFurther(int index, GeoFigure* figure);

private:
    // Parents A, B and C, then the three further figures.
    std::array<OsRefHandle, 6> refs_;
};

// The frame of a regular polygon: its centre and first vertex (two points it
// keeps) and its number of sides. Vertex k is the first vertex turned about
// the centre by -2*pi*k/n.
class GeoRegularPolygon : public GeoFigure {
public:
    GeoRegularPolygon() = default;
    GeoRegularPolygon(GeoFigure* centre, GeoFigure* firstVertex, std::int32_t vertexCount);
    ~GeoRegularPolygon() override;

    int TypeCode() const override { return 54; }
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
