// GeoShapeFigure: a figure that carries one geometric value (a point, a line
// in normal form, a circle), with the value before its last change and the
// undo copy.
#pragma once

#include "apps/geometry/figures/geo_figure.h"
#include "plot/geo_value.h"

namespace tl {

class GeoShapeFigure : public GeoFigure {
public:
    GeoShapeFigure();

    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    int ValueKind() const override { return value_.kind; }
    void SaveState() override;
    int SwapState() override;
    void GetPoint(BcdPoint& out) const override { out = BcdPoint(value_.a, value_.b); }
    void GetDirection(BcdPoint& out) const override { GetPoint(out); }
    void GetLine(GeoLineEq& out) const override { out = GeoLineEq(value_.a, value_.b, value_.c); }
    void GetCircle(BcdValue& x, BcdValue& y, BcdValue& r) const override;
    void Transform(const GeoMatrix3& m) override;
    // The image of this value into the target: by the inverse of the matrix
    // when asked. A line image is normalised, and mode -1 turns it over.
    void MapInto(GeoFigure* target, const GeoMatrix3& m, bool inverse, int mode) override;
    // The sheet answers the image it has, or makes one through MakeImage.
    void MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) override;
    bool SameValueAs(const GeoFigure* figure) const override;
    void CopyValueFrom(const GeoFigure* figure) override;
    int IsDependent() const override { return 0; }
    GeoFigure* AsShape() override { return this; }
    virtual void SaveValue() { saved_ = value_; }
    virtual void SwapValue() { std::swap(value_, saved_); }

    // Setters: each keeps the value before it as the previous one and marks
    // the figure settled.
    void SetLine(const BcdValue& a, const BcdValue& b, const BcdValue& c);
    void SetLineValue(const BcdValue& a, const BcdValue& b, const BcdValue& c) { SetLine(a, b, c); }
    // A circle value; a negative radius leaves the figure invalid and unset.
    void SetCircleValue(const BcdValue& cx, const BcdValue& cy, const BcdValue& r);
    // Moves the position in place (no previous value kept); answers the
    // changed bit.
    int MoveBy(const BcdValue& dx, const BcdValue& dy);
    // The first point held on both this figure and the other (by relations
    // of type 27), or null.
    GeoFigure* FindCommonPoint(const GeoFigure* other) const;
    void SetPoint(const BcdValue& x, const BcdValue& y);
    void SetCentre(const BcdValue& x, const BcdValue& y);
    // A negative radius leaves the figure undefined.
    void SetRadius(const BcdValue& r);
    void SetThirdReal(const BcdValue& r);
    void SetValue(const GeoValue& value);
    // Copies a whole value in; no bit and no previous value is touched.
    void AssignValue(const GeoValue& value) { value_ = value; }
    // The point setter without the defined bit, for figures whose value is a
    // point.
    void SetPosition(const BcdValue& x, const BcdValue& y);
    BcdValue GetThirdReal() const { return value_.c; }
    const GeoValue& Value() const { return value_; }
    const GeoValue& PreviousValue() const { return previous_; }
    // False while the previous value is still the constructor's, which the
    // figure never had on the sheet.
    bool HasPreviousValue() const { return hadPrevious_; }

protected:
    // The attachment choices by weight sum. Which construction a combination
    // of linked classes makes is decided here; the constructions themselves
    // come with the dependent kinds, so with the create flag the out pointer
    // receives null while the answer stays.
    bool LineAttachment(GeoFigure** out) const;
    bool PointCircleAttachment(GeoFigure** out) const;
    // The construction choices of the point and circle family and of the
    // line family.
    bool PointCircleConstruction(GeoConstruction** out, bool create);
    bool LineConstruction(GeoConstruction** out, bool create);
    void MarkValueSet(bool valid);
    // After a setter: whether the value it replaced was one the figure had.
    void NoteValueSet();
    // Lines and points: a new figure of the same family holding this value
    // mapped through the transformation figure's current transform.
    GeoFigure* ImageThrough(GeoFigure* transform, GeoShapeFigure* image) const;
    // The clone's value and flags; the copy pass of the kinds.
    GeoFigure* FinishCopy(GeoShapeFigure* clone, FigureList& list, bool withLabel);

    GeoValue value_;
    GeoValue previous_;
    GeoValue saved_;
    bool hasValue_ = false;
    bool hadPrevious_ = false;
};

// The figures that keep their geometry in one value.
using GeoValueFigure = GeoShapeFigure;

// Neither infinite nor a non-number.
bool GeoIsPlainReal(const BcdValue& v);

}  // namespace tl
