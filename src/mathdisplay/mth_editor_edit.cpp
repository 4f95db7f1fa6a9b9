// The math editor's content edits: typing, deleting, inserting boxes and
// wrapping the selection.
#include "mathdisplay/mth_editor_editing.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "gui/gui_caret.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mathdisplay/mth_visitor.h"
#include "mathdisplay/mth_wrap_row_box.h"

namespace tl {

// ---- the shared pieces ----

void MthEditorEditing::ResetToolAfterEdit() {
    if (editor_.IsFocusedEditor()) {
        editor_.SetTool(new MthEditTool());
        model_.SetCaretShown(true);
    } else {
        editor_.SetTool(new MthDropTool());
        model_.SetCaretShown(false);
    }
}

void MthEditorEditing::RemoveSelection() {
    if (!model_.HasSelection() || model_.Root() == nullptr) return;
    editor_.Caret().InvertSelection(0);
    model_.RemoveSelection();
}

// ---- typing ----

bool MthEditorEditing::TypeText(const MbString& text) {
    if ((editor_.Flags1() & MthEditorFlag1::kReadOnly) || !model_.Tree().IsSet()) return false;
    MbString typed = text;
    bool multiLine = false;
    if (std::strchr(text.Text(), 13) != nullptr) {
        if (!(editor_.Flags2() & MthEditorFlag2::kWrap)) {
            std::string kept(text.Text());
            kept.erase(std::remove(kept.begin(), kept.end(), '\r'), kept.end());
            typed = MbString(kept.c_str());
        } else {
            const int kind = model_.Root()->Kind();
            multiLine =
                kind != MthKind::kRow && kind != MthKind::kWrapRow && kind != MthKind::kText;
        }
    }
    if (typed.ByteLength() == 0) return false;
    // A pending toggle stays in force while the user types.
    const int toggle = editor_.Fonts().PendingFontToggle();
    const GuiFont* font = toggle != 0 ? editor_.Fonts().CurrentFont() : nullptr;
    const bool done = ApplyEdit([&](RefHandle& root, MthCursorPos& cursor) {
        if (multiLine)
            root = MthInsertTextLines(root, cursor, typed, font);
        else if (font != nullptr)
            root = MthBoxOf(root)->InsertTextInFont(cursor, typed, font);
        else
            root = MthBoxOf(root)->InsertText(cursor, typed);
    });
    editor_.Fonts().SetFontToggle(toggle);
    return done;
}

bool MthEditorEditing::TypeChar(uint16_t code) {
    char bytes[3] = {0, 0, 0};
    if (code < 256) {
        bytes[0] = char(code);
    } else {
        bytes[0] = char(code >> 8);
        bytes[1] = char(code & 0xFF);
    }
    return TypeText(MbString(bytes));
}

bool MthEditorEditing::ApplyEdit(const std::function<void(RefHandle&, MthCursorPos&)>& edit) {
    if ((editor_.Flags1() & MthEditorFlag1::kReadOnly) || !model_.Tree().IsSet()) return false;
    editor_.History().SaveUndo();
    if (model_.HasSelection())
        editor_.Caret().InvertSelection(0);
    else if (editor_.Caret().OwnsCaret())
        GuiGetCaret()->Hide();
    model_.Edit(edit);
    if (editor_.History().UndoIfOverLimits() || editor_.History().UndoIfTooLarge(true))
        return false;
    editor_.Layout().Refresh(true);
    if (model_.CaretShown()) editor_.Caret().RecomputeCaretLine();
    // The edit only invalidated the tree: drawn now (with the caret), or the
    // next blit would show the invalid area as it was.
    editor_.Draw();
    if (model_.CaretShown()) editor_.Notices().NotifyCursor(0);
    return true;
}

// ---- deleting ----

void MthEditorEditing::DeleteStep(int direction, uint16_t key, bool notify) {
    if (editor_.IsReadOnly() || model_.Root() == nullptr) return;
    editor_.History().SaveUndo();
    if (model_.SelectionShown()) {
        DeleteSelection(0);
        return;
    }
    if (!model_.CaretShown()) return;
    const int toggle = editor_.Fonts().PendingFontToggle();
    MthCursorPos moved = model_.Cursor();
    const MthCursorPos start = model_.Cursor();
    if (model_.Root()->MoveCursor(moved, direction, false) != MthMove::kMoved) {
        editor_.Notices().ForwardKey(key);
        return;
    }
    if (editor_.Caret().OwnsCaret()) GuiGetCaret()->Hide();
    DeleteBetween(moved, start, direction);
    editor_.Fonts().SetFontToggle(toggle);
    if (notify) editor_.Notices().NotifyCursor(0);
}

void MthEditorEditing::DeleteBetween(const MthCursorPos& moved, const MthCursorPos& start,
                                     int direction) {
    if (model_.Root() == nullptr) return;
    // The area the tree covered before the step.
    const GuiRect oldBounds = model_.Root()->Bounds();
    using Outcome = MthCursorModel::DeleteOutcome;
    switch (model_.DeleteBetween(moved, start, direction)) {
        case Outcome::kBlocked:
            break;
        case Outcome::kRemovedEmpty:
        case Outcome::kDeletedText:
            editor_.InvalidateRelative(oldBounds);
            editor_.Layout().Refresh();
            editor_.Caret().PlaceCursor(model_.Cursor());
            editor_.Draw();
            break;
        case Outcome::kSelectedNothing:
            editor_.Caret().ShowCaret();
            break;
        case Outcome::kSelectedStructure:
            editor_.Caret().InvertSelection(0);
            editor_.SetPendingTool(new MthSelectTool());
            editor_.Notices().NotifySelection(0);
            break;
        case Outcome::kMovedOnly:
            editor_.Caret().RecomputeCaretLine();
            editor_.Notices().NotifyCursor(0);
            editor_.Draw();
            break;
    }
}

void MthEditorEditing::DeleteSelection(int mode) {
    if (editor_.IsReadOnly() || model_.Root() == nullptr) return;
    editor_.Layout().InvalidateRoot();
    if (model_.SelectionShown() && model_.Selection().Box() != nullptr) {
        RemoveSelection();
    } else if (mode == 1) {
        MthCursorPos at = model_.Cursor().Box() != nullptr ? model_.Cursor() : MthCursorPos(model_.Tree(), 0);
        if (editor_.Caret().OwnsCaret()) GuiGetCaret()->Hide();
        model_.Tree() = model_.Root()->ClearAtCursor(at);
        model_.Cursor() = at;
        model_.Anchor() = at;
    }
    ResetToolAfterEdit();
    editor_.Layout().LayoutRoot();
    editor_.Layout().Refresh();
    if (model_.CaretShown()) editor_.Caret().PlaceCursor(model_.Cursor());
    editor_.Draw();
}

void MthEditorEditing::Clear() {
    if (editor_.IsReadOnly() || model_.Root() == nullptr) return;
    editor_.History().SaveUndo();
    if (editor_.Flags2() & MthEditorFlag2::kWrap) {
        DeleteSelection(1);
        return;
    }
    if (!model_.SelectionShown()) editor_.Caret().SelectAll();
    DeleteSelection(0);
}

RefHandle MthEditorEditing::CutToEnd() {
    MthBox* root = model_.Root();
    if (root == nullptr || !model_.Cursor().IsIn(root)) return RefHandle();
    model_.Selection() = MthRange(model_.Tree(), model_.Cursor().Offset(), root->Length());
    model_.Anchor() = MthCursorPos(model_.Tree(), root->Length());
    model_.SetSelectionShown(model_.Selection().From() != model_.Selection().To());
    editor_.History().SaveUndo();
    RefHandle copy = model_.Selection().CopyContent();
    MthCursorPos at = model_.Cursor();
    model_.Tree() = model_.Root()->DeleteRange(model_.Selection(), at);
    model_.Cursor() = at;
    model_.Anchor() = at;
    model_.Selection() = MthRange();
    model_.SetSelectionShown(false);
    editor_.Layout().Refresh();
    return copy;
}

bool MthEditorEditing::SplitAtSelection(RefHandle& before, RefHandle& middle, RefHandle& after,
                                        bool word) {
    MthBox* root = model_.Root();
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

// ---- inserting ----

bool MthEditorEditing::InsertBox(const RefHandle& box) {
    if (!box.IsSet()) return false;
    return ApplyEdit([&](RefHandle& root, MthCursorPos& cursor) {
        RefHandle copy = box;
        copy.Replace();
        root = MthBoxOf(root)->InsertBox(cursor, copy);
    });
}

bool MthEditorEditing::InsertBoxKeepCursor(const RefHandle& box) {
    if (!box.IsSet()) return false;
    return ApplyEdit([&](RefHandle& root, MthCursorPos& cursor) {
        // The cursor's box is found again by its place in the walk.
        const int index = MthBoxOf(root)->IndexOfBox(cursor.Box());
        const int offset = cursor.Offset();
        RefHandle copy = box;
        copy.Replace();
        root = MthBoxOf(root)->InsertBox(cursor, copy);
        MthBox* again = index >= 0 ? MthBoxOf(root)->BoxAtIndex(index) : nullptr;
        if (again != nullptr) cursor = MthCursorPos(again, std::min(offset, again->Length()));
    });
}

bool MthEditorEditing::WrapSelection(const MbString& before, const MbString& after) {
    if (!model_.SelectionShown() || model_.Selection().Box() == nullptr) return false;
    if (before.ByteLength() == 0 && after.ByteLength() == 0) return false;
    // Cells of a slice widen to the whole matrix around the grid.
    if (model_.Selection().Box()->Kind() == MthKind::kGridSlice && model_.Root() != nullptr) {
        const MthGridCell found =
            model_.Root()->FindGridCell(model_.Selection().Box()->SourceGrid());
        if (found.holder != nullptr) model_.Selection() = MthRange(found.holder, 0, found.holder->Length());
    }
    RefHandle content = model_.Selection().CopyContent();
    content.Replace();
    return ApplyEdit([&](RefHandle& root, MthCursorPos& cursor) {
        MthCursorPos inner(content, 0);
        if (before.ByteLength() > 0) content = MthBoxOf(content)->InsertText(inner, before);
        inner = MthCursorPos(content, MthBoxOf(content)->Length());
        if (after.ByteLength() > 0) content = MthBoxOf(content)->InsertText(inner, after);
        root = MthBoxOf(root)->InsertBox(cursor, content);
    });
}

}  // namespace tl
