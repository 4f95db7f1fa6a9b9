#include "host/qt/host_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cstring>

#include "base/host_bridge.h"
#include "gui/gui_capture_picture.h"
#include "gui/gui_state.h"
#include "documents/host_state.h"
#include "host/qt/tallimor_document.h"
#include "os/os_busy.h"

namespace tl {

namespace {

QRgb ToRgb(const std::array<uint8_t, 3>& c) {
    return qRgb(c[0], c[1], c[2]);
}

}  // namespace

HostScreen::HostScreen(const GuiRect& rect) : GuiScreen(nullptr, rect) {
    // Now that this object answers its own size, the screen shows in itself.
    AttachHost(this);
    FrameBuffer().Fill(0);
}

HostScreen::~HostScreen() = default;

void HostScreen::AddView(HostLcdTarget* view) {
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void HostScreen::RemoveView(HostLcdTarget* view) {
    views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}

void HostConvertBits(const uint8_t* bits, int stride, const GuiRect& rect, int zoom, QImage& image,
                     int destX, int destY, QRgb paper, QRgb ink) {
    const int w = rect.right - rect.left + 1;
    const int h = rect.bottom - rect.top + 1;
    if (w <= 0 || h <= 0) return;
    const int rowPixels = w * zoom;
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = bits + size_t(rect.top + y) * size_t(stride);
        auto* first = reinterpret_cast<QRgb*>(image.scanLine(destY + y * zoom)) + destX;
        QRgb* out = first;
        for (int x = rect.left; x <= rect.right; ++x) {
            const QRgb c = (src[x >> 3] >> (7 - (x & 7))) & 1 ? ink : paper;
            for (int k = 0; k < zoom; ++k) *out++ = c;
        }
        // The other rows of the zoom repeat the first.
        for (int k = 1; k < zoom; ++k)
            std::memcpy(reinterpret_cast<QRgb*>(image.scanLine(destY + y * zoom + k)) + destX, first,
                        size_t(rowPixels) * sizeof(QRgb));
    }
}

void HostScreen::BlitScreen(const GuiScreenBlit& blit) {
    // The LCD views show the document's handheld: none, nothing to show.
    if (!HostGetDocument()) return;
    // The indicator goes into every picture the views get: whatever was drawn
    // over its corner (a menu, a window closing, a full redraw) leaves it
    // standing. Drawing elsewhere cannot touch it; its own drawing blits the
    // corner, not again.
    if (!drawingIndicator_ && GuiRect::Overlaps(blit.source, StatusIndicatorRect())) {
        drawingIndicator_ = true;
        DrawStatusIndicator();
        drawingIndicator_ = false;
    }
    const QRgb paper = ToRgb(blit.palette[0]), ink = ToRgb(blit.palette[1]);
    for (HostLcdTarget* view : views_) {
        const GuiRect lcd = view->LcdRect();
        if (!GuiRect::Overlaps(lcd, blit.source)) continue;
        const GuiRect r = GuiRect::Intersection(lcd, blit.source);
        const int z = view->Zoom();
        QImage& back = view->BackBuffer();
        const int dx = z * (r.left - lcd.left), dy = z * (r.top - lcd.top);
        HostConvertBits(blit.bits, blit.stride, r, z, back, dx, dy, paper, ink);
        view->UpdateLcdArea(QRect(dx, dy, z * (r.right - r.left + 1), z * (r.bottom - r.top + 1)));
    }
}

QImage HostRectToImage(GuiScreen& screen, const GuiRect& rect, int zoom, bool framed) {
    // Only what lies on the screen is converted; the rest stays paper.
    const GuiRect on = GuiRect::Intersection(
        rect, GuiRect(0, 0, int16_t(screen.Width() - 1), int16_t(screen.Height() - 1)));
    const int margin = framed ? 2 : 0;
    QImage image(zoom * (rect.right - rect.left + 1) + 2 * margin,
                 zoom * (rect.bottom - rect.top + 1) + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (framed) {
        QPainter p(&image);
        p.setPen(Qt::black);
        p.drawRect(0, 0, image.width() - 1, image.height() - 1);
    }
    if (on.right >= on.left && on.bottom >= on.top) {
        const GuiFrameBuffer& fb = screen.FrameBuffer();
        HostConvertBits(fb.Bits(), fb.Stride(), on, zoom, image, margin + zoom * (on.left - rect.left),
                        margin + zoom * (on.top - rect.top), qRgb(255, 255, 255), qRgb(0, 0, 0));
    }
    return image;
}

QImage HostLcdToImage(GuiScreen& screen, int lcdWidth, int lcdHeight, int zoom, bool framed) {
    return HostRectToImage(screen, GuiRect(0, 0, int16_t(lcdWidth - 1), int16_t(lcdHeight - 1)), zoom,
                           framed);
}

void HostCaptureLcdToClipboard(GuiScreen& screen, int lcdWidth, int lcdHeight, int zoom) {
    QGuiApplication::clipboard()->setImage(HostLcdToImage(screen, lcdWidth, lcdHeight, zoom, true));
}

void HostCaptureScreen() {
    // The current presentation file takes the screen as its next page first.
    if (HostIsHandheldActive()) {
        GuiRunScreenCaptureCommand();
        OsBusyEnd();
    }
    auto* screen = dynamic_cast<HostScreen*>(GuiGetScreen());
    if (!screen) return;
    const int zoom = screen->Views().empty() ? 1 : screen->Views().front()->Zoom();
    HostCaptureLcdToClipboard(*screen, HostGlobals().lcdWidth, HostGlobals().lcdHeight, zoom);
}

QRegion HostRegionFromBitmap(const QImage& bitmap, QRgb transparent, int tolerance, int zoom) {
    const QImage image = bitmap.convertToFormat(QImage::Format_RGB32);
    // A channel is clear from its transparent value up to tolerance above it.
    const auto within = [tolerance](int value, int clearValue) {
        return value >= clearValue && value <= std::min(255, clearValue + tolerance);
    };
    const auto clear = [&](QRgb c) {
        return within(qRed(c), qRed(transparent)) && within(qGreen(c), qGreen(transparent)) &&
               within(qBlue(c), qBlue(transparent));
    };
    QRegion region;
    std::vector<QRect> rects;
    // The window's shape comes from this at start-up: the sizes are read once,
    // not once a pixel through the library.
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width;) {
            if (clear(row[x])) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && !clear(row[x])) ++x;
            rects.emplace_back(start * zoom, y * zoom, (x - start) * zoom, zoom);
        }
    }
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

}  // namespace tl
