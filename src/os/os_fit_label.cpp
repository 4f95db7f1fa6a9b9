#include "os/os_fit_label.h"

#include "gui/gui_font_table.h"

namespace tl {

namespace {

int Width(const GuiFont* font, const std::string& text) {
    return GuiFontTextWidth(font, text.c_str());
}

// Bytes of the character at the position: two for a lead byte with a byte after it.
size_t CharBytes(const std::string& text, size_t at) {
    return static_cast<unsigned char>(text[at]) >= 0xEC && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

OsFitLabel::OsFitLabel(const char* text, const GuiFont* font)
    : font_(font ? font : GuiDefaultFont()), text_(text ? text : "") {}

void OsFitLabel::SetText(const char* text) {
    text_ = text ? text : "";
    fitted_.clear();
}

void OsFitLabel::SetFont(const GuiFont* font) {
    font_ = font ? font : GuiDefaultFont();
}

const char* OsFitLabel::OsFitText(int width, const GuiFont* font) {
    if (font) SetFont(font);
    if (Width(font_, text_) <= width) return text_.c_str();
    // Character widths are never negative: the first prefix that does not
    // fit ends the search. The full text is no candidate: it did not fit.
    fitted_.clear();
    for (size_t length = 0; length < text_.size(); length += CharBytes(text_, length)) {
        std::string candidate = text_.substr(0, length) + kMark;
        if (Width(font_, candidate) > width) break;
        fitted_ = std::move(candidate);
    }
    return fitted_.c_str();
}

}  // namespace tl
