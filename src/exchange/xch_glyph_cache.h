// The glyphs in which the Exchange window draws handheld text: a cache of
// small monochrome bitmaps, loaded only while some registered text uses the
// character, that measures a text and draws it cut short when it does not fit.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tl {

// A monochrome glyph image: height rows of width pixels, 1 = ink.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row-major, one byte per pixel

    bool Ink(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)] != 0; }
};

// A font module that carries glyph bitmaps under their resource names
// ("IDB_0X41", "IDB_0XEC41"); null when it has none of that name.
class GlyphLibrary {
public:
    virtual ~GlyphLibrary() = default;
    virtual std::unique_ptr<GlyphBitmap> LoadBitmap(const std::string& resourceName) const = 0;
};

// The resource name of a glyph: page 0 is the single-byte character `index`,
// pages 1 to 3 the two-byte characters of lead byte page + 0xEB.
std::string XchGlyphResourceName(int page, int index);

// Where drawing puts a glyph's bitmap, at its own size, top-left at (x, y).
class GlyphSink {
public:
    virtual ~GlyphSink() = default;
    virtual void DrawGlyph(const GlyphBitmap& glyph, int x, int y) = 0;
};

// A rectangle with exclusive right and bottom edges.
struct XchRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct XchTextSize {
    int width = 0;
    int height = 0;
    bool operator==(const XchTextSize&) const = default;
};

class CGlyphCache {
public:
    static constexpr int kPages = 4;
    static constexpr int kPageSize = 256;
    static constexpr std::uint16_t kReplacementChar = 0xEE98;
    static constexpr std::uint16_t kTruncationChar = 0xEE8F;

    struct Entry {
        std::int32_t refCount = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::unique_ptr<GlyphBitmap> bitmap;
    };

    CGlyphCache();
    ~CGlyphCache();
    CGlyphCache(const CGlyphCache&) = delete;
    CGlyphCache& operator=(const CGlyphCache&) = delete;

    // Takes the library to load from (null fails and keeps what the cache
    // had). Glyphs that have a bitmap are loaded again from the new library.
    bool SetFontLibrary(const GlyphLibrary* library);
    const GlyphLibrary* FontLibrary() const { return library_; }

    // Count each character of a NUL-terminated handheld text once more or
    // once less; a null text is ignored. Nothing is loaded or freed here.
    void AddTextRefs(const char* text);
    void ReleaseTextRefs(const char* text);

    void LoadNeeded();
    void PurgeUnused();
    // Closes one batch: the outermost, when counts changed, synchronises.
    void EndBatch();

    XchTextSize Measure(const char* text) const;
    // Draws from rect's left and top edges and advances rect.left; a text
    // wider than the rectangle ends in whole glyphs and the truncation glyph.
    void Draw(const char* text, GlyphSink& sink, XchRect& rect) const;

    const Entry& EntryOf(std::uint16_t code) const;
    const Entry& Truncation() const { return *truncation_; }
    int BatchCount() const { return batchCount_; }
    bool Dirty() const { return dirty_ != 0; }

private:
    friend class CGlyphBatch;
    Entry& At(int page, int index) { return table_[static_cast<std::size_t>(page * kPageSize + index)]; }
    const Entry& At(int page, int index) const {
        return table_[static_cast<std::size_t>(page * kPageSize + index)];
    }
    void ChangeRefs(const char* text, int delta);
    void Load(int page, int index);

    std::int32_t batchCount_ = 0;
    const GlyphLibrary* library_ = nullptr;
    std::int32_t dirty_ = 0;
    std::array<Entry, kPages * kPageSize> table_;
    const Entry* truncation_;
};

// Holds a batch open for its lifetime, so a run of count changes loads and
// frees the bitmaps once, when the outermost batch ends.
class CGlyphBatch {
public:
    explicit CGlyphBatch(CGlyphCache* cache);
    ~CGlyphBatch();
    CGlyphBatch(const CGlyphBatch&) = delete;
    CGlyphBatch& operator=(const CGlyphBatch&) = delete;

private:
    CGlyphCache* cache_;
};

// The process-wide default cache: the open document's basic cache, else null.
CGlyphCache* XchDefaultGlyphs();
void XchSetDefaultGlyphs(CGlyphCache* cache);

}  // namespace tl
