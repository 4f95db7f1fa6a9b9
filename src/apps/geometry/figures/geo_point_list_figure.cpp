#include "apps/geometry/figures/geo_point_list_figure.h"

#include <algorithm>
#include <memory>
#include <new>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_text_box.h"
#include "plot/plot_constants.h"
#include "plot/real_sequence.h"
#include "plot/view_box.h"
#include "plot/views/plot_curves.h"

namespace tl {

namespace {

constexpr int kTableDigits = 4;

// The list curve over the arrays: one parameter step per point.
SampledDataCurve* NewList(const RealArray& x, const RealArray& y) {
    const std::int32_t n = std::min(x.Count(), y.Count());
    return new SampledDataCurve(
        std::make_unique<RealGridSequence>(n, BcdValue(), BcdValue::BcdValFromInt(1)),
        std::make_unique<RealArraySequence>(x), std::make_unique<RealArraySequence>(y));
}

RealArray Empty(std::int32_t capacity) {
    RealArray a;
    if (capacity > 0) a.Resize(capacity);
    return a;
}

}  // namespace

GeoPointListFigure::GeoPointListFigure(std::int32_t n) {
    const RealArray slots = Empty(n);
    SetCurve(NewList(slots, slots));
}

SampledDataCurve* GeoPointListFigure::List() const {
    return dynamic_cast<SampledDataCurve*>(Curve());
}

const RealArray* GeoPointListFigure::XValues() const {
    const SampledDataCurve* list = List();
    return list != nullptr ? &list->XSeries().Samples() : nullptr;
}

const RealArray* GeoPointListFigure::YValues() const {
    const SampledDataCurve* list = List();
    return list != nullptr ? &list->YSeries().Samples() : nullptr;
}

std::int32_t GeoPointListFigure::Count() const {
    const RealArray* x = XValues();
    return x != nullptr ? x->Count() : 0;
}

void GeoPointListFigure::AddPoint(const BcdValue& x, const BcdValue& y) {
    if (SampledDataCurve* list = List(); list != nullptr && list->AppendSample(x, y) != 0)
        InvalidateCurveCache();
}

void GeoPointListFigure::Reserve(std::int32_t n) {
    if (Count() >= n) return;
    const RealArray slots = Empty(n);
    SetCurve(NewList(slots, slots));
}

void GeoPointListFigure::Restart(std::int32_t n) {
    const RealArray slots = Empty(n);
    SetCurve(NewList(slots, slots));
}

void GeoPointListFigure::Write(DataOutStream& out) {
    GeoFigure::Write(out);
    if (out.HasError()) return;
    const RealArray none;
    const RealArray* x = XValues();
    const RealArray* y = YValues();
    (x != nullptr ? *x : none).Write(out);
    (y != nullptr ? *y : none).Write(out);
}

void GeoPointListFigure::Read(DataInStream& in) {
    GeoFigure::Read(in);
    if (in.HasError()) return;
    RealArray x;
    RealArray y;
    x.Read(in);
    y.Read(in);
    if (in.HasError()) return;
    SetCurve(NewList(x, y));
}

bool GeoPointListFigure::GetBoundingBox(ViewBox& out, int flag) const {
    (void)flag;
    const RealArray* xs = XValues();
    const RealArray* ys = YValues();
    if (xs == nullptr || ys == nullptr) return false;
    const std::int32_t n = std::min(xs->Count(), ys->Count());
    bool found = false;
    for (std::int32_t i = 0; i < n; ++i) {
        const BcdPoint p(*xs->At(i), *ys->At(i));
        if (!PlotIsFinite(p.x) || !PlotIsFinite(p.y)) continue;
        if (found) {
            out.IncludePoint(p);
        } else {
            out.SetFromCorners(p, p);
            found = true;
        }
    }
    return found;
}

RefHandle GeoPointListFigure::DataTable() const {
    const RealArray* xs = XValues();
    const RealArray* ys = YValues();
    const std::int32_t rows =
        xs != nullptr && ys != nullptr ? std::min(xs->Count(), ys->Count()) : 0;
    auto* grid = new (std::nothrow) MthGridBox(rows, 2);
    if (grid == nullptr) return RefHandle();
    RefHandle held(grid);
    for (std::int32_t i = 0; i < rows; ++i) {
        const BcdValue* values[2] = {xs->At(i), ys->At(i)};
        for (int c = 0; c < 2; ++c)
            grid->SetCell(
                i, c, RefHandle(MthTextBox::FromString(values[c]->BcdValToMbString(kTableDigits))));
    }
    return held;
}

MbString GeoPointListFigure::DataTableText() const {
    const RefHandle table = DataTable();
    const auto* box = dynamic_cast<const MthBox*>(table.Get());
    return box != nullptr ? box->GetLinearText(nullptr) : MbString();
}

}  // namespace tl
