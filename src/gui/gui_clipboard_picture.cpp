#include "gui/gui_clipboard_picture.h"

namespace tl {

bool GuiClipboardPicture::Paste(GuiPicture* target, int kind) const {
    if (kind != kKind || !target || !picture_.Bitmap()) return false;
    target->Assign(picture_);
    return true;
}

int GuiClipboardPicture::Dispatch(void* arg, int op) const {
    if (op != kKind) return OsClipData::Dispatch(arg, op);
    if (auto* target = static_cast<GuiPicture*>(arg); target && !Paste(target, kKind))
        target->Free();
    return 0;
}

}  // namespace tl
