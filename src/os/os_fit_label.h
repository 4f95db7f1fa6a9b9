// A label text that keeps its full text and, on demand, a copy shortened with
// the truncation mark to fit a pixel width.
#pragma once

#include <string>

#include "gui/gui_font.h"

namespace tl {

class OsFitLabel {
public:
    // The two-byte truncation mark that ends a shortened text.
    static constexpr const char* kMark = "\xEE\x8F";

    // A null text is empty; a null font the default font.
    OsFitLabel(const char* text, const GuiFont* font = nullptr);

    // Replaces the full text; the shortened copy goes with the old one.
    void SetText(const char* text);
    void SetFont(const GuiFont* font);
    const char* Text() const { return text_.c_str(); }
    const GuiFont* Font() const { return font_; }

    // The text to show in the width (the font set first when given): the full
    // text when it fits, else the longest run of its first characters with the
    // mark after it that fits, else an empty text. Valid until the next call
    // or change.
    const char* OsFitText(int width, const GuiFont* font = nullptr);

private:
    const GuiFont* font_;
    std::string text_;
    std::string fitted_;
};

}  // namespace tl
