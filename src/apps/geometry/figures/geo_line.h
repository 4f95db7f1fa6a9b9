// The straight figures: the infinite line and its three kinds with end
// points, the segment, the ray and the vector.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/figures/os_ref_object.h"
#include "plot/bcd_point.h"

namespace tl {

// Kind 6, n.(x, y) + c = 0; a new line is the x-axis.
class GeoLine : public GeoShapeFigure {
public:
    GeoLine();

    int TypeCode() const override { return GeoType::kLine; }
    int ShapeClass() const override { return 9; }
    void GetName(MbString& out) const override;
    void GetSnapText(MbString& out) const override;
    // From the normal (a, b): (b, -a).
    void GetDirection(BcdPoint& out) const override;
    bool GetBoundingBox(ViewBox& out, int flag) const override;
    int IntersectsView(const ViewBox& box, int argument) const override;
    // With the pen of its flags; the name at the middle of the part in view.
    void Draw(PlotCanvas& canvas) override;
    // Marks one third and two thirds along the part in view, so that a
    // line's handles are always inside the view.
    void DrawMarks(PlotCanvas& canvas, int selected) override;
    GeoFigure* CopyInto(FigureList& list) override;
    GeoFigure* MakeImage(GeoFigure* transform) override { return ImageThrough(transform, new GeoLine); }
    bool MakeConstruction(GeoConstruction** out, bool create) override { return LineConstruction(out, create); }
    bool MakeAttachment(GeoFigure** out, bool create) override {
        (void)create;
        return LineAttachment(out);
    }
    void AfterMove() override;
    // The point of the line nearest to the origin.
    BcdPoint AnchorPoint() const;
    // A point animated along a line runs along its direction from the
    // anchor point; a ray's from its first end (0) through its second (1).
    void PointAtParameter(BcdPoint& out, const BcdValue& t) const override;
    void NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const override;
    // The parameters at which the part of the figure inside the box begins
    // and ends; false when the figure misses the box.
    virtual bool ParameterRangeIn(const ViewBox& box, BcdValue& low, BcdValue& high) const;

protected:
    // The same for the whole supporting line, by the figure's parameter.
    bool LineRange(const ViewBox& box, BcdValue& low, BcdValue& high) const;

public:

protected:
    virtual GeoLine* CloneEmpty() const { return new GeoLine; }
    bool Drawable() const { return IsDefined() != 0 && IsVisible(); }
    int PenWidth() const;
};

// What the segment, the ray and the vector share: their end points and two
// further figures they refer to, and a word kept with its undo copy.
class GeoEndedLine : public GeoLine {
public:
    GeoEndedLine() = default;
    ~GeoEndedLine() override;

    // The shape record, the four references, then the word.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;

    int IsDefined() const override;
    void SaveValue() override;
    void SwapValue() override;
    void DetachLinks() override;
    void ClearPointRequests() override;
    // Deleted with either end; a deleted one offers its ends for deletion,
    // and a kept one keeps them.
    void InheritDeletion() override;
    void PassDeletedMark() override;
    void CancelParentDeletion() override;
    bool UsesPoint(const GeoFigure* figure) const override;
    void DrawPlainMarks(PlotCanvas& canvas, int argument) override;
    void DrawMarks(PlotCanvas& canvas, int selected) override;
    // The clone stands on the copies of the end points.
    GeoFigure* CopyInto(FigureList& list) override;
    BcdSegment GetEndPoints() const;

    void SetEnds(GeoFigure* a, GeoFigure* b);
    void SetFurther(GeoFigure* first, GeoFigure* second);
    GeoFigure* EndA() const;
    GeoFigure* EndB() const;
    // The relation holding end A (0) or end B (1) on the figure.
    GeoFigure* Link(int index) const;
    std::int32_t Word() const { return word_; }
    void SetWord(std::int32_t word) { word_ = word; }
    // The equal-length group of a segment, kept in the word.
    std::int32_t MarkGroup() const { return word_; }
    void SetMarkGroup(std::int32_t group) { word_ = group; }

    // A figure of the same kind on the same ends: in the same order for rays
    // and vectors, in either order for segments.
    virtual bool IsSameAs(const GeoFigure* other) const;
    // B - A.
    BcdPoint EndDirection() const;
    // (1 - t) A + t B.
    BcdPoint PointAt(const BcdValue& t) const;
    // The foot of p on the supporting line, with its parameter t along A to B
    // (0 when the ends coincide).
    BcdPoint Project(const BcdPoint& p, BcdValue& t) const;
    // The midpoint of the ends: what the figure turns about.
    BcdPoint ReferencePoint() const;
    // Both ends are held on the figure by type-27 relations that the sheet
    // stores beside it.
    void AddHelpers(GeoSheetServices& store) override;
    // A figure of the same kind on the images of the ends; a ray's or a
    // vector's is named after it.
    void MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) override;

protected:
    std::int32_t word_ = 0;
    std::int32_t savedWord_ = 0;
    OsRefHandle endA_;
    OsRefHandle endB_;
    OsRefHandle further1_;
    OsRefHandle further2_;
};

class GeoSegment : public GeoEndedLine {
public:
    int TypeCode() const override { return GeoType::kSegment; }
    bool IsSameAs(const GeoFigure* other) const override;
    // The end point the two segments share, or null.
    GeoFigure* CommonEndPoint(const GeoSegment& other) const;
    // The labels of its end points.
    void GetName(MbString& out) const override;
    void GetSnapText(MbString& out) const override;
    bool GetBoundingBox(ViewBox& out, int flag) const override;
    int IntersectsView(const ViewBox& box, int argument) const override;
    void Draw(PlotCanvas& canvas) override;
    // A point animated along the segment runs from its first end (0) to its
    // second (1).
    void PointAtParameter(BcdPoint& out, const BcdValue& t) const override;
    void NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const override;

protected:
    GeoLine* CloneEmpty() const override { return new GeoSegment; }
};

class GeoRay : public GeoEndedLine {
public:
    int TypeCode() const override { return GeoType::kRay; }
    void GetName(MbString& out) const override;
    void GetSnapText(MbString& out) const override;
    void Draw(PlotCanvas& canvas) override;
    void PointAtParameter(BcdPoint& out, const BcdValue& t) const override;
    // The nearest point of the ray itself: its first end for a point behind it.
    void NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const override;
    bool ParameterRangeIn(const ViewBox& box, BcdValue& low, BcdValue& high) const override;

protected:
    GeoLine* CloneEmpty() const override { return new GeoRay; }
};

class GeoVector : public GeoEndedLine {
public:
    int TypeCode() const override { return GeoType::kVector; }
    void GetName(MbString& out) const override;
    void GetSnapText(MbString& out) const override;
    bool GetBoundingBox(ViewBox& out, int flag) const override;
    int IntersectsView(const ViewBox& box, int argument) const override;
    void Draw(PlotCanvas& canvas) override;

protected:
    GeoLine* CloneEmpty() const override { return new GeoVector; }
};

// The anchor of a line's name by the direction of its visible chord: 4 when
// x and y of the direction have the same sign, else 5.
int GeoLineLabelAnchor(const BcdPoint& direction);

// A handheld message text as a string.
MbString GeoMessage(int id);

}  // namespace tl
