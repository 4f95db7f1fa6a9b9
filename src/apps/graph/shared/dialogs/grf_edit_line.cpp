#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "gui/gui_edit_keys.h"

namespace tl {

namespace {

constexpr std::uint16_t kEscKey = GuiEditKeys::Key::kEscape;

}  // namespace

GrfEditLine::GrfEditLine(const GuiRect& rect, const char* text, std::uint16_t id,
                         std::uint16_t style, int maxLength, int flags)
    : GuiEditLine(rect, text, id, style, maxLength, (flags & 1) != 0) {
    KeepRestoreText();
}

void GrfEditLine::KeepRestoreText() {
    const char* t = Text();
    restore_ = t ? t : "";
}

void GrfEditLine::SetText(const char* text) {
    GuiEditLine::SetText(text);
    KeepRestoreText();
}

bool GrfEditLine::IsChanged() const {
    const char* t = Text();
    return restore_ != (t ? t : "");
}

std::uint16_t GrfEditLine::Message(GuiMessage& m) {
    if (m.type == GuiMsg::kKey && m.data == kEscKey && Editable()) {
        GuiEditLine::SetText(restore_.c_str());
        SelectAll();
        Draw();
        return 0;
    }
    return GuiEditLine::Message(m);
}

}  // namespace tl
