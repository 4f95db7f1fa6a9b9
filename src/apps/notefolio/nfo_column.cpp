// The notebook's column of rows: making rows within the limits, inserting,
// replacing and removing them with undo records, and clearing and adopting
// the whole column.
#include "apps/notefolio/nfo_column.h"

#include <algorithm>
#include <vector>

#include "algebra/kernel/cas_variables.h"
#include "apps/notefolio/nfo_folder_block.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "apps/notefolio/nfo_row_fields.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_undo.h"
#include "apps/notefolio/nfo_window.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_text_box.h"
#include "os/os_application.h"
#include "os/os_boxes.h"

namespace tl {

namespace {

constexpr int kNewRowHeight = 14;
constexpr std::uint8_t kScrollBarType = 7;


RefHandle LineBox(const MbString& text, int plain, int showErrors, int fresh) {
    const auto& lineToBox = MthFieldGlobals().services.lineToBox;
    if (!lineToBox || text.ByteLength() == 0) return RefHandle();
    return lineToBox(text, plain, showErrors, fresh, nullptr, nullptr);
}

}  // namespace

bool NfoColumn::CheckFree(std::int32_t bytes, bool report) {
    const auto check = BaseGlobals().os.checkFreeMemory;
    if (check == nullptr || check(std::uint32_t(bytes)) != 0) return true;
    if (report) OsPostAppReset(1);
    return false;
}

bool NfoColumn::RowLimitsMet(bool report, bool mainMemory) const {
    if (!CheckFree(kNfoRowFreeBytes, report)) return false;
    bool ok = window_.RowCount() < kNfoMaxRows;
    if (ok && mainMemory) {
        std::uint32_t free = 0;
        if (McsGetStoreBlock() != nullptr && McsGetMemoryStatus(nullptr, nullptr, &free) == 0)
            ok = free > kNfoMainMemoryFloor;
    }
    if (!ok && report) OsPostAppReset(1);
    return ok;
}

GuiRect NfoColumn::NewRowRect() const {
    int bottom = window_.frame_.top;
    for (const GuiObject* c = window_.FirstChild(); c != nullptr; c = c->NextSibling())
        if (c->TypeCode() != kScrollBarType && !c->HasStatus(GuiStatus::kNonClient))
            bottom = std::max<int>(bottom, c->Frame().bottom);
    const GuiRect& c = window_.Client();
    return GuiRect(GuiClamp16(c.left + 1), GuiClamp16(bottom + 1), GuiClamp16(c.right - 1),
                   GuiClamp16(bottom + 1 + kNewRowHeight));
}

MthLineField* NfoColumn::MakeCalcRowAt(const GuiRect& r, const RefHandle& box) {
    auto* row = new NfoCalcField({r.left, r.top}, {r.right, r.bottom}, MthAlign::kLeft, 0, 0,
                                 false, kNfoRowFieldLimit, kNfoRowFieldLimit);
    row->GetEditor()->SetId(kNfoCalcEditorId);
    if (box.IsSet() && !row->SetExpression(box, false)) {
        delete row;
        return nullptr;
    }
    row->FollowEditor();
    return row;
}

GuiObject* NfoColumn::MakeTextRowAt(const GuiRect& r, const RefHandle& box) {
    auto* row = new NfoTextField({r.left, r.top}, {r.right, r.bottom}, 0, 0);
    row->GetEditor()->SetId(kNfoTextEditorId);
    const RefHandle content = box.IsSet() ? box : RefHandle(MthTextBox::FromStringStyled(MbString(), 1));
    if (!row->SetExpression(content, false)) {
        delete row;
        return nullptr;
    }
    row->FollowParent();
    return row;
}

MthLineField* NfoColumn::NewCalcRow(const MbString& text, bool result) {
    if (!RowLimitsMet(true, false)) return nullptr;
    MthLineField* row = MakeCalcRowAt(NewRowRect(), LineBox(text, 0, 0, 1));
    if (row != nullptr && result) row->GetEditor()->SetReadOnly(true);
    return row;
}

MthBracketField* NfoColumn::NewTextRow(const MbString& text) {
    if (!RowLimitsMet(true, false)) return nullptr;
    RefHandle box(MthTextBox::FromStringStyled(text, 1));
    return static_cast<MthBracketField*>(MakeTextRowAt(NewRowRect(), box));
}

MthEndField* NfoColumn::NewLinkRow() {
    if (!RowLimitsMet(true, false)) return nullptr;
    MthEndField* row = NfoMakeLinkRow(NewRowRect());
    if (MthEditor* editor = row->GetEditor()) editor->SetId(kNfoTextEditorId);
    // Made at the new-row height; the row shrinks to its empty field now.
    NfoFitLinkRow(*row);
    return row;
}

MthBracketField* NfoColumn::CopyAsTextRow(GuiObject* row) {
    MthEditor* editor = NfoRowEditor(row);
    if (editor == nullptr) return nullptr;
    RefHandle box(MthTextBox::FromStringStyled(editor->GetText(false), 1));
    auto* copy = static_cast<MthBracketField*>(MakeTextRowAt(row->Frame(), box));
    if (copy != nullptr) window_.LayoutRows(false, false, 0);
    return copy;
}

GuiObject* NfoColumn::NewRow(std::uint16_t kind, bool open, GuiObject* after) {
    return NewRowAt(kind, open, after, false);
}

GuiObject* NfoColumn::NewRowAt(std::uint16_t kind, bool open, GuiObject* after, bool first) {
    GuiObject* row = nullptr;
    if (kind == kNfoCalcRowMarker) {
        row = NewCalcRow(MbString(), false);
    } else if (kind == kNfoTextRowMarker) {
        row = NewTextRow(MbString());
    } else if (kind == kNfoLinkRowMarker) {
        row = NewLinkRow();
    } else {
        if (!window_.IsShown() || !RowLimitsMet(true, true)) return nullptr;
        // An open strip closes (or shows its window again) first.
        if (window_.strips_.OpenRow() != nullptr) {
            window_.strips_.OpenStrip(window_.strips_.OpenRow());
            if (GuiMessageQueue* queue = GuiGetMessageQueue()) GuiRunModalLoop(queue);
        }
        window_.commands_.SetLastStripType(kind);
        NfoStripRow* strip = NfoCreateStripRow(kind);
        const GuiRect r = NewRowRect();
        strip->Resize(r);
        strip->ResetStripData();
        row = strip;
    }
    if (row == nullptr) return nullptr;
    InsertRowAfter(first ? nullptr : after != nullptr ? after : window_.LastRow(), row, true, true);
    window_.commands_.RefreshMenus();
    if (open && NfoIsStripRow(row)) {
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
            GuiMessage m;
            m.type = NfoMsg::kOpenStrip;
            m.target = &window_;
            m.source = row;
            queue->Push(m);
        }
    }
    return row;
}

