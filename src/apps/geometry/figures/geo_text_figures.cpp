#include "apps/geometry/figures/geo_text_figures.h"

#include <array>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_angle_attachment.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/setup_flags.h"
#include "gui/gui_container.h"
#include "gui/gui_math_view.h"
#include "gui/gui_pen.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_stored.h"
#include "mathdisplay/mth_text_box.h"
#include "numbers/bcd_backend.h"
#include "plot/geo_matrix3.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr std::array<std::uint8_t, 6> kPinnedRows = {0x70, 0x50, 0x50, 0xF8, 0x20, 0x20};
constexpr std::array<std::uint8_t, 5> kUnpinnedRows = {0x20, 0x3C, 0xE4, 0x3C, 0x20};

bool OwnFormat(std::int32_t mode, std::int32_t digits) { return mode >= 0 && mode <= 2 && digits >= 0; }

// The pixel rectangle's sheet box, the right and bottom edges included.
ViewBox PixelBox(const PlotCanvas& canvas, const GuiRect& r) { return canvas.PixelRectToBox(r); }

constexpr BcdReal kHitSlack{{0x01}, 0x0990};  // 1e-10
constexpr GuiPen kFramePen{1, 1, 0};

MbString PairText(const BcdPoint& p, int digits) {
    MbString text("(");
    text.Append(digits > 0 ? p.x.BcdValToMbString(digits) : p.x.BcdValToTextChopped());
    text.AppendCStr(",");
    text.Append(digits > 0 ? p.y.BcdValToMbString(digits) : p.y.BcdValToTextChopped());
    text.AppendCStr(")");
    return text;
}

}  // namespace

GeoFigureFormatScope::GeoFigureFormatScope(const GeoTextFigure& figure) : savedHooks_(BcdGetTextHooks()) {
    OsCopySetupFlags(saved_);
    // Number texts read the format through this hook, which is otherwise
    // left at its default (Normal 1).
    BcdTextHooks hooks = savedHooks_;
    hooks.setupFlag = OsGetSetupFlag;
    BcdSetTextHooks(hooks);
    int mode = 0, digits = 0;
    figure.GetNumberFormat(mode, digits, true);
    OsPokeSetupFlag(kFlagNumberDetail, static_cast<std::uint8_t>(digits));
    OsPokeSetupFlag(kFlagNumberMode, static_cast<std::uint8_t>(mode));
}

// The format was poked into the cache only, so the cache is what goes back.
GeoFigureFormatScope::~GeoFigureFormatScope() {
    BcdSetTextHooks(savedHooks_);
    OsRestoreSetupFlags(saved_);
}

GeoPinMark GeoPinMarkFor(bool pinned) {
    if (pinned) return GeoPinMark{5, 6, kPinnedRows.data()};
    return GeoPinMark{6, 5, kUnpinnedRows.data()};
}

// --- the text figure ---------------------------------------------------------

GeoTextFigure::GeoTextFigure() = default;

GeoTextFigure::GeoTextFigure(const BcdPoint& position) : pinned_(0), undoPinned_(0) {
    value_.SetPoint(position);
    OsFlags::SetBit1(*this, 1);
}

void GeoTextFigure::Write(DataOutStream& out) {
    GeoShapeFigure::Write(out);
    if (out.HasError()) return;
    labelText_.WriteTo(out);
    out.WriteU32(static_cast<std::uint32_t>(formatMode_));
    out.WriteU32(static_cast<std::uint32_t>(formatDigits_));
    out.WriteU32(pinned_ != 0 ? 1U : 0U);
    out.WriteU32(static_cast<std::uint32_t>(static_cast<std::int32_t>(pinPixel_.x)));
    out.WriteU32(static_cast<std::uint32_t>(static_cast<std::int32_t>(pinPixel_.y)));
}

void GeoTextFigure::Read(DataInStream& in) {
    GeoShapeFigure::Read(in);
    if (in.HasError()) return;
    MbString text;
    if (text.ReadFrom(in) != 0) return;
    const auto mode = static_cast<std::int32_t>(in.ReadU32());
    const auto digits = static_cast<std::int32_t>(in.ReadU32());
    const std::uint32_t pinned = in.ReadU32();
    const std::uint32_t x = in.ReadU32();
    const std::uint32_t y = in.ReadU32();
    if (in.HasError()) return;
    labelText_ = text;
    formatMode_ = mode;
    formatDigits_ = digits;
    pinned_ = pinned != 0 ? 1 : 0;
    pinPixel_.x = static_cast<std::int16_t>(x & 0xFFFF);
    pinPixel_.y = static_cast<std::int16_t>(y & 0xFFFF);
}

