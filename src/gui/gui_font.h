// Bitmap fonts: a font is a chain of glyph sets (one for the one-byte
// characters, one for each lead byte of the two-byte characters), and the
// character step that measuring and drawing share.
#pragma once

#include <cstdint>

namespace tl {

// One glyph set: all its glyphs side by side in a strip bitmap of height rows
// of rowBytes bytes, most significant bit leftmost.
struct GuiFont {
    static constexpr std::uint8_t kProportional = 0x01;

    std::uint8_t flags;       // kProportional: offsets holds the glyph edges
    std::uint8_t lineHeight;  // not read by the drawing code
    std::uint8_t reserved;
    std::uint8_t height;      // glyph rows
    std::uint16_t rowBytes;   // bytes per strip row
    std::uint16_t firstCode;  // character codes firstCode..lastCode
    std::uint16_t lastCode;
    std::uint16_t alignment;
    // Proportional: lastCode - firstCode + 2 bit offsets, glyph k occupying
    // bits offsets[k] .. offsets[k + 1] - 1 of every row.
    const std::uint16_t* offsets;
    // Fixed width: every glyph's width; glyph k starts at bit k * width.
    std::uint16_t width;
    const GuiFont* next;  // the font's next glyph set
    const std::uint8_t* bits;

    bool IsProportional() const { return (flags & kProportional) != 0; }
    bool Holds(std::uint32_t code) const { return code >= firstCode && code <= lastCode; }
};

// The built-in fonts (ids 29 to 32), made at build time from the project's
// bitmap fonts; each chains four proportional sets of 9 rows: codes 0x00-0x7E,
// 0xEC01-0xECFE, 0xED01-0xEDFE and 0xEE01-0xEEAF.
extern const GuiFont kGuiFont29Sets[4];  // regular
extern const GuiFont kGuiFont30Sets[4];  // small
extern const GuiFont kGuiFont31Sets[4];  // bold
extern const GuiFont kGuiFont32Sets[4];  // small bold

// The one glyph drawn for a code that a font lacks: an 8 x 9 box with a cross.
extern const GuiFont kGuiReplacementFont;

// Where a character's image lies in its set's strip.
struct GuiGlyph {
    const GuiFont* set = nullptr;
    std::uint32_t bitOffset = 0;
    std::uint16_t width = 0;
};

// The glyph of a character code in a font: the first set of the chain that
// holds the code; the replacement glyph when none does or its width is 0.
GuiGlyph GuiFindGlyph(const GuiFont* font, std::uint32_t code);

// Walks the glyphs of a text under a byte count (-1: the whole text). A
// two-byte character takes two of the count and is whole even when only one
// remains. A null font is the default font.
class GuiGlyphWalker {
public:
    GuiGlyphWalker(const char* text, const GuiFont* font, int count);
    // The next glyph; false at the terminator or when the count is used up.
    bool Next(GuiGlyph& glyph);

private:
    const unsigned char* p_;
    const GuiFont* font_;
    int count_;
    bool imageChar_;
};

// Width in pixels of the first count bytes of a text (-1: all of it);
// saturates at 0x7FFF. 0 for a null text; a null font is the default font.
std::uint16_t GuiFontTextWidth(const GuiFont* font, const char* text, int count = -1);
// The glyph height of the font's first set; 0 for a null text.
std::uint16_t GuiFontTextHeight(const GuiFont* font, const char* text);

}  // namespace tl
