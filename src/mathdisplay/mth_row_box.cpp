#include "mathdisplay/mth_row_box.h"

#include <algorithm>

#include "base/data_out_stream.h"

#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_text_writer.h"
#include "mathdisplay/mth_visitor.h"

namespace tl {

namespace {

bool CanMerge(const MthTextBox& left, const MthTextBox& right) {
    return left.SameFont(right) && left.Mode() == right.Mode() && !left.HideLast() &&
           left.Text().ByteLength() + right.Text().ByteLength() <= MbString::kMaxBytes;
}

// Height above the baseline.
int Ascent(const MthBox* box) {
    return box->Bounds().bottom - box->Bounds().top - box->Descent();
}

}  // namespace

MthRowBox::MthRowBox(const RefHandle& first, const RefHandle& second) {
    children_.push_back(first);
    children_.push_back(second);
    Normalize(nullptr);
}

MthRowBox::MthRowBox(const MthRowBox& other) : MthBox(other), descent_(other.descent_) {
    children_.reserve(other.children_.size());
    for (const RefHandle& child : other.children_)
        children_.emplace_back(MthBoxOf(child)->Clone());
}

MthRowBox* MthRowBox::Clone() const {
    return new MthRowBox(*this);
}

RefHandle MthJoinRow(const RefHandle& first, const RefHandle& second, MthCursorPos* cursor) {
    return MthJoinRow(std::vector<RefHandle>{first, second}, cursor);
}

RefHandle MthJoinRow(std::vector<RefHandle> boxes, MthCursorPos* cursor) {
    // Held before normalising, so that a cursor on the row cannot free it.
    auto* row = new MthRowBox();
    RefHandle held(row);
    row->children_ = std::move(boxes);
    row->Normalize(cursor);
    return held;
}

void MthRowBox::Flatten(const RefHandle& handle, std::vector<RefHandle>& flat, int& offset,
                        MthCursorPos* cursor) {
    MthBox* box = MthBoxOf(handle);
    if (box == nullptr) return;
    if (box->Kind() == MthKind::kWrapRow) {
        // A row broken into lines contributes the children of its plain form,
        // which hides nothing; a shared one is copied first.
        if (cursor != nullptr) *cursor = box->MapPositionToRowOffset(*cursor);
        const RefHandle source = box->RefCount() > 1 ? RefHandle(box->Clone()) : handle;
        if (cursor != nullptr && cursor->IsIn(box)) *cursor = MthCursorPos(source, cursor->Offset());
        const RefHandle plain = MthBoxOf(source)->UnwrapLines();
        if (cursor != nullptr && cursor->IsIn(MthBoxOf(source)))
            *cursor = MthCursorPos(plain, cursor->Offset());
        Flatten(plain, flat, offset, cursor);
        return;
    }
    if (box->Kind() != MthKind::kRow) {
        flat.push_back(handle);
        offset += box->Length();
        return;
    }
    auto* nested = static_cast<MthRowBox*>(box);
    if (cursor != nullptr && cursor->IsIn(nested)) cursor->Set(this, offset + cursor->Offset());
    // A row held elsewhere keeps its children; this one takes copies.
    const bool shared = nested->RefCount() > 1;
    for (const RefHandle& child : nested->children_) {
        if (!shared) {
            Flatten(child, flat, offset, cursor);
            continue;
        }
        RefHandle copy(MthBoxOf(child)->Clone());
        if (cursor != nullptr && cursor->IsIn(MthBoxOf(child)))
            *cursor = MthCursorPos(copy, cursor->Offset());
        Flatten(copy, flat, offset, cursor);
    }
}

void MthRowBox::Normalize(MthCursorPos* cursor) {
    std::vector<RefHandle> flat;
    int offset = 0;
    for (const RefHandle& child : children_) Flatten(child, flat, offset, cursor);

    std::vector<RefHandle> kept;
    RefHandle firstEmpty;
    bool cursorDropped = false;
    offset = 0;
    for (const RefHandle& handle : flat) {
        MthBox* box = MthBoxOf(handle);
        MthTextBox* run = MthAsPlainText(box);
        if (run != nullptr && run->Length() == 0) {
            if (cursor != nullptr && cursor->IsIn(run)) {
                cursor->Set(this, offset);
                cursorDropped = true;
            }
            if (!firstEmpty.IsSet()) firstEmpty = handle;
            continue;
        }
        MthTextBox* previous = kept.empty() ? nullptr : MthAsPlainText(MthBoxOf(kept.back()));
        if (run != nullptr && previous != nullptr && CanMerge(*previous, *run)) {
            MthTextBox* merged = MthTextBox::FromStringStyledFlags(
                MbString::Concat(previous->Text(), run->Text()), previous->Mode(), run->HideLast());
            merged->SetFont(previous->GetFont());
            RefHandle mergedHandle(merged);
            if (cursor != nullptr && cursor->IsIn(previous))
                *cursor = MthCursorPos(mergedHandle, cursor->Offset());
            else if (cursor != nullptr && cursor->IsIn(run))
                *cursor = MthCursorPos(mergedHandle, previous->Length() + cursor->Offset());
            kept.back() = mergedHandle;
            offset += run->Length();
            continue;
        }
        kept.push_back(handle);
        offset += box->Length();
    }
    // A row never stands empty: it keeps one empty run.
    if (kept.empty())
        kept.push_back(firstEmpty.IsSet() ? firstEmpty : RefHandle(MthTextBox::FromString(MbString())));
    children_ = std::move(kept);
    Recount();
    AfterNormalize();
    if (cursorDropped && cursor->IsIn(this)) {
        int local = 0;
        const int child = ChildAtOffset(cursor->Offset(), local);
        *cursor = MthCursorPos(children_[static_cast<std::size_t>(child)], local);
    }
}

void MthRowBox::Recount() {
    int length = 0;
    for (const RefHandle& child : children_) length += MthBoxOf(child)->Length();
    SetLength(length);
}

int MthRowBox::ChildStart(int index) const {
    int start = 0;
    for (int i = 0; i < index && i < ChildCount(); ++i) start += ChildAt(i)->Length();
    return start;
}

int MthRowBox::ChildAtOffset(int offset, int& local) const {
    int start = 0;
    const int n = ChildCount();
    for (int i = 0; i < n; ++i) {
        const MthBox* child = ChildAt(i);
        const int end = start + child->Length();
        if (offset <= end || i == n - 1) {
            if (offset == end && i + 1 < n && child->Kind() != MthKind::kText) {
                local = 0;
                return i + 1;
            }
            local = std::clamp(offset - start, 0, child->Length());
            return i;
        }
        start = end;
    }
    local = 0;
    return 0;
}

int MthRowBox::ChildForPosition(const MthCursorPos& pos, MthCursorPos& local) const {
    if (pos.IsIn(this)) {
        int offset = 0;
        const int child = ChildAtOffset(pos.Offset(), offset);
        local = MthCursorPos(children_[static_cast<std::size_t>(child)], offset);
        return child;
    }
    local = pos;
    return ChildHolding(pos.Box());
}

MthCursorPos MthRowBox::RowLevel(const MthCursorPos& pos) {
    int start = 0;
    for (const RefHandle& child : children_) {
        if (pos.IsIn(MthBoxOf(child))) return MthCursorPos(this, start + pos.Offset());
        start += MthBoxOf(child)->Length();
    }
    return pos;
}

int MthRowBox::ChildForRange(const MthRange& range, MthRange& local) const {
    if (range.Box() != this) {
        local = range;
        return ChildHolding(range.Box());
    }
    int start = 0;
    for (int i = 0; i < ChildCount(); ++i) {
        const int length = ChildAt(i)->Length();
        if (range.From() >= start && range.To() <= start + length) {
            local = MthRange(children_[static_cast<std::size_t>(i)], range.From() - start,
                             range.To() - start);
            return i;
        }
        start += length;
    }
    return -1;
}

int MthRowBox::ChildHolding(const MthBox* box) const {
    if (box == nullptr) return -1;
    for (int i = 0; i < ChildCount(); ++i) {
        MthBox* child = ChildAt(i);
        if (child == box || child->ContainsBox(box)) return i;
    }
    return -1;
}

int MthRowBox::ChildAtX(int x) const {
    for (int i = 0; i < ChildCount(); ++i)
        if (x < ChildAt(i)->Bounds().right) return i;
    return ChildCount() - 1;
}

// ---- layout and drawing ----

void MthRowBox::Layout(MthLayoutContext context) {
    RefHandle previous;
    int width = 0;
    int ascent = 0;
    int descent = 0;
    for (const RefHandle& child : children_) {
        MthBox* box = MthBoxOf(child);
        box->LayoutAfter(context, previous);
        width += MthBoxWidth(box);
        ascent = std::max(ascent, Ascent(box));
        descent = std::max(descent, static_cast<int>(box->Descent()));
    }
    descent_ = GuiClamp16(descent);
    SetSize(width, ascent + descent);
}

void MthRowBox::MoveTo(GuiPoint point) {
    MthBox::MoveTo(point);
    const int ascent = bounds_.bottom - bounds_.top - descent_;
    int x = point.x;
    for (const RefHandle& child : children_) {
        MthBox* box = MthBoxOf(child);
        box->MoveTo(GuiPoint{GuiClamp16(x), GuiClamp16(point.y + ascent - Ascent(box))});
        x += MthBoxWidth(box);
    }
}

void MthRowBox::Draw(GuiMathView& view, int fromOffset) const {
    int start = 0;
    for (const RefHandle& child : children_) {
        const MthBox* box = MthBoxOf(child);
        const int end = start + box->Length();
        if (fromOffset <= start)
            box->Draw(view, 0);
        else if (fromOffset <= end)
            box->Draw(view, fromOffset - start);
        start = end;
    }
}

// ---- linear text ----

void MthRowBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    for (const RefHandle& child : children_) MthBoxOf(child)->WriteLinearText(writer, selection);
}

