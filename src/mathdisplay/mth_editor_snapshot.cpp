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

MthEditorSnapshot::MthEditorSnapshot(const MthEditorSnapshot& other)
    : root(other.root), cursor(other.cursor), selection(other.selection), flags(other.flags) {
    tool.Attach(other.tool.Get());
}

MthEditorSnapshot& MthEditorSnapshot::operator=(const MthEditorSnapshot& other) {
    if (this == &other) return *this;
    tool.Assign(other.tool.Get());
    root = other.root;
    cursor = other.cursor;
    selection = other.selection;
    flags = other.flags;
    return *this;
}

void MthEditorSnapshot::Apply(MthEditor& editor) const {
    editor.History().RestoreState(*this, true, true);
}

}  // namespace tl
