#include "mathdisplay/mth_text_writer.h"

#include <algorithm>
#include <string>

#include "base/mb_char.h"

namespace tl {

void MthPlainTextWriter::Unwrite(const MbString& text) {
    const int keep = std::max(0, text_.CharCount() - text.CharCount());
    text_ = text_.LeftChars(keep);
}

int MthPositionWriter::LengthOf(const MbString& text) const {
    return countBytes != 0 ? text.ByteLength() : GuiCharCount(text.Text());
}

void MthPositionWriter::WriteSyntax(const MthCursorPos& pos, const MbString& text) {
    const int len = LengthOf(text);
    if (found.Box() == nullptr && target < count + len) found = pos;
    count += len;
}

void MthPositionWriter::WriteContent(const MthCursorPos& pos, const MbString& text) {
    const int len = LengthOf(text);
    if (found.Box() == nullptr && target < count + len) {
        int before = target - count;
        if (countBytes != 0) {
            // Characters that start within the first bytes of the piece.
            const std::string head(text.Text(), static_cast<std::size_t>(std::max(0, before)));
            before = GuiCharCount(head.c_str());
        }
        found = pos.Plus(std::max(0, before));
    }
    count += len;
}

void MthPositionWriter::Unwrite(const MbString& text) {
    count = std::max(0, count - LengthOf(text));
    if (found.Box() != nullptr && target >= count) found = MthCursorPos();
}

}  // namespace tl