void MthRowBox::WriteLinearTextRange(MthTextWriter& writer, int from, int to) const {
    int start = 0;
    for (const RefHandle& child : children_) {
        const MthBox* box = MthBoxOf(child);
        const int low = std::max(from - start, 0);
        const int high = std::min(to - start, box->Length());
        if (low < high) box->WriteLinearTextRange(writer, low, high);
        start += box->Length();
    }
}

// ---- geometry ----

GuiSegment MthRowBox::CaretSegment(int offset) const {
    int local = 0;
    const int child = ChildAtOffset(offset, local);
    return ChildAt(child)->CaretSegment(local);
}

GuiPoint MthRowBox::CursorPoint(int offset) const {
    int local = 0;
    const int child = ChildAtOffset(offset, local);
    return ChildAt(child)->CursorPoint(local);
}

GuiRect MthRowBox::RangeRect(int from, int to) const {
    if (from >= to) {
        int local = 0;
        const int child = ChildAtOffset(from, local);
        return ChildAt(child)->RangeRect(local, local);
    }
    GuiRect rect;
    bool any = false;
    int start = 0;
    for (const RefHandle& child : children_) {
        const MthBox* box = MthBoxOf(child);
        const int low = std::max(from - start, 0);
        const int high = std::min(to - start, box->Length());
        if (low < high) {
            const GuiRect part = box->RangeRect(low, high);
            if (any)
                rect.UnionWith(part);
            else
                rect = part;
            any = true;
        }
        start += box->Length();
    }
    return rect;
}

