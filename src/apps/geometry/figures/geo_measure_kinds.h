// The measurement kinds: one class for each sort of selection, numbered as
// their stored records are.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_measurement.h"

namespace tl {

class ExprRef;

// What every kind shares: its number, and the property its class remembers.
template <class Base, int K>
class GeoMeasureKind : public Base {
public:
    using Base::Base;
    int Kind() const override { return K; }
    void RememberProperty() override { GeoSetRememberedProperty(K, this->Property()); }
    GeoProp RememberedProperty() const override { return GeoRememberedProperty(K); }
};

// --- segments, vectors and lines -------------------------------------------------

// Kind 1: the segment from its first end point to its second.
class GeoMeasureSegment : public GeoMeasureKind<GeoFigureMeasurement, 1> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void ExpressionBox(RefHandle& box) override;
    void Value(BcdValue& out, GeoProp property) override;
    void ValueText(MbString& out, GeoProp property) override;
    void Caption(MbString& out, GeoProp property) override;
    bool IsNumeric() const override;
    GeoFigure* MakeFixingFigure(const MbString* text) override;
    // A typed equation that is a line becomes the segment's line, fixed.
    bool Apply(GeoSheetServices& store, const MbString& text) override;
    void Unfix(GeoSheetServices& store) override;
    bool IsFixed(GeoSheetServices& store) override;
};

// Kind 2: as a segment, with the components as its equation.
class GeoMeasureVector : public GeoMeasureKind<GeoMeasureSegment, 2> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    void ExpressionBox(RefHandle& box) override;
    void PairValue(BcdPoint& out, GeoProp property) override;
    void ValueText(MbString& out, GeoProp property) override;
    bool IsPair() const override { return Property() == GeoProp::Equation; }
    GeoFigure* MakeFixingFigure(const MbString* text) override;
    // The components are kept by their fixing figure.
    bool Apply(GeoSheetServices& store, const MbString& text) override;
    void Unfix(GeoSheetServices& store) override;
    bool IsFixed(GeoSheetServices& store) override;
};

// Kind 3: a line or a ray.
class GeoMeasureLine : public GeoMeasureKind<GeoFigureMeasurement, 3> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void Value(BcdValue& out, GeoProp property) override;
    void ValueText(MbString& out, GeoProp property) override;
    void Caption(MbString& out, GeoProp property) override;
    bool IsNumeric() const override;
    GeoFigure* MakeFixingFigure(const MbString* text) override;
    bool Apply(GeoSheetServices& store, const MbString& text) override;
    void Unfix(GeoSheetServices& store) override;
    bool IsFixed(GeoSheetServices& store) override;
};

// A typed equation made into a figure through the algebra's classification
// (owned by the caller), or null.
GeoFigure* GeoFigureOfEquation(const MbString& text);
// Kinds 1 and 3: a typed line becomes the figure's line, turned to keep its
// orientation, and is fixed; false (the line back as it was) when the
// equation is no line or the sheet cannot follow.
bool GeoApplyLineEquation(GeoFigure* figure, GeoSheetServices& store, const MbString& text);

// The exact equation of a segment on whole-number end points, as the
// algebra reads it; false when an end is not on whole numbers.
bool GeoSegmentExactEquation(const BcdPoint& a, const BcdPoint& b, MbString& out);

// --- circles and conics ---------------------------------------------------------

// Kind 4: a circle, a circle on points or an arc (an arc measures its
// sector and its length).
class GeoMeasureCircle : public GeoMeasureKind<GeoFigureMeasurement, 4> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void ExpressionBox(RefHandle& box) override;
    void Value(BcdValue& out, GeoProp property) override;
    void ValueText(MbString& out, GeoProp property) override;
    void Caption(MbString& out, GeoProp property) override;
    bool IsNumeric() const override;
    GeoFigure* MakeFixingFigure(const MbString* text) override;
    bool Apply(GeoSheetServices& store, const MbString& text) override;
    void Unfix(GeoSheetServices& store) override;
    bool IsFixed(GeoSheetServices& store) override;
    // The radius the typed value of the property gives; false when it gives
    // none (not a finite number above 0).
    bool RadiusFromText(const MbString& text, BcdValue& radius) const;
};

