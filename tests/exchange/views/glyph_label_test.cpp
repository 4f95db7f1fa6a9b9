// Handheld text drawn with QPainter: whole glyphs, the truncation glyph, the
// replacement glyph and the text control's placement, checked pixel by pixel
// against the handheld font's own bits.
#include "exchange/views/glyph_label.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "exchange/views/views_fixture.h"

namespace tl::test {
namespace {

class GlyphPaintTest : public ViewsFixture {
protected:
    // The text drawn into a rectangle of that width at (2, 3) of a white image.
    QImage Draw(const char* text, int width) {
        CGlyphCache& glyphs = *document->BasicGlyphs();
        {
            CGlyphBatch batch(&glyphs);
            glyphs.AddTextRefs(text);
        }
        QImage image = WhiteImage(width + 8, 16);
        {
            QPainter painter(&image);
            CQGlyphPainter sink(painter, Qt::black, Qt::white);
            XchRect rect{2, 3, 2 + width, 14};
            glyphs.Draw(text, sink, rect);
        }
        glyphs.ReleaseTextRefs(text);
        return image;
    }
    int Width(const char* text) {
        CGlyphCache& glyphs = *document->BasicGlyphs();
        glyphs.AddTextRefs(text);
        glyphs.LoadNeeded();
        const int width = glyphs.Measure(text).width;
        glyphs.ReleaseTextRefs(text);
        return width;
    }
};

TEST_F(GlyphPaintTest, ATextOfExactWidthIsDrawnWhole) {
    const char* text = "Main\xEC\x41";
    const int width = Width(text);
    ASSERT_EQ(width, int(FontInk('M')[0].size() + FontInk('a')[0].size() + FontInk('i')[0].size() +
                         FontInk('n')[0].size() + FontInk(0xEC41)[0].size()) + 5);
    QImage expected = WhiteImage(width + 8, 16);
    PaintExpected(expected, 2, 3, {'M', 'a', 'i', 'n', 0xEC41});
    EXPECT_EQ(Draw(text, width), expected);
}

TEST_F(GlyphPaintTest, ATextOnePixelTooWideEndsInWholeGlyphsAndTheTruncationGlyph) {
    const char* text = "Main\xEC\x41";
    const int width = Width(text) - 1;
    // The truncation glyph takes its width + 1 at the right; the glyphs in
    // front of it are whole.
    const int room = width - (int(FontInk(0xEE8F)[0].size()) + 1);
    std::vector<std::uint32_t> drawn;
    int used = 0;
    for (std::uint32_t code : std::vector<std::uint32_t>{'M', 'a', 'i', 'n', 0xEC41}) {
        const int w = int(FontInk(code)[0].size());
        if (used >= room || w > room - used) break;
        drawn.push_back(code);
        used += w + 1;
    }
    ASSERT_LT(drawn.size(), 5u);
    drawn.push_back(0xEE8F);
    QImage expected = WhiteImage(width + 8, 16);
    PaintExpected(expected, 2, 3, drawn);
    EXPECT_EQ(Draw(text, width), expected);
}

TEST_F(GlyphPaintTest, ACharacterTheFontLacksDrawsAsTheReplacementGlyph) {
    // 0x80 has no glyph in the handheld font.
    ASSERT_EQ(GuiFindGlyph(kGuiFont29Sets, 0x80).set, &kGuiReplacementFont);
    QImage expected = WhiteImage(48, 16);
    PaintExpected(expected, 2, 3, {0xEE98, 'A'});
    EXPECT_EQ(Draw("\x80" "A", 40), expected);
    EXPECT_EQ(Draw("\xEE\x98" "A", 40), expected);
}

TEST_F(GlyphPaintTest, TheTextControlCentresTheTextOnItsBottomElevenRows) {
    EXPECT_EQ(GlyphLabel::TextLeft(100, 40), 30);
    EXPECT_EQ(GlyphLabel::TextLeft(101, 41), 30);  // halves rounded toward zero
    EXPECT_EQ(GlyphLabel::TextLeft(100, 140), 0);  // never left of the control

    CGlyphCache& glyphs = *document->BasicGlyphs();
    const char* text = "abc";
    glyphs.AddTextRefs(text);
    glyphs.LoadNeeded();
    GlyphLabel label(&glyphs);
    label.setFixedSize(100, 20);
    QPalette palette = label.palette();
    palette.setColor(label.backgroundRole(), Qt::white);
    palette.setColor(label.foregroundRole(), Qt::black);
    label.setPalette(palette);
    label.SetText(text);
    const QImage shown = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected = WhiteImage(100, 20);
    PaintExpected(expected, GlyphLabel::TextLeft(100, Width(text)), 20 - GlyphLabel::kLineHeight, {'a', 'b', 'c'});
    EXPECT_EQ(shown, expected);
    glyphs.ReleaseTextRefs(text);
}

}  // namespace
}  // namespace tl::test
