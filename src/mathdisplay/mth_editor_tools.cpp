// The editor's tools turn key and pen events into calls on their editor.
#include <algorithm>
#include <memory>

#include "base/mb_char.h"
#include "base/os_clip_data.h"
#include "gui/gui_caret.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_editor_codes.h"

namespace tl {

namespace {

using namespace MthEditorCode;

}  // namespace

void MthEditTool::DragOver(const GuiEvent&) {
    MthEditor* e = Editor();
    if (e == nullptr || !penDown || !e->IsFocusedEditor() || e->Pen().HoldsPen()) return;
    e->Pen().TakePen();
}

void MthEditTool::DragEnd(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr || !penDown) return;
    e->Notices().PostToOwnerAt(MthEditorMsg::kPenPassedOn,
                               GuiPoint{GuiClamp16(event.X() + e->Client().left),
                                        GuiClamp16(event.Y() + e->Client().top)});
}

void MthDragTool::PenMove(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr) return;
    const GuiPoint p{event.X(), event.Y()};
    e->Pen().AutoScrollOnDrag(
        GuiPoint{GuiClamp16(p.x + e->Client().left), GuiClamp16(p.y + e->Client().top)}, false);
    if (e->Pen().Scrolling()) return;
    e->Pen().SetCursorFromPoint(p);
}

void MthDragTool::PenUp(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr) return;
    const GuiPoint p{event.X(), event.Y()};
    e->Pen().StopAutoScroll();
    e->Pen().ReleasePen();
    if (e->SelectionShown() && e->Selection().ContainsPoint(p)) {
        // Released where it started: no drop, the cursor goes under the pen.
        e->Caret().HideCursor();
        e->Caret().SetCursorAtPoint(p);
        e->SetPendingTool(new MthEditTool());
        return;
    }
    e->Clipboard().DropAt(p);
}

void MthDragTool::TakeDragged(std::unique_ptr<OsClipData>& slot) {
    if (MthEditor* e = Editor()) e->Clipboard().CopySelectionInto(slot);
}

void MthDropTool::DragOver(const GuiEvent&) {
    MthEditor* e = Editor();
    if (e == nullptr) return;
    std::unique_ptr<OsClipData> offered;
    if (!e->Clipboard().FetchDragged(offered)) return;
    // The pen comes here until the drop; the focus follows at the drop, so
    // that this tool stays current while the drag goes on.
    e->Pen().TakePen();
    e->Pen().StopAutoScroll();
    dragging = 1;
}

void MthDropTool::PenMove(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr || !dragging) return;
    const GuiPoint p{event.X(), event.Y()};
    e->Pen().AutoScrollOnDrag(
        GuiPoint{GuiClamp16(p.x + e->Client().left), GuiClamp16(p.y + e->Client().top)}, false);
    if (e->Pen().Scrolling()) return;
    e->Pen().SetCursorFromPoint(p);
}

void MthDropTool::PenUp(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr || !dragging) return;
    dragging = 0;
    e->Pen().StopAutoScroll();
    e->Pen().ReleasePen();
    e->Clipboard().DropAt(GuiPoint{event.X(), event.Y()});
}

void MthDropTool::DragEnd(const GuiEvent&) {
    MthEditor* e = Editor();
    if (e == nullptr) return;
    e->Caret().HideCaret();
    e->Pen().StopAutoScroll();
    e->Pen().ReleasePen();
    dragging = 0;
}

MthEditor* MthEditorTool::Editor() const {
    return static_cast<MthEditor*>(GetOwner());
}

uint16_t MthEditTool::Char(const GuiEvent& event) {
    MthEditor* e = Editor();
    return e != nullptr ? e->Keys().HandleChar(uint16_t(event.code), penDown != 0) : 0;
}

uint16_t MthEditTool::Key(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr) return 0;
    if (GuiIsDoubleByteChar(event.code)) {
        e->Editing().TypeChar(uint16_t(event.code));
        return 1;
    }
    return e->Keys().HandleNonCharKey(uint16_t(event.code));
}

uint16_t MthSelectTool::Char(const GuiEvent& event) {
    MthEditor* e = Editor();
    const uint16_t result = MthEditTool::Char(event);
    if (e != nullptr) e->SetPendingTool(new MthEditTool());
    return result;
}

uint16_t MthSelectTool::Key(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr) return 0;
    const uint16_t key = uint16_t(event.code);
    const bool allSelected = (e->Flags1() & MthEditorFlag1::kAllSelected) != 0;
    const MthKeyAction action = MthKeyMap::ForSelection(key, allSelected);
    if (action.kind == MthKeyAction::kExtend || action.kind == MthKeyAction::kCollapse)
        return e->Keys().RunKeyAction(action, key);
    return MthEditTool::Key(event);
}

void MthEditTool::PenDown(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr) return;
    const GuiPoint p{event.X(), event.Y()};
    e->Pen().TakePen();
    e->Pen().StopAutoScroll();
    if (penDown && e->SelectionShown()) e->SetPendingTool(new MthSelectTool());
    if (e->SelectionShown() && e->Selection().ContainsPoint(p)) {
        // A press inside the selection starts a drag of a copy of it.
        auto* drag = new MthDragTool();
        drag->dragging = 1;
        e->SetPendingTool(drag);
        e->Caret().ClearCaretShown();
        GuiSetPointerOwner(e);
        return;
    }
    e->Caret().SetCursorAtPoint(p);
    penDown = 1;
}

void MthEditTool::PenMove(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr || !penDown) return;
    const GuiPoint p{event.X(), event.Y()};
    e->Pen().AutoScrollOnDrag(
        GuiPoint{GuiClamp16(p.x + e->Client().left), GuiClamp16(p.y + e->Client().top)}, true);
    if (e->Pen().Scrolling()) return;
    e->Pen().ExtendSelectionToPoint(p);
    if (e->SelectionShown()) e->Notices().NotifySelection(0);
}

void MthEditTool::PenUp(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr || !penDown) return;
    e->Pen().ExtendSelectionToPoint(GuiPoint{event.X(), event.Y()});
    if (e->SelectionShown()) {
        e->Notices().NotifySelection(0);
        e->SetPendingTool(new MthSelectTool());
    } else if (e->Flags1() & MthEditorFlag1::kReadOnly) {
        e->Caret().SelectAll();
    }
    penDown = 0;
    e->Pen().StopAutoScroll();
    e->Pen().ReleasePen();
}

}  // namespace tl
