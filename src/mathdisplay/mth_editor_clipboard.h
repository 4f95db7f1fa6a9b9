// The math editor's clipboard and drag and drop: cut, copy and paste through
// the application's clipboard, copies of the selection dragged from one
// editor into another, and the insertion of pasted trees and grids.
#pragma once

#include <memory>

#include "base/gui_rect.h"
#include "base/ref_counted.h"

namespace tl {

class MthCursorModel;
struct GuiFont;
class MthEditor;
class MthGridBox;
class OsClipData;

class MthEditorClipboard {
public:
    MthEditorClipboard(MthEditor& editor, MthCursorModel& model) : editor_(editor), model_(model) {}

    void Cut();
    void Copy();
    void CopySelectionInto(std::unique_ptr<OsClipData>& slot);
    bool Paste();
    // The variant of MthEditor::ConvertClipboard for plain text rows: only
    // rows and runs are taken as trees.
    bool ConvertClipboardPlain(const OsClipData* clip, RefHandle& out);
    // 0 when nothing could be pasted (no box or no cursor), else 1.
    int PasteBox(const RefHandle& box);
    void InsertBoxAtCursor(const RefHandle& box);
    // Copies the source's cells into the target from (row, column) on; without
    // a target the source goes in as a new matrix.
    void PasteGrid(MthGridBox* target, MthGridBox& source, int row, int column);
    // 0: refused; 1: a grid slice or a grid into a cell; 2: anything else.
    int CanInsert(const RefHandle& box);
    void DropAt(GuiPoint point);
    // Asks the editor the pen stroke started in for its dragged content (GuiMsg::kDraggedClip).
    bool FetchDragged(std::unique_ptr<OsClipData>& slot);

private:
    // Outside data (clipboard, another editor) passes the tree check and the
    // limits before anything changes.
    bool AcceptsOutside(const RefHandle& box);
    // Pastes outside data; when a limit undoes it, the undo state from
    // before comes back too, so the editor is exactly as it was.
    bool PasteOutside(const RefHandle& box);
    // Inserts a detached box as a paste does (grid or whole box).
    void PasteDetached(RefHandle box, MthGridBox* target);
    void FinishPaste();

    MthEditor& editor_;
    MthCursorModel& model_;
    // The last paste broke a limit and was undone.
    bool pasteUndone_ = false;
};

// The clip object's text as a run in the given mode and font.
RefHandle MthTextRunOfClip(const OsClipData& clip, int mode, const GuiFont* font);

}  // namespace tl
