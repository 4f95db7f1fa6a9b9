#include "gui/gui_toggle_button.h"

#include <algorithm>

#include "gui/gui_edit_keys.h"
#include "gui/gui_font_table.h"
#include "gui/gui_glyphs.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr uint16_t kExeKey = GuiEditKeys::Key::kEnter;

}  // namespace

// ---- GuiMarkButton ----

GuiMarkButton::GuiMarkButton(const GuiRect& frame, const char* text, uint16_t id, uint16_t style,
                             uint8_t type, int font, uint16_t mask)
    : GuiButton(frame, id, style), text_(text, (style & GuiButtonStyle::kOwnText) != 0, font) {
    type_ = type;
    signalMask_ = mask;
}

void GuiMarkButton::ChangeState(bool on, unsigned onSignal, unsigned offSignal) {
    style_ = on ? uint16_t(style_ | GuiButtonStyle::kPressed)
                : uint16_t(style_ & ~GuiButtonStyle::kPressed);
    if (!IsShown()) return;
    GuiRepaint(this);
    SignalIfEnabled(on ? onSignal : offSignal);
}

uint16_t GuiMarkButton::Message(GuiMessage& m) {
    switch (m.type) {
        case GuiMsg::kPenDown:
            if (IsEnabled()) GuiPushModal(this);
            return 0;
        case GuiMsg::kPenUp:
            if (HasStatus(GuiStatus::kModal)) {
                if (frame_.Contains(m.Point())) Choose();
                GuiPopModal(this);
            }
            return 0;
        case GuiMsg::kKey:
            if (m.data == kExeKey && IsEnabled()) {
                Choose();
                return 0;
            }
            return GuiObject::Message(m);
        case GuiMsg::kKey2:
            if (m.data == kExeKey) return 0;
            return GuiButton::Message(m);
        case GuiMsg::kPenMove:
        case GuiMsg::kPointerLeave:
            return 0;
        default:
            return GuiButton::Message(m);
    }
}

void GuiMarkButton::DrawSelf(GuiScreen& s) {
    client_ = frame_;
    if (style_ & GuiButtonStyle::kInvisible) return;
    GuiPaintRect(s, this, frame_, colors_[0], colors_[0], 0);
    const GuiBitmap& glyph = Glyph();
    const int middle = (frame_.top + frame_.bottom) / 2;
    s.DrawBitmap(this, frame_.left, middle - kGuiMarkGlyphHeight / 2, &glyph, 0, kGuiModeCopy);
    const char* text = text_.Text();
    if (!text) return;
    const GuiFont* font = text_.GetFont();
    const int x = frame_.left + glyph.width + 2;
    s.DrawText(this, x, middle - GuiFontTextHeight(font, text) / 2, text,
               GuiPen{colors_[2], colors_[0], GuiPen::kFilled}, font);
    if (!IsEnabled()) {
        GuiPaintLine(s, this, x, middle, x + GuiFontTextWidth(font, text) - 2, middle, colors_[2]);
    }
}

// ---- GuiRadioButton ----

GuiRadioButton::GuiRadioButton(const GuiRect& frame, const char* text, uint16_t id, uint16_t style)
    : GuiMarkButton(frame, text, id, style, GuiType::kRadioButton, kFont, 1u << 11) {}

GuiRadioButton* GuiRadioButton::GuiRadioButtonAt(int x, int y, const char* text, uint16_t id,
                                                 uint16_t style) {
    const int height = std::max<int>(GuiFontHeight(kFont), kGuiMarkGlyphHeight) + 4;
    const int right = text && *text ? x + GuiTextWidth(text, kFont) + 11 : x + 7;
    return new GuiRadioButton(GuiRect(int16_t(x), int16_t(y), int16_t(right), int16_t(y + height)),
                              text, id, style);
}

void GuiRadioButton::Select(bool on) {
    if (on == IsSelected()) return;
    if (on && parent_) {
        for (GuiObject* c = parent_->FirstChild(); c; c = c->NextSibling()) {
            if (c != this && c->TypeCode() == GuiType::kRadioButton)
                static_cast<GuiRadioButton*>(c)->Select(false);
        }
    }
    ChangeState(on, 11, 12);
}

const GuiBitmap& GuiRadioButton::Glyph() const {
    return GuiCircleGlyph(IsSelected(), IsEnabled());
}

// ---- GuiCheckBox ----

GuiCheckBox::GuiCheckBox(const GuiRect& frame, const char* text, uint16_t id, uint16_t style)
    : GuiMarkButton(frame, text, id, style, GuiType::kCheckBox, kFont, (1u << 9) | (1u << 10)) {}

GuiCheckBox* GuiCheckBox::GuiCheckBoxAt(int x, int y, const char* text, uint16_t id,
                                        uint16_t style) {
    GuiRect frame(int16_t(x), int16_t(y), int16_t(x + 3), int16_t(y + 3));
    if (text && *text) {
        frame.right = int16_t(x + GuiTextWidth(text, kFont) + 12);
        frame.bottom = int16_t(y + 11);
    }
    return new GuiCheckBox(frame, text, id, style);
}

void GuiCheckBox::SetChecked(bool on) {
    if (on == IsChecked()) return;
    ChangeState(on, 9, 10);
}

const GuiBitmap& GuiCheckBox::Glyph() const {
    return GuiCheckBoxGlyph(IsChecked(), IsEnabled());
}

// ---- GuiToggleButton ----

GuiToggleButton::GuiToggleButton(const GuiRect& frame, const GuiBitmap* bitmap, uint16_t id,
                                 uint16_t style)
    : GuiBitmapButton(frame, bitmap, id, style, GuiType::kBitmapButton, true) {}

uint16_t GuiToggleButton::Message(GuiMessage& m) {
    if (m.type != GuiMsg::kPenUp) return GuiBitmapButton::Message(m);
    GuiScreen* s = GuiGetScreen();
    if (s) s->BeginDraw(this);
    SetLatched(!IsLatched());
    GuiBitmapButton::Message(m);
    if (IsLatched()) {
        style_ |= GuiButtonStyle::kPressed;
        GuiRepaint(this);
        SendSignal(9);
    } else {
        SendSignal(10);
    }
    if (s) s->EndDraw();
    return 0;
}

}  // namespace tl
