// The notebook window: construction, rows, making and changing the column,
// layout, scrolling and undo groups.
#include "apps/notefolio/nfo_window.h"

#include <algorithm>
#include <vector>

#include "apps/notefolio/nfo_math_expr_editor.h"
#include "apps/notefolio/nfo_row_fields.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_undo.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/ptr_list.h"
#include "base/setup_system_data.h"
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

namespace tl {

namespace {

constexpr int kNewRowHeight = 14;
constexpr std::uint8_t kScrollBarType = 7;
// The vertical scroll bar's arrows.
constexpr std::uint16_t kScrollLineUp = 900;
constexpr std::uint16_t kScrollLineDown = 901;

void Post(GuiObject* target, std::uint16_t type) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (queue == nullptr || target == nullptr) return;
    GuiMessage m;
    m.type = type;
    m.target = target;
    queue->Push(m);
}

RefHandle LineBox(const MbString& text, int plain, int showErrors, int fresh) {
    const auto& lineToBox = MthFieldGlobals().services.lineToBox;
    if (!lineToBox || text.ByteLength() == 0) return RefHandle();
    return lineToBox(text, plain, showErrors, fresh, nullptr, nullptr);
}

}  // namespace

// ---- row kinds ----

bool NfoIsCalcRow(const GuiObject* row) {
    return row != nullptr && row->TypeCode() == kNfoCalcRowMarker;
}
bool NfoIsResultRow(const GuiObject* row) {
    const MthEditor* editor = NfoIsCalcRow(row) ? NfoRowEditor(row) : nullptr;
    return editor != nullptr && (editor->Flags1() & MthEditorFlag1::kReadOnly) != 0;
}
bool NfoIsInputRow(const GuiObject* row) {
    return NfoIsCalcRow(row) && !NfoIsResultRow(row);
}
bool NfoIsTextRow(const GuiObject* row) {
    return row != nullptr && row->TypeCode() == kNfoTextRowMarker;
}
bool NfoIsLinkRow(const GuiObject* row) {
    return row != nullptr && row->TypeCode() == kNfoLinkRowMarker;
}
bool NfoIsStripRow(const GuiObject* row) {
    return row != nullptr && row->TypeCode() == kNfoStripRowMarker;
}
MthEditor* NfoRowEditor(const GuiObject* row) {
    if (row == nullptr || NfoIsStripRow(row)) return nullptr;
    const auto* view = dynamic_cast<const MthScrollView*>(row);
    return view != nullptr ? view->GetEditor() : nullptr;
}

// ---- construction ----

NfoWindow::NfoWindow(const GuiRect& rect, OsApplication* app, NfoDocument* document)
    : OsAppView(rect, nullptr, document != nullptr ? document : new NfoDocument(), app) {
    type_ = kNfoWindowType;
    document_ = static_cast<NfoDocument*>(Document());
    flags_ = NfoWindowFlag::kStoreCurrent;
    windowSnapshot_.Capture();
    SetScrollMode(GuiScrollMode::kAutoVertical);
    if (document_->RowCount() == 0)
        NewRow(kNfoTextRowMarker, false, nullptr);
    else
        AdoptRows();
    FocusRow(FirstRow(), false);
    // A window opened into a running loop sees no loop start of its own: the
    // kept notebook comes back with this one.
    Post(this, GuiMsg::kLoopStart);
}

NfoWindow::~NfoWindow() {
    CloseProgress();
    selection_.Cancel();
    DropUndo();
    // Rows are the window's children; the document forgets them.
    document_->DetachRows();
    stripData_.Release();
    if ((flags_ & NfoWindowFlag::kStarted) != 0 && McsGetStoreBlock() != nullptr) LeaveWorkspace();
}

