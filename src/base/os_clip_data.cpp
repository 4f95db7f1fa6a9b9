#include "base/os_clip_data.h"

#include "base/mb_char.h"

namespace tl {

bool OsClipData::IsKind(int) const {
    return false;
}

bool OsClipData::CopyText(MbString&) const {
    return false;
}

bool OsClipText::IsKind(int kind) const {
    switch (kind) {
        case 0:
            return true;
        case 2:
            return text_.ByteLength() > 0;
        case 8:
            // A trail byte of a two-byte character is no line break.
            for (const char* p = text_.Text(); *p; p += MbNavCharWidth(p))
                if (*p == '\r' || *p == '\n') return true;
            return false;
        default:
            return false;
    }
}

bool OsClipText::CopyText(MbString& out) const {
    out = text_;
    return true;
}

}  // namespace tl
