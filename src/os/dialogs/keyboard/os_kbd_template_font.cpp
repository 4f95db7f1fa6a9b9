// The template keys' pictures are our own: each is a short sign for its
// template (a fraction "a/b", a root "sqrt", ...) set in the small built-in
// font and packed into a one-bit proportional font of nine rows, one glyph
// per picture code.
#include "os/dialogs/keyboard/os_kbd_template_font.h"

#include <array>
#include <vector>

#include "gui/gui_font.h"
#include "gui/gui_font_table.h"

namespace tl {

namespace {

constexpr int kCount = kOsKbdLastTemplatePicture - kOsKbdFirstTemplatePicture + 1;
constexpr int kRows = 9;

// By picture code from 0x21.
constexpr std::array<const char*, kCount> kSigns = {
    "|x|",    // 0x21 absolute value
    "[ab]",   // 0x22 one-row matrix
    "d/dx",   // 0x23 derivative
    "a/b",    // 0x24 fraction
    "e^x",    // 0x25 exponential
    "Int",    // 0x26 integral
    "lim",    // 0x27 limit
    "logb",   // 0x28 logarithm to a base
    "(x)",    // 0x29 parentheses
    "x^y",    // 0x2A power
    "Prod",   // 0x2B product
    "root",   // 0x2C n-th root
    "[a;b]",  // 0x2D one-column matrix
    "{=",     // 0x2E simultaneous equations
    "[2x2]",  // 0x2F square matrix
    "sqrt",   // 0x30 square root
    "Sum",    // 0x31 sum
    "{x}",    // 0x32 braces
    "F",      // 0x33 Fourier transform
    "F-1",    // 0x34 inverse Fourier transform
    "Gam",    // 0x35 gamma
    "L",      // 0x36 Laplace transform
    "L-1",    // 0x37 inverse Laplace transform
    "H",      // 0x38 Heaviside step
    "del",    // 0x39 delta
    "deln",   // 0x3A delta of an order
    "exp",    // 0x3B exponential function
    "dn",     // 0x3C n-th derivative
    "{pw",    // 0x3D piecewise
};

bool Bit(const GuiFont& set, int row, std::uint32_t bit) {
    const std::uint8_t byte = set.bits[std::size_t(row) * set.rowBytes + bit / 8];
    return (byte >> (7 - bit % 8)) & 1;
}

struct TemplateFont {
    std::vector<std::uint16_t> offsets;
    std::vector<std::uint8_t> bits;
    GuiFont font{};

    TemplateFont() {
        const GuiFont* small = GuiBuiltinFont(GuiFontId::kSmall);
        // The glyphs side by side: the strip's width first.
        offsets.push_back(0);
        for (const char* sign : kSigns)
            offsets.push_back(std::uint16_t(offsets.back() + GuiFontTextWidth(small, sign)));
        const std::uint16_t rowBytes = std::uint16_t((offsets.back() + 7) / 8);
        bits.assign(std::size_t(rowBytes) * kRows, 0);
        for (int k = 0; k < kCount; ++k) {
            std::uint32_t x = offsets[std::size_t(k)];
            GuiGlyphWalker walker(kSigns[std::size_t(k)], small, -1);
            GuiGlyph g;
            while (walker.Next(g)) {
                for (int row = 0; row < kRows && row < g.set->height; ++row)
                    for (std::uint32_t i = 0; i < g.width; ++i)
                        if (Bit(*g.set, row, g.bitOffset + i))
                            bits[std::size_t(row) * rowBytes + (x + i) / 8] |=
                                std::uint8_t(0x80 >> ((x + i) % 8));
                x += g.width;
            }
        }
        font.flags = GuiFont::kProportional;
        font.lineHeight = kRows;
        font.height = kRows;
        font.rowBytes = rowBytes;
        font.firstCode = kOsKbdFirstTemplatePicture;
        font.lastCode = kOsKbdLastTemplatePicture;
        font.offsets = offsets.data();
        font.next = nullptr;
        font.bits = bits.data();
    }
};

}  // namespace

const GuiFont* OsKbdTemplateFont() {
    static const TemplateFont made;
    return &made.font;
}

}  // namespace tl
