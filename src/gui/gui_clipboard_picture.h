// The toolkit's clipboard objects: a picture, and a text that also answers
// kind 12.
#pragma once

#include "base/gui_rect.h"
#include "base/os_clip_data.h"
#include "gui/gui_picture.h"

namespace tl {

class GuiClipboardPicture : public OsClipData {
public:
    static constexpr int kKind = 11;

    // Holds no picture.
    GuiClipboardPicture() = default;
    // Holds a clone of the picture.
    explicit GuiClipboardPicture(const GuiPicture& picture) : picture_(picture) {}
    // Holds the rectangle of the picture.
    GuiClipboardPicture(const GuiPicture& picture, const GuiRect& rect) {
        picture_.CopyRect(picture, rect);
    }

    bool IsKind(int kind) const override { return IsPicture(kind); }
    // Op 11 hands over a copy of the held picture (the target is emptied
    // when none is held); the other codes as for any clipboard object.
    int Dispatch(void* arg, int op) const override;
    // Kind 11 while a picture is held.
    bool IsPicture(int kind) const { return kind == kKind && picture_.Bitmap() != nullptr; }
    // Assigns the held picture to the target (in place when the sizes match);
    // false, the target untouched, for another kind, no target or no picture.
    bool Paste(GuiPicture* target, int kind) const;
    const GuiPicture& Picture() const { return picture_; }

private:
    GuiPicture picture_;
};

class OsClipTextKind12 : public OsClipText {
public:
    explicit OsClipTextKind12(const MbString& text) : OsClipText(text.Text()) {}
    bool IsKind(int kind) const override { return kind == 12 || OsClipText::IsKind(kind); }
};

}  // namespace tl
