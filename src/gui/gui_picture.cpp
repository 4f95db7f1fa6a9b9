#include "gui/gui_picture.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/gui_point.h"
#include "base/stream_errors.h"
#include "gui/gui_bitmap_raster.h"
#include "gui/gui_free_memory.h"
#include "gui/gui_object.h"
#include "gui/gui_state.h"

namespace tl {

namespace {

bool IsPlain(const GuiBitmap* b) {
    return b && b->data && GuiBitmapIsPlain(*b);
}

// The bits of a byte in reverse order.
std::uint8_t ReverseBits(std::uint8_t b) {
    static constexpr std::uint8_t kNibble[16] = {0, 8, 4, 12, 2, 10, 6, 14,
                                                 1, 9, 5, 13, 3, 11, 7, 15};
    return static_cast<std::uint8_t>((kNibble[b & 15] << 4) | kNibble[b >> 4]);
}

}  // namespace

GuiPicture::GuiPicture(GuiBitmap* bitmap) {
    SetBitmap(bitmap);
}

GuiPicture::GuiPicture(int width, int height) {
    Allocate(width, height);
}

GuiPicture::GuiPicture(const GuiPicture& other) {
    SetBitmap(other.CloneBitmap());
}

GuiPicture::~GuiPicture() {
    GuiBitmapDelete(bitmap_);
}

void GuiPicture::SetBitmap(GuiBitmap* bitmap) {
    if (bitmap == bitmap_) return;
    GuiBitmapDelete(bitmap_);
    bitmap_ = bitmap;
    size_ = bitmap ? GuiBitmapDataSize(*bitmap) : 0;
}

GuiBitmap* GuiPicture::TakeBitmap() {
    GuiBitmap* b = bitmap_;
    bitmap_ = nullptr;
    size_ = 0;
    return b;
}

bool GuiPicture::Allocate(int width, int height) {
    SetBitmap(GuiCreateBitmapChecked(std::max(width, 1), std::max(height, 1)));
    return bitmap_ != nullptr;
}

bool GuiPicture::AllocateScreenSize() {
    const GuiObject* root = GuiGetPresentation();
    if (!root) {
        Free();
        return false;
    }
    return Allocate(root->Frame().Width(), root->Frame().Height());
}

bool GuiPicture::Resize(int width, int height) {
    if (!IsPlain(bitmap_)) return false;
    width = std::max(width, 1);
    height = std::max(height, 1);
    GuiBitmap* fresh = GuiCreateBitmapChecked(width, height);
    if (!fresh) return false;
    const int pixels = std::min<int>(width, bitmap_->width);
    const std::size_t whole = std::size_t(pixels) >> 3;
    const auto lastMask = static_cast<std::uint8_t>(0xFF00 >> (pixels & 7));
    const std::uint32_t oldStride = GuiBitmapRowBytes(*bitmap_),
                        newStride = GuiBitmapRowBytes(*fresh);
    for (int y = 0; y < std::min<int>(height, bitmap_->height); ++y) {
        const std::uint8_t* from = bitmap_->data + std::size_t(y) * oldStride;
        std::uint8_t* to = fresh->data + std::size_t(y) * newStride;
        std::memcpy(to, from, whole);
        if (pixels & 7) to[whole] = from[whole] & lastMask;
    }
    SetBitmap(fresh);
    return true;
}

GuiBitmap* GuiPicture::CloneBitmap() const {
    if (!bitmap_) return nullptr;
    GuiBitmap* clone = GuiCreateBitmapChecked(bitmap_->width, bitmap_->height);
    if (!clone) return nullptr;
    // An eight-bit or coded bitmap holds more or fewer bytes than its rows.
    const std::uint32_t bytes = GuiBitmapDataBytes(*bitmap_);
    if (bytes != GuiBitmapDataSize(*clone)) {
        delete[] clone->data;
        clone->data = new (std::nothrow) std::uint8_t[bytes]();
        if (!clone->data) {
            delete clone;
            return nullptr;
        }
    }
    // The clone owns its data whatever the original does.
    clone->flags = static_cast<std::uint8_t>(bitmap_->flags & ~GuiBitmap::kNotOwned);
    clone->bitsPerPixel = bitmap_->bitsPerPixel;
    clone->colorKey = bitmap_->colorKey;
    clone->codedSize = bitmap_->codedSize;
    if (bitmap_->data && bytes) std::memcpy(clone->data, bitmap_->data, bytes);
    return clone;
}

void GuiPicture::Assign(const GuiPicture& source) {
    if (&source == this) return;
    const GuiBitmap* s = source.bitmap_;
    if (Width() == source.Width() && Height() == source.Height()) {
        if (!s) return;
        // In place when the bytes mean the same.
        const bool sameKind =
            s->bitsPerPixel == bitmap_->bitsPerPixel &&
            (s->flags & GuiBitmap::kRunLength) == (bitmap_->flags & GuiBitmap::kRunLength) &&
            GuiBitmapDataBytes(*s) == GuiBitmapDataBytes(*bitmap_);
        if (sameKind) {
            if (s->data && bitmap_->data)
                std::memcpy(bitmap_->data, s->data, GuiBitmapDataBytes(*s));
            return;
        }
    }
    SetBitmap(source.CloneBitmap());
}

void GuiPicture::CopyRect(const GuiPicture& source, const GuiRect& rect) {
    Free();
    if (!source.bitmap_) return;
    if (rect.Width() == source.Width() && rect.Height() == source.Height()) {
        SetBitmap(source.CloneBitmap());
        return;
    }
    if (!Allocate(rect.Width(), rect.Height())) return;
    // Straight into the new bitmap's rows: the same pixels as drawing redirected
    // into it, and no disturbance of a redirection already under way.
    std::vector<std::uint8_t*> rows;
    const GuiRaster target = GuiBitmapTarget(*bitmap_, rows);
    GuiRasterBitmap(target, -rect.left, -rect.top, *source.bitmap_,
                    GuiClipBox{0, 0, target.width - 1, target.height - 1}, kGuiModeCopy);
}

void GuiPicture::Invert() {
    if (!IsPlain(bitmap_)) return;
    for (std::uint32_t i = 0; i < size_; ++i)
        bitmap_->data[i] = static_cast<std::uint8_t>(~bitmap_->data[i]);
}

void GuiPicture::FlipVertical() {
    if (!IsPlain(bitmap_) || bitmap_->height < 2) return;
    GuiBitmap* fresh = GuiCreateBitmapChecked(bitmap_->width, bitmap_->height);
    if (!fresh) return;
    const std::uint32_t stride = GuiBitmapRowBytes(*bitmap_);
    for (int y = 0; y < bitmap_->height; ++y)
        std::memcpy(fresh->data + std::size_t(y) * stride,
                    bitmap_->data + std::size_t(bitmap_->height - 1 - y) * stride, stride);
    SetBitmap(fresh);
}

void GuiPicture::FlipHorizontal() {
    if (!IsPlain(bitmap_) || bitmap_->width < 2) return;
    GuiBitmap* fresh = GuiCreateBitmapChecked(bitmap_->width, bitmap_->height);
    if (!fresh) return;
    const std::uint32_t stride = GuiBitmapRowBytes(*bitmap_);
    // Reversing whole bytes puts the pad bits first; a left shift takes them out.
    const int d = -bitmap_->width & 7;
    for (int y = 0; y < bitmap_->height; ++y) {
        const std::uint8_t* from = bitmap_->data + std::size_t(y) * stride;
        std::uint8_t* to = fresh->data + std::size_t(y) * stride;
        for (std::uint32_t i = 0; i < stride; ++i) to[i] = ReverseBits(from[stride - 1 - i]);
        if (d == 0) continue;
        for (std::uint32_t i = 0; i + 1 < stride; ++i)
            to[i] = static_cast<std::uint8_t>((to[i] << d) | (to[i + 1] >> (8 - d)));
        to[stride - 1] = static_cast<std::uint8_t>(to[stride - 1] << d);
    }
    SetBitmap(fresh);
}

void GuiPicture::Write(DataOutStream& stream, int mode) const {
    if (bitmap_ && !GuiBitmapIsPlain(*bitmap_)) {
        stream.SetError(kStreamErrBadToken);
        return;
    }
    const GuiBitmap empty;
    stream.WriteBitmap(bitmap_ ? bitmap_ : &empty, mode);
}

void GuiPicture::Load(DataInStream& stream) {
    Free();
    GuiBitmap* b = stream.ReadBitmap();
    if (!b) return;
    // The rows were read as one-bit rows, whatever the record says.
    if (!GuiBitmapIsPlain(*b)) {
        GuiBitmapDelete(b);
        stream.LatchError(kStreamErrUnknownData);
        return;
    }
    if (b->width == 0 || b->height == 0) {
        GuiBitmapDelete(b);  // the stored form of an empty picture
        return;
    }
    // The packing-mode flag describes the stored form only.
    b->flags = static_cast<std::uint8_t>(b->flags & ~GuiBitmap::kPackedMode);
    SetBitmap(b);
}

GuiPlacedPicture::GuiPlacedPicture(GuiBitmap* bitmap)
    : GuiPicture(bitmap), rect_(0, 0, GuiClamp16(Width()), GuiClamp16(Height())) {}

void GuiPlacedPicture::CopyRect(const GuiPicture& source, const GuiRect& rect) {
    GuiPicture::CopyRect(source, rect);
    rect_ = rect;
}

void GuiPlacedPicture::Assign(const GuiPlacedPicture& other) {
    GuiPicture::Assign(other);
    rect_ = other.rect_;
}

}  // namespace tl