void NfoWindow::LeaveWorkspace() {
    // "system" and the current folder come back and "@REV2" is emptied;
    // the notebook kept there for the next start stays.
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    std::vector<std::uint8_t> kept;
    if (McsFindVar(kNfoKeptFolder, kNfoKeptVariable, &type, nullptr, &data, &size) == 0) {
        if (const std::uint8_t* bytes = McsPtr(data, size)) kept.assign(bytes, bytes + size);
    }
    OsPackSystemData();
    if (!kept.empty()) {
        McsCreateFolder(kNfoKeptFolder, nullptr);
        McsStoreVar(kNfoKeptFolder, kNfoKeptVariable, type, std::uint32_t(kept.size()), kept.data());
    }
}

void NfoWindow::SetLocked(bool on) {
    flags_ = on ? std::uint8_t(flags_ | NfoWindowFlag::kLocked)
                : std::uint8_t(flags_ & ~NfoWindowFlag::kLocked);
}

void NfoWindow::MarkModified() {
    flags_ = std::uint8_t((flags_ | NfoWindowFlag::kModified) & ~NfoWindowFlag::kStoreCurrent);
}

// ---- row access ----

bool NfoWindow::WalkRows(const std::function<bool(GuiObject*)>& visit) const {
    const int n = document_->RowCount();
    PtrListNode* node = document_->RowList().HeadNode();
    for (int i = 0; i < n && node != nullptr; ++i, node = node->next)
        if (visit(static_cast<GuiObject*>(node->item))) return true;
    return false;
}

GuiObject* NfoWindow::FirstRow() const {
    return static_cast<GuiObject*>(document_->RowList().First());
}

GuiObject* NfoWindow::LastRow() const {
    return static_cast<GuiObject*>(document_->RowList().Last());
}

GuiObject* NfoWindow::NextRow(const GuiObject* row) const {
    if (row == nullptr || row == LastRow()) return nullptr;
    const int n = document_->RowCount();
    PtrListNode* node = document_->RowList().HeadNode();
    for (int i = 0; i + 1 < n && node != nullptr; ++i, node = node->next)
        if (node->item == row) return static_cast<GuiObject*>(node->next->item);
    return nullptr;
}

GuiObject* NfoWindow::PreviousRow(const GuiObject* row) const {
    if (row == nullptr || row == FirstRow()) return nullptr;
    const int n = document_->RowCount();
    PtrListNode* node = document_->RowList().HeadNode();
    for (int i = 0; i + 1 < n && node != nullptr; ++i, node = node->next)
        if (node->next->item == row) return static_cast<GuiObject*>(node->item);
    return nullptr;
}

int NfoWindow::IndexOf(const GuiObject* row) const {
    int index = 0;
    int found = -1;
    WalkRows([&](GuiObject* r) {
        if (r == row) {
            found = index;
            return true;
        }
        ++index;
        return false;
    });
    return found;
}

GuiObject* NfoWindow::RowOfEditor(const GuiObject* object) const {
    for (const GuiObject* o = object; o != nullptr && o != this; o = o->Parent())
        if (o->Parent() == this && IndexOf(o) >= 0) return const_cast<GuiObject*>(o);
    return nullptr;
}

GuiObject* NfoWindow::RowAt(GuiPoint point) const {
    GuiObject* found = nullptr;
    WalkRows([&](GuiObject* row) {
        if (row->Frame().top > point.y) return true;
        found = row;
        return false;
    });
    return found != nullptr ? found : FirstRow();
}

GuiObject* NfoWindow::FocusedRow() const {
    if (selection_.Active()) return nullptr;
    GuiPresentationManager* pm = GuiGetPresentationManager();
    GuiObject* row = pm != nullptr ? RowOfEditor(pm->KeyOwner()) : nullptr;
    return row != nullptr ? row : RowOfEditor(FocusChild());
}

GuiObject* NfoWindow::CurrentRow() {
    if (selection_.Active()) selection_.CollapseTo(selection_.Anchor());
    return FocusedRow();
}

GuiObject* NfoWindow::Partner(const GuiObject* row) const {
    if (NfoIsInputRow(row)) {
        GuiObject* next = NextRow(row);
        return NfoIsResultRow(next) ? next : nullptr;
    }
    if (NfoIsResultRow(row)) {
        GuiObject* previous = PreviousRow(row);
        return NfoIsInputRow(previous) ? previous : nullptr;
    }
    return nullptr;
}

