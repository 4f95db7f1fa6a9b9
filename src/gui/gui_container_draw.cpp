// The container's drawing operations, in client coordinates, and the drawing
// helpers without object state.
#include <algorithm>
#include <vector>

#include "gui/gui_container.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr int kDefaultTextFont = 18;
constexpr GuiPen kInk{1, 1, 0};
// The exclusive-or segments' pen; a line draws in the outline colour only.
constexpr GuiPen kXorInk{1, 1, 4};

const GuiFont* FontOrDefault(const GuiFont* font) {
    return font ? font : GuiGetFont(kDefaultTextFont);
}

// The client-relative box of two points grown by n on every side.
GuiRect BoxAround(int x0, int y0, int x1, int y1, int n) {
    GuiRect r;
    r.SetSaturated(std::min(x0, x1) - n, std::min(y0, y1) - n, std::max(x0, x1) + n,
                   std::max(y0, y1) + n);
    return r;
}

// A drawing sequence is open (someone else invalidated what it draws).
bool OpenSequence() {
    const GuiScreen* s = GuiGetScreen();
    return s && s->NestingCount() > 0;
}

}  // namespace

template <typename Paint>
void GuiContainer::DrawOver(const GuiRect& area, bool inSequence, Paint paint) {
    GuiScreen* s = GuiGetScreen();
    if (!s) return;
    if (inSequence) {
        paint(*s);
        return;
    }
    GuiRect r;
    r.SetSaturated(area.left + client_.left, area.top + client_.top, area.right + client_.left,
                   area.bottom + client_.top);
    s->BeginDraw(this);
    s->Invalidate(r);
    paint(*s);
    s->EndDraw();
}

void GuiContainer::DrawLineStyled(const GuiSegment& g) {
    const int width = lineWidth_;
    const int mode = drawMode_;
    DrawOver(BoxAround(g.x0, g.y0, g.x1, g.y1, width), OpenSequence(),
             [&](GuiScreen&) { DrawLineRelative(g.x0, g.y0, g.x1, g.y1, kInk, width, mode); });
}

void GuiContainer::DrawLineBetween(GuiPoint a, GuiPoint b) {
    GuiSegment g;
    g.x0 = a.x;
    g.y0 = a.y;
    g.x1 = b.x;
    g.y1 = b.y;
    DrawLineStyled(g);
}

void GuiContainer::DrawSegment(const GuiSegment& g, bool direct) {
    DrawOver(BoxAround(g.x0, g.y0, g.x1, g.y1, 0), direct, [&](GuiScreen&) {
        DrawLineRelative(g.x0, g.y0, g.x1, g.y1, kXorInk, 1, kGuiModeXor);
    });
}

void GuiContainer::DrawCross(GuiPoint p) {
    GuiSegment across;
    across.x0 = GuiClamp16(p.x - 2);
    across.y0 = p.y;
    across.x1 = GuiClamp16(p.x + 2);
    across.y1 = p.y;
    GuiSegment down;
    down.x0 = p.x;
    down.y0 = GuiClamp16(p.y - 2);
    down.x1 = p.x;
    down.y1 = GuiClamp16(p.y + 2);
    DrawSegment(across, false);
    DrawSegment(down, false);
}

void GuiContainer::InvertBox(const GuiRect& rect, bool inSequence) {
    DrawOver(rect, inSequence, [&](GuiScreen&) {
        DrawRectRelative(rect, GuiPen{0, 0, 1}, 0, kGuiModeInvert);
    });
}

void GuiContainer::InvertSquare(GuiPoint p, bool inSequence, int half) {
    const GuiRect square = BoxAround(p.x - half, p.y - half, p.x + half, p.y + half, 0);
    DrawOver(square, inSequence, [&](GuiScreen& s) {
        GuiRect r = square;
        r.Shift(client_.left, client_.top);
        s.DrawRectangle(this, r, GuiPen{1, 1, 1}, 1, kGuiModeInvert);
    });
}

void GuiContainer::DrawRectStyled(const GuiRect& rect) {
    const int width = lineWidth_;
    DrawOver(BoxAround(rect.left, rect.top, rect.right, rect.bottom, width), OpenSequence(),
             [&](GuiScreen&) { DrawRectRelative(rect, kInk, width, kGuiModeCopy); });
}

