#include "mathdisplay/mth_text_box.h"

#include <algorithm>

#include "base/data_out_stream.h"
#include "base/line_text.h"
#include "base/mb_char.h"
#include "base/mb_cursor.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_math_view.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_text_writer.h"

namespace tl {

namespace {

MbString WithoutTabs(const MbString& text) {
    MbString copy(text);
    GuiTabsToSpaces(copy.Data());
    return copy;
}

// Byte offset of character n.
int ByteOfChar(const MbString& text, int n) {
    return static_cast<int>(MbStringSkipChars(text.Text(), std::max(0, n)) - text.Text());
}

}  // namespace

MthTextBox::MthTextBox(const MbString& text, int mode, bool hideLast)
    : text_(WithoutTabs(text)),
      altFont_(GuiGetFont(18) == GuiGetFont(kMthAltFontId) ? 1 : 0),
      hideLast_(hideLast ? 1 : 0),
      mode_(static_cast<std::uint8_t>(mode)) {
    SetLength(text_.CharCount());
}

MthTextBox::MthTextBox(const MthTextBox& other)
    : MthBox(other),
      text_(other.text_),
      altFont_(other.GetFont() == GuiGetFont(kMthAltFontId) ? 1 : 0),
      hideLast_(other.hideLast_),
      mode_(other.mode_),
      measuredFont_(other.measuredFont_),
      measuredBytes_(other.measuredBytes_),
      measuredWidth_(other.measuredWidth_),
      measuredHeight_(other.measuredHeight_) {}

MthTextBox* MthTextBox::FromString(const MbString& text) {
    return new MthTextBox(text, MthTextMode::kEditing, false);
}

MthTextBox* MthTextBox::FromStringStyled(const MbString& text, int mode) {
    return new MthTextBox(text, mode, false);
}

MthTextBox* MthTextBox::FromStringStyledFlags(const MbString& text, int mode, bool hideLast) {
    return new MthTextBox(text, mode, hideLast);
}

MthTextBox* MthTextBox::Clone() const {
    return new MthTextBox(*this);
}

void MthTextBox::SetText(const MbString& text) {
    ForgetMeasure();
    text_ = WithoutTabs(text);
    SetLength(text_.CharCount());
}

void MthTextBox::SetHideLast(int flag) {
    if ((flag == 1) == (hideLast_ != 0)) return;
    hideLast_ = flag == 1 ? 1 : 0;
    SetLength(text_.CharCount());
}

const GuiFont* MthTextBox::GetFont() const {
    return GuiGetFont(altFont_ != 0 ? kMthAltFontId : kMthFontId);
}

void MthTextBox::SetFont(const GuiFont* font) {
    altFont_ = font == GuiGetFont(kMthAltFontId) ? 1 : 0;
}

int MthTextBox::VisibleCount() const {
    const int count = text_.CharCount();
    return hideLast_ != 0 && count > 0 ? count - 1 : count;
}

int MthTextBox::VisibleBytes() const {
    if (hideLast_ == 0) return text_.ByteLength();
    return ByteOfChar(text_, VisibleCount());
}

int MthTextBox::PrefixWidth(int n) const {
    n = std::clamp(n, 0, VisibleCount());
    return n == 0 ? 0 : GuiFontTextWidth(GetFont(), text_.Text(), ByteOfChar(text_, n));
}

int MthTextBox::FullWidth() const {
    return GuiFontTextWidth(GetFont(), text_.Text());
}

void MthTextBox::PlaceholderSize(int& width, int& height) const {
    width = GuiFontTextWidth(GetFont(), "d");
    height = GuiFontTextHeight(GetFont(), "d");
}

GuiRect MthTextBox::PlaceholderFrame() const {
    return GuiRect(GuiClamp16(bounds_.left + 1), GuiClamp16(bounds_.top + 2),
                   GuiClamp16(bounds_.right - 1), GuiClamp16(bounds_.bottom - 2));
}

void MthTextBox::Layout(MthLayoutContext) {
    int width = 0;
    int height = 0;
    const int bytes = VisibleBytes();
    if (bytes > 0) {
        const GuiFont* font = GetFont();
        if (font != measuredFont_ || bytes != measuredBytes_) {
            measuredWidth_ = GuiFontTextWidth(font, text_.Text(), bytes);
            measuredHeight_ = GuiFontTextHeight(font, text_.Text());
            measuredFont_ = font;
            measuredBytes_ = bytes;
        }
        width = measuredWidth_;
        height = measuredHeight_;
    } else if (mode_ != MthTextMode::kCompact) {
        PlaceholderSize(width, height);
    }
    SetSize(width, height + 1);
}

void MthTextBox::Draw(GuiMathView& view, int) const {
    const int bytes = VisibleBytes();
    if (bytes > 0) {
        view.DrawText(GuiPoint{GuiClamp16(bounds_.left + 1), GuiClamp16(bounds_.top + 1)}, text_,
                      GetFont(), bytes);
    } else if (mode_ == MthTextMode::kEditing) {
        view.FrameRect(PlaceholderFrame());
    }
}

void MthTextBox::WriteLinearTextRange(MthTextWriter& writer, int from, int to) const {
    const MbString part = text_.LeftChars(to).AfterChars(from);
    writer.WriteContent(MthCursorPos(const_cast<MthTextBox*>(this), from), part);
}

void MthTextBox::WriteLinearText(MthTextWriter& writer, const MthRange* selection) const {
    if (WriteSelected(writer, selection)) return;
    writer.WriteContent(MthCursorPos(const_cast<MthTextBox*>(this), 0), text_);
}

MbString MthTextBox::GetLinearTextPlain() const {
    if (altFont_ == 0) return text_;
    MbString text("\xEF\x01");
    text.Append(text_);
    text.AppendCStr("\xEF\x02");
    return text;
}

GuiSegment MthTextBox::CaretSegment(int offset) const {
    const auto x = GuiClamp16(bounds_.left + PrefixWidth(offset));
    return GuiSegment{x, bounds_.top, x, bounds_.bottom};
}

GuiPoint MthTextBox::CursorPoint(int offset) const {
    const GuiSegment caret = CaretSegment(offset);
    return GuiPoint{caret.x0, static_cast<std::int16_t>((caret.y0 + caret.y1) / 2)};
}

GuiRect MthTextBox::RangeRect(int from, int to) const {
    if (Length() == 0) return GuiRect(PlaceholderFrame()).Inflate(1);
    return GuiRect(GuiClamp16(bounds_.left + PrefixWidth(from)), bounds_.top,
                   GuiClamp16(bounds_.left + PrefixWidth(to)), bounds_.bottom);
}

int MthTextBox::OffsetNearest(GuiPoint point) const {
    const int visible = VisibleCount();
    if (bounds_.right == bounds_.left && !(visible == 0 && Length() > 0)) return -1;
    int d = point.x - bounds_.left;
    const char* p = text_.Text();
    for (int i = 0; i < visible; ++i) {
        const int bytes = MbNavCharWidth(p);
        const int width = GuiFontTextWidth(GetFont(), p, bytes);
        // Rounds at half a character.
        if (width >= 2 * d) return i;
        d -= width;
        p += bytes;
    }
    return visible;
}

int MthTextBox::OffsetBefore(GuiPoint point) const {
    if (!bounds_.ContainsXY(point.x, point.y)) return -1;
    const int visible = VisibleCount();
    int d = point.x - bounds_.left;
    const char* p = text_.Text();
    for (int i = 0; i < visible; ++i) {
        const int bytes = MbNavCharWidth(p);
        const int width = GuiFontTextWidth(GetFont(), p, bytes);
        if (d < width) return i;
        d -= width;
        p += bytes;
    }
    return visible;
}

int MthTextBox::OffsetAfter(GuiPoint point) const {
    const int before = OffsetBefore(point);
    return before + 1 < VisibleCount() ? before + 1 : before;
}

MthCursorPos MthTextBox::PositionAt(GuiPoint point) {
    // A run without width answers -1, which is no offset of the run.
    return MthCursorPos(this, std::max(0, OffsetNearest(point)));
}

int MthTextBox::MoveCursor(MthCursorPos& pos, int direction, bool) {
    if (!pos.IsIn(this)) return MthMove::kNotHere;
    if (direction == MthDir::kLeft && pos.Offset() > 0) {
        pos.SetOffset(pos.Offset() - 1);
        return MthMove::kMoved;
    }
    if (direction == MthDir::kRight && pos.Offset() < Length()) {
        pos.SetOffset(pos.Offset() + 1);
        return MthMove::kMoved;
    }
    return MthMove::kAtEdge;
}

RefHandle MthTextBox::CopyRange(int from, int to) {
    from = std::clamp(from, 0, Length());
    to = std::clamp(to, from, Length());
    MthTextBox* copy = FromStringStyledFlags(text_.LeftChars(to).AfterChars(from), mode_,
                                             hideLast_ != 0 && to == Length());
    copy->altFont_ = altFont_;
    copy->Layout(0);
    return RefHandle(copy);
}

RefHandle MthTextBox::CutRange(int from, int to) {
    from = std::clamp(from, 0, Length());
    to = std::clamp(to, from, Length());
    ForgetMeasure();
    text_ = MbString::Concat(text_.LeftChars(from), text_.AfterChars(to));
    SetLength(text_.CharCount());
    return RefHandle(this);
}

RefHandle MthTextBox::InsertTextAt(const MbString& text, int offset, MthCursorPos& cursor) {
    offset = std::clamp(offset, 0, Length());
    const MbString inserted = WithoutTabs(text);
    // A text past the string limit is refused and the run stays as it was.
    if (text_.ByteLength() + inserted.ByteLength() > MbString::kMaxBytes) return RefHandle(this);
    MbString result = text_.LeftChars(offset);
    result.Append(inserted);
    result.Append(text_.AfterChars(offset));
    ForgetMeasure();
    text_ = result;
    SetLength(text_.CharCount());
    if (cursor.IsIn(this) && cursor.Offset() >= offset)
        cursor.SetOffset(cursor.Offset() + inserted.CharCount());
    return RefHandle(this);
}

RefHandle MthTextBox::InsertBoxAt(const RefHandle& box, int offset, MthCursorPos& cursor) {
    MthBox* inserted = MthBoxOf(box);
    if (inserted == nullptr) return RefHandle(this);
    offset = std::clamp(offset, 0, Length());
    const RefHandle self(this);
    MthTextBox* run = MthAsText(inserted);
    if (run != nullptr && SameFont(*run)) {
        cursor = MthCursorPos(self, offset);
        return InsertTextAt(run->Text(), offset, cursor);
    }
    if (Length() == 0) {
        cursor = MthCursorPos(box, inserted->Length());
        return box;
    }
    RefHandle row;
    if (offset == 0) {
        row = MthJoinRow(box, self);
        cursor = MthCursorPos(row, inserted->Length());
    } else if (offset < Length()) {
        RefHandle left(FromStringStyled(text_.LeftChars(offset), mode_));
        RefHandle right(FromStringStyledFlags(text_.AfterChars(offset), mode_, hideLast_ != 0));
        static_cast<MthTextBox*>(MthBoxOf(left))->altFont_ = altFont_;
        static_cast<MthTextBox*>(MthBoxOf(right))->altFont_ = altFont_;
        row = MthJoinRow({left, box, right});
        cursor = MthCursorPos(row, offset + inserted->Length());
    } else {
        row = MthJoinRow(self, box);
        cursor = MthCursorPos(row, MthBoxOf(row)->Length());
    }
    return row;
}

void MthTextBox::CountSize(std::int32_t counts[2]) const {
    ++counts[0];
    counts[1] += Length();
}

void MthTextBox::WriteContents(DataOutStream& out) const {
    const GuiFont* font = GetFont();
    const bool special = font != GuiGetFont(18) && font != GuiDefaultFont();
    out.WriteByte(1);
    out.WriteByte(special ? 1 : 0);
    out.WriteU32(static_cast<std::uint32_t>(text_.ByteLength()));
    if (text_.ByteLength() > 0) out.Write(text_.Text(), text_.ByteLength());
}

}  // namespace tl
