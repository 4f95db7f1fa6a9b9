// The notebook's row editing: evaluating calculation rows, splitting,
// joining and converting rows, deleting lines and moving between rows.
#include "apps/notefolio/nfo_row_editing.h"

#include <algorithm>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_result_text.h"
#include "algebra/kernel/cas_variables.h"
#include "algebra/text/cas_app_text_services.h"
#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "apps/notefolio/nfo_row_fields.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_undo.h"
#include "apps/notefolio/nfo_window.h"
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

bool NfoRowEditing::SetRowContent(MthEditor* editor, const RefHandle& box) {
    if (editor == nullptr) return false;
    auto* field = dynamic_cast<MthScrollView*>(editor->Parent());
    editor->SetText(MbString(), false);
    bool taken = box.IsSet() && (field != nullptr ? field->SetExpression(box, false)
                                                  : editor->SetExpression(box, false));
    if (!taken) {
        char buffer[128] = {};
        CasResultText(buffer, kCasInsufficientMemory);
        RefHandle error(MthTextBox::FromString(MbString(buffer)));
        if (field != nullptr)
            field->SetExpression(error, false);
        else
            editor->SetExpression(error, false);
    }
    OsInvalidate(editor->Frame());
    return taken;
}

void NfoRowEditing::SetRowResult(GuiObject* row, const MbString& text) {
    if (NfoIsCalcRow(row))
        SetRowContent(NfoRowEditor(row), ResultBox(text));
    else if (MthEditor* editor = NfoRowEditor(row))
        editor->SetText(text, false);
    window_.QueueRedraw();
}

bool NfoRowEditing::EvaluateRow(GuiObject* input) {
    if (!NfoIsInputRow(input)) return false;
    auto* field = static_cast<MthLineField*>(input);
    MthEditor* editor = field->GetEditor();
    if (editor == nullptr) return false;
    if (editor->GetText(false).ByteLength() == 0) {
        if (GuiObject* result = window_.Partner(input)) window_.Column().RemoveRow(result, true, true, true);
        return true;
    }
    MbString result;
    if (!field->Evaluate(result, false, false)) {
        window_.FocusRow(input, false);
        return false;
    }
    if (result.ByteLength() == 0) return false;
    bool ok = true;
    if (GuiObject* shown = window_.Partner(input)) {
        SetRowResult(shown, result);
        if (auto* box = dynamic_cast<MthEditBox*>(shown)) box->FollowEditor();
    } else {
        const RefHandle box = ResultBox(result);
        if (!box.IsSet()) return false;
        const GuiRect r = window_.Column().NewRowRect();
        auto* row = new NfoCalcField({r.left, r.top}, {r.right, r.bottom}, MthAlign::kRight, 0, 0,
                                     true, kNfoRowFieldLimit, kNfoRowFieldLimit);
        row->GetEditor()->SetId(kNfoCalcEditorId);
        row->GetEditor()->SetReadOnly(true);
        ok = SetRowContent(row->GetEditor(), box);
        row->FollowEditor();
        window_.Column().InsertRowAfter(input, row, true, true);
        window_.FocusRow(input, false);
    }
    // A result too large to show: the row says so, and so does the error box.
    if (!ok) CasShowError(kCasInsufficientMemory);
    window_.InvalidateClient();
    window_.QueueRedraw();
    return true;
}

