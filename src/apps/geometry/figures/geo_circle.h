// GeoCircle (code 4): a shape figure whose value holds centre and radius.
#pragma once

#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"

namespace tl {

class GeoCircle : public GeoShapeFigure {
public:
    GeoCircle();
    GeoCircle(const BcdValue& x, const BcdValue& y, const BcdValue& r);

    // 10 while flags B bit 1 is set.
    int ValueKind() const override;
    int TypeCode() const override { return GeoType::kCircle; }
    int ShapeClass() const override { return 10; }
    void GetName(MbString& out) const override;
    void GetSnapText(MbString& out) const override;
    int IntersectsView(const ViewBox& box, int argument) const override;
    bool GetBoundingBox(ViewBox& out, int flag) const override;
    void Draw(PlotCanvas& canvas) override;
    // The point at angle 2 pi t.
    void PointAtParameter(BcdPoint& out, const BcdValue& t) const override;
    // The point of the circle in the direction of the given point, and its
    // parameter in turns, within [0, 1].
    void NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const override;
    GeoFigure* CopyInto(FigureList& list) override;
    // Four marks on the circle at 45, 135, 225 and 315 degrees.
    void DrawMarks(PlotCanvas& canvas, int selected) override;
    // A circle under a map that keeps circles, else the ellipse of its frame
    // mapped.
    GeoFigure* MakeImage(GeoFigure* transform) override;
    bool MakeConstruction(GeoConstruction** out, bool create) override { return PointCircleConstruction(out, create); }
    bool MakeAttachment(GeoFigure** out, bool create) override {
        (void)create;
        return PointCircleAttachment(out);
    }
    // Where the label goes: anchor 0 at half the radius above the centre.
    BcdPoint LabelPlace() const;

    BcdValue Area() const;
    BcdValue Perimeter() const;

protected:
    virtual GeoCircle* CloneEmpty() const { return new GeoCircle; }
    // The pen of flags B bits 12-14, 0 meaning 1; the canvas draws with its
    // target's line width, set back to 1 after each figure.
    int PenWidth() const;
    static void SetCanvasPen(PlotCanvas& canvas, int width);
};

// The truncated constants the area and perimeter totals are made with.
const BcdValue& GeoPi();
const BcdValue& GeoTwoPi();

}  // namespace tl
