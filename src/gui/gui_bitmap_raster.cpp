#include "gui/gui_bitmap_raster.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace tl {

namespace {

// Combines source bits s with target byte d under mask m.
inline void Combine(std::uint8_t& d, std::uint8_t s, std::uint8_t m, int mode) {
    switch (mode) {
        case kGuiModeCopy:
            d = static_cast<std::uint8_t>((d & ~m) | (s & m));
            break;
        case kGuiModeInverseCopy:
            d = static_cast<std::uint8_t>((d & ~m) | (~s & m));
            break;
        case kGuiModeInvert:
            d ^= m;
            break;
        case kGuiModeXor:
            d ^= static_cast<std::uint8_t>(s & m);
            break;
        case kGuiModeOr:
            d |= static_cast<std::uint8_t>(s & m);
            break;
        default:
            break;
    }
}

// A bitmap whose left edge falls on a byte boundary lines up with the target's
// bytes: whole bytes are combined, the first and last masked.
void OneBitByBytes(const GuiRaster& r, int px, int py, const GuiBitmap& b, const GuiClipBox& c,
                   int mode) {
    const std::uint32_t rowBytes = GuiBitmapRowBytes(b);
    const int first = c.left >> 3, last = c.right >> 3, shift = px >> 3;
    const auto firstMask = static_cast<std::uint8_t>(0xFF >> (c.left & 7));
    const auto lastMask = static_cast<std::uint8_t>(0xFF << (7 - (c.right & 7)));
    for (int y = c.top; y <= c.bottom; ++y) {
        const std::uint8_t* src = b.data + std::size_t(y - py) * rowBytes;
        std::uint8_t* dst = r.rows[y];
        for (int k = first; k <= last; ++k) {
            std::uint8_t m = 0xFF;
            if (k == first) m &= firstMask;
            if (k == last) m &= lastMask;
            Combine(dst[k], src[k - shift], m, mode);
        }
    }
}

void OneBitByPixels(const GuiRaster& r, int px, int py, const GuiBitmap& b, const GuiClipBox& c,
                    int mode) {
    const std::uint32_t rowBytes = GuiBitmapRowBytes(b);
    for (int y = c.top; y <= c.bottom; ++y) {
        const std::uint8_t* src = b.data + std::size_t(y - py) * rowBytes;
        for (int x = c.left; x <= c.right; ++x) {
            const int sx = x - px;
            const std::uint8_t m = kGuiSetMasks[x & 7];
            const bool set = (src[sx >> 3] & kGuiSetMasks[sx & 7]) != 0;
            Combine(r.rows[y][x >> 3], set ? m : 0, m, mode);
        }
    }
}

void EightBit(const GuiRaster& r, int px, int py, const GuiBitmap& b, const GuiClipBox& c) {
    for (int y = c.top; y <= c.bottom; ++y) {
        const std::uint8_t* src = b.data + std::size_t(y - py) * b.width;
        for (int x = c.left; x <= c.right; ++x) {
            const std::uint8_t p = src[x - px];
            if (p != b.colorKey) GuiRasterPutPixel(r, x, y, p & 1, kGuiModeCopy);
        }
    }
}

// Walks the packets of a coded bitmap, never past its recorded size.
class PacketReader {
public:
    explicit PacketReader(const GuiBitmap& b) : at_(b.data), end_(b.data + b.codedSize) {}

    // The next packet: n pixels, literal (n bytes at pixels) or one repeated
    // byte. False when the data ends first.
    bool Next(int& n, const std::uint8_t*& pixels, bool& literal) {
        if (at_ >= end_) return false;
        const std::uint8_t code = *at_++;
        n = (code & 0x7F) + 1;
        literal = (code & 0x80) != 0;
        const std::ptrdiff_t bytes = literal ? n : 1;
        if (end_ - at_ < bytes) return false;
        pixels = at_;
        at_ += bytes;
        return true;
    }

private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

void Coded(const GuiRaster& r, int px, int py, const GuiBitmap& b, const GuiClipBox& c, int mode) {
    PacketReader packets(b);
    int n = 0;
    const std::uint8_t* pixels = nullptr;
    bool literal = false;
    for (int y = py; y <= c.bottom; ++y) {
        // Each row's packets cover its width; pixels a packet has past it are dropped.
        for (int covered = 0; covered < b.width; covered += n) {
            if (!packets.Next(n, pixels, literal)) return;
            if (y < c.top) continue;
            const int from = std::max(c.left, px + covered);
            const int to = std::min({c.right, px + covered + n - 1, px + b.width - 1});
            if (!literal && pixels[0] == b.colorKey) continue;
            for (int x = from; x <= to; ++x) {
                const std::uint8_t p = literal ? pixels[x - px - covered] : pixels[0];
                if (p != b.colorKey) GuiRasterPutPixel(r, x, y, p, mode);
            }
        }
    }
}

}  // namespace

std::uint32_t GuiBitmapDataBytes(const GuiBitmap& b) {
    if (b.flags & GuiBitmap::kRunLength) return b.codedSize;
    if (b.bitsPerPixel == 8) return std::uint32_t{b.width} * b.height;
    return GuiBitmapDataSize(b);
}

GuiBitmap* GuiNewBitmap(int width, int height, int bitsPerPixel, std::uint8_t fill) {
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF) return nullptr;
    auto* b = new (std::nothrow) GuiBitmap;
    if (!b) return nullptr;
    b->bitsPerPixel = static_cast<std::uint8_t>(bitsPerPixel);
    b->width = static_cast<std::uint16_t>(width);
    b->height = static_cast<std::uint16_t>(height);
    const std::uint32_t bytes = GuiBitmapDataBytes(*b);
    b->data = new (std::nothrow) std::uint8_t[bytes];
    if (!b->data) {
        delete b;
        return nullptr;
    }
    std::memset(b->data, fill, bytes);
    return b;
}

GuiRaster GuiBitmapTarget(const GuiBitmap& b, std::vector<std::uint8_t*>& rows) {
    const std::uint32_t stride = GuiBitmapRowBytes(b);
    rows.resize(b.height);
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = b.data + y * stride;
    return GuiRaster{rows.data(), b.width, b.height, int(stride)};
}

void GuiRasterBitmap(const GuiRaster& r, int px, int py, const GuiBitmap& b, const GuiClipBox& clip,
                     int mode) {
    if (!b.data) return;
    // The caller's clip should already lie inside both; a slip must not
    // reach outside the bitmap or the target.
    GuiClipBox c;
    c.left = std::max({clip.left, px, 0});
    c.top = std::max({clip.top, py, 0});
    c.right = std::min({clip.right, px + b.width - 1, r.width - 1});
    c.bottom = std::min({clip.bottom, py + b.height - 1, r.height - 1});
    if (c.left > c.right || c.top > c.bottom) return;
    if (b.flags & GuiBitmap::kRunLength)
        Coded(r, px, py, b, c, mode);
    else if (b.bitsPerPixel == 8)
        EightBit(r, px, py, b, c);
    else if ((px & 7) == 0 && c.right - c.left + 1 >= 8)
        OneBitByBytes(r, px, py, b, c, mode);
    else
        OneBitByPixels(r, px, py, b, c, mode);
}

}  // namespace tl
