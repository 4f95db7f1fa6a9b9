#include "gui/gui_frame_buffer.h"

#include <algorithm>

namespace tl {

GuiFrameBuffer::GuiFrameBuffer(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(StrideFor(width_)),
      bits_(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_)),
      rows_(static_cast<std::size_t>(height_)) {
    for (int y = 0; y < height_; ++y)
        rows_[static_cast<std::size_t>(y)] = bits_.data() + static_cast<std::size_t>(y) * stride_;
}

void GuiFrameBuffer::Fill(std::uint8_t value) {
    std::fill(bits_.begin(), bits_.end(), value);
}

}  // namespace tl
