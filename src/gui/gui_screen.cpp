#include "gui/gui_screen.h"

#include <algorithm>
#include <cstring>

#include "base/host_services.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_line_raster.h"
#include "gui/gui_polygon_fill.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "gui/gui_text_raster.h"

namespace tl {

namespace {

GuiClipBox ToClipBox(const GuiRect& r) {
    return GuiClipBox{r.left, r.top, r.right, r.bottom};
}

}  // namespace

GuiScreen::GuiScreen(GuiScreenHost* host, const GuiRect& rect)
    : GuiDisplay(rect), host_(host), frameBuffer_(width_, height_), target_(frameBuffer_.Raster()) {
    colorCount_ = 2;
    spare_.Clear();
    nesting_ = 0;
    DefaultPalette();
    AttachHost(host);
}

void GuiScreen::AttachHost(GuiScreenHost* host) {
    host_ = host;
    if (host_) {
        xOffset_ = int16_t((host_->ClientWidth() / kZoom - width_) / 2);
        yOffset_ = int16_t((host_->ClientHeight() / kZoom - height_) / 2);
    }
}

GuiScreen::~GuiScreen() {
    // Objects that outlive the screen must not reach it through the singleton.
    if (GuiGetScreen() == this) GuiSetScreen(nullptr);
}

void GuiScreen::BeginDraw(GuiObject*) {
    ++nesting_;
}

void GuiScreen::EndDraw() {
    --nesting_;
    if (nesting_ == 0 && invalidations_ != 0) {
        Blit();
        invalidations_ = 0;
    }
}

void GuiScreen::PutPixel(int x, int y, int colour, int mode) {
    GuiRasterPutPixel(target_, x, y, colour, mode);
}

void GuiScreen::PlotPixel(int x, int y, int colour, int mode) {
    GuiRasterPlotPixel(target_, x, y, colour, mode);
}

int GuiScreen::GetPixel(int x, int y) {
    return GuiRasterGetPixel(target_, x, y);
}

void GuiScreen::HorizontalLineRaw(int x1, int x2, int y, int colour, int rows, int mode) {
    GuiRasterHorizontalLine(target_, x1, x2, y, colour, rows, mode);
}

void GuiScreen::VerticalLineRaw(int y1, int y2, int x, int colour, uint16_t columns, int mode) {
    GuiRasterVerticalLine(target_, y1, y2, x, colour, columns, mode);
}

void GuiScreen::XorDottedHLine(int x1, int x2, int y) {
    GuiRasterXorDottedHLine(target_, x1, x2, y);
}

void GuiScreen::XorDottedVLine(int y1, int y2, int x) {
    GuiRasterXorDottedVLine(target_, y1, y2, x);
}

void GuiScreen::LineRaw(int x1, int y1, int x2, int y2, const GuiRect& clip, int colour, int width,
                        int mode) {
    GuiRasterLine(target_, x1, y1, x2, y2, ToClipBox(clip), colour, width, mode);
}

void GuiScreen::PatternLineRaw(int x1, int y1, int x2, int y2, const GuiRect& clip,
                               const GuiPen& pen, int width, uint32_t pattern, int mode) {
    GuiRasterPatternLine(target_, x1, y1, x2, y2, ToClipBox(clip), pen.outline, width, pattern,
                         mode);
}

void GuiScreen::FillPolygonRaw(const GuiRect& clip, std::span<const uint32_t> points, int colour) {
    GuiRasterFillPolygon(target_, ToClipBox(clip), points, colour);
}

void GuiScreen::TextRaw(int x, int y, const char* text, const GuiPen& pen, const GuiFont* font,
                        int count, const GuiRect& clip) {
    GuiRasterText(target_, x, y, text, pen, font, count, ToClipBox(clip));
}

void GuiScreen::BitmapRaw(int x, int y, const GuiBitmap& bitmap, const GuiRect& clip, int mode) {
    GuiRasterBitmap(target_, x, y, bitmap, ToClipBox(clip), mode);
}

GuiBitmap* GuiScreen::CreateBitmap(int width, int height) {
    return GuiNewBitmap(width, height, 1, 0);
}

void GuiScreen::BeginBitmapDraw(GuiObject*, GuiBitmap* bitmap) {
    if (IsRedirected()) return;
    // Rows are addressed as one-bit rows, and coordinates are 16-bit.
    if (!bitmap || !bitmap->data || bitmap->width == 0 || bitmap->height == 0 ||
        bitmap->width > 0x7FFF || bitmap->height > 0x7FFF || !GuiBitmapIsPlain(*bitmap))
        return;
    target_ = GuiBitmapTarget(*bitmap, bitmapRows_);
    bitmapTarget_ = GuiRect(0, 0, int16_t(bitmap->width - 1), int16_t(bitmap->height - 1));
    redirected_ = 1;
}

void GuiScreen::EndBitmapDraw(GuiObject*) {
    if (!IsRedirected()) return;
    std::vector<uint8_t*>().swap(bitmapRows_);
    redirected_ = 0;
    target_ = frameBuffer_.Raster();
}

void GuiScreen::CaptureRect(CapturedImage& capture, GuiRect& rect) {
    // The current target, which is smaller than the screen while drawing goes
    // into a bitmap.
    rect.left = std::max<int16_t>(rect.left, 0);
    rect.top = std::max<int16_t>(rect.top, 0);
    rect.right = int16_t(std::min<int>(rect.right, target_.width - 1));
    rect.bottom = int16_t(std::min<int>(rect.bottom, target_.height - 1));
    if (rect.IsEmpty()) {
        capture.valid = 0;
        return;
    }
    rect.left = int16_t(rect.left & ~7);
    rect.right = int16_t(rect.right | 7);
    capture.area = rect;
    capture.image.flags = 0;
    capture.image.bitsPerPixel = 1;
    capture.image.width = uint16_t(rect.Width());
    capture.image.height = uint16_t(rect.Height());
    const size_t rowBytes = size_t(rect.Width()) / 8;
    if (!capture.Reserve(rowBytes * size_t(rect.Height()))) {
        capture.valid = 0;
        return;
    }
    for (int i = 0; i < rect.Height(); ++i)
        std::memcpy(capture.image.data + size_t(i) * rowBytes,
                    target_.rows[rect.top + i] + (rect.left >> 3), rowBytes);
    capture.valid = 1;
}

void GuiScreen::CreatePalette(int, int count, const uint8_t* colours) {
    // The screen keeps two entries; further ones have nowhere to go.
    count = std::clamp(count, 0, 2);
    for (int i = 0; i < count && colours; ++i)
        for (int c = 0; c < 3; ++c) colours_[size_t(i)][size_t(c)] = colours[i * 3 + c];
}

void GuiScreen::DefaultPalette() {
    const uint8_t colours[6] = {255, 255, 255, 0, 0, 0};
    CreatePalette(0, 2, colours);
}

void GuiScreen::Blit() {
    if (invalidations_ == 0) return;
    const GuiRect whole(0, 0, int16_t(width_ - 1), int16_t(height_ - 1));
    if (!GuiRect::Overlaps(invalid_, whole)) return;
    const GuiRect r = GuiRect::Intersection(invalid_, whole);
    if (!host_) return;
    GuiScreenBlit blit;
    blit.bits = frameBuffer_.Bits();
    blit.stride = frameBuffer_.Stride();
    blit.width = width_;
    blit.height = height_;
    blit.palette = colours_;
    if (r.bottom == height_ - 1) {
        // Reaching the bottom row sends the whole image.
        blit.source = whole;
        blit.destX = kZoom * xOffset_;
        blit.destY = kZoom * yOffset_;
        blit.destWidth = kZoom * width_;
        blit.destHeight = kZoom * height_;
    } else {
        blit.source = r;
        blit.destX = kZoom * (xOffset_ + r.left);
        blit.destY = kZoom * (yOffset_ + r.top);
        blit.destWidth = kZoom * r.Width();
        blit.destHeight = kZoom * r.Height();
    }
    host_->BlitScreen(blit);
}

GuiRect GuiScreen::StatusIndicatorRect() const {
    const GuiPresentationManager* pm = GuiGetPresentationManager();
    const int W = pm ? pm->Client().right + 1 : kGuiIndicatorScreenWidth;
    const int H = pm ? pm->Client().bottom + 1 : kGuiIndicatorScreenHeight;
    return GuiRect(int16_t(W - kGuiIndicatorWidth), int16_t(H - kGuiIndicatorHeight),
                   int16_t(W - 1), int16_t(H - 1));
}

void GuiScreen::DrawStatusIndicator() {
    const GuiRect savedInvalid = invalid_;
    const int16_t savedNesting = nesting_, savedInvalidations = invalidations_;
    const uint32_t savedRedirected = redirected_;
    const GuiRaster savedTarget = target_;
    nesting_ = 0;
    invalidations_ = 0;
    redirected_ = 0;
    // The indicator belongs on the LCD even while drawing goes into a bitmap.
    target_ = frameBuffer_.Raster();

    const GuiRect corner = StatusIndicatorRect();
    const int W = corner.right + 1;
    const int H = corner.bottom + 1;
    BeginDraw(nullptr);
    Invalidate(corner);
    const auto& hook = GuiGlobals().os.indicatorBytes;
    const GuiIndicatorBytes bytes = hook ? hook() : GuiIndicatorBytes{};
    if (!bytes.powerOffDrawing) {
        const auto rows = GuiIndicatorRows(bytes, HostPauseByte());
        // A 32 x 8 image, of which the clip keeps the left 29 columns.
        uint8_t image[4 * kGuiIndicatorHeight];
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t k = 0; k < 4; ++k) image[i * 4 + k] = uint8_t(rows[i] >> (24 - 8 * k));
        GuiBitmap bitmap;
        bitmap.flags = GuiBitmap::kNotOwned;
        bitmap.width = 32;
        bitmap.height = kGuiIndicatorHeight;
        bitmap.data = image;
        BitmapRaw(W - kGuiIndicatorWidth, H - kGuiIndicatorHeight, bitmap,
                  GuiRect(W - kGuiIndicatorWidth, H - kGuiIndicatorHeight, W - 1, H - 1),
                  kGuiModeCopy);
    }
    EndDraw();

    invalid_ = savedInvalid;
    nesting_ = savedNesting;
    invalidations_ = savedInvalidations;
    redirected_ = savedRedirected;
    target_ = savedTarget;
}

void GrfBeginBitmapDraw(GuiObject* object, GuiBitmap* bitmap) {
    if (GuiScreen* s = GuiGetScreen()) s->BeginBitmapDraw(object, bitmap);
}

GuiDrawBracket::GuiDrawBracket(GuiObject* object) : screen_(GuiGetScreen()) {
    if (screen_) screen_->BeginDraw(object);
}

GuiDrawBracket::~GuiDrawBracket() {
    if (screen_) screen_->EndDraw();
}

}  // namespace tl
