// GeoPoint (code 7): a free point, value kind 7.
#pragma once

#include "apps/geometry/figures/geo_shape_figure.h"

namespace tl {

class GeoPoint : public GeoShapeFigure {
public:
    GeoPoint();
    GeoPoint(const BcdValue& x, const BcdValue& y);

    int TypeCode() const override { return 7; }
    int ShapeClass() const override { return 12; }
    int AttachClass() const override { return 10; }
    void GetName(MbString& out) const override;
    void GetSnapText(MbString& out) const override;
    void GetRadius(BcdValue& out) const override { out = BcdValue(); }
    void Draw(PlotCanvas& canvas) override;
    // A 7 by 7 square about the point's pixel.
    void DrawMarks(PlotCanvas& canvas, int selected) override;
    int IntersectsView(const ViewBox& box, int argument) const override;
    GeoFigure* CopyInto(FigureList& list) override;
    GeoFigure* MakeImage(GeoFigure* transform) override { return ImageThrough(transform, new GeoPoint); }
    bool MakeAttachment(GeoFigure** out, bool create) override {
        (void)create;
        return PointCircleAttachment(out);
    }
};

}  // namespace tl
