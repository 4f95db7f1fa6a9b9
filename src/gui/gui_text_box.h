// GuiTextBox: a window that shows a text of up to 61440 bytes as lines,
// broken at carriage returns and line feeds and, by style, wrapped at its
// width. It scrolls by whole lines vertically and by pixels horizontally
// through its window scroll bars, can mark one highlighted line, aligns lines,
// and can take text at its end like a log, dropping the oldest text when full.
//
// Only a window of 100 line starts around the lines in use is kept; a line
// outside it is found by walking the text again from its start, so the table
// stays small whatever the text's length.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gui/gui_text_holder.h"
#include "gui/gui_window.h"

namespace tl {

namespace GuiType {
constexpr uint8_t kTextBox = 154;
}  // namespace GuiType

namespace GuiTextBoxStyle {
constexpr uint16_t kAlignRight = 0x20;
constexpr uint16_t kAlignCentre = 0x80;
constexpr uint16_t kAlignMask = 0xE0;
constexpr uint16_t kEditable = 0x100;
constexpr uint16_t kWordWrap = 0x400;
constexpr uint16_t kWrapAnywhere = 0x1000;
constexpr uint16_t kOwnText = 0x2100;  // either bit: the box keeps its own copy
constexpr uint16_t kTakesInput = 0x8000;
}  // namespace GuiTextBoxStyle

class GuiTextBox : public GuiWindow, public GuiTextHolder {
public:
    static constexpr uint16_t kMaxLength = 0xF000;
    static constexpr uint16_t kNoLimit = 0xFFFF;
    static constexpr uint16_t kNoLine = 0xFFFF;
    static constexpr int kTableLines = 100;
    static constexpr int kFont = 8;

    GuiTextBox(const GuiRect& rect, uint16_t id, uint16_t style, const char* text,
               uint16_t maxLength);
    ~GuiTextBox() override;

    // ---- window operations ----
    uint16_t Message(GuiMessage& message) override;
    void Draw() override;
    void Resize(const GuiRect& frame) override;
    void SetScrollMode(uint8_t mode) override;
    // Lines: {0, line count (1 for none or one), first shown line, 1, lines per page}.
    void VerticalScrollRange(GuiScrollInfo& out) const override;
    // Pixels: {0, widest line + 13, offset, a sixteenth of the width, the width}.
    void HorizontalScrollRange(GuiScrollInfo& out) const override;

    // ---- text ----
    // Cuts a text past the maximum (never inside a two-byte character), lays
    // it out and keeps the first shown line in range.
    void SetText(const char* text) override;
    void SetFont(const GuiFont* font) override;
    // Adds the text at the end, dropping whole characters from the front to
    // stay within the maximum, and shows the last page.
    virtual void Append(const char* text, bool redraw);
    // Draws one line with its top-left at (x, y) (x for left alignment), on
    // its background when erase is set or it is the highlighted line.
    virtual void DrawLine(int line, int x, int y, bool erase);

    // ---- lines ----
    void SetTopLine(int line);
    void ScrollToEnd() { SetTopLine(lineCount_); }
    // One line up or down through the vertical bar's arrows; 1 when sent.
    int ScrollUp();
    int ScrollDown();
    // The start of the line in the text, or null; length (when asked) is the
    // line's length without its line break.
    const char* LineText(int line, int* length = nullptr);
    // The line's offset in the text, kNoLine when there is none.
    uint16_t LineStart(int line);
    // Line n as laid out, reached from the text's start; null when the text
    // ends first.
    const char* SkipLines(int n);
    // Lines per page, the line count and the table around the first shown
    // line, afresh; keeps the first shown line in range.
    void Relayout();
    // The start of the line after the one at p, at the wrap width w; null at
    // the text's end. Measures (and records the widest line) when the style
    // wraps or the box scrolls horizontally.
    const char* NextLineStart(const char* p, int w);
    // The table of line starts from line `from`; with counting also the line
    // count.
    void BuildLineTable(int from, bool counting);

    void SetHighlightedLine(int line);
    int HighlightedLine() const { return highlighted_; }
    int LineCount() const { return lineCount_; }
    int LinesPerPage() const { return linesPerPage_; }
    int FirstLine() const { return firstLine_; }
    int LineHeight() const { return lineHeight_; }
    int WidestLine() const { return widest_; }
    int HorizontalOffset() const { return hOffset_; }
    int HorizontalShift() const { return hShift_; }
    int TableFirst() const { return tableFirst_; }
    int TableLast() const { return tableLast_; }
    uint16_t MaxLength() const { return maxLength_; }
    int WrapWidth() const { return client_.right - client_.left - 4; }

protected:
    // Puts back a saved view (an edit box's memento): the first shown line
    // and the horizontal scroll, without drawing.
    void RestoreView(int firstLine, int hOffset, int hShift);

private:
    // The text area's clip: nested uses share one saved visible rectangle.
    void BeginTextClip();
    void EndTextClip();
    void DrawLines();
    // The text area: the client less 2 on every side.
    GuiRect TextArea() const;
    // Relayout, and again once the bars changed when they follow the text.
    void RelayoutWithBars();
    void ScrollToLine(int line);
    void ScrollHorizontally(int offset);
    // Takes the text through the holder, as the box's own copy when it must
    // be cut or grown.
    void HoldText(const char* text, bool ownCopy);

    std::unique_ptr<char[]> lineBuffer_;
    GuiRect savedVisible_;
    int16_t clipDepth_ = 0;
    int16_t widest_ = 0;
    int16_t hOffset_ = 0;
    int16_t lineCount_ = 1;
    int16_t linesPerPage_ = 1;
    int16_t tableFirst_ = 0;
    int16_t tableLast_ = 0;
    int16_t lineHeight_ = 0;
    uint16_t bufferCapacity_ = 0;
    int16_t hShift_ = 0;
    uint16_t maxLength_;
    std::array<uint16_t, kTableLines + 1> table_;
    int16_t firstLine_ = 0;
    int16_t highlighted_ = -1;
};

}  // namespace tl
