#include "apps/geometry/figures/geo_angle_attachment.h"

#include <utility>

#include "apps/geometry/figures/geo_angle.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_measurement.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "plot/geo_matrix3.h"
#include "plot/line_constructions.h"
#include "plot/plot_constants.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

bool TwoFigures(const GeoMeasureFigure& f, GeoFigure*& a, GeoFigure*& b) {
    GeoMeasurement* m = f.Measurement().Get();
    if (m == nullptr) return false;
    a = m->Operand(0);
    b = m->Operand(1);
    return a != nullptr && b != nullptr;
}

BcdPoint OnCircle(const BcdPoint& centre, const BcdValue& r, const BcdValue& angle) {
    return BcdPointAdd(centre, BcdPoint(r * BcdValCos(angle), r * BcdValSin(angle)));
}

bool Negative(const BcdValue& v) { return v < BcdValue(); }

bool DrawnAndReady(const GeoFigure& f) { return f.IsDefined() != 0 && f.IsVisible(); }

// A square of the half side around the point.
ViewBox SquareAround(const BcdPoint& p, const BcdValue& half) {
    return ViewBox(p.x - half, p.y - half, p.x + half, p.y + half);
}

}  // namespace

// --- shared -----------------------------------------------------------------

GeoMeasureFigure* GeoAngleAttachment::ValuePartner() const {
    auto* f = dynamic_cast<GeoMeasureFigure*>(valuePartner_);
    return f != nullptr && f->AttachMode() == kGeoAttachAngleValue ? f : nullptr;
}

GeoMeasureFigure* GeoAngleAttachment::MarkPartner() const {
    auto* f = dynamic_cast<GeoMeasureFigure*>(markPartner_);
    return f != nullptr && f->AttachMode() == kGeoAttachAngleMark ? f : nullptr;
}

void GeoAngleAttachment::MarkPartners() {
    for (GeoFigure* f : {valuePartner_, markPartner_})
        if (f != nullptr) f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() | kGeoBInherited));
}

void GeoAngleAttachment::Write(DataOutStream& out) {
    out.WriteObject(valuePartner_);
    if (!out.HasError()) out.WriteObject(markPartner_);
}

void GeoAngleAttachment::Read(DataInStream& in) {
    valuePartner_ = GeoReadParentRef(in, readHold_[0]);
    if (in.HasError()) return;
    markPartner_ = GeoReadParentRef(in, readHold_[1]);
}

bool GeoAngleAttachment::ComputeAngle(const GeoMeasureFigure& f, int quadrant, const PlotCanvas* canvas,
                                      GeoAngleGeometry& out) {
    GeoFigure* a = nullptr;
    GeoFigure* b = nullptr;
    if (!TwoFigures(f, a, b)) return false;
    GeoLineEq l1, l2;
    a->GetLine(l1);
    b->GetLine(l2);
    bool haveVertex = false;
    if (f.Measurement()->Kind() == 17) {
        const auto* sa = dynamic_cast<const GeoSegment*>(a);
        const auto* sb = dynamic_cast<const GeoSegment*>(b);
        if (sa != nullptr && sb != nullptr) {
            if (GeoFigure* common = sa->CommonEndPoint(*sb); common != nullptr) {
                common->GetPoint(out.vertex);
                haveVertex = true;
            }
        }
    }
    if (!haveVertex) {
        std::uint32_t status = kGeoLinesMeet;
        out.vertex = GeoIntersectLines(l1, l2, status, BcdPoint());
        if (status == kGeoLinesParallel || !out.vertex.IsFinite()) return false;
    }
    out.radius = BcdValue::BcdValFromInt(1);
    if (canvas != nullptr) out.radius = BcdValue::BcdValFromInt(kGeoAngleArcPixels) * canvas->GetYUnitsPerPixel();

    BcdPoint arm1, arm2;
    a->GetDirection(arm1);
    b->GetDirection(arm2);
    if (PlotIsTiny(arm1.Length()) || PlotIsTiny(arm2.Length())) return false;
    if (Negative(BcdDot(l1.Normal(), arm2)) != ((quadrant & 1) != 0)) arm2.Negate();
    if (Negative(BcdDot(l2.Normal(), arm1)) != ((quadrant & 2) != 0)) arm1.Negate();
    if (Negative(BcdCross(arm1, arm2))) std::swap(arm1, arm2);

    out.startAngle = arm1.Angle();
    out.endAngle = arm2.Angle();
    BcdValue sum = out.startAngle + out.endAngle;
    if (!(out.startAngle < out.endAngle)) sum += BcdValue(kPlotTwoPi);
    sum /= 2;
    out.middleAngle = sum;
    out.start = OnCircle(out.vertex, out.radius, out.startAngle);
    out.middle = OnCircle(out.vertex, out.radius, out.middleAngle);
    out.end = OnCircle(out.vertex, out.radius, out.endAngle);
    return true;
}

