// The circles and ellipses built on other figures: the circle through points
// (code 5) and its arc (code 1), the ellipse through points (code 3) and the
// ellipse arc (code 61). Each keeps counted references to the figures it is
// built on and stores them after its base's record.
#pragma once

#include <array>
#include <cstdint>

#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/figures/os_ref_object.h"

namespace tl {

class GeoCircleByPoints : public GeoCircle {
public:
    GeoCircleByPoints() = default;
    // About the centre through the point, its value taken from their
    // positions.
    GeoCircleByPoints(GeoFigure* centre, GeoFigure* point);
    ~GeoCircleByPoints() override;

    int TypeCode() const override { return GeoType::kCircleByPoints; }
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    void DetachLinks() override;
    void ClearPointRequests() override;
    // Deleted with its centre or its point; a deleted circle asks for them
    // too, a kept one withdraws that request.
    void InheritDeletion() override;
    void PassDeletedMark() override;
    void CancelParentDeletion() override;
    // The second figure is the one a point is compared with.
    bool UsesPoint(const GeoFigure* figure) const override;
    // The copy stands on the copies of the centre and the point.
    GeoFigure* CopyInto(FigureList& list) override;
    // The relations that hold the circle to its points, when missing: the
    // centre relation on the centre and the point held on the circle.
    void AddHelpers(GeoSheetServices& store) override;
    // Under a map that keeps circles, a circle on the images of its centre
    // and its point; otherwise the sheet's image, an ellipse.
    void MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) override;

    void SetFigure(int index, GeoFigure* figure);
    void SetFourth(GeoFigure* figure) { SetFigure(3, figure); }
    GeoFigure* Figure(int index) const;

protected:
    GeoCircle* CloneEmpty() const override { return new GeoCircleByPoints; }

    std::array<OsRefHandle, 4> refs_;
};

class GeoArc : public GeoCircleByPoints {
public:
    GeoArc() = default;
    // Counter-clockwise from start to end about the centre.
    GeoArc(GeoFigure* start, GeoFigure* end, GeoFigure* centre);
    ~GeoArc() override;
    // Set, and both ends ready.
    int IsDefined() const override;

    int TypeCode() const override { return GeoType::kArc; }
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    // The circle's, and the same for the end point and its relation.
    void DetachLinks() override;
    void ClearPointRequests() override;
    void InheritDeletion() override;
    void PassDeletedMark() override;
    void CancelParentDeletion() override;
    // The labels of its defining points.
    void GetName(MbString& out) const override;
    void GetSnapText(MbString& out) const override;
    void SetArcFigure(int index, GeoFigure* figure);
    // The point on the circle where the arc starts, and its end point.
    GeoFigure* StartPoint() const { return Figure(1); }
    GeoFigure* EndPoint() const { return static_cast<GeoFigure*>(arcRefs_[0].Get()); }
    // On the circle's value: counter-clockwise from the second figure (the
    // point on the circle, its start) to the arc's own first (its end);
    // nothing without both.
    void Draw(PlotCanvas& canvas) override;
    // The copy stands on the copies of its centre, start and end.
    GeoFigure* CopyInto(FigureList& list) override;
    // The circle's relations, then the end point held on the arc.
    void AddHelpers(GeoSheetServices& store) override;
    // Marks a third and two thirds of the way along.
    void DrawMarks(PlotCanvas& canvas, int selected) override;
    // Only under a map that keeps circles: the arc on the images of its
    // centre and ends, the ends exchanged by a map that turns the plane over
    // so that the image still runs counter-clockwise.
    void MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) override;
    // The direction angles of start and end from the centre, in [0, 2 pi),
    // the first lowered by 2 pi when above the second; false without both.
    bool Angles(BcdValue& from, BcdValue& to) const;
    // The angle the arc covers, in radians (0 without both ends).
    BcdValue SweepAngle() const;
    BcdValue ArcLength() const;
    // The area between the arc and its chord.
    BcdValue SegmentArea() const;
    // The parameter of the whole circle (turns, in [0, 1]) at arc parameter t,
    // and back; a degenerate arc answers its start in turns.
    BcdValue CircleParameter(const BcdValue& t) const;
    BcdValue ArcParameter(BcdValue u) const;
    // The points a drawing of the arc takes: one a degree and a half (fine),
    // or one every ten degrees.
    int SampleCount(bool fine) const;
    // Fills count points (at least 2) from start to end, each the one before
    // turned about the centre; reversed fills from the back of the array, so
    // that it runs from end to start. Answers the count, or 0.
    int Polyline(BcdPoint* points, int count, bool reversed) const;
    // The segment from start to end, made on first use and never stored.
    GeoFigure* Chord();
    // The arc's own parameter: 0 at its start, 1 at its end.
    void PointAtParameter(BcdPoint& out, const BcdValue& t) const override;
    void NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const override;