GuiObject* NfoWindow::PairEnd(GuiObject* row) const {
    if (NfoIsInputRow(row))
        if (GuiObject* result = Partner(row)) return result;
    return row;
}

// ---- limits ----

bool NfoWindow::CheckFree(std::int32_t bytes, bool report) {
    const auto check = BaseGlobals().os.checkFreeMemory;
    if (check == nullptr || check(std::uint32_t(bytes)) != 0) return true;
    if (report) OsPostAppReset(1);
    return false;
}

bool NfoWindow::RowLimitsMet(bool report, bool mainMemory) const {
    if (!CheckFree(kNfoRowFreeBytes, report)) return false;
    bool ok = RowCount() < kNfoMaxRows;
    if (ok && mainMemory) {
        std::uint32_t free = 0;
        if (McsGetStoreBlock() != nullptr && McsGetMemoryStatus(nullptr, nullptr, &free) == 0)
            ok = free > kNfoMainMemoryFloor;
    }
    if (!ok && report) OsPostAppReset(1);
    return ok;
}

// ---- making rows ----

GuiRect NfoWindow::NewRowRect() const {
    int bottom = frame_.top;
    for (const GuiObject* c = FirstChild(); c != nullptr; c = c->NextSibling())
        if (c->TypeCode() != kScrollBarType && !c->HasStatus(GuiStatus::kNonClient))
            bottom = std::max<int>(bottom, c->Frame().bottom);
    const GuiRect& c = Client();
    return GuiRect(GuiClamp16(c.left + 1), GuiClamp16(bottom + 1), GuiClamp16(c.right - 1),
                   GuiClamp16(bottom + 1 + kNewRowHeight));
}

