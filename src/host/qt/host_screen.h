// The toolkit screen of the desktop host. Its only job is output: every blit
// of the toolkit converts the changed part of the frame buffer into each LCD
// view's back buffer (a set bit in palette entry 1, black by default; scaled
// by the view's integer zoom) and asks the view to repaint that part.
#pragma once

#include <QImage>
#include <QRegion>
#include <vector>

#include "gui/gui_screen.h"

namespace tl {

// The handheld's LCD, in the top-left corner of the frame buffer.
inline constexpr int kHostLcdWidth = 160;
inline constexpr int kHostLcdHeight = 240;

// What the screen needs of an LCD view.
class HostLcdTarget {
public:
    virtual ~HostLcdTarget() = default;
    // The frame-buffer rectangle the view shows (inclusive).
    virtual GuiRect LcdRect() const = 0;
    virtual int Zoom() const = 0;
    // The view's LCD image: the LCD rectangle at the zoom.
    virtual QImage& BackBuffer() = 0;
    // Repaints a rectangle of the back buffer on the window.
    virtual void UpdateLcdArea(const QRect& area) = 0;
};

class HostScreen final : public GuiScreen, public GuiScreenHost {
public:
    // The frame buffer of the rectangle, cleared to paper.
    explicit HostScreen(const GuiRect& rect);
    ~HostScreen() override;

    // Views in the document's order; the blit skips a screen without views.
    void AddView(HostLcdTarget* view);
    void RemoveView(HostLcdTarget* view);
    const std::vector<HostLcdTarget*>& Views() const { return views_; }

    int ClientWidth() const override { return Width(); }
    int ClientHeight() const override { return Height(); }
    void BlitScreen(const GuiScreenBlit& blit) override;

private:
    std::vector<HostLcdTarget*> views_;
    // Set while the status indicator's own drawing blits its corner.
    bool drawingIndicator_ = false;
};

// Converts the inclusive rectangle of a one-bit image (top-down rows of
// stride bytes, leftmost pixel in the high bit) into the RGB32 image at the
// zoom, its top-left pixel landing at (destX, destY); set bits become ink.
// The caller keeps the rectangle inside both images.
void HostConvertBits(const uint8_t* bits, int stride, const GuiRect& rect, int zoom, QImage& image,
                     int destX, int destY, QRgb paper, QRgb ink);

// An inclusive rectangle of the screen as an image at the zoom; framed: 2
// pixels more on every side, a black frame round a white margin.
QImage HostRectToImage(GuiScreen& screen, const GuiRect& rect, int zoom, bool framed);
// The screen's LCD (0, 0)-(width - 1, height - 1), as above.
QImage HostLcdToImage(GuiScreen& screen, int lcdWidth, int lcdHeight, int zoom, bool framed);
// Puts the framed LCD at the zoom on the desktop clipboard.
void HostCaptureLcdToClipboard(GuiScreen& screen, int lcdWidth, int lcdHeight, int zoom);

// The icon bar's capture: while the handheld is active the screen capture
// command runs first (Presentation's page capture) and the busy state ends;
// then the whole LCD of the installed screen, framed, at the zoom of its
// first view, goes to the clipboard.
void HostCaptureScreen();

// The region of the image's pixels whose colour lies outside
// [transparent, transparent + tolerance] in each channel, scaled by the zoom.
QRegion HostRegionFromBitmap(const QImage& image, QRgb transparent, int tolerance, int zoom);

}  // namespace tl
