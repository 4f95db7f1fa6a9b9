// A glyph library for tests: glyphs of chosen widths, every pixel inked, the
// rest missing; it counts the bitmaps it hands out.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "exchange/xch_glyph_cache.h"

namespace tl::test {

class TestGlyphLibrary final : public GlyphLibrary {
public:
    // A glyph for the character code (0x41, 0xEC41), width x height pixels.
    TestGlyphLibrary& With(std::uint16_t code, int width, int height = 9) {
        glyphs_[XchGlyphResourceName(code > 0xFF ? (code >> 8) - 0xEB : 0, code & 0xFF)] = {width, height};
        return *this;
    }
    std::unique_ptr<GlyphBitmap> LoadBitmap(const std::string& resourceName) const override {
        requested[resourceName]++;
        const auto it = glyphs_.find(resourceName);
        if (it == glyphs_.end()) return nullptr;
        ++loads;
        auto bitmap = std::make_unique<GlyphBitmap>();
        bitmap->width = it->second.first;
        bitmap->height = it->second.second;
        bitmap->pixels.assign(static_cast<std::size_t>(bitmap->width * bitmap->height), 1);
        return bitmap;
    }

    mutable int loads = 0;
    mutable std::map<std::string, int> requested;

private:
    std::map<std::string, std::pair<int, int>> glyphs_;
};

}  // namespace tl::test
