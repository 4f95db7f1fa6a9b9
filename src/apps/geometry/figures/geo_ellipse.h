// GeoEllipse (code 2): the image of a standard curve under an affine frame;
// for frame mode 0 the unit circle, so origin + cos t first + sin t second.
#pragma once

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "plot/geo_affine.h"
#include "plot/geo_line_eq.h"

namespace tl {

class GeoEllipse : public GeoFigure {
public:
    GeoEllipse() = default;
    explicit GeoEllipse(const GeoAffine& frame) : frame_(frame) {}

    int TypeCode() const override { return GeoType::kEllipse; }
    int ShapeClass() const override { return 11; }
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    void GetName(MbString& out) const override;
    void GetSnapText(MbString& out) const override;
    void SaveState() override;
    int SwapState() override;
    void Transform(const GeoMatrix3& m) override;
    // With circles and ellipses (codes 2 to 5 and 61), never with an arc.
    bool CanMerge(const GeoFigure* figure) const override;
    bool GetBoundingBox(ViewBox& out, int flag) const override;
    int IntersectsView(const ViewBox& box, int argument) const override;
    void Draw(PlotCanvas& canvas) override;
    void PointAtParameter(BcdPoint& out, const BcdValue& t) const override;
    void NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const override;
    GeoFigure* CopyInto(FigureList& list) override;
    // A conic whose frame is this one mapped by the transformation.
    GeoFigure* MakeImage(GeoFigure* transform) override;
    // The sheet's image of this conic.
    void MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) override;
    // A fixed ellipse builds nothing; this library builds no construction yet,
    // so the answer is false.
    bool MakeAttachment(GeoFigure** out, bool create) override;
    bool MakeConstruction(GeoConstruction** out, bool create) override;
    // The centre and the two axis ends.
    void DrawMarks(PlotCanvas& canvas, int selected) override;
    // With a conic or circle (codes 2 to 5) whose frame, a circle's made
    // from centre and radius, matches this one within 0.001.
    bool SameValueAs(const GeoFigure* figure) const override;
    // Takes the frame of a conic or circle (codes 2 to 5); nothing else.
    void CopyValueFrom(const GeoFigure* figure) override;

    // The nearest point of the curve only.
    BcdPoint NearestEllipsePoint(const BcdPoint& point) const;
    // The tangent at the curve point nearest to the given point; its normal
    // is the gradient there of the frame's image of the unit circle.
    GeoLineEq TangentAt(const BcdPoint& point) const;
    // The images of (1, 0) and of (0, 1), the first turned a quarter.
    void AxisEnds(BcdPoint& first, BcdPoint& second) const;
    // The parameters to draw: the whole turn for mode 0, the stretch inside
    // the box for modes 1 and 2 (low above high when none). Any other mode
    // computes nothing and answers the mode minus 2; the others answer 0.
    int ParameterRange(const ViewBox& box, BcdValue& low, BcdValue& high) const;
    // Where the label goes: the centre, but half the first axis out for a
    // parabola, whose centre is its vertex, and half the longer axis out for
    // an ellipse on its axis points (the second only when strictly longer).
    BcdPoint LabelPlace() const;

    // True unless the figure's other parent is linked to this ellipse by a
    // dependent of code 60.
    bool NotLinkedVia60(GeoFigure* figure) const;
    // Modes 0 and 1 go together, 2 only with 2, 3 with none.
    bool FrameCompatible(const GeoAffine& other) const;
    // The lengths of the two semi-axes the frame's axis points give (for a
    // sheared frame two conjugate semi-diameters), the larger first.
    void SemiAxes(BcdValue& major, BcdValue& minor) const;
    // Only an ellipse has them: false, with out 0, for the other kinds. The
    // area is pi |det(A1 - O, A2 - O)|, right for sheared frames too; the
    // perimeter is the complete elliptic integral of the true semi-axes, by
    // the arithmetic-geometric mean.
    bool Area(BcdValue& out) const;
    bool Perimeter(BcdValue& out) const;
    const GeoAffine& Frame() const { return frame_; }
    void SetFrame(const GeoAffine& frame);

protected:
    virtual GeoEllipse* CloneEmpty() const { return new GeoEllipse; }
    void DrawStretch(PlotCanvas& canvas, const BcdValue& low, const BcdValue& high) const;

    GeoAffine frame_;
    GeoAffine savedFrame_;
};

}  // namespace tl
