#include "host/qt/skin_images.h"

#include "host/qt/skin_painter.h"

namespace tl {

QImage HostSkinImage(int id) {
    for (const HostBakedSkin& baked : HostBakedSkins())
        if (baked.id == id)
            return QImage(baked.pixels, baked.width, baked.height, qsizetype(baked.width) * 4,
                          QImage::Format_RGB32);
    return HostPaintSkin(id);
}

}  // namespace tl
