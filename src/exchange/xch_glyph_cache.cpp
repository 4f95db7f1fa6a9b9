#include "exchange/xch_glyph_cache.h"

#include <algorithm>
#include <cstdio>

#include "base/mb_char.h"

namespace tl {

namespace {

constexpr int kReplacementPage = 3;
constexpr int kReplacementIndex = CGlyphCache::kReplacementChar & 0xFF;
constexpr char kKeptGlyphs[] = "\xEE\x98\xEE\x8F";

// One character of a handheld text: its page and index, and the bytes it
// takes; 0 bytes at the end of the text (also after a lone lead byte).
struct TextChar {
    int page = 0;
    int index = 0;
    int bytes = 0;
};

TextChar ReadChar(const char* p) {
    const std::uint8_t b = MbByte(p);
    if (b == 0) return {};
    if (GuiIsLeadByte(b)) {
        const std::uint8_t low = MbByte(p + 1);
        if (low == 0) return {};
        return {b - 0xEB, low, 2};
    }
    return {0, b, 1};
}

int PageOf(std::uint16_t code) {
    return code > 0xFF ? (code >> 8) - 0xEB : 0;
}

}  // namespace

std::string XchGlyphResourceName(int page, int index) {
    char name[16];
    if (page == 0)
        std::snprintf(name, sizeof name, "IDB_0X%.2X", index & 0xFF);
    else
        std::snprintf(name, sizeof name, "IDB_0X%.2X%.2X", (page + 0xEB) & 0xFF, index & 0xFF);
    return name;
}

CGlyphCache::CGlyphCache() : truncation_(&At(3, kTruncationChar & 0xFF)) {
    // The replacement and truncation glyphs keep a count for the cache's life.
    AddTextRefs(kKeptGlyphs);
    LoadNeeded();
    dirty_ = 0;
}

CGlyphCache::~CGlyphCache() {
    ReleaseTextRefs(kKeptGlyphs);
    PurgeUnused();
}

bool CGlyphCache::SetFontLibrary(const GlyphLibrary* library) {
    if (!library) return false;
    library_ = library;
    for (int page = 0; page < kPages; ++page)
        for (int index = 0; index < kPageSize; ++index)
            if (At(page, index).bitmap) Load(page, index);
    return true;
}

void CGlyphCache::ChangeRefs(const char* text, int delta) {
    if (!text) return;
    for (const char* p = text;;) {
        const TextChar c = ReadChar(p);
        if (c.bytes == 0) break;
        At(c.page, c.index).refCount += delta;
        p += c.bytes;
    }
    dirty_ = 1;
}

void CGlyphCache::AddTextRefs(const char* text) {
    ChangeRefs(text, 1);
}

void CGlyphCache::ReleaseTextRefs(const char* text) {
    ChangeRefs(text, -1);
}

void CGlyphCache::Load(int page, int index) {
    if (!library_) return;
    Entry& entry = At(page, index);
    std::unique_ptr<GlyphBitmap> bitmap = library_->LoadBitmap(XchGlyphResourceName(page, index));
    if (!bitmap && !(page == kReplacementPage && index == kReplacementIndex))
        bitmap = library_->LoadBitmap(XchGlyphResourceName(kReplacementPage, kReplacementIndex));
    if (!bitmap) return;
    entry.width = bitmap->width;
    entry.height = bitmap->height;
    entry.bitmap = std::move(bitmap);
}

void CGlyphCache::LoadNeeded() {
    for (int page = 0; page < kPages; ++page)
        for (int index = 0; index < kPageSize; ++index) {
            const Entry& entry = At(page, index);
            if (entry.refCount > 0 && !entry.bitmap) Load(page, index);
        }
}

void CGlyphCache::PurgeUnused() {
    for (Entry& entry : table_)
        if (entry.bitmap && entry.refCount == 0) {
            entry.bitmap.reset();
            entry.width = 0;
            entry.height = 0;
        }
}

void CGlyphCache::EndBatch() {
    if (batchCount_ <= 0) return;  // no batch open: nothing to close
    if (--batchCount_ == 0 && dirty_) {
        LoadNeeded();
        PurgeUnused();
        dirty_ = 0;
    }
}

const CGlyphCache::Entry& CGlyphCache::EntryOf(std::uint16_t code) const {
    return At(PageOf(code), code & 0xFF);
}

XchTextSize CGlyphCache::Measure(const char* text) const {
    XchTextSize size;
    if (!text) return size;
    for (const char* p = text;;) {
        const TextChar c = ReadChar(p);
        if (c.bytes == 0) break;
        const Entry& entry = At(c.page, c.index);
        size.width += entry.width + 1;
        size.height = std::max(size.height, static_cast<int>(entry.height));
        p += c.bytes;
    }
    return size;
}

void CGlyphCache::Draw(const char* text, GlyphSink& sink, XchRect& rect) const {
    if (!text) return;
    const bool truncated = Measure(text).width > rect.right - rect.left;
    const int limit = truncated ? rect.right - (truncation_->width + 1) : rect.right;
    const auto put = [&](const Entry& entry) {
        if (entry.bitmap) sink.DrawGlyph(*entry.bitmap, rect.left, rect.top);
        rect.left += entry.width + 1;
    };
    for (const char* p = text;;) {
        const TextChar c = ReadChar(p);
        if (c.bytes == 0) break;
        const Entry& entry = At(c.page, c.index);
        if (rect.left >= limit || entry.width > limit - rect.left) break;
        put(entry);
        p += c.bytes;
    }
    if (truncated) put(*truncation_);
}

CGlyphBatch::CGlyphBatch(CGlyphCache* cache) : cache_(cache) {
    if (cache_) ++cache_->batchCount_;
}

CGlyphBatch::~CGlyphBatch() {
    if (cache_) cache_->EndBatch();
}

}  // namespace tl
