#include "host/qt/frame_geometry.h"

#include <algorithm>
#include <cstdint>

namespace tl {

namespace {

constexpr std::int32_t kScreenMargin = 10;

std::int64_t OverlapArea(const HostRect& a, const HostRect& b) {
    const std::int64_t w = std::int64_t(std::min(a.right, b.right)) - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t(std::min(a.bottom, b.bottom)) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

std::int64_t Gap(std::int32_t lo1, std::int32_t hi1, std::int32_t lo2, std::int32_t hi2) {
    if (hi1 <= lo2) return std::int64_t(lo2) - hi1;
    if (hi2 <= lo1) return std::int64_t(lo1) - hi2;
    return 0;
}

std::int64_t Distance2(const HostRect& a, const HostRect& b) {
    const std::int64_t dx = Gap(a.left, a.right, b.left, b.right);
    const std::int64_t dy = Gap(a.top, a.bottom, b.top, b.bottom);
    return dx * dx + dy * dy;
}

bool Moves(HostSizingEdge edge, HostSizingEdge a, HostSizingEdge b, HostSizingEdge c) {
    return edge == a || edge == b || edge == c;
}

// One direction of the sizing rule: a span longer than the work area is cut
// to it, a shorter one than the least is pushed out to it, at the dragged ends.
void LimitAxis(std::int32_t& lo, std::int32_t& hi, bool loMoves, bool hiMoves, std::int32_t least,
               std::int32_t most) {
    if (hi - lo > most) {
        if (hiMoves) hi = std::min(hi, lo + most);
        if (loMoves) lo = std::max(lo, hi - most);
    } else {
        if (hiMoves) hi = std::max(hi, lo + least);
        if (loMoves) lo = std::min(lo, hi - least);
    }
}

}  // namespace

HostRect HostNearestWorkArea(const HostRect& window, std::span<const HostRect> workAreas) {
    if (workAreas.empty()) return {};
    const HostRect* best = &workAreas[0];
    std::int64_t bestOverlap = -1, bestDistance = 0;
    for (const HostRect& area : workAreas) {
        const std::int64_t overlap = OverlapArea(window, area);
        const std::int64_t distance = Distance2(window, area);
        if (overlap > bestOverlap ||
            (overlap == 0 && bestOverlap == 0 && distance < bestDistance)) {
            best = &area;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return *best;
}

void HostFitRectOnScreen(std::int32_t& x, std::int32_t& y, std::int32_t width, std::int32_t height,
                         std::span<const HostRect> workAreas) {
    if (x == kCwUseDefault || y == kCwUseDefault || workAreas.empty()) return;
    const HostRect window{x, y, x + width, y + height};
    HostRect area = HostNearestWorkArea(window, workAreas);
    area.left += kScreenMargin;
    area.top += kScreenMargin;
    area.right -= kScreenMargin;
    area.bottom -= kScreenMargin;
    if (x >= area.right)
        x = area.right - width;
    else if (area.left >= x + width)
        x = area.left;
    if (y >= area.bottom)
        y = area.bottom - height;
    else if (area.top >= y + height)
        y = area.top;
}

HostRect HostPlaceBeside(const HostRect& other, HostSize size, const HostRect& work) {
    constexpr std::int32_t kGap = 4;
    const HostRect right{other.right + kGap, other.top, other.right + kGap + size.width,
                         other.top + size.height};
    const HostRect candidates[] = {
        right,
        {other.left - kGap - size.width, other.top, other.left - kGap, other.top + size.height},
        {other.left, other.bottom + kGap, other.left + size.width, other.bottom + kGap + size.height},
        {other.left, other.top - kGap - size.height, other.left + size.width, other.top - kGap},
    };
    for (const HostRect& c : candidates)
        if (c.left >= work.left && c.top >= work.top && c.right <= work.right && c.bottom <= work.bottom)
            return c;
    return right;
}

HostSize HostLcdSizeOf(const HostRect& window, HostSize overhead, int zoom) {
    return {(Width(window) - overhead.width) / zoom, (Height(window) - overhead.height) / zoom};
}

bool HostApplySizingRule(HostSizingEdge edge, HostRect& r, HostSize overhead, const HostRect& work,
                         int zoom) {
    using E = HostSizingEdge;
    const std::int32_t minW = zoom * 160 + overhead.width;
    const std::int32_t minH = zoom * 240 + overhead.height;
    const std::int32_t workW = Width(work), workH = Height(work);
    if (Width(r) >= minW && Width(r) <= workW && Height(r) >= minH && Height(r) <= workH)
        return true;

    LimitAxis(r.top, r.bottom, Moves(edge, E::kTop, E::kTopLeft, E::kTopRight),
              Moves(edge, E::kBottom, E::kBottomLeft, E::kBottomRight), minH, workH);
    LimitAxis(r.left, r.right, Moves(edge, E::kLeft, E::kTopLeft, E::kBottomLeft),
              Moves(edge, E::kRight, E::kTopRight, E::kBottomRight), minW, workW);
    return false;
}

HostZoomedFrame HostZoomedFrameRect(int zoom, HostSize lcd, HostSize overhead,
                                    const HostRect& work) {
    HostZoomedFrame out;
    out.rect = {0, 0, zoom * lcd.width + overhead.width, zoom * lcd.height + overhead.height};
    out.lcd = lcd;
    if (Width(out.rect) > Width(work)) {
        out.rect.left = work.left;
        out.rect.right = work.right;
        out.lcd.width = (Width(work) - overhead.width) / zoom;
    }
    if (Height(out.rect) > Height(work)) {
        out.rect.top = work.top;
        out.rect.bottom = work.bottom;
        out.lcd.height = (Height(work) - overhead.height) / zoom;
    }
    return out;
}

namespace {

// n * a / b rounded half away from zero.
std::int32_t ScaleRounded(std::int32_t n, int a, int b) {
    const std::int64_t product = std::int64_t(n) * a;
    const std::int64_t half = b / 2;
    return std::int32_t(product >= 0 ? (product + half) / b : -((-product + half) / b));
}

}  // namespace

HostRect HostRescaleNormalRect(const HostRect& normal, HostSize overhead, int newZoom, int oldZoom,
                               const HostRect& work) {
    if (oldZoom <= 0 || newZoom <= 0) return normal;
    HostRect r = normal;
    r.right -= overhead.width;
    r.bottom -= overhead.height;
    r.left = ScaleRounded(r.left, newZoom, oldZoom);
    r.top = ScaleRounded(r.top, newZoom, oldZoom);
    r.right = ScaleRounded(r.right, newZoom, oldZoom) + overhead.width;
    r.bottom = ScaleRounded(r.bottom, newZoom, oldZoom) + overhead.height;
    if (Width(r) > Width(work)) {
        r.left = work.left;
        r.right = work.right;
    }
    if (Height(r) > Height(work)) {
        r.top = work.top;
        r.bottom = work.bottom;
    }
    return r;
}

int HostClampZoom(std::int32_t zoom) {
    return std::clamp<std::int32_t>(zoom, 1, 4);
}

}  // namespace tl
