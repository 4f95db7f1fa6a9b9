// GeoPoint (code 7): a free point, value kind 7.
#pragma once

#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"

namespace tl {

class GeoPoint : public GeoShapeFigure {
public:
    // A point draws with mark style 1 and shows its name; it counts two
    // degrees of freedom of its own.
    GeoPoint();
    GeoPoint(const BcdValue& x, const BcdValue& y);
    explicit GeoPoint(const BcdPoint& p) : GeoPoint(p.x, p.y) {}

    int TypeCode() const override { return GeoType::kPoint; }
    int ShapeClass() const override { return 12; }
    int AttachClass() const override { return 10; }
    void GetName(MbString& out) const override;
    void GetSnapText(MbString& out) const override;
    void GetRadius(BcdValue& out) const override { out = BcdValue(); }
    void Draw(PlotCanvas& canvas) override;
    // A 7 by 7 square about the point's pixel.
    void DrawMarks(PlotCanvas& canvas, int selected) override;
    int IntersectsView(const ViewBox& box, int argument) const override;
    // Both corners at the position.
    bool GetBoundingBox(ViewBox& out, int flag) const override;
    void PointAtParameter(BcdPoint& out, const BcdValue& t) const override {
        (void)t;
        GetPoint(out);
    }
    // The figure joining this point and the other: an arc with both as its
    // ends, or a line, segment, ray or vector holding both; null when none.
    GeoFigure* FigureThrough(const GeoFigure* other) const;
    GeoFigure* CopyInto(FigureList& list) override;
    GeoFigure* MakeImage(GeoFigure* transform) override { return ImageThrough(transform, new GeoPoint); }
    bool MakeConstruction(GeoConstruction** out, bool create) override { return PointCircleConstruction(out, create); }
    bool MakeAttachment(GeoFigure** out, bool create) override {
        (void)create;
        return PointCircleAttachment(out);
    }
};

}  // namespace tl
