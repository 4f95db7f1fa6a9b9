#include "gui/gui_prompt.h"

#include "gui/gui_font_table.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

using namespace GuiPromptStyle;

constexpr uint16_t kSelectableStatus = GuiStatus::kWindow;
constexpr uint16_t kSelectableSignals = 0x0002;
constexpr uint16_t kInertStatus = GuiStatus::kTakesPen | GuiStatus::kCanFocus;

// Extra rows a border needs below the text.
int BorderRows(uint16_t style) {
    switch (style & GuiBorder::kMask) {
        case GuiBorder::kThin:
            return 2;
        case GuiBorder::kThick:
            return 10;
        default:
            return 0;
    }
}

const GuiFont* FontOrDefault(const GuiFont* font) {
    return font ? font : GuiGetFont(GuiPrompt::kDefaultFont);
}

// Halves rounding down, also below zero.
int FloorHalf(int n) {
    return n >= 0 ? n / 2 : -((1 - n) / 2);
}

}  // namespace

void GuiPrompt::PromptText::SetText(const char* text) {
    GuiTextHolder::SetText(text);
    if (owner_->IsShown()) owner_->InvalidateClient();
}

void GuiPrompt::PromptText::SetFont(const GuiFont* font) {
    GuiTextHolder::SetFont(font);
    if (owner_->IsShown()) {
        if (GuiScreen* s = GuiGetScreen()) s->Invalidate(owner_->Frame());
    }
}

GuiPrompt::GuiPrompt(const GuiRect& rect, const char* text, uint16_t id, uint16_t style)
    : GuiObject(rect, id, style), text_(this, text, (style & kOwnText) != 0) {
    type_ = GuiType::kPrompt;
    colors_[0] = 0;
    colors_[1] = 1;
    colors_[2] = 1;
    colors_[3] = 0;
    InitClient();
    if (style & kSelectable) {
        status_ |= kSelectableStatus;
        signalMask_ = kSelectableSignals;
    } else {
        status_ &= uint16_t(~kInertStatus);
    }
}

GuiPrompt* GuiPrompt::GuiPromptSized(int x, int y, int width, const char* text, uint16_t id,
                                     uint16_t style, const GuiFont* font) {
    font = FontOrDefault(font);
    const int height = GuiFontTextHeight(font, "A");
    const GuiRect r(int16_t(x), int16_t(y), int16_t(x + width),
                    int16_t(y + height - 1 + BorderRows(style)));
    auto* prompt = new GuiPrompt(r, text, id, style);
    prompt->SetFont(font);
    return prompt;
}

GuiPrompt* GuiPrompt::GuiPromptAt(int x, int y, const char* text, uint16_t id, uint16_t style,
                                  const GuiFont* font) {
    font = FontOrDefault(font);
    GuiRect r{int16_t(x), int16_t(y), int16_t(x), int16_t(y)};
    if (text) {
        r.right = int16_t(x + GuiFontTextWidth(font, text) + 2);
        r.bottom = int16_t(y + GuiFontTextHeight(font, text) - 1 + BorderRows(style));
    }
    auto* prompt = new GuiPrompt(r, text, id, style);
    prompt->SetFont(font);
    return prompt;
}

void GuiPrompt::DrawSelf(GuiScreen& s) {
    if (!parent_) return;
    const bool focused = HasStatus(GuiStatus::kInFocusChain);
    const bool transparent = (style_ & kTransparent) != 0;
    const uint8_t ink = focused ? colors_[3] : colors_[2];
    const GuiObject* back = transparent ? parent_ : this;
    const uint8_t paper = focused ? back->Color(2) : back->Color(0);
    if (!(transparent && (style_ & GuiBorder::kMask) == GuiBorder::kPlainFrame))
        DrawFrameRect(paper);

    const char* text = text_.Text();
    if (!text) return;
    const GuiFont* font = text_.GetFont();
    const GuiRect& c = client_;
    const int width = GuiFontTextWidth(font, text);
    const int height = GuiFontTextHeight(font, text);
    const int y = c.top + FloorHalf(c.Height() - height);
    int x = c.left + FloorHalf(c.Width() - width);
    if (style_ & kTextLeft) {
        x = c.left + 1;
    } else if (style_ & kTextRight) {
        x = c.right - width - 1;
    }
    const GuiRect saved = visible_;
    visible_.IntersectWith(c);
    if (!visible_.IsEmpty()) s.DrawText(this, x, y, text, GuiPen{ink, paper, GuiPen::kFilled}, font);
    visible_ = saved;
}

uint16_t GuiPrompt::Message(GuiMessage& m) {
    if (m.type != GuiMsg::kGainFocus && m.type != GuiMsg::kLoseFocus)
        return GuiObject::Message(m);
    const uint16_t answer = GuiObject::Message(m);
    // The inverted look follows the focus.
    if (!(style_ & kTransparent)) GuiRepaint(this);
    return answer;
}

}  // namespace tl
