// The font modules the Exchange window loads its glyphs from: the handheld's
// own regular and bold fonts, known by the module names the document asks for.
#pragma once

#include <string_view>

#include "exchange/xch_glyph_cache.h"

namespace tl {

struct GuiFont;

// A glyph library over a chain of handheld glyph sets. A character the sets
// do not hold, or hold with no width, has no bitmap; 0xEE98 is the handheld's
// replacement box.
class CFontGlyphLibrary final : public GlyphLibrary {
public:
    explicit CFontGlyphLibrary(const GuiFont* sets) : sets_(sets) {}
    std::unique_ptr<GlyphBitmap> LoadBitmap(const std::string& resourceName) const override;

private:
    const GuiFont* sets_;
};

inline constexpr const char* kXchBasicFontLibrary = "TLBasicFont.dll";
inline constexpr const char* kXchBoldFontLibrary = "TLBoldFont.dll";

// The library of that module name (compared without regard to case), or null.
const GlyphLibrary* XchOpenGlyphLibrary(std::string_view name);

}  // namespace tl
