#include "apps/notefolio/nfo_selection.h"

#include <algorithm>
#include <utility>

#include "apps/notefolio/nfo_undo.h"
#include "apps/notefolio/nfo_window.h"
#include "base/mb_char.h"
#include "gui/gui_picture.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_text_box.h"
#include "os/os_application.h"

namespace tl {

namespace {

// The row offset of the editor's content under a screen point.
int OffsetAt(MthEditor& editor, GuiPoint point) {
    MthBox* root = editor.Root();
    if (root == nullptr) return 0;
    const GuiRect& c = editor.Client();
    const MthCursorPos pos =
        root->PositionAt(GuiPoint{GuiClamp16(point.x - c.left), GuiClamp16(point.y - c.top)});
    const MthCursorPos at = pos.IsIn(root) ? pos : root->MapPositionToRowOffset(pos);
    return at.IsIn(root) ? at.Offset() : 0;
}

int Length(const GuiObject* row) {
    MthEditor* editor = NfoRowEditor(row);
    return editor != nullptr && editor->Root() != nullptr ? editor->Root()->Length() : 0;
}

bool Within(const GuiObject* row, GuiPoint p) {
    return p.y >= row->Frame().top && p.y <= row->Frame().bottom;
}

RefHandle Part(const GuiObject* row, int from, int to) {
    MthEditor* editor = NfoRowEditor(row);
    MthBox* root = editor != nullptr ? editor->Root() : nullptr;
    if (root == nullptr || from >= to) return RefHandle();
    return root->CopyRange(from, to);
}

}  // namespace

// ---- the range ----

std::vector<NfoRowSpan> NfoSelectionTool::Spans() const {
    std::vector<NfoRowSpan> spans;
    const GuiPoint upper = Upper();
    const GuiPoint lower = Lower();
    window_.WalkRows([&](GuiObject* row) {
        const GuiRect& f = row->Frame();
        if (f.bottom <= upper.y) return false;
        if (f.top >= lower.y) return true;
        NfoRowSpan span;
        span.row = row;
        const int length = Length(row);
        MthEditor* editor = NfoRowEditor(row);
        span.from = 0;
        span.to = length;
        // A result row goes whole, with its input row.
        if (editor != nullptr && !NfoIsResultRow(row)) {
            if (Within(row, upper)) span.from = OffsetAt(*editor, upper);
            if (Within(row, lower)) span.to = OffsetAt(*editor, lower);
            if (span.from > span.to) std::swap(span.from, span.to);
        }
        span.whole = editor == nullptr || (span.from == 0 && span.to == length);
        spans.push_back(span);
        return false;
    });
    return spans;
}

void NfoSelectionTool::Highlight(bool on) {
    for (const NfoRowSpan& span : Spans()) {
        MthEditor* editor = NfoRowEditor(span.row);
        if (editor == nullptr || editor->Root() == nullptr) continue;
        if (!on) {
            editor->Caret().HideCursor();
        } else if (span.whole) {
            editor->Caret().SelectAll();
        } else {
            editor->Caret().SetCursor(MthCursorPos(editor->GetContent(), span.to));
            editor->Caret().SetAnchor(MthCursorPos(editor->GetContent(), span.from));
        }
    }
}

void NfoSelectionTool::TakeKeys() {
    // Keys and commands come to the window while the selection lasts.
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (pm != nullptr && window_.IsShown()) pm->SetKeyOwner(&window_);
}

void NfoSelectionTool::Begin(GuiPoint point) {
    anchor_ = current_ = point;
    active_ = true;
    TakeKeys();
}

void NfoSelectionTool::TakePen() {
    if (penHeld_) return;
    GuiPushModal(&window_);
    penHeld_ = true;
    // While the pen is held the column scrolls under a pen beyond its edges.
    if (GuiMessageQueue* queue = GuiGetMessageQueue())
        queue->SetTimer(&window_, kNfoAutoScrollTimer, kNfoAutoScrollTicks, kNfoAutoScrollTicks);
}

void NfoSelectionTool::ReleasePen() {
    if (!penHeld_) return;
    penHeld_ = false;
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->KillTimer(&window_, kNfoAutoScrollTimer);
    GuiPopModal(&window_);
}

bool NfoSelectionTool::AutoScroll() {
    if (!active_ || !penHeld_) return false;
    const GuiRect& c = window_.Client();
    int direction = 0;
    if (current_.y < c.top) direction = -1;
    if (current_.y > c.bottom) direction = 1;
    if (direction == 0) return false;
    // The pen stays where it is on the screen; the rows move under it.
    const GuiPoint pen = current_;
    if (!window_.ScrollByLine(direction)) return false;
    ExtendTo(pen);
    return true;
}

void NfoSelectionTool::ExtendTo(GuiPoint point) {
    Highlight(false);
    current_ = point;
    Highlight(true);
}

void NfoSelectionTool::End(GuiPoint point) {
    ReleasePen();
    current_ = point;
    const std::vector<NfoRowSpan> spans = Spans();
    // Inside one row the row's editor makes the selection from the pen itself.
    if (spans.size() == 1 && Within(spans[0].row, anchor_) && Within(spans[0].row, current_)) {
        active_ = false;
        GuiObject* row = spans[0].row;
        const GuiRect& f = row->Frame();
        const auto clamp = [&](GuiPoint p) {
            return GuiPoint{GuiClamp16(std::clamp<int>(p.x, f.left, f.right)),
                            GuiClamp16(std::clamp<int>(p.y, f.top, f.bottom))};
        };
        for (const auto& [type, p] : {std::pair{GuiMsg::kPenDown, clamp(anchor_)},
                                       std::pair{GuiMsg::kPenMove, clamp(current_)},
                                       std::pair{GuiMsg::kPenUp, clamp(current_)}}) {
            GuiMessage m;
            m.type = type;
            m.target = row;
            m.SetWord0(p.Packed());
            row->Message(m);
        }
        return;
    }
    Highlight(true);
}

void NfoSelectionTool::Cancel() {
    ReleasePen();
    if (!active_) return;
    Highlight(false);
    active_ = false;
}

void NfoSelectionTool::CollapseTo(GuiPoint point) {
    Cancel();
    GuiObject* row = window_.RowAt(point);
    if (row == nullptr) return;
    window_.FocusRow(row, true);
    if (MthEditor* editor = NfoRowEditor(row)) {
        editor->Caret().SetCursor(
            MthCursorPos(editor->GetContent(), std::min(OffsetAt(*editor, point), Length(row))));
    }
}

void NfoSelectionTool::SelectAll() {
    GuiObject* first = window_.FirstRow();
    GuiObject* last = window_.LastRow();
    if (first == nullptr) return;
    const GuiRect& c = window_.Client();
    anchor_ = GuiPoint{c.left, first->Frame().top};
    current_ = GuiPoint{c.right, last->Frame().bottom};
    active_ = true;
    TakeKeys();
    Highlight(true);
}

void NfoSelectionTool::Restore(GuiPoint anchor, GuiPoint current, bool active) {
    ReleasePen();
    if (active_) Highlight(false);
    anchor_ = anchor;
    current_ = current;
    active_ = active;
    if (!active_) return;
    TakeKeys();
    Highlight(true);
}

void NfoSelectionTool::Shift(int dy) {
    if (!active_) return;
    anchor_.y = GuiClamp16(anchor_.y + dy);
    current_.y = GuiClamp16(current_.y + dy);
}

GuiRect NfoSelectionTool::Bounds() const {
    const GuiRect& c = window_.Client();
    return GuiRect(c.left, Upper().y, c.right, Lower().y);
}

// ---- copy, cut and delete ----

bool NfoSelectionTool::Copy() {
    if (!active_) return true;
    const std::vector<NfoRowSpan> spans = Spans();
    if (spans.empty()) return false;
    OsApplication* app = OsCurrentApplication();
    if (app == nullptr) return false;
    NfoDocument* rows = window_.Clipboard().CopyRows(spans);
    if (rows == nullptr) return false;
    app->SetClipboard(std::make_unique<NfoClipData>(rows));
    return true;
}

bool NfoSelectionTool::Cut() {
    if (!Copy()) {
        CollapseTo(current_);
        OsPostAppReset(1);
        return false;
    }
    Delete();
    return true;
}

void NfoSelectionTool::Delete() {
    if (!active_) return;
    const std::vector<NfoRowSpan> spans = Spans();
    Highlight(false);
    active_ = false;
    if (spans.empty()) return;
    window_.Undo().BeginUndoGroup();
    const bool undo = window_.Undo().Open() != nullptr;
    // Undone after the rows are back, the selection is highlighted again.
    if (undo) window_.Undo().AddUndoRecord(new NfoSelectionUndo(window_, anchor_, current_, true));
    GuiObject* before = window_.PreviousRow(spans.front().row);
    GuiObject* after = window_.NextRow(spans.back().row);
    GuiObject* keptFirst = nullptr;
    GuiObject* keptLast = nullptr;
    int joinAt = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const NfoRowSpan& span = spans[i];
        if (span.whole) {
            window_.Column().RemoveRow(span.row, false, false, undo);
            continue;
        }
        // The unselected parts of a partly selected row stay, in a copy.
        if (!window_.Column().CheckFree(kNfoRowCopyBytes, false)) continue;
        const RefHandle head = Part(span.row, 0, span.from);
        const RefHandle tail = Part(span.row, span.to, Length(span.row));
        GuiObject* copy = NfoIsTextRow(span.row)
                              ? window_.Column().MakeTextRowAt(span.row->Frame(), head)
                              : static_cast<GuiObject*>(window_.Column().MakeCalcRowAt(span.row->Frame(), head));
        if (copy == nullptr) continue;
        if (MthEditor* editor = NfoRowEditor(copy)) {
            editor->Caret().SetCursorEnd();
            if (tail.IsSet()) editor->Clipboard().InsertBoxAtCursor(tail);
        }
        window_.Column().ReplaceRow(span.row, copy, undo);
        if (i == 0) {
            keptFirst = copy;
            joinAt = span.from;
        }
        if (i + 1 == spans.size()) keptLast = copy;
    }
    // The kept head of the first row and the kept tail of the last are joined.
    if (keptFirst != nullptr && keptLast != nullptr && keptFirst != keptLast)
        window_.Editing().JoinRows(keptFirst, keptLast, false, undo);
    window_.Column().EnsureRows();
    if (keptFirst != nullptr && window_.IndexOf(keptFirst) >= 0) {
        window_.FocusRow(keptFirst, true);
        if (MthEditor* editor = NfoRowEditor(keptFirst))
            editor->Caret().SetCursor(
                MthCursorPos(editor->GetContent(), std::min(joinAt, Length(keptFirst))));
    } else if (before != nullptr && window_.IndexOf(before) >= 0) {
        window_.FocusRow(before, true);
        if (MthEditor* editor = NfoRowEditor(before)) editor->Caret().SetCursorEnd();
    } else if (after != nullptr && window_.IndexOf(after) >= 0) {
        window_.FocusRow(after, true);
        if (MthEditor* editor = NfoRowEditor(after)) editor->Caret().SetCursorHome();
    } else {
        window_.FocusRow(window_.FirstRow(), true);
    }
    window_.Undo().EndUndoGroup();
}

