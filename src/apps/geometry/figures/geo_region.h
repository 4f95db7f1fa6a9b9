// GeoRegion (code 8): the closed region that area and perimeter stand on, a
// cycle of vertex points whose sides are straight, or arcs where arcs were
// chosen. It is drawn shaded, never selected and never hit.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "plot/bcd_point.h"

namespace tl {

class GeoArc;

class GeoRegion : public GeoFigure {
public:
    int TypeCode() const override { return GeoType::kRegion; }
    int AttachClass() const override { return 14; }
    int IsSelected() const override { return 0; }
    // The number of vertices and each vertex as a reference, then the same
    // for the arcs (read only from streams of version 3 on).
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    // Goes with a vertex, or with the side between two consecutive vertices.
    void InheritDeletion() override;
    void InheritSelection() override;
    void CancelParentDeletion() override;
    GeoFigure* CopyInto(FigureList& list) override;
    bool MakeConstruction(GeoConstruction** out, bool create) override;
    bool GetBoundingBox(ViewBox& out, int flag) const override;
    void Draw(PlotCanvas& canvas) override;
    void DrawSelection(PlotCanvas& canvas) override { (void)canvas; }
    int IntersectsView(const ViewBox& box, int argument) const override {
        (void)box;
        (void)argument;
        return 0;
    }

    // From the chosen segments, vectors and arcs, closed into a cycle; null
    // when they make none.
    static GeoRegion* FromSelectedSides(const FigureList& list);
    // From three or more chosen points; from four on, each must be joined to
    // the next by a side.
    static GeoRegion* FromSelectedPoints(const FigureList& list);

    // The arc of the region from a to b (or, with more than two vertices,
    // from b to a).
    GeoArc* FindArcSide(const GeoFigure* a, const GeoFigure* b) const;
    // Mode 0: the vertices; 1: with each arc side's midpoint; 2: with each
    // arc side sampled (finely when fine is set). Closed by repeating the
    // first point.
    std::vector<BcdPoint> Outline(int mode, bool fine) const;
    int OutlineCount(int mode, bool fine) const { return static_cast<int>(Outline(mode, fine).size()); }
    bool IsSelfCrossing() const;
    bool HasSameVertices(const GeoRegion& other) const;
    // 0 while a vertex is not ready.
    BcdValue Area() const;
    BcdValue Perimeter() const;

    FigureList& Vertices() { return vertices_; }
    FigureList& Arcs() { return arcs_; }
    const FigureList& Vertices() const { return vertices_; }
    const FigureList& Arcs() const { return arcs_; }
    bool ArcsOnly() const { return arcsOnly_ != 0; }
    // Two vertices, two arcs and none running from the second vertex to the
    // first: the arcs alone bound the region.
    void SettleArcsOnly();

private:
    bool VerticesReady() const;
    std::vector<GeoFigure*> VertexList() const;
    std::vector<GeoArc*> ArcList() const;

    FigureList vertices_;
    FigureList arcs_;
    std::int32_t arcsOnly_ = 0;
};

// The region the chosen sides make, else the one the chosen points make.
GeoRegion* GeoFindPolygon(const FigureList& list);

// The circular segment between an arc and its chord, and the arc's length;
// both 0 for an arc without its points.
BcdValue GeoArcSegmentArea(const GeoArc& arc);
BcdValue GeoArcLength(const GeoArc& arc);

}  // namespace tl