MthLineField* NfoWindow::MakeCalcRowAt(const GuiRect& r, const RefHandle& box) {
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

GuiObject* NfoWindow::MakeTextRowAt(const GuiRect& r, const RefHandle& box) {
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

MthLineField* NfoWindow::NewCalcRow(const MbString& text, bool result) {
    if (!RowLimitsMet(true, false)) return nullptr;
    MthLineField* row = MakeCalcRowAt(NewRowRect(), LineBox(text, 0, 0, 1));
    if (row != nullptr && result) row->GetEditor()->SetReadOnly(true);
    return row;
}

MthBracketField* NfoWindow::NewTextRow(const MbString& text) {
    if (!RowLimitsMet(true, false)) return nullptr;
    RefHandle box(MthTextBox::FromStringStyled(text, 1));
    return static_cast<MthBracketField*>(MakeTextRowAt(NewRowRect(), box));
}

MthEndField* NfoWindow::NewLinkRow() {
    if (!RowLimitsMet(true, false)) return nullptr;
    MthEndField* row = NfoMakeLinkRow(NewRowRect());
    if (MthEditor* editor = row->GetEditor()) editor->SetId(kNfoTextEditorId);
    if (row->Field() != nullptr) row->Field()->FollowParent();
    return row;
}

MthBracketField* NfoWindow::CopyAsTextRow(GuiObject* row) {
    MthEditor* editor = NfoRowEditor(row);
    if (editor == nullptr) return nullptr;
    RefHandle box(MthTextBox::FromStringStyled(editor->GetText(false), 1));
    auto* copy = static_cast<MthBracketField*>(MakeTextRowAt(row->Frame(), box));
    if (copy != nullptr) LayoutRows(false, false, 0);
    return copy;
}

GuiObject* NfoWindow::NewRow(std::uint16_t kind, bool open, GuiObject* after) {
    return NewRowAt(kind, open, after, false);
}

GuiObject* NfoWindow::NewRowAt(std::uint16_t kind, bool open, GuiObject* after, bool first) {
    GuiObject* row = nullptr;
    if (kind == kNfoCalcRowMarker) {
        row = NewCalcRow(MbString(), false);
    } else if (kind == kNfoTextRowMarker) {
        row = NewTextRow(MbString());
    } else if (kind == kNfoLinkRowMarker) {
        row = NewLinkRow();
    } else {
        if (!IsShown() || !RowLimitsMet(true, true)) return nullptr;
        // An open strip closes (or shows its window again) first.
        if (openStrip_ != nullptr) {
            OpenStrip(openStrip_);
            if (GuiMessageQueue* queue = GuiGetMessageQueue()) GuiRunModalLoop(queue);
        }
        lastStripType_ = kind;
        SelectLastStripType();
        NfoStripRow* strip = NfoCreateStripRow(kind);
        const GuiRect r = NewRowRect();
        strip->Resize(r);
        strip->ResetStripData();
        row = strip;
    }
    if (row == nullptr) return nullptr;
    InsertRowAfter(first ? nullptr : after != nullptr ? after : LastRow(), row, true, true);
    RefreshMenus();
    if (open && NfoIsStripRow(row)) {
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
            GuiMessage m;
            m.type = NfoMsg::kOpenStrip;
            m.target = this;
            m.source = row;
            queue->Push(m);
        }
    }
    return row;
}

// ---- changing the column ----

bool NfoWindow::ResizeIfScrollBarsChanged() {
    if (!CheckScrollBars()) return false;
    Resize(frame_);
    return true;
}

void NfoWindow::AddRowChild(GuiObject* row, bool focus) {
    if (row->Parent() != this) Add(row, false);
    if (focus && !row->IsShown()) FocusRow(row, true);
}

void NfoWindow::InsertRow(GuiObject* before, GuiObject* row) {
    MarkModified();
    if (NfoIsResultRow(before) && NfoIsInputRow(NextRow(before))) before = NextRow(before);
    if (before != nullptr && IndexOf(before) >= 0) {
        if (group_ != nullptr) AddUndoRecord(new NfoRowsUndo(*this, row, PreviousRow(before), 1));
        document_->InsertRowBefore(before, row);
        AddRowChild(row, false);
        return;
    }
    if (group_ != nullptr) AddUndoRecord(new NfoRowsUndo(*this, row, LastRow(), 1));
    document_->AppendRow(row);
    AddRowChild(row, false);
    ResizeIfScrollBarsChanged();
    LayoutRows(false, false, 0);
    FocusRow(row, true);
}

void NfoWindow::InsertRowAfter(GuiObject* after, GuiObject* row, bool layout, bool focus) {
    MarkModified();
    if (GuiObject* result = NfoIsInputRow(after) ? Partner(after) : nullptr) after = result;
    if (after != nullptr && row->Frame().top != after->Frame().bottom + 1) {
        GuiRect r = row->Frame();
        const int height = r.bottom - r.top;
        r.top = GuiClamp16(after->Frame().bottom + 1);
        r.bottom = GuiClamp16(r.top + height);
        row->Resize(r);
    }
    if (group_ != nullptr) AddUndoRecord(new NfoRowsUndo(*this, row, after, 1));
    if (after != nullptr && IndexOf(after) >= 0)
        document_->InsertRowAfter(after, row);
    else
        document_->InsertRowBefore(FirstRow(), row);
    if (NfoIsTextRow(row))
        if (MthEditor* editor = NfoRowEditor(row)) editor->SetFlags2(uint8_t(editor->Flags2() | 0x01));
    AddRowChild(row, false);
    if (layout) {
        if (row == LastRow()) ResizeIfScrollBarsChanged();
        LayoutRows(focus, false, 0);
    }
    if (NfoIsStripRow(row) && row == LastRow()) {
        if (MthBracketField* text = NewTextRow(MbString())) InsertRow(nullptr, text);
        return;
    }
    if (focus) FocusRow(row, true);
}

void NfoWindow::ReplaceRow(GuiObject* oldRow, GuiObject* newRow, bool undo) {
    MarkModified();
    AddRowChild(newRow, false);
    const bool hadFocus = oldRow != nullptr && FocusedRow() == oldRow;
    if (oldRow != nullptr && IndexOf(oldRow) >= 0) {
        GuiObject* anchor = PreviousRow(oldRow);
        document_->ReplaceRowWith(oldRow, newRow);
        if (hadFocus) FocusOnly(newRow);
        if (undo && group_ != nullptr) {
            AddUndoRecord(new NfoRowsUndo(*this, oldRow, anchor, 0));
            AddUndoRecord(new NfoRowsUndo(*this, newRow, anchor, 1));
            UnlinkRow(oldRow);
        } else {
            DeleteRow(oldRow);
        }
    } else {
        document_->AppendRow(newRow);
    }
    InvalidateClient();
    ResizeIfScrollBarsChanged();
    LayoutRows(false, false, 0);
}

void NfoWindow::RemoveRow(GuiObject* row, bool focusNext, bool keepRows, bool undo) {
    if (row == nullptr || IndexOf(row) < 0) return;
    MarkModified();
    GuiObject* next = NextRow(row);
    GuiObject* previous = PreviousRow(row);
    const bool hadFocus = FocusedRow() == row;
    document_->RemoveRow(row);
    if (undo && group_ != nullptr) {
        AddUndoRecord(new NfoRowsUndo(*this, row, previous, 0));
        UnlinkRow(row);
    } else {
        DeleteRow(row);
    }
    if (keepRows && !EnsureRows()) Post(OsCurrentApplication(), OsMsg::kLowMemory);
    LayoutRows(false, false, 0);
    if (focusNext || hadFocus) {
        GuiObject* target = next != nullptr && IndexOf(next) >= 0 ? next : LastRow();
        if (target != nullptr) {
            FocusRow(target, true);
            if (focusNext)
                if (MthEditor* editor = NfoRowEditor(target)) editor->SetCursorHome();
        }
    }
}

void NfoWindow::RemovePair(GuiObject* row, bool focusNext, bool undo) {
    if (GuiObject* partner = Partner(row)) RemoveRow(partner, false, false, undo);
    RemoveRow(row, focusNext, false, undo);
}

void NfoWindow::DeleteRow(GuiObject* row) {
    // An undo group holding this row would outlive it.
    if (OsApplication* app = App())
        if (dynamic_cast<NfoUndoGroup*>(app->InputHandlerObject()) != nullptr && group_ == nullptr)
            app->SetInputHandler(nullptr);
    UnlinkRow(row);
    delete row;
}

void NfoWindow::UnlinkRow(GuiObject* row) {
    if (FocusChild() == row || (FocusChild() != nullptr && row->Contains(FocusChild())))
        SetFocusChild(nullptr);
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->ForgetObject(row);
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PurgeObject(row);
    if (row->Parent() == this) {
        OsInvalidate(row->Frame());
        Remove(row, false);
    }
    BeforeRowRemoved(row);
}

void NfoWindow::BeforeRowRemoved(GuiObject* row) {
    if (row != nullptr && row == openStrip_) {
        CloseStripPosting();
        stripData_.Release();
    }
    selection_.Cancel();
    if (NfoIsLinkRow(row)) document_->PurgeLinks(row, group_);
}

bool NfoWindow::EnsureRows() {
    if (RowCount() == 0) {
        if (!RowLimitsMet(false, true)) {
            OsPostAppReset(1);
            return false;
        }
        MthBracketField* text = NewTextRow(MbString());
        if (text == nullptr) return false;
        InsertRow(nullptr, text);
    }
    LayoutRows(false, false, 0);
    ResizeIfScrollBarsChanged();
    EnsureTrailingRow();
    return true;
}

void NfoWindow::EnsureTrailingRow() {
    GuiObject* last = LastRow();
    if (last == nullptr || NfoIsTextRow(last) || NfoIsInputRow(last)) return;
    if (!RowLimitsMet(false, false)) return;
    if (MthBracketField* text = NewTextRow(MbString())) InsertRow(nullptr, text);
}

void NfoWindow::RestoreRows(const std::vector<GuiObject*>& rows, GuiObject* anchor) {
    GuiObject* after = anchor != nullptr && IndexOf(anchor) >= 0 ? anchor : nullptr;
    for (GuiObject* row : rows) {
        if (after != nullptr)
            document_->InsertRowAfter(after, row);
        else
            document_->InsertRowBefore(FirstRow(), row);
        AddRowChild(row, false);
        after = row;
    }
    MarkModified();
}

void NfoWindow::TakeOutRows(const std::vector<GuiObject*>& rows) {
    for (GuiObject* row : rows) {
        if (IndexOf(row) < 0) continue;
        document_->RemoveRow(row);
        UnlinkRow(row);
    }
    MarkModified();
}

// ---- layout and scrolling ----

void NfoWindow::LayoutRows(bool scrollToCurrent, bool purge, int depth) {
    std::vector<GuiObject*> rows;
    rows.reserve(std::size_t(RowCount()));
    WalkRows([&](GuiObject* row) {
        rows.push_back(row);
        return false;
    });
    const GuiRect& c = Client();
    int y = c.top + 1;
    if (!rows.empty() && rows.front()->Frame().top < y) y = rows.front()->Frame().top;
    const int right = c.right - 1;
    std::int32_t total = 0;
    bool moved = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        GuiObject* row = rows[i];
        const GuiRect f = row->Frame();
        total += f.bottom - f.top + 2;
        if (total <= kNfoLayoutLimit) {
            GuiRect r = f;
            bool change = false;
            if (r.right < c.left) {
                r.right = GuiClamp16(r.right + (c.left - r.left));
                r.left = c.left;
                change = true;
            }
            if (r.top != y) {
                r.bottom = GuiClamp16(r.bottom + (y - r.top));
                r.top = GuiClamp16(y);
                change = true;
            }
            if (r.right != right) {
                r.right = GuiClamp16(right);
                change = true;
            }
            if (change) {
                moved = true;
                OsInvalidate(f);
                row->Resize(r);
                if (purge) PurgeQueued(MthEditorMsg::kResized);
            }
            y = row->Frame().bottom + 1;
        } else if (!(f.right < c.left && f.bottom == y)) {
            // Parked left of the window, out of sight.
            const int width = f.right - f.left;
            const int height = f.bottom - f.top;
            row->Resize(GuiRect(GuiClamp16(c.left - 1 - width), GuiClamp16(y - height),
                                GuiClamp16(c.left - 1), GuiClamp16(y)));
            moved = true;
        }
        // Adjacent strips share one border line.
        if (i + 1 < rows.size() && NfoIsStripRow(row) && NfoIsStripRow(rows[i + 1])) {
            --total;
            if (total <= kNfoLayoutLimit) --y;
        }
    }
    if (moved) {
        if (CheckScrollBars()) {
            if (depth + 1 <= kNfoLayoutDepth) LayoutRows(false, true, depth + 1);
        } else {
            QueueRedraw();
        }
    }
    contentHeight_ = total;
    if (scrollToCurrent) ScrollToCurrent();
}

