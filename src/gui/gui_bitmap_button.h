// Buttons that show a picture: the framed bitmap button (also the tool-bar
// icon, type 30, with its edge) and the title bar's button that fires on pen
// down.
#pragma once

#include <cstdint>

#include "base/gui_bitmap.h"
#include "gui/gui_button.h"

namespace tl {

class GuiBitmapButton : public GuiButton {
public:
    // Flags word.
    static constexpr uint8_t kInvertPressed = 0x01;  // inverted picture on ink while pressed
    static constexpr uint8_t kLatched = 0x02;        // held pressed by the program

    // The caller gives the type code: 12, or 30 for a tool-bar icon.
    GuiBitmapButton(const GuiRect& frame, const GuiBitmap* bitmap, uint16_t id, uint16_t style,
                    uint8_t type, bool invert);
    // Type 12 at (x, y), the picture's size + 4 (4 x 4 without one).
    GuiBitmapButton(int x, int y, const GuiBitmap* bitmap, uint16_t id, uint16_t style,
                    bool invert);

    void DrawSelf(GuiScreen& screen) override;

    // Stores the picture (not owned); no redraw.
    virtual void SetBitmap(const GuiBitmap* bitmap) { bitmap_ = bitmap; }
    const GuiBitmap* Bitmap() const { return bitmap_; }
    uint8_t Flags() const { return flags_; }

    void SetLatched(bool on);
    // Pressed = on or latched; repaints when that changes the pressed bit.
    void SetPressedLook(bool on);

private:
    const GuiBitmap* bitmap_;
    uint8_t flags_ = 0;
};

// A title bar's bitmap button: enabled, inverted while pressed, and signalling
// on pen down.
class GuiTitleButton : public GuiBitmapButton {
public:
    GuiTitleButton(const GuiRect& frame, const GuiBitmap* bitmap, uint16_t id);
    uint16_t Message(GuiMessage& message) override;
};

}  // namespace tl