// ---- the clipboard object ----

NfoClipData::NfoClipData(NfoDocument* rows) : rows_(rows) {}

NfoDocument* NfoClipData::Rows() const {
    return static_cast<NfoDocument*>(rows_.Get());
}

int NfoClipData::RowCount() const {
    return Rows() != nullptr ? Rows()->RowCount() : 0;
}

bool NfoClipData::IsKind(int kind) const {
    switch (kind) {
        case kRowsKind:
            return true;
        // Several rows are no plain text or expression: an editor that takes
        // the paste leaves it to the notebook, which inserts them as rows.
        case OsClipKind::kText:
        case OsClipKind::kExpr:
            return RowCount() == 1;
        case OsClipKind::kTextWithLineBreak:
        case OsClipKind::kExprWithLineBreak:
        case OsClipKind::kPicture:
            return RowCount() > 1;
        default:
            return false;
    }
}

void NfoClipData::GetText(MbString& out) const {
    out = Rows() != nullptr ? NfoRowsAsText(*Rows()) : MbString();
}

void NfoClipData::GetExpr(RefHandle& out) const {
    if (Rows() == nullptr) return;
    out = RowCount() == 1 ? NfoFirstRowBox(*Rows()) : NfoRowsAsBox(*Rows());
}

int NfoClipData::Dispatch(void* arg, int op) const {
    if (!IsKind(op)) return 0;
    switch (op) {
        case OsClipKind::kText:
            GetText(*static_cast<MbString*>(arg));
            return 1;
        case OsClipKind::kExpr:
        case OsClipKind::kExprWithLineBreak:
            GetExpr(*static_cast<RefHandle*>(arg));
            return 1;
        case OsClipKind::kPicture:
            RenderToPicture(*static_cast<GuiPicture*>(arg));
            return 1;
        default:
            return 1;
    }
}