BcdValue GeoAngleAttachment::AngleValue(const GeoAngleGeometry& g) {
    const BcdValue radians = BcdAngleBetween(BcdPointSub(g.start, g.vertex), BcdPointSub(g.end, g.vertex));
    return GeoConvertAngleFromRadians(radians);
}

MbString GeoAngleAttachment::AngleText(const GeoAngleGeometry& g, int digits) {
    return AngleValue(g).BcdValToMbString(digits);
}

int GeoAngleAttachment::PenQuadrant(const GeoMeasureFigure& f, const BcdPoint& pen) {
    GeoFigure* a = nullptr;
    GeoFigure* b = nullptr;
    if (!TwoFigures(f, a, b)) return -1;
    GeoLineEq l1, l2;
    a->GetLine(l1);
    b->GetLine(l2);
    int q = 0;
    if (Negative(GeoLineValueAt(pen, l1))) q |= 1;
    if (Negative(GeoLineValueAt(pen, l2))) q |= 2;
    return q;
}

void GeoLinkAngleFigures(GeoMeasureFigure& mark, GeoMeasureFigure& value) {
    if (GeoAngleAttachment* a = mark.Attachment(); a != nullptr) a->SetValuePartner(&value);
    if (GeoAngleAttachment* a = value.Attachment(); a != nullptr) a->SetMarkPartner(&mark);
}

// --- the mark ----------------------------------------------------------------

void GeoAngleMark::SwapUndo() { std::swap(quadrant_, undoQuadrant_); }

bool GeoAngleMark::AdjustLabelText(const GeoMeasureFigure& f, MbString& text) const {
    (void)f;
    GeoMeasureFigure* value = ValuePartner();
    if (value == nullptr) return false;
    text = value->GetLabelText();
    return true;
}

bool GeoAngleMark::PassLabelText(GeoMeasureFigure& f, const MbString& text) {
    (void)f;
    GeoMeasureFigure* value = ValuePartner();
    if (value == nullptr) return false;
    value->SetLabelText(text);
    return true;
}

bool GeoAngleMark::AdjustPairText(const GeoMeasureFigure& f, MbString& text) const {
    (void)f;
    GeoMeasureFigure* value = ValuePartner();
    if (value == nullptr) return false;
    text = value->DisplayText();
    return true;
}

bool GeoAngleMark::Draw(GeoMeasureFigure& f, PlotCanvas& canvas) {
    if (!DrawnAndReady(f)) return true;
    GeoAngleGeometry g;
    if (!ComputeAngle(f, quadrant_, &canvas, g)) return true;
    // The screen turns clockwise: the world's arc from start to end is its
    // arc from -end to -start.
    canvas.DrawArc(g.vertex, g.radius, BcdValNegate(g.endAngle), BcdValNegate(g.startAngle));
    BcdValue arm = g.radius / 5;
    arm += g.radius;
    canvas.DrawLineBetween(g.vertex, OnCircle(g.vertex, arm, g.startAngle));
    canvas.DrawLineBetween(g.vertex, OnCircle(g.vertex, arm, g.endAngle));
    const ViewBox pick =
        SquareAround(g.middle, BcdValue::BcdValFromInt(kGeoAnglePickHalfPixels) / canvas.XScale());
    f.SetTextBox(pick);
    ViewBox bounds;
    bounds.SetFromCorners(g.start, g.end);
    bounds.IncludePoint(g.middle);
    bounds.IncludePoint(g.vertex);
    bounds.IncludeBox(pick);
    bounds_ = bounds;
    return true;
}

