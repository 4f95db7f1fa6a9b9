// Clipped text drawing and measuring.
#include <algorithm>

#include "gui/gui_display.h"
#include "gui/gui_font.h"

namespace tl {

uint16_t GuiDisplay::TextWidth(const char* text, const GuiFont* font, int count) const {
    return GuiFontTextWidth(font, text, count);
}

uint16_t GuiDisplay::TextHeight(const char* text, const GuiFont* font) const {
    return GuiFontTextHeight(font, text);
}

void GuiDisplay::DrawText(GuiObject* object, int x, int y, const char* text, const GuiPen& pen,
                          const GuiFont* font, int count) {
    if (!text) return;
    // The box's far corner is held to the coordinate range.
    constexpr int kLast = 0x7FFF;
    const GuiRect box(int16_t(x), int16_t(y),
                      int16_t(std::min(x + TextWidth(text, font, count) - 1, kLast)),
                      int16_t(std::min(y + TextHeight(text, font) - 1, kLast)));
    auto raw = [&](const GuiRect& clip) { TextRaw(x, y, text, pen, font, count, clip); };
    if (!object) {
        const GuiRect clip = GuiRect::Intersection(box, bitmapTarget_);
        if (IsRedirected() && !clip.IsEmpty()) raw(clip);
        return;
    }
    DrawThroughViewports(object, box, true, raw);
}

}  // namespace tl