bool GeoTextFigure::GetBoundingBox(ViewBox& out, int flag) const {
    if (flag != 0) {
        const BcdPoint p = Position();
        out = ViewBox(p.x, p.y, p.x, p.y);
        return pinned_ == 0;
    }
    out = textBox_;
    return true;
}

void GeoTextFigure::FollowPin(const PlotCanvas& canvas) {
    if (pinned_ == 0) return;
    const BcdPoint p = canvas.PixelToWorld(pinPixel_);
    SetPosition(p.x, p.y);
}

void GeoTextFigure::Draw(PlotCanvas& canvas) {
    if (IsDefined() == 0 || !IsVisible()) return;
    RebuildText();
    const MbString text = DisplayText();
    FollowPin(canvas);
    const BcdPoint p = Position();
    const GuiRect r = canvas.TextRect(p, text, PlotAnchor::kDownRight, 0);
    canvas.DrawText(p, text, PlotAnchor::kDownRight, 0);
    textBox_ = PixelBox(canvas, r);
}

int GeoTextFigure::IntersectsView(const ViewBox& box, int argument) const {
    (void)argument;
    if (textBox_.valid == 0 || box.valid == 0) return 0;
    const BcdValue slack(kHitSlack);
    const bool apart = box.xmax + slack < textBox_.xmin || textBox_.xmax + slack < box.xmin ||
                       box.ymax + slack < textBox_.ymin || textBox_.ymax + slack < box.ymin;
    return apart ? 0 : 1;
}

bool GeoTextFigure::PickHit(const ViewBox& penBox) const {
    if (textBox_.valid == 0 || penBox.valid == 0) return false;
    BcdValue x = penBox.xmin + penBox.xmax;
    BcdValue y = penBox.ymin + penBox.ymax;
    x /= 2;
    y /= 2;
    return textBox_.ContainsXY(x, y);
}

void GeoTextFigure::DrawMarks(PlotCanvas& canvas, int selected) {
    GuiScreen* screen = GuiGetScreen();
    GuiContainer* target = canvas.Target();
    if (screen != nullptr && target != nullptr && textBox_.valid != 0) {
        // A frame one pixel outside the text, in the pass under way or in one
        // of its own.
        const GuiRect t = canvas.BoxToPixelRect(textBox_);
        GuiRect frame;
        frame.SetSaturated(t.left - 1, t.top - 1, t.right + 1, t.bottom + 1);
        if (selected == 0) {
            screen->BeginDraw(target);
            screen->Invalidate(frame);
        }
        screen->DrawRectangle(target, frame, kFramePen, 1, kGuiModeCopy);
        if (selected == 0) screen->EndDraw();
    }
    DrawPinMark(canvas);
}

void GeoTextFigure::DrawPinMark(PlotCanvas& canvas) {
    GuiContainer* target = canvas.Target();
    if (target == nullptr) return;
    const GeoPinMark mark = GeoPinMarkFor(pinned_ != 0);
    GuiPoint at = canvas.WorldToPixel(Position());
    int wx = 0, hx = 0;
    GuiMeasureText(MbString("X"), &wx, &hx, nullptr);
    at.OffsetSaturated(-(mark.width + 1), -(mark.height - hx) / 2);
    const GuiRect& client = target->Client();
    for (int row = 0; row < mark.height; ++row)
        for (int col = 0; col < mark.width; ++col)
            if ((mark.rows[row] & (0x80 >> col)) != 0)
                target->PutPixelAt(at.x - client.left + col, at.y - client.top + row);
}

GeoFigure* GeoTextFigure::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    auto* copy = new GeoTextFigure(Position());
    FinishCopy(copy, list, true);
    copy->CopyTextFields(*this);
    return copy;
}

void GeoTextFigure::CopyTextFields(const GeoTextFigure& other) {
    labelText_ = other.GetLabelText();
    int mode = 0, digits = 0;
    other.GetNumberFormat(mode, digits, true);
    formatMode_ = mode;
    formatDigits_ = digits;
    pinned_ = other.pinned_;
    pinPixel_ = other.pinPixel_;
}

void GeoTextFigure::CopyFrom(const GeoTextFigure& other) {
    CopyValueFrom(&other);
    CopyTextFields(other);
}

void GeoTextFigure::SaveValue() {
    GeoShapeFigure::SaveValue();
    undoLabelText_ = labelText_;
    undoPinned_ = pinned_;
    undoPinPixel_ = pinPixel_;
    undoFormatMode_ = formatMode_;
    undoFormatDigits_ = formatDigits_;
}

