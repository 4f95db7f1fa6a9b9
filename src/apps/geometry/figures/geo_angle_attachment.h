// Attached angles: two measurement figures on one angle measurement of two
// straight figures, the mark drawing the arc at the vertex and the value
// writing the angle near it. Each figure owns an attachment that takes over
// its drawing, picking, dragging and part of its text.
#pragma once

#include <cstdint>

#include "apps/geometry/figures/os_ref_object.h"
#include "base/mb_string.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/view_box.h"

namespace tl {

class DataInStream;
class DataOutStream;
class GeoFigure;
class GeoMeasureFigure;
class PlotCanvas;

// Sizes in pixels, converted with the view's scale at each draw.
inline constexpr int kGeoAngleArcPixels = 20;
inline constexpr int kGeoAngleValuePixels = 40;
inline constexpr int kGeoAnglePickHalfPixels = 3;

struct GeoAngleGeometry {
    BcdPoint vertex;
    BcdPoint start;
    BcdPoint middle;
    BcdPoint end;
    BcdValue radius;
    BcdValue startAngle;
    BcdValue middleAngle;
    BcdValue endAngle;
};

class GeoAngleAttachment {
public:
    virtual ~GeoAngleAttachment() = default;

    virtual void SaveUndo() = 0;
    virtual void SwapUndo() = 0;
    // False when the figure keeps its own label text.
    virtual bool AdjustLabelText(const GeoMeasureFigure& f, MbString& text) const = 0;
    virtual bool PassLabelText(GeoMeasureFigure& f, const MbString& text) = 0;
    virtual bool AdjustPairText(const GeoMeasureFigure& f, MbString& text) const = 0;
    virtual bool AllowsDuplicate() const = 0;
    virtual bool Draw(GeoMeasureFigure& f, PlotCanvas& canvas) = 0;
    // True when the figure's own selection look is not wanted.
    virtual bool DrawSelected(GeoMeasureFigure& f, PlotCanvas& canvas, int mode) = 0;
    virtual void InitFromFigure(GeoMeasureFigure& f) = 0;
    virtual void TakeDrag(GeoMeasureFigure& f, const BcdPoint& start, const BcdPoint& end) = 0;
    // True when the figure picks by the box given (possibly invalid); false
    // when it uses its text box.
    virtual bool PickBox(ViewBox& out) const = 0;
    virtual bool PositionCounts() const { return false; }
    virtual bool IsAngleMark() const = 0;
    // Sets the copy mark of both partners.
    void MarkPartners();
    virtual bool ValueText(const GeoMeasureFigure& f, int digits, MbString& out) const = 0;
    virtual bool TakesLabelName() const = 0;
    // The two partner references, then the kind's own fields.
    virtual void Write(DataOutStream& out);
    virtual void Read(DataInStream& in);

    // The partners when they are measurement figures of the right role;
    // null otherwise.
    GeoMeasureFigure* ValuePartner() const;
    GeoMeasureFigure* MarkPartner() const;
    void SetValuePartner(GeoFigure* f) { valuePartner_ = f; }
    void SetMarkPartner(GeoFigure* f) { markPartner_ = f; }

    // The angle of the measurement figure's two straight figures; with a
    // canvas the radius is 20 pixels, without it 1. False for parallel lines,
    // a figure without direction or a measurement without two figures.
    static bool ComputeAngle(const GeoMeasureFigure& f, int quadrant, const PlotCanvas* canvas,
                             GeoAngleGeometry& out);
    // The angle between the arms in the Geometry angle unit.
    static BcdValue AngleValue(const GeoAngleGeometry& g);
    static MbString AngleText(const GeoAngleGeometry& g, int digits);
    // The quadrant bits of a point: bit 0 its side of the first line, bit 1
    // of the second; -1 without two figures.
    static int PenQuadrant(const GeoMeasureFigure& f, const BcdPoint& pen);

protected:
    GeoFigure* valuePartner_ = nullptr;
    GeoFigure* markPartner_ = nullptr;

private:
    // A partner read before it was complete is not held; one read in full
    // inside this record is, until the attachment goes.
    OsRefHandle readHold_[2];
};

class GeoAngleMark : public GeoAngleAttachment {
public:
    void SaveUndo() override { undoQuadrant_ = quadrant_; }
    void SwapUndo() override;
    bool AdjustLabelText(const GeoMeasureFigure& f, MbString& text) const override;
    bool PassLabelText(GeoMeasureFigure& f, const MbString& text) override;
    bool AdjustPairText(const GeoMeasureFigure& f, MbString& text) const override;
    bool AllowsDuplicate() const override { return true; }
    bool Draw(GeoMeasureFigure& f, PlotCanvas& canvas) override;
    bool DrawSelected(GeoMeasureFigure& f, PlotCanvas& canvas, int mode) override;
    void InitFromFigure(GeoMeasureFigure& f) override;
    void TakeDrag(GeoMeasureFigure& f, const BcdPoint& start, const BcdPoint& end) override;
    bool PickBox(ViewBox& out) const override;
    bool IsAngleMark() const override { return true; }
    bool ValueText(const GeoMeasureFigure& f, int digits, MbString& out) const override;
    bool TakesLabelName() const override { return false; }
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;

    int Quadrant() const { return quadrant_; }
    void SetQuadrant(int q) { quadrant_ = q; }
    const ViewBox& Bounds() const { return bounds_; }
    // Owner of the mark, to compute its angle for the pick box.
    void SetOwner(const GeoMeasureFigure* owner) { owner_ = owner; }

private:
    std::int32_t quadrant_ = 0;
    std::int32_t undoQuadrant_ = 0;
    ViewBox bounds_;
    const GeoMeasureFigure* owner_ = nullptr;
};

class GeoAngleValue : public GeoAngleAttachment {
public:
    GeoAngleValue();
    void SaveUndo() override;
    void SwapUndo() override;
    bool AdjustLabelText(const GeoMeasureFigure& f, MbString& text) const override;
    bool PassLabelText(GeoMeasureFigure& f, const MbString& text) override;
    bool AdjustPairText(const GeoMeasureFigure& f, MbString& text) const override;
    bool AllowsDuplicate() const override;
    bool Draw(GeoMeasureFigure& f, PlotCanvas& canvas) override;
    bool DrawSelected(GeoMeasureFigure& f, PlotCanvas& canvas, int mode) override;
    void InitFromFigure(GeoMeasureFigure& f) override { (void)f; }
    void TakeDrag(GeoMeasureFigure& f, const BcdPoint& start, const BcdPoint& end) override;
    bool PickBox(ViewBox& out) const override;
    bool IsAngleMark() const override { return false; }
    bool ValueText(const GeoMeasureFigure& f, int digits, MbString& out) const override;
    bool TakesLabelName() const override { return true; }
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;

    const BcdValue& OffsetAngle() const { return offsetAngle_; }
    const BcdValue& Distance() const { return distance_; }

private:
    // The mark partner's angle, computed with its quadrant.
    bool PartnerAngle(const PlotCanvas* canvas, GeoAngleGeometry& out) const;

    BcdValue offsetAngle_;
    BcdValue distance_;
    BcdValue pixelScale_;
    BcdValue undoOffsetAngle_;
    BcdValue undoDistance_;
};

// Makes the pair on one angle measurement figure each: the mark's value
// partner is the value figure and the other way round.
void GeoLinkAngleFigures(GeoMeasureFigure& mark, GeoMeasureFigure& value);

}  // namespace tl
