#include "apps/geometry/geo_clip_data.h"

namespace tl {

GeoClipData::GeoClipData(const GeoDocument* document, std::unique_ptr<FigureList> figures)
    : document_(document), figures_(figures != nullptr ? std::move(figures) : std::make_unique<FigureList>()) {}

bool GeoClipData::IsKind(int kind) const { return kind == GeoClipKind::kFigures || OsClipData::IsKind(kind); }

int GeoClipData::Dispatch(void* arg, int op) const {
    if (op != GeoClipKind::kFigures) return OsClipData::Dispatch(arg, op);
    if (arg == nullptr) return 0;
    auto* out = static_cast<GeoClipFigures*>(arg);
    out->document = document_;
    out->figures = figures_.get();
    return 1;
}

}  // namespace tl