// Kind 5: an ellipse-like figure.
class GeoMeasureConic : public GeoMeasureKind<GeoFigureMeasurement, 5> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void Value(BcdValue& out, GeoProp property) override;
    void ValueText(MbString& out, GeoProp property) override;
    void Caption(MbString& out, GeoProp property) override;
    bool IsNumeric() const override;
    // An equation of an ellipse-like figure whose frame this one accepts.
    bool Apply(GeoSheetServices& store, const MbString& text) override;
    void Unfix(GeoSheetServices& store) override;
    bool IsFixed(GeoSheetServices& store) override;
};

// --- polygons, points and selections --------------------------------------------

// Kind 6: a polygon; the flag says whether it is a figure of the document.
class GeoMeasurePolygon : public GeoMeasureKind<GeoFigureMeasurement, 6> {
public:
    explicit GeoMeasurePolygon(GeoFigure* figure = nullptr, std::int32_t stored = 0)
        : GeoMeasureKind(figure), stored_(stored) {}
    std::vector<GeoProp> PropertyEntries() override;
    void Value(BcdValue& out, GeoProp property) override;
    void ValueText(MbString& out, GeoProp property) override;
    void Caption(MbString& out, GeoProp property) override;
    bool IsNumeric() const override { return true; }
    // A polygon made for the measurement carries no mark of its own: the
    // mark it would take from its vertices, without keeping it.
    bool IsOperandDeleted() const override;
    // The vertices as the columns of a matrix.
    void ExpressionBox(RefHandle& box) override;
    std::int32_t StoredFlag() const { return stored_; }
    // Shade On/Off stores the region or takes it away.
    void SetStoredFlag(std::int32_t stored) { stored_ = stored; }
    // The first polygon of the list with the measured polygon's vertices.
    GeoFigure* FindStoredPolygon(const FigureList& list) const;

private:
    std::int32_t stored_;
};

// Kind 7: a point.
class GeoMeasurePoint : public GeoMeasureKind<GeoFigureMeasurement, 7> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void ExpressionBox(RefHandle& box) override;
    void PairValue(BcdPoint& out, GeoProp property) override;
    void ValueText(MbString& out, GeoProp property) override;
    bool IsPair() const override { return Property() != GeoProp::Name; }
    void AltText(MbString& out) override { ValueText(out, GeoProp::None); }
    bool Apply(GeoSheetServices& store, const MbString& text) override;
    void Unfix(GeoSheetServices& store) override;
    bool IsFixed(GeoSheetServices& store) override;
};

// Kind 21: the totals of the selection's closed figures.
class GeoMeasureSelection : public GeoMeasureKind<GeoMeasurement, 21> {
public:
    explicit GeoMeasureSelection(FigureList* selection = nullptr) : selection_(selection) {}
    std::vector<GeoProp> PropertyEntries() override;
    void Value(BcdValue& out, GeoProp property) override;
    void ValueText(MbString& out, GeoProp property) override;
    void Caption(MbString& out, GeoProp property) override;
    bool IsNumeric() const override { return true; }
    FigureList* Selection() const { return selection_; }
    void SetSelection(FigureList* selection) { selection_ = selection; }

private:
    FigureList* selection_;
};

// --- curves ---------------------------------------------------------------------

// Kinds 8, 9 and 10 and 12: function, polar, parametric and point-list
// figures.
class GeoMeasureCurve : public GeoFigureMeasurement {
public:
    using GeoFigureMeasurement::GeoFigureMeasurement;
    std::vector<GeoProp> PropertyEntries() override;
    void ValueText(MbString& out, GeoProp property) override;
    // Functions and polar curves take a typed expression ("y=" or "r=" may
    // lead), parametric curves a pair; one that does not parse, or a
    // function that is no plain function, is refused with "Invalid
    // Function".
    bool Apply(GeoSheetServices& store, const MbString& text) override;
    void ExpressionBox(RefHandle& box) override;
    bool EditInDialog(GeoMeasureWindow& window, MbString& text) override;
};

