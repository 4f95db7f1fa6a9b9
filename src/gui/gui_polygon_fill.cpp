#include "gui/gui_polygon_fill.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace tl {

void GuiPolygonEdge::Init(int x0, int y0, int dx, int dy) {
    const int adx = std::abs(dx);
    x = x0;
    startRow = y0;
    direction = dx > 0 ? 1 : -1;
    step = adx > dy ? direction * (adx / dy) : 0;
    error = dx < 0 ? 1 - dy : 0;
    errorStep = adx > dy ? adx % dy : adx;
    errorModulus = dy;
    rowsLeft = dy;
}

void GuiPolygonEdge::Advance() {
    x += step;
    error += errorStep;
    if (error > 0) {
        x += direction;
        error -= errorModulus;
    }
}

void GuiRasterFillPolygon(const GuiRaster& r, const GuiClipBox& clip,
                          std::span<const std::uint32_t> points, int colour) {
    const std::size_t count = points.size();
    if (count < 2) return;
    std::vector<GuiPolygonEdge> edges;
    edges.reserve(count);
    GuiPolygonEdge* pending = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t a = points[i == 0 ? count - 1 : i - 1];
        const std::uint32_t b = points[i];
        int ux = GuiPackedX(a), uy = GuiPackedY(a), lx = GuiPackedX(b), ly = GuiPackedY(b);
        if (uy == ly) continue;
        if (uy > ly) {
            std::swap(ux, lx);
            std::swap(uy, ly);
        }
        GuiPolygonEdge& e = edges.emplace_back();
        e.Init(ux, uy, lx - ux, ly - uy);
        GuiPolygonEdge** at = &pending;
        while (*at && !((*at)->startRow > e.startRow ||
                        ((*at)->startRow == e.startRow && (*at)->x >= e.x)))
            at = &(*at)->next;
        e.next = *at;
        *at = &e;
    }
    if (!pending) return;

    GuiPolygonEdge* active = nullptr;
    for (int y = pending->startRow; pending || active; ++y) {
        while (pending && pending->startRow == y) {
            GuiPolygonEdge* e = pending;
            pending = e->next;
            GuiPolygonEdge** at = &active;
            while (*at && (*at)->x < e->x) at = &(*at)->next;
            e->next = *at;
            *at = e;
        }
        if (y >= clip.top && y <= clip.bottom) {
            for (GuiPolygonEdge* e = active; e && e->next; e = e->next->next)
                GuiRasterHorizontalLine(r, std::max(e->x, clip.left),
                                        std::min(e->next->x - 1, clip.right), y, colour, 1,
                                        kGuiModeCopy);
        }
        for (GuiPolygonEdge** at = &active; *at;) {
            GuiPolygonEdge* e = *at;
            if (--e->rowsLeft == 0) {
                *at = e->next;
                continue;
            }
            e->Advance();
            at = &e->next;
        }
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (GuiPolygonEdge** at = &active; *at && (*at)->next; at = &(*at)->next) {
                GuiPolygonEdge* a = *at;
                GuiPolygonEdge* b = a->next;
                if (a->x > b->x) {
                    a->next = b->next;
                    b->next = a;
                    *at = b;
                    swapped = true;
                }
            }
        }
    }
}

}  // namespace tl
