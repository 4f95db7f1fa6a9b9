// GuiBitmap: the handheld's bitmap record, as the data streams store it.
//
// Pictures, icons and screen captures are these records; the same fields in
// the same order head a stored picture: flags, bits per pixel, width, height
// and alignment as little-endian 16-bit values, the colour key as a
// little-endian 32-bit value, and four bytes that mean nothing when read. The
// rows follow, (width + 7) / 8 bytes each.
#pragma once

#include <cstdint>

namespace tl {

struct GuiBitmap {
    static constexpr std::uint8_t kRunLength = 0x01;  // the data is run-length coded
    static constexpr std::uint8_t kNotOwned = 0x20;   // the data is not freed with the record
    static constexpr std::uint8_t kUnsupported =
        0x40;  // stored by writers that readers cannot follow
    static constexpr std::uint8_t kPackedMode = 0x80;  // stored form: a packing-mode byte follows
    static constexpr int kStoredHeaderSize = 16;

    std::uint8_t flags = 0;
    std::uint8_t bitsPerPixel = 1;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t alignment = 0;
    std::uint32_t colorKey = 0;
    std::uint8_t* data = nullptr;  // new[]; owned unless kNotOwned
    // Bytes at data when it is run-length coded: the decoder reads no
    // further. Not stored; the other kinds are sized by width and height.
    std::uint32_t codedSize = 0;
};

// The stored row data: height rows of whole bytes.
inline std::uint32_t GuiBitmapDataSize(const GuiBitmap& bitmap) {
    return std::uint32_t{bitmap.height} * ((std::uint32_t{bitmap.width} + 7) / 8);
}

// A record over rows its caller keeps for as long as the record: nothing
// frees them, and nothing draws into the constant ones.
constexpr GuiBitmap GuiPictureOver(const std::uint8_t* rows, int width, int height,
                                   std::uint32_t colorKey = 0) {
    GuiBitmap b;
    b.flags = GuiBitmap::kNotOwned;
    b.width = std::uint16_t(width);
    b.height = std::uint16_t(height);
    b.colorKey = colorKey;
    b.data = const_cast<std::uint8_t*>(rows);
    return b;
}

// Frees a record made by a stream, with its data unless that is not owned.
inline void GuiBitmapDelete(GuiBitmap* bitmap) {
    if (bitmap == nullptr) return;
    if ((bitmap->flags & GuiBitmap::kNotOwned) == 0) delete[] bitmap->data;
    delete bitmap;
}

}  // namespace tl
