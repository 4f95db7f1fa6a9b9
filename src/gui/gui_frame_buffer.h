// The screen's one-bit frame buffer: one block of rows padded to 4 bytes (a
// top-down one-bit image as the host expects it) and the table of row starts.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/gui_raster.h"

namespace tl {

class GuiFrameBuffer {
public:
    // Bytes per row for a width: whole bytes of the width, padded to 4.
    static int StrideFor(int width) { return (((width + 7) >> 3) + 3) & ~3; }

    GuiFrameBuffer(int width, int height);
    GuiFrameBuffer(const GuiFrameBuffer&) = delete;
    GuiFrameBuffer& operator=(const GuiFrameBuffer&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return stride_; }

    std::uint8_t* Row(int y) { return rows_[static_cast<std::size_t>(y)]; }
    const std::uint8_t* Row(int y) const { return rows_[static_cast<std::size_t>(y)]; }
    // The whole block, row 0 first.
    const std::uint8_t* Bits() const { return bits_.data(); }
    std::size_t ByteSize() const { return bits_.size(); }

    GuiRaster Raster() { return GuiRaster{rows_.data(), width_, height_, stride_}; }
    void Fill(std::uint8_t value);

private:
    int width_;
    int height_;
    int stride_;
    std::vector<std::uint8_t> bits_;
    std::vector<std::uint8_t*> rows_;
};

}  // namespace tl