std::int32_t NfoWindow::ContentHeight(const std::vector<GuiObject*>& rows) {
    std::int32_t total = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        total += rows[i]->Frame().bottom - rows[i]->Frame().top + 2;
        if (i + 1 < rows.size() && NfoIsStripRow(rows[i]) && NfoIsStripRow(rows[i + 1])) --total;
    }
    return total;
}

void NfoWindow::VerticalScrollRange(GuiScrollInfo& out) const {
    GuiObject* first = FirstRow();
    if (first == nullptr) {
        GuiWindow::VerticalScrollRange(out);
        return;
    }
    const GuiRect& c = Client();
    const int page = c.bottom - c.top + 1;
    GuiObject* last = LastRow();
    out.visible = std::int16_t(page);
    out.minimum = std::int16_t(std::min<int>(first->Frame().top, c.top));
    out.position = c.top;
    int maximum = first->Frame().bottom + 1;
    if (last->Frame().bottom > first->Frame().bottom + 1) maximum = last->Frame().bottom + 1;
    out.maximum = GuiClamp16(maximum);
    out.step = std::int16_t(page / 10);
}

void NfoWindow::Resize(const GuiRect& frame) {
    OsAppView::Resize(frame);
    LayoutRows(true, false, 0);
}

void NfoWindow::ScrollToCurrent() {
    if (selection_.Active()) {
        ScrollIntoView(selection_.Bounds());
        return;
    }
    GuiObject* row = FocusedRow();
    if (row == nullptr) return;
    if (MthEditor* editor = NfoRowEditor(row))
        OsScrollToObject(*this, editor);
    else
        ScrollIntoView(row->Frame());
}