void NfoColumn::AddRowChild(GuiObject* row, bool focus) {
    if (row->Parent() != &window_) window_.Add(row, false);
    if (focus && !row->IsShown()) window_.FocusRow(row, true);
}

void NfoColumn::InsertRow(GuiObject* before, GuiObject* row) {
    window_.MarkModified();
    if (NfoIsResultRow(before) && NfoIsInputRow(window_.NextRow(before))) before = window_.NextRow(before);
    if (before != nullptr && window_.IndexOf(before) >= 0) {
        if (window_.undo_.Open() != nullptr) window_.undo_.AddUndoRecord(new NfoRowsUndo(window_, row, window_.PreviousRow(before), 1));
        window_.document_->InsertRowBefore(before, row);
        AddRowChild(row, false);
        return;
    }
    if (window_.undo_.Open() != nullptr) window_.undo_.AddUndoRecord(new NfoRowsUndo(window_, row, window_.LastRow(), 1));
    window_.document_->AppendRow(row);
    AddRowChild(row, false);
    window_.ResizeIfScrollBarsChanged();
    window_.LayoutRows(false, false, 0);
    window_.FocusRow(row, true);
}

void NfoColumn::InsertRowAfter(GuiObject* after, GuiObject* row, bool layout, bool focus) {
    window_.MarkModified();
    if (GuiObject* result = NfoIsInputRow(after) ? window_.Partner(after) : nullptr) after = result;
    if (after != nullptr && row->Frame().top != after->Frame().bottom + 1) {
        GuiRect r = row->Frame();
        const int height = r.bottom - r.top;
        r.top = GuiClamp16(after->Frame().bottom + 1);
        r.bottom = GuiClamp16(r.top + height);
        row->Resize(r);
    }
    if (window_.undo_.Open() != nullptr) window_.undo_.AddUndoRecord(new NfoRowsUndo(window_, row, after, 1));
    if (after != nullptr && window_.IndexOf(after) >= 0)
        window_.document_->InsertRowAfter(after, row);
    else
        window_.document_->InsertRowBefore(window_.FirstRow(), row);
    if (NfoIsTextRow(row))
        if (MthEditor* editor = NfoRowEditor(row)) editor->SetFlags2(uint8_t(editor->Flags2() | 0x01));
    AddRowChild(row, false);
    if (layout) {
        if (row == window_.LastRow()) window_.ResizeIfScrollBarsChanged();
        window_.LayoutRows(focus, false, 0);
    }
    if (NfoIsStripRow(row) && row == window_.LastRow()) {
        if (MthBracketField* text = NewTextRow(MbString())) InsertRow(nullptr, text);
        return;
    }
    if (focus) window_.FocusRow(row, true);
}

