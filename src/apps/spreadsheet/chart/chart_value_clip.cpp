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

int ChartValueClip::Dispatch(void* arg, int op) const {
    switch (op) {
        case OsClipKind::kText:
        case OsClipKind::kTextWithLineBreak:
            if (arg != nullptr) GetText(*static_cast<MbString*>(arg));
            return 0;
        case OsClipKind::kExpr:
        case OsClipKind::kExprWithLineBreak:
            if (arg != nullptr) GetExpr(*static_cast<RefHandle*>(arg));
            return 0;
        default:
            return OsClipData::Dispatch(arg, op);
    }
}

}  // namespace tl
