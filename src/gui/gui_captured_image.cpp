#include "gui/gui_captured_image.h"

#include <new>

namespace tl {

bool CapturedImage::Reserve(size_t n) {
    if (buffer_ && capacity >= n) return true;
    Release();
    if (n > UINT32_MAX) return false;
    buffer_.reset(new (std::nothrow) uint8_t[n]);
    image.data = buffer_.get();
    capacity = buffer_ ? uint32_t(n) : 0;
    return buffer_ != nullptr;
}

void CapturedImage::Clear() {
    Release();
    valid = 0;
}

void CapturedImage::Release() {
    buffer_.reset();
    image.data = nullptr;
    capacity = 0;
}

}  // namespace tl
