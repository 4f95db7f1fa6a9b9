// The notebook and the clipboard: copies of rows in a detached document,
// pasting rows, boxes and texts as rows, and the page as Rich Text.
#include "apps/notefolio/nfo_clipboard.h"

#include <memory>
#include <string>
#include <vector>

#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/nfo_window.h"
#include "base/os_clip_data.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_rtf_writer.h"

namespace tl {

NfoDocument* NfoClipboard::CopyRows(const std::vector<NfoRowSpan>& spans) {
    auto* rows = new NfoDocument;
    rows->SetOwnsRows(true);
    for (const NfoRowSpan& span : spans) {
        GuiObject* copy = NfoDuplicateRow(span.row, true, kNfoRowFreeBytes);
        if (copy == nullptr) {
            delete rows;
            return nullptr;
        }
        if (!span.whole) {
            MthEditor* editor = NfoRowEditor(span.row);
            MthBox* root = editor != nullptr ? editor->Root() : nullptr;
            MthEditor* target = NfoRowEditor(copy);
            if (root != nullptr && target != nullptr && span.from < span.to)
                NfoRowEditing::SetRowContent(target, root->CopyRange(span.from, span.to));
        }
        rows->AppendRow(copy);
    }
    return rows;
}

std::uint16_t NfoClipboard::Paste(GuiMessage& m) {
    OsApplication* app = OsCurrentApplication();
    OsClipData* clip = app != nullptr ? app->GetClipboard() : nullptr;
    if (clip == nullptr) return 0;
    // One paste takes one form: the rows, else the box, else the text.
    if (clip->IsKind(NfoClipData::kRowsKind)) {
        auto* rows = dynamic_cast<NfoClipData*>(clip);
        NfoDocument* document = rows != nullptr ? rows->Rows() : nullptr;
        if (document == nullptr) return 0;
        std::vector<GuiObject*> own;
        std::vector<GuiObject*> theirs;
        window_.WalkRows([&](GuiObject* row) {
            own.push_back(row);
            return false;
        });
        for (int i = 0; i < document->RowCount(); ++i) theirs.push_back(document->Row(i));
        if (window_.ContentHeight(own) + window_.ContentHeight(theirs) > kNfoLayoutLimit) {
            OsPostAppReset(1);
            return 0;
        }
        window_.Undo().BeginUndoGroup();
        if (!InsertRowsFrom(*document, PasteInsertionPoint())) OsPostAppReset(1);
        window_.Undo().EndUndoGroup();
        return 0;
    }
    if (clip->IsKind(OsClipKind::kExprWithLineBreak)) {
        RefHandle box;
        clip->GetExpr(box);
        window_.Undo().BeginUndoGroup();
        if (!PasteBox(box, PasteInsertionPoint())) OsPostAppReset(1);
        window_.Undo().EndUndoGroup();
        return 0;
    }
    if (clip->IsKind(OsClipKind::kTextWithLineBreak)) {
        MbString text;
        clip->GetText(text);
        window_.Undo().BeginUndoGroup();
        if (!PasteText(text, PasteInsertionPoint())) OsPostAppReset(1);
        window_.Undo().EndUndoGroup();
        return 0;
    }
    if (m.source == &window_ || clip->IsKind(OsClipKind::kText) || clip->IsKind(OsClipKind::kExpr) ||
        !clip->IsKind(OsClipKind::kPicture))
        return ForwardToCurrentEditor(m);
    if (window_.commands_.InsertStripCommand(GuiSignalType(NfoCmd::kStripPicture, 8))) {
        GuiRunModalLoop(GuiGetMessageQueue());
        if (OsAppView* active = app->ActiveWindow(); active != nullptr && active != &window_ &&
                                                    active->TypeCode() == NfoStripType::kPicture) {
            GuiMessage paste;
            paste.type = GuiMsg::kPaste;
            paste.target = active;
            active->Message(paste);
        }
    }
    return 0;
}

std::uint16_t NfoClipboard::ForwardToCurrentEditor(GuiMessage& m) {
    uint16_t answer = 0;
    window_.Undo().BeginUndoGroup();
    MthEditor* editor = NfoRowEditor(window_.CurrentRow());
    if (editor != nullptr && m.source != &window_) {
        GuiMessage copy = m;
        copy.link = nullptr;
        copy.source = &window_;
        copy.target = editor;
        if (const uint16_t edit = GuiTranslateEditSignal(m.type)) copy.type = edit;
        answer = editor->Message(copy);
    }
    window_.Undo().EndUndoGroup();
    return answer;
}

bool NfoClipboard::InsertRowsFrom(const NfoDocument& rows, GuiObject* after) {
    if (rows.RowCount() == 0) return true;
    bool whole = true;
    GuiObject* last = after;
    for (int i = 0; i < rows.RowCount(); ++i) {
        if (window_.RowCount() >= kNfoMaxRows) {
            whole = false;
            break;
        }
        GuiObject* copy = NfoDuplicateRow(rows.Row(i), true, kNfoRowFreeBytes);
        if (copy == nullptr) {
            whole = false;
            break;
        }
        window_.Column().InsertRowAfter(last, copy, false, true);
        last = copy;
    }
    FinishPaste(last);
    return whole;
}

bool NfoClipboard::PasteText(const MbString& text, GuiObject* after) {
    if (text.ByteLength() == 0) return true;
    bool whole = true;
    GuiObject* last = after;
    for (const MbString& line : NfoSplitLines(text.Text())) {
        if (window_.RowCount() >= kNfoMaxRows || (window_.RowCount() % 4 == 0 && !window_.Column().RowLimitsMet(false, false))) {
            whole = false;
            break;
        }
        GuiObject* row = window_.Column().MakeTextRowAt(window_.Column().NewRowRect(), RefHandle(MthTextBox::FromStringStyled(line, 1)));
        if (row == nullptr) {
            whole = false;
            break;
        }
        window_.Column().InsertRowAfter(last, row, false, true);
        last = row;
    }
    FinishPaste(last);
    return whole;
}

namespace {

// The offset of the first line break in a run or a row, or -1.
int FirstLineBreak(const MthBox* box) {
    if (const MthTextBox* run = MthAsPlainText(box)) {
        const MbString& text = run->Text();
        for (int i = 0; i < text.CharCount(); ++i)
            if (text.CharAtIndex(i) == 13) return i;
        return -1;
    }
    const MthRowBox* row = MthAsAnyRow(box);
    if (row == nullptr) return -1;
    for (int i = 0; i < row->ChildCount(); ++i)
        if (const int at = FirstLineBreak(row->ChildAt(i)); at >= 0) return row->ChildStart(i) + at;
    return -1;
}

bool HasNoContent(const RefHandle& box) {
    const MthBox* root = MthBoxOf(box);
    return root == nullptr || root->Length() == 0;
}

}  // namespace

void NfoSplitFirstLine(const RefHandle& box, RefHandle& line, RefHandle& rest) {
    MthBox* root = MthBoxOf(box);
    const int at = root != nullptr ? FirstLineBreak(root) : -1;
    if (at < 0) {
        line = box;
        rest = RefHandle();
        return;
    }
    line = root->CopyRange(0, at);
    rest = root->CopyRange(at + 1, root->Length());
}

bool NfoClipboard::PasteBox(const RefHandle& box, GuiObject* after) {
    if (HasNoContent(box)) return true;
    // Line by line: each line a text row of its own, kept two-dimensional.
    bool whole = true;
    GuiObject* last = after;
    RefHandle rest = box;
    while (!HasNoContent(rest)) {
        if (window_.RowCount() >= kNfoMaxRows) {
            whole = false;
            break;
        }
        RefHandle line;
        RefHandle tail;
        NfoSplitFirstLine(rest, line, tail);
        GuiObject* row = window_.Column().MakeTextRowAt(window_.Column().NewRowRect(), HasNoContent(line) ? RefHandle() : line);
        if (row == nullptr) {
            whole = false;
            break;
        }
        window_.Column().InsertRowAfter(last, row, false, true);
        last = row;
        rest = tail;
    }
    FinishPaste(last);
    return whole;
}

void NfoClipboard::FinishPaste(GuiObject* last) {
    window_.LayoutRows(true, true, 0);
    if (window_.ResizeIfScrollBarsChanged()) window_.LayoutRows(true, true, 0);
    if (last != nullptr && window_.IndexOf(last) >= 0) window_.FocusRow(last, true);
    window_.commands_.RefreshMenus();
    window_.QueueRedraw();
}

// ---- Rich Text ----

void NfoWriteStripRtf(OsRtfWriter& writer, NfoStripRow& strip) {
    if (writer.PictureMode() != 0) {
        NfoStripRow* copy = NfoCopyStripRow(strip);
        copy->SetOpenState(false);
        writer.RenderWindow(copy);
        return;
    }
    std::string text = "<Container>";
    if (MthBox* title = MthBoxOf(strip.TitleBox())) text += title->GetLinearText(nullptr).Text();
    writer.WriteText(text.c_str());
}

void NfoClipboard::WriteTextRowRtf(OsRtfWriter& writer, MthBracketField& row) {
    MthEditor* editor = row.GetEditor();
    MthBox* root = editor != nullptr ? editor->Root() : nullptr;
    if (root == nullptr || FirstLineBreak(root) < 0) {
        writer.WriteTextRow(row);
        return;
    }
    // Each non-empty line goes through a working row of its own, so that a
    // page break can fall between the lines.
    RefHandle rest = root->CopyRange(0, root->Length());
    while (!HasNoContent(rest)) {
        RefHandle line;
        RefHandle tail;
        NfoSplitFirstLine(rest, line, tail);
        if (!HasNoContent(line)) {
            GuiObject* part = window_.Column().MakeTextRowAt(row.Frame(), line);
            if (part == nullptr) return;
            if (MthEditor* e = NfoRowEditor(part)) e->Caret().HideCaret();
            writer.WriteTextRow(*static_cast<MthBracketField*>(part));
            if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->PurgeObject(part);
            delete part;
        }
        rest = tail;
    }
}

bool NfoClipboard::WriteRtf(OsRtfWriter& writer) {
    window_.WalkRows([&](GuiObject* row) {
        if (NfoIsCalcRow(row))
            writer.WriteMathRow(*static_cast<MthLineField*>(row));
        else if (NfoIsTextRow(row))
            WriteTextRowRtf(writer, *static_cast<MthBracketField*>(row));
        else if (auto* strip = dynamic_cast<NfoStripRow*>(row))
            NfoWriteStripRtf(writer, *strip);
        else if (auto* link = dynamic_cast<MthEndField*>(row))
            writer.WriteGeometryLink(*link);
        return false;
    });
    return true;
}

GuiObject* NfoClipboard::PasteInsertionPoint() {
    window_.selection_.Delete();
    window_.LayoutRows(false, false, 0);
    GuiObject* row = window_.CurrentRow();
    MthEditor* editor = NfoRowEditor(row);
    if (NfoIsTextRow(row) && editor != nullptr && editor->Root() != nullptr) {
        const MthCursorPos& at = editor->Cursor();
        if (!at.IsIn(editor->Root()) || editor->GetText(false).ByteLength() == 0) return row;
        if (at.Offset() == 0) return window_.PreviousRow(row);
        if (at.Offset() >= editor->Root()->Length()) return row;
        return window_.Editing().SplitForInsertion(row, true, nullptr);
    }
    return window_.PairEnd(row);
}

}  // namespace tl
