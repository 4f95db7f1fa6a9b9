// The notebook window's row editing: evaluating calculation rows, splitting,
// joining and converting rows, deleting lines and moving between rows.
#include <algorithm>

#include "algebra/kernel/cas_result_text.h"
#include "algebra/kernel/cas_variables.h"
#include "algebra/text/cas_app_text_services.h"
#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "apps/notefolio/nfo_row_fields.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_window.h"
#include "apps/notefolio/nfo_undo.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_text_box.h"
#include "os/os_application.h"

namespace tl {

namespace {

constexpr int kInsufficientMemory = 4;

RefHandle ResultBox(const MbString& text) {
    const auto& lineToBox = MthFieldGlobals().services.lineToBox;
    if (!lineToBox || text.ByteLength() == 0) return RefHandle();
    return lineToBox(text, 0, 1, 0, nullptr, nullptr);
}

// The editor's content cut at its cursor (a selection is left out): copies,
// the row's own tree untouched. False when the cursor is not at the top level.
bool SplitAtCursor(MthEditor& editor, RefHandle& head, RefHandle& tail) {
    MthBox* root = editor.Root();
    if (root == nullptr) return false;
    int from = root->Length();
    int to = from;
    const MthRange& sel = editor.Selection();
    if (editor.SelectionShown() && sel.Box() == root) {
        from = sel.From();
        to = sel.To();
    } else {
        const MthCursorPos at = editor.Cursor().IsIn(root)
                                    ? editor.Cursor()
                                    : root->MapPositionToRowOffset(editor.Cursor());
        if (!at.IsIn(root)) return false;
        from = to = at.Offset();
    }
    head = from > 0 ? root->CopyRange(0, from) : RefHandle();
    tail = to < root->Length() ? root->CopyRange(to, root->Length()) : RefHandle();
    return true;
}

bool IsEmptyBox(const RefHandle& box) {
    return !box.IsSet() || MthBoxOf(box)->Length() == 0;
}

bool Joinable(const GuiObject* row) {
    return NfoIsTextRow(row) || NfoIsInputRow(row);
}

}  // namespace

// ---- evaluation ----

bool NfoWindow::SetRowContent(MthEditor* editor, const RefHandle& box) {
    if (editor == nullptr) return false;
    auto* field = dynamic_cast<MthScrollView*>(editor->Parent());
    editor->SetText(MbString(), false);
    bool taken = box.IsSet() && (field != nullptr ? field->SetExpression(box, false)
                                                  : editor->SetExpression(box, false));
    if (!taken) {
        char buffer[128] = {};
        CasResultText(buffer, kInsufficientMemory);
        RefHandle error(MthTextBox::FromString(MbString(buffer)));
        if (field != nullptr)
            field->SetExpression(error, false);
        else
            editor->SetExpression(error, false);
    }
    OsInvalidate(editor->Frame());
    return taken;
}

void NfoWindow::SetRowResult(GuiObject* row, const MbString& text) {
    if (NfoIsCalcRow(row))
        SetRowContent(NfoRowEditor(row), ResultBox(text));
    else if (MthEditor* editor = NfoRowEditor(row))
        editor->SetText(text, false);
    QueueRedraw();
}

bool NfoWindow::EvaluateRow(GuiObject* input) {
    if (!NfoIsInputRow(input)) return false;
    auto* field = static_cast<MthLineField*>(input);
    MthEditor* editor = field->GetEditor();
    if (editor == nullptr) return false;
    if (editor->GetText(false).ByteLength() == 0) {
        if (GuiObject* result = Partner(input)) RemoveRow(result, true, true, true);
        return true;
    }
    MbString result;
    if (!field->Evaluate(result, false, false)) {
        FocusRow(input, false);
        return false;
    }
    if (result.ByteLength() == 0) return false;
    bool ok = true;
    if (GuiObject* shown = Partner(input)) {
        SetRowResult(shown, result);
        if (auto* box = dynamic_cast<MthEditBox*>(shown)) box->FollowEditor();
    } else {
        const RefHandle box = ResultBox(result);
        if (!box.IsSet()) return false;
        const GuiRect r = NewRowRect();
        auto* row = new NfoCalcField({r.left, r.top}, {r.right, r.bottom}, MthAlign::kRight, 0, 0,
                                     true, kNfoRowFieldLimit, kNfoRowFieldLimit);
        row->GetEditor()->SetId(kNfoCalcEditorId);
        row->GetEditor()->SetReadOnly(true);
        ok = SetRowContent(row->GetEditor(), box);
        row->FollowEditor();
        InsertRowAfter(input, row, true, true);
        FocusRow(input, false);
    }
    // A result too large to show: the row says so, and so does the error box.
    if (!ok) CasShowError(kInsufficientMemory);
    InvalidateClient();
    QueueRedraw();
    return true;
}

bool NfoWindow::ExecuteFrom(MthEditor* editor, bool single, bool resetModes) {
    GuiObject* row = RowOfEditor(editor);
    if (row == nullptr) return false;
    // The answer: the row itself when it is a result, else the last result above.
    GuiObject* lastResult = nullptr;
    WalkRows([&](GuiObject* r) {
        if (r == row) return true;
        if (NfoIsResultRow(r)) lastResult = r;
        return false;
    });
    if (NfoIsResultRow(row)) lastResult = row;
    MthEditor* answer = NfoRowEditor(lastResult);
    CasSetAnswerText(answer != nullptr ? answer->GetText(false).Text() : "0");
    GuiObject* last = nullptr;
    bool ok = true;
    bool layoutDue = false;
    for (GuiObject* r = row; r != nullptr;) {
        GuiObject* next = NextRow(r);
        if (NfoIsInputRow(r)) {
            if (resetModes) static_cast<MthLineField*>(r)->ResetNumberMode();
            ok = EvaluateRow(r);
            if (!ok) break;
            last = r;
            if (PurgeQueued(MthEditorMsg::kChanged)) MarkModified();
            layoutDue = PurgeQueued(MthEditorMsg::kResized) || layoutDue;
            if (single) break;
            next = NextRow(PairEnd(r));
        }
        r = next;
    }
    if (ok && last != nullptr) {
        MthEditor* lastEditor = NfoRowEditor(last);
        GuiObject* target = last;
        if (lastEditor == nullptr || lastEditor->GetText(false).ByteLength() != 0) {
            GuiObject* end = PairEnd(last);
            GuiObject* after = NextRow(end);
            if (after == nullptr) {
                target = NewRow(kNfoCalcRowMarker, false, end);
            } else if (!NfoIsInputRow(after)) {
                target = NewRow(kNfoCalcRowMarker, false, end);
                QueueRedraw();
            } else {
                target = after;
            }
        }
        if (target != nullptr) FocusRow(target, true);
        RefreshMenus();
    }
    if (layoutDue) {
        LayoutRows(true, false, 0);
        ResizeIfScrollBarsChanged();
    }
    return ok;
}

// ---- copies of rows ----

namespace {

GuiObject* DuplicateLinkRow(GuiObject* row) {
    NfoMathExprEditor* from = NfoLinkEditor(row);
    if (from == nullptr) return nullptr;
    MthEndField* copy = NfoMakeLinkRow(row->Frame());
    NfoMathExprEditor* editor = NfoLinkEditor(copy);
    if (editor == nullptr) {
        delete copy;
        return nullptr;
    }
    editor->SetId(kNfoTextEditorId);
    // The copy shares the linked value, so it follows the same figure; it
    // shows the entry as it stands, typed or not.
    editor->AdoptValue(from->Value());
    if (!from->ShowsValue()) {
        MthBox* root = from->Root();
        if (root != nullptr) NfoWindow::SetRowContent(editor, root->CopyRange(0, root->Length()));
    }
    if (copy->Field() != nullptr) copy->Field()->FollowParent();
    return copy;
}

}  // namespace

GuiObject* NfoDuplicateRow(GuiObject* row, bool registered, std::int32_t bytes) {
    if (row == nullptr || !NfoWindow::CheckFree(bytes, false)) return nullptr;
    GuiObject* copy = nullptr;
    if (auto* strip = dynamic_cast<NfoStripRow*>(row)) {
        copy = NfoCopyStripRow(*strip);
    } else if (NfoIsLinkRow(row)) {
        copy = DuplicateLinkRow(row);
    } else if (MthEditor* from = NfoRowEditor(row)) {
        MthBox* root = from->Root();
        const RefHandle box = root != nullptr ? root->CopyRange(0, root->Length()) : RefHandle();
        if (NfoIsTextRow(row)) {
            copy = NfoWindow::MakeTextRowAt(row->Frame(), box);
        } else if (NfoIsCalcRow(row)) {
            MthLineField* calc = NfoWindow::MakeCalcRowAt(row->Frame(), box);
            if (calc != nullptr && NfoIsResultRow(row)) calc->GetEditor()->SetReadOnly(true);
            copy = calc;
        }
    }
    if (copy == nullptr || !registered) return copy;
    auto* strip = dynamic_cast<NfoStripRow*>(copy);
    MthEditor* editor = strip != nullptr ? strip->TitleEditor() : NfoRowEditor(copy);
    if (editor == nullptr) {
        delete copy;
        return nullptr;
    }
    editor->HideCaret();
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PurgeObject(copy);
    return copy;
}

// ---- splitting ----

void NfoWindow::SplitTextRow(GuiObject* row) {
    MthEditor* editor = NfoRowEditor(row);
    if (!NfoIsTextRow(row) || editor == nullptr) return;
    RefHandle head;
    RefHandle tail;
    if (!SplitAtCursor(*editor, head, tail)) return;
    if (!CheckFree(kNfoRowFreeBytes, false)) return;
    const GuiRect& f = row->Frame();
    GuiObject* copy = MakeTextRowAt(f, head);
    if (copy == nullptr) return;
    const GuiRect& c = Client();
    GuiObject* fresh = MakeTextRowAt(GuiRect(GuiClamp16(c.left + 1), GuiClamp16(f.bottom + 1),
                                             GuiClamp16(c.right - 1), GuiClamp16(f.bottom + 1)),
                                     tail);
    if (fresh == nullptr) {
        delete copy;
        return;
    }
    ReplaceRow(row, copy, true);
    InsertRowAfter(copy, fresh, true, true);
    if (MthEditor* e = NfoRowEditor(fresh)) e->SetCursorHome();
    QueueRedraw();
}

GuiObject* NfoWindow::SplitForInsertion(GuiObject* row, bool focus, bool* before) {
    if (before != nullptr) *before = false;
    MthEditor* editor = NfoRowEditor(row);
    if (!NfoIsTextRow(row) || editor == nullptr || editor->GetText(false).ByteLength() == 0)
        return row;
    RefHandle head;
    RefHandle tail;
    if (!SplitAtCursor(*editor, head, tail)) return row;
    if (IsEmptyBox(tail)) return row;
    if (IsEmptyBox(head)) {
        // At the very start: the new row goes before the text row.
        if (before != nullptr) *before = true;
        return PreviousRow(row);
    }
    GuiObject* copy = MakeTextRowAt(row->Frame(), head);
    if (copy == nullptr) return row;
    GuiObject* fresh = MakeTextRowAt(NewRowRect(), tail);
    if (fresh == nullptr) {
        delete copy;
        return row;
    }
    ReplaceRow(row, copy, true);
    InsertRowAfter(copy, fresh, true, false);
    if (MthEditor* e = NfoRowEditor(fresh)) e->SetCursorHome();
    if (focus && FocusIfActive(NfoRowEditor(fresh))) RefreshMenus();
    return copy;
}

void NfoWindow::InsertAtCursor(std::uint16_t kind, bool open) {
    if (!RowLimitsMet(true, true)) return;
    BeginUndoGroup();
    if (selection_.Active()) {
        selection_.Delete();
        LayoutRows(false, false, 0);
    }
    GuiObject* current = CurrentRow();
    bool before = false;
    GuiObject* after = current != nullptr ? SplitForInsertion(current, true, &before) : LastRow();
    // At the very start of the first row the new row goes first.
    NewRowAt(kind, open, after, before && after == nullptr);
    EndUndoGroup();
    QueueRedraw();
}

// ---- joining ----

bool NfoWindow::JoinRows(GuiObject* first, GuiObject* second, bool needCursor, bool undo) {
    if (!Joinable(first) || !Joinable(second)) return false;
    MthEditor* firstEditor = NfoRowEditor(first);
    MthEditor* secondEditor = NfoRowEditor(second);
    if (firstEditor == nullptr || secondEditor == nullptr) return false;
    if (needCursor && !firstEditor->CaretShown()) return false;
    MthBox* a = firstEditor->Root();
    MthBox* b = secondEditor->Root();
    const RefHandle head = a != nullptr ? a->CopyRange(0, a->Length()) : RefHandle();
    const RefHandle tail = b != nullptr && b->Length() > 0 ? b->CopyRange(0, b->Length()) : RefHandle();
    if (!CheckFree(kNfoRowCopyBytes, false)) return true;
    const bool asText = NfoIsTextRow(first) || NfoIsTextRow(second);
    GuiObject* copy = asText ? MakeTextRowAt(first->Frame(), head)
                             : static_cast<GuiObject*>(MakeCalcRowAt(first->Frame(), head));
    if (copy == nullptr) return true;
    MthEditor* copyEditor = NfoRowEditor(copy);
    copyEditor->SetCursorEnd();
    const MthCursorPos joinAt = copyEditor->Cursor();
    if (tail.IsSet()) copyEditor->InsertBoxAtCursor(tail);
    copyEditor->SetCursor(joinAt);
    if (auto* box = dynamic_cast<MthEditBox*>(copy)) asText ? box->FollowParent() : box->FollowEditor();
    // An input row joined with text becomes text: its result goes too.
    if (NfoIsInputRow(first))
        if (GuiObject* result = Partner(first)) RemoveRow(result, false, false, undo);
    ReplaceRow(first, copy, undo);
    FocusRow(copy, true);
    RemovePair(second, false, undo);
    FocusRow(copy, true);
    RefreshMenus();
    return true;
}

bool NfoWindow::JoinWithNext() {
    GuiObject* row = CurrentRow();
    if (!JoinRows(row, NextRow(PairEnd(row)), true, true)) return false;
    QueueRedraw();
    return true;
}

bool NfoWindow::JoinWithPrevious() {
    GuiObject* row = CurrentRow();
    GuiObject* previous = PreviousRow(row);
    if (!Joinable(row) || !Joinable(previous)) return false;
    MoveToNeighbourEnd(true);
    if (!JoinRows(previous, row, false, true)) return false;
    QueueRedraw();
    return true;
}

// ---- converting and deleting lines ----

bool NfoWindow::LineToCalcRow(GuiObject* row) {
    MthEditor* editor = NfoRowEditor(row);
    if (!NfoIsTextRow(row) || editor == nullptr) return false;
    RefHandle before;
    RefHandle line;
    RefHandle after;
    if (!editor->SplitAtSelection(before, line, after, false)) return false;
    GuiObject* anchor = row;
    bool replaced = false;
    if (!IsEmptyBox(before)) {
        GuiObject* head = MakeTextRowAt(row->Frame(), before);
        if (head == nullptr) return false;
        ReplaceRow(row, head, true);
        anchor = head;
        replaced = true;
    }
    const MbString text = IsEmptyBox(line) ? MbString() : MthBoxOf(line)->GetLinearText(nullptr);
    MthLineField* calc = MakeCalcRowAt(NewRowRect(), RefHandle());
    if (calc == nullptr) return false;
    if (text.ByteLength() != 0) calc->SetLinearTextSlot(text, false, false);
    if (replaced)
        InsertRowAfter(anchor, calc, true, false);
    else
        ReplaceRow(row, calc, true);
    if (!IsEmptyBox(after))
        if (GuiObject* tail = MakeTextRowAt(NewRowRect(), after)) InsertRowAfter(calc, tail, true, false);
    if (FocusIfActive(calc->GetEditor())) RefreshMenus();
    calc->GetEditor()->SetCursorEnd();
    return true;
}

void NfoWindow::ConvertCurrentRow(std::uint16_t kind) {
    GuiObject* row = CurrentRow();
    if (kind == kNfoCalcRowMarker && NfoIsTextRow(row)) {
        LineToCalcRow(row);
    } else if (kind == kNfoTextRowMarker && NfoIsInputRow(row)) {
        // The selection goes first (cursor to its end): the row that undo
        // brings back shows none.
        if (MthEditor* editor = NfoRowEditor(row); editor && editor->SelectionShown())
            editor->CollapseSelection(GuiEditKeys::Key::kRight);
        MthBracketField* copy = CopyAsTextRow(row);
        if (copy == nullptr) return;
        if (GuiObject* result = Partner(row)) RemoveRow(result, false, false, true);
        ReplaceRow(row, copy, true);
        if (FocusIfActive(copy->GetEditor())) RefreshMenus();
        copy->GetEditor()->SetCursorEnd();
    }
}

bool NfoWindow::DeleteTextLine(GuiObject* row) {
    MthEditor* editor = NfoRowEditor(row);
    if (!NfoIsTextRow(row) || editor == nullptr) return false;
    RefHandle before;
    RefHandle line;
    RefHandle after;
    if (!editor->SplitAtSelection(before, line, after, false)) return false;
    const bool hasBefore = !IsEmptyBox(before);
    const bool hasAfter = !IsEmptyBox(after);
    if (!hasBefore && !hasAfter) {
        RemovePair(row, true, true);
        EnsureRows();
        return true;
    }
    if (hasBefore && hasAfter)
        if (GuiObject* head = MakeTextRowAt(row->Frame(), before)) InsertRow(row, head);
    GuiObject* content = MakeTextRowAt(row->Frame(), hasAfter ? after : before);
    if (content == nullptr) return true;
    ReplaceRow(row, content, true);
    if (FocusIfActive(NfoRowEditor(content))) RefreshMenus();
    return true;
}

void NfoWindow::DeleteCurrentLine() {
    GuiObject* row = CurrentRow();
    if (row == nullptr) return;
    if (!NfoIsTextRow(row)) {
        if (GuiObject* partner = Partner(row)) RemoveRow(partner, false, false, true);
        RemoveRow(row, true, true, true);
    } else if (!DeleteTextLine(row)) {
        if (MthEditor* editor = NfoRowEditor(row)) editor->ForwardKey(GuiEditKeys::Key::kDelete);
    }
    QueueRedraw();
}

void NfoWindow::EnterKey() {
    if (!CheckFree(kNfoRowFreeBytes, true)) return;
    if (RowCount() >= kNfoMaxRows) {
        OsPostAppReset(1);
        return;
    }
    GuiObject* row = CurrentRow();
    if (NfoIsLinkRow(row)) {
        EditLinkRow(row, true);
    } else if (NfoIsTextRow(row)) {
        SplitTextRow(row);
    }
}

void NfoWindow::EditLinkRow(GuiObject* row, bool undo) {
    NfoMathExprEditor* editor = NfoLinkEditor(row);
    if (editor == nullptr) return;
    if (!editor->CheckExpression()) {
        FocusRow(row, true);
        return;
    }
    if (undo) AddUndoRecord(new NfoRowTextUndo(*this, row));
    editor->StoreValueText();
    editor->SendText();
    MarkModified();
    document_->NoteChange();
    EnsureTrailingRow();
    FocusRow(row, true);
    // The entry goes on where it ended.
    editor->SetCursorEnd();
}

void NfoWindow::RefitLinkRows() {
    bool resized = false;
    bool changed = false;
    WalkRows([&](GuiObject* row) {
        NfoMathExprEditor* editor = NfoLinkEditor(row);
        // A row already showing its value keeps its caret.
        if (editor == nullptr || editor->ShowsValue()) return false;
        const int height = row->Frame().bottom - row->Frame().top;
        editor->LoadText();
        changed = true;
        resized = resized || row->Frame().bottom - row->Frame().top != height;
        return false;
    });
    if (!changed) return;
    LayoutRows(false, false, 0);
    if (resized) InvalidateClient();
    QueueRedraw();
}

// ---- moving between rows ----

bool NfoWindow::MoveToNeighbour(bool upward) {
    GuiObject* row = CurrentRow();
    MthEditor* editor = NfoRowEditor(row);
    if (editor == nullptr || !editor->CaretShown()) return false;
    GuiObject* neighbour = upward ? PreviousRow(row) : NextRow(row);
    if (neighbour == nullptr) return false;
    const GuiPoint caret = editor->GetCaretScreenPos();
    FocusRow(neighbour, false);
    if (MthEditor* target = NfoRowEditor(neighbour)) {
        if (NfoIsCalcRow(neighbour))
            target->SetCursorHome();
        else
            target->HitTest(GuiPoint{caret.x, GuiClamp16((target->Frame().top + target->Frame().bottom) / 2)});
    }
    ScrollToCurrent();
    return true;
}

bool NfoWindow::MoveToNeighbourEnd(bool backward) {
    GuiObject* row = CurrentRow();
    GuiObject* neighbour = backward ? PreviousRow(row) : NextRow(row);
    if (row == nullptr || neighbour == nullptr || NfoIsStripRow(row) || NfoIsStripRow(neighbour))
        return false;
    FocusRow(neighbour, false);
    if (MthEditor* target = NfoRowEditor(neighbour)) {
        if (NfoIsResultRow(neighbour) || !backward)
            target->SetCursorHome();
        else
            target->SetCursorEnd();
    }
    ScrollToCurrent();
    return true;
}

void NfoWindow::MoveByPage(int numerator, int denominator) {
    GuiObject* row = CurrentRow();
    MthEditor* editor = NfoRowEditor(row);
    if (editor == nullptr || !editor->CaretShown() || denominator == 0) return;
    const GuiPoint caret = editor->GetCaretScreenPos();
    GuiScrollInfo info;
    VerticalScrollRange(info);
    const int height = Client().bottom - Client().top + 1;
    int y = caret.y + height * numerator / denominator;
    const int low = info.minimum;
    const int high = info.maximum - 1;
    y = std::clamp(y, std::min(low, high), std::max(low, high));
    GuiObject* target = RowAt(GuiPoint{caret.x, GuiClamp16(y)});
    if (target == nullptr) return;
    ScrollIntoView(GuiRect(Client().left, GuiClamp16(y), Client().left, GuiClamp16(y)));
    FocusRow(target, false);
    if (MthEditor* e = NfoRowEditor(target)) {
        const int dy = e->Frame().top - (target->Frame().top);
        (void)dy;
        GuiPoint at{caret.x, GuiClamp16(std::clamp<int>(y, e->Frame().top, e->Frame().bottom))};
        e->HitTest(at);
    }
}

// ---- whole document ----

void NfoWindow::SelectAll() {
    if (RowCount() == 1) {
        if (MthEditor* editor = NfoRowEditor(FirstRow())) editor->SelectAll();
        return;
    }
    selection_.SelectAll();
}

bool NfoWindow::IsEmpty() const {
    if (RowCount() == 0) return true;
    if (RowCount() != 1) return false;
    GuiObject* row = FirstRow();
    if (!NfoIsTextRow(row) && !NfoIsInputRow(row)) return false;
    MthEditor* editor = NfoRowEditor(row);
    return editor == nullptr || editor->GetText(false).ByteLength() == 0;
}

GuiObject* NfoWindow::PasteInsertionPoint() {
    selection_.Delete();
    LayoutRows(false, false, 0);
    GuiObject* row = CurrentRow();
    MthEditor* editor = NfoRowEditor(row);
    if (NfoIsTextRow(row) && editor != nullptr && editor->Root() != nullptr) {
        const MthCursorPos& at = editor->Cursor();
        if (!at.IsIn(editor->Root()) || editor->GetText(false).ByteLength() == 0) return row;
        if (at.Offset() == 0) return PreviousRow(row);
        if (at.Offset() >= editor->Root()->Length()) return row;
        return SplitForInsertion(row, true, nullptr);
    }
    return PairEnd(row);
}

}  // namespace tl
