#include "mathdisplay/mth_editor.h"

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
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_text_mode.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mathdisplay/mth_visitor.h"
#include "mathdisplay/mth_wrap_row_box.h"
#include "mathdisplay/mth_editor_codes.h"

namespace tl {

namespace {

using namespace MthEditorCode;

}  // namespace

bool MthEditor::OwnsCaret() const {
    return GuiCaretExists() && GuiGetActiveEdit() == this;
}

void MthEditor::RecomputeCaretLine() {
    caretLine_ = cursor_.GetCaret();
}

GuiPoint MthEditor::GetCaretScreenPos() const {
    const int midY = (caretLine_.y0 + caretLine_.y1) / 2;
    return GuiPoint{GuiClamp16(client_.left + caretLine_.x0), GuiClamp16(client_.top + midY)};
}

void MthEditor::ShowCaret() {
    if (flags1_ & MthEditorFlag1::kReadOnly) return;
    GuiCaret* caret = GuiGetCaret();
    if (caret == nullptr) return;
    const int height = std::abs(caretLine_.y1 - caretLine_.y0);
    if (!OwnsCaret()) {
        GuiCaretCommand(this);
        GuiCaretAttachBlock(this);
        caret->Enable(true);
    }
    const GuiPoint at{GuiClamp16(client_.left + caretLine_.x0 + 1),
                      GuiClamp16(client_.top + std::min(caretLine_.y0, caretLine_.y1))};
    caret->Show(at, 0, height);
}

void MthEditor::HideCaret() {
    if (selectionShown_)
        InvertSelection(0);
    else if (caretShown_ && OwnsCaret())
        GuiGetCaret()->Hide();
    caretShown_ = 0;
    selectionShown_ = 0;
}

// ---- cursor, anchor and selection ----

void MthEditor::PlaceCursor(const MthCursorPos& pos) {
    cursor_ = pos;
    if (selectionShown_) {
        InvertSelection(0);
        selectionShown_ = 0;
    } else if (OwnsCaret()) {
        GuiGetCaret()->Hide();
    }
    RecomputeCaretLine();
    ShowCaret();
    caretShown_ = 1;
}

void MthEditor::SetCursor(const MthCursorPos& pos) {
    PlaceCursor(pos);
    NotifyCursor(0);
}

void MthEditor::SetCursorHome() {
    SetCursor(MthCursorPos(root_, 0));
}

void MthEditor::SetCursorEnd() {
    SetCursor(MthCursorPos(root_, Root() ? Root()->Length() : 0));
}

void MthEditor::SetCursorAtTextOffset(int offset, bool countBytes) {
    if (!root_.IsSet()) return;
    PlaceCursor(Root()->PositionFromTextOffset(offset, countBytes));
    NotifyCursor(0);
}

void MthEditor::HitTest(GuiPoint ownerPoint) {
    if (!root_.IsSet()) return;
    const GuiPoint p{GuiClamp16(ownerPoint.x - client_.left),
                     GuiClamp16(ownerPoint.y - client_.top)};
    SetCursor(Root()->PositionAt(p));
}

void MthEditor::SetCursorAtPoint(GuiPoint editorPoint) {
    if (!root_.IsSet()) return;
    PlaceCursor(Root()->PositionAt(editorPoint));
    NotifyCursor(1);
}

void MthEditor::SetAnchor(const MthCursorPos& pos) {
    MthRange range;
    if (MthBox* root = Root()) {
        const bool anchorFirst = ShowsBefore(pos, cursor_);
        root->SpanRange(anchorFirst ? pos : cursor_, anchorFirst ? cursor_ : pos, range);
    }
    selection_ = range;
    if (range.Box() == nullptr || range.From() == range.To()) {
        selectionShown_ = 0;
        ShowCaret();
    } else {
        if (OwnsCaret()) GuiGetCaret()->Hide();
        InvertSelection(0);
        selectionShown_ = 1;
    }
    anchor_ = pos;
    flags1_ &= uint8_t(~MthEditorFlag1::kAllSelected);
}

void MthEditor::SelectAll() {
    HideCaret();
    cursor_ = MthCursorPos(root_, 0);
    caretShown_ = 1;
    RecomputeCaretLine();
    SetAnchor(MthCursorPos(root_, Root() ? Root()->Length() : 0));
    if (!(flags1_ & MthEditorFlag1::kReadOnly)) flags1_ |= MthEditorFlag1::kAllSelected;
}

bool MthEditor::InvertSelection(int style) {
    MthBox* box = selection_.Box();
    if (box == nullptr || selection_.From() == selection_.To()) return true;
    GuiScreen* screen = GuiGetScreen();
    if (screen == nullptr || !IsShown()) return false;
    view_.SetOrigin({0, 0});
    screen->BeginDraw(this);
    bool last = false;
    for (int line = 0; !last; ++line) {
        const GuiRect r = selection_.GetLineRect(line, last);
        view_.InvertBox(r, style);
    }
    screen->EndDraw();
    return false;
}

void MthEditor::CollapseToMovingEnd() {
    if (!selectionShown_) return;
    const bool anchorAtStart =
        anchor_.IsIn(selection_.Box()) && anchor_.Offset() == selection_.From();
    cursor_ =
        MthCursorPos(selection_.BoxHandle(), anchorAtStart ? selection_.To() : selection_.From());
    caretShown_ = 1;
}

void MthEditor::AnchorToFarEnd() {
    if (selection_.Box() == nullptr) return;
    const bool cursorAtStart =
        cursor_.IsIn(selection_.Box()) && cursor_.Offset() == selection_.From();
    anchor_ =
        MthCursorPos(selection_.BoxHandle(), cursorAtStart ? selection_.To() : selection_.From());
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

GuiRect MthEditor::CursorRect() const {
    return CaretColumns(client_, cursor_.GetCaret());
}

GuiRect MthEditor::AnchorRect() const {
    return CaretColumns(client_, anchor_.GetCaret());
}

bool MthEditor::IsAllSelected() const {
    return selectionShown_ && selection_.Box() == Root() && Root() != nullptr &&
           selection_.From() == 0 && selection_.To() == Root()->Length();
}

RefHandle MthEditor::CutToEnd() {
    MthBox* root = Root();
    if (root == nullptr || !cursor_.IsIn(root)) return RefHandle();
    selection_ = MthRange(root_, cursor_.Offset(), root->Length());
    anchor_ = MthCursorPos(root_, root->Length());
    selectionShown_ = selection_.From() != selection_.To() ? 1 : 0;
    SaveUndo();
    RefHandle copy = selection_.CopyContent();
    MthCursorPos at = cursor_;
    root_ = Root()->DeleteRange(selection_, at);
    cursor_ = at;
    anchor_ = at;
    selection_ = MthRange();
    selectionShown_ = 0;
    Refresh();
    return copy;
}

bool MthEditor::SplitAtSelection(RefHandle& before, RefHandle& middle, RefHandle& after,
                                 bool word) {
    MthBox* root = Root();
    if (root == nullptr) return false;
    MthRange range;
    if (selectionShown_ && selection_.Box() == root)
        range = selection_;
    else
        range = word ? root->SelectWordAt(cursor_) : root->SelectLineAt(cursor_);
    if (range.Box() != root) return false;
    before = root->CopyRange(0, range.From());
    middle = root->CopyRange(range.From(), range.To());
    after = range.To() < root->Length() ? root->CopyRange(range.To(), root->Length()) : RefHandle();
    return true;
}


void MthEditor::MoveSideways(int direction, uint16_t key) {
    if (!caretShown_ || Root() == nullptr) return;
    if (OwnsCaret()) GuiGetCaret()->Hide();
    MthCursorPos moved = cursor_;
    const int answer = Root()->MoveCursor(moved, direction, true);
    if (answer == MthMove::kMoved) cursor_ = moved;
    RecomputeCaretLine();
    ShowCaret();
    if (answer != MthMove::kMoved)
        ForwardKey(key);
    else
        NotifyCursor(0);
}

void MthEditor::MoveLeft() {
    MoveSideways(MthDir::kLeft, kLeft);
}

void MthEditor::MoveRight() {
    MoveSideways(MthDir::kRight, kRight);
}

void MthEditor::MoveVertically(int direction, uint16_t key) {
    if (!selectionShown_ && caretShown_ && Root() != nullptr) {
        if (OwnsCaret()) GuiGetCaret()->Hide();
        MthCursorPos moved = cursor_;
        const int answer = Root()->MoveCursor(moved, direction, false);
        if (answer == MthMove::kMoved) cursor_ = moved;
        RecomputeCaretLine();
        ShowCaret();
        if (answer == MthMove::kMoved) {
            NotifyCursor(0);
            return;
        }
    }
    ForwardKey(key);
}

void MthEditor::MoveUp() {
    MoveVertically(MthDir::kUp, kUp);
}

void MthEditor::MoveDown() {
    MoveVertically(MthDir::kDown, kDown);
}

bool MthEditor::ExtendSelection(int direction) {
    if (Root() == nullptr) return false;
    MthCursorPos moved = anchor_.Box() != nullptr ? anchor_ : cursor_;
    if (Root()->MoveCursor(moved, direction, false) != MthMove::kMoved) return false;
    if (selectionShown_) InvertSelection(0);
    SetAnchor(moved);
    NotifySelection(0);
    return true;
}

void MthEditor::CollapseSelection(uint16_t key) {
    if (!HasStatus(GuiStatus::kInFocusChain) && !OwnsCaret()) return;
    if (selection_.Box() != nullptr)
        cursor_ = MthCursorPos(selection_.BoxHandle(),
                               key == kLeft ? selection_.From() : selection_.To());
    if (selectionShown_) InvertSelection(0);
    selectionShown_ = 0;
    caretShown_ = 1;
    RecomputeCaretLine();
    SetTool(new MthEditTool());
    NotifyCursor(0);
    Draw();
}

void MthEditor::HideCursor() {
    if (selectionShown_) {
        InvertSelection(0);
        selectionShown_ = 0;
    } else {
        if (OwnsCaret()) GuiGetCaret()->Hide();
        caretShown_ = 0;
    }
}

void MthEditor::EnsureCursor() {
    if (caretShown_) {
        PlaceCursor(cursor_);
        return;
    }
    GuiObject* owner = Parent();
    if (owner == nullptr || Root() == nullptr) return;
    const GuiPoint origin{GuiClamp16(owner->Client().left - client_.left),
                          GuiClamp16(owner->Client().top - client_.top)};
    PlaceCursor(Root()->PositionAt(origin));
}

void MthEditor::PlaceCursorAtStart() {
    PlaceCursor(MthCursorPos(root_, 0));
}

void MthEditor::PlaceCursorAtEnd() {
    PlaceCursor(MthCursorPos(root_, Root() ? Root()->Length() : 0));
}

}  // namespace tl
