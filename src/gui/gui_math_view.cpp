#include "gui/gui_math_view.h"

#include "gui/gui_container.h"

namespace tl {

void GuiContainerMathView::DrawText(GuiPoint point, const MbString& text, const GuiFont* font,
                                    int byteCount) {
    container_.DrawTextAtLength(ToTarget(point), text, font, byteCount);
}

void GuiContainerMathView::DrawTextAt(GuiPoint point, const MbString& text, const GuiFont* font) {
    container_.DrawTextAt(ToTarget(point), text, font);
}

void GuiContainerMathView::DrawLineBetween(GuiPoint a, GuiPoint b) {
    container_.DrawLineBetween(ToTarget(a), ToTarget(b));
}

void GuiContainerMathView::FrameRect(const GuiRect& rect) {
    const GuiPoint lt = ToTarget({rect.left, rect.top});
    const GuiPoint rb = ToTarget({rect.right, rect.bottom});
    const std::uint8_t width = container_.LineWidth();
    container_.SetLineWidth(1);
    container_.DrawRectStyled(GuiRect(lt.x, lt.y, rb.x, rb.y));
    container_.SetLineWidth(width);
}

void GuiContainerMathView::SetPixel(int x, int y) {
    const GuiPoint p = ToTarget({GuiClamp16(x), GuiClamp16(y)});
    container_.PutPixelAt(p.x, p.y);
}

void GuiContainerMathView::InvertBox(const GuiRect& rect, int /*style*/) {
    const GuiPoint lt = ToTarget({rect.left, rect.top});
    const GuiPoint rb = ToTarget({rect.right, rect.bottom});
    container_.InvertBox(GuiRect(lt.x, lt.y, rb.x, rb.y), false);
}

std::uint16_t GuiContainerMathView::TranslateKey(GuiMessage& message) {
    return container_.TranslateKey(message);
}

}  // namespace tl
