// The notebook window: construction, the rows in order, layout, scrolling
// and focus; it wires the collaborators that do the rest.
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
#include "gui/gui_scroll_bar.h"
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

constexpr std::uint8_t kScrollBarType = 7;
// The vertical scroll bar's arrows.
constexpr std::uint16_t kScrollLineUp = 900;
constexpr std::uint16_t kScrollLineDown = 901;

}  // namespace

void NfoPost(GuiObject* target, std::uint16_t type) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (queue == nullptr || target == nullptr) return;
    GuiMessage m;
    m.type = type;
    m.target = target;
    queue->Push(m);
}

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

MthEditor* NfoRowKeyEditor(const GuiObject* row) {
    if (const auto* strip = dynamic_cast<const NfoStripRow*>(row)) return strip->TitleEditor();
    return NfoRowEditor(row);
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
        column_.NewRow(kNfoTextRowMarker, false, nullptr);
    else
        column_.AdoptRows();
    FocusRow(FirstRow(), false);
    // A window opened into a running loop sees no loop start of its own: the
    // kept notebook comes back with this one.
    NfoPost(this, GuiMsg::kLoopStart);
}

NfoWindow::~NfoWindow() {
    files_.CloseProgress();
    selection_.Cancel();
    undo_.DropUndo();
    // Rows are the window's children; the document forgets them.
    document_->DetachRows();
    strips_.ReleaseData();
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

// ---- making rows ----

// ---- changing the column ----

bool NfoWindow::ResizeIfScrollBarsChanged() {
    if (!CheckScrollBars()) return false;
    Resize(frame_);
    return true;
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
    // The bar follows the column whether or not a row moved: a row removed
    // or added at the end changes the range alone.
    auto* bar = static_cast<GuiScrollBar*>(VerticalBar());
    const GuiScrollInfo shown = bar != nullptr ? bar->Range() : GuiScrollInfo{};
    if (CheckScrollBars()) {
        if (depth + 1 <= kNfoLayoutDepth) LayoutRows(false, true, depth + 1);
    } else if (moved) {
        QueueRedraw();
    } else if (bar != nullptr && !GuiScrollInfoEqual(shown, bar->Range())) {
        bar->Draw();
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
    // A strip takes the keys in its title, where the cursor keys go on from.
    GuiObject* target = NfoRowKeyEditor(row);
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
    if (IsShown()) NfoPost(this, 14);
}

bool NfoWindow::PurgeQueued(std::uint16_t type) {
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (queue == nullptr) return false;
    return queue->PurgeMatching([&](const GuiMessage& m) {
               return m.type == type && (m.target == this || Contains(m.target));
           }) > 0;
}

bool NfoWindow::IsEmpty() const {
    if (RowCount() == 0) return true;
    if (RowCount() != 1) return false;
    GuiObject* row = FirstRow();
    if (!NfoIsTextRow(row) && !NfoIsInputRow(row)) return false;
    MthEditor* editor = NfoRowEditor(row);
    return editor == nullptr || editor->GetText(false).ByteLength() == 0;
}

}  // namespace tl
