// Pictures: an owned one-bit bitmap (or none) with the operations of the
// bitmap editor, the clipboard and picture variables (type 77). Operations that
// rewrite pixels work on one-bit uncoded bitmaps and leave any other kind as
// it is.
#pragma once

#include <cstdint>

#include "base/gui_bitmap.h"
#include "base/gui_rect.h"

namespace tl {

class DataInStream;
class DataOutStream;

class GuiPicture {
public:
    // Takes the bitmap (null: empty).
    explicit GuiPicture(GuiBitmap* bitmap = nullptr);
    // A blank picture of the size (see Allocate).
    GuiPicture(int width, int height);
    // A clone of the other picture's bitmap.
    GuiPicture(const GuiPicture& other);
    GuiPicture& operator=(const GuiPicture&) = delete;
    virtual ~GuiPicture();

    const GuiBitmap* Bitmap() const { return bitmap_; }
    GuiBitmap* Bitmap() { return bitmap_; }
    // Bytes of the one-bit rows; 0 when empty.
    std::uint32_t Size() const { return size_; }
    int Width() const { return bitmap_ ? bitmap_->width : 0; }
    int Height() const { return bitmap_ ? bitmap_->height : 0; }

    // Frees the old bitmap and takes this one (null: empty).
    void SetBitmap(GuiBitmap* bitmap);
    // Hands the bitmap to the caller; the picture is empty after.
    GuiBitmap* TakeBitmap();
    void Free() { SetBitmap(nullptr); }

    // Replaces the bitmap by a blank one (sizes below 1 count as 1) after the
    // free-memory check; true when a bitmap exists afterwards.
    bool Allocate(int width, int height);
    // The size of the presentation manager's frame; false without one.
    bool AllocateScreenSize();
    // Keeps the top-left pixels that fit, the rest blank; the picture is
    // unchanged and the answer false when it is empty or memory runs out.
    bool Resize(int width, int height);
    // A new bitmap with the same record fields and data; null when empty or
    // memory runs out.
    GuiBitmap* CloneBitmap() const;
    // The source's pixels: copied into this bitmap when both have the same
    // size and kind, else this picture takes a clone.
    void Assign(const GuiPicture& source);
    // The rectangle of the source (in its coordinates) as a new bitmap; empty
    // when the source is.
    virtual void CopyRect(const GuiPicture& source, const GuiRect& rect);

    void Invert();
    void FlipVertical();
    void FlipHorizontal();

    // The stored record and rows, packed in the mode when it is not 0; an
    // empty picture writes an empty record. A bitmap that is not one-bit
    // uncoded cannot be stored: the stream gets error 16.
    virtual void Write(DataOutStream& stream, int mode) const;
    // Empties the picture and takes the stored bitmap. A stored bitmap that is
    // not one-bit uncoded is refused with error 1509 in the stream.
    virtual void Load(DataInStream& stream);

private:
    GuiBitmap* bitmap_ = nullptr;
    std::uint32_t size_ = 0;
};

// A picture with a position, for the selections of the bitmap editor.
class GuiPlacedPicture : public GuiPicture {
public:
    // Placed at (0, 0, width, height).
    explicit GuiPlacedPicture(GuiBitmap* bitmap = nullptr);

    // Also remembers the rectangle.
    void CopyRect(const GuiPicture& source, const GuiRect& rect) override;
    // The pixels and the rectangle of the other one.
    void Assign(const GuiPlacedPicture& other);
    // The packed top-left point.
    std::uint32_t Position() const { return rect_.PackedLeftTop(); }
    const GuiRect& Rect() const { return rect_; }
    void SetRect(const GuiRect& rect) { rect_ = rect; }

private:
    GuiRect rect_;
};

// Reads the picture variable (type 77); false (the picture empty) when it is
// missing or cannot be read.
bool GuiPictureFromVariable(GuiPicture& picture, const char* name, const char* folder);
// Writes the picture packed into the variable (type 77); true on success.
bool GuiPictureToVariable(const GuiPicture& picture, const char* name, const char* folder);

}  // namespace tl
