// GuiEditBox: a text box whose text the user edits over several lines. The
// cursor is a line and a byte column; a selection is made with the pen or
// with shifted cursor keys; characters are inserted and deleted within the
// box's maximum length; cut, copy and paste go through the presentation
// manager's clipboard text; and the shared caret stands at the cursor while
// the box is current. Changes are reported to the parent as signals: 8 a pen
// selection, 9 a change of the text, 10 the caret given up.
//
// Every step over the text walks whole characters from a line's start, so
// that the second byte of a two-byte character is never taken for a lead
// byte, whatever its value.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

#include "base/gui_point.h"
#include "gui/gui_text_box.h"

namespace tl {

class GuiEditBoxState;

namespace GuiType {
constexpr uint8_t kEditBox = 165;
}  // namespace GuiType

// Bits of the edit box's flag word.
namespace GuiEditBoxFlag {
constexpr uint16_t kCaretWanted = 0x01;
constexpr uint16_t kSelectionShown = 0x02;
constexpr uint16_t kPenSelecting = 0x04;
// The pointer is over an editable box.
constexpr uint16_t kPointerInside = 0x08;
}  // namespace GuiEditBoxFlag

// A place in the text: a line and a byte offset in it. Earlier lines come
// first, then smaller columns.
struct GuiTextPosition {
    int16_t column = 0;
    int16_t line = 0;

    bool operator==(const GuiTextPosition&) const = default;
    std::strong_ordering operator<=>(const GuiTextPosition& other) const {
        if (auto c = line <=> other.line; c != 0) return c;
        return column <=> other.column;
    }
};

class GuiEditBox : public GuiTextBox {
public:
    static constexpr GuiTextPosition kNoPosition{-1, -1};

    // A text box whose alignment is forced to the left; it takes one
    // reference on the shared caret.
    GuiEditBox(const GuiRect& rect, uint16_t id, uint16_t style, const char* text,
               uint16_t maxLength);
    // Gives the caret back.
    ~GuiEditBox() override;

    // ---- window operations ----
    uint16_t Message(GuiMessage& message) override;
    // The text box's drawing with the caret hidden meanwhile.
    void Draw() override;
    // These keep the cursor's and the selection's offsets in the text.
    void Resize(const GuiRect& frame) override;
    void SetScrollMode(uint8_t mode) override;
    void SetFont(const GuiFont* font) override;

    // ---- text ----
    // The text box's setter (cut to the maximum at a character's end); the
    // selection goes and the cursor goes to the first shown line.
    void SetText(const char* text) override;
    // Appends as the text box does and puts the cursor at the text's end.
    void Append(const char* text, bool redraw) override;
    // A line holding part of the selection is drawn in three pieces.
    void DrawLine(int line, int x, int y, bool erase) override;

    // ---- the cursor ----
    // The cursor at a byte offset in the text (at most the maximum length).
    void SetCursorOffset(int offset);
    int CursorOffset();
    // The cursor at a screen point; with above, lines before the first shown
    // one are reached when the point lies above the text area.
    void SetCursorFromPoint(GuiPoint point, bool above);
    // One character back (-1) or forward (+1) in the cursor's line.
    void MoveCursorChar(int direction);

    // ---- selection and editing ----
    void SelectAll();
    void CopySelection();
    void DeleteSelection();
    // The character code (one byte, or two for 0xEC00..0xEEFF) at the cursor.
    void InsertChar(uint16_t code);
    // The character before (backwards) or at the cursor.
    void DeleteChar(bool backwards);
    void ReplaceSelection(uint16_t code);
    void PasteClipboard();

    // ---- the caret ----
    void ShowCaret();
    void HideCaret();
    void SetCaretWanted(bool on);
    // Stops wanting the caret and tells the parent with signal 10.
    void DropCaret();

    GuiTextPosition Cursor() const { return cursor_; }
    GuiTextPosition Anchor() const { return anchor_; }
    GuiTextPosition SelectionEnd() const { return selEnd_; }
    GuiTextPosition PreviousCursor() const { return prevCursor_; }
    GuiPoint CursorPoint() const { return cursorPoint_; }
    uint16_t Flags() const { return flags_; }
    bool HasSelection() const { return (flags_ & GuiEditBoxFlag::kSelectionShown) != 0; }
    bool Editable() const { return (style_ & GuiTextBoxStyle::kEditable) != 0; }
    // The selected bytes; empty without a shown selection.
    std::string SelectedText();

private:
    friend class GuiEditBoxState;

    int TextBytes() const { return length_ ? length_ - 1 : 0; }
    bool OwnsCaret() const;
    bool HasFocus() const { return HasStatus(GuiStatus::kInFocusChain); }
    void AttachCaret();

    // Lines and characters.
    int OffsetOf(GuiTextPosition position);
    // The position of a byte offset: the last line starting at or before it.
    GuiTextPosition PositionAt(int offset);
    // Runs a change that lays the lines out anew.
    void Relaid(const std::function<void()>& change);
    // The character boundary at or before the column, walking the line.
    int BoundaryAtOrBefore(int line, int column);
    int PreviousBoundary(int line, int column);
    int LineLength(int line);
    // The position held to the text: a line that exists and a column at a
    // character boundary in it (kNoPosition stays).
    GuiTextPosition Clamped(GuiTextPosition position);
    void ComputeCursorPoint();

    // Text changes: the new text cut to the maximum and laid out, then the
    // cursor at the offset, the view brought to it and the changed part
    // drawn.
    void StoreEdited(const std::string& text);
    void FinishEdit(int cursorOffset, int oldLineCount, int oldFirstLine);
    std::string TextString() const;
    void RestartPenSelection();

    // Scrolling as the bars would: the bar's range, then message 24 or 25.
    void ScrollToCursor();
    void ScrollVerticalTo(int line);
    void ScrollHorizontalTo(int offset);

    void DropSelection(bool redraw);
    // Redraws the lines from..to (either order) that are on the page.
    void RedrawLines(int from, int to);
    void RedrawClient();

    // Keys.
    bool ShiftedKey(uint16_t code);
    // 1 handled, 0 not; sets changed for keys that changed the text.
    int KeyPressed(uint16_t code, bool& changed);
    bool KeyMessage(GuiMessage& message);
    void PenDown(const GuiMessage& message);
    void PenMove(const GuiMessage& message);
    void PenUp(const GuiMessage& message);
    void GainFocus();
    void LoseFocus();
    void HandOutMemento(const GuiMessage& message);

    GuiTextPosition cursor_;
    GuiTextPosition anchor_ = kNoPosition;
    GuiTextPosition selEnd_ = kNoPosition;
    GuiPoint cursorPoint_;
    GuiTextPosition prevCursor_;
    GuiPoint prevCursorPoint_;
    uint16_t flags_ = 0;
    // ShowCaret places the cursor again at most once per call.
    bool showing_ = false;
};

}  // namespace tl