void GeoTextFigure::SwapValue() {
    std::swap(labelText_, undoLabelText_);
    std::swap(pinned_, undoPinned_);
    std::swap(pinPixel_, undoPinPixel_);
    std::swap(formatMode_, undoFormatMode_);
    std::swap(formatDigits_, undoFormatDigits_);
    GeoShapeFigure::SwapValue();
    OsFlags::SetBit1(*this, 1);
}

void GeoTextFigure::GetNumberFormat(int& mode, int& digits, bool useDefault) const {
    if (OwnFormat(formatMode_, formatDigits_)) {
        mode = formatMode_;
        digits = formatDigits_;
    } else if (useDefault) {
        OsGetGeometryNumberFormat(&mode, &digits);
    } else {
        mode = kGeoFormatDefault;
        digits = kGeoFormatDefault;
    }
}

bool GeoTextFigure::SetNumberFormat(int mode, int digits) {
    if (OwnFormat(mode, digits)) {
        formatMode_ = mode;
        formatDigits_ = digits;
        return true;
    }
    if (mode == 3 || (mode == kGeoFormatDefault && digits == kGeoFormatDefault)) {
        ClearNumberFormat();
        return true;
    }
    return false;
}

void GeoTextFigure::ClearNumberFormat() {
    formatMode_ = kGeoFormatDefault;
    formatDigits_ = kGeoFormatDefault;
}

void GeoTextFigure::SetPinned(const PlotCanvas& view, bool on) {
    if (on && pinned_ == 0) {
        pinPixel_ = view.WorldToPixel(Position());
    } else if (!on && pinned_ != 0) {
        const BcdPoint p = view.PixelToWorld(pinPixel_);
        SetPosition(p.x, p.y);
    }
    pinned_ = on ? 1 : 0;
}

void GeoTextFigure::MovePinned(int dx, int dy) {
    if (pinned_ != 0) pinPixel_.OffsetSaturated(dx, dy);
}

// --- the measurement figure --------------------------------------------------

GeoMeasureFigure::GeoMeasureFigure() = default;

GeoMeasureFigure::GeoMeasureFigure(const PlotObjectRef& measurement, const BcdPoint& position, int attachMode)
    : GeoTextFigure(position), measurement_(measurement), attachMode_(attachMode) {
    GeoTrimName(*this, MbString("0"));
}

GeoMeasureFigure::~GeoMeasureFigure() = default;

GeoAngleAttachment* GeoMeasureFigure::Attachment() const {
    if (attachment_ == nullptr) {
        if (attachMode_ == kGeoAttachAngleMark) {
            auto mark = std::make_unique<GeoAngleMark>();
            mark->SetOwner(this);
            attachment_ = std::move(mark);
        } else if (attachMode_ == kGeoAttachAngleValue) {
            attachment_ = std::make_unique<GeoAngleValue>();
        } else {
            return nullptr;
        }
        attachment_->InitFromFigure(const_cast<GeoMeasureFigure&>(*this));
    }
    return attachment_.get();
}

void GeoMeasureFigure::Write(DataOutStream& out) {
    GeoTextFigure::Write(out);
    if (out.HasError()) return;
    GeoMeasurementWrite(measurement_, out);
    out.WriteU32(static_cast<std::uint32_t>(attachMode_));
    if (GeoAngleAttachment* a = Attachment(); a != nullptr && !out.HasError()) a->Write(out);
}

void GeoMeasureFigure::Read(DataInStream& in) {
    GeoTextFigure::Read(in);
    if (in.HasError()) return;
    measurement_.Release();
    GeoMeasurementRead(measurement_, in);
    if (in.HasError()) return;
    attachment_.reset();
    const auto mode = static_cast<std::int32_t>(in.ReadU32());
    if (in.HasError()) return;
    attachMode_ = mode;
    if (GeoAngleAttachment* a = Attachment(); a != nullptr) a->Read(in);
}

void GeoMeasureFigure::InheritDeletion() {
    if (measurement_.IsSet() && measurement_->IsOperandDeleted()) flagsA_ |= kGeoADeleteMark;
}

bool GeoMeasureFigure::GetBoundingBox(ViewBox& out, int flag) const {
    if (flag != 0 && Attachment() != nullptr) return false;
    return GeoTextFigure::GetBoundingBox(out, flag);
}

void GeoMeasureFigure::Draw(PlotCanvas& canvas) {
    if (GeoAngleAttachment* a = Attachment(); a != nullptr) {
        a->Draw(*this, canvas);
        return;
    }
    GeoTextFigure::Draw(canvas);
}

