// A saved state of a math editor, for its one-step undo.
#pragma once

#include <cstdint>

#include "base/ref_counted.h"
#include "gui/gui_tool.h"
#include "mathdisplay/mth_cursor_pos.h"

namespace tl {

class MthEditor;

// A saved editor state: a private copy of the tree with the cursor and the
// selection in it, the flags and a copy of the tool.
class MthEditorSnapshot {
public:
    static constexpr uint8_t kCaretShown = 0x01;
    static constexpr uint8_t kSelectionShown = 0x02;
    static constexpr uint8_t kValid = 0x04;

    MthEditorSnapshot() = default;
    MthEditorSnapshot(const MthEditorSnapshot& other);
    MthEditorSnapshot& operator=(const MthEditorSnapshot& other);
    virtual ~MthEditorSnapshot() = default;

    // Restores this state into the editor (with its tool, with notification).
    virtual void Apply(MthEditor& editor) const;
    virtual MthEditorSnapshot* Clone() const { return new MthEditorSnapshot(*this); }

    bool IsValid() const { return (flags & kValid) != 0; }
    void Clear() { *this = MthEditorSnapshot(); }

    GuiToolRef tool;
    RefHandle root;
    MthCursorPos cursor;
    MthRange selection;
    uint8_t flags = 0;
};

}  // namespace tl
