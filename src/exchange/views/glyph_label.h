// Handheld text on Qt: a glyph sink that paints with QPainter, and the
// dialogs' text control, which draws its text in the handheld's glyphs.
#pragma once

#include <QColor>
#include <QWidget>
#include <string>

#include "exchange/xch_glyph_cache.h"

class QPainter;

namespace tl {

// Paints each glyph at its own size: ink in the ink colour, paper in the
// paper colour, as a monochrome bitmap copied onto the device.
class CQGlyphPainter final : public GlyphSink {
public:
    CQGlyphPainter(QPainter& painter, QColor ink, QColor paper) : painter_(painter), ink_(ink), paper_(paper) {}
    void DrawGlyph(const GlyphBitmap& glyph, int x, int y) override;

private:
    QPainter& painter_;
    QColor ink_;
    QColor paper_;
};

// Draws handheld text centred on the bottom 11 pixels of the control, from
// its left edge when wider than the control, cut short where it does not fit.
class GlyphLabel final : public QWidget {
public:
    static constexpr int kLineHeight = 11;

    GlyphLabel(CGlyphCache* glyphs, QWidget* parent = nullptr);
    void SetText(const std::string& text);
    const std::string& Text() const { return text_; }
    // Where the text starts in a control of that width.
    static int TextLeft(int controlWidth, int textWidth);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CGlyphCache* glyphs_;
    std::string text_;
};

}  // namespace tl
