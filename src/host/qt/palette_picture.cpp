#include "host/qt/palette_picture.h"

#include <memory>
#include <vector>

#include "base/gui_bitmap.h"
#include "gui/gui_font.h"
#include "gui/gui_pen.h"
#include "gui/gui_raster.h"
#include "gui/gui_text_raster.h"

namespace tl {

namespace {

const QRgb kInk = qRgb(0, 0, 0);
const QRgb kPaper = qRgb(255, 255, 255);
const QRgb kFace = qRgb(212, 208, 200);

// A one-bit drawing surface over a GuiBitmap's rows.
class Canvas {
public:
    Canvas(int width, int height) {
        bitmap_.width = std::uint16_t(width);
        bitmap_.height = std::uint16_t(height);
        const int stride = (width + 7) / 8;
        data_.assign(std::size_t(stride * height), 0);
        bitmap_.data = data_.data();
        bitmap_.flags = GuiBitmap::kNotOwned;
        for (int y = 0; y < height; ++y) rows_.push_back(data_.data() + y * stride);
        raster_ = GuiRaster{rows_.data(), width, height, stride};
    }

    void Frame(const QRect& r) {
        GuiRasterHorizontalLine(raster_, r.left(), r.right(), r.top(), 1, 1, 0);
        GuiRasterHorizontalLine(raster_, r.left(), r.right(), r.bottom(), 1, 1, 0);
        GuiRasterVerticalLine(raster_, r.top(), r.bottom(), r.left(), 1, 1, 0);
        GuiRasterVerticalLine(raster_, r.top(), r.bottom(), r.right(), 1, 1, 0);
    }

    // The text centred in the cell, clipped to its inside.
    void Label(const QRect& r, const std::string& text) {
        if (text.empty()) return;
        const GuiFont* font = &kGuiFont29Sets[0];
        const int w = GuiFontTextWidth(font, text.c_str());
        const int h = GuiFontTextHeight(font, text.c_str());
        const GuiClipBox clip{r.left() + 1, r.top() + 1, r.right() - 1, r.bottom() - 1};
        GuiRasterText(raster_, r.left() + std::max(1, (r.width() - w) / 2),
                      r.top() + (r.height() - h) / 2, text.c_str(), GuiPen{}, font, -1, clip);
    }

    bool Ink(int x, int y) const { return GuiRasterGetPixel(raster_, x, y) != 0; }

private:
    GuiBitmap bitmap_;
    std::vector<std::uint8_t> data_;
    std::vector<std::uint8_t*> rows_;
    GuiRaster raster_;
};

}  // namespace

std::string HostShiftText(const std::string& text) {
    std::string out = text;
    if (out.size() > 1 && std::uint8_t(out[0]) == 0xED) out[0] = char(0xEC);
    return out;
}

QImage HostPalettePicture(const PaletteDef& def, bool shifted) {
    const int height = shifted && def.shiftedHeight ? def.shiftedHeight : def.height;
    Canvas canvas(def.width, height);
    QImage image(def.width, height, QImage::Format_RGB32);
    image.fill(kFace);
    std::vector<QRect> inverted;
    const auto cell = [&](const QRect& r, const std::string& label, bool invert) {
        for (int y = r.top(); y <= r.bottom() && y < height; ++y)
            for (int x = r.left(); x <= r.right() && x < def.width; ++x)
                image.setPixel(x, y, kPaper);
        canvas.Frame(r);
        canvas.Label(r, label);
        if (invert) inverted.push_back(r);
    };
    const bool alternate = shifted && def.alternate;
    for (const PaletteGroupLayout& g : def.groups) {
        for (int i = 0; i < g.Count(); ++i) {
            if (!g.IsActive(i)) continue;
            const QRect r = g.CellRect(i);
            // The alternate group's cells stand over the ones they replace.
            if (alternate && def.alternate->CellAt(r.center()) >= 0) continue;
            std::string label =
                g.IsKey() ? HostPaletteKeyLabel(g.codes[std::size_t(i)]) : g.texts[std::size_t(i)];
            if (shifted && def.kind == PaletteKind::kShifted) label = HostShiftText(label);
            cell(r, label, false);
        }
    }
    if (alternate)
        for (int i = 0; i < def.alternate->Count(); ++i)
            cell(def.alternate->CellRect(i), def.alternate->texts[std::size_t(i)], false);
    if (def.toggle) cell(def.toggle->CellRect(0), def.toggleLabel, shifted);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < def.width; ++x)
            if (canvas.Ink(x, y)) image.setPixel(x, y, kInk);
    for (const QRect& r : inverted)
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.right(); ++x)
                image.setPixel(x, y, image.pixel(x, y) == kInk ? kPaper : kInk);
    return image;
}

}  // namespace tl
