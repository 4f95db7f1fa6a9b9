#include <algorithm>
#include <memory>

#include "base/os_clip_data.h"
#include "gui/gui_caret.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_editor_codes.h"

namespace tl {

MthEditorViewState MthEditorViewState::Capture(MthEditor& e) {
    MthEditorViewState state;
    state.editor = e.IsFocusedEditor() ? &e : nullptr;
    if (MthBox* root = e.Root()) {
        state.cursorIndex = root->IndexOfBox(e.Cursor().Box());
        state.anchorIndex = root->IndexOfBox(e.Anchor().Box());
    }
    state.cursorOffset = int16_t(e.Cursor().Offset());
    state.anchorOffset = int16_t(e.Anchor().Offset());
    state.selectionShown = e.SelectionShown() ? 1 : 0;
    state.fontToggle = uint8_t(e.Flags2() & MthEditorFlag2::kFontToggleMask);
    return state;
}

void MthEditorViewState::Apply() const {
    MthEditor* e = editor;
    if (e == nullptr || !e->IsFocusedEditor() || e->Root() == nullptr) return;
    MthBox* root = e->Root();
    auto place = [root](int index, int offset) {
        MthBox* box = index >= 0 ? root->BoxAtIndex(index) : nullptr;
        if (box == nullptr) box = root;
        return MthCursorPos(box, std::clamp(offset, 0, box->Length()));
    };
    const MthCursorPos cursor = place(cursorIndex, cursorOffset);
    e->Caret().PlaceCursor(cursor);
    e->Notices().NotifyCursor(0);
    if (selectionShown) {
        const MthCursorPos anchor = place(anchorIndex, anchorOffset);
        if (!(anchor == cursor) && root->Length() != 0) e->Caret().SetAnchor(anchor);
    }
    e->SetFlags2(uint8_t((e->Flags2() & ~MthEditorFlag2::kFontToggleMask) | fontToggle));
    e->Draw();
}

MthEditorMemento::MthEditorMemento(const MthEditorViewState& state)
    : state_(state), watch_(std::make_unique<GuiWatch>(state.editor)) {}

void MthEditorMemento::Restore() {
    // An editor deleted while the loop ran is left alone.
    if (!*watch_) return;
    state_.Apply();
}

std::unique_ptr<GuiEditState> MthEditorMemento::Clone() const {
    MthEditorViewState state = state_;
    state.editor = static_cast<MthEditor*>(watch_->Get());
    return std::make_unique<MthEditorMemento>(state);
}

}  // namespace tl
