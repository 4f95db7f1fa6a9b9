// An editor's cursor and selection kept across a rebuild of its tree or a
// modal loop.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/gui_edit_state.h"
#include "gui/gui_object_watch.h"

namespace tl {

class MthEditor;

// The cursor and selection of an editor as pre-order box indexes, so that
// they survive a rebuild of its tree.
class MthEditorViewState {
public:
    // The state of the editor; no editor is kept when it has no focus.
    static MthEditorViewState Capture(MthEditor& editor);
    virtual ~MthEditorViewState() = default;
    // On a focused editor: the cursor (and a shown selection) go back to the
    // same boxes by index, offsets clamped to the boxes' lengths.
    virtual void Apply() const;
    virtual MthEditorViewState* Clone() const { return new MthEditorViewState(*this); }

    MthEditor* editor = nullptr;
    int32_t cursorIndex = -1;
    int16_t cursorOffset = 0;
    int32_t anchorIndex = -1;
    int16_t anchorOffset = 0;
    uint8_t selectionShown = 0;
    uint8_t fontToggle = 0;
};

// The view state as the context of a modal loop (message 51): restored into
// its editor, if that still exists, once the loop is over.
class MthEditorMemento : public GuiEditState {
public:
    explicit MthEditorMemento(const MthEditorViewState& state);
    void Restore() override;
    std::unique_ptr<GuiEditState> Clone() const override;
    const MthEditorViewState& State() const { return state_; }

private:
    MthEditorViewState state_;
    std::unique_ptr<GuiWatch> watch_;
};

}  // namespace tl
