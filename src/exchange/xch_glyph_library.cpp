#include "exchange/xch_glyph_library.h"

#include <cctype>
#include <optional>

#include "gui/gui_font.h"

namespace tl {

namespace {

// The character code of a resource name "IDB_0X" followed by two or four
// upper-case hexadecimal digits.
std::optional<std::uint32_t> CodeOfResourceName(const std::string& name) {
    constexpr std::string_view kPrefix = "IDB_0X";
    if (name.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
    const std::size_t digits = name.size() - kPrefix.size();
    if (digits != 2 && digits != 4) return std::nullopt;
    std::uint32_t code = 0;
    for (std::size_t i = kPrefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        int value;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        else
            return std::nullopt;
        code = code * 16 + static_cast<std::uint32_t>(value);
    }
    // Two-byte characters have lead bytes 0xEC to 0xEE only.
    if (digits == 4 && (code >> 8 < 0xEC || code >> 8 > 0xEE)) return std::nullopt;
    return code;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::unique_ptr<GlyphBitmap> CFontGlyphLibrary::LoadBitmap(const std::string& resourceName) const {
    const std::optional<std::uint32_t> code = CodeOfResourceName(resourceName);
    if (!code) return nullptr;
    const GuiGlyph glyph = GuiFindGlyph(sets_, *code);
    // The handheld's replacement box is the image of 0xEE98 itself.
    const bool replacement = glyph.set == &kGuiReplacementFont && *code != CGlyphCache::kReplacementChar;
    if (replacement || glyph.width == 0) return nullptr;
    auto bitmap = std::make_unique<GlyphBitmap>();
    bitmap->width = glyph.width;
    bitmap->height = glyph.set->height;
    bitmap->pixels.resize(static_cast<std::size_t>(bitmap->width * bitmap->height));
    for (int y = 0; y < bitmap->height; ++y)
        for (int x = 0; x < bitmap->width; ++x) {
            const std::uint32_t bit = glyph.bitOffset + static_cast<std::uint32_t>(x);
            const std::uint8_t byte = glyph.set->bits[static_cast<std::size_t>(y) * glyph.set->rowBytes + bit / 8];
            bitmap->pixels[static_cast<std::size_t>(y * bitmap->width + x)] = (byte >> (7 - bit % 8)) & 1;
        }
    return bitmap;
}

const GlyphLibrary* XchOpenGlyphLibrary(std::string_view name) {
    static const CFontGlyphLibrary basic(kGuiFont29Sets);
    static const CFontGlyphLibrary bold(kGuiFont31Sets);
    if (SameName(name, kXchBasicFontLibrary)) return &basic;
    if (SameName(name, kXchBoldFontLibrary)) return &bold;
    return nullptr;
}

}  // namespace tl
