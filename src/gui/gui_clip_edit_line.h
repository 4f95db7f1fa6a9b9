// The extended edit line with two small picture buttons at its right end: the
// upper one copies the selection to the clipboard text, the lower one pastes
// at the cursor (both repeat while held). The line is one row of 16 pixels.
#pragma once

#include <cstdint>

#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_line_ex.h"

namespace tl {

class GuiClipEditLine : public GuiEditLineEx {
public:
    static constexpr uint16_t kCopyButtonId = 1027;
    static constexpr uint16_t kPasteButtonId = 1028;
    static constexpr uint16_t kButtonStyle = 0x8002;  // enabled, auto-repeat
    static constexpr int kHeight = 16;

    GuiClipEditLine(const GuiRect& frame, const char* text, uint16_t id, uint16_t style,
                    int maxLength);

    uint16_t Message(GuiMessage& message) override;
    // The outlined frame and text box around the edit line's own drawing.
    void Draw() override;
    // A button taken out (or deleted) is forgotten; the line goes on without it.
    GuiObject* Remove(GuiObject* child, bool redraw) override;

    // The two buttons, placed by Layout.
    void AddButtons();
    // One row high, the buttons at the right end, the text left of them.
    void Layout();

    GuiBitmapButton* CopyButton() const { return copy_; }
    GuiBitmapButton* PasteButton() const { return paste_; }

private:
    GuiBitmapButton* MakeButton(const GuiBitmap* picture, uint16_t id);

    GuiBitmapButton* copy_ = nullptr;
    GuiBitmapButton* paste_ = nullptr;
};

// The 10 x 7 arrows of the two buttons.
const GuiBitmap& GuiClipCopyPicture();
const GuiBitmap& GuiClipPastePicture();

}  // namespace tl