bool GeoAngleMark::DrawSelected(GeoMeasureFigure& f, PlotCanvas& canvas, int mode) {
    GeoAngleGeometry g;
    if (ComputeAngle(f, quadrant_, &canvas, g)) canvas.DrawMarkAt(g.middle, mode, 3);
    return true;
}

void GeoAngleMark::InitFromFigure(GeoMeasureFigure& f) {
    quadrant_ = 0;
    GeoFigure* a = nullptr;
    GeoFigure* b = nullptr;
    if (!TwoFigures(f, a, b) || a->TypeCode() != GeoType::kSegment ||
        b->TypeCode() != GeoType::kSegment)
        return;
    const auto* sa = dynamic_cast<const GeoSegment*>(a);
    const auto* sb = dynamic_cast<const GeoSegment*>(b);
    if (sa == nullptr || sb == nullptr) return;
    // Only a shared end has a far end on each segment.
    GeoFigure* common = sa->CommonEndPoint(*sb);
    if (common == nullptr) return;
    const BcdPoint p = GeoPositionOf(common);
    GeoFigure* far1 = sa->EndA() == common ? sa->EndB() : sa->EndA();
    GeoFigure* far2 = sb->EndA() == common ? sb->EndB() : sb->EndA();
    if (far1 == nullptr || far2 == nullptr) return;
    GeoLineEq l1, l2;
    a->GetLine(l1);
    b->GetLine(l2);
    if (Negative(BcdDot(l1.Normal(), BcdPointSub(GeoPositionOf(far2), p)))) quadrant_ |= 1;
    if (Negative(BcdDot(l2.Normal(), BcdPointSub(GeoPositionOf(far1), p)))) quadrant_ |= 2;
}

void GeoAngleMark::TakeDrag(GeoMeasureFigure& f, const BcdPoint& start, const BcdPoint& end) {
    (void)start;
    GeoAngleGeometry g;
    if (!ComputeAngle(f, quadrant_, nullptr, g)) return;
    const int q = PenQuadrant(f, end);
    if (q != quadrant_ && q >= 0 && q <= 3) quadrant_ = q;
}

bool GeoAngleMark::PickBox(ViewBox& out) const {
    out = ViewBox();
    GeoAngleGeometry g;
    if (ValuePartner() != nullptr && owner_ != nullptr && ComputeAngle(*owner_, quadrant_, nullptr, g)) out = bounds_;
    return true;
}

bool GeoAngleMark::ValueText(const GeoMeasureFigure& f, int digits, MbString& out) const {
    GeoAngleGeometry g;
    if (!ComputeAngle(f, quadrant_, nullptr, g)) return false;
    out = AngleText(g, digits);
    return true;
}

void GeoAngleMark::Write(DataOutStream& out) {
    GeoAngleAttachment::Write(out);
    if (!out.HasError()) out.WriteU32(static_cast<std::uint32_t>(quadrant_));
}

void GeoAngleMark::Read(DataInStream& in) {
    GeoAngleAttachment::Read(in);
    if (in.HasError()) return;
    const auto q = static_cast<std::int32_t>(in.ReadU32());
    if (!in.HasError()) quadrant_ = q;
}

// --- the value ---------------------------------------------------------------

GeoAngleValue::GeoAngleValue() : distance_(BcdValue::BcdValFromInt(kGeoAngleValuePixels)) {
    undoDistance_ = distance_;
}

void GeoAngleValue::SaveUndo() {
    undoOffsetAngle_ = offsetAngle_;
    undoDistance_ = distance_;
}

void GeoAngleValue::SwapUndo() {
    std::swap(offsetAngle_, undoOffsetAngle_);
    std::swap(distance_, undoDistance_);
}

bool GeoAngleValue::AdjustLabelText(const GeoMeasureFigure& f, MbString& text) const {
    (void)f;
    (void)text;
    return false;
}

bool GeoAngleValue::PassLabelText(GeoMeasureFigure& f, const MbString& text) {
    (void)f;
    (void)text;
    return false;
}

bool GeoAngleValue::AdjustPairText(const GeoMeasureFigure& f, MbString& text) const {
    text = f.DisplayText();
    return true;
}

