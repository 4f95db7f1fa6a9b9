// Push buttons: the button base, whose state lives in its style word, and the
// framed text button. A button reports itself to its parent with signal 8
// (pressed and released, or repeated while held).
#pragma once

#include <cstdint>

#include "gui/gui_object.h"
#include "gui/gui_text_holder.h"

namespace tl {

namespace GuiType {
constexpr uint8_t kButton = 5;
constexpr uint8_t kTextButton = 11;
constexpr uint8_t kBitmapButton = 12;
constexpr uint8_t kRadioButton = 14;
constexpr uint8_t kCheckBox = 15;
constexpr uint8_t kToolBarButton = 30;
}  // namespace GuiType

// Style bits of every button.
namespace GuiButtonStyle {
constexpr uint16_t kBorderless = 0x0001;
constexpr uint16_t kAutoRepeat = 0x0002;
constexpr uint16_t kPressed = 0x0004;  // radio buttons: selected; check boxes: checked
constexpr uint16_t kSignalOnDown = 0x0008;
constexpr uint16_t kTextRight = 0x0020;
constexpr uint16_t kTextLeft = 0x0040;
constexpr uint16_t kAlwaysPressed = 0x0100;
constexpr uint16_t kOwnText = 0x2000;
constexpr uint16_t kInvisible = 0x4000;
constexpr uint16_t kEnabled = 0x8000;
// The dialogs' OK, Cancel and other text buttons.
constexpr uint16_t kDialog = 0x8080;
}  // namespace GuiButtonStyle

class GuiButton : public GuiObject {
public:
    // The repeat timer: first after 18 ticks, then every 9.
    static constexpr uint16_t kRepeatTimer = 1;
    static constexpr int32_t kRepeatFirst = 18;
    static constexpr int32_t kRepeatPeriod = 9;

    GuiButton(const GuiRect& frame, uint16_t id, uint16_t style);
    // The frame is the derived class's to set.
    GuiButton(uint16_t id, uint16_t style) : GuiButton(GuiRect(), id, style) {}

    uint16_t Message(GuiMessage& message) override;
    // Enabling (0x8000) also makes the button take the pen.
    void SetStyle(uint16_t style) override;
    void DrawSelf(GuiScreen& screen) override { DrawButtonFrame(screen); }

    void Enable() { SetEnabled(true); }
    // The pressed look, as a greyed group box puts its buttons in.
    void SetPressed() { SetPressedBit(true); }
    void SetReleased() { SetPressedBit(false); }
    void Disable() { SetEnabled(false); }
    bool IsEnabled() const { return (style_ & GuiButtonStyle::kEnabled) != 0; }
    bool IsPressed() const { return (style_ & GuiButtonStyle::kPressed) != 0; }
    // Drawn pressed: pressed now, or always.
    bool LooksPressed() const {
        return (style_ & (GuiButtonStyle::kPressed | GuiButtonStyle::kAlwaysPressed)) != 0;
    }

protected:
    // The frame and background of the button's look; the client becomes the
    // area inside them. False when the button draws nothing (style 0x4000).
    bool DrawButtonFrame(GuiScreen& screen);
    // Sets or clears the pressed bit and repaints when that changes it.
    void SetPressedBit(bool on);

private:
    void SetEnabled(bool on);
    void StopRepeat();
};

// A framed text in font 3. Setting its text invalidates the client area; the
// caller redraws.
class GuiTextButton : public GuiButton {
public:
    static constexpr int kFont = 3;
    static constexpr int kMinWidth = 6;
    static constexpr int kMaxWidth = 147;

    GuiTextButton(const GuiRect& frame, const char* text, uint16_t id, uint16_t style);
    // (x, y) with the width clamped to 6..147 and the text's height.
    static GuiTextButton* GuiTextButtonSized(int x, int y, int width, const char* text, uint16_t id,
                                             uint16_t style);
    // (x, y) as wide as the text + 5, at most 147.
    static GuiTextButton* GuiTextButtonAt(int x, int y, const char* text, uint16_t id,
                                          uint16_t style);

    void DrawSelf(GuiScreen& screen) override;

    void SetText(const char* text);
    const char* Text() const { return text_.Text(); }
    const GuiTextHolder& Holder() const { return text_; }

protected:
    GuiTextHolder& TextHolder() { return text_; }

private:
    GuiTextHolder text_;
};

}  // namespace tl