void NfoColumn::ReplaceRow(GuiObject* oldRow, GuiObject* newRow, bool undo) {
    window_.MarkModified();
    AddRowChild(newRow, false);
    const bool hadFocus = oldRow != nullptr && window_.FocusedRow() == oldRow;
    if (oldRow != nullptr && window_.IndexOf(oldRow) >= 0) {
        GuiObject* anchor = window_.PreviousRow(oldRow);
        window_.document_->ReplaceRowWith(oldRow, newRow);
        if (hadFocus) window_.FocusOnly(newRow);
        if (undo && window_.undo_.Open() != nullptr) {
            window_.undo_.AddUndoRecord(new NfoRowsUndo(window_, oldRow, anchor, 0));
            window_.undo_.AddUndoRecord(new NfoRowsUndo(window_, newRow, anchor, 1));
            UnlinkRow(oldRow);
        } else {
            DeleteRow(oldRow);
        }
    } else {
        window_.document_->AppendRow(newRow);
    }
    window_.InvalidateClient();
    window_.ResizeIfScrollBarsChanged();
    window_.LayoutRows(false, false, 0);
}

void NfoColumn::RemoveRow(GuiObject* row, bool focusNext, bool keepRows, bool undo) {
    if (row == nullptr || window_.IndexOf(row) < 0) return;
    window_.MarkModified();
    GuiObject* next = window_.NextRow(row);
    GuiObject* previous = window_.PreviousRow(row);
    const bool hadFocus = window_.FocusedRow() == row;
    window_.document_->RemoveRow(row);
    if (undo && window_.undo_.Open() != nullptr) {
        window_.undo_.AddUndoRecord(new NfoRowsUndo(window_, row, previous, 0));
        UnlinkRow(row);
    } else {
        DeleteRow(row);
    }
    if (keepRows && !EnsureRows()) NfoPost(OsCurrentApplication(), OsMsg::kLowMemory);
    window_.LayoutRows(false, false, 0);
    if (focusNext || hadFocus) {
        GuiObject* target = next != nullptr && window_.IndexOf(next) >= 0 ? next : window_.LastRow();
        if (target != nullptr) {
            window_.FocusRow(target, true);
            if (focusNext)
                if (MthEditor* editor = NfoRowEditor(target)) editor->Caret().SetCursorHome();
        }
    }
}

void NfoColumn::RemovePair(GuiObject* row, bool focusNext, bool undo) {
    if (GuiObject* partner = window_.Partner(row)) RemoveRow(partner, false, false, undo);
    RemoveRow(row, focusNext, false, undo);
}

void NfoColumn::DeleteRow(GuiObject* row) {
    // An undo group holding &window_ row would outlive it.
    if (OsApplication* app = window_.App())
        if (dynamic_cast<NfoUndoGroup*>(app->InputHandlerObject()) != nullptr && window_.undo_.Open() == nullptr)
            app->SetInputHandler(nullptr);
    UnlinkRow(row);
    delete row;
}

void NfoColumn::UnlinkRow(GuiObject* row) {
    if (window_.FocusChild() == row || (window_.FocusChild() != nullptr && row->Contains(window_.FocusChild())))
        window_.SetFocusChild(nullptr);
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->ForgetObject(row);
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PurgeObject(row);
    if (row->Parent() == &window_) {
        OsInvalidate(row->Frame());
        window_.Remove(row, false);
    }
    BeforeRowRemoved(row);
}

