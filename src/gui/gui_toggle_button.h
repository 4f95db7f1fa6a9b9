// Buttons that hold a state. Radio buttons and check boxes: a glyph and a
// text whose state is the button's pressed bit; radio buttons of one parent
// form one group. The toggle button: a picture that latches on and off.
#pragma once

#include <cstdint>

#include "base/gui_bitmap.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"

namespace tl {

// What the two share: the text, the face and the pen and EXE handling.
class GuiMarkButton : public GuiButton {
public:
    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    const char* Text() const { return text_.Text(); }
    bool IsOn() const { return IsPressed(); }

protected:
    GuiMarkButton(const GuiRect& frame, const char* text, uint16_t id, uint16_t style, uint8_t type,
                  int font, uint16_t mask);
    // The pen released over it or EXE: a radio button selects itself, a check
    // box toggles.
    virtual void Choose() = 0;
    virtual const GuiBitmap& Glyph() const = 0;
    // Sets or clears the state bit; when shown, repaints and posts the signal
    // of the new state.
    void ChangeState(bool on, unsigned onSignal, unsigned offSignal);

    GuiTextHolder text_;
};

class GuiRadioButton : public GuiMarkButton {
public:
    static constexpr int kFont = 4;

    GuiRadioButton(const GuiRect& frame, const char* text, uint16_t id, uint16_t style);
    static GuiRadioButton* GuiRadioButtonAt(int x, int y, const char* text, uint16_t id,
                                            uint16_t style);

    // Selecting deselects every other radio button of the parent (signal 11;
    // 12 on deselecting, which the default mask holds back).
    virtual void Select(bool on);
    virtual bool IsSelected() const { return IsOn(); }

protected:
    void Choose() override { Select(true); }
    const GuiBitmap& Glyph() const override;
};

class GuiCheckBox : public GuiMarkButton {
public:
    static constexpr int kFont = 5;

    GuiCheckBox(const GuiRect& frame, const char* text, uint16_t id, uint16_t style);
    static GuiCheckBox* GuiCheckBoxAt(int x, int y, const char* text, uint16_t id, uint16_t style);

    // Signal 9 when it becomes checked, 10 when unchecked.
    virtual void SetChecked(bool on);
    virtual bool IsChecked() const { return IsOn(); }

protected:
    void Choose() override { SetChecked(!IsChecked()); }
    const GuiBitmap& Glyph() const override;
};

// Each release of the pen latches it or lets it go: signal 9 when it latches,
// 10 when it lets go (after the bitmap button's own signal 8).
class GuiToggleButton : public GuiBitmapButton {
public:
    GuiToggleButton(const GuiRect& frame, const GuiBitmap* bitmap, uint16_t id, uint16_t style);

    uint16_t Message(GuiMessage& message) override;
    bool IsLatched() const { return (Flags() & kLatched) != 0; }
};

}  // namespace tl
