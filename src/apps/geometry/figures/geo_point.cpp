#include "apps/geometry/figures/geo_point.h"

#include "apps/geometry/figures/geo_line.h"
#include "plot/view_box.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr int kMsgPoint = 1186;
constexpr int kMsgSnapTo = 1195;
constexpr int kMarkHalf = 3;
constexpr int kLabelGap = 2;

}  // namespace

GeoPoint::GeoPoint() {
    value_.kind = kGeoValuePoint;
    previous_.kind = kGeoValuePoint;
    saved_.kind = kGeoValuePoint;
}

GeoPoint::GeoPoint(const BcdValue& x, const BcdValue& y) : GeoPoint() { SetPoint(x, y); }

void GeoPoint::GetName(MbString& out) const {
    out = GeoMessage(kMsgPoint);
    out.AppendCStr(" ");
    out.Append(GetLabel());
}

void GeoPoint::GetSnapText(MbString& out) const {
    out = GeoMessage(kMsgSnapTo);
    out.Append(GetLabel());
}

void GeoPoint::Draw(PlotCanvas& canvas) {
    if (IsDefined() == 0 || !IsVisible()) return;
    BcdPoint p;
    GetPoint(p);
    const int pen = (flagsB_ & kGeoBPenMask) >> kGeoBPenShift;
    canvas.DrawPoint(p, pen == 0 ? 1 : pen);
    if ((flagsB_ & kGeoBLabelShown) != 0) canvas.DrawTextOutward(p, GetLabel(), kLabelGap);
}

void GeoPoint::DrawMarks(PlotCanvas& canvas, int selected) {
    BcdPoint p;
    GetPoint(p);
    canvas.DrawMarkAt(p, selected, kMarkHalf);
}

int GeoPoint::IntersectsView(const ViewBox& box, int argument) const {
    (void)argument;
    if (IsDefined() == 0 || !IsVisible()) return 0;
    if (!GeoIsPlainReal(value_.a) || !GeoIsPlainReal(value_.b)) return 0;
    return box.ContainsPoint(BcdPoint(value_.a, value_.b)) ? 1 : 0;
}

GeoFigure* GeoPoint::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    return FinishCopy(new GeoPoint, list, true);
}

}  // namespace tl