void GuiContainer::DrawPolygonStyled(std::span<const uint32_t> points) {
    if (points.empty()) return;
    std::vector<uint32_t> onScreen;
    onScreen.reserve(points.size());
    GuiRect bounds(GuiPackedX(points[0]), GuiPackedY(points[0]), GuiPackedX(points[0]),
                   GuiPackedY(points[0]));
    for (uint32_t p : points) {
        const int x = GuiPackedX(p), y = GuiPackedY(p);
        bounds.UnionWith(GuiRect(int16_t(x), int16_t(y), int16_t(x), int16_t(y)));
        onScreen.push_back(GuiPackPoint(GuiClamp16(x + client_.left), GuiClamp16(y + client_.top)));
    }
    const int width = lineWidth_;
    DrawOver(BoxAround(bounds.left, bounds.top, bounds.right, bounds.bottom, width), OpenSequence(),
             [&](GuiScreen& s) {
                 s.DrawPolygon(this, onScreen, GuiPen{1, 1, 1}, width);
             });
}

void GuiContainer::DrawCircleXor(GuiPoint c, int radius, bool direct) {
    const int width = lineWidth_;
    DrawOver(BoxAround(c.x, c.y, c.x, c.y, std::max(radius, 0)), direct,
             [&](GuiScreen&) { DrawCircleRelative(c.x, c.y, radius, kInk, width, kGuiModeXor); });
}

void GuiContainer::DrawDisk(GuiPoint p, int radius) {
    DrawCircleOrDisk(p, radius, true);
}

void GuiContainer::DrawCircleOrDisk(GuiPoint p, int radius, bool filled) {
    DrawOver(BoxAround(p.x, p.y, p.x, p.y, std::max(radius, 0)), OpenSequence(), [&](GuiScreen& s) {
        if (radius < 1) {
            s.PutPixelClipped(this, p.x + client_.left, p.y + client_.top, 1, kGuiModeCopy);
        } else {
            DrawCircleRelative(p.x, p.y, radius, kInk, filled ? radius : 1, kGuiModeCopy);
        }
    });
}

void GuiContainer::PutPixelAt(int dx, int dy) {
    DrawOver(BoxAround(dx, dy, dx, dy, 0), OpenSequence(), [&](GuiScreen& s) {
        s.PutPixelClipped(this, dx + client_.left, dy + client_.top, 1, kGuiModeCopy);
    });
}

void GuiContainer::DrawTextWith(GuiPoint p, const MbString& text, const GuiFont* font, int length) {
    font = FontOrDefault(font);
    const int width = GuiFontTextWidth(font, text.Text(), length);
    const int height = GuiFontTextHeight(font, text.Text());
    const int x = p.x + 1;
    DrawOver(BoxAround(x, p.y, x + width, p.y + height, 0), OpenSequence(),
             [&](GuiScreen&) { DrawTextRelative(x, p.y, text.Text(), kInk, font, length); });
}

void GuiContainer::DrawTextAt(GuiPoint p, const MbString& text, const GuiFont* font) {
    DrawTextWith(p, text, font, -1);
}

void GuiContainer::DrawTextAtLength(GuiPoint p, const MbString& text, const GuiFont* font,
                                    int length) {
    DrawTextWith(p, text, font, length);
}

void GuiContainer::DrawTextScreen(GuiPoint p, const MbString& text, const GuiFont* font) {
    font = FontOrDefault(font);
    const int x = p.x + 1;
    const int width = GuiFontTextWidth(font, text.Text());
    const int height = GuiFontTextHeight(font, text.Text());
    const GuiRect area = BoxAround(x - client_.left, p.y - client_.top, x - client_.left + width,
                                   p.y - client_.top + height, 0);
    DrawOver(area, OpenSequence(),
             [&](GuiScreen& screen) { screen.DrawText(this, x, p.y, text.Text(), kInk, font); });
}

// ---- helpers without object state ----

void GuiDrawLine(GuiObject* object, int x0, int y0, int x1, int y1, const GuiPen& pen, int width,
                 int mode) {
    if (GuiScreen* s = GuiGetScreen()) s->DrawLine(object, x0, y0, x1, y1, pen, width, mode);
}

void GuiDrawText(GuiObject* object, GuiPoint p, const char* text, const GuiPen& pen,
                 const GuiFont* font, int length) {
    if (GuiScreen* s = GuiGetScreen()) s->DrawText(object, p.x, p.y, text, pen, font, length);
}

void GuiMeasureText(const MbString& text, int* width, int* height, const GuiFont* font) {
    // The screen measures with the font alone, so no screen is needed.
    font = FontOrDefault(font);
    if (width) *width = GuiFontTextWidth(font, text.Text());
    if (height) *height = GuiFontTextHeight(font, text.Text());
}

void GuiRectInit(GuiRectRecord& record, uint32_t a, uint32_t b) {
    record.a = a;
    record.b = b;
    record.rect.Clear();
}

}  // namespace tl
