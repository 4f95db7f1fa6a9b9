// The toolkit's screen: the one-bit frame buffer of the LCD (or of an
// off-screen rendering), the raw drawing operations on it, the palette, the
// blit of the invalid area to the host window and the status indicator.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gui/gui_captured_image.h"
#include "gui/gui_display.h"
#include "gui/gui_frame_buffer.h"
#include "gui/gui_raster.h"
#include "gui/gui_screen_host.h"

namespace tl {

class GuiScreen : public GuiDisplay {
public:
    static constexpr uint8_t kZoom = 1;
    static constexpr GuiPaletteColours kDefaultPalette = {{{255, 255, 255}, {0, 0, 0}}};

    // A screen of the rectangle's size showing in the host window (none: the
    // blit goes nowhere). The frame buffer starts as paper.
    GuiScreen(GuiScreenHost* host, const GuiRect& rect);
    ~GuiScreen() override;

    // ---- drawing sequences ----
    void BeginDraw(GuiObject* object) override;
    // The outermost EndDraw blits what was invalidated and forgets it.
    void EndDraw() override;

    // ---- raw operations on the current target ----
    void PutPixel(int x, int y, int colour, int mode) override;
    void PlotPixel(int x, int y, int colour, int mode) override;
    int GetPixel(int x, int y) override;
    void HorizontalLineRaw(int x1, int x2, int y, int colour, int rows, int mode) override;
    void VerticalLineRaw(int y1, int y2, int x, int colour, uint16_t columns, int mode) override;
    void XorDottedHLine(int x1, int x2, int y) override;
    void XorDottedVLine(int y1, int y2, int x) override;
    void LineRaw(int x1, int y1, int x2, int y2, const GuiRect& clip, int colour, int width,
                 int mode) override;
    void PatternLineRaw(int x1, int y1, int x2, int y2, const GuiRect& clip, const GuiPen& pen,
                        int width, uint32_t pattern, int mode) override;
    void FillPolygonRaw(const GuiRect& clip, std::span<const uint32_t> points, int colour) override;
    void TextRaw(int x, int y, const char* text, const GuiPen& pen, const GuiFont* font, int count,
                 const GuiRect& clip) override;
    void BitmapRaw(int x, int y, const GuiBitmap& bitmap, const GuiRect& clip, int mode) override;

    // ---- bitmaps ----
    // One-bit bitmaps of paper.
    GuiBitmap* CreateBitmap(int width, int height) override;
    void BeginBitmapDraw(GuiObject* object, GuiBitmap* bitmap) override;
    void EndBitmapDraw(GuiObject* object) override;

    // ---- screen areas, palette, blit ----
    void CaptureRect(CapturedImage& capture, GuiRect& rect) override;
    // Sets the palette from count red-green-blue triples (the screen keeps two).
    virtual void CreatePalette(int ignored, int count, const uint8_t* colours);
    void DefaultPalette();
    const GuiPaletteColours& Palette() const { return colours_; }
    // Copies the invalid rectangle, clipped to the screen, to the host window;
    // a rectangle that reaches the bottom row sends the whole frame buffer.
    virtual void Blit();
    // Redraws the status indicator and blits it at once, leaving any open
    // drawing sequence as it was.
    virtual void DrawStatusIndicator();
    // Where the indicator stands: the LCD's lower right corner, wherever a
    // resized LCD puts it.
    GuiRect StatusIndicatorRect() const;

    GuiScreenHost* Host() const { return host_; }
    int16_t XOffset() const { return xOffset_; }
    int16_t YOffset() const { return yOffset_; }
    int RowStride() const { return target_.stride; }
    CapturedImage& SpareCapture() { return spare_; }
    GuiFrameBuffer& FrameBuffer() { return frameBuffer_; }
    // The current drawing target.
    const GuiRaster& Target() const { return target_; }

protected:
    // For a screen that is its own host: set once the host's size can be asked.
    void AttachHost(GuiScreenHost* host);

private:
    GuiScreenHost* host_;
    GuiFrameBuffer frameBuffer_;
    GuiRaster target_;
    std::vector<uint8_t*> bitmapRows_;  // the row table of a bitmap receiving the drawing
    int16_t xOffset_ = 0;
    int16_t yOffset_ = 0;
    CapturedImage spare_;
    GuiPaletteColours colours_ = kDefaultPalette;
};

// The screen singleton's BeginBitmapDraw, for the graph applications.
void GrfBeginBitmapDraw(GuiObject* object, GuiBitmap* bitmap);

// A drawing sequence on the installed screen for as long as it lives; none
// when no screen is installed.
class GuiDrawBracket {
public:
    explicit GuiDrawBracket(GuiObject* object);
    ~GuiDrawBracket();
    GuiDrawBracket(const GuiDrawBracket&) = delete;
    GuiDrawBracket& operator=(const GuiDrawBracket&) = delete;

private:
    GuiScreen* screen_;
};

}  // namespace tl
