// The skins as the windows show them. Those a start shows are painted once at
// build time (tools/bake_skins.cpp) from the same painter, so that a start
// draws no text and so loads no fonts before its first frame.
#pragma once

#include <QImage>
#include <span>

namespace tl {

// Pixels are QImage::Format_RGB32 rows without padding.
struct HostBakedSkin {
    int id;
    int width;
    int height;
    const unsigned char* pixels;
};
std::span<const HostBakedSkin> HostBakedSkins();

// The bitmap of the id: the baked pixels where there are some (the image
// shares them), painted otherwise.
QImage HostSkinImage(int id);

}  // namespace tl
