#include "apps/graph/shared/grf_picture_set.h"

namespace tl {

GuiBitmap GrfPictureOver(int width, int height, std::uint8_t* bits) {
    return GuiPictureOver(bits, width, height);
}

void GrfPictureSet::Add(std::uint16_t command, const Ink& ink) {
    const int rowBytes = (width_ + 7) / 8;
    Made& m = made_[command];
    m.data.assign(std::size_t(rowBytes * height_), 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (ink(x, y)) m.data[std::size_t(y * rowBytes + x / 8)] |= std::uint8_t(0x80 >> (x % 8));
    // The map's nodes stay put, and so does the data once drawn.
    m.bitmap = GrfPictureOver(width_, height_, m.data.data());
}

const GuiBitmap* GrfPictureSet::Find(std::uint16_t command) const {
    const auto it = made_.find(command);
    return it == made_.end() ? nullptr : &it->second.bitmap;
}

}  // namespace tl
