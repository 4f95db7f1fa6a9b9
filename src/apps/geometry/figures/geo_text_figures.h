// The figures that show text at a place on the sheet: a typed text (58), the
// value of a measurement (57) and a math box (59). Each keeps a number format
// of its own and can be pinned to a place on the screen, where it stays when
// the view is panned or zoomed.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/geometry/figures/geo_measurement.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/gui_point.h"
#include "base/mb_string.h"
#include "base/ref_counted.h"
#include "base/setup_state.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_text_hooks.h"
#include "plot/view_box.h"

namespace tl {

class FigureList;
class GeoAngleAttachment;
class PlotCanvas;

// The number format that follows the Geometry setting.
inline constexpr std::int32_t kGeoFormatDefault = -999;

// The pin marks drawn beside a selected text, one bit a pixel, rows from the
// top and the high bit leftmost.
struct GeoPinMark {
    int width;
    int height;
    const std::uint8_t* rows;
};
GeoPinMark GeoPinMarkFor(bool pinned);

class GeoTextFigure;

// While it lives, numbers are written in the figure's own format with the
// exact arithmetic back-end; the set-up flags and the back-end are put back
// however the scope is left.
class GeoFigureFormatScope {
public:
    explicit GeoFigureFormatScope(const GeoTextFigure& figure);
    ~GeoFigureFormatScope();
    GeoFigureFormatScope(const GeoFigureFormatScope&) = delete;
    GeoFigureFormatScope& operator=(const GeoFigureFormatScope&) = delete;

private:
    std::uint8_t saved_[kOsSetupFlagCount] = {};
    BcdTextHooks savedHooks_;
    BcdBackendScope backend_;
};

class GeoTextFigure : public GeoShapeFigure {
public:
    // The record reader's: pinned until the record says otherwise.
    GeoTextFigure();
    // A new text at the position, not pinned, in the Geometry format.
    explicit GeoTextFigure(const BcdPoint& position);

    int TypeCode() const override { return GeoType::kText; }
    int ShapeClass() const override { return 16; }
    // The value record, the label text, the number format, the pinned flag
    // and the pinned pixel, each as 32 bits.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;

    // Position only: the point box of the position, true when not pinned;
    // otherwise the text box, true.
    bool GetBoundingBox(ViewBox& out, int flag) const override;
    void Draw(PlotCanvas& canvas) override;
    // The text box overlaps the box.
    int IntersectsView(const ViewBox& box, int argument) const override;
    // The pen box's middle lies in the text box.
    virtual bool PickHit(const ViewBox& penBox) const;
    // The text's screen rectangle inverted, then the pin mark.
    void DrawMarks(PlotCanvas& canvas, int selected) override;
    GeoFigure* CopyInto(FigureList& list) override;
    // The other's position, label text, format in force and pin state.
    virtual void CopyFrom(const GeoTextFigure& other);
    void SaveValue() override;
    void SwapValue() override;

    bool HasExtraText() const override { return false; }
    void GetNumberFormat(int& mode, int& digits, bool useDefault) const override;
    bool SetNumberFormat(int mode, int digits) override;
    void ClearNumberFormat() override;
    bool IsPinned() const override { return pinned_ != 0; }
    void SetPinned(const PlotCanvas& view, bool on) override;
    void MovePinned(int dx, int dy) override;

    virtual MbString GetLabelText() const { return labelText_; }
    virtual void SetLabelText(const MbString& text) { labelText_ = text; }
    virtual void RebuildText() {}
    virtual void DrawPinMark(PlotCanvas& canvas);
    // What Draw shows.
    virtual MbString DisplayText() const { return GetLabelText(); }

    void SetTextBox(const ViewBox& box) { textBox_ = box; }
    const ViewBox& TextBox() const { return textBox_; }
    const GuiPoint& PinPixel() const { return pinPixel_; }
    void SetPinPixel(const GuiPoint& pixel) { pinPixel_ = pixel; }
    BcdPoint Position() const {
        BcdPoint p;
        GetPoint(p);
        return p;
    }

protected:
    // A pinned text takes the sheet point of its pixel.
    void FollowPin(const PlotCanvas& canvas);
    // The copy's own fields, after the flags and the name were taken.
    void CopyTextFields(const GeoTextFigure& other);

