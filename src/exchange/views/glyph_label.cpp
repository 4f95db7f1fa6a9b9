#include "exchange/views/glyph_label.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace tl {

void CQGlyphPainter::DrawGlyph(const GlyphBitmap& glyph, int x, int y) {
    if (glyph.width <= 0 || glyph.height <= 0) return;
    QImage image(glyph.width, glyph.height, QImage::Format_RGB32);
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            image.setPixel(column, row, (glyph.Ink(column, row) ? ink_ : paper_).rgb());
    painter_.drawImage(x, y, image);
}

GlyphLabel::GlyphLabel(CGlyphCache* glyphs, QWidget* parent) : QWidget(parent), glyphs_(glyphs) {
    setMinimumHeight(kLineHeight);
}

void GlyphLabel::SetText(const std::string& text) {
    text_ = text;
    update();
}

int GlyphLabel::TextLeft(int controlWidth, int textWidth) {
    return std::max(0, controlWidth / 2 - textWidth / 2);
}

void GlyphLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor paper = palette().color(backgroundRole());
    painter.fillRect(rect(), paper);
    if (!glyphs_) return;
    const int textWidth = glyphs_->Measure(text_.c_str()).width;
    XchRect line{TextLeft(width(), textWidth), height() - kLineHeight, width(), height()};
    CQGlyphPainter sink(painter, palette().color(foregroundRole()), paper);
    glyphs_->Draw(text_.c_str(), sink, line);
}

}  // namespace tl
