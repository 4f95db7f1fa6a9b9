#include "apps/spreadsheet/chart/chart_value_clip.h"

namespace tl {

ChartValueClip::ChartValueClip(GeoMeasurement* measurement) {
    if (measurement != nullptr) measurement_.Attach(measurement);
}

bool ChartValueClip::IsKind(int kind) const {
    if (kind == OsClipKind::kText || kind == OsClipKind::kExpr) return true;
    return OsClipData::IsKind(kind);
}

void ChartValueClip::GetText(MbString& out) const {
    out = MbString();
    if (GeoMeasurement* m = measurement_.Get()) m->ExpressionText(out);
}

void ChartValueClip::GetExpr(RefHandle& out) const {
    if (GeoMeasurement* m = measurement_.Get()) m->ExpressionBox(out);
}

}  // namespace tl
