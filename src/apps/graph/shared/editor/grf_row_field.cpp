#include "apps/graph/shared/editor/grf_row_field.h"

#include "gui/gui_edit_keys.h"
#include "gui/gui_message.h"
#include "mathdisplay/mth_editor.h"

namespace tl {

namespace {

using GuiEditKeys::Key::kDown;
using GuiEditKeys::Key::kUp;
constexpr std::uint16_t kExeSignalStyle = 256;

}  // namespace

GrfRowField::GrfRowField(GrfRowBoxOwner* row, GuiPoint topLeft, GuiPoint bottomRight,
                         std::uint16_t id, int boxLimit, int textLimit)
    : MthLineField(topLeft, bottomRight, 0, id, 0, false, boxLimit, textLimit), row_(row) {
    // EXE reaches the row as the editor's signal, which needs an id.
    SetId(id);
    if (MthEditor* editor = GetEditor()) {
        editor->SetStyle(std::uint16_t(editor->GetStyle() | kExeSignalStyle));
        editor->SetId(id);
    }
}

std::uint16_t GrfRowField::HandleMessage(GuiMessage& m) {
    if (m.type == GuiMsg::kKey && m.source == GetEditor() &&
        (m.data == kUp || m.data == kDown)) {
        row_->BoxKey(this, m.data);
        return 1;
    }
    if (m.source == GetEditor() && m.type == GuiSignalType(GetEditor()->Id(), 8)) {
        row_->BoxExe(this);
        return 0;
    }
    if (m.type == MthEditorMsg::kChanged) {
        const std::uint16_t answer = MthLineField::HandleMessage(m);
        row_->BoxChanged(this);
        return answer;
    }
    if (m.type == MthEditorMsg::kResized) {
        const std::uint16_t answer = MthLineField::HandleMessage(m);
        row_->BoxResized();
        return answer;
    }
    return MthLineField::HandleMessage(m);
}

}  // namespace tl