bool NfoWindow::ScrollByLine(int direction) {
    if (!IsShown()) return false;
    GuiObject* bar = nullptr;
    for (GuiObject* c = FirstChild(); c != nullptr && bar == nullptr; c = c->NextSibling())
        if (c->TypeCode() == kScrollBarType) bar = c;
    GuiObject* first = FirstRow();
    if (bar == nullptr || first == nullptr) return false;
    const int before = first->Frame().top;
    GuiMessage m;
    m.type = GuiSignalType(direction < 0 ? kScrollLineUp : kScrollLineDown, 8);
    m.target = bar;
    bar->Message(m);
    return first->Frame().top != before;
}

void NfoWindow::FocusOnly(GuiObject* row) {
    GuiObject* target = NfoRowEditor(row);
    if (target == nullptr) target = row;
    SetFocusChild(row);
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm != nullptr && IsShown()) pm->MoveFocusTo(target);
}

void NfoWindow::FocusRow(GuiObject* row, bool scroll) {
    if (row == nullptr) return;
    FocusOnly(row);
    if (scroll) ScrollToCurrent();
}

bool NfoWindow::FocusIfActive(MthEditor* editor) {
    if (editor == nullptr) return false;
    GuiObject* row = RowOfEditor(editor);
    if (row != nullptr) SetFocusChild(row);
    if (!IsShown()) return false;
    FocusOnly(row);
    return true;
}