    MbString labelText_;
    MbString undoLabelText_;
    ViewBox textBox_;
    std::uint8_t pinned_ = 1;
    std::uint8_t undoPinned_ = 1;
    GuiPoint pinPixel_{};
    GuiPoint undoPinPixel_{};
    std::int32_t formatMode_ = kGeoFormatDefault;
    std::int32_t formatDigits_ = kGeoFormatDefault;
    std::int32_t undoFormatMode_ = kGeoFormatDefault;
    std::int32_t undoFormatDigits_ = kGeoFormatDefault;
};

// Attach modes of a measurement figure.
inline constexpr std::int32_t kGeoAttachNone = 0;
inline constexpr std::int32_t kGeoAttachAngleMark = 1;
inline constexpr std::int32_t kGeoAttachAngleValue = 2;

class GeoMeasureFigure : public GeoTextFigure {
public:
    GeoMeasureFigure();
    GeoMeasureFigure(const PlotObjectRef& measurement, const BcdPoint& position, int attachMode);
    ~GeoMeasureFigure() override;

    int TypeCode() const override { return GeoType::kMeasure; }
    int ShapeClass() const override { return 15; }
    // The text figure's record, the measurement's (its kind first), the
    // attach mode as 32 bits, then the attachment's record.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;

    // Takes the deleted mark when the measured figure carries it.
    void InheritDeletion() override;
    bool GetBoundingBox(ViewBox& out, int flag) const override;
    void Draw(PlotCanvas& canvas) override;
    int IntersectsView(const ViewBox& box, int argument) const override;
    bool PickHit(const ViewBox& penBox) const override;
    void DrawMarks(PlotCanvas& canvas, int selected) override;
    // A selected math text showing this figure's text: a pasted measurement
    // is fixed text. Null for the value of an angle whose mark is selected.
    GeoFigure* CopyInto(FigureList& list) override;
    // Only the position, the measurement and the attach mode.
    void CopyFrom(const GeoTextFigure& other) override;
    void ClearCopy() override;
    void SaveValue() override;
    void SwapValue() override;

    bool HasExtraText() const override { return true; }
    bool HasNumberFormat() const override { return true; }
    MbString GetLabelText() const override;
    void SetLabelText(const MbString& text) override;
    // Builds the value text in the figure's own format; the set-up flags and
    // the arithmetic back-end are as they were afterwards on every path.
    void RebuildText() override;
    void DrawPinMark(PlotCanvas& canvas) override;
    MbString DisplayText() const override { return valueText_; }

    // The display text, or for an angle mark its value's.
    virtual MbString PairValueText() const;
    virtual void SetValueText(const MbString& text) { valueText_ = text; }
    virtual bool IsAngleMark() const;

    // A new reference to the measurement.
    PlotObjectRef GetMeasurement() const { return measurement_; }
    const PlotObjectRef& Measurement() const { return measurement_; }
    void SetMeasurement(const PlotObjectRef& measurement) { measurement_ = measurement; }
    std::int32_t AttachMode() const { return attachMode_; }
    // Made on first use from the attach mode; null for mode 0.
    GeoAngleAttachment* Attachment() const;
    // Moves the figure by end - start, unless the attachment takes the drag.
    // The caller snaps the points first.
    void DragTo(const BcdPoint& start, const BcdPoint& end);
    bool TakesLabelName() const;
    // The value with 12 digits, for figures that measure this one.
    MbString ValueText12() const;
    // A measurement of the selection's totals that has no list yet takes
    // this one (the list that read the figure).
    void AttachFigureList(FigureList& list);

private:
    PlotObjectRef measurement_;
    MbString valueText_;
    std::int32_t attachMode_ = kGeoAttachNone;
    mutable std::unique_ptr<GeoAngleAttachment> attachment_;
};

class GeoMathTextFigure : public GeoTextFigure {
public:
    GeoMathTextFigure() = default;
    GeoMathTextFigure(const BcdPoint& position, const RefHandle& box);
    // A text box of the figure's display text.
    GeoMathTextFigure(const BcdPoint& position, const GeoTextFigure& figure);

    int TypeCode() const override { return GeoType::kMathText; }
    // The text figure's record, then the box (an empty text box when the
    // figure has none).
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    void Draw(PlotCanvas& canvas) override;
    // Shares the math box.
    GeoFigure* CopyInto(FigureList& list) override;
    void CopyFrom(const GeoTextFigure& other) override;
    void SaveValue() override;
    void SwapValue() override;

    // A new reference to the box.
    RefHandle GetBox() const { return box_; }
    const RefHandle& Box() const { return box_; }
    void SetBox(const RefHandle& box) { box_ = box; }
    // The box's linear text.
    MbString BoxText() const;

private:
    RefHandle box_;
    RefHandle undoBox_;
};

}  // namespace tl
