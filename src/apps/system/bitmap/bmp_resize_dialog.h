// The bitmap editor's size question ("New Bitmap", "Resize Bitmap"): width
// and height from 1 to 1000, and a picture of that size must fit in memory.
#pragma once

#include <cstdint>

#include "os/dialogs/kit/gui_settings_dialog.h"

namespace tl {

class GuiValueField;

class BmpResizeDialog : public GuiSettingsDialog {
public:
    static constexpr int kMaxSide = 1000;
    static constexpr std::uint16_t kWidthId = 1;
    static constexpr std::uint16_t kHeightId = 2;
    BmpResizeDialog(const char* title, int width, int height);
    GuiValueField* WidthField() const { return width_; }
    GuiValueField* HeightField() const { return height_; }
    // Every row's check, then the memory check: 0 when OK may close.
    std::uint16_t CheckAll();

private:
    class SizeValidator : public GuiRowValidator {
    public:
        explicit SizeValidator(BmpResizeDialog* dialog) : dialog_(dialog) {}
        std::uint16_t ValidateRows() override;

    private:
        BmpResizeDialog* dialog_;
    };
    SizeValidator sizeValidator_{this};
    GuiValueField* width_ = nullptr;
    GuiValueField* height_ = nullptr;
};

// Runs the dialog; true with the new values when the user pressed OK.
// Replaceable so that tests answer it.
using BmpAskSizeFn = bool (*)(int titleId, int& width, int& height);
BmpAskSizeFn& BmpAskSizeHook();
bool BmpAskSize(int titleId, int& width, int& height);

}  // namespace tl