protected:
    GeoCircle* CloneEmpty() const override { return new GeoArc; }
    // Where the label goes: the middle of the arc.
    BcdPoint ArcMiddle(const BcdValue& from, const BcdValue& to) const;

    std::array<OsRefHandle, 3> arcRefs_;
    OsRefHandle chord_;
};

class GeoEllipseByPoints : public GeoEllipse {
public:
    GeoEllipseByPoints() = default;
    // The ellipse with centre C and the ends A and B of two axes.
    GeoEllipseByPoints(GeoFigure* centre, GeoFigure* a, GeoFigure* b);
    ~GeoEllipseByPoints() override;
    // The copy stands on the copies of the three points.
    GeoFigure* CopyInto(FigureList& list) override;
    // What is missing of: the centre relation, one axis relation for each
    // axis point, the two hidden axis segments from the centre and the
    // right angle between them.
    void AddHelpers(GeoSheetServices& store) override;
    // An axis ellipse on the images of its three points, without the right
    // angle.
    void MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) override;
    // Its own copy mark, its points' and its axis segments'.
    void ClearCopy() override;
    // Whether a right angle (not deleted) keeps its axes perpendicular.
    bool HoldsRightAngle() const;
    // A drag of its centre carries the whole ellipse.
    void NoteDragged(const GeoFigure* dragged) override;
    bool CentreDragged() const { return centreDragged_; }

    int TypeCode() const override { return GeoType::kEllipseByPoints; }
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    // Let go of the sixth to ninth figures, and their delete requests.
    void DetachLinks() override;
    void ClearPointRequests() override;
    // Deleted with any of its three points, and then its hidden axis
    // segments with it; a deleted one asks for all it refers to.
    void InheritDeletion() override;
    void PassDeletedMark() override;
    void CancelParentDeletion() override;
    void SetFigure(int index, GeoFigure* figure);
    // 0 the centre, 1 and 2 the points at the ends of the two axes.
    GeoFigure* Figure(int index) const;
    // An axis point on the centre leaves a flat ellipse: the segment through
    // the centre from the other axis point to its mirror image, unnamed.
    void Draw(PlotCanvas& canvas) override;
    // The frame taken, the centre and axis points are moved onto it, each
    // kept on its own end of its own axis.
    void CopyValueFrom(const GeoFigure* figure) override;

protected:
    GeoEllipse* CloneEmpty() const override { return new GeoEllipseByPoints; }

    std::array<OsRefHandle, 9> refs_;
    // Set while the sheet drags the centre; never stored.
    bool centreDragged_ = false;
};

class GeoEllipseArc : public GeoEllipse {
public:
    GeoEllipseArc() = default;
    // Through the point with the two foci: an ellipse (mode 0, the sum of
    // the focal distances) or a hyperbola (mode 1, their difference).
    GeoEllipseArc(GeoFigure* focus1, GeoFigure* focus2, GeoFigure* point, std::int32_t mode);
    // The parabola of the focus and the directrix line (mode 2).
    GeoEllipseArc(GeoFigure* directrix, GeoFigure* focus);
    ~GeoEllipseArc() override;
    // The copy stands on the copies of its points (and directrix), same mode.
    GeoFigure* CopyInto(FigureList& list) override;
    // The focus relations (indices 0 and 1) and the point held on the curve,
    // or for a parabola the focus and directrix relations, when missing.
    void AddHelpers(GeoSheetServices& store) override;
    // A focal conic of the same mode on the images of its points (of the
    // directrix and the focus for a parabola).
    void MakeImageIn(GeoSheetServices& store, GeoFigure* transform, GeoFigure* fixed) override;

    int TypeCode() const override { return GeoType::kEllipseArc; }
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    void DetachLinks() override;
    void ClearPointRequests() override;
    // Deleted with any of its points (or directrix); a deleted one asks for
    // them and for its relations, a parabola's point relation excepted.
    void InheritDeletion() override;
    void PassDeletedMark() override;
    void CancelParentDeletion() override;
    void SetFigure(int index, GeoFigure* figure);
    void SetSixth(GeoFigure* figure) { SetFigure(5, figure); }
    // From two foci and a point (modes 0 and 1): an ellipse whose point lies
    // between its foci is the segment joining them, a hyperbola whose point
    // lies on the focal line outside them is nothing; neither is named.
    void Draw(PlotCanvas& canvas) override;
    std::int32_t Mode() const { return mode_; }
    void SetMode(std::int32_t mode) { mode_ = mode; }

protected:
    GeoEllipse* CloneEmpty() const override { return new GeoEllipseArc; }

    std::array<OsRefHandle, 6> refs_;
    std::int32_t mode_ = 0;
};

}  // namespace tl
