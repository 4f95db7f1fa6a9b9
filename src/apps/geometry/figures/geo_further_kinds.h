// The further kinds: the shapes on five and six reference figures, with
// their records.
#pragma once

#include <array>
#include <cstdint>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_measurement.h"
#include "apps/geometry/figures/geo_region.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/figures/geo_transform_figure.h"
#include "apps/geometry/figures/os_ref_object.h"
#include "base/data_out_stream.h"
#include "base/data_in_stream.h"
#include "base/gui_point.h"
#include "base/ptr_list.h"
#include "base/ref_counted.h"

namespace tl {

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
