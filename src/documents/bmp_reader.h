// The reader of monochrome Windows bitmap files for the picture import. It
// reads the file header and the information header field by field, takes the
// rows where the file header says they begin, and turns them into picture
// rows (top row first, bit 7 of a row's first byte leftmost, 1 dark).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tl {

// The largest side a bitmap file may declare, and the largest side a picture
// keeps (a larger file is cut to its top-left part).
inline constexpr int kHostBmpMaxSide = 32767;
inline constexpr int kHostPictureMaxSide = 1000;

enum class HostBmpError {
    kNone,
    kOpen,           // "Unable to open bitmap %s"
    kRead,           // "Error reading bitmap %s"
    kNotMonochrome,  // "Bitmap %s is not a monochrome bitmap"
    kTooLarge,       // "Bitmap %s exceeds maximum size (%dx%d)"
    kDuplicate,      // "Error creating duplicate of bitmap %s"
};

struct HostBmpPicture {
    int width = 0;
    int height = 0;
    // height rows of (width + 7) / 8 bytes; bits past the width are 0.
    std::vector<std::uint8_t> rows;
    int RowBytes() const { return (width + 7) / 8; }
    bool Dark(int x, int y) const {
        return (rows[std::size_t(y) * std::size_t(RowBytes()) + std::size_t(x / 8)] &
                (0x80 >> (x % 8))) != 0;
    }
};

// Reads the bytes of a whole file. Nothing is allocated for the rows before
// the file is known to hold them.
HostBmpError HostReadMonochromeBmp(const std::uint8_t* data, std::size_t size,
                                   HostBmpPicture& picture);
// Opens and reads the file at the path.
HostBmpError HostLoadMonochromeBmp(const std::string& path, HostBmpPicture& picture);

// The message of an error with the file's name in its place.
std::string HostBmpErrorMessage(HostBmpError error, const std::string& fileName);

}  // namespace tl
