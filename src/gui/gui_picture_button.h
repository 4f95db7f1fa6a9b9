// GuiPictureButton: a text button that shows a picture in place of its
// caption when it has one. It never takes the focus and stays in the topmost
// group; with neither caption nor picture it is not drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "base/gui_bitmap.h"
#include "gui/gui_button.h"

namespace tl {

class GuiPictureButton : public GuiTextButton {
public:
    static constexpr int kFont = 20;

    // Keeps its own copy of the caption (null: none).
    GuiPictureButton(const GuiRect& frame, const char* text, uint16_t id, uint16_t style);

    void DrawSelf(GuiScreen& screen) override;

    // Replaces the caption copy.
    void SetText(const char* text);
    // The picture is not owned and must outlive the button (null: none).
    void SetPicture(const GuiBitmap* picture);
    const char* Caption() const { return caption_.get(); }
    const GuiBitmap* Picture() const { return picture_; }

private:
    // Not drawn while there is nothing to show; drawn again once there is.
    void UpdateVisibility();

    std::unique_ptr<char[]> caption_;
    const GuiBitmap* picture_ = nullptr;
};

}  // namespace tl