int GeoMeasureFigure::IntersectsView(const ViewBox& box, int argument) const {
    if (GeoAngleAttachment* a = Attachment(); a != nullptr) {
        ViewBox pick;
        if (a->PickBox(pick)) {
            if (pick.valid == 0 || box.valid == 0) return 0;
            BcdValue x = box.xmin + box.xmax;
            BcdValue y = box.ymin + box.ymax;
            x /= 2;
            y /= 2;
            return pick.ContainsXY(x, y) ? 1 : 0;
        }
    }
    return GeoTextFigure::IntersectsView(box, argument);
}

bool GeoMeasureFigure::PickHit(const ViewBox& penBox) const {
    if (GeoAngleAttachment* a = Attachment(); a != nullptr) {
        ViewBox pick;
        if (a->PickBox(pick) && pick.valid == 0) return false;
    }
    return GeoTextFigure::PickHit(penBox);
}

void GeoMeasureFigure::DrawMarks(PlotCanvas& canvas, int selected) {
    if (GeoAngleAttachment* a = Attachment(); a != nullptr && a->DrawSelected(*this, canvas, selected)) return;
    GeoTextFigure::DrawMarks(canvas, selected);
}

GeoFigure* GeoMeasureFigure::CopyInto(FigureList& list) {
    const GeoTextFigure* source = this;
    if (GeoAngleAttachment* a = Attachment(); a != nullptr) {
        if (!a->AllowsDuplicate()) return nullptr;
        if (a->IsAngleMark() && a->ValuePartner() != nullptr) source = a->ValuePartner();
    }
    auto* copy = new GeoMathTextFigure(Position(), *source);
    copy->GeoTextFigure::CopyFrom(*source);
    copy->SetFlagsB(static_cast<std::uint16_t>(copy->FlagsB() | kGeoBSelected));
    list.Append(copy);
    return copy;
}

void GeoMeasureFigure::CopyFrom(const GeoTextFigure& other) {
    CopyValueFrom(&other);
    if (const auto* m = dynamic_cast<const GeoMeasureFigure*>(&other); m != nullptr) {
        measurement_ = m->measurement_;
        if (attachMode_ != m->attachMode_) attachment_.reset();
        attachMode_ = m->attachMode_;
    }
}

void GeoMeasureFigure::ClearCopy() {
    GeoTextFigure::ClearCopy();
    if (!measurement_.IsSet()) return;
    for (int i = 0; i < 2; ++i)
        if (GeoFigure* f = measurement_->Operand(i); f != nullptr) f->ClearCopy();
}

void GeoMeasureFigure::SaveValue() {
    if (GeoAngleAttachment* a = Attachment(); a != nullptr) a->SaveUndo();
    GeoTextFigure::SaveValue();
}

void GeoMeasureFigure::SwapValue() {
    if (GeoAngleAttachment* a = Attachment(); a != nullptr) a->SwapUndo();
    GeoTextFigure::SwapValue();
}

MbString GeoMeasureFigure::GetLabelText() const {
    MbString text = labelText_;
    if (GeoAngleAttachment* a = Attachment(); a != nullptr) a->AdjustLabelText(*this, text);
    return text;
}

void GeoMeasureFigure::SetLabelText(const MbString& text) {
    labelText_ = text;
    if (GeoAngleAttachment* a = Attachment(); a != nullptr) a->PassLabelText(*this, text);
}

void GeoMeasureFigure::RebuildText() {
    const MbString old = valueText_;
    MbString text;
    {
        const GeoFigureFormatScope format(*this);
        if (GeoMeasurement* m = measurement_.Get(); m != nullptr) {
            const GeoProp code = m->Property();
            if (m->IsNumeric()) {
                BcdValue v;
                m->Value(v, code);
                text = v.BcdValToTextChopped();
            } else if (m->IsPair()) {
                BcdPoint p;
                m->PairValue(p, code);
                text = PairText(p, 0);
            } else {
                m->ValueText(text, code);
            }
        }
    }
    if (labelText_.ByteLength() != 0) text = MbString::Concat(labelText_, text);
    valueText_ = text;
    if (MbString::Equals(old, valueText_) == 0) OsFlags::SetBit1(*this, 1);
}

void GeoMeasureFigure::DrawPinMark(PlotCanvas& canvas) {
    if (attachMode_ == kGeoAttachNone) GeoTextFigure::DrawPinMark(canvas);
}

MbString GeoMeasureFigure::PairValueText() const {
    MbString text = DisplayText();
    if (GeoAngleAttachment* a = Attachment(); a != nullptr) a->AdjustPairText(*this, text);
    return text;
}

