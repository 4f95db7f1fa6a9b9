#include "apps/geometry/geo_clip_data.h"

#include "apps/geometry/figures/geo_measurement.h"
#include "apps/geometry/figures/geo_selection_measurer.h"

namespace tl {

namespace {

// The measurement of the copied figures, held by the reference; empty when
// none suits them.
void MeasureCopies(FigureList& figures, PlotObjectRef& out) {
    GeoSelectionMeasurer measurer(&figures, kGeoPickAll);
    GeoMeasurement* made = measurer.GeoMakeMeasurementForSelection();
    if (made == nullptr) return;
    out.Attach(made);
    if (made->Kind() == 0) out.Release();
}

}  // namespace

GeoClipData::GeoClipData(const GeoDocument* document, std::unique_ptr<FigureList> figures,
                         std::unique_ptr<OsClipAttached> attached)
    : OsClipData(std::move(attached)),
      document_(document), figures_(figures != nullptr ? std::move(figures) : std::make_unique<FigureList>()) {}

bool GeoClipData::IsKind(int kind) const {
    return kind == OsClipKind::kText || kind == OsClipKind::kExpr || kind == GeoClipKind::kFigures ||
           OsClipData::IsKind(kind);
}

void GeoClipData::GetText(MbString& out) const {
    out = MbString();
    PlotObjectRef m;
    MeasureCopies(*figures_, m);
    if (m.IsSet()) m->ValueText(out, GeoShownProperty(*m.Get()));
}

void GeoClipData::GetExpr(RefHandle& out) const {
    PlotObjectRef m;
    MeasureCopies(*figures_, m);
    if (m.IsSet()) m->ExpressionBox(out);
}

int GeoClipData::Dispatch(void* arg, int op) const {
    if (op != GeoClipKind::kFigures) return OsClipData::Dispatch(arg, op);
    if (arg == nullptr) return 0;
    auto* out = static_cast<GeoClipFigures*>(arg);
    out->document = document_;
    out->figures = figures_.get();
    return 1;
}

}  // namespace tl