bool GeoAngleValue::AllowsDuplicate() const {
    // A mark that is copied, selected or brought along by its value, already
    // copies the value's text.
    const GeoMeasureFigure* mark = MarkPartner();
    return mark == nullptr || (mark->IsSelected() == 0 && (mark->FlagsB() & kGeoBInherited) == 0);
}

bool GeoAngleValue::PartnerAngle(const PlotCanvas* canvas, GeoAngleGeometry& out) const {
    const GeoMeasureFigure* mark = MarkPartner();
    if (mark == nullptr) return false;
    const auto* a = dynamic_cast<const GeoAngleMark*>(mark->Attachment());
    return a != nullptr && ComputeAngle(*mark, a->Quadrant(), canvas, out);
}

bool GeoAngleValue::Draw(GeoMeasureFigure& f, PlotCanvas& canvas) {
    GeoAngleGeometry g;
    if (!DrawnAndReady(f) || !PartnerAngle(&canvas, g)) return true;
    pixelScale_ = canvas.YScale();
    BcdPoint direction = BcdPointSub(g.middle, g.vertex);
    direction.Normalize();
    direction = GeoMatrix3::Rotation(offsetAngle_).MapVector(direction);
    const BcdPoint place = BcdPointAdd(g.vertex, BcdPointScale(direction, distance_ / pixelScale_));
    f.SetPosition(place.x, place.y);

    MbString text = f.GetLabelText();
    {
        const GeoFigureFormatScope format(f);
        text.Append(AngleValue(g).BcdValToTextChopped());
    }
    f.SetValueText(text);

    GuiRect r = canvas.TextRect(place, text, PlotAnchor::kDownRight, 0);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    BcdValue dx = BcdValue::BcdValFromInt(w) / canvas.XScale();
    BcdValue dy = BcdValue::BcdValFromInt(h) / canvas.YScale();
    dx /= 2;
    dy /= 2;
    const BcdPoint corner(place.x - dx, place.y + dy);
    r = canvas.TextRect(corner, text, PlotAnchor::kDownRight, 0);
    canvas.DrawText(corner, text, PlotAnchor::kDownRight, 0);
    f.SetTextBox(canvas.PixelRectToBox(r));
    return true;
}

bool GeoAngleValue::DrawSelected(GeoMeasureFigure& f, PlotCanvas& canvas, int mode) {
    (void)mode;
    GeoAngleGeometry g;
    return !DrawnAndReady(f) || !PartnerAngle(&canvas, g);
}

void GeoAngleValue::TakeDrag(GeoMeasureFigure& f, const BcdPoint& start, const BcdPoint& end) {
    GeoAngleGeometry g;
    if (!PartnerAngle(nullptr, g)) return;
    f.Transform(GeoMatrix3::Translation(BcdPointSub(end, start)));
    const BcdPoint away = BcdPointSub(f.Position(), g.vertex);
    offsetAngle_ = BcdAngleBetween(BcdPointSub(g.middle, g.vertex), away);
    distance_ = away.Length() * pixelScale_;
}

bool GeoAngleValue::PickBox(ViewBox& out) const {
    GeoAngleGeometry g;
    if (MarkPartner() == nullptr || PartnerAngle(nullptr, g)) return false;
    out = ViewBox();
    return true;
}

bool GeoAngleValue::ValueText(const GeoMeasureFigure& f, int digits, MbString& out) const {
    (void)f;
    const GeoMeasureFigure* mark = MarkPartner();
    return mark != nullptr && mark->Attachment() != nullptr && mark->Attachment()->ValueText(*mark, digits, out);
}

void GeoAngleValue::Write(DataOutStream& out) {
    GeoAngleAttachment::Write(out);
    if (out.HasError()) return;
    out.WriteBcd(offsetAngle_.Real());
    out.WriteBcd(distance_.Real());
}

void GeoAngleValue::Read(DataInStream& in) {
    GeoAngleAttachment::Read(in);
    if (in.HasError()) return;
    BcdReal offset{}, distance{};
    in.ReadBcd(offset);
    in.ReadBcd(distance);
    if (in.HasError()) return;
    offsetAngle_ = BcdValue(offset);
    distance_ = BcdValue(distance);
}

}  // namespace tl
