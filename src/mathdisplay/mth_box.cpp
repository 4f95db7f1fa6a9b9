#include "mathdisplay/mth_box.h"

#include "base/data_out_stream.h"

#include "mathdisplay/mth_cursor_pos.h"
#include "mathdisplay/mth_text_writer.h"
#include "mathdisplay/mth_visitor.h"

namespace tl {

void MthBox::MoveTo(GuiPoint point) {
    const int width = bounds_.right - bounds_.left;
    const int height = bounds_.bottom - bounds_.top;
    bounds_.left = point.x;
    bounds_.top = point.y;
    bounds_.right = GuiClamp16(point.x + width);
    bounds_.bottom = GuiClamp16(point.y + height);
}

void MthBox::SetSize(int width, int height) {
    bounds_.right = GuiClamp16(bounds_.left + width);
    bounds_.bottom = GuiClamp16(bounds_.top + height);
}

void MthBox::LayoutAfter(MthLayoutContext context, RefHandle& previous) {
    Layout(context);
    previous = RefHandle(this);
}

void MthBox::WriteLinearTextRange(MthTextWriter& writer, int, int) const {
    WriteLinearText(writer, nullptr);
}

void MthBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    writer.WriteSyntax(MthCursorPos(const_cast<MthBox*>(this), 0), MbString());
}

MbString MthBox::GetLinearTextPlain() const {
    return GetLinearText(nullptr);
}

MbString MthBox::GetLinearText(const MthRange* selection) const {
    MthPlainTextWriter writer;
    WriteLinearText(writer, selection);
    return writer.Text();
}

MbString MthBox::GetLinearTextOrZero() const {
    MbString text = GetLinearText(nullptr);
    return text.ByteLength() == 0 ? MbString("0") : text;
}

MthCursorPos MthBox::PositionFromTextOffset(int offset, bool countBytes) const {
    MthPositionWriter writer(GuiClamp16(offset), countBytes);
    WriteLinearText(writer, nullptr);
    if (writer.found.Box() != nullptr) return writer.found;
    return MthCursorPos(const_cast<MthBox*>(this), Length());
}

void MthBox::Write(DataOutStream& out) const {
    const int kind = Kind();
    int code = kind;
    if (kind == MthKind::kRow || kind == MthKind::kWrapRow) code = MthKind::kRowCode;
    // A slice is stored as the grid rectangle it shows, so that it reads back.
    if (kind == MthKind::kGridSlice) code = MthKind::kGrid;
    out.WriteByte(static_cast<std::uint8_t>(code));
    WriteContents(out);
}

bool MthBox::WriteSelected(MthTextWriter& writer, const MthRange* selection) const {
    if (selection == nullptr || selection->Box() != this) return false;
    const int from = selection->From();
    const int to = selection->To();
    const MthCursorPos start(const_cast<MthBox*>(this), 0);
    if (from > 0) WriteLinearTextRange(writer, 0, from);
    if (from < to) {
        writer.WriteSyntax(start, MbString("select("));
        WriteLinearTextRange(writer, from, to);
        writer.WriteSyntax(start, MbString(")"));
    }
    if (to < Length()) WriteLinearTextRange(writer, to, Length());
    return true;
}

int MthBox::SpanRange(const MthCursorPos& anchor, const MthCursorPos& cursor, MthRange& out) {
    const bool hasAnchor = anchor.IsIn(this);
    const bool hasCursor = cursor.IsIn(this);
    if (hasAnchor && hasCursor) {
        out = MthRange(this, anchor.Offset(), cursor.Offset());
        return MthSpan::kBoth;
    }
    return hasAnchor ? MthSpan::kAnchor : (hasCursor ? MthSpan::kCursor : MthSpan::kNeither);
}

RefHandle MthBox::RemoveEmptyAt(const MthCursorPos& at, int, MthCursorPos&, int& status) {
    status = at.IsIn(this) ? 1 : 2;
    return RefHandle(this);
}

RefHandle MthBox::DeleteRange(const MthRange& range, MthCursorPos& cursor) {
    if (range.Box() != this) return RefHandle(this);
    RefHandle result = CutRange(range.From(), range.To());
    cursor = MthCursorPos(result, range.From());
    return result;
}

RefHandle MthBox::InsertBox(MthCursorPos& cursor, const RefHandle& box) {
    if (!cursor.IsIn(this)) return RefHandle(this);
    return InsertBoxAt(box, cursor.Offset(), cursor);
}

RefHandle MthBox::InsertText(MthCursorPos& cursor, const MbString& text) {
    if (!cursor.IsIn(this)) return RefHandle(this);
    return InsertTextAt(text, cursor.Offset(), cursor);
}

int MthBox::VisitChildren(MthVisitor& visitor) {
    return visitor.Check(this);
}

void MthBox::CountSize(std::int32_t counts[2]) const {
    ++counts[0];
}

}  // namespace tl
