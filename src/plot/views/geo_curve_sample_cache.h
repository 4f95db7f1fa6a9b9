// GeoCurveSampleCache: the pieces of one curve drawing as pixel points, so
// that the owner can redraw the curve, hit test a pick rectangle and mark it
// without evaluating it again.
//
// Each point is one 32-bit word: x in bits 0-14 and y in bits 15-29 (signed
// 15-bit), bit 30 set where a piece starts (no line joins it to the point
// before). Words are kept in blocks of 256, at most 10 blocks; an
// invalidation keeps the blocks for the next drawing.
#pragma once

#include <cstdint>

#include "base/gui_point.h"
#include "base/gui_rect.h"
#include "base/ptr_array.h"
#include "plot/views/gui_marks.h"

namespace tl {

class PlotCanvas;

inline constexpr int kCurveCacheBlockPoints = 256;
inline constexpr int kCurveCacheMaxBlocks = 10;

class GeoCurveSampleCache {
public:
    GeoCurveSampleCache();
    ~GeoCurveSampleCache();
    GeoCurveSampleCache(const GeoCurveSampleCache&) = delete;
    GeoCurveSampleCache& operator=(const GeoCurveSampleCache&) = delete;

    // Every block emptied but kept; the write cursor before the first slot.
    void Invalidate();
    // Every block freed.
    void Clear();
    // Sampling is over: the cache stands for the drawing even when nothing
    // of the curve was in view.
    void Close() { dirty_ = 0; }
    // Gives back the unused slots: empty blocks freed, partly used ones cut
    // to their points.
    void Trim();
    // A new 256-point block at the end: its index, or -1 with 10 blocks (or
    // no memory).
    int AddBuffer();
    // 1 when stored; 0 when every block is full (the cache unchanged).
    std::uint8_t AppendPoint(GuiPoint point, int start);
    // Records the piece p-q, continuing the polyline when p is the last
    // point stored; 0 when a point could not be stored.
    std::uint8_t MoveLineTo(GuiPoint p, GuiPoint q);

    // 1 with the point when (buffer, slot) holds one.
    std::uint8_t ReadPoint(int buffer, int slot, GuiPoint& out) const;
    // The next segment of a piece from the read cursor; 0 at the end.
    std::uint8_t NextSegment(GuiSegment& out);
    void RewindReader() { readBuffer_ = readSlot_ = 0; }

    void Draw(PlotCanvas& canvas);
    // 1 when some segment has a visible part inside the rectangle.
    std::uint8_t HitTest(const GuiRect& rect);
    // About three marks spread along the drawn segments (every segment when
    // there are fewer than four).
    void DrawMarks(PlotCanvas& canvas, int inPass);

    std::uint32_t Dirty() const { return dirty_; }
    int BufferCount() const { return buffers_.Count(); }
    int WriteBuffer() const { return writeBuffer_; }
    int WriteSlot() const { return writeSlot_; }
    // The stored word at (buffer, slot), 0 when there is none.
    std::uint32_t WordAt(int buffer, int slot) const;
    // Points stored over all blocks.
    int PointCount() const;
    int BufferCapacity(int buffer) const;

    static std::uint32_t Pack(GuiPoint point, int start);
    static GuiPoint Unpack(std::uint32_t word);
    static bool IsStart(std::uint32_t word) { return (word >> 30) & 1u; }

private:
    struct Buffer {
        std::int32_t capacity = 0;
        std::int32_t last = -1;
        std::uint32_t* points = nullptr;
    };
    Buffer* BufferAt(int index) const { return static_cast<Buffer*>(buffers_.At(index)); }
    static void Store(Buffer& b, int slot, std::uint32_t word);

    std::uint32_t dirty_ = 1;
    std::int32_t writeBuffer_ = -1;
    std::int32_t writeSlot_ = -1;
    std::int32_t readBuffer_ = 0;
    std::int32_t readSlot_ = 0;
    PtrArray buffers_;
};

}  // namespace tl