void NfoColumn::BeforeRowRemoved(GuiObject* row) {
    window_.strips_.RowRemoved(row);
    window_.selection_.Cancel();
    if (NfoIsLinkRow(row)) window_.document_->PurgeLinks(row, window_.undo_.Open());
}

bool NfoColumn::EnsureRows() {
    if (window_.RowCount() == 0) {
        if (!RowLimitsMet(false, true)) {
            OsPostAppReset(1);
            return false;
        }
        MthBracketField* text = NewTextRow(MbString());
        if (text == nullptr) return false;
        InsertRow(nullptr, text);
    }
    window_.LayoutRows(false, false, 0);
    window_.ResizeIfScrollBarsChanged();
    EnsureTrailingRow();
    return true;
}

void NfoColumn::EnsureTrailingRow() {
    GuiObject* last = window_.LastRow();
    if (last == nullptr || NfoIsTextRow(last) || NfoIsInputRow(last)) return;
    if (!RowLimitsMet(false, false)) return;
    if (MthBracketField* text = NewTextRow(MbString())) InsertRow(nullptr, text);
}

void NfoColumn::RestoreRows(const std::vector<GuiObject*>& rows, GuiObject* anchor) {
    GuiObject* after = anchor != nullptr && window_.IndexOf(anchor) >= 0 ? anchor : nullptr;
    for (GuiObject* row : rows) {
        if (after != nullptr)
            window_.document_->InsertRowAfter(after, row);
        else
            window_.document_->InsertRowBefore(window_.FirstRow(), row);
        AddRowChild(row, false);
        after = row;
    }
    window_.MarkModified();
}

void NfoColumn::TakeOutRows(const std::vector<GuiObject*>& rows) {
    for (GuiObject* row : rows) {
        if (window_.IndexOf(row) < 0) continue;
        window_.document_->RemoveRow(row);
        UnlinkRow(row);
    }
    window_.MarkModified();
}

void NfoColumn::ClearAll(bool deleteRows) {
    window_.selection_.Cancel();
    window_.strips_.ReleaseData();
    window_.strips_.TakeWholeScreen();
    std::vector<GuiObject*> rows;
    window_.WalkRows([&](GuiObject* row) {
        rows.push_back(row);
        return false;
    });
    window_.document_->DetachRows();
    window_.document_->PurgeLinks();
    NfoClearNotebookFolder();
    window_.MarkModified();
    for (GuiObject* row : rows) {
        if (deleteRows)
            DeleteRow(row);
        else
            UnlinkRow(row);
    }
    window_.ResizeIfScrollBarsChanged();
    window_.InvalidateClient();
    window_.strips_.CloseStrip();
    CasSetAnswerText("0");
}

void NfoColumn::ResetDocument() {
    window_.undo_.DropUndo();
    ClearAll(true);
    NewRow(kNfoTextRowMarker, false, nullptr);
    window_.FocusRow(window_.FirstRow(), true);
    window_.flags_ = std::uint8_t(window_.flags_ & ~NfoWindowFlag::kModified);
    window_.commands_.RefreshMenus();
    window_.QueueRedraw();
}

void NfoColumn::AdoptRows() {
    window_.selection_.Cancel();
    std::vector<GuiObject*> rows;
    window_.WalkRows([&](GuiObject* row) {
        rows.push_back(row);
        return false;
    });
    const GuiRect& c = window_.Client();
    int y = c.top;
    for (GuiObject* row : rows) {
        const GuiRect& f = row->Frame();
        const int height = NfoIsStripRow(row) ? 14 : std::max(f.bottom - f.top, 0);
        row->Resize(GuiRect(GuiClamp16(c.left + 1), GuiClamp16(y), GuiClamp16(c.right - 1), GuiClamp16(y + height)));
        if (auto* box = dynamic_cast<MthEditBox*>(row)) box->FollowParent();
        if (auto* link = dynamic_cast<MthEndField*>(row)) NfoFitLinkRow(*link);
        window_.AddToEnd(row, false);
        y = row->Frame().bottom + 1;
    }
    window_.document_->SetOwnsRows(false);
    window_.InvalidateClient();
    window_.LayoutRows(false, true, 0);
    if (window_.ResizeIfScrollBarsChanged()) window_.LayoutRows(false, true, 0);
    window_.FocusRow(window_.FirstRow(), false);
}

}  // namespace tl