int MthRowBox::OffsetNearest(GuiPoint point) const {
    const int child = ChildAtX(point.x);
    const MthBox* box = ChildAt(child);
    return ChildStart(child) + std::clamp(box->OffsetNearest(point), 0, box->Length());
}

int MthRowBox::OffsetBefore(GuiPoint point) const {
    if (!bounds_.ContainsXY(point.x, point.y)) return -1;
    const int child = ChildAtX(point.x);
    const int local = ChildAt(child)->OffsetBefore(point);
    return local < 0 ? -1 : ChildStart(child) + local;
}

int MthRowBox::OffsetAfter(GuiPoint point) const {
    const int child = ChildAtX(point.x);
    const int local = ChildAt(child)->OffsetAfter(point);
    return local < 0 ? -1 : ChildStart(child) + local;
}

MthCursorPos MthRowBox::PositionAt(GuiPoint point) {
    return ChildAt(ChildAtX(point.x))->PositionAt(point);
}

// ---- cursor and selection ----

int MthRowBox::MoveAtRowLevel(MthCursorPos& pos, int direction, bool enter) {
    const int offset = pos.Offset();
    if (direction != MthDir::kLeft && direction != MthDir::kRight) return MthMove::kAtEdge;
    if ((direction == MthDir::kLeft && offset <= 0) ||
        (direction == MthDir::kRight && offset >= Length()))
        return MthMove::kAtEdge;
    // The child holding the character to step over.
    int start = 0;
    int child = 0;
    for (; child < ChildCount(); ++child) {
        const int end = start + ChildAt(child)->Length();
        if (direction == MthDir::kRight ? offset < end : offset <= end) break;
        start = end;
    }
    if (child >= ChildCount()) return MthMove::kAtEdge;
    MthBox* box = ChildAt(child);
    MthCursorPos inner(children_[static_cast<std::size_t>(child)], offset - start);
    const int answer = box->MoveCursor(inner, direction, enter);
    if (answer != MthMove::kMoved) return answer;
    // Moves within a direct child stay on the row's level.
    pos = RowLevel(inner);
    return MthMove::kMoved;
}