bool NfoRowEditing::ExecuteFrom(MthEditor* editor, bool single, bool resetModes) {
    GuiObject* row = window_.RowOfEditor(editor);
    if (row == nullptr) return false;
    // The answer: the row itself when it is a result, else the last result above.
    GuiObject* lastResult = nullptr;
    window_.WalkRows([&](GuiObject* r) {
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
        GuiObject* next = window_.NextRow(r);
        if (NfoIsInputRow(r)) {
            if (resetModes) static_cast<MthLineField*>(r)->ResetNumberMode();
            ok = EvaluateRow(r);
            if (!ok) break;
            last = r;
            if (window_.PurgeQueued(MthEditorMsg::kChanged)) window_.MarkModified();
            layoutDue = window_.PurgeQueued(MthEditorMsg::kResized) || layoutDue;
            if (single) break;
            next = window_.NextRow(window_.PairEnd(r));
        }
        r = next;
    }
    if (ok && last != nullptr) {
        MthEditor* lastEditor = NfoRowEditor(last);
        GuiObject* target = last;
        if (lastEditor == nullptr || lastEditor->GetText(false).ByteLength() != 0) {
            GuiObject* end = window_.PairEnd(last);
            GuiObject* after = window_.NextRow(end);
            if (after == nullptr) {
                target = window_.Column().NewRow(kNfoCalcRowMarker, false, end);
            } else if (!NfoIsInputRow(after)) {
                target = window_.Column().NewRow(kNfoCalcRowMarker, false, end);
                window_.QueueRedraw();
            } else {
                target = after;
            }
        }
        if (target != nullptr) window_.FocusRow(target, true);
        window_.commands_.RefreshMenus();
    }
    if (layoutDue) {
        window_.LayoutRows(true, false, 0);
        window_.ResizeIfScrollBarsChanged();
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
        if (root != nullptr) NfoRowEditing::SetRowContent(editor, root->CopyRange(0, root->Length()));
    }
    // The copy's queued notices are purged once it is registered.
    NfoFitLinkRow(*copy);
    return copy;
}

}  // namespace

