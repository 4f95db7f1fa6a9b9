#include "apps/notefolio/nfo_row_fields.h"

#include "gui/gui_edit_keys.h"
#include "gui/gui_message.h"
#include "mathdisplay/mth_editor.h"

namespace tl {

namespace {

bool PassesOn(const MthScrollView& field, const GuiMessage& message) {
    return message.type == GuiMsg::kKey && message.source == field.GetEditor() &&
           field.Parent() != nullptr;
}

}  // namespace

uint16_t NfoCalcField::HandleMessage(GuiMessage& message) {
    if (PassesOn(*this, message)) return Parent()->Message(message);
    return MthLineField::HandleMessage(message);
}

uint16_t NfoTextField::HandleMessage(GuiMessage& message) {
    if (PassesOn(*this, message)) return Parent()->Message(message);
    return MthBracketField::HandleMessage(message);
}

uint16_t NfoInnerField::HandleMessage(GuiMessage& message) {
    namespace Key = GuiEditKeys::Key;
    const bool rowKey = message.data == Key::kUp || message.data == Key::kDown ||
                        message.data == Key::kLeft || message.data == Key::kRight ||
                        message.data == Key::kPageUp || message.data == Key::kPageDown;
    if (rowKey && PassesOn(*this, message)) return Parent()->Message(message);
    return MthBracketField::HandleMessage(message);
}

}  // namespace tl