int MthRowBox::MoveCursor(MthCursorPos& pos, int direction, bool enter) {
    if (pos.IsIn(this)) return MoveAtRowLevel(pos, direction, enter);
    const int child = ChildHolding(pos.Box());
    if (child < 0) return MthMove::kNotHere;
    MthBox* box = ChildAt(child);
    const int answer = box->MoveCursor(pos, direction, enter);
    if (answer != MthMove::kAtEdge || !pos.IsIn(box)) return answer;
    // At an edge of a direct child: go on from the same place of the row.
    MthCursorPos here(this, ChildStart(child) + pos.Offset());
    const int rowAnswer = MoveAtRowLevel(here, direction, enter);
    if (rowAnswer == MthMove::kMoved) pos = here;
    return rowAnswer;
}

int MthRowBox::SpanRange(const MthCursorPos& anchor, const MthCursorPos& cursor, MthRange& out) {
    // Each end as a span of row offsets: a place of the row or of a direct
    // child is one offset, a place deeper down covers its whole child.
    struct End {
        bool here = false;
        int low = 0;
        int high = 0;
    };
    auto locate = [&](const MthCursorPos& pos, int answer) {
        End end;
        if (pos.IsIn(this)) return End{true, pos.Offset(), pos.Offset()};
        if (answer == 0) return end;
        const int child = ChildHolding(pos.Box());
        if (child < 0) return end;
        const int start = ChildStart(child);
        if (pos.IsIn(ChildAt(child))) return End{true, start + pos.Offset(), start + pos.Offset()};
        return End{true, start, start + ChildAt(child)->Length()};
    };
    int found = 0;
    if (!anchor.IsIn(this) || !cursor.IsIn(this)) {
        for (const RefHandle& child : children_) {
            const int answer = MthBoxOf(child)->SpanRange(anchor, cursor, out);
            if (answer == MthSpan::kBoth) return answer;
            found |= answer;
        }
    }
    const End a = locate(anchor, found & MthSpan::kAnchor);
    const End c = locate(cursor, found & MthSpan::kCursor);
    if (a.here && c.here) {
        out = MthRange(this, std::min(a.low, c.low), std::max(a.high, c.high));
        return MthSpan::kBoth;
    }
    return (a.here ? MthSpan::kAnchor : 0) | (c.here ? MthSpan::kCursor : 0);
}

// ---- editing ----

RefHandle MthRowBox::CopyRange(int from, int to) {
    std::vector<RefHandle> parts;
    int start = 0;
    for (const RefHandle& child : children_) {
        MthBox* box = MthBoxOf(child);
        const int low = std::max(from - start, 0);
        const int high = std::min(to - start, box->Length());
        if (low < high) {
            RefHandle part = box->CopyRange(low, high);
            // Structures hand out themselves; the copy must not share them.
            if (MthBoxOf(part) == box) part = RefHandle(box->Clone());
            parts.push_back(part);
        }
        start += box->Length();
    }
    if (parts.empty()) return RefHandle(MthTextBox::FromString(MbString()));
    if (parts.size() == 1) return parts.front();
    return MthJoinRow(std::move(parts));
}

RefHandle MthRowBox::CutRange(int from, int to) {
    int start = 0;
    for (RefHandle& child : children_) {
        MthBox* box = MthBoxOf(child);
        const int length = box->Length();
        const int low = std::max(from - start, 0);
        const int high = std::min(to - start, length);
        if (low < high) child = box->CutRange(low, high);
        start += length;
    }
    Normalize(nullptr);
    return RefHandle(this);
}

RefHandle MthRowBox::RemoveEmptyAt(const MthCursorPos& at, int direction, MthCursorPos& cursor,
                                   int& status) {
    if (at.IsIn(this) || ChildHolding(at.Box()) < 0)
        return MthBox::RemoveEmptyAt(at, direction, cursor, status);
    return EditChild(at.Box(), cursor,
                     [&](MthBox& child) { return child.RemoveEmptyAt(at, direction, cursor, status); });
}

RefHandle MthRowBox::DeleteRange(const MthRange& range, MthCursorPos& cursor) {
    if (range.Box() == this) return MthBox::DeleteRange(range, cursor);
    return EditChild(range.Box(), cursor, [&](MthBox& child) { return child.DeleteRange(range, cursor); });
}

