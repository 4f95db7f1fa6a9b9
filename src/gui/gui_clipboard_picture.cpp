#include "gui/gui_clipboard_picture.h"

namespace tl {

bool GuiClipboardPicture::Paste(GuiPicture* target, int kind) const {
    if (kind != kKind || !target || !picture_.Bitmap()) return false;
    target->Assign(picture_);
    return true;
}

}  // namespace tl
