// The text-flow operations that rows broken into lines use: text runs answer
// them, rows pass them to the child that holds the place, and every other
// kind answers neutrally.
#include <algorithm>

#include "base/mb_char.h"
#include "gui/gui_font.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_cursor_pos.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_box.h"

namespace tl {

namespace {

RefHandle RunSetFontOverRange(MthTextBox& run, MthRange* range, const GuiFont* font) {
    const RefHandle self(&run);
    if (font == nullptr || run.GetFont() == font) return self;
    if (range != nullptr && range->Box() != &run) return self;
    const int length = run.Length();
    const int from = range != nullptr ? range->From() : 0;
    const int to = range != nullptr ? range->To() : length;
    if ((from == 0 && to >= length) || from >= to) {
        if (from == 0 && to >= length) run.SetFont(font);
        return self;
    }
    // Only part of the run: split it, the middle part in the new font.
    std::vector<RefHandle> parts;
    if (from > 0) parts.push_back(run.CopyRange(0, from));
    RefHandle middle = run.CopyRange(from, to);
    static_cast<MthTextBox*>(MthBoxOf(middle))->SetFont(font);
    parts.push_back(middle);
    if (to < length) parts.push_back(run.CopyRange(to, length));
    RefHandle row = MthJoinRow(std::move(parts));
    *range = MthRange(row, from, to);
    return row;
}

MthCursorPos RunFindLineBreak(MthTextBox& run, int limit, bool& blank, std::uint32_t& breakChar) {
    const GuiFont* font = run.GetFont();
    int count = 0;
    int lastBreak = 0;
    int width = 0;
    for (const char* p = run.Text().Text(); *p != '\0';) {
        const int bytes = MbNavCharWidth(p);
        const std::uint32_t code = MbByte(p);
        ++count;
        if (bytes == 1 && (code == 13 || code == 32)) {
            lastBreak = count;
            breakChar = code;
            if (width > limit) {
                blank = false;
                return MthCursorPos(&run, count);
            }
            blank = true;
            if (code == 13) return MthCursorPos(&run, count);
        }
        width += GuiFontTextWidth(font, p, bytes);
        if (width > limit && lastBreak > 0) return MthCursorPos(&run, lastBreak);
        p += bytes;
    }
    return lastBreak > 0 ? MthCursorPos(&run, lastBreak) : MthCursorPos();
}

RefHandle RunMergeLineBreaks(MthTextBox& run, MthCursorPos& pos, int flags) {
    const MbString& text = run.Text();
    // Most runs hold no line break: nothing to merge, and no copy is built.
    bool anyBreak = false;
    for (const char* p = text.Text(); *p != '\0' && !anyBreak; p += MbNavCharWidth(p))
        anyBreak = MbNavCharWidth(p) == 1 && MbByte(p) == 13;
    if (!anyBreak) return RefHandle(&run);
    MbString merged;
    int leading = 0;
    int contentEnd = 0;  // characters of merged up to the last content character
    bool seenOther = false;
    for (const char* p = text.Text(); *p != '\0';) {
        const int bytes = MbNavCharWidth(p);
        const bool lineBreak = bytes == 1 && MbByte(p) == 13;
        if (lineBreak && !seenOther && (flags & 1) != 0) {
            ++leading;
        } else if (lineBreak) {
            merged.AppendCStr(" ");
            if ((flags & 2) == 0) contentEnd = merged.CharCount();
        } else {
            seenOther = true;
            char one[3] = {p[0], bytes == 2 ? p[1] : '\0', '\0'};
            merged.AppendCStr(one);
            contentEnd = merged.CharCount();
        }
        p += bytes;
    }
    merged = merged.LeftChars(contentEnd);
    if (MbString::Equals(merged, text)) return RefHandle(&run);
    run.SetText(merged);
    if (pos.IsIn(&run))
        pos.SetOffset(std::clamp(pos.Offset() - leading, 0, run.Length()));
    return RefHandle(&run);
}

}  // namespace

bool MthBox::IsRangeHere(const MthRange& range) {
    if (MthAsPlainText(this) != nullptr) return range.Box() == this;
    if (MthRowBox* row = MthAsAnyRow(this)) {
        MthRange local;
        const int child = row->ChildForRange(range, local);
        return child >= 0 && row->ChildAt(child)->IsRangeHere(local);
    }
    return false;
}

bool MthBox::IsPositionHere(const MthCursorPos& pos) {
    if (MthAsPlainText(this) != nullptr) return pos.IsIn(this);
    if (MthRowBox* row = MthAsAnyRow(this)) {
        MthCursorPos local;
        const int child = row->ChildForPosition(pos, local);
        return child >= 0 && row->ChildAt(child)->IsPositionHere(local);
    }
    return false;
}

bool MthBox::FontAtPosition(const MthCursorPos& pos, const GuiFont*& font) {
    if (MthTextBox* run = MthAsPlainText(this)) {
        if (!pos.IsIn(this)) return false;
        font = run->GetFont();
        return true;
    }
    if (MthRowBox* row = MthAsAnyRow(this)) {
        MthCursorPos local;
        const int child = row->ChildForPosition(pos, local);
        return child >= 0 && row->ChildAt(child)->FontAtPosition(local, font);
    }
    return false;
}

bool MthBox::FontInRange(const MthRange& range, const GuiFont*& font) {
    if (MthTextBox* run = MthAsPlainText(this)) {
        if (range.Box() != this) return false;
        font = run->GetFont();
        return true;
    }
    if (MthRowBox* row = MthAsAnyRow(this)) {
        MthRange local;
        const int child = row->ChildForRange(range, local);
        return child >= 0 && row->ChildAt(child)->FontInRange(local, font);
    }
    return false;
}

RefHandle MthBox::SetFontOverRange(MthRange* range, const GuiFont* font) {
    if (MthTextBox* run = MthAsPlainText(this)) return RunSetFontOverRange(*run, range, font);
    MthRowBox* row = MthAsAnyRow(this);
    if (row == nullptr || range == nullptr) return RefHandle(this);
    MthRange local;
    const int child = row->ChildForRange(*range, local);
    if (child < 0) return RefHandle(this);
    RefHandle& slot = row->Slot(child);
    slot = MthBoxOf(slot)->SetFontOverRange(&local, font);
    // The range follows its end through the normalisation (a run that became
    // a row is spliced in, runs of one font merge).
    MthCursorPos end(local.BoxHandle(), local.To());
    row->Normalize(&end);
    *range = MthRange(end.BoxHandle(), end.Offset() - (local.To() - local.From()), end.Offset());
    return RefHandle(this);
}

RefHandle MthBox::InsertTextInFont(MthCursorPos& pos, const MbString& text, const GuiFont* font) {
    if (font != nullptr && text.ByteLength() > 0 && text.CharAtIndex(0) != 13) {
        RefHandle run(MthTextBox::FromString(text));
        run = MthBoxOf(run)->SetFontOverRange(nullptr, font);
        return InsertBox(pos, run);
    }
    return InsertText(pos, text);
}

bool MthBox::IsPlainFlow() const {
    if (MthAsPlainText(this) != nullptr) return true;
    const MthRowBox* row = MthAsAnyRow(this);
    if (row == nullptr) return false;
    for (int i = 0; i < row->ChildCount(); ++i)
        if (!row->ChildAt(i)->IsPlainFlow()) return false;
    return true;
}

std::uint32_t MthBox::LastChar() const {
    if (const MthTextBox* run = MthAsPlainText(this)) return run->Text().LastChar();
    const MthRowBox* row = MthAsAnyRow(this);
    return row != nullptr ? row->ChildAt(row->ChildCount() - 1)->LastChar() : 0;
}

int MthBox::FlowWidth() const {
    if (const MthTextBox* run = MthAsPlainText(this)) return run->FullWidth();
    return bounds_.right - bounds_.left;
}

MthCursorPos MthBox::FindLineBreak(int limit, bool& blank, std::uint32_t& breakChar) {
    blank = false;
    breakChar = 0;
    if (MthTextBox* run = MthAsPlainText(this)) return RunFindLineBreak(*run, limit, blank, breakChar);
    MthRowBox* row = MthAsAnyRow(this);
    if (row == nullptr) return MthCursorPos();
    // Each child measured against what is left of the line.
    int used = 0;
    for (int i = 0; i < row->ChildCount(); ++i) {
        MthBox* child = row->ChildAt(i);
        const MthCursorPos found = child->FindLineBreak(limit - used, blank, breakChar);
        if (found.Box() != nullptr) return found;
        used += child->FlowWidth();
    }
    return MthCursorPos();
}

MthCursorPos MthBox::PositionRightOf(GuiPoint point, int x) {
    MthCursorPos pos = PositionAt(point);
    if (pos.GetPoint().x < x) MoveCursor(pos, MthDir::kRight, true);
    return pos;
}

RefHandle MthBox::MergeLineBreaks(MthCursorPos& pos, int flags) {
    if (MthTextBox* run = MthAsPlainText(this)) return RunMergeLineBreaks(*run, pos, flags);
    MthRowBox* row = MthAsAnyRow(this);
    if (row == nullptr) return RefHandle(this);
    MthCursorPos local;
    const int child = row->ChildForPosition(pos, local);
    if (child < 0) return RefHandle(this);
    const bool rowLevel = pos.IsIn(this);
    RefHandle& slot = row->Slot(child);
    slot = MthBoxOf(slot)->MergeLineBreaks(local, flags);
    row->Normalize(&local);
    pos = rowLevel ? row->RowLevel(local) : local;
    return RefHandle(this);
}

RefHandle MthBox::JoinLines(MthCursorPos& pos) {
    // A row broken into lines is first a plain row again.
    if (Kind() == MthKind::kWrapRow) {
        MthCursorPos at = MapPositionToRowOffset(pos);
        RefHandle flat = UnwrapLines();
        if (at.IsIn(this)) at = MthCursorPos(flat, at.Offset());
        RefHandle result = MthBoxOf(flat)->JoinLines(at);
        pos = at;
        return result;
    }
    RefHandle result = MergeLineBreaks(pos, 3);
    if (MthTextBox* run = MthAsPlainText(this)) run->SetHideLast(0);
    return result;
}

}  // namespace tl
