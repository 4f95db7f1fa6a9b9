#include "apps/system/bitmap/bmp_resize_dialog.h"

#include "apps/system/bitmap/bmp_state.h"
#include "base/base_state.h"
#include "gui/gui_free_memory.h"
#include "gui/gui_window.h"
#include "os/dialogs/kit/gui_row_fields.h"

namespace tl {

namespace {

constexpr int kWidthPrompt = 1690;
constexpr int kHeightPrompt = 1691;
constexpr int kFieldWidth = 60;
constexpr std::uint16_t kLowMemory = 134;

const char* Text(int id, const char* fallback) {
    const char* (*get)(std::uint16_t) = BaseGlobals().os.getMessage;
    const char* text = get ? get(std::uint16_t(id)) : nullptr;
    return text && text[0] ? text : fallback;
}

GuiValueField* SizeField(int value, std::uint16_t id) {
    GuiValueField* field = GuiValueField::GuiValueFieldEmpty(kFieldWidth, value, id);
    field->SetRangeInts(1, BmpResizeDialog::kMaxSide);
    return field;
}

}  // namespace

BmpResizeDialog::BmpResizeDialog(const char* title, int width, int height)
    : GuiSettingsDialog(0, 0, title, 0) {
    width_ = SizeField(width, kWidthId);
    height_ = SizeField(height, kHeightId);
    Rows()->AddRowById(kWidthPrompt, width_, 0);
    Rows()->AddRowById(kHeightPrompt, height_, 0);
    Rows()->AttachWithButtonsFocus();
    sizeValidator_.SetOwner(Rows());
    Rows()->Validator().SetChained(&sizeValidator_);
}

std::uint16_t BmpResizeDialog::SizeValidator::ValidateRows() {
    if (const std::uint16_t code = GuiRowValidator::ValidateRows()) return code;
    const std::int32_t w = dialog_->width_->GetValue(), h = dialog_->height_->GetValue();
    const std::uint32_t bytes = std::uint32_t(h) * std::uint32_t((w + 7) / 8) + kGuiBitmapSpareBytes;
    if (!GuiCheckFreeMemory(bytes, 1)) return kLowMemory;
    return 0;
}

std::uint16_t BmpResizeDialog::CheckAll() {
    return sizeValidator_.ValidateRows();
}

BmpAskSizeFn& BmpAskSizeHook() {
    return BmpGlobals().askSize;
}

bool BmpAskSize(int titleId, int& width, int& height) {
    if (BmpAskSizeHook()) return BmpAskSizeHook()(titleId, width, height);
    const char* title = Text(titleId, titleId == 1694 ? "New Bitmap" : "Resize Bitmap");
    auto* dialog = new BmpResizeDialog(title, width, height);
    const std::uint16_t result = dialog->Execute(true, false);
    const bool ok = result == GuiButtonId::kOk;
    if (ok) {
        width = dialog->WidthField()->GetValue();
        height = dialog->HeightField()->GetValue();
    }
    delete dialog;
    return ok;
}

}  // namespace tl
