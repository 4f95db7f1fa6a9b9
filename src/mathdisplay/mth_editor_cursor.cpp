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
    caretLine_ = model_.Cursor().GetCaret();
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
    if (model_.SelectionShown())
        InvertSelection(0);
    else if (model_.CaretShown() && OwnsCaret())
        GuiGetCaret()->Hide();
    model_.SetCaretShown(false);
    model_.SetSelectionShown(false);
}

// ---- cursor, anchor and selection ----

void MthEditor::PlaceCursor(const MthCursorPos& pos) {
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

void MthEditor::SetCursor(const MthCursorPos& pos) {
    PlaceCursor(pos);
    NotifyCursor(0);
}

void MthEditor::SetCursorHome() {
    SetCursor(MthCursorPos(model_.Tree(), 0));
}

void MthEditor::SetCursorEnd() {
    SetCursor(MthCursorPos(model_.Tree(), Root() ? Root()->Length() : 0));
}

void MthEditor::SetCursorAtTextOffset(int offset, bool countBytes) {
    if (!model_.Tree().IsSet()) return;
    PlaceCursor(Root()->PositionFromTextOffset(offset, countBytes));
    NotifyCursor(0);
}

void MthEditor::HitTest(GuiPoint ownerPoint) {
    if (!model_.Tree().IsSet()) return;
    const GuiPoint p{GuiClamp16(ownerPoint.x - client_.left),
                     GuiClamp16(ownerPoint.y - client_.top)};
    SetCursor(Root()->PositionAt(p));
}

void MthEditor::SetCursorAtPoint(GuiPoint editorPoint) {
    if (!model_.Tree().IsSet()) return;
    PlaceCursor(Root()->PositionAt(editorPoint));
    NotifyCursor(1);
}

bool MthEditor::InvertSelection(int style) {
    MthBox* box = model_.Selection().Box();
    if (box == nullptr || model_.Selection().From() == model_.Selection().To()) return true;
    GuiScreen* screen = GuiGetScreen();
    if (screen == nullptr || !IsShown()) return false;
    view_.SetOrigin({0, 0});
    screen->BeginDraw(this);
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

GuiRect MthEditor::CursorRect() const {
    return CaretColumns(client_, model_.Cursor().GetCaret());
}

GuiRect MthEditor::AnchorRect() const {
    return CaretColumns(client_, model_.Anchor().GetCaret());
}

bool MthEditor::IsAllSelected() const {
    return model_.SelectionShown() && model_.Selection().Box() == Root() && Root() != nullptr &&
           model_.Selection().From() == 0 && model_.Selection().To() == Root()->Length();
}

RefHandle MthEditor::CutToEnd() {
    MthBox* root = Root();
    if (root == nullptr || !model_.Cursor().IsIn(root)) return RefHandle();
    model_.Selection() = MthRange(model_.Tree(), model_.Cursor().Offset(), root->Length());
    model_.Anchor() = MthCursorPos(model_.Tree(), root->Length());
    model_.SetSelectionShown(model_.Selection().From() != model_.Selection().To());
    SaveUndo();
    RefHandle copy = model_.Selection().CopyContent();
    MthCursorPos at = model_.Cursor();
    model_.Tree() = Root()->DeleteRange(model_.Selection(), at);
    model_.Cursor() = at;
    model_.Anchor() = at;
    model_.Selection() = MthRange();
    model_.SetSelectionShown(false);
    Refresh();
    return copy;
}

bool MthEditor::SplitAtSelection(RefHandle& before, RefHandle& middle, RefHandle& after,
                                 bool word) {
    MthBox* root = Root();
    if (root == nullptr) return false;
    MthRange range;
    if (model_.SelectionShown() && model_.Selection().Box() == root)
        range = model_.Selection();
    else
        range = word ? root->SelectWordAt(model_.Cursor()) : root->SelectLineAt(model_.Cursor());
    if (range.Box() != root) return false;
    before = root->CopyRange(0, range.From());
    middle = root->CopyRange(range.From(), range.To());
    after = range.To() < root->Length() ? root->CopyRange(range.To(), root->Length()) : RefHandle();
    return true;
}


void MthEditor::HideCursor() {
    if (model_.SelectionShown()) {
        InvertSelection(0);
        model_.SetSelectionShown(false);
    } else {
        if (OwnsCaret()) GuiGetCaret()->Hide();
        model_.SetCaretShown(false);
    }
}

void MthEditor::EnsureCursor() {
    if (model_.CaretShown()) {
        PlaceCursor(model_.Cursor());
        return;
    }
    GuiObject* owner = Parent();
    if (owner == nullptr || Root() == nullptr) return;
    const GuiPoint origin{GuiClamp16(owner->Client().left - client_.left),
                          GuiClamp16(owner->Client().top - client_.top)};
    PlaceCursor(Root()->PositionAt(origin));
}

void MthEditor::PlaceCursorAtStart() {
    PlaceCursor(MthCursorPos(model_.Tree(), 0));
}

void MthEditor::PlaceCursorAtEnd() {
    PlaceCursor(MthCursorPos(model_.Tree(), Root() ? Root()->Length() : 0));
}

void MthEditor::SetAnchor(const MthCursorPos& pos) {
    if (model_.SpanTo(pos)) {
        if (OwnsCaret()) GuiGetCaret()->Hide();
        InvertSelection(0);
    } else {
        ShowCaret();
    }
    flags1_ &= uint8_t(~MthEditorFlag1::kAllSelected);
}

void MthEditor::SelectAll() {
    HideCaret();
    model_.SelectAll();
    RecomputeCaretLine();
    SetAnchor(model_.Anchor());
    if (!(flags1_ & MthEditorFlag1::kReadOnly)) flags1_ |= MthEditorFlag1::kAllSelected;
}

bool MthEditor::ExtendSelection(int direction) {
    // The model finds the new anchor; the old inversion goes before the new
    // one is drawn.
    MthCursorModel probe = model_;
    if (!probe.Extend(direction)) return false;
    if (model_.SelectionShown()) InvertSelection(0);
    SetAnchor(probe.Anchor());
    NotifySelection(0);
    return true;
}

void MthEditor::CollapseSelection(uint16_t key) {
    if (!HasStatus(GuiStatus::kInFocusChain) && !OwnsCaret()) return;
    if (model_.SelectionShown()) InvertSelection(0);
    model_.CollapseTo(key == kLeft);
    RecomputeCaretLine();
    SetTool(new MthEditTool());
    NotifyCursor(0);
    Draw();
}

uint16_t MthEditor::RunKeyAction(const MthKeyAction& action, uint16_t key) {
    switch (action.kind) {
        case MthKeyAction::kLineEnd: {
            const bool home = action.direction == MthDir::kLeft;
            model_.MoveToEnd(home, (flags2_ & MthEditorFlag2::kWrap) != 0);
            SetCursor(model_.Cursor());
            return 1;
        }
        case MthKeyAction::kMove: {
            const bool sideways = action.direction == MthDir::kLeft || action.direction == MthDir::kRight;
            // Up and down with a shown selection go to the owner.
            const bool canMove = model_.CaretShown() && Root() != nullptr &&
                                 (sideways || !model_.SelectionShown());
            if (!canMove) {
                if (!sideways) ForwardKey(key);
                return 1;
            }
            if (OwnsCaret()) GuiGetCaret()->Hide();
            const int answer = model_.Move(action.direction, sideways);
            RecomputeCaretLine();
            ShowCaret();
            if (answer == MthMove::kMoved)
                NotifyCursor(0);
            else
                ForwardKey(key);
            return 1;
        }
        case MthKeyAction::kDelete:
            if (action.direction == MthDir::kLeft)
                DeleteStep(MthDir::kLeft, 8, true);
            else
                DeleteStep(MthDir::kRight, 600, false);
            return 1;
        case MthKeyAction::kExtend:
            if (!ExtendSelection(action.direction) && action.forwardIfStuck) ForwardKey(key);
            return 1;
        case MthKeyAction::kCollapse:
            if (action.direction == MthDir::kLeft)
                PlaceCursorAtStart();
            else
                PlaceCursorAtEnd();
            NotifyCursor(0);
            Draw();
            SetPendingTool(new MthEditTool());
            return 1;
        default: {
            GuiObject* owner = Parent();
            if (owner == nullptr) return 0;
            GuiMessage m;
            m.type = GuiMsg::kKey;
            m.target = owner;
            m.source = this;
            m.SetKeyCode(key);
            return owner->Message(m);
        }
    }
}

}  // namespace tl
