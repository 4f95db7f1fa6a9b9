#include "documents/bmp_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

namespace tl {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kMinInfoSize = 40;

// Reads count bytes at an offset of the file; false when they are not all there.
using ReadAt = std::function<bool(std::uint64_t offset, std::size_t count, std::uint8_t* out)>;

std::uint16_t U16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

std::int32_t I32(const std::uint8_t* p) {
    return std::int32_t(U32(p));
}

// Colour-table entries are blue, green, red and a reserved byte.
int Brightness(const std::uint8_t* entry) {
    return 114 * entry[0] + 587 * entry[1] + 299 * entry[2];
}

HostBmpError Read(std::uint64_t fileSize, const ReadAt& readAt, HostBmpPicture& picture) {
    std::uint8_t file[kFileHeaderSize];
    std::uint8_t info[kMinInfoSize];
    if (!readAt(0, sizeof file, file) || !readAt(kFileHeaderSize, sizeof info, info))
        return HostBmpError::kRead;
    const std::uint32_t pixelOffset = U32(file + 10);
    const std::uint32_t infoSize = U32(info + 0);
    const std::int32_t width = I32(info + 4);
    const std::int32_t storedHeight = I32(info + 8);
    const std::uint16_t planes = U16(info + 12);
    const std::uint16_t bitCount = U16(info + 14);
    const std::uint32_t compression = U32(info + 16);
    // Smaller headers are of another layout; a header that runs into the rows
    // leaves nowhere for the colour table.
    if (infoSize < kMinInfoSize ||
        std::uint64_t(pixelOffset) < kFileHeaderSize + std::uint64_t(infoSize))
        return HostBmpError::kRead;
    // A negative width means nothing in the format.
    if (planes != 1 || bitCount != 1 || compression != 0 || width < 0)
        return HostBmpError::kNotMonochrome;
    // A negative height stores the rows top row first.
    const bool topDown = storedHeight < 0;
    const std::int64_t height = topDown ? -std::int64_t(storedHeight) : storedHeight;
    if (width > kHostBmpMaxSide || height > kHostBmpMaxSide) return HostBmpError::kTooLarge;

    std::uint8_t table[8];
    if (!readAt(kFileHeaderSize + std::uint64_t(infoSize), sizeof table, table))
        return HostBmpError::kRead;
    // Whichever entry is darker marks the dark pixels; with equal entries
    // bit 0 is dark, as in ordinary files.
    const bool invert = Brightness(table + 4) >= Brightness(table);

    const std::uint64_t fileRowBytes = (std::uint64_t(width) + 7) / 8;
    const std::uint64_t stride = (fileRowBytes + 3) / 4 * 4;
    // The last row's padding may be missing; its pixels may not.
    if (height > 0 &&
        std::uint64_t(pixelOffset) + stride * std::uint64_t(height - 1) + fileRowBytes > fileSize)
        return HostBmpError::kRead;
    if (width == 0 || height == 0) return HostBmpError::kDuplicate;

    const int w = std::min<int>(width, kHostPictureMaxSide);
    const int h = int(std::min<std::int64_t>(height, kHostPictureMaxSide));
    HostBmpPicture out;
    out.width = w;
    out.height = h;
    const std::size_t rowBytes = std::size_t(out.RowBytes());
    try {
        out.rows.assign(rowBytes * std::size_t(h), 0);
    } catch (const std::bad_alloc&) {
        return HostBmpError::kDuplicate;
    }
    // Bits past the picture's width are cleared: they are the file's padding
    // or pixels cut away.
    const std::uint8_t lastMask = std::uint8_t(0xFF00 >> (w % 8 == 0 ? 8 : w % 8));
    for (int y = 0; y < h; ++y) {
        const std::int64_t fileRow = topDown ? y : height - 1 - y;
        std::uint8_t* row = out.rows.data() + std::size_t(y) * rowBytes;
        if (!readAt(pixelOffset + stride * std::uint64_t(fileRow), rowBytes, row))
            return HostBmpError::kRead;
        if (invert)
            for (std::size_t i = 0; i < rowBytes; ++i) row[i] = std::uint8_t(~row[i]);
        row[rowBytes - 1] &= lastMask;
    }
    picture = std::move(out);
    return HostBmpError::kNone;
}

std::string Fill(const char* format, const std::string& name) {
    std::string out(format);
    const std::size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, name);
    return out;
}

}  // namespace

HostBmpError HostReadMonochromeBmp(const std::uint8_t* data, std::size_t size,
                                   HostBmpPicture& picture) {
    const ReadAt readAt = [data, size](std::uint64_t offset, std::size_t count, std::uint8_t* out) {
        if (offset > size || count > size - offset) return false;
        std::memcpy(out, data + offset, count);
        return true;
    };
    return Read(size, readAt, picture);
}

HostBmpError HostLoadMonochromeBmp(const std::string& path, HostBmpPicture& picture) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return HostBmpError::kOpen;
    std::uint64_t size = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long end = std::ftell(f);
        if (end > 0) size = std::uint64_t(end);
    }
    const ReadAt readAt = [f, size](std::uint64_t offset, std::size_t count, std::uint8_t* out) {
        if (offset > size || count > size - offset) return false;
        return std::fseek(f, long(offset), SEEK_SET) == 0 && std::fread(out, 1, count, f) == count;
    };
    const HostBmpError error = Read(size, readAt, picture);
    std::fclose(f);
    return error;
}

std::string HostBmpErrorMessage(HostBmpError error, const std::string& fileName) {
    switch (error) {
        case HostBmpError::kNone:
            return {};
        case HostBmpError::kOpen:
            return Fill("Unable to open bitmap %s", fileName);
        case HostBmpError::kRead:
            return Fill("Error reading bitmap %s", fileName);
        case HostBmpError::kNotMonochrome:
            return Fill("Bitmap %s is not a monochrome bitmap", fileName);
        case HostBmpError::kTooLarge: {
            char size[32];
            std::snprintf(size, sizeof size, "(%dx%d)", kHostBmpMaxSide, kHostBmpMaxSide);
            return Fill("Bitmap %s exceeds maximum size ", fileName) + size;
        }
        case HostBmpError::kDuplicate:
            return Fill("Error creating duplicate of bitmap %s", fileName);
    }
    return {};
}

}  // namespace tl
