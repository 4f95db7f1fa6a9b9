// The further kinds: the text figures and
// the shapes on five and six reference figures, with their records.
#pragma once

#include <array>
#include <cstdint>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_measurement.h"
#include "apps/geometry/figures/geo_region.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_transform_figure.h"
#include "apps/geometry/figures/os_ref_object.h"
#include "base/data_out_stream.h"
#include "base/data_in_stream.h"
#include "base/gui_point.h"
#include "base/ptr_list.h"
#include "base/ref_counted.h"

namespace tl {

class GeoTextFigure : public GeoShapeFigure {
public:
    int TypeCode() const override { return 58; }
    int ShapeClass() const override { return 16; }
    // The value record, the text, the number format, the pinned flag and
    // the pinned place, each as 32 bits.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    bool IsPinned() const override { return pinned_ != 0; }
    void ClearNumberFormat() override {
        formatMode_ = -999;
        formatDigits_ = -999;
    }

    MbString GetText() const { return text_; }
    void SetPinnedAt(const GuiPoint& at) { pinnedAt_ = at; }
    const GuiPoint& PinnedAt() const { return pinnedAt_; }
    void SetText(const MbString& text) { text_ = text; }
    // What Draw shows.
    virtual MbString DisplayText() const { return text_; }
    // The text figure's own fields, value and flags into another.
    void CopyTextBaseTo(GeoTextFigure& into) const;

protected:
    MbString text_;
    MbString second_;
    BcdValue reals_[4];
    std::int32_t word_ = 0;
    std::uint8_t pinned_ = 1;
    GuiPoint pinnedAt_{};
    GuiPoint secondPoint_{};
    std::int32_t formatMode_ = -999;
    std::int32_t formatDigits_ = -999;
};

// The measurement figure (57): a text figure that shows the value of the
// measurement it holds, which is stored with it.
class GeoThirdTextFigure : public GeoTextFigure {
public:
    int TypeCode() const override { return 57; }
    int ShapeClass() const override { return 15; }
    bool HasExtraText() const override { return true; }
    MbString DisplayText() const override { return third_; }
    void SetThirdText(const MbString& text) { third_ = text; }
    // The text figure's record, the measurement's (its kind first), then the
    // attach mode as 32 bits. No attached-angle kind is stored by this build,
    // so a record that names one cannot be read on.
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;

    const PlotObjectRef& Measurement() const { return measurement_; }
    // A measurement of the selection's totals that has no list yet takes
    // this one (the list that read the figure).
    void AttachFigureList(FigureList& list);
    void SetMeasurement(const PlotObjectRef& measurement) { measurement_ = measurement; }
    std::int32_t AttachMode() const { return attachMode_; }

protected:
    PlotObjectRef measurement_;
    std::int32_t attachMode_ = 0;
    MbString third_;
};
using GeoMeasureFigure = GeoThirdTextFigure;

// The text figure that shows a math box (59); the undo copy shares boxes.
class GeoTwoRefTextFigure : public GeoTextFigure {
public:
    int TypeCode() const override { return 59; }
    // The text figure's record, then the box (an empty text box when the
    // figure has none).
    void Write(DataOutStream& out) override;
    void Read(DataInStream& in) override;
    void SetBox(const RefHandle& box) { box_ = box; }
    const RefHandle& Box() const { return box_; }

protected:
    RefHandle box_;
    RefHandle undoBox_;
};

// Shape figures on a fixed number of reference figures, let go in the
// reverse of their order.
template <int Code, std::size_t Count>
class GeoShapeWithRefs : public GeoShapeFigure {
public:
    ~GeoShapeWithRefs() override {
        for (std::size_t i = Count; i-- > 0;) refs_[i].Release();
    }
    int TypeCode() const override { return Code; }
    int ShapeClass() const override { return 1; }
    // The value record, then the references in order.
    void Write(DataOutStream& out) override {
        GeoShapeFigure::Write(out);
        for (const OsRefHandle& h : refs_) {
            if (out.HasError()) return;
            GeoWriteFigureRef(out, h);
        }
    }
    void Read(DataInStream& in) override {
        GeoShapeFigure::Read(in);
        for (std::size_t i = 0; i < Count; ++i) {
            if (in.HasError()) return;
            if (IsLinkSlot(i)) {
                GeoReadLinkRef(in, *this, refs_[i]);
            } else {
                GeoReadFigureRef(in, refs_[i]);
            }
        }
    }
    void SetFigure(int index, GeoFigure* figure) {
        if (index >= 0 && static_cast<std::size_t>(index) < Count) refs_[static_cast<std::size_t>(index)].Assign(figure);
    }
    GeoFigure* Figure(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= Count) return nullptr;
        return static_cast<GeoFigure*>(refs_[static_cast<std::size_t>(index)].Get());
    }

protected:
    // A reference to a link of this figure, which refers back to it.
    virtual bool IsLinkSlot(std::size_t index) const {
        (void)index;
        return false;
    }

    std::array<OsRefHandle, Count> refs_;
};

}  // namespace tl
