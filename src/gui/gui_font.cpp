#include "gui/gui_font.h"

#include "base/mb_char.h"
#include "gui/gui_font_table.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr std::uint16_t kReplacementOffsets[] = {0, 8, 8};
// One column per byte, the second byte of each row is padding.
constexpr std::uint8_t kReplacementBits[] = {
    0x00, 0, 0xFE, 0, 0xC6, 0, 0xAA, 0, 0x92, 0, 0xAA, 0, 0xC6, 0, 0xFE, 0, 0x00, 0,
};

constexpr std::uint32_t kImaginaryUnit = 0xEE01;
constexpr std::uint32_t kImaginaryImage = 0xEEAF;
constexpr std::uint16_t kWidthLimit = 0x7FFF;

}  // namespace

const GuiFont kGuiReplacementFont = {
    GuiFont::kProportional, 9, 0, 9, 2, 0, 1, 0, kReplacementOffsets, 0, nullptr, kReplacementBits,
};

GuiGlyph GuiFindGlyph(const GuiFont* font, std::uint32_t code) {
    const GuiFont* set = font;
    while (set && !set->Holds(code)) set = set->next;
    GuiGlyph g;
    if (set) {
        const std::uint32_t index = code - set->firstCode;
        if (set->IsProportional()) {
            g.bitOffset = set->offsets[index];
            g.width = std::uint16_t(set->offsets[index + 1] - set->offsets[index]);
        } else {
            g.bitOffset = index * set->width;
            g.width = set->width;
        }
        g.set = set;
    }
    if (g.width == 0) {
        g.set = &kGuiReplacementFont;
        g.bitOffset = kReplacementOffsets[0];
        g.width = kReplacementOffsets[1];
    }
    return g;
}

GuiGlyphWalker::GuiGlyphWalker(const char* text, const GuiFont* font, int count)
    : p_(reinterpret_cast<const unsigned char*>(text)),
      font_(font ? font : GuiDefaultFont()),
      // -2 never reaches the stop values 0 and -1.
      count_(count == -1 ? -2 : count) {
    const auto& hook = GuiGlobals().os.imageCharSetting;
    imageChar_ = hook && hook() != 0;
}

bool GuiGlyphWalker::Next(GuiGlyph& glyph) {
    if (!p_ || *p_ == 0 || count_ == 0 || count_ == -1) return false;
    std::uint32_t code = *p_++;
    if (GuiIsLeadByte(std::uint8_t(code))) {
        // A lead byte right before the terminator pairs with nothing.
        code <<= 8;
        if (*p_ != 0) code |= *p_++;
        count_ -= 2;
    } else {
        count_ -= 1;
    }
    if (code == kImaginaryUnit && imageChar_) code = kImaginaryImage;
    glyph = GuiFindGlyph(font_, code);
    return true;
}

std::uint16_t GuiFontTextWidth(const GuiFont* font, const char* text, int count) {
    if (!text) return 0;
    GuiGlyphWalker walker(text, font, count);
    std::uint16_t sum = 0;
    for (GuiGlyph g; walker.Next(g);) {
        if (sum >= kWidthLimit - g.width) return kWidthLimit;
        sum = std::uint16_t(sum + g.width);
    }
    return sum;
}

std::uint16_t GuiFontTextHeight(const GuiFont* font, const char* text) {
    if (!text) return 0;
    return (font ? font : GuiDefaultFont())->height;
}

}  // namespace tl
