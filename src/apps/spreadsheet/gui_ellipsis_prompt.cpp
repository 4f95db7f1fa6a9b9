#include "apps/spreadsheet/gui_ellipsis_prompt.h"

#include <algorithm>
#include <string>

#include "base/mb_char.h"
#include "gui/gui_font.h"
#include "gui/gui_screen.h"

namespace tl {

namespace {

const char kEllipsis[] = {char(0xEE), char(0x8F), 0};

// Bytes of the character at p: a lead byte and its partner are measured whole.
int CharBytes(const char* p) {
    return GuiIsLeadByte(std::uint8_t(p[0])) && p[1] != 0 ? 2 : 1;
}

}  // namespace

int GuiEllipsisPrompt::TextLeft(const GuiRect& box, int textWidth, std::uint16_t style) {
    const int width = box.right - box.left + 1;
    if ((style & GuiPromptStyle::kTextLeft) || textWidth > width) return box.left + 1;
    if (style & GuiPromptStyle::kTextRight) return box.right - textWidth - 1;
    return std::max(box.left + (width - textWidth) / 2, box.left + 1);
}

void GuiEllipsisPrompt::Place(const GuiRect& box) {
    frame_ = box;
    client_ = box;
}

void GuiEllipsisPrompt::DrawSelf(GuiScreen& screen) {
    Paint(screen, this);
}

void GuiEllipsisPrompt::Paint(GuiScreen& screen, GuiObject* onto) {
    const char* text = Text();
    if (text == nullptr || *text == 0) return;
    const GuiFont* font = Font();
    const GuiRect box = frame_;
    const int textWidth = GuiFontTextWidth(font, text);
    const int height = GuiFontTextHeight(font, text);
    const int y = box.top + (box.bottom - box.top + 1 - height) / 2;
    int x = TextLeft(box, textWidth, style_);
    const GuiPen pen{1, 0, 0};
    // Clipped to the box: the object's visible rectangle is narrowed for the
    // drawing and put back.
    const GuiRect saved = onto->Visible();
    GuiRect clip = saved;
    clip.IntersectWith(box);
    if (clip.IsEmpty()) return;
    onto->SetVisible(clip);
    const int ellipsisWidth = GuiFontTextWidth(font, kEllipsis);
    const int boxWidth = box.right - box.left + 1;
    const char* p = text;
    while (*p != 0) {
        const int n = CharBytes(p);
        const int w = GuiFontTextWidth(font, p, n);
        // The rest of the box must still hold this character and the glyph.
        if (x + w + ellipsisWidth > box.right + 1 && boxWidth >= ellipsisWidth) {
            // The rest drawn whole only when it fits: a text cut without the
            // glyph would hide that it goes on.
            const int rest = GuiFontTextWidth(font, p);
            if (x + rest <= box.right + 1) {
                screen.DrawText(onto, x, y, p, pen, font);
            } else {
                screen.DrawText(onto, box.right + 1 - ellipsisWidth, y, kEllipsis, pen, font);
            }
            break;
        }
        screen.DrawText(onto, x, y, p, pen, font, n);
        x += w;
        p += n;
    }
    onto->SetVisible(saved);
}

}  // namespace tl
