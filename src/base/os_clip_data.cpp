#include "base/os_clip_data.h"

namespace tl {

bool OsClipData::IsKind(int) const {
    return false;
}

void OsClipData::GetText(MbString& out) const {
    out = MbString();
}

OsClipText::OsClipText(const char* text) : text_(text ? text : "") {}

std::unique_ptr<OsClipText> OsClipText::OsClipTextFromString(const MbString& text) {
    return std::make_unique<OsClipText>(text.Text());
}

bool OsClipText::IsKind(int kind) const {
    switch (kind) {
        case OsClipKind::kText:
            return true;
        case OsClipKind::kTextWithLineBreak:
            // By characters: the second byte of a two-byte character may be 10 or 13.
            return text_.FindChar('\r') || text_.FindChar('\n');
        default:
            return false;
    }
}

void OsClipText::GetText(MbString& out) const {
    out = text_;
}

}  // namespace tl
