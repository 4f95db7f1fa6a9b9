#include "apps/geometry/figures/geo_circle.h"

#include <new>

#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_line.h"
#include "numbers/bcd_text.h"
#include "plot/geo_affine.h"
#include "plot/geo_circle_eq.h"
#include "plot/geo_matrix3.h"
#include "plot/view_box.h"
#include "gui/gui_container.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr int kMsgCircle = 704;
constexpr int kMsgSnapCircle = 1239;

BcdValue FromText(const char* text) {
    BcdReal r{};
    BcdFromText(text, r);
    return BcdValue(r);
}

}  // namespace

const BcdValue& GeoPi() {
    static const BcdValue pi = FromText("3.14159265358979");
    return pi;
}

const BcdValue& GeoTwoPi() {
    static const BcdValue twoPi = FromText("6.28318530717958");
    return twoPi;
}

// The unit circle, named on the sheet. The value-entered bit is cleared: a
// circle bound by two distances then has its radius computed too, until the
// user types one.
GeoCircle::GeoCircle() {
    value_.kind = kGeoValueCircle;
    value_.c = BcdValue::BcdValFromInt(1);
    previous_.kind = kGeoValueCircle;
    saved_.kind = kGeoValueCircle;
    flagsB_ = static_cast<std::uint16_t>((flagsB_ | kGeoBLabelShown) & ~kGeoBNoAttachment);
}

GeoCircle::GeoCircle(const BcdValue& x, const BcdValue& y, const BcdValue& r) : GeoCircle() {
    SetCentre(x, y);
    SetRadius(r);
}

int GeoCircle::ValueKind() const { return (flagsB_ & 0x0002) != 0 ? 10 : kGeoValueCircle; }

void GeoCircle::GetName(MbString& out) const { out = GeoMessage(kMsgCircle); }
void GeoCircle::GetSnapText(MbString& out) const { out = GeoMessage(kMsgSnapCircle); }

int GeoCircle::IntersectsView(const ViewBox& box, int argument) const {
    (void)argument;
    BcdValue x;
    BcdValue y;
    BcdValue r;
    GetCircle(x, y, r);
    return box.CircleMayCross(GeoCircleEq(x, y, r)) ? 1 : 0;
}

bool GeoCircle::GetBoundingBox(ViewBox& out, int flag) const {
    (void)flag;
    BcdValue x;
    BcdValue y;
    BcdValue r;
    GetCircle(x, y, r);
    out = ViewBox::AroundCircle(BcdPoint(x, y), r);
    return true;
}

int GeoCircle::PenWidth() const {
    const int pen = (flagsB_ & kGeoBPenMask) >> kGeoBPenShift;
    return pen == 0 ? 1 : pen;
}

void GeoCircle::SetCanvasPen(PlotCanvas& canvas, int width) {
    if (canvas.Target() != nullptr) canvas.Target()->SetLineWidth(static_cast<std::uint8_t>(width));
}

BcdPoint GeoCircle::LabelPlace() const {
    BcdValue x;
    BcdValue y;
    BcdValue r;
    GetCircle(x, y, r);
    y += BcdValDivByInt(r, 2);
    return BcdPoint(x, y);
}

void GeoCircle::Draw(PlotCanvas& canvas) {
    if (IsDefined() == 0 || !IsVisible()) return;
    BcdValue x;
    BcdValue y;
    BcdValue r;
    GetCircle(x, y, r);
    SetCanvasPen(canvas, PenWidth());
    canvas.DrawCircle(BcdPoint(x, y), r, (flagsC_ & kGeoCAreaShown) != 0 ? 1 : 0);
    SetCanvasPen(canvas, 1);
    if ((flagsB_ & kGeoBLabelShown) != 0) canvas.DrawText(LabelPlace(), GetLabel(), 0, 0);
}

void GeoCircle::PointAtParameter(BcdPoint& out, const BcdValue& t) const {
    BcdValue x;
    BcdValue y;
    BcdValue r;
    GetCircle(x, y, r);
    const BcdValue theta = BcdValMul(GeoTwoPi(), t);
    x += BcdValMul(r, BcdValCosRad(theta));
    y += BcdValMul(r, BcdValSinRad(theta));
    out = BcdPoint(x, y);
}

void GeoCircle::NearestPoint(BcdPoint& out, const BcdPoint& point, BcdValue* parameter) const {
    BcdValue x;
    BcdValue y;
    BcdValue r;
    GetCircle(x, y, r);
    BcdPoint d = point;
    d.SubInPlace(BcdPoint(x, y));
    const BcdValue theta = d.Angle();
    out = BcdPoint(BcdValAdd(x, BcdValMul(r, BcdValCosRad(theta))), BcdValAdd(y, BcdValMul(r, BcdValSinRad(theta))));
    if (parameter != nullptr) {
        BcdValue turns = BcdValDiv(theta, GeoTwoPi());
        if (BcdIsLess(turns, BcdValue())) turns += 1;
        if (BcdIsGreater(turns, BcdValue::BcdValFromInt(1))) turns -= 1;
        *parameter = turns;
    }
}

GeoFigure* GeoCircle::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    return FinishCopy(CloneEmpty(), list, false);
}

BcdValue GeoCircle::Area() const {
    BcdValue r;
    GetRadius(r);
    return BcdValMul(BcdValMul(GeoPi(), r), r);
}

BcdValue GeoCircle::Perimeter() const {
    BcdValue r;
    GetRadius(r);
    return BcdValMul(GeoTwoPi(), r);
}

GeoFigure* GeoCircle::MakeImage(GeoFigure* transform) {
    const auto* t = dynamic_cast<const GeoTransformFigure*>(transform);
    if (t == nullptr) return nullptr;
    BcdValue x;
    BcdValue y;
    BcdValue r;
    GetCircle(x, y, r);
    const GeoCircleEq circle(x, y, r);
    GeoCircleEq mapped;
    if (t->Current().MapCircle(circle, mapped)) return new (std::nothrow) GeoCircle(mapped.cx, mapped.cy, mapped.r);
    return new (std::nothrow) GeoEllipse(GeoAffine::FromCircle(circle).Transformed(t->Current()));
}

void GeoCircle::DrawMarks(PlotCanvas& canvas, int selected) {
    BcdValue x;
    BcdValue y;
    BcdValue r;
    GetCircle(x, y, r);
    const BcdValue k = BcdValMul(r, FromText("0.707106781186547"));
    for (int sx : {1, -1})
        for (int sy : {1, -1})
            canvas.DrawMarkAt(BcdPoint(BcdValAdd(x, BcdValMul(BcdValue::BcdValFromInt(sx), k)),
                                       BcdValAdd(y, BcdValMul(BcdValue::BcdValFromInt(sy), k))),
                              selected, 3);
}

}  // namespace tl
