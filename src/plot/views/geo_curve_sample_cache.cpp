#include "plot/views/geo_curve_sample_cache.h"

#include <new>

#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

constexpr std::uint32_t kField = 0x7FFF;
constexpr int kMarkHalf = 3;  // a mark is 7 pixels square
constexpr std::uint32_t kStartBit = 1u << 30;

// The low 15 bits as a signed value.
std::int16_t SignExtend15(std::uint32_t v) {
    v &= kField;
    return static_cast<std::int16_t>((v & 0x4000) ? static_cast<std::int32_t>(v) - 0x8000
                                                  : static_cast<std::int32_t>(v));
}

}  // namespace

std::uint32_t GeoCurveSampleCache::Pack(GuiPoint point, int start) {
    return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(point.x)) & kField) |
           ((static_cast<std::uint32_t>(static_cast<std::uint16_t>(point.y)) & kField) << 15) |
           (start ? kStartBit : 0u);
}

GuiPoint GeoCurveSampleCache::Unpack(std::uint32_t word) {
    return GuiPoint{SignExtend15(word), SignExtend15(word >> 15)};
}

GeoCurveSampleCache::GeoCurveSampleCache() {
    Invalidate();
}

GeoCurveSampleCache::~GeoCurveSampleCache() {
    Clear();
}

void GeoCurveSampleCache::Invalidate() {
    for (int i = 0; i < buffers_.Count(); ++i)
        if (Buffer* b = BufferAt(i)) b->last = -1;
    writeBuffer_ = writeSlot_ = -1;
    dirty_ = 1;
}

void GeoCurveSampleCache::Clear() {
    for (int i = buffers_.Count() - 1; i >= 0; --i) {
        Buffer* b = BufferAt(i);
        buffers_.EraseRange(i, 1);
        if (b) {
            delete[] b->points;
            delete b;
        }
    }
    writeBuffer_ = writeSlot_ = -1;
    dirty_ = 1;
}

void GeoCurveSampleCache::Trim() {
    for (int i = buffers_.Count() - 1; i >= 0; --i) {
        Buffer* b = BufferAt(i);
        if (!b) continue;
        if (b->last < 0) {
            buffers_.EraseRange(i, 1);
            delete[] b->points;
            delete b;
            continue;
        }
        const int keep = b->last + 1;
        if (keep >= b->capacity) continue;
        auto* smaller = new (std::nothrow) std::uint32_t[static_cast<std::size_t>(keep)];
        // Without a smaller block the buffer keeps its own.
        if (!smaller) continue;
        for (int k = 0; k < keep; ++k) smaller[k] = b->points[k];
        delete[] b->points;
        b->points = smaller;
        b->capacity = keep;
    }
}

int GeoCurveSampleCache::AddBuffer() {
    if (buffers_.Count() >= kCurveCacheMaxBlocks) return -1;
    auto* b = new (std::nothrow) Buffer;
    if (!b) return -1;
    b->points = new (std::nothrow) std::uint32_t[kCurveCacheBlockPoints];
    if (!b->points) {
        delete b;
        return -1;
    }
    b->capacity = kCurveCacheBlockPoints;
    const int before = buffers_.Count();
    buffers_.Add(b);
    if (buffers_.Count() != before + 1) {
        delete[] b->points;
        delete b;
        return -1;
    }
    return before;
}

void GeoCurveSampleCache::Store(Buffer& b, int slot, std::uint32_t word) {
    b.points[slot] = word;
    b.last = slot;
}

std::uint8_t GeoCurveSampleCache::AppendPoint(GuiPoint point, int start) {
    const std::uint32_t word = Pack(point, start);
    if (Buffer* b = BufferAt(writeBuffer_); b && writeSlot_ + 1 < b->capacity) {
        Store(*b, ++writeSlot_, word);
        dirty_ = 0;
        return 1;
    }
    // A block left from an earlier drawing is used again before a new one.
    int next = writeBuffer_ + 1;
    Buffer* b = BufferAt(next);
    if (!b || b->capacity <= 0) {
        next = AddBuffer();
        if (next < 0) return 0;
        b = BufferAt(next);
    }
    writeBuffer_ = next;
    writeSlot_ = 0;
    Store(*b, 0, word);
    dirty_ = 0;
    return 1;
}

std::uint8_t GeoCurveSampleCache::MoveLineTo(GuiPoint p, GuiPoint q) {
    GuiPoint last;
    if (ReadPoint(writeBuffer_, writeSlot_, last) && GuiPointEqual(last, p))
        return AppendPoint(q, 0);
    if (!AppendPoint(p, 1)) return 0;
    return AppendPoint(q, 0);
}

std::uint8_t GeoCurveSampleCache::ReadPoint(int buffer, int slot, GuiPoint& out) const {
    const Buffer* b = BufferAt(buffer);
    if (!b || slot < 0 || slot > b->last) return 0;
    out = Unpack(b->points[slot]);
    return 1;
}

std::uint32_t GeoCurveSampleCache::WordAt(int buffer, int slot) const {
    const Buffer* b = BufferAt(buffer);
    if (!b || slot < 0 || slot > b->last) return 0;
    return b->points[slot];
}

int GeoCurveSampleCache::PointCount() const {
    int n = 0;
    for (int i = 0; i < buffers_.Count(); ++i)
        if (const Buffer* b = BufferAt(i)) n += b->last + 1;
    return n;
}

int GeoCurveSampleCache::BufferCapacity(int buffer) const {
    const Buffer* b = BufferAt(buffer);
    return b ? b->capacity : 0;
}

std::uint8_t GeoCurveSampleCache::NextSegment(GuiSegment& out) {
    GuiPoint a;
    if (!ReadPoint(readBuffer_, readSlot_, a)) return 0;
    for (;;) {
        ++readSlot_;
        GuiPoint b;
        if (!ReadPoint(readBuffer_, readSlot_, b)) {
            ++readBuffer_;
            readSlot_ = 0;
            if (!ReadPoint(readBuffer_, readSlot_, b)) return 0;
        }
        // A start flag: the two points belong to different pieces.
        if (IsStart(WordAt(readBuffer_, readSlot_))) {
            a = b;
            continue;
        }
        out.x0 = a.x;
        out.y0 = a.y;
        out.x1 = b.x;
        out.y1 = b.y;
        return 1;
    }
}

void GeoCurveSampleCache::Draw(PlotCanvas& canvas) {
    RewindReader();
    GuiSegment s;
    while (NextSegment(s)) canvas.DrawPixelLine(s);
}

std::uint8_t GeoCurveSampleCache::HitTest(const GuiRect& rect) {
    RewindReader();
    const GuiRegion region(rect.left, rect.top, rect.right, rect.bottom);
    GuiSegment s;
    while (NextSegment(s))
        if (GuiClipLine(s, region).visible) return 1;
    return 0;
}

void GeoCurveSampleCache::DrawMarks(PlotCanvas& canvas, int inPass) {
    RewindReader();
    GuiSegment s;
    int count = 0;
    while (NextSegment(s)) ++count;
    const int n = count / 4;
    RewindReader();
    int countdown = n;
    while (NextSegment(s)) {
        if (countdown > 0) {
            --countdown;
            continue;
        }
        const GuiPoint mid =
            GuiPoint::FromPacked(GuiMidPoint(GuiPackPoint(s.x0, s.y0), GuiPackPoint(s.x1, s.y1)));
        GuiDrawSquareMark(canvas.Target(), mid, inPass, kMarkHalf);
        countdown = n;
    }
}

}  // namespace tl