GuiObject* NfoDuplicateRow(GuiObject* row, bool registered, std::int32_t bytes) {
    if (row == nullptr || !NfoColumn::CheckFree(bytes, false)) return nullptr;
    GuiObject* copy = nullptr;
    if (auto* strip = dynamic_cast<NfoStripRow*>(row)) {
        copy = NfoCopyStripRow(*strip);
    } else if (NfoIsLinkRow(row)) {
        copy = DuplicateLinkRow(row);
    } else if (MthEditor* from = NfoRowEditor(row)) {
        MthBox* root = from->Root();
        const RefHandle box = root != nullptr ? root->CopyRange(0, root->Length()) : RefHandle();
        if (NfoIsTextRow(row)) {
            copy = NfoColumn::MakeTextRowAt(row->Frame(), box);
        } else if (NfoIsCalcRow(row)) {
            MthLineField* calc = NfoColumn::MakeCalcRowAt(row->Frame(), box);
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
    editor->Caret().HideCaret();
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PurgeObject(copy);
    return copy;
}

// ---- splitting ----

void NfoRowEditing::SplitTextRow(GuiObject* row) {
    MthEditor* editor = NfoRowEditor(row);
    if (!NfoIsTextRow(row) || editor == nullptr) return;
    RefHandle head;
    RefHandle tail;
    if (!SplitAtCursor(*editor, head, tail)) return;
    if (!window_.Column().CheckFree(kNfoRowFreeBytes, false)) return;
    const GuiRect& f = row->Frame();
    GuiObject* copy = window_.Column().MakeTextRowAt(f, head);
    if (copy == nullptr) return;
    const GuiRect& c = window_.Client();
    GuiObject* fresh = window_.Column().MakeTextRowAt(GuiRect(GuiClamp16(c.left + 1), GuiClamp16(f.bottom + 1),
                                             GuiClamp16(c.right - 1), GuiClamp16(f.bottom + 1)),
                                     tail);
    if (fresh == nullptr) {
        delete copy;
        return;
    }
    window_.Column().ReplaceRow(row, copy, true);
    window_.Column().InsertRowAfter(copy, fresh, true, true);
    if (MthEditor* e = NfoRowEditor(fresh)) e->Caret().SetCursorHome();
    window_.QueueRedraw();
}

GuiObject* NfoRowEditing::SplitForInsertion(GuiObject* row, bool focus, bool* before) {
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
        return window_.PreviousRow(row);
    }
    GuiObject* copy = window_.Column().MakeTextRowAt(row->Frame(), head);
    if (copy == nullptr) return row;
    GuiObject* fresh = window_.Column().MakeTextRowAt(window_.Column().NewRowRect(), tail);
    if (fresh == nullptr) {
        delete copy;
        return row;
    }
    window_.Column().ReplaceRow(row, copy, true);
    window_.Column().InsertRowAfter(copy, fresh, true, false);
    if (MthEditor* e = NfoRowEditor(fresh)) e->Caret().SetCursorHome();
    if (focus && window_.FocusIfActive(NfoRowEditor(fresh))) window_.commands_.RefreshMenus();
    return copy;
}

void NfoRowEditing::InsertAtCursor(std::uint16_t kind, bool open) {
    if (!window_.Column().RowLimitsMet(true, true)) return;
    window_.undo_.BeginUndoGroup();
    if (window_.selection_.Active()) {
        window_.selection_.Delete();
        window_.LayoutRows(false, false, 0);
    }
    GuiObject* current = window_.CurrentRow();
    bool before = false;
    GuiObject* after = current != nullptr ? SplitForInsertion(current, true, &before) : window_.LastRow();
    // At the very start of the first row the new row goes first.
    window_.Column().NewRowAt(kind, open, after, before && after == nullptr);
    window_.undo_.EndUndoGroup();
    window_.QueueRedraw();
}

// ---- joining ----

bool NfoRowEditing::JoinRows(GuiObject* first, GuiObject* second, bool needCursor, bool undo) {
    if (!Joinable(first) || !Joinable(second)) return false;
    MthEditor* firstEditor = NfoRowEditor(first);
    MthEditor* secondEditor = NfoRowEditor(second);
    if (firstEditor == nullptr || secondEditor == nullptr) return false;
    if (needCursor && !firstEditor->CaretShown()) return false;
    MthBox* a = firstEditor->Root();
    MthBox* b = secondEditor->Root();
    const RefHandle head = a != nullptr ? a->CopyRange(0, a->Length()) : RefHandle();
    const RefHandle tail = b != nullptr && b->Length() > 0 ? b->CopyRange(0, b->Length()) : RefHandle();
    if (!window_.Column().CheckFree(kNfoRowCopyBytes, false)) return true;
    const bool asText = NfoIsTextRow(first) || NfoIsTextRow(second);
    GuiObject* copy = asText ? window_.Column().MakeTextRowAt(first->Frame(), head)
                             : static_cast<GuiObject*>(window_.Column().MakeCalcRowAt(first->Frame(), head));
    if (copy == nullptr) return true;
    MthEditor* copyEditor = NfoRowEditor(copy);
    copyEditor->Caret().SetCursorEnd();
    const MthCursorPos joinAt = copyEditor->Cursor();
    if (tail.IsSet()) copyEditor->Clipboard().InsertBoxAtCursor(tail);
    copyEditor->Caret().SetCursor(joinAt);
    if (auto* box = dynamic_cast<MthEditBox*>(copy)) asText ? box->FollowParent() : box->FollowEditor();
    // An input row joined with text becomes text: its result goes too.
    if (NfoIsInputRow(first))
        if (GuiObject* result = window_.Partner(first)) window_.Column().RemoveRow(result, false, false, undo);
    window_.Column().ReplaceRow(first, copy, undo);
    window_.FocusRow(copy, true);
    window_.Column().RemovePair(second, false, undo);
    window_.FocusRow(copy, true);
    window_.commands_.RefreshMenus();
    return true;
}

bool NfoRowEditing::JoinWithNext() {
    GuiObject* row = window_.CurrentRow();
    if (!JoinRows(row, window_.NextRow(window_.PairEnd(row)), true, true)) return false;
    window_.QueueRedraw();
    return true;
}

bool NfoRowEditing::JoinWithPrevious() {
    GuiObject* row = window_.CurrentRow();
    GuiObject* previous = window_.PreviousRow(row);
    if (!Joinable(row) || !Joinable(previous)) return false;
    MoveToNeighbourEnd(true);
    if (!JoinRows(previous, row, false, true)) return false;
    window_.QueueRedraw();
    return true;
}

// ---- converting and deleting lines ----

bool NfoRowEditing::LineToCalcRow(GuiObject* row) {
    MthEditor* editor = NfoRowEditor(row);
    if (!NfoIsTextRow(row) || editor == nullptr) return false;
    RefHandle before;
    RefHandle line;
    RefHandle after;
    if (!editor->Editing().SplitAtSelection(before, line, after, false)) return false;
    GuiObject* anchor = row;
    bool replaced = false;
    if (!IsEmptyBox(before)) {
        GuiObject* head = window_.Column().MakeTextRowAt(row->Frame(), before);
        if (head == nullptr) return false;
        window_.Column().ReplaceRow(row, head, true);
        anchor = head;
        replaced = true;
    }
    const MbString text = IsEmptyBox(line) ? MbString() : MthBoxOf(line)->GetLinearText(nullptr);
    MthLineField* calc = window_.Column().MakeCalcRowAt(window_.Column().NewRowRect(), RefHandle());
    if (calc == nullptr) return false;
    if (text.ByteLength() != 0) calc->SetLinearTextSlot(text, false, false);
    if (replaced)
        window_.Column().InsertRowAfter(anchor, calc, true, false);
    else
        window_.Column().ReplaceRow(row, calc, true);
    if (!IsEmptyBox(after))
        if (GuiObject* tail = window_.Column().MakeTextRowAt(window_.Column().NewRowRect(), after)) window_.Column().InsertRowAfter(calc, tail, true, false);
    if (window_.FocusIfActive(calc->GetEditor())) window_.commands_.RefreshMenus();
    calc->GetEditor()->Caret().SetCursorEnd();
    return true;
}

void NfoRowEditing::ConvertCurrentRow(std::uint16_t kind) {
    GuiObject* row = window_.CurrentRow();
    if (kind == kNfoCalcRowMarker && NfoIsTextRow(row)) {
        LineToCalcRow(row);
    } else if (kind == kNfoTextRowMarker && NfoIsInputRow(row)) {
        // The selection goes first (cursor to its end): the row that undo
        // brings back shows none.
        if (MthEditor* editor = NfoRowEditor(row); editor && editor->SelectionShown())
            editor->Caret().CollapseSelection(GuiEditKeys::Key::kRight);
        MthBracketField* copy = window_.Column().CopyAsTextRow(row);
        if (copy == nullptr) return;
        if (GuiObject* result = window_.Partner(row)) window_.Column().RemoveRow(result, false, false, true);
        window_.Column().ReplaceRow(row, copy, true);
        if (window_.FocusIfActive(copy->GetEditor())) window_.commands_.RefreshMenus();
        copy->GetEditor()->Caret().SetCursorEnd();
    }
}

bool NfoRowEditing::DeleteTextLine(GuiObject* row) {
    MthEditor* editor = NfoRowEditor(row);
    if (!NfoIsTextRow(row) || editor == nullptr) return false;
    RefHandle before;
    RefHandle line;
    RefHandle after;
    if (!editor->Editing().SplitAtSelection(before, line, after, false)) return false;
    const bool hasBefore = !IsEmptyBox(before);
    const bool hasAfter = !IsEmptyBox(after);
    if (!hasBefore && !hasAfter) {
        window_.Column().RemovePair(row, true, true);
        window_.Column().EnsureRows();
        return true;
    }
    if (hasBefore && hasAfter)
        if (GuiObject* head = window_.Column().MakeTextRowAt(row->Frame(), before)) window_.Column().InsertRow(row, head);
    GuiObject* content = window_.Column().MakeTextRowAt(row->Frame(), hasAfter ? after : before);
    if (content == nullptr) return true;
    window_.Column().ReplaceRow(row, content, true);
    if (window_.FocusIfActive(NfoRowEditor(content))) window_.commands_.RefreshMenus();
    return true;
}

void NfoRowEditing::DeleteCurrentLine() {
    GuiObject* row = window_.CurrentRow();
    if (row == nullptr) return;
    if (!NfoIsTextRow(row)) {
        if (GuiObject* partner = window_.Partner(row)) window_.Column().RemoveRow(partner, false, false, true);
        window_.Column().RemoveRow(row, true, true, true);
    } else if (!DeleteTextLine(row)) {
        if (MthEditor* editor = NfoRowEditor(row))
            editor->Notices().ForwardKey(GuiEditKeys::Key::kDelete);
    }
    window_.QueueRedraw();
}

void NfoRowEditing::EnterKey() {
    if (!window_.Column().CheckFree(kNfoRowFreeBytes, true)) return;
    if (window_.RowCount() >= kNfoMaxRows) {
        OsPostAppReset(1);
        return;
    }
    GuiObject* row = window_.CurrentRow();
    if (NfoIsLinkRow(row)) {
        EditLinkRow(row, true);
    } else if (NfoIsTextRow(row)) {
        SplitTextRow(row);
    }
}

void NfoRowEditing::EditLinkRow(GuiObject* row, bool undo) {
    NfoMathExprEditor* editor = NfoLinkEditor(row);
    if (editor == nullptr) return;
    if (!editor->CheckExpression()) {
        window_.FocusRow(row, true);
        return;
    }
    if (undo) window_.undo_.AddUndoRecord(new NfoRowTextUndo(window_, row));
    editor->StoreValueText();
    editor->SendText();
    window_.MarkModified();
    window_.document_->NoteChange();
    window_.Column().EnsureTrailingRow();
    window_.FocusRow(row, true);
    // The entry goes on where it ended.
    editor->Caret().SetCursorEnd();
}

void NfoRowEditing::RefitLinkRows() {
    bool resized = false;
    bool changed = false;
    window_.WalkRows([&](GuiObject* row) {
        NfoMathExprEditor* editor = NfoLinkEditor(row);
        // A row already showing its value keeps its caret.
        if (editor == nullptr || editor->ShowsValue()) return false;
        const int height = row->Frame().bottom - row->Frame().top;
        editor->LoadText();
        NfoFitLinkRow(*static_cast<MthEndField*>(row));
        changed = true;
        resized = resized || row->Frame().bottom - row->Frame().top != height;
        return false;
    });
    if (!changed) return;
    window_.LayoutRows(false, false, 0);
    if (resized) window_.InvalidateClient();
    window_.QueueRedraw();
}

// ---- moving between rows ----

namespace {

// The point the cursor keys leave a row from: the caret of the editor that
// takes the row's keys. A strip that holds the focus itself (its button was
// tapped) has no caret and counts from the start of its title.
bool LeavingPoint(const GuiObject* row, GuiPoint& at) {
    const MthEditor* editor = NfoRowKeyEditor(row);
    if (editor == nullptr) return false;
    if (editor->CaretShown()) {
        at = editor->Caret().GetCaretScreenPos();
        return true;
    }
    if (!NfoIsStripRow(row)) return false;
    const GuiRect& f = editor->Frame();
    at = GuiPoint{f.left, GuiClamp16((f.top + f.bottom) / 2)};
    return true;
}

}  // namespace

bool NfoRowEditing::MoveToNeighbour(bool upward) {
    GuiObject* row = window_.CurrentRow();
    GuiPoint caret;
    if (!LeavingPoint(row, caret)) return false;
    GuiObject* neighbour = upward ? window_.PreviousRow(row) : window_.NextRow(row);
    if (neighbour == nullptr) return false;
    window_.FocusRow(neighbour, false);
    if (MthEditor* target = NfoRowKeyEditor(neighbour)) {
        if (NfoIsCalcRow(neighbour))
            target->Caret().SetCursorHome();
        else
            target->Caret().HitTest(
                GuiPoint{caret.x, GuiClamp16((target->Frame().top + target->Frame().bottom) / 2)});
    }
    window_.ScrollToCurrent();
    return true;
}

bool NfoRowEditing::MoveToNeighbourEnd(bool backward) {
    GuiObject* row = window_.CurrentRow();
    GuiObject* neighbour = backward ? window_.PreviousRow(row) : window_.NextRow(row);
    if (row == nullptr || neighbour == nullptr || NfoIsStripRow(row) || NfoIsStripRow(neighbour))
        return false;
    window_.FocusRow(neighbour, false);
    if (MthEditor* target = NfoRowEditor(neighbour)) {
        if (NfoIsResultRow(neighbour) || !backward)
            target->Caret().SetCursorHome();
        else
            target->Caret().SetCursorEnd();
    }
    window_.ScrollToCurrent();
    return true;
}

void NfoRowEditing::MoveByPage(int numerator, int denominator) {
    GuiObject* row = window_.CurrentRow();
    GuiPoint caret;
    if (denominator == 0 || !LeavingPoint(row, caret)) return;
    GuiScrollInfo info;
    window_.VerticalScrollRange(info);
    const int height = window_.Client().bottom - window_.Client().top + 1;
    int y = caret.y + height * numerator / denominator;
    const int low = info.minimum;
    const int high = info.maximum - 1;
    y = std::clamp(y, std::min(low, high), std::max(low, high));
    GuiObject* target = window_.RowAt(GuiPoint{caret.x, GuiClamp16(y)});
    if (target == nullptr) return;
    window_.ScrollIntoView(GuiRect(window_.Client().left, GuiClamp16(y), window_.Client().left, GuiClamp16(y)));
    window_.FocusRow(target, false);
    if (MthEditor* e = NfoRowKeyEditor(target)) {
        GuiPoint at{caret.x, GuiClamp16(std::clamp<int>(y, e->Frame().top, e->Frame().bottom))};
        e->Caret().HitTest(at);
    }
}

// ---- whole document ----

void NfoRowEditing::SelectAll() {
    if (window_.RowCount() == 1) {
        if (MthEditor* editor = NfoRowEditor(window_.FirstRow())) editor->Caret().SelectAll();
        return;
    }
    window_.selection_.SelectAll();
}


void NfoRowEditing::ApplyDisplayMode(int mode) {
    std::vector<GuiObject*> inputs;
    for (const NfoRowSpan& span : window_.selection_.Spans()) {
        if (MthEditor* editor = NfoRowEditor(span.row)) editor->Caret().HideCursor();
        GuiObject* input = NfoIsResultRow(span.row) ? window_.Partner(span.row) : span.row;
        if (NfoIsInputRow(input) && (inputs.empty() || inputs.back() != input)) inputs.push_back(input);
    }
    GuiObject* after = nullptr;
    if (const std::vector<NfoRowSpan> spans = window_.selection_.Spans(); !spans.empty())
        after = window_.NextRow(window_.PairEnd(spans.back().row));
    window_.selection_.Cancel();
    NfoInUndoGroup(window_, [&] {
        for (GuiObject* input : inputs) {
            if (window_.undo_.Open() != nullptr) {
                window_.undo_.AddUndoRecord(new NfoNumberModeUndo(window_, input));
                if (GuiObject* result = window_.Partner(input)) window_.undo_.AddUndoRecord(new NfoEditorUndo(window_, result));
            }
            static_cast<MthLineField*>(input)->SetNumberMode(mode);
            ExecuteFrom(NfoRowEditor(input), true, false);
        }
    });
    window_.LayoutRows(false, false, 0);
    if (!inputs.empty())
        if (MthEditor* editor = NfoRowEditor(inputs.front())) OsScrollToObject(window_, editor);
    window_.FocusRow(after != nullptr ? after : window_.LastRow(), false);
    window_.commands_.RefreshMenus();
}

}  // namespace tl
