#include "mathdisplay/mth_editor_caret.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include "base/mb_char.h"
#include "base/os_clip_data.h"
#include "gui/gui_caret.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_editor_codes.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_text_mode.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mathdisplay/mth_visitor.h"
#include "mathdisplay/mth_wrap_row_box.h"

namespace tl {

namespace {

using namespace MthEditorCode;

}  // namespace

MthEditorCaret::MthEditorCaret(MthEditor& editor, MthCursorModel& model)
    : editor_(editor), model_(model), view_(editor) {}

bool MthEditorCaret::OwnsCaret() const {
    return GuiCaretExists() && GuiGetActiveEdit() == &editor_;
}

void MthEditorCaret::RecomputeCaretLine() {
    caretLine_ = model_.Cursor().GetCaret();
}

GuiPoint MthEditorCaret::GetCaretScreenPos() const {
    const int midY = (caretLine_.y0 + caretLine_.y1) / 2;
    return GuiPoint{GuiClamp16(editor_.Client().left + caretLine_.x0),
                    GuiClamp16(editor_.Client().top + midY)};
}

void MthEditorCaret::ShowCaret() {
    if (editor_.IsReadOnly()) return;
    GuiCaret* caret = GuiGetCaret();
    if (caret == nullptr) return;
    const int height = std::abs(caretLine_.y1 - caretLine_.y0);
    if (!OwnsCaret()) {
        GuiCaretCommand(&editor_);
        GuiCaretAttachBlock(&editor_);
        caret->Enable(true);
    }
    const GuiPoint at{GuiClamp16(editor_.Client().left + caretLine_.x0 + 1),
                      GuiClamp16(editor_.Client().top + std::min(caretLine_.y0, caretLine_.y1))};
    caret->Show(at, 0, height);
}

void MthEditorCaret::HideCaret() {
    if (model_.SelectionShown())
        InvertSelection(0);
    else if (model_.CaretShown() && OwnsCaret())
        GuiGetCaret()->Hide();
    model_.SetCaretShown(false);
    model_.SetSelectionShown(false);
}

// ---- cursor, anchor and selection ----

void MthEditorCaret::PlaceCursor(const MthCursorPos& pos) {
    model_.Cursor() = pos;
    if (model_.SelectionShown()) {
        InvertSelection(0);
        model_.SetSelectionShown(false);
    } else if (OwnsCaret()) {
        GuiGetCaret()->Hide();
    }
    RecomputeCaretLine();
    ShowCaret();
    model_.SetCaretShown(true);
}

void MthEditorCaret::SetCursor(const MthCursorPos& pos) {
    PlaceCursor(pos);
    editor_.Notices().NotifyCursor(0);
}

void MthEditorCaret::SetCursorHome() {
    SetCursor(MthCursorPos(model_.Tree(), 0));
}

void MthEditorCaret::SetCursorEnd() {
    SetCursor(MthCursorPos(model_.Tree(), model_.Root() ? model_.Root()->Length() : 0));
}

void MthEditorCaret::SetCursorAtTextOffset(int offset, bool countBytes) {
    if (!model_.Tree().IsSet()) return;
    PlaceCursor(model_.Root()->PositionFromTextOffset(offset, countBytes));
    editor_.Notices().NotifyCursor(0);
}

void MthEditorCaret::HitTest(GuiPoint ownerPoint) {
    if (!model_.Tree().IsSet()) return;
    const GuiPoint p{GuiClamp16(ownerPoint.x - editor_.Client().left),
                     GuiClamp16(ownerPoint.y - editor_.Client().top)};
    SetCursor(model_.Root()->PositionAt(p));
}

void MthEditorCaret::SetCursorAtPoint(GuiPoint editorPoint) {
    if (!model_.Tree().IsSet()) return;
    PlaceCursor(model_.Root()->PositionAt(editorPoint));
    editor_.Notices().NotifyCursor(1);
}

bool MthEditorCaret::InvertSelection(int style) {
    MthBox* box = model_.Selection().Box();
    if (box == nullptr || model_.Selection().From() == model_.Selection().To()) return true;
    GuiScreen* screen = GuiGetScreen();
    if (screen == nullptr || !editor_.IsShown()) return false;
    view_.SetOrigin({0, 0});
    screen->BeginDraw(&editor_);
    bool last = false;
    for (int line = 0; !last; ++line) {
        const GuiRect r = model_.Selection().GetLineRect(line, last);
        view_.InvertBox(r, style);
    }
    screen->EndDraw();
    return false;
}

namespace {

// The columns the caret covers at a caret line: as many as the caret is wide
// (the block two), from the line's column on, where ShowCaret draws it.
GuiRect CaretColumns(const GuiRect& client, const GuiSegment& s) {
    const int width = GuiCaretExists() ? std::max(1, GuiGetCaret()->ShapeKind()) : 1;
    return GuiRect(GuiClamp16(client.left + s.x0), GuiClamp16(client.top + std::min(s.y0, s.y1)),
                   GuiClamp16(client.left + s.x0 + width - 1),
                   GuiClamp16(client.top + std::max(s.y0, s.y1)));
}

}  // namespace

GuiRect MthEditorCaret::CursorRect() const {
    return CaretColumns(editor_.Client(), model_.Cursor().GetCaret());
}

GuiRect MthEditorCaret::AnchorRect() const {
    return CaretColumns(editor_.Client(), model_.Anchor().GetCaret());
}

bool MthEditorCaret::IsAllSelected() const {
    return model_.SelectionShown() && model_.Selection().Box() == model_.Root() &&
           model_.Root() != nullptr && model_.Selection().From() == 0 &&
           model_.Selection().To() == model_.Root()->Length();
}

void MthEditorCaret::ClearCaretShown() {
    if (OwnsCaret()) GuiGetCaret()->Hide();
    model_.SetCaretShown(false);
}

void MthEditorCaret::HideCursor() {
    if (model_.SelectionShown()) {
        InvertSelection(0);
        model_.SetSelectionShown(false);
    } else {
        if (OwnsCaret()) GuiGetCaret()->Hide();
        model_.SetCaretShown(false);
    }
}

void MthEditorCaret::EnsureCursor() {
    if (model_.CaretShown()) {
        PlaceCursor(model_.Cursor());
        return;
    }
    GuiObject* owner = editor_.Parent();
    if (owner == nullptr || model_.Root() == nullptr) return;
    const GuiPoint origin{GuiClamp16(owner->Client().left - editor_.Client().left),
                          GuiClamp16(owner->Client().top - editor_.Client().top)};
    PlaceCursor(model_.Root()->PositionAt(origin));
}

void MthEditorCaret::PlaceCursorAtStart() {
    PlaceCursor(MthCursorPos(model_.Tree(), 0));
}

void MthEditorCaret::PlaceCursorAtEnd() {
    PlaceCursor(MthCursorPos(model_.Tree(), model_.Root() ? model_.Root()->Length() : 0));
}

void MthEditorCaret::SetAnchor(const MthCursorPos& pos) {
    if (model_.SpanTo(pos)) {
        if (OwnsCaret()) GuiGetCaret()->Hide();
        InvertSelection(0);
    } else {
        ShowCaret();
    }
    allSelected_ = false;
}

void MthEditorCaret::SelectAll() {
    HideCaret();
    model_.SelectAll();
    RecomputeCaretLine();
    SetAnchor(model_.Anchor());
    if (!editor_.IsReadOnly()) allSelected_ = true;
}

bool MthEditorCaret::ExtendSelection(int direction) {
    // The model finds the new anchor; the old inversion goes before the new
    // one is drawn.
    MthCursorModel probe = model_;
    if (!probe.Extend(direction)) return false;
    if (model_.SelectionShown()) InvertSelection(0);
    SetAnchor(probe.Anchor());
    editor_.Notices().NotifySelection(0);
    return true;
}

void MthEditorCaret::CollapseSelection(uint16_t key) {
    if (!editor_.HasStatus(GuiStatus::kInFocusChain) && !OwnsCaret()) return;
    if (model_.SelectionShown()) InvertSelection(0);
    model_.CollapseTo(key == kLeft);
    RecomputeCaretLine();
    editor_.SetTool(new MthEditTool());
    editor_.Notices().NotifyCursor(0);
    editor_.Draw();
}

}  // namespace tl
