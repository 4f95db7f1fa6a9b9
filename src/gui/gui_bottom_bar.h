// GuiBottomBar: the status line at the bottom of an application window, a
// row of prompt fields in one font. It is the window's bottom decoration
// (GuiBarWindow::AddDecoration); a window that can be resized by its frame
// shows a size grip at the bar's right end.
#pragma once

#include <cstdint>

#include "gui/gui_object.h"

namespace tl {

struct GuiFont;
class GuiPrompt;

class GuiBottomBar : public GuiObject {
public:
    static constexpr int kDefaultFont = 6;
    static constexpr uint16_t kFieldStyle = 0x2041;  // own text, left-aligned, filled
    static constexpr int kFieldGap = 3;
    // Left free at the right of the parent, for the application's use.
    static constexpr int kRightSpace = 28;
    static constexpr int kGripWidth = 13;
    static constexpr int kGripHeight = 12;

    GuiBottomBar();

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    // The fields, then the size grip over them.
    void DrawChildren() override;

    // ---- virtual operations, in slot order ----
    // Ignored for null. Keeps the bottom edge; the parent's client area and
    // layout follow the new height.
    virtual void SetFont(const GuiFont* font);
    // A field of the width right of the others, as high as the bar.
    virtual GuiPrompt* AddField(int width, uint16_t id, const char* text);
    // Sets and redraws the field's text; nothing for an unknown id.
    virtual void SetFieldText(uint16_t id, const char* text);
    // Along the bottom of the parent's frame; the last field reaches the end.
    virtual void Place();

    GuiPrompt* FindField(uint16_t id) const;
    GuiPrompt* LastField() const { return last_; }
    const GuiFont* Font() const { return font_; }
    // The parent can be resized by its frame, so the bar ends in a size grip.
    bool HasSizeGrip() const;

private:
    void DrawSizeGrip(GuiScreen& screen);

    const GuiFont* font_;
    GuiPrompt* last_ = nullptr;
};

}  // namespace tl
