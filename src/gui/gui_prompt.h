// GuiPrompt: the toolkit's static text, a labelled rectangle. Captions in
// dialogs, the fields of a bottom bar and the lines of list boxes are
// prompts. Only a selectable prompt takes the pen; a focused one shows its
// text inverted.
#pragma once

#include <cstdint>

#include "gui/gui_object.h"
#include "gui/gui_text_holder.h"

namespace tl {

namespace GuiType {
constexpr uint8_t kPrompt = 17;
}  // namespace GuiType

namespace GuiPromptStyle {
constexpr uint16_t kTextRight = 0x0020;
constexpr uint16_t kTextLeft = 0x0040;
constexpr uint16_t kOwnText = 0x2000;
// No background of its own with border style 1, colours from the parent, and
// no redraw on focus changes.
constexpr uint16_t kTransparent = 0x4000;
constexpr uint16_t kSelectable = 0x8000;
}  // namespace GuiPromptStyle

class GuiPrompt : public GuiObject {
public:
    static constexpr int kDefaultFont = 6;

    GuiPrompt(const GuiRect& rect, const char* text, uint16_t id, uint16_t style);
    // At (x, y), width + 1 columns and as high as "A" in the font (font 6 for
    // null), with room for a thin or thick border.
    static GuiPrompt* GuiPromptSized(int x, int y, int width, const char* text, uint16_t id,
                                     uint16_t style, const GuiFont* font);
    // At (x, y), as large as the text; without a text an empty frame at the point.
    static GuiPrompt* GuiPromptAt(int x, int y, const char* text, uint16_t id, uint16_t style,
                                  const GuiFont* font);

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;

    // Each invalidates what it changes while the prompt is shown; the caller
    // redraws.
    void SetText(const char* text) { text_.SetText(text); }
    void SetFont(const GuiFont* font) { text_.SetFont(font); }
    const char* Text() const { return text_.Text(); }
    const GuiFont* Font() const { return text_.GetFont(); }

private:
    class PromptText : public GuiTextHolder {
    public:
        PromptText(GuiPrompt* owner, const char* text, bool copy)
            : GuiTextHolder(text, copy, kDefaultFont), owner_(owner) {}
        void SetText(const char* text) override;
        void SetFont(const GuiFont* font) override;

    private:
        GuiPrompt* owner_;
    };

    PromptText text_;
};

}  // namespace tl
