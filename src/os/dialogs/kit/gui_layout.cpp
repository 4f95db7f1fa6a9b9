#include "os/dialogs/kit/gui_layout.h"

#include <algorithm>

#include "gui/gui_object.h"

namespace tl {

namespace {

std::int16_t Clamp16(std::int32_t v) {
    return std::int16_t(std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX));
}

// One axis of GuiLayoutAlign: the new low edge of a span of the given length.
std::int32_t AlignedStart(int code, std::int32_t boxLow, std::int32_t boxHigh,
                          std::int32_t length) {
    if (code == 1) return boxHigh - length + 1;
    if (code == 2) return boxLow + (boxHigh - boxLow + 1 - length) / 2;
    return boxLow;
}

}  // namespace

GuiRect GuiLayoutAlign(const GuiRect& box, const GuiRect& rect, int horizontal, int vertical) {
    const std::int32_t w = rect.Width(), h = rect.Height();
    const std::int32_t x = AlignedStart(horizontal, box.left, box.right, w);
    const std::int32_t y = AlignedStart(vertical, box.top, box.bottom, h);
    return GuiRect(Clamp16(x), Clamp16(y), Clamp16(x + w - 1), Clamp16(y + h - 1));
}

GuiLayoutWidget::GuiLayoutWidget(GuiObject* object)
    : GuiLayoutItem(object ? object->Frame() : GuiRect()), object_(object) {}

void GuiLayoutWidget::Apply() {
    if (!object_) return;
    object_->Resize(GuiLayoutAlign(Assigned(), object_->Frame(), HorizontalCode(), VerticalCode()));
}

void GuiLayoutBox::Apply() {
    Share();
    Place();
    GuiLayoutApplyVisitor apply;
    apply.VisitAll(*this);
}

void GuiLayoutMeasure::Visit(GuiLayoutItem& item) {
    const GuiRect& n = item.Natural();
    if (item.IsFixed()) {
        fixedWidth = std::int16_t(fixedWidth + n.Width());
        fixedHeight = std::int16_t(fixedHeight + n.Height());
    } else {
        otherWidth = std::int16_t(otherWidth + n.Width());
        otherHeight = std::int16_t(otherHeight + n.Height());
    }
}

void GuiLayoutShare::Visit(GuiLayoutItem& item) {
    if (item.IsFixed()) return;
    GuiRect r = item.Natural();
    // Nothing to share in proportion to: the items keep their widths.
    if (total_ != 0) r.right = Clamp16(r.left + std::int32_t(r.Width()) * free_ / total_);
    item.SetAssigned(r);
}

void GuiLayoutRow::Share() {
    GuiLayoutMeasure measure;
    measure.VisitAll(*this);
    const std::int32_t count = std::int32_t(Items().size());
    const std::int32_t free =
        std::int32_t(Assigned().Width()) - measure.fixedWidth - std::int32_t(Gap()) * (count + 1);
    GuiLayoutShare share(measure.otherWidth, free);
    share.VisitAll(*this);
}

void GuiLayoutRow::Place() {
    GuiLayoutPlacer placer(Assigned(), Gap(), false);
    placer.VisitAll(*this);
}

void GuiLayoutColumn::Place() {
    GuiLayoutPlacer placer(Assigned(), Gap(), true);
    placer.VisitAll(*this);
}

GuiLayoutPlacer::GuiLayoutPlacer(const GuiRect& box, std::uint8_t gap, bool vertical)
    : gap_(gap), vertical_(vertical) {
    cursor_.Set(box.left, box.top);
    limit_.Set(box.right, box.bottom);
    if (vertical_)
        cursor_.y = std::min<std::int16_t>(limit_.y, Clamp16(cursor_.y + gap_));
    else
        cursor_.x = std::min<std::int16_t>(limit_.x, Clamp16(cursor_.x + gap_));
}

void GuiLayoutPlacer::Visit(GuiLayoutItem& item) {
    GuiRect r = item.Assigned();
    r.MoveTo(cursor_.x, cursor_.y);
    item.SetAssigned(r);
    Advance(r);
}

void GuiLayoutPlacer::Advance(const GuiRect& placed) {
    if (vertical_)
        cursor_.y = std::min<std::int16_t>(limit_.y, Clamp16(std::int32_t(placed.bottom) + gap_));
    else
        cursor_.x = std::min<std::int16_t>(limit_.x, Clamp16(std::int32_t(placed.right) + gap_));
}

}  // namespace tl
