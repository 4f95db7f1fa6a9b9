// MthTextBox: a run of handheld characters in one font on one baseline, the
// leaf of every box tree. Empty runs are the placeholders of templates.
#pragma once

#include <cstdint>

#include "base/mb_string.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_cursor_pos.h"

namespace tl {

struct GuiFont;

// Display modes of a run; they differ for empty runs only.
namespace MthTextMode {
constexpr int kEditing = 0;  // a framed placeholder
constexpr int kDisplay = 1;  // the placeholder's size, nothing drawn
constexpr int kCompact = 2;  // no size
}  // namespace MthTextMode

// The two fonts a run can use.
inline constexpr int kMthFontId = 25;
inline constexpr int kMthAltFontId = 26;

class MthTextBox : public MthBox {
public:
    // New boxes with count 0; tabs become blanks.
    static MthTextBox* FromString(const MbString& text);
    static MthTextBox* FromStringStyled(const MbString& text, int mode);
    static MthTextBox* FromStringStyledFlags(const MbString& text, int mode, bool hideLast);

    const MbString& Text() const { return text_; }
    int Mode() const { return mode_; }
    void SetMode(int mode) { mode_ = static_cast<std::uint8_t>(mode); }
    bool HideLast() const { return hideLast_ != 0; }
    // Changes only on a different value; the length is recounted.
    void SetHideLast(int flag);
    bool UsesAltFont() const { return altFont_ != 0; }
    const GuiFont* GetFont() const;
    void SetFont(const GuiFont* font);
    // Font 26 when set, else font 25 (the stored font flag).
    void UseAltFont(bool on) { altFont_ = on ? 1 : 0; }
    bool SameFont(const MthTextBox& other) const { return altFont_ == other.altFont_; }
    // Characters and bytes that are measured and drawn.
    int VisibleCount() const;
    int VisibleBytes() const;
    // Width of the first n characters (at most the visible ones).
    int PrefixWidth(int n) const;
    // Width of the whole text, a hidden last character included.
    int FullWidth() const;
    // Replaces the text in place (tabs become blanks) and recounts the length.
    void SetText(const MbString& text);

    int Kind() const override { return MthKind::kText; }
    std::int16_t Descent() const override { return 1; }
    void Layout(MthLayoutContext context) override;
    void Draw(GuiMathView& view, int fromOffset) const override;
    void WriteLinearTextRange(MthTextWriter& writer, int from, int to) const override;
    void WriteLinearText(MthTextWriter& writer, const MthRange* selection) const override;
    MbString GetLinearTextPlain() const override;
    GuiPoint CursorPoint(int offset) const override;
    GuiSegment CaretSegment(int offset) const override;
    GuiRect RangeRect(int from, int to) const override;
    int OffsetNearest(GuiPoint point) const override;
    int OffsetBefore(GuiPoint point) const override;
    int OffsetAfter(GuiPoint point) const override;
    MthTextBox* Clone() const override;
    MthCursorPos PositionAt(GuiPoint point) override;
    int MoveCursor(MthCursorPos& pos, int direction, bool enter) override;
    RefHandle CopyRange(int from, int to) override;
    RefHandle CutRange(int from, int to) override;
    RefHandle InsertBoxAt(const RefHandle& box, int offset, MthCursorPos& cursor) override;
    RefHandle InsertTextAt(const MbString& text, int offset, MthCursorPos& cursor) override;
    bool IsTextRange(int, int) const override { return true; }
    void CountSize(std::int32_t counts[2]) const override;
    void WriteContents(DataOutStream& out) const override;

protected:
    MthTextBox(const MbString& text, int mode, bool hideLast);
    MthTextBox(const MthTextBox& other);

private:
    // Placeholder size of an empty run: the size of "d".
    void PlaceholderSize(int& width, int& height) const;
    GuiRect PlaceholderFrame() const;

    void ForgetMeasure() { measuredBytes_ = -1; }

    MbString text_;
    std::int16_t altFont_ = 0;
    std::uint8_t hideLast_ = 0;
    std::uint8_t mode_ = 0;
    // The text's last measure, reused while the text, its visible bytes and
    // the font stay the same; copies keep it, so a pasted tree is not
    // measured glyph by glyph again.
    const GuiFont* measuredFont_ = nullptr;
    std::int32_t measuredBytes_ = -1;
    std::int32_t measuredWidth_ = 0;
    std::int32_t measuredHeight_ = 0;
};

// The run a box is, or null.
inline MthTextBox* MthAsText(MthBox* box) {
    return box != nullptr && (box->Kind() == MthKind::kText || box->Kind() == MthKind::kValueText)
               ? static_cast<MthTextBox*>(box)
               : nullptr;
}

// The run a box is when it is a plain run (kind 2), or null.
inline MthTextBox* MthAsPlainText(MthBox* box) {
    return box != nullptr && box->Kind() == MthKind::kText ? static_cast<MthTextBox*>(box) : nullptr;
}
inline const MthTextBox* MthAsPlainText(const MthBox* box) {
    return MthAsPlainText(const_cast<MthBox*>(box));
}

}  // namespace tl
