// The bitmap file reader on any bytes: a file it takes gives a picture of at
// most 1000 by 1000 pixels with nothing set past its width, and the picture
// variable made of it has the size its record says.
#include <cstdint>
#include <cstdlib>

#include "host/bmp_reader.h"
#include "host/picture_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tl;
    HostBmpPicture picture;
    if (HostReadMonochromeBmp(data, size, picture) != HostBmpError::kNone) {
        if (picture.width != 0 || !picture.rows.empty()) std::abort();
        return 0;
    }
    if (picture.width < 1 || picture.width > kHostPictureMaxSide || picture.height < 1 ||
        picture.height > kHostPictureMaxSide)
        std::abort();
    const std::size_t rowBytes = std::size_t(picture.RowBytes());
    if (picture.rows.size() != rowBytes * std::size_t(picture.height)) std::abort();
    const int spare = int(rowBytes) * 8 - picture.width;
    for (int y = 0; y < picture.height; ++y)
        if (picture.rows[(std::size_t(y) + 1) * rowBytes - 1] & ((1u << spare) - 1)) std::abort();
    const auto variable = HostPictureVariableData(picture);
    const std::size_t rows = rowBytes * std::size_t(picture.height);
    if (variable.size() != 16 + (rows + 3) / 4 * 4) std::abort();
    if (variable[2] + 256 * variable[3] != picture.width ||
        variable[4] + 256 * variable[5] != picture.height)
        std::abort();
    return 0;
}