// An expression that draws as a function: no infinity (outside a financial
// calculation) and no complex number.
bool GeoIsPlainFunction(const ExprRef& expression);

class GeoMeasureFunction : public GeoMeasureKind<GeoMeasureCurve, 8> {
public:
    using GeoMeasureKind::GeoMeasureKind;
};
class GeoMeasurePolar : public GeoMeasureKind<GeoMeasureCurve, 9> {
public:
    using GeoMeasureKind::GeoMeasureKind;
};
class GeoMeasureParametric : public GeoMeasureKind<GeoMeasureCurve, 10> {
public:
    using GeoMeasureKind::GeoMeasureKind;
};
class GeoMeasurePointList : public GeoMeasureKind<GeoMeasureCurve, 12> {
public:
    using GeoMeasureKind::GeoMeasureKind;
};

// --- text-like figures ----------------------------------------------------------

// Text figures name themselves: a typed name is taken as it stands.
class GeoMeasureTextFigure : public GeoMeasureKind<GeoFigureMeasurement, 22> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void ValueText(MbString& out, GeoProp property) override;
    bool Apply(GeoSheetServices& store, const MbString& text) override;
};
class GeoMeasureFormulaFigure : public GeoMeasureKind<GeoFigureMeasurement, 23> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void ValueText(MbString& out, GeoProp property) override;
    bool Apply(GeoSheetServices& store, const MbString& text) override;
};
// A figure showing a 2D box: typed text becomes its box; the 2D editor edits it.
class GeoMeasureMathFigure : public GeoMeasureKind<GeoFigureMeasurement, 24> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void ExpressionBox(RefHandle& box) override;
    void ValueText(MbString& out, GeoProp property) override;
    bool Apply(GeoSheetServices& store, const MbString& text) override;
    bool EditInDialog(GeoMeasureWindow& window, MbString& text) override;
};

// --- pairs ----------------------------------------------------------------------

// Kind 13: a point and a straight or circular figure.
class GeoMeasureDistance : public GeoMeasureKind<GeoPairMeasurement, 13> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void Value(BcdValue& out, GeoProp property) override;
    void ValueText(MbString& out, GeoProp property) override;
    void Caption(MbString& out, GeoProp property) override;
    bool IsNumeric() const override { return Property() == GeoProp::Length; }
    GeoFigure* MakeFixingFigure(const MbString* text) override;
    void Unfix(GeoSheetServices& store) override;
    int AttachPoint(GeoMeasureWindow& window) override;
};

// Kind 14: a straight figure and a circular one.
class GeoMeasureLength : public GeoMeasureKind<GeoPairMeasurement, 14> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void ExpressionBox(RefHandle& box) override;
    void Value(BcdValue& out, GeoProp property) override;
    void ValueText(MbString& out, GeoProp property) override;
    void Caption(MbString& out, GeoProp property) override;
    bool IsNumeric() const override { return Property() == GeoProp::Length; }
    GeoFigure* MakeFixingFigure(const MbString* text) override;
    void AddIntersection(GeoMeasureWindow& window) override;
};

// Kind 15: two circular figures, with a stored flag no property uses.
class GeoMeasureCircles : public GeoMeasureKind<GeoPairMeasurement, 15> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void ExpressionBox(RefHandle& box) override;
    void Value(BcdValue& out, GeoProp property) override;
    void ValueText(MbString& out, GeoProp property) override;
    void Caption(MbString& out, GeoProp property) override;
    bool IsNumeric() const override { return Property() == GeoProp::Length; }
    GeoFigure* MakeFixingFigure(const MbString* text) override;
    void AddIntersection(GeoMeasureWindow& window) override;
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;

private:
    std::uint8_t flag_ = 0;
};