RefHandle MthRowBox::InsertBox(MthCursorPos& cursor, const RefHandle& box) {
    if (cursor.IsIn(this)) return InsertBoxAt(box, cursor.Offset(), cursor);
    if (ChildHolding(cursor.Box()) >= 0)
        return EditChild(cursor.Box(), cursor,
                         [&](MthBox& child) { return child.InsertBox(cursor, box); });
    // A place in no tree: the request only tidies the rows on its way down.
    for (RefHandle& child : children_) child = MthBoxOf(child)->InsertBox(cursor, box);
    Normalize(&cursor);
    return RefHandle(this);
}

RefHandle MthRowBox::InsertBoxAt(const RefHandle& box, int offset, MthCursorPos& cursor) {
    int local = 0;
    const int child = ChildAtOffset(offset, local);
    RefHandle& slot = children_[static_cast<std::size_t>(child)];
    cursor = MthCursorPos(slot, local);
    slot = MthBoxOf(slot)->InsertBoxAt(box, local, cursor);
    Normalize(&cursor);
    return RefHandle(this);
}

RefHandle MthRowBox::InsertText(MthCursorPos& cursor, const MbString& text) {
    if (cursor.IsIn(this)) return InsertTextAt(text, cursor.Offset(), cursor);
    return EditChild(cursor.Box(), cursor, [&](MthBox& child) { return child.InsertText(cursor, text); });
}

RefHandle MthRowBox::InsertTextAt(const MbString& text, int offset, MthCursorPos& cursor) {
    int local = 0;
    const int child = ChildAtOffset(offset, local);
    RefHandle& slot = children_[static_cast<std::size_t>(child)];
    // The cursor is carried only when it stood at the place.
    const bool carried = cursor.IsIn(this) && cursor.Offset() == offset;
    MthCursorPos inner = carried ? MthCursorPos(slot, local) : cursor;
    slot = MthBoxOf(slot)->InsertTextAt(text, local, inner);
    Normalize(&inner);
    if (carried || !cursor.IsIn(this)) cursor = inner;
    else if (cursor.Offset() > offset) cursor.SetOffset(cursor.Offset() + text.CharCount());
    return RefHandle(this);
}

bool MthRowBox::IsTextRange(int from, int to) const {
    if (from == to) {
        int local = 0;
        const int child = ChildAtOffset(from, local);
        return ChildAt(child)->IsTextRange(local, local);
    }
    int start = 0;
    for (const RefHandle& child : children_) {
        const MthBox* box = MthBoxOf(child);
        if (from >= start && to <= start + box->Length()) return box->IsTextRange(from - start, to - start);
        start += box->Length();
    }
    return false;
}

int MthRowBox::VisitChildren(MthVisitor& visitor) {
    for (const RefHandle& child : children_) visitor.Visit(MthBoxOf(child));
    return visitor.found;
}

void MthRowBox::CountSize(std::int32_t counts[2]) const {
    ++counts[0];
    for (const RefHandle& child : children_) MthBoxOf(child)->CountSize(counts);
}

// ---- stored form ----

void MthRowBox::WriteContents(DataOutStream& out) const {
    const int n = ChildCount();
    if (n >= 2) {
        WriteHalves(out, 0, n);
        return;
    }
    const RefHandle empty(MthTextBox::FromString(MbString()));
    MthBoxOf(empty)->Write(out);
    if (n == 1)
        ChildAt(0)->Write(out);
    else
        MthBoxOf(empty)->Write(out);
}

void MthRowBox::WriteHalves(DataOutStream& out, int from, int to) const {
    if (to - from == 1) {
        ChildAt(from)->Write(out);
        return;
    }
    // The whole row's byte 1 is the kind byte already written.
    if (from != 0 || to != ChildCount()) out.WriteByte(MthKind::kRowCode);
    const int middle = (from + to) / 2;
    WriteHalves(out, from, middle);
    WriteHalves(out, middle, to);
}

// ---- line breaks ----

bool MthHasLineBreak(const MthBox* box) {
    if (box == nullptr) return false;
    if (const MthTextBox* run = MthAsPlainText(box)) return run->Text().LastChar() == 13;
    const MthRowBox* row = MthAsAnyRow(box);
    if (row == nullptr) return false;
    for (int i = 0; i < row->ChildCount(); ++i)
        if (MthHasLineBreak(row->ChildAt(i))) return true;
    return false;
}

}  // namespace tl