bool GeoMeasureFigure::IsAngleMark() const {
    const GeoAngleAttachment* a = Attachment();
    return a != nullptr && a->IsAngleMark();
}

void GeoMeasureFigure::DragTo(const BcdPoint& start, const BcdPoint& end) {
    if (GeoAngleAttachment* a = Attachment(); a != nullptr) {
        a->TakeDrag(*this, start, end);
        return;
    }
    Transform(GeoMatrix3::Translation(BcdPointSub(end, start)));
}

bool GeoMeasureFigure::TakesLabelName() const {
    const GeoAngleAttachment* a = Attachment();
    return a == nullptr || a->TakesLabelName();
}

MbString GeoMeasureFigure::ValueText12() const {
    MbString text;
    if (GeoAngleAttachment* a = Attachment(); a != nullptr && a->ValueText(*this, 12, text)) return text;
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) return MbString();
    const GeoProp code = m->Property();
    if (m->IsNumeric()) {
        BcdValue v;
        m->Value(v, code);
        return v.BcdValToMbString(12);
    }
    if (m->IsPair()) {
        BcdPoint p;
        m->PairValue(p, code);
        return PairText(p, 12);
    }
    m->ValueText(text, code);
    return text;
}

void GeoMeasureFigure::AttachFigureList(FigureList& list) {
    auto* totals = dynamic_cast<GeoMeasureSelection*>(measurement_.Get());
    if (totals != nullptr && totals->Selection() == nullptr) totals->SetSelection(&list);
}

// --- the math text -----------------------------------------------------------

GeoMathTextFigure::GeoMathTextFigure(const BcdPoint& position, const RefHandle& box)
    : GeoTextFigure(position), box_(box) {}

GeoMathTextFigure::GeoMathTextFigure(const BcdPoint& position, const GeoTextFigure& figure)
    : GeoTextFigure(position), box_(MthTextBox::FromString(figure.DisplayText())) {}

void GeoMathTextFigure::Write(DataOutStream& out) {
    GeoTextFigure::Write(out);
    if (out.HasError()) return;
    if (auto* box = dynamic_cast<MthBox*>(box_.Raw()); box != nullptr) {
        box->Write(out);
        return;
    }
    RefHandle empty(MthTextBox::FromString(MbString()));
    if (auto* box = dynamic_cast<MthBox*>(empty.Raw()); box != nullptr) box->Write(out);
}

void GeoMathTextFigure::Read(DataInStream& in) {
    GeoTextFigure::Read(in);
    if (in.HasError()) return;
    box_ = RefHandle(MthTextBox::FromString(MbString()));
    RefHandle read = MthReadBoxChecked(in);
    if (in.HasError()) return;
    box_ = read;
}

void GeoMathTextFigure::Draw(PlotCanvas& canvas) {
    if (IsDefined() == 0 || !IsVisible()) return;
    auto* box = dynamic_cast<MthBox*>(box_.Raw());
    GuiContainer* target = canvas.Target();
    if (box == nullptr || target == nullptr) return;
    FollowPin(canvas);
    const GuiPoint at = canvas.WorldToPixel(Position());
    const GuiRect& client = target->Client();
    box->Layout(0);
    box->MoveTo(GuiPoint{GuiClamp16(at.x - client.left), GuiClamp16(at.y - client.top)});
    GuiContainerMathView view(*target);
    box->Draw(view, 0);
    box->MoveTo(at);
    textBox_ = PixelBox(canvas, box->Bounds());
}

GeoFigure* GeoMathTextFigure::CopyInto(FigureList& list) {
    if (CopyMemo() != nullptr) return CopyMemo();
    auto* copy = new GeoMathTextFigure(Position(), box_);
    FinishCopy(copy, list, true);
    return copy;
}

void GeoMathTextFigure::CopyFrom(const GeoTextFigure& other) {
    GeoTextFigure::CopyFrom(other);
    if (const auto* m = dynamic_cast<const GeoMathTextFigure*>(&other); m != nullptr) box_ = m->box_;
}

void GeoMathTextFigure::SaveValue() {
    undoBox_ = RefHandle();
    box_.DetachedCopy(undoBox_);
    GeoTextFigure::SaveValue();
}

void GeoMathTextFigure::SwapValue() {
    std::swap(box_, undoBox_);
    GeoTextFigure::SwapValue();
}

MbString GeoMathTextFigure::BoxText() const {
    const auto* box = dynamic_cast<const MthBox*>(box_.Raw());
    return box != nullptr ? box->GetLinearText(nullptr) : MbString();
}

}  // namespace tl