// Kind 16: two straight figures; kind 17 two segments (or vectors), which
// measure at their common vertex when they have one.
class GeoMeasureLines : public GeoMeasureKind<GeoPairMeasurement, 16> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void ExpressionBox(RefHandle& box) override;
    void Value(BcdValue& out, GeoProp property) override;
    void ValueText(MbString& out, GeoProp property) override;
    void Caption(MbString& out, GeoProp property) override;
    bool IsNumeric() const override;
    GeoFigure* MakeFixingFigure(const MbString* text) override;
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    bool AcuteFlag() const { return acute_ != 0; }
    bool FoldedFlag() const { return folded_ != 0; }
    void SetAcuteFlag(bool on) { acute_ = on ? 1 : 0; }

protected:
    // The angle between the figures in radians, in [0, pi).
    BcdValue AngleRadians();
    // The two directions measured (from the common vertex for kind 17).
    bool Directions(BcdPoint& u, BcdPoint& v) const;
    virtual GeoFigure* CommonVertex() const { return nullptr; }

    std::uint8_t acute_ = 1;
    std::uint8_t folded_ = 0;
};

class GeoMeasureSegments : public GeoMeasureKind<GeoMeasureLines, 17> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void ValueText(MbString& out, GeoProp property) override;
    // Congruence is kept by the sheet's equal-length figure of the pair.
    bool Apply(GeoSheetServices& store, const MbString& text) override;
    void Unfix(GeoSheetServices& store) override;
    bool IsFixed(GeoSheetServices& store) override;

protected:
    GeoFigure* CommonVertex() const override;
};

// Kind 18: two points, and the transformation that maps the first to the
// second when there is one.
class GeoMeasurePoints : public GeoMeasureKind<GeoPairMeasurement, 18> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void Value(BcdValue& out, GeoProp property) override;
    void ValueText(MbString& out, GeoProp property) override;
    void Caption(MbString& out, GeoProp property) override;
    bool IsNumeric() const override;
    GeoFigure* MakeFixingFigure(const MbString* text) override;
    // A rotation's angle and a dilation's factor are typed into the
    // transformation; when the sheet cannot follow, the old one is put back.
    bool Apply(GeoSheetServices& store, const MbString& text) override;
    // The matrix of a general transformation in the window's dialog.
    bool EditInDialog(GeoMeasureWindow& window, MbString& text) override;
    void ExpressionBox(RefHandle& box) override;
    // The transformation that maps the first point to the second, or null.
    GeoFigure* Transformation() const;
};

// Kind 19: a point and a curve.
class GeoMeasurePointOnCurve : public GeoMeasureKind<GeoPairMeasurement, 19> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void ValueText(MbString& out, GeoProp property) override;
    GeoFigure* MakeFixingFigure(const MbString* text) override;
    void Unfix(GeoSheetServices& store) override;
    // The point is moved onto the curve, then the window holds it there.
    int AttachPoint(GeoMeasureWindow& window) override;
};

// Kind 25: a straight figure and a conic.
class GeoMeasureConicLine : public GeoMeasureKind<GeoPairMeasurement, 25> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    std::vector<GeoProp> PropertyEntries() override;
    void ExpressionBox(RefHandle& box) override;
    void ValueText(MbString& out, GeoProp property) override;
    GeoFigure* MakeFixingFigure(const MbString* text) override;
};

// The map of a transformation: its 2 x 2 coefficients times the column
// (x, y), plus its column of offsets.
void GeoMeasureTransformBox(RefHandle& box, const GeoMatrix3& matrix);

// Two texts one above the other in the brace of a system of equations.
void GeoMeasurementTwoRowBox(RefHandle& box, const MbString& top, const MbString& bottom);

// Kind 26: a circular figure and a conic.
class GeoMeasureCircleConic : public GeoMeasureKind<GeoPairMeasurement, 26> {
public:
    using GeoMeasureKind::GeoMeasureKind;
    void ExpressionBox(RefHandle& box) override;
};

}  // namespace tl