void NfoWindow::QueueRedraw() {
    if (IsShown()) Post(this, 14);
}

bool NfoWindow::PurgeQueued(std::uint16_t type) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (queue == nullptr) return false;
    return queue->PurgeMatching([&](const GuiMessage& m) {
               return m.type == type && (m.target == this || Contains(m.target));
           }) > 0;
}

// ---- undo groups ----

void NfoWindow::BeginUndoGroup() {
    if (group_ != nullptr) {
        group_->Nest();
        return;
    }
    OsApplication* app = App();
    if (app != nullptr) app->SetInputHandler(nullptr);
    if (!CheckFree(kNfoRowFreeBytes, true)) return;
    group_ = new NfoUndoGroup(*this);
    group_->Nest();
    group_->Add(new NfoWindowUndo(*this));
}

void NfoWindow::AddUndoRecord(OsClientHook* record) {
    if (group_ == nullptr) BeginUndoGroup();
    if (group_ == nullptr) {
        delete record;
        return;
    }
    group_->Add(record);
}

void NfoWindow::EndUndoGroup() {
    if (group_ == nullptr || !group_->Unnest()) return;
    NfoUndoGroup* group = group_;
    group_ = nullptr;
    OsApplication* app = App();
    // An editor's own record stays with the editor: its row may go while the
    // group still holds the rows it changed.
    if (app != nullptr && app->InputHandlerObject() != nullptr)
        app->SetInputHandler(nullptr);
    if (group->Count() > 1) {
        group->Add(new NfoWindowUndo(*this));
        if (app != nullptr)
            app->SetInputHandler(group);
        else
            delete group;
    } else {
        delete group;
    }
}

void NfoWindow::DropUndo() {
    delete group_;
    group_ = nullptr;
    if (OsApplication* app = App())
        if (dynamic_cast<NfoUndoGroup*>(app->InputHandlerObject()) != nullptr)
            app->SetInputHandler(nullptr);
}

}  // namespace tl