MbString NfoRowsAsText(const NfoDocument& rows) {
    std::string text;
    bool first = true;
    for (int i = 0; i < rows.RowCount(); ++i) {
        MthEditor* editor = NfoRowEditor(rows.Row(i));
        if (editor == nullptr) continue;
        if (!first) text += '\n';
        first = false;
        text += editor->GetText(false).Text();
    }
    return MbString(text.c_str());
}

RefHandle NfoFirstRowBox(const NfoDocument& rows) {
    MthEditor* editor = rows.RowCount() > 0 ? NfoRowEditor(rows.Row(0)) : nullptr;
    MthBox* root = editor != nullptr ? editor->Root() : nullptr;
    return root != nullptr ? root->CopyRange(0, root->Length()) : RefHandle();
}

RefHandle NfoRowsAsBox(const NfoDocument& rows) {
    std::string text;
    bool first = true;
    for (int i = 0; i < rows.RowCount(); ++i) {
        MthEditor* editor = NfoRowEditor(rows.Row(i));
        if (editor == nullptr) continue;
        if (!first) text += '\r';
        first = false;
        text += editor->GetText(false).Text();
    }
    return RefHandle(MthTextBox::FromString(MbString(text.c_str())));
}

std::vector<MbString> NfoSplitLines(const char* text) {
    std::vector<MbString> lines;
    if (text == nullptr) return lines;
    std::string line;
    const char* p = text;
    while (*p != 0) {
        if (*p == '\r' || *p == '\n') {
            const char other = *p == '\r' ? '\n' : '\r';
            lines.push_back(MbString(line.c_str()));
            line.clear();
            ++p;
            if (*p == other) ++p;
            if (*p == 0) return lines;
            continue;
        }
        const int width = MbNavCharWidth(p);
        line.append(p, std::size_t(width));
        p += width;
    }
    lines.push_back(MbString(line.c_str()));
    return lines;
}

}  // namespace tl
