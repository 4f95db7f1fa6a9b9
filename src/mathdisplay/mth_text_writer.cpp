#include "mathdisplay/mth_text_writer.h"

#include <algorithm>

namespace tl {

void MthPlainTextWriter::Unwrite(const MbString& text) {
    const int keep = std::max(0, text_.CharCount() - text.CharCount());
    text_ = text_.LeftChars(keep);
}

}  // namespace tl
