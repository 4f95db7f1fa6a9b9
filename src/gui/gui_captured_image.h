// A saved rectangle of the screen, widened to whole bytes, with a pixel
// buffer that the record owns and reuses from one capture to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/gui_bitmap.h"
#include "base/gui_rect.h"

namespace tl {

struct CapturedImage {
    GuiRect area;
    GuiBitmap image;        // the pixels as a one-bit bitmap of the area's size; data is the buffer
    uint32_t capacity = 0;  // bytes allocated for the pixel buffer
    uint32_t valid = 0;     // 1 when the last capture succeeded

    CapturedImage() = default;
    CapturedImage(const CapturedImage&) = delete;
    CapturedImage& operator=(const CapturedImage&) = delete;
    ~CapturedImage() { Release(); }

    // Keeps the buffer when it holds n bytes, else replaces it (capacity 0 and
    // no buffer when that fails); false without a buffer.
    bool Reserve(size_t n);
    // Frees the buffer; capacity and valid become 0.
    void Clear();
    // Frees the buffer. The capacity goes with it so that a later Reserve
    // never reuses freed memory.
    void Release();

private:
    std::unique_ptr<uint8_t[]> buffer_;
};

}  // namespace tl
